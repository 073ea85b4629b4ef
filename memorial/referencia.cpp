// Sistema de referência e coordenadas geodésicas. A conversão vai pelo PROJ
// com os códigos EPSG do SIRGAS 2000 (o projetado da zona para o geográfico
// 4674): a mesma definição que os SIG e o SIGEF usam, sem fórmulas nossas.
#include "memorial/referencia.h"
#include "memorial/lotememorial.h"

#include <proj.h>

#include <cmath>
#include <memory>

namespace LoteMemorial {

// Primeira e última zona de cada hemisfério em território brasileiro.
static constexpr int kPrimeiraZonaSul = 18;
static constexpr int kUltimaZonaSul = 25;
static constexpr int kPrimeiraZonaNorte = 18;
static constexpr int kUltimaZonaNorte = 22;
// EPSG: SIRGAS 2000 / UTM zona nS = 31960 + n; nN = 31954 + n; geográfico 4674.
static constexpr int kBaseEpsgSul = 31960;
static constexpr int kBaseEpsgNorte = 31954;
static constexpr char kEpsgGeografico[] = "EPSG:4674";

std::vector<ZonaUtm> zonasDoBrasil()
{
    std::vector<ZonaUtm> r;
    for (int n = kPrimeiraZonaSul; n <= kUltimaZonaSul; ++n)
        r.push_back({n, true});
    for (int n = kPrimeiraZonaNorte; n <= kUltimaZonaNorte; ++n)
        r.push_back({n, false});
    return r;
}

QString codigoDaZona(ZonaUtm zona)
{
    if (!zona.definida())
        return {};
    return QString::number(zona.numero) + (zona.sul ? QLatin1Char('S') : QLatin1Char('N'));
}

ZonaUtm lerCodigoDaZona(const QString& codigo)
{
    for (const ZonaUtm& z : zonasDoBrasil())
        if (codigoDaZona(z) == codigo.trimmed().toUpper())
            return z;
    return {};
}

QString nomeDoSistema(ZonaUtm zona)
{
    return QStringLiteral("SIRGAS 2000 / UTM zona ") + codigoDaZona(zona);
}

int meridianoCentral(ZonaUtm zona)
{
    return zona.numero * 6 - 183;
}

int codigoEpsg(ZonaUtm zona)
{
    return (zona.sul ? kBaseEpsgSul : kBaseEpsgNorte) + zona.numero;
}

// "45° W": todas as zonas do Brasil ficam a oeste de Greenwich.
static QString textoDoMeridiano(ZonaUtm zona)
{
    const int m = meridianoCentral(zona);
    return QStringLiteral("%1\u00b0 %2").arg(std::abs(m)).arg(m < 0 ? QLatin1Char('W') : QLatin1Char('E'));
}

QString legendaDaTabela(ZonaUtm zona, bool geograficas)
{
    QString r = QStringLiteral("Coordenadas dos vértices: datum SIRGAS 2000, projeção UTM, ");
    r += zona.definida() ? QStringLiteral("zona %1, meridiano central %2.").arg(codigoDaZona(zona), textoDoMeridiano(zona))
                         : QStringLiteral("zona UTM não informada (escolha a zona nos Memoriais dos Lotes).");
    r += QStringLiteral(" Azimutes planos (de quadrícula); áreas e distâncias no plano UTM.");
    if (geograficas && zona.definida())
        r += QStringLiteral(" Latitude e longitude geodésicas em SIRGAS 2000.");
    return r;
}

namespace {
struct FecharContexto {
    void operator()(PJ_CONTEXT* c) const { proj_context_destroy(c); }
};
struct FecharTransformacao {
    void operator()(PJ* p) const { proj_destroy(p); }
};
using Contexto = std::unique_ptr<PJ_CONTEXT, FecharContexto>;
using Transformacao = std::unique_ptr<PJ, FecharTransformacao>;
} // namespace

static bool falhar(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
    return false;
}

bool paraGeograficas(ZonaUtm zona, const std::vector<QPointF>& utm, std::vector<Geografica>& saida, QString* erro)
{
    saida.clear();
    if (!zona.definida())
        return falhar(erro, QStringLiteral("a zona UTM do desenho não foi escolhida"));
    const Contexto ctx(proj_context_create());
    // Sem grades da rede: a conversão de projeção não precisa delas.
    proj_context_set_enable_network(ctx.get(), 0);
    const QByteArray origem = QByteArray("EPSG:") + QByteArray::number(codigoEpsg(zona));
    const Transformacao bruta(proj_create_crs_to_crs(ctx.get(), origem.constData(), kEpsgGeografico, nullptr));
    if (!bruta)
        return falhar(erro, QStringLiteral("o PROJ não conhece %1: %2")
                                .arg(QString::fromLatin1(origem),
                                     QString::fromUtf8(proj_context_errno_string(ctx.get(),
                                                                                 proj_context_errno(ctx.get())))));
    // Longitude e latitude nessa ordem, em graus, seja qual for a ordem dos eixos do EPSG.
    const Transformacao t(proj_normalize_for_visualization(ctx.get(), bruta.get()));
    if (!t)
        return falhar(erro, QStringLiteral("o PROJ não preparou a conversão de %1").arg(QString::fromLatin1(origem)));
    std::vector<Geografica> r;
    r.reserve(utm.size());
    for (const QPointF& p : utm) {
        const PJ_COORD c = proj_trans(t.get(), PJ_FWD, proj_coord(p.x(), p.y(), 0, 0));
        if (!std::isfinite(c.xy.x) || !std::isfinite(c.xy.y) || proj_errno(t.get()) != 0)
            return falhar(erro, QStringLiteral("o PROJ não converteu E %1, N %2").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3));
        r.push_back({c.xy.y, c.xy.x});
    }
    saida = std::move(r);
    return true;
}

bool preencherGeograficas(std::vector<Memorial>& memoriais, ZonaUtm zona, QString* erro)
{
    std::vector<QPointF> pontos;
    for (const Memorial& m : memoriais)
        for (const Vertice& v : m.vertices)
            pontos.push_back({v.e, v.n});
    std::vector<Geografica> geo;
    const bool ok = paraGeograficas(zona, pontos, geo, erro);
    size_t k = 0;
    for (Memorial& m : memoriais)
        for (Vertice& v : m.vertices)
            v.geografica = ok ? std::optional<Geografica>(geo[k++]) : std::nullopt;
    return ok;
}

QString formatarGrausMinutosSegundos(double graus)
{
    // Milésimos de segundo inteiros: o arredondamento não deixa "60,000".
    const long long milesimos = std::llround(std::abs(graus) * 3600000.0);
    const long long segundos = milesimos / 1000;
    return QStringLiteral("%1%2\u00b0%3'%4,%5\"")
        .arg(graus < 0 && milesimos > 0 ? QStringLiteral("-") : QString())
        .arg(segundos / 3600)
        .arg((segundos / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'))
        .arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace LoteMemorial
