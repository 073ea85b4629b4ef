// Quadras em grade, ruas entre elas. Cada lote: o contorno (com um vértice a
// mais no fundo, como os levantamentos trazem, e o canto da esquina em arco),
// a edificação, o rótulo "Q-12 L-07" e as cotas da frente e do lado. Cada quadra: o
// contorno com os quatro cantos em arco, o nome e um marco cotado. Cada rua:
// o leito e o nome junto de cada quadra. Por fim um texto de notas grande.
#include "exemplos/cidade.h"

#include <QHash>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kE0 = 600000.0;
constexpr double kN0 = 7400000.0;
constexpr double kFrente = 12.0;
constexpr double kFundo = 30.0;
constexpr int kLotesPorFileira = Cidade::kLotesPorQuadra / 2;
constexpr double kLarguraQuadra = kFrente * kLotesPorFileira;
constexpr double kAlturaQuadra = 2 * kFundo;
constexpr double kLarguraRua = 14.0;
constexpr double kRaioEsquina = 6.0;
constexpr double kBytesNotaPorLote = 50;

// Bojo de um quarto de volta no sentido anti-horário.
const double kBojoQuarto = std::tan(M_PI / 8);

QString tr(const char* s) { return QString::fromUtf8(s); }

// Retângulo anti-horário a partir do canto sudoeste; os cantos marcados
// (bit k = canto k: SO, SE, NE, NO) viram arcos de raio kRaioEsquina, e
// `meioDepois` (0..3, ou -1) põe um vértice no meio do lado que sai daquele canto.
ZundaPolilinhaCurva retangulo(double x, double y, double w, double h, int cantosEmArco, int meioDepois)
{
    const QPointF c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    ZundaPolilinhaCurva p;
    for (int k = 0; k < 4; ++k) {
        const QPointF atual = c[k];
        const QPointF antes = c[(k + 3) % 4];
        const QPointF depois = c[(k + 1) % 4];
        if (cantosEmArco & (1 << k)) {
            auto rumo = [&](QPointF para) {
                const QPointF d = para - atual;
                return d / std::hypot(d.x(), d.y());
            };
            p.pontos.push_back(atual + rumo(antes) * kRaioEsquina);
            p.bojos.push_back(kBojoQuarto);
            p.pontos.push_back(atual + rumo(depois) * kRaioEsquina);
            p.bojos.push_back(0);
        } else {
            p.pontos.push_back(atual);
            p.bojos.push_back(0);
        }
        if (k == meioDepois) {
            p.pontos.push_back((atual + depois) / 2);
            p.bojos.push_back(0);
        }
    }
    if (!cantosEmArco)
        p.bojos.clear();
    for (QPointF& q : p.pontos)
        q = QPointF(std::round(q.x() * 100) / 100, std::round(q.y() * 100) / 100);
    return p;
}

// Um QString por camada, dividido por todas as entidades dela (como a
// leitura de um arquivo deixa).
QString nomeDaCamada(const char* camada)
{
    static QHash<const char*, QString> nomes;
    auto it = nomes.find(camada);
    if (it == nomes.end())
        it = nomes.insert(camada, QString::fromUtf8(camada));
    return *it;
}

ZundaTexto texto(const QString& s, QPointF posicao, double altura, const char* camada, double rotacao = 0)
{
    ZundaTexto t;
    t.texto = s;
    t.posicao = posicao;
    t.altura = altura;
    t.rotacao = rotacao;
    t.camada = nomeDaCamada(camada);
    t.alinhamentoH = 1;
    t.alinhamentoV = 2;
    return t;
}

ZundaPolilinhaCurva naCamada(ZundaPolilinhaCurva p, const char* camada)
{
    p.camada = nomeDaCamada(camada);
    return p;
}

struct Grade {
    int colunas = 1;
    int linhas = 1;
    QPointF origem(int quadra) const
    {
        const int c = quadra % colunas;
        const int l = quadra / colunas;
        return {kE0 + kLarguraRua + c * (kLarguraQuadra + kLarguraRua),
                kN0 + kLarguraRua + l * (kAlturaQuadra + kLarguraRua)};
    }
    double largura() const { return colunas * (kLarguraQuadra + kLarguraRua) + kLarguraRua; }
    double altura() const { return linhas * (kAlturaQuadra + kLarguraRua) + kLarguraRua; }
};

// Quase quadrada em metros.
Grade gradePara(int quadras)
{
    Grade g;
    g.colunas = std::max(1, int(std::ceil(std::sqrt(quadras * (kAlturaQuadra + kLarguraRua)
                                                    / (kLarguraQuadra + kLarguraRua)))));
    g.linhas = std::max(1, (quadras + g.colunas - 1) / g.colunas);
    return g;
}

void gerarLote(DesenhoMemoria& d, int quadra, int numero, QPointF origem)
{
    const int fileira = numero / kLotesPorFileira; // 0: frente ao sul; 1: ao norte
    const int i = numero % kLotesPorFileira;
    const double x = origem.x() + i * kFrente;
    const double y = origem.y() + fileira * kFundo;
    int cantos = 0;
    if (i == 0)
        cantos = fileira == 0 ? 1 : 8;
    else if (i == kLotesPorFileira - 1)
        cantos = fileira == 0 ? 2 : 4;
    d.polilinhas.push_back(naCamada(retangulo(x, y, kFrente, kFundo, cantos, fileira == 0 ? 2 : 0), Cidade::kCamadaLotes));
    const double yEdif = fileira == 0 ? y + 5 : y + kFundo - 17;
    d.polilinhas.push_back(naCamada(retangulo(x + 2, yEdif, kFrente - 4, 12, 0, -1), Cidade::kCamadaEdificacoes));
    const QString rotulo = QStringLiteral("Q-%1 L-%2").arg(quadra + 1).arg(numero + 1, 2, 10, QLatin1Char('0'));
    d.listaTextos.push_back(texto(rotulo, {x + kFrente / 2, y + kFundo / 2}, 1.8, Cidade::kCamadaRotulos));
    const double yCota = fileira == 0 ? y + 1.5 : y + kFundo - 1.5;
    d.listaTextos.push_back(texto(QStringLiteral("12,00"), {x + kFrente / 2, yCota}, 1.2, Cidade::kCamadaCotas));
    d.listaTextos.push_back(
        texto(QStringLiteral("30,00"), {x + kFrente - 1, y + kFundo / 2}, 1.2, Cidade::kCamadaCotas, 90));
}

void gerarQuadra(DesenhoMemoria& d, int quadra, int lotes, QPointF origem)
{
    d.polilinhas.push_back(
        naCamada(retangulo(origem.x(), origem.y(), kLarguraQuadra, kAlturaQuadra, 15, -1), Cidade::kCamadaQuadras));
    for (int n = 0; n < lotes; ++n)
        gerarLote(d, quadra, n, origem);
    const QPointF centro = origem + QPointF(kLarguraQuadra / 2, kAlturaQuadra / 2);
    d.listaTextos.push_back(texto(QStringLiteral("QUADRA %1").arg(quadra + 1), centro + QPointF(0, 3), 4,
                                  Cidade::kCamadaQuadras));
    ZundaPontoCotado marco;
    marco.nome = QStringLiteral("M%1").arg(quadra + 1);
    marco.descricao = tr("marco de quadra");
    marco.posicao = origem;
    marco.cota = 700 + (quadra % 97) * 0.25;
    d.pontos.push_back(marco);
    // Os nomes das ruas ao sul e a oeste da quadra.
    const int l = quadra;
    d.listaTextos.push_back(texto(QStringLiteral("Rua %1").arg(l % 997 + 1),
                                  origem + QPointF(kLarguraQuadra / 2, -kLarguraRua / 2), 4, Cidade::kCamadaNomesRuas));
    d.listaTextos.push_back(texto(QStringLiteral("Avenida %1").arg(l % 991 + 1),
                                  origem + QPointF(-kLarguraRua / 2, kAlturaQuadra / 2), 4, Cidade::kCamadaNomesRuas, 90));
}

void gerarRuas(DesenhoMemoria& d, const Grade& g)
{
    for (int l = 0; l <= g.linhas; ++l)
        d.polilinhas.push_back(naCamada(
            retangulo(kE0, kN0 + l * (kAlturaQuadra + kLarguraRua), g.largura(), kLarguraRua, 0, -1), Cidade::kCamadaRuas));
    for (int c = 0; c <= g.colunas; ++c)
        d.polilinhas.push_back(naCamada(
            retangulo(kE0 + c * (kLarguraQuadra + kLarguraRua), kN0, kLarguraRua, g.altura(), 0, -1), Cidade::kCamadaRuas));
}

// Notas de levantamento em muitas linhas, à esquerda da cidade.
void gerarNotas(DesenhoMemoria& d, const Grade& g, qint64 bytes)
{
    if (bytes <= 0)
        return;
    QString s;
    s.reserve(bytes + 100);
    for (qint64 n = 1; s.size() < bytes; ++n)
        s += tr("Nota %1: lote conferido em campo; medidas em metros, coordenadas UTM SIRGAS 2000.\n").arg(n, 6, 10, QLatin1Char('0'));
    s.chop(1);
    ZundaTexto t = texto(s, QPointF(kE0 - 600, kN0 + g.altura()), 3, Cidade::kCamadaNotas);
    t.alinhamentoH = 0;
    t.alinhamentoV = 3;
    d.listaTextos.push_back(std::move(t));
}

} // namespace

namespace Cidade {

int quadras(int lotes) { return std::max(1, (lotes + kLotesPorQuadra - 1) / kLotesPorQuadra); }

void gerar(DesenhoMemoria& d, const Parametros& p)
{
    const int n = std::max(0, p.lotes);
    const int q = quadras(n);
    const Grade g = gradePara(q);
    d.listaCamadas.clear();
    const std::pair<const char*, const char*> camadas[] = {
        {kCamadaRuas, "#9e9e9e"},       {kCamadaQuadras, "#ffb84d"},  {kCamadaLotes, "#ffd54f"},
        {kCamadaEdificacoes, "#ef9a9a"}, {kCamadaRotulos, "#ffffff"}, {kCamadaCotas, "#80deea"},
        {kCamadaNomesRuas, "#a5d6a7"},  {kCamadaNotas, "#e0e0e0"}};
    for (const auto& [nome, cor] : camadas)
        d.listaCamadas.push_back({QString::fromUtf8(nome), QColor(QLatin1String(cor)), true});
    d.polilinhas.clear();
    d.listaTextos.clear();
    d.pontos.clear();
    d.hachuras.clear();
    d.tabelas.clear();
    d.polilinhas.reserve(size_t(2 * n + q + g.linhas + g.colunas + 2));
    d.listaTextos.reserve(size_t(3 * n + 3 * q + 1));
    d.pontos.reserve(size_t(q));
    gerarRuas(d, g);
    for (int k = 0; k < q; ++k)
        gerarQuadra(d, k, std::min(kLotesPorQuadra, n - k * kLotesPorQuadra), g.origem(k));
    gerarNotas(d, g, p.bytesNota >= 0 ? p.bytesNota : qint64(kBytesNotaPorLote * n));
}

} // namespace Cidade
