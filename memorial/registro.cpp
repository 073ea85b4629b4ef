#include "memorial/registro.h"

#include <algorithm>

namespace LoteMemorial {

namespace {
// Cada campo de texto do projeto e o membro do cabeçalho que ele guarda.
struct CampoDeTexto {
    const char* campo;
    QString Cabecalho::*membro;
};
constexpr CampoDeTexto kCamposDeTexto[] = {
    {kCampoProprietario, &Cabecalho::proprietario}, {kCampoDocumento, &Cabecalho::documentoProprietario},
    {kCampoMatricula, &Cabecalho::matricula},       {kCampoCartorio, &Cabecalho::cartorio},
    {kCampoDesignacao, &Cabecalho::designacaoCadastral}, {kCampoArt, &Cabecalho::art},
    {kCampoCondicao, &Cabecalho::condicao}};
} // namespace

void lerItensDoRegistro(const QJsonObject& projeto, Cabecalho& cabecalho)
{
    for (const CampoDeTexto& c : kCamposDeTexto) {
        const QJsonValue v = projeto.value(QString::fromUtf8(c.campo));
        if (v.isString())
            cabecalho.*c.membro = v.toString();
    }
    cabecalho.zona = lerCodigoDaZona(projeto.value(QString::fromUtf8(kCampoZona)).toString());
}

void gravarItensDoRegistro(QJsonObject& projeto, const Cabecalho& cabecalho)
{
    for (const CampoDeTexto& c : kCamposDeTexto)
        projeto.insert(QString::fromUtf8(c.campo), cabecalho.*c.membro);
    projeto.insert(QString::fromUtf8(kCampoZona), codigoDaZona(cabecalho.zona));
}

// {"trocas": [{"memorial": "LOTE 01 — QUADRA A", "lado": "fundos", "original": "lote 05", "novo": "..."}]}
static constexpr char kTrocas[] = "trocas";

std::vector<TrocaDeConfrontante> trocasDeJson(const QJsonObject& dados)
{
    std::vector<TrocaDeConfrontante> r;
    for (const QJsonValue& v : dados.value(QString::fromUtf8(kTrocas)).toArray()) {
        const QJsonObject o = v.toObject();
        TrocaDeConfrontante t{o.value(QStringLiteral("memorial")).toString(), o.value(QStringLiteral("lado")).toString(),
                              o.value(QStringLiteral("original")).toString(), o.value(QStringLiteral("novo")).toString()};
        if (!t.novo.trimmed().isEmpty())
            r.push_back(t);
    }
    return r;
}

QJsonObject trocasParaJson(const std::vector<TrocaDeConfrontante>& trocas)
{
    QJsonArray lista;
    for (const TrocaDeConfrontante& t : trocas)
        lista.append(QJsonObject{{QStringLiteral("memorial"), t.memorial},
                                 {QStringLiteral("lado"), t.lado},
                                 {QStringLiteral("original"), t.original},
                                 {QStringLiteral("novo"), t.novo}});
    return QJsonObject{{QString::fromUtf8(kTrocas), lista}};
}

static bool mesmoConfrontante(const TrocaDeConfrontante& t, const QString& memorial, const QString& lado,
                              const QString& original)
{
    return t.memorial == memorial && t.lado == lado && t.original == original;
}

QString trocaDe(const std::vector<TrocaDeConfrontante>& trocas, const QString& memorial, const QString& lado,
                const QString& original)
{
    for (const TrocaDeConfrontante& t : trocas)
        if (mesmoConfrontante(t, memorial, lado, original))
            return t.novo;
    return {};
}

void definirTroca(std::vector<TrocaDeConfrontante>& trocas, const TrocaDeConfrontante& troca)
{
    trocas.erase(std::remove_if(trocas.begin(), trocas.end(),
                                [&](const TrocaDeConfrontante& t) {
                                    return mesmoConfrontante(t, troca.memorial, troca.lado, troca.original);
                                }),
                 trocas.end());
    TrocaDeConfrontante nova = troca;
    nova.novo = nova.novo.trimmed();
    if (!nova.novo.isEmpty())
        trocas.push_back(nova);
}

static void trocarEm(std::vector<Trecho>& trechos, const QString& original, const QString& novo)
{
    for (Trecho& t : trechos)
        if (t.confrontante == original)
            t.confrontante = novo;
}

void aplicarTrocas(std::vector<Memorial>& memoriais, const std::vector<TrocaDeConfrontante>& trocas)
{
    for (const TrocaDeConfrontante& troca : trocas) {
        for (Memorial& m : memoriais) {
            if (m.titulo != troca.memorial)
                continue;
            for (Lado& l : m.lados)
                if (l.nome == troca.lado)
                    trocarEm(l.trechos, troca.original, troca.novo);
            for (Vertice& v : m.vertices)
                if (v.lado == troca.lado)
                    trocarEm(v.trechos, troca.original, troca.novo);
        }
    }
}

} // namespace LoteMemorial
