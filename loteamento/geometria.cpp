#include "loteamento/geometria.h"
#include "loteamento/geometria_p.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

// Geometria plana em precisão dupla sobre listas de vértices. A bissecção de
// posicaoPorArea recorta o mesmo polígono dezenas de vezes por corte; por isso
// o recorte escreve num vetor reaproveitado e tem uma cópia especializada para
// "abaixo", sem mudar um bit do resultado.

namespace Loteamento {

static constexpr double semiplano = 1e-12;
// Lado da grade: no máximo 1024 passos por eixo (1025 células).
static constexpr int kPassosMaximos = 1024;

static double distancia2(const QPointF& a, const QPointF& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// --- Por lado ----------------------------------------------------------------
// As versões inline servem aos laços quentes; as públicas as repetem.

static inline double parcelaDeAreaEm(const QPointF& a, const QPointF& b, const QPointF& o)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (b.x() - o.x()) * (a.y() - o.y());
}

// Parcela do lado nos momentos do centroide (relativa à origem), dado o produto vetorial.
static inline QPointF parcelaDeMomento(const Lado& l, const QPointF& o, double cruz)
{
    const QPointF a = l.a - o;
    const QPointF b = l.b - o;
    return QPointF((a.x() + b.x()) * cruz, (a.y() + b.y()) * cruz);
}

static inline double comprimentoEm(const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Quanto o lado soma às voltas do raio horizontal que sai de p para a
// esquerda, na regra de varredura do QPolygonF: lado horizontal (qFuzzyCompare)
// não conta; conta quando y está em [y baixo, y alto) e o cruzamento fica em x <= p.x.
static inline int voltas(const Lado& l, const QPointF& p)
{
    double x1 = l.a.x(), y1 = l.a.y(), x2 = l.b.x(), y2 = l.b.y();
    if (qFuzzyCompare(y1, y2))
        return 0;
    int sentido = 1;
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        sentido = -1;
    }
    const double y = p.y();
    if (y >= y1 && y < y2) {
        const double x = x1 + ((x2 - x1) / (y2 - y1)) * (y - y1);
        if (x <= p.x())
            return sentido;
    }
    return 0;
}

Lado lado(const std::vector<QPointF>& aberto, std::size_t i)
{
    return {aberto[i], aberto[(i + 1) % aberto.size()]};
}

// comprimento, pontoMaisProximo, distancia e parcelaDeArea de um Lado, que
// podem ser arcos, estão em arcos.cpp; aqui ficam as versões retas dos laços.

QPointF pontoMaisProximoNaReta(const Lado& l, const QPointF& p)
{
    const QPointF ab = l.b - l.a;
    const double comprimento2 = QPointF::dotProduct(ab, ab);
    double t = comprimento2 > 0 ? QPointF::dotProduct(p - l.a, ab) / comprimento2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return l.a + t * ab;
}

double comprimentoDaCorda(const Lado& l)
{
    return comprimentoEm(l.a, l.b);
}

double parcelaDeAreaDaCorda(const Lado& l, const QPointF& origem)
{
    return parcelaDeAreaEm(l.a, l.b, origem);
}

// --- Polígonos ---------------------------------------------------------------

// Dobro da área com sinal de uma lista já aberta, relativa ao primeiro vértice.
static double dobroDaAreaAberta(const QPointF* p, std::size_t n)
{
    if (n == 0)
        return 0;
    const QPointF o = p[0];
    double soma = 0;
    for (std::size_t i = 0; i < n; ++i)
        soma += parcelaDeAreaEm(p[i], p[(i + 1) % n], o);
    return soma;
}

static double areaAberta(const QPointF* p, std::size_t n)
{
    return std::fabs(dobroDaAreaAberta(p, n)) * 0.5;
}

// Sutherland–Hodgman por um semiplano, com a limpeza de vértices repetidos.
template <bool abaixo>
static void recortarEm(const std::vector<QPointF>& pontos, const QPointF& d, double c,
                       std::vector<QPointF>& saida)
{
    saida.clear();
    const std::size_t n = pontos.size();
    if (n < 3)
        return;
    auto nivel = [&](const QPointF& p) { return d.x() * p.x() + d.y() * p.y() - c; };
    auto dentro = [](double s) { return abaixo ? s <= semiplano : s >= -semiplano; };
    double sa = nivel(pontos[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = pontos[i];
        const QPointF& b = pontos[(i + 1) % n];
        const double sb = nivel(b);
        const bool da = dentro(sa);
        if (da)
            saida.push_back(a);
        if (da != dentro(sb)) {
            const double t = sa / (sa - sb);
            saida.emplace_back(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
        }
        sa = sb;
    }
    std::size_t mantidos = 0;
    for (std::size_t i = 0; i < saida.size(); ++i) {
        if (mantidos > 0 && distancia2(saida[i], saida[mantidos - 1]) <= kCoincidente * kCoincidente)
            continue;
        saida[mantidos++] = saida[i];
    }
    saida.resize(mantidos);
    while (saida.size() >= 2 && distancia2(saida.back(), saida.front()) <= kCoincidente * kCoincidente)
        saida.pop_back();
    if (saida.size() < 2)
        saida.clear();
}

bool poligonoFechado(const std::vector<QPointF>& pontos)
{
    return pontos.size() > 3 && QLineF(pontos.front(), pontos.back()).length() <= kToleranciaFechamento;
}

std::size_t tamanhoAberto(const std::vector<QPointF>& pontos)
{
    std::size_t n = pontos.size();
    while (n >= 2 && distancia2(pontos.front(), pontos[n - 1]) < kCoincidente * kCoincidente)
        --n;
    return n;
}

std::vector<QPointF> aberto(const std::vector<QPointF>& pontos)
{
    return std::vector<QPointF>(pontos.begin(), pontos.begin() + std::ptrdiff_t(tamanhoAberto(pontos)));
}

double areaComSinal(const std::vector<QPointF>& pontos)
{
    const std::vector<QPointF> p = aberto(pontos);
    return dobroDaAreaAberta(p.data(), p.size()) / 2;
}

double area(const std::vector<QPointF>& pontos)
{
    const std::vector<QPointF> p = aberto(pontos);
    return areaAberta(p.data(), p.size());
}

QPointF centroide(const std::vector<QPointF>& pontos)
{
    const std::vector<QPointF> p = aberto(pontos);
    const std::size_t n = p.size();
    if (n == 0)
        return QPointF(0, 0);
    // Relativo ao primeiro vértice: as somas ficam pequenas mesmo em UTM.
    const QPointF o = p[0];
    double s = 0;
    QPointF momento(0, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(p, i);
        const double cruz = parcelaDeAreaEm(l.a, l.b, o);
        s += cruz;
        momento += parcelaDeMomento(l, o, cruz);
    }
    if (std::fabs(s) < semiplano) {
        double mx = 0, my = 0;
        for (const QPointF& v : p) {
            mx += v.x();
            my += v.y();
        }
        return QPointF(mx / n, my / n);
    }
    return QPointF(o.x() + momento.x() / (3 * s), o.y() + momento.y() / (3 * s));
}

// Perímetro e lado mais próximo passam pelo Contorno, sem bojos: os lados
// retos dão as mesmas contas.
double perimetro(const std::vector<QPointF>& pontos)
{
    return perimetro(Contorno{pontos, {}});
}

int ladoMaisProximo(const std::vector<QPointF>& pontos, const QPointF& ponto)
{
    return ladoMaisProximo(Contorno{pontos, {}}, ponto);
}

double distanciaAPolilinha(const std::vector<QPointF>& pontos, const QPointF& p)
{
    if (pontos.size() == 1)
        return std::sqrt(distancia2(p, pontos.front()));
    double menor = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < pontos.size(); ++i)
        menor = std::min(menor, distancia({pontos[i], pontos[i + 1]}, p));
    return menor;
}

bool contem(const std::vector<QPointF>& pontos, const QPointF& p)
{
    if (pontos.empty())
        return false;
    int soma = 0;
    for (std::size_t i = 0; i + 1 < pontos.size(); ++i)
        soma += voltas({pontos[i], pontos[i + 1]}, p);
    if (pontos.back() != pontos.front())
        soma += voltas({pontos.back(), pontos.front()}, p);
    return soma % 2 != 0;
}

std::vector<QPointF> recortar(const std::vector<QPointF>& pontos, const QPointF& d, double c, bool abaixo)
{
    std::vector<QPointF> saida;
    saida.reserve(pontos.size() + 2);
    if (abaixo)
        recortarEm<true>(pontos, d, c, saida);
    else
        recortarEm<false>(pontos, d, c, saida);
    return saida;
}

double posicaoPorArea(const std::vector<QPointF>& pontos, const QPointF& d, double alvo)
{
    double lo = 1e300, hi = -1e300;
    for (const QPointF& p : pontos) {
        const double v = d.x() * p.x() + d.y() * p.y();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    std::vector<QPointF> parte;
    parte.reserve(pontos.size() + 2);
    return bisseccaoPorArea(lo, hi, alvo, [&](double m) {
        // A saída do recorte já vem aberta: a área dela é a de area().
        recortarEm<true>(pontos, d, m, parte);
        return areaAberta(parte.data(), parte.size());
    });
}

// --- Caixas e grade ------------------------------------------------------------

Caixa caixaDoPonto(const QPointF& p)
{
    Caixa c;
    c.vazia = false;
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
        c.sempre = true;
        return c;
    }
    c.x0 = c.x1 = p.x();
    c.y0 = c.y1 = p.y();
    return c;
}

// Lado que contem() ignora por ser quase horizontal (ou fechamento quase nulo):
// sem ele a paridade quebra e pontos à direita, naquela faixa de y, contam como dentro.
static bool temLadoIgnorado(const std::vector<QPointF>& p)
{
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double y1 = p[k].y();
        const double y2 = p[(k + 1) % p.size()].y();
        const double escala = std::max(std::abs(y1), std::abs(y2));
        if (y1 != y2 && std::abs(y1 - y2) <= 1e-11 * (1 + escala))
            return true;
    }
    return false;
}

Caixa caixaDeBusca(const std::vector<QPointF>& pontos)
{
    Caixa c;
    if (pontos.empty())
        return c;
    c.vazia = false;
    c.x0 = c.x1 = pontos[0].x();
    c.y0 = c.y1 = pontos[0].y();
    for (const QPointF& q : pontos) {
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) {
            c.sempre = true;
            return c;
        }
        c.x0 = std::min(c.x0, q.x());
        c.x1 = std::max(c.x1, q.x());
        c.y0 = std::min(c.y0, q.y());
        c.y1 = std::max(c.y1, q.y());
    }
    // Folga para o arredondamento do cruzamento interpolado em x.
    const double folga = 1e-9 * (1 + std::max({std::abs(c.x0), std::abs(c.x1), std::abs(c.y0), std::abs(c.y1)}));
    c.x0 -= folga;
    c.y0 -= folga;
    c.x1 += folga;
    c.y1 += folga;
    if (temLadoIgnorado(pontos))
        c.x1 = std::numeric_limits<double>::infinity();
    return c;
}

bool contem(const Caixa& c, const QPointF& p)
{
    return c.sempre || (!c.vazia && p.x() >= c.x0 && p.x() <= c.x1 && p.y() >= c.y0 && p.y() <= c.y1);
}

bool tocam(const Caixa& a, const Caixa& b)
{
    if ((a.vazia && !a.sempre) || (b.vazia && !b.sempre))
        return false;
    if (a.sempre || b.sempre)
        return true;
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Índice da faixa onde o valor cai; fora da grade (ou NaN), a faixa da borda.
static int faixa(double valor, double origem, double passo, int quantas)
{
    const double c = std::floor((valor - origem) / passo);
    if (!(c >= 0))
        return 0;
    return c >= quantas ? quantas - 1 : static_cast<int>(c);
}

// Faixas de colunas e linhas que a caixa cobre; "sempre" cobre a grade toda.
struct Faixas {
    int c0, c1, l0, l1;
};

static Faixas faixasDaCaixa(const Grade& g, const Caixa& c)
{
    if (c.sempre)
        return {0, g.colunas - 1, 0, g.linhas - 1};
    return {faixa(c.x0, g.x0, g.passo, g.colunas), faixa(c.x1, g.x0, g.passo, g.colunas),
            faixa(c.y0, g.y0, g.passo, g.linhas), faixa(c.y1, g.y0, g.passo, g.linhas)};
}

Grade montarGrade(std::vector<Caixa> caixas)
{
    Grade g;
    g.caixas = std::move(caixas);

    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    int finitas = 0;
    for (const Caixa& c : g.caixas) {
        if (c.vazia || c.sempre)
            continue;
        ++finitas;
        x0 = std::min(x0, c.x0);
        y0 = std::min(y0, c.y0);
        x1 = std::max(x1, std::isfinite(c.x1) ? c.x1 : c.x0);
        y1 = std::max(y1, c.y1);
    }
    if (finitas > 0) {
        // Cerca de uma célula por item, no máximo 1024 passos de lado.
        const double largura = std::max(x1 - x0, 1e-9);
        const double altura = std::max(y1 - y0, 1e-9);
        g.passo = std::max({std::sqrt(largura * altura / finitas), largura / kPassosMaximos,
                            altura / kPassosMaximos});
        g.x0 = x0;
        g.y0 = y0;
        g.colunas = std::clamp(static_cast<int>(largura / g.passo) + 1, 1, kPassosMaximos + 1);
        g.linhas = std::clamp(static_cast<int>(altura / g.passo) + 1, 1, kPassosMaximos + 1);
    }

    // Duas passadas (contar, preencher) para guardar as listas contíguas.
    const std::size_t celulas = static_cast<std::size_t>(g.colunas) * g.linhas;
    std::vector<int> contagem(celulas + 1, 0);
    auto percorrer = [&](const Caixa& c, auto&& visitar) {
        if (c.vazia && !c.sempre)
            return;
        const Faixas f = faixasDaCaixa(g, c);
        for (int l = f.l0; l <= f.l1; ++l)
            for (int col = f.c0; col <= f.c1; ++col)
                visitar(static_cast<std::size_t>(l) * g.colunas + col);
    };
    for (const Caixa& c : g.caixas)
        percorrer(c, [&](std::size_t celula) { ++contagem[celula + 1]; });
    for (std::size_t k = 0; k < celulas; ++k)
        contagem[k + 1] += contagem[k];
    g.inicio = contagem;
    g.indices.resize(contagem[celulas]);
    for (std::size_t i = 0; i < g.caixas.size(); ++i)
        percorrer(g.caixas[i], [&](std::size_t celula) { g.indices[contagem[celula]++] = static_cast<int>(i); });
    return g;
}

std::size_t celulaDoPonto(const Grade& g, const QPointF& p)
{
    return static_cast<std::size_t>(faixa(p.y(), g.y0, g.passo, g.linhas)) * g.colunas
           + faixa(p.x(), g.x0, g.passo, g.colunas);
}

void candidatosNoPonto(const Grade& g, const QPointF& p, std::vector<int>& saida)
{
    saida.clear();
    if (g.indices.empty())
        return;
    const std::size_t celula = celulaDoPonto(g, p);
    for (int k = g.inicio[celula]; k < g.inicio[celula + 1]; ++k)
        if (contem(g.caixas[g.indices[k]], p))
            saida.push_back(g.indices[k]);
}

void candidatosNaCaixa(const Grade& g, const Caixa& caixa, std::vector<int>& saida)
{
    saida.clear();
    if (g.indices.empty() || (caixa.vazia && !caixa.sempre))
        return;
    const Faixas f = faixasDaCaixa(g, caixa);
    for (int l = f.l0; l <= f.l1; ++l)
        for (int col = f.c0; col <= f.c1; ++col) {
            const std::size_t celula = static_cast<std::size_t>(l) * g.colunas + col;
            for (int k = g.inicio[celula]; k < g.inicio[celula + 1]; ++k)
                if (tocam(g.caixas[g.indices[k]], caixa))
                    saida.push_back(g.indices[k]);
        }
    // Um item que cobre várias células aparece em cada uma: ordem e unicidade.
    if (f.c1 > f.c0 || f.l1 > f.l0) {
        std::sort(saida.begin(), saida.end());
        saida.erase(std::unique(saida.begin(), saida.end()), saida.end());
    }
}

// --- Faixas do ponto no polígono -------------------------------------------------

// Caixa fora da qual o arco não muda contem(): o segmento circular e a corda
// cabem na caixa da corda alargada pela flecha (arco de até meia volta) ou na
// do círculo (maior); a folga, de ordens de grandeza acima do arredondamento
// de noSegmento e sobreACorda, só custa algumas consultas a mais.
static Caixa caixaDoArco(const Lado& l)
{
    const Arco c = arco(l);
    double x0 = std::min(l.a.x(), l.b.x()), x1 = std::max(l.a.x(), l.b.x());
    double y0 = std::min(l.a.y(), l.b.y()), y1 = std::max(l.a.y(), l.b.y());
    if (std::fabs(l.bojo) <= 1) {
        const double flecha = std::fabs(l.bojo) * c.corda / 2;
        x0 -= flecha;
        y0 -= flecha;
        x1 += flecha;
        y1 += flecha;
    } else {
        x0 = std::min(x0, c.centro.x() - c.raio);
        y0 = std::min(y0, c.centro.y() - c.raio);
        x1 = std::max(x1, c.centro.x() + c.raio);
        y1 = std::max(y1, c.centro.y() + c.raio);
    }
    const double folga = 1e-7 * (1 + c.raio + std::max({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1)}));
    Caixa caixa;
    caixa.vazia = false;
    caixa.x0 = x0 - folga;
    caixa.y0 = y0 - folga;
    caixa.x1 = x1 + folga;
    caixa.y1 = y1 + folga;
    caixa.sempre = !std::isfinite(caixa.x0 + caixa.x1 + caixa.y0 + caixa.y1);
    return caixa;
}

// Os arcos de contem(contorno), do contorno aberto sem copiá-lo.
static void arcosDasFaixas(const Contorno& contorno, FaixasDoContorno& f)
{
    if (contorno.bojos.empty())
        return;
    const std::vector<QPointF>& p = contorno.pontos;
    const std::size_t n = tamanhoAberto(p);
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l{p[i], p[(i + 1) % n], bojoDe(contorno.bojos, i)};
        if (curvo(l))
            f.arcos.push_back({l, caixaDoArco(l)});
    }
}

// Fim do lado k de um polígono de n vértices: o seguinte, e o primeiro no fechamento.
static inline std::size_t seguinte(std::size_t k, std::size_t n)
{
    return k + 1 < n ? k + 1 : 0;
}

FaixasDoContorno montarFaixas(const Contorno& contorno)
{
    FaixasDoContorno f;
    f.contorno = &contorno;
    const std::vector<QPointF>& p = contorno.pontos;
    const std::size_t n = p.size();
    arcosDasFaixas(contorno, f);
    f.caixa = caixaDeBusca(p);
    for (const ArcoNasFaixas& a : f.arcos) {
        f.caixa.sempre = f.caixa.sempre || a.caixa.sempre;
        f.caixa.x0 = std::min(f.caixa.x0, a.caixa.x0);
        f.caixa.y0 = std::min(f.caixa.y0, a.caixa.y0);
        f.caixa.x1 = std::max(f.caixa.x1, a.caixa.x1);
        f.caixa.y1 = std::max(f.caixa.y1, a.caixa.y1);
    }
    if (n == 0)
        return f;
    // Os lados de contem(pontos): de cada vértice ao seguinte, e o de
    // fechamento quando o último vértice difere do primeiro. Um lado quase
    // horizontal nunca conta; um com y não finito fica fora das faixas.
    const std::size_t total = p.back() != p.front() ? n : n - 1;
    std::vector<int> comAltura;
    comAltura.reserve(total);
    double ymin = std::numeric_limits<double>::infinity(), ymax = -ymin, alturas = 0;
    for (std::size_t k = 0; k < total; ++k) {
        const double ya = p[k].y(), yb = p[seguinte(k, n)].y();
        if (qFuzzyCompare(ya, yb))
            continue;
        if (!std::isfinite(ya) || !std::isfinite(yb)) {
            f.semFaixa.push_back(int(k));
            continue;
        }
        comAltura.push_back(int(k));
        ymin = std::min({ymin, ya, yb});
        ymax = std::max({ymax, ya, yb});
        alturas += std::fabs(yb - ya);
    }
    if (comAltura.empty())
        return f;

    // Faixa da altura média dos lados (no máximo uma por lado): cada lado cai
    // em cerca de duas, e a consulta vê poucos lados mesmo num fundo sinuoso.
    const double quantos = double(comAltura.size());
    f.y0 = ymin;
    f.y1 = ymax;
    f.passo = std::max(alturas / quantos, (ymax - ymin) / quantos);
    f.quantas = 1;
    if (std::isfinite(f.passo) && f.passo > 0)
        f.quantas = int(std::min(std::floor((ymax - ymin) / f.passo) + 1, quantos + 1));
    else
        f.passo = 1;

    // A faixa de um valor só cresce com o valor: um ponto com y entre as
    // pontas de um lado cai entre as faixas delas, e o lado está em todas.
    std::vector<int> faixaDoVertice(n);
    for (std::size_t k = 0; k < n; ++k)
        faixaDoVertice[k] = faixa(p[k].y(), f.y0, f.passo, f.quantas);
    // Duas passadas (contar, preencher) para as listas contíguas.
    std::vector<int> contagem(std::size_t(f.quantas) + 1, 0);
    for (int k : comAltura) {
        const int fa = faixaDoVertice[std::size_t(k)], fb = faixaDoVertice[seguinte(std::size_t(k), n)];
        for (int b = std::min(fa, fb); b <= std::max(fa, fb); ++b)
            ++contagem[std::size_t(b) + 1];
    }
    for (int b = 0; b < f.quantas; ++b)
        contagem[std::size_t(b) + 1] += contagem[std::size_t(b)];
    f.inicio = contagem;
    f.lados.resize(std::size_t(contagem.back()));
    for (int k : comAltura) {
        const int fa = faixaDoVertice[std::size_t(k)], fb = faixaDoVertice[seguinte(std::size_t(k), n)];
        for (int b = std::min(fa, fb); b <= std::max(fa, fb); ++b)
            f.lados[std::size_t(contagem[std::size_t(b)]++)] = k;
    }
    return f;
}

bool contem(const FaixasDoContorno& f, const QPointF& p)
{
    if (!f.contorno)
        return false;
    const std::vector<QPointF>& v = f.contorno->pontos;
    if (v.empty())
        return false;
    const std::size_t n = v.size();
    int soma = 0;
    auto somar = [&](int k) { soma += voltas({v[std::size_t(k)], v[seguinte(std::size_t(k), n)]}, p); };
    for (int k : f.semFaixa)
        somar(k);
    // Abaixo ou acima de todos os lados, nenhum conta (nem com y NaN).
    if (f.quantas > 0 && p.y() >= f.y0 && p.y() <= f.y1) {
        const std::size_t b = std::size_t(faixa(p.y(), f.y0, f.passo, f.quantas));
        for (int j = f.inicio[b]; j < f.inicio[b + 1]; ++j)
            somar(f.lados[std::size_t(j)]);
    }
    bool dentro = soma % 2 != 0;
    // Os arcos como em contem(contorno, p): sobre a corda decide o primeiro,
    // dentro de um segmento circular a paridade troca.
    for (const ArcoNasFaixas& a : f.arcos)
        if (contem(a.caixa, p) && sobreACorda(a.lado, p)) {
            if (f.sentido == 0)
                f.sentido = areaComSinal(aberto(*f.contorno)) > 0 ? 1 : -1;
            return (a.lado.bojo > 0) == (f.sentido > 0);
        }
    for (const ArcoNasFaixas& a : f.arcos)
        if (contem(a.caixa, p) && noSegmento(a.lado, p))
            dentro = !dentro;
    return dentro;
}

} // namespace Loteamento
