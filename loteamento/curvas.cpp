#include "loteamento/curvas.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

// A busca anda pelo contorno começando num vértice que não pode ser interior
// a um arco (assim nenhuma sequência dá a volta no índice 0) e, em cada
// início possível, aumenta a sequência enquanto o círculo ainda serve.

namespace Loteamento {

// Um arco reconhecido fica abaixo de uma volta inteira, longe do bojo infinito.
static constexpr double kVarreduraMaxima = 1.9 * kPi;

// Giro com sinal (radianos, positivo anti-horário) de quem vem de a por b e segue para c.
static double giro(const QPointF& a, const QPointF& b, const QPointF& c)
{
    const QPointF u = b - a, v = c - b;
    return std::atan2(u.x() * v.y() - u.y() * v.x(), QPointF::dotProduct(u, v));
}

// Círculo de Kåsa pelos pontos: mínimos quadrados de x² + y² + Dx + Ey + F.
// As coordenadas vão relativas ao primeiro ponto: em UTM os quadrados
// passariam de 1e13 e engoliriam os milímetros. Falso quando os pontos estão
// alinhados (sistema singular).
static bool circuloDeKasa(const QPointF* p, std::size_t n, QPointF* centro)
{
    const QPointF o = p[0];
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, sxz = 0, syz = 0, sz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = p[i].x() - o.x(), y = p[i].y() - o.y(), z = x * x + y * y;
        sxx += x * x, sxy += x * y, syy += y * y, sx += x, sy += y;
        sxz += x * z, syz += y * z, sz += z;
    }
    // [sxx sxy sx; sxy syy sy; sx sy n] (D E F) = −(sxz syz sz), pela regra de Cramer.
    const double m = double(n);
    auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double k) {
        return a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    };
    const double det = det3(sxx, sxy, sx, sxy, syy, sy, sx, sy, m);
    const double escala = (sxx + syy) * (sxx + syy) * m;
    if (!(std::abs(det) > 1e-12 * escala))
        return false;
    const double d = det3(-sxz, sxy, sx, -syz, syy, sy, -sz, sy, m) / det;
    const double e = det3(sxx, -sxz, sx, sxy, -syz, sy, sx, -sz, m) / det;
    *centro = QPointF(o.x() - d / 2, o.y() - e / 2);
    return std::isfinite(centro->x()) && std::isfinite(centro->y());
}

// Cordas de um arco desenhado têm quase o mesmo tamanho; a reta que chega
// tangente ao arco é bem mais longa e, com poucas cordas, caberia num círculo maior.
static bool cordasParecidas(const QPointF* p, std::size_t n, const OpcoesCurvas& opcoes)
{
    std::vector<double> cordas;
    for (std::size_t i = 0; i + 1 < n; ++i)
        cordas.push_back(QLineF(p[i], p[i + 1]).length());
    std::vector<double> ordem = cordas;
    std::nth_element(ordem.begin(), ordem.begin() + std::ptrdiff_t(ordem.size() / 2), ordem.end());
    const double mediana = ordem[ordem.size() / 2];
    return *std::max_element(cordas.begin(), cordas.end()) <= opcoes.razaoDasCordas * mediana;
}

// O arco pelos pontos p[0..n−1] (das pontas), ou bojo 0 quando não serve.
static double bojoDoArco(const QPointF* p, std::size_t n, double sinal, const OpcoesCurvas& opcoes)
{
    if (!cordasParecidas(p, n, opcoes))
        return 0;
    QPointF centro;
    if (!circuloDeKasa(p, n, &centro))
        return 0;
    // Varredura com sinal, vértice a vértice, vista do centro ajustado: cada
    // corda tem de andar no mesmo sentido do giro do contorno.
    double varredura = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF a = p[i] - centro, b = p[i + 1] - centro;
        const double passo = std::atan2(a.x() * b.y() - a.y() * b.x(), QPointF::dotProduct(a, b));
        if (passo * sinal <= 0)
            return 0;
        varredura += passo;
    }
    if (std::abs(varredura) >= kVarreduraMaxima)
        return 0;
    const Lado lado{p[0], p[n - 1], bojoDoAngulo(varredura)};
    const Arco c = arco(lado);
    if (!curvo(lado))
        return 0;
    const double tolerancia = std::min(opcoes.tolerancia, opcoes.fracaoDaCorda * c.corda);
    // Quase reto: a flecha do arco todo cabe na tolerância, as cordas já o descrevem.
    const double flecha = c.raio * (1 - std::cos(std::abs(c.anguloCentral) / 2));
    if (flecha <= tolerancia)
        return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (std::abs(QLineF(p[i], c.centro).length() - c.raio) > tolerancia)
            return 0;
    return lado.bojo;
}

CurvasReconhecidas reconhecerCurvas(const Contorno& contorno, const OpcoesCurvas& opcoes)
{
    CurvasReconhecidas r;
    r.contorno = aberto(contorno);
    const std::size_t n = r.contorno.pontos.size();
    const std::size_t minimo = std::size_t(std::max(opcoes.minimoSegmentos, 2));
    if (n < minimo + 1)
        return r;

    const Contorno& c = r.contorno;
    auto segmentoCurto = [&](std::size_t i) {
        const Lado l = lado(c, i % n);
        const double len = QLineF(l.a, l.b).length();
        return l.bojo == 0 && len > kCoincidente && len <= opcoes.segmentoMaximo;
    };
    // Giro no vértice i quando ele pode ficar dentro de um arco; 0 quando não.
    std::vector<double> giros(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!segmentoCurto(i + n - 1) || !segmentoCurto(i))
            continue;
        const double g = giro(c.pontos[(i + n - 1) % n], c.pontos[i], c.pontos[(i + 1) % n]);
        if (std::abs(g) >= opcoes.deflexaoMinima && std::abs(g) <= opcoes.deflexaoMaxima)
            giros[i] = g;
    }
    const auto quebra = std::find(giros.begin(), giros.end(), 0.0);
    if (quebra == giros.end())
        return r;
    // Começa na quebra: nenhuma sequência passa pelo vértice 0.
    const std::size_t inicio = std::size_t(quebra - giros.begin());
    const Contorno g = girado(c, inicio);
    std::vector<double> giroG(n);
    for (std::size_t k = 0; k < n; ++k)
        giroG[k] = giros[(inicio + k) % n];

    std::vector<QPointF> pts = g.pontos;
    pts.push_back(g.pontos.front()); // o lado de fechamento também pode ser corda
    Contorno saida;
    std::vector<std::size_t> origem; // índice original de cada vértice que fica
    std::size_t i = 0;
    while (i < n) {
        // Maior sequência de lados i..fim com os vértices de dentro girando no mesmo sentido.
        std::size_t fim = i;
        if (segmentoCurto(inicio + i)) {
            const double sinal = i + 1 < n ? giroG[i + 1] : 0.0;
            while (fim + 1 < n && giroG[fim + 1] != 0 && giroG[fim + 1] * sinal > 0)
                ++fim;
        }
        std::size_t melhor = n;
        double bojo = 0;
        if (fim - i + 1 >= minimo) {
            const double sinal = giroG[i + 1] > 0 ? 1.0 : -1.0;
            for (std::size_t e = i + minimo - 1; e <= fim; ++e) {
                const double b = bojoDoArco(pts.data() + i, e - i + 2, sinal, opcoes);
                if (b == 0)
                    break;
                melhor = e;
                bojo = b;
            }
        }
        saida.pontos.push_back(g.pontos[i]);
        origem.push_back((inicio + i) % n);
        if (melhor < n) {
            saida.bojos.push_back(bojo);
            ++r.curvas;
            i = melhor + 1;
        } else {
            saida.bojos.push_back(bojoDe(g.bojos, i));
            ++i;
        }
    }
    if (r.curvas == 0)
        return r;
    // De volta ao vértice de menor índice original: o contorno começa onde começava.
    const std::size_t primeiro = std::size_t(std::min_element(origem.begin(), origem.end()) - origem.begin());
    r.contorno = girado(saida, primeiro);
    return r;
}

} // namespace Loteamento
