// Mapa do cadastro: cada lote vira uma região translúcida com a cor da sua
// categoria no tema escolhido, e a legenda fica à direita dos lotes. Tudo vai
// para uma camada só, refeita a cada vez.
#include "ferramentas/reurbdesenho.h"
#include "loteamento/geometria.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace Reurb {

namespace {

constexpr char kCorCamadaMapa[] = "#ffcc80";
constexpr char kCorTextoMapa[] = "#e9edf1";
constexpr int kAlfaLote = 140;

// Paralelas a usos(): "Residencial", "Comercial", "Misto", "Institucional", "Religioso", "Lote vago".
constexpr const char* kCoresUso[] = {"#42a5f5", "#ab47bc", "#ffa726", "#26a69a", "#ec407a", "#8d6e63"};

// Legenda em unidades u: a unidade acompanha o tamanho dos lotes, dentro de limites.
constexpr double kDivisorUnidade = 60.0;
constexpr double kUnidadeMinima = 0.5;
constexpr double kUnidadeMaxima = 40.0;

QColor cor(const char* nome) { return QColor(QString::fromUtf8(nome)); }

CategoriaMapa porSituacao(const Ocupante& ocupante, bool repetido)
{
    // Rótulo ou CPF repetido pesa mais que o resto: a ficha não vale até ser conferida.
    if (repetido)
        return {QStringLiteral("repetido — confira"), cor(kCorErro)};
    const SituacaoLote s = situacaoDoLote(ocupante);
    if (s.texto.startsWith(QLatin1String("falta")))
        return {QStringLiteral("com pendência"), s.cor};
    return {s.texto, s.cor};
}

CategoriaMapa porModalidade(const Ocupante& ocupante, const Config& config)
{
    switch (modalidade(ocupante, config)) {
    case ReurbS: return {QStringLiteral("REURB-S"), cor(kCorOk)};
    case ReurbE: return {QStringLiteral("REURB-E"), cor(kCorReurbE)};
    default: return {QStringLiteral("sem renda informada"), cor(kCorNeutra)};
    }
}

CategoriaMapa porUso(const Ocupante& ocupante)
{
    const qsizetype i = usos().indexOf(ocupante.uso);
    const QColor c = i >= 0 && i < qsizetype(std::size(kCoresUso)) ? cor(kCoresUso[i]) : cor(kCorNeutra);
    return {ocupante.uso.isEmpty() ? QStringLiteral("não informado") : ocupante.uso, c};
}

// A caixa começa como o ponto na origem; enquanto for só esse ponto, o
// próximo vértice a substitui, depois cada vértice a alarga.
void alargar(QRectF& caixa, const QPointF& p)
{
    const bool pontoNaOrigem = caixa.width() == 0 && caixa.height() == 0 && std::abs(caixa.left()) <= 1e-12
                               && std::abs(caixa.top()) <= 1e-12;
    if (pontoNaOrigem) {
        caixa = QRectF(p, QSizeF(0, 0));
        return;
    }
    const double x0 = std::min(caixa.left(), p.x()), x1 = std::max(caixa.right(), p.x());
    const double y0 = std::min(caixa.top(), p.y()), y1 = std::max(caixa.bottom(), p.y());
    caixa = QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

ZundaTexto textoDoMapa(const QString& texto, QPointF posicao, double altura, qint32 alinhamentoV)
{
    ZundaTexto t;
    t.texto = texto;
    t.posicao = posicao;
    t.altura = altura;
    t.camada = QString::fromUtf8(kCamadaMapa);
    t.cor = cor(kCorTextoMapa);
    t.alinhamentoV = alinhamentoV;
    return t;
}

} // namespace

CategoriaMapa categoriaNoMapa(const Ocupante& ocupante, TemaMapa tema, const Config& config, bool repetido)
{
    switch (tema) {
    case TemaModalidade: return porModalidade(ocupante, config);
    case TemaUso: return porUso(ocupante);
    default: return porSituacao(ocupante, repetido);
    }
}

QRectF areaOcupada(const ZundaDesenho& desenho)
{
    QRectF caixa;
    for (int i = 0; i < desenho.quantidadePolilinhas(); ++i)
        if (desenho.camadaVisivel(desenho.camadaDaPolilinha(i)))
            for (const QPointF& p : desenho.polilinha(i))
                alargar(caixa, p);
    for (const ZundaTexto& t : desenho.textos()) {
        if (!desenho.camadaVisivel(t.camada))
            continue;
        // Largura média de um caractere: três quartos da altura.
        const double largura = t.altura * 0.75 * double(t.texto.size());
        alargar(caixa, t.posicao - QPointF(largura, 0));
        alargar(caixa, t.posicao + QPointF(largura, t.altura));
    }
    return caixa;
}

Mapa montarMapa(const std::vector<ReurbLote>& lotes, const Cadastro& cadastro, TemaMapa tema,
                const QString& tituloTema, const Config& config, const QRectF& ocupado)
{
    const QString camada = QString::fromUtf8(kCamadaMapa);
    Mapa mapa;
    std::vector<CategoriaMapa> legenda;
    QRectF caixa;
    // A mesma conferência da tabela, da avaliação e da listagem.
    const Conferencia conferencia = conferir(chavesDosLotes(lotes), cadastro);
    for (const ReurbLote& lote : lotes) {
        const auto it = cadastro.find(lote.chave);
        const CategoriaMapa c = categoriaNoMapa(it != cadastro.end() ? it->second : Ocupante(), tema, config,
                                                conferencia.avisos.count(lote.chave) > 0);
        if (std::none_of(legenda.begin(), legenda.end(), [&](const CategoriaMapa& e) { return e.rotulo == c.rotulo; }))
            legenda.push_back(c);
        QColor translucida = c.cor;
        translucida.setAlpha(kAlfaLote);
        // Hachuras não levam arcos: o contorno curvo vai em cordas finas.
        std::vector<QPointF> contorno = Loteamento::poligonal({lote.pontos, lote.bojos}, Loteamento::kFlechaDesenho);
        for (const QPointF& p : contorno)
            alargar(caixa, p);
        mapa.hachuras.push_back({std::move(contorno), camada, translucida});
    }

    const double u = std::clamp(std::max(caixa.width(), caixa.height()) / kDivisorUnidade, kUnidadeMinima,
                                kUnidadeMaxima);
    const double limite = ocupado.isNull() ? caixa.right() : std::max(caixa.right(), ocupado.right());
    const double x0 = limite + 3 * u;
    const double topoLotes = caixa.bottom(); // y cresce para o norte: o maior y é o topo

    mapa.textos.push_back(textoDoMapa(tituloTema.toUpper(), QPointF(x0, topoLotes), u, 3));
    for (size_t j = 0; j < legenda.size(); ++j) {
        const double topo = topoLotes - 2.2 * u - 1.8 * u * double(j);
        const double base = topo - 1.2 * u;
        const double direita = x0 + 1.6 * u;
        mapa.hachuras.push_back({{QPointF(x0, topo), QPointF(direita, topo), QPointF(direita, base),
                                  QPointF(x0, base), QPointF(x0, topo)},
                                 camada,
                                 legenda[j].cor});
        mapa.textos.push_back(textoDoMapa(legenda[j].rotulo, QPointF(x0 + 2.2 * u, topo - 0.6 * u), 0.8 * u, 2));
    }
    return mapa;
}

void colorirMapa(ZundaDesenho& desenho, ZundaHost& host, const std::vector<ReurbLote>& lotes,
                 const Cadastro& cadastro, TemaMapa tema, const QString& tituloTema, const Config& config)
{
    const QString camada = QString::fromUtf8(kCamadaMapa);
    if (desenho.camadas().contains(camada))
        desenho.limparCamada(camada);
    desenho.criarCamada(camada, cor(kCorCamadaMapa));
    const Mapa mapa = montarMapa(lotes, cadastro, tema, tituloTema, config, areaOcupada(desenho));
    desenho.adicionarHachuras(mapa.hachuras);
    desenho.adicionarTextos(mapa.textos);
    host.redesenhar();
    host.mensagemStatus(QStringLiteral("Cadastro — mapa por %1 na camada REURB - MAPA.").arg(tituloTema.toLower()));
}

} // namespace Reurb
