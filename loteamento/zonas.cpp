// Zonas do município: os mínimos do lote por zona, guardados no desenho em
// JSON, e as frases que dizem por que um lote ficou fora da regra.
#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"

#include <QJsonObject>

#include <cmath>

namespace Loteamento {

namespace {

constexpr char kNome[] = "nome";
constexpr char kAreaMinima[] = "areaMinima";
constexpr char kFrenteMinima[] = "frenteMinima";
constexpr char kProfundidadeMinima[] = "profundidadeMinima";
constexpr char kAreaMinimaEsquina[] = "areaMinimaEsquina";
constexpr char kFrenteMinimaEsquina[] = "frenteMinimaEsquina";

// Um número guardado; ausente, negativo ou não finito, o padrão.
double numero(const QJsonObject& o, const char* campo, double padrao)
{
    const QJsonValue v = o.value(QLatin1String(campo));
    const double x = v.toDouble(padrao);
    return v.isDouble() && std::isfinite(x) && x >= 0 ? x : padrao;
}

} // namespace

void aplicarZona(const Zona& zona, Parametros& p)
{
    p.areaMinima = zona.areaMinima;
    p.frenteMinima = zona.frenteMinima;
    p.profundidadeMinima = zona.profundidadeMinima;
    p.areaMinimaEsquina = zona.areaMinimaEsquina;
    p.frenteMinimaEsquina = zona.frenteMinimaEsquina;
}

QJsonArray zonasParaJson(const std::vector<Zona>& zonas)
{
    QJsonArray json;
    for (const Zona& z : zonas)
        json.append(QJsonObject{{QLatin1String(kNome), z.nome},
                                {QLatin1String(kAreaMinima), z.areaMinima},
                                {QLatin1String(kFrenteMinima), z.frenteMinima},
                                {QLatin1String(kProfundidadeMinima), z.profundidadeMinima},
                                {QLatin1String(kAreaMinimaEsquina), z.areaMinimaEsquina},
                                {QLatin1String(kFrenteMinimaEsquina), z.frenteMinimaEsquina}});
    return json;
}

std::vector<Zona> zonasDeJson(const QJsonArray& json)
{
    std::vector<Zona> zonas;
    QStringList nomes;
    for (const QJsonValue& v : json) {
        const QJsonObject o = v.toObject();
        Zona z;
        z.nome = o.value(QLatin1String(kNome)).toString().trimmed();
        if (z.nome.isEmpty() || nomes.contains(z.nome, Qt::CaseInsensitive))
            continue;
        const Zona padrao;
        z.areaMinima = numero(o, kAreaMinima, padrao.areaMinima);
        z.frenteMinima = numero(o, kFrenteMinima, padrao.frenteMinima);
        z.profundidadeMinima = numero(o, kProfundidadeMinima, padrao.profundidadeMinima);
        z.areaMinimaEsquina = numero(o, kAreaMinimaEsquina, padrao.areaMinimaEsquina);
        z.frenteMinimaEsquina = numero(o, kFrenteMinimaEsquina, padrao.frenteMinimaEsquina);
        nomes << z.nome;
        zonas.push_back(z);
    }
    if (zonas.empty())
        zonas.push_back(Zona{});
    return zonas;
}

QStringList motivosForaDaRegra(const Lote& lote, const Parametros& p)
{
    const double areaMinima = lote.esquina ? p.areaMinimaEsquina : p.areaMinima;
    const double frenteMinima = lote.esquina ? p.frenteMinimaEsquina : p.frenteMinima;
    const QString esquina = lote.esquina ? QStringLiteral(" (esquina)") : QString();
    QStringList motivos;
    if (!lote.areaOk)
        motivos << QStringLiteral("área %1 m² menor que %2 m²%3")
                       .arg(TextoBr::numero(lote.area), TextoBr::numero(areaMinima), esquina);
    if (!lote.frenteOk)
        motivos << QStringLiteral("frente %1 m menor que %2 m%3")
                       .arg(TextoBr::numero(lote.frente), TextoBr::numero(frenteMinima), esquina);
    if (!lote.profundidadeOk)
        motivos << QStringLiteral("profundidade %1 m menor que %2 m")
                       .arg(TextoBr::numero(lote.profundidade), TextoBr::numero(p.profundidadeMinima));
    if (!lote.acessoOk)
        motivos << QStringLiteral("sem acesso à via");
    return motivos;
}

} // namespace Loteamento
