#include "loteamento/loteamento.h"
#include "loteamento/geometria_p.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

// Geometria plana em precisão dupla sobre listas de vértices. A bissecção de
// posicaoPorArea recorta o mesmo polígono dezenas de vezes por corte; por isso
// o recorte escreve num vetor reaproveitado e tem uma cópia especializada para
// "abaixo", sem mudar um bit do resultado.

namespace Loteamento {

static constexpr double coincidente = 1e-9;
static constexpr double semiplano = 1e-12;

static double distancia2(const QPointF& a, const QPointF& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// Fórmula do laço sobre uma lista já aberta, relativa ao primeiro vértice: em
// UTM os produtos x·y passam de 1e12 e perderiam os milímetros quadrados.
static double areaAberta(const QPointF* p, std::size_t n)
{
    if (n == 0)
        return 0;
    const double ox = p[0].x();
    const double oy = p[0].y();
    double soma = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % n];
        soma += (a.x() - ox) * (b.y() - oy) - (b.x() - ox) * (a.y() - oy);
    }
    return std::fabs(soma) * 0.5;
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
        if (mantidos > 0 && distancia2(saida[i], saida[mantidos - 1]) <= coincidente * coincidente)
            continue;
        saida[mantidos++] = saida[i];
    }
    saida.resize(mantidos);
    while (saida.size() >= 2 && distancia2(saida.back(), saida.front()) <= coincidente * coincidente)
        saida.pop_back();
    if (saida.size() < 2)
        saida.clear();
}

std::vector<QPointF> aberto(const std::vector<QPointF>& pontos)
{
    std::vector<QPointF> copia = pontos;
    while (copia.size() >= 2 && distancia2(copia.front(), copia.back()) < coincidente * coincidente)
        copia.pop_back();
    return copia;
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
    double s = 0, sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = p[i] - o;
        const QPointF b = p[(i + 1) % n] - o;
        const double cruz = a.x() * b.y() - a.y() * b.x();
        s += cruz;
        sx += (a.x() + b.x()) * cruz;
        sy += (a.y() + b.y()) * cruz;
    }
    if (std::fabs(s) < semiplano) {
        double mx = 0, my = 0;
        for (const QPointF& v : p) {
            mx += v.x();
            my += v.y();
        }
        return QPointF(mx / n, my / n);
    }
    return QPointF(o.x() + sx / (3 * s), o.y() + sy / (3 * s));
}

int ladoMaisProximo(const std::vector<QPointF>& pontos, const QPointF& ponto)
{
    const std::vector<QPointF> p = aberto(pontos);
    const std::size_t n = p.size();
    if (n < 3)
        return -1;
    int melhor = -1;
    double menor = 1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = p[i];
        const QPointF ab = p[(i + 1) % n] - a;
        const double comprimento2 = QPointF::dotProduct(ab, ab);
        double t = comprimento2 > 0 ? QPointF::dotProduct(ponto - a, ab) / comprimento2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const QPointF resto = ponto - (a + t * ab);
        const double dist = std::sqrt(QPointF::dotProduct(resto, resto));
        if (dist < menor) {
            menor = dist;
            melhor = int(i);
        }
    }
    return melhor;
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
    for (int passo = 0; passo < 80; ++passo) {
        const double m = (lo + hi) / 2;
        // A saída do recorte já vem aberta: a área dela é a de area().
        recortarEm<true>(pontos, d, m, parte);
        const double a = areaAberta(parte.data(), parte.size());
        const double loAntes = lo, hiAntes = hi;
        if (alvo > a)
            lo = m;
        else
            hi = m;
        // Se nada mudou, os passos seguintes repetiriam este: o resultado já é o final.
        if (lo == loAntes && hi == hiAntes)
            break;
    }
    return (lo + hi) / 2;
}

bool poligonoFechado(const std::vector<QPointF>& pontos)
{
    constexpr double kToleranciaFechamento = 0.01;
    return pontos.size() > 3 && QLineF(pontos.front(), pontos.back()).length() <= kToleranciaFechamento;
}

} // namespace Loteamento
