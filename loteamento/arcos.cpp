/*
 * Provides the geometry for sides that are circular arcs, where each side carries a DXF bulge, and
 * for outlines (Contorno) whose vertex i pairs with bulge i. A side's bulge gives its arc through
 * arco(); the other queries build on that: length, position along the side, closest point, area,
 * centroid, membership and bounding box. Cutting by a line or a circle goes through
 * recortarPelaBorda, which splits sides at the crossings, keeps pieces by their midpoint and joins
 * the gaps along the border. posicaoPorArea bisects that line cut to find a given area. Functions
 * that find no curved side hand off to the vertex-only versions.
 */
#include "loteamento/geometria.h"
#include "loteamento/geometria_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Lados em arco pelo bojo do DXF e os polígonos com arcos (Contorno). Tudo
// analítico: área pelo segmento circular, centroide pelo momento do segmento,
// ponto no polígono pela paridade dos segmentos. Sem arcos, cada função cai
// na versão só com vértices, para não mudar um bit do que já existia.

namespace Loteamento {

static constexpr double kDoisPi = 2 * kPi;

// --- Bojo ----------------------------------------------------------------------

double bojoUtil(double bojo)
{
    // A non-finite bulge, or one larger than kBojoMaximo in magnitude, counts as a straight side
    // (0).
    return std::isfinite(bojo) && std::fabs(bojo) <= kBojoMaximo ? bojo : 0.0;
}

double bojoDe(const std::vector<double>& bojos, std::size_t i)
{
    // Bulges past the end of the list count as 0, so the bulge list may be shorter than the point
    // list.
    return i < bojos.size() ? bojoUtil(bojos[i]) : 0.0;
}

double bojoDoAngulo(double anguloCentral)
{
    // Inverse of arco's anguloCentral = 4·atan(b): a half turn (π) gives bulge 1.
    return std::tan(anguloCentral / 4);
}

Lado lado(const std::vector<QPointF>& aberto, const std::vector<double>& bojos, std::size_t i)
{
    Lado l = lado(aberto, i);
    l.bojo = bojoDe(bojos, i);
    return l;
}

bool curvo(const Lado& l)
{
    // A zero-length chord stays straight even with a bulge, so arco never divides by a zero chord
    // or bulge.
    return bojoUtil(l.bojo) != 0 && comprimentoDaCorda(l) > kCoincidente;
}

// --- Elementos do arco -----------------------------------------------------------

Arco arco(const Lado& l)
{
    // For a straight side only corda and desenvolvimento are set, both as the chord length.
    Arco r;
    r.corda = comprimentoDaCorda(l);
    r.desenvolvimento = r.corda;
    if (!curvo(l))
        return r;
    const double b = l.bojo;
    const QPointF meio = (l.a + l.b) / 2;
    const QPointF d = l.b - l.a;
    // Do meio da corda ao centro, ao longo da normal à direita (dy, −dx).
    const double k = (b * b - 1) / (4 * b);
    r.centro = QPointF(meio.x() + d.y() * k, meio.y() - d.x() * k);
    r.raio = r.corda * (1 + b * b) / (4 * std::fabs(b));
    r.anguloCentral = 4 * std::atan(b);
    r.anguloInicial = std::atan2(l.a.y() - r.centro.y(), l.a.x() - r.centro.x());
    r.desenvolvimento = r.raio * std::fabs(r.anguloCentral);
    return r;
}

// Quanto se anda no sentido do arco, da ponta a até o ângulo dado: [0, 2π).
static double varredura(const Arco& c, double angulo)
{
    // Counter-clockwise arcs (positive angle) measure forward from anguloInicial and clockwise
    // arcs measure backward. Example: start −π/2, counter-clockwise, angle 0 gives π/2.
    double delta = c.anguloCentral > 0 ? angulo - c.anguloInicial : c.anguloInicial - angulo;
    delta = std::fmod(delta, kDoisPi);
    if (delta < 0)
        delta += kDoisPi;
    return delta;
}

static QPointF pontoNoAngulo(const Arco& c, double angulo)
{
    return QPointF(c.centro.x() + c.raio * std::cos(angulo), c.centro.y() + c.raio * std::sin(angulo));
}

// Ângulo de quem percorreu s metros do arco.
static double anguloEm(const Arco& c, double s)
{
    // s / raio is the angle in radians, signed by the arc's direction.
    return c.anguloInicial + (c.anguloCentral > 0 ? 1 : -1) * s / c.raio;
}

double comprimento(const Lado& l)
{
    return curvo(l) ? arco(l).desenvolvimento : comprimentoDaCorda(l);
}

double posicaoNoLado(const Lado& l, const QPointF& p)
{
    if (!curvo(l)) {
        const double len = comprimentoDaCorda(l);
        if (len <= 0)
            return 0;
        // Projects p onto the chord and clamps to the ends, giving a distance from a in [0, len].
        const double t = QPointF::dotProduct(p - l.a, l.b - l.a) / (len * len);
        return std::clamp(t, 0.0, 1.0) * len;
    }
    const Arco c = arco(l);
    const QPointF v = p - c.centro;
    // A point exactly at the centre has no angle and maps to the start.
    if (QPointF::dotProduct(v, v) == 0)
        return 0;
    const double delta = varredura(c, std::atan2(v.y(), v.x()));
    const double varrido = std::fabs(c.anguloCentral);
    // Angles inside the sweep map to arc length delta·raio. Others fall to an end, compared by
    // squared distance to a and b.
    if (delta <= varrido)
        return delta * c.raio;
    // Fora do arco: a ponta mais perto.
    const QPointF da = p - l.a, db = p - l.b;
    return QPointF::dotProduct(da, da) <= QPointF::dotProduct(db, db) ? 0 : c.desenvolvimento;
}

QPointF pontoNoLado(const Lado& l, double s)
{
    if (!curvo(l)) {
        const double len = comprimentoDaCorda(l);
        if (len <= 0)
            return l.a;
        const double t = std::clamp(s / len, 0.0, 1.0);
        return l.a + t * (l.b - l.a);
    }
    const Arco c = arco(l);
    // Positions at or past the ends return the exact end points, not cos/sin values that could
    // differ by rounding.
    if (s <= 0)
        return l.a;
    if (s >= c.desenvolvimento)
        return l.b;
    return pontoNoAngulo(c, anguloEm(c, s));
}

QPointF direcaoNoLado(const Lado& l, double s)
{
    if (!curvo(l)) {
        const double len = comprimentoDaCorda(l);
        // Unit vector from a to b; a zero-length side gives (0, 0).
        return len > 0 ? (l.b - l.a) / len : QPointF(0, 0);
    }
    const Arco c = arco(l);
    const double ang = anguloEm(c, std::clamp(s, 0.0, c.desenvolvimento));
    // Tangente no sentido do percurso: +90° no anti-horário, −90° no horário.
    const double sentido = c.anguloCentral > 0 ? 1 : -1;
    // (−sin, cos) is the derivative of the circle point at angle ang, so this is a unit tangent.
    return QPointF(-std::sin(ang) * sentido, std::cos(ang) * sentido);
}

QPointF pontoMaisProximo(const Lado& l, const QPointF& p)
{
    if (!curvo(l))
        return pontoMaisProximoNaReta(l, p);
    // Round trip through the arc position: off-arc points snap to the nearer end as posicaoNoLado
    // decides.
    return pontoNoLado(l, posicaoNoLado(l, p));
}

double distancia(const Lado& l, const QPointF& p)
{
    const QPointF resto = p - pontoMaisProximo(l, p);
    return std::sqrt(QPointF::dotProduct(resto, resto));
}

// Dobro da área com sinal do segmento circular entre a corda e o arco.
static double dobroDoSegmento(const Arco& c)
{
    // Sign follows anguloCentral, since θ − sin θ is odd. Example: a half circle of radius 1 gives
    // π, twice the half-disc area π/2.
    return c.raio * c.raio * (c.anguloCentral - std::sin(c.anguloCentral));
}

double parcelaDeArea(const Lado& l, const QPointF& origem)
{
    const double corda = parcelaDeAreaDaCorda(l, origem);
    // The area parcel of an arc side is the chord's parcel plus the segment between chord and arc.
    return curvo(l) ? corda + dobroDoSegmento(arco(l)) : corda;
}

Lado trechoDoLado(const Lado& l, double s0, double s1)
{
    // Ends come from pontoNoLado, so positions outside [0, length] clamp to the side's ends.
    Lado t{pontoNoLado(l, s0), pontoNoLado(l, s1), 0};
    if (curvo(l)) {
        const Arco c = arco(l);
        const double a0 = std::clamp(s0, 0.0, c.desenvolvimento);
        const double a1 = std::clamp(s1, 0.0, c.desenvolvimento);
        // The piece's bulge comes from the angle it sweeps. Example: a radius-1 half circle cut
        // from s = 0 to π/2 sweeps π/2, bulge tan(π/8) ≈ 0.414.
        t.bojo = bojoDoAngulo((c.anguloCentral > 0 ? 1 : -1) * (a1 - a0) / c.raio);
    }
    return t;
}

Lado invertido(const Lado& l)
{
    // Swapping the ends and negating the bulge keeps the same arc.
    return {l.b, l.a, -l.bojo};
}

std::vector<QPointF> pontosDoLado(const Lado& l, double flecha)
{
    // The end b is left out, so consecutive sides can be concatenated without repeating vertices.
    std::vector<QPointF> pts{l.a};
    if (!curvo(l))
        return pts;
    const Arco c = arco(l);
    const double varrido = std::fabs(c.anguloCentral);
    // Passo angular cuja flecha r(1 − cos(passo/2)) fica dentro da pedida.
    const double razao = std::clamp(1 - std::max(flecha, 1e-9) / c.raio, -1.0, 1.0);
    const double passo = std::max(2 * std::acos(razao), 1e-9);
    // The count stays between 1 and 1024 whatever the tolerance or radius.
    const int n = std::clamp(static_cast<int>(std::ceil(varrido / passo)), 1, 1024);
    for (int k = 1; k < n; ++k)
        pts.push_back(pontoNoLado(l, c.desenvolvimento * k / n));
    return pts;
}

// Caixa envolvente exata do lado: as pontas e os extremos do círculo que o arco varre.
static void estenderCaixa(const Lado& l, double& x0, double& y0, double& x1, double& y1)
{
    auto incluir = [&](const QPointF& p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    };
    incluir(l.a);
    incluir(l.b);
    if (!curvo(l))
        return;
    const Arco c = arco(l);
    for (int q = 0; q < 4; ++q) {
        // The circle's extremes in x and y lie at 0, π/2, π and 3π/2. Each is added only when the
        // arc's sweep reaches it.
        const double ang = q * kPi / 2;
        if (varredura(c, ang) <= std::fabs(c.anguloCentral))
            incluir(pontoNoAngulo(c, ang));
    }
}

// --- Contorno ------------------------------------------------------------------

bool temArcos(const Contorno& contorno)
{
    for (std::size_t i = 0; i < contorno.pontos.size(); ++i) {
        // The cheap bulge test skips building the side for straight ones.
        if (bojoDe(contorno.bojos, i) != 0 && curvo(lado(contorno.pontos, contorno.bojos, i)))
            return true;
    }
    return false;
}

bool poligonoFechado(const Contorno& contorno)
{
    // Besides what the vertex version accepts, a three-point list whose ends meet within
    // kToleranciaFechamento is accepted if some side is curved. That is two arcs between two
    // vertices, such as a circle from two half turns.
    if (poligonoFechado(contorno.pontos))
        return true;
    const std::vector<QPointF>& p = contorno.pontos;
    return p.size() == 3 && temArcos(contorno)
           && std::hypot(p.front().x() - p.back().x(), p.front().y() - p.back().y()) <= kToleranciaFechamento;
}

Contorno aberto(const Contorno& contorno)
{
    Contorno r;
    r.pontos = aberto(contorno.pontos);
    // Each bulge is read through bojoDe by the same index as its vertex, so missing or unusable
    // bulges become 0.
    r.bojos.resize(r.pontos.size());
    for (std::size_t i = 0; i < r.pontos.size(); ++i)
        r.bojos[i] = bojoDe(contorno.bojos, i);
    return r;
}

Lado lado(const Contorno& c, std::size_t i)
{
    return lado(c.pontos, c.bojos, i);
}

Contorno invertido(const Contorno& c)
{
    Contorno r;
    const std::size_t n = c.pontos.size();
    r.pontos.assign(c.pontos.rbegin(), c.pontos.rend());
    r.bojos.resize(n);
    // O lado k invertido vai do vértice n−1−k ao n−2−k: o lado n−2−k ao contrário.
    for (std::size_t k = 0; k < n; ++k)
        r.bojos[k] = -bojoDe(c.bojos, (2 * n - 2 - k) % n);
    return r;
}

Contorno girado(const Contorno& c, std::size_t inicio)
{
    Contorno r;
    const std::size_t n = c.pontos.size();
    r.pontos.resize(n);
    r.bojos.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        r.pontos[k] = c.pontos[(inicio + k) % n];
        // Each bulge moves with its vertex, so every side keeps its arc after the rotation.
        r.bojos[k] = bojoDe(c.bojos, (inicio + k) % n);
    }
    return r;
}

double areaComSinal(const Contorno& contorno)
{
    if (!temArcos(contorno))
        return areaComSinal(contorno.pontos);
    const Contorno c = aberto(contorno);
    const std::size_t n = c.pontos.size();
    if (n < 2)
        return 0;
    // Shoelace sum relative to the first vertex plus each arc's segment. Example: (0,0) and (2,0)
    // with both bulges 1 have zero chord parcels, segments π + π, so an area of π, the unit
    // circle.
    const QPointF o = c.pontos[0];
    double soma = 0;
    for (std::size_t i = 0; i < n; ++i)
        soma += parcelaDeArea(lado(c, i), o);
    return soma / 2;
}

double area(const Contorno& contorno)
{
    return std::fabs(areaComSinal(contorno));
}

QPointF centroide(const Contorno& contorno)
{
    if (!temArcos(contorno))
        return centroide(contorno.pontos);
    const Contorno c = aberto(contorno);
    const std::size_t n = c.pontos.size();
    const QPointF o = c.pontos[0];
    // Triângulos (origem, a, b) mais os segmentos circulares, relativos à origem.
    double dobro = 0;
    QPointF momento(0, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(c, i);
        const double cruz = parcelaDeAreaDaCorda(l, o);
        dobro += cruz;
        // A triangle's centroid relative to the origin is (a + b)/3, weighted by its doubled area
        // cruz.
        momento += (l.a - o + l.b - o) * (cruz / 3);
        if (!curvo(l))
            continue;
        const Arco a = arco(l);
        const double seg = dobroDoSegmento(a);
        const double meio = std::fabs(a.anguloCentral) / 2;
        const double excesso = std::fabs(a.anguloCentral) - std::sin(std::fabs(a.anguloCentral));
        // θ − sin θ is positive for any non-zero sweep; the check keeps the division below from
        // reaching zero.
        if (excesso <= 0)
            continue;
        // Centroide do segmento: na bissetriz, a 4r·sen³(θ/2) / 3(θ − sen θ) do centro.
        const double dist = 4 * a.raio * std::pow(std::sin(meio), 3) / (3 * excesso);
        const double bissetriz = a.anguloInicial + a.anguloCentral / 2;
        const QPointF g(a.centro.x() + dist * std::cos(bissetriz) - o.x(),
                        a.centro.y() + dist * std::sin(bissetriz) - o.y());
        dobro += seg;
        momento += g * seg;
    }
    // With near-zero total area the weighted mean is undefined, so the centroid of the vertices is
    // used.
    if (std::fabs(dobro) < 1e-12)
        return centroide(c.pontos);
    return o + momento / dobro;
}

double perimetro(const Contorno& contorno)
{
    const Contorno c = aberto(contorno);
    double soma = 0;
    // Sums arc lengths for curved sides and chord lengths for straight ones, closing side
    // included.
    for (std::size_t i = 0; i < c.pontos.size(); ++i)
        soma += comprimento(lado(c, i));
    return soma;
}

int ladoMaisProximo(const Contorno& contorno, const QPointF& ponto)
{
    // Os lados do contorno aberto sem copiá-lo: a quadra pode ter um milhão de vértices.
    const std::vector<QPointF>& p = contorno.pontos;
    const std::size_t n = tamanhoAberto(p);
    // Fewer than three open vertices gives −1. On a tie, the strict < keeps the lowest side index.
    if (n < 3)
        return -1;
    int melhor = -1;
    double menor = 1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const double dist = distancia(Lado{p[i], p[(i + 1) % n], bojoDe(contorno.bojos, i)}, ponto);
        if (dist < menor) {
            menor = dist;
            melhor = int(i);
        }
    }
    return melhor;
}

double distanciaAPolilinha(const Contorno& contorno, const QPointF& p)
{
    if (!temArcos(contorno))
        return distanciaAPolilinha(contorno.pontos, p);
    const std::vector<QPointF>& pts = contorno.pontos;
    double menor = std::numeric_limits<double>::max();
    // Only sides i → i+1 are measured, with no closing side. With fewer than two points the result
    // stays at the double maximum.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        menor = std::min(menor, distancia(Lado{pts[i], pts[i + 1], bojoDe(contorno.bojos, i)}, p));
    return menor;
}

// p no segmento circular entre a corda e o arco (o menor ou o maior, conforme o bojo).
bool noSegmento(const Lado& l, const QPointF& p)
{
    const Arco c = arco(l);
    const QPointF v = p - c.centro;
    // Points on or outside the circle, or on the chord's line, are outside the segment.
    if (QPointF::dotProduct(v, v) >= c.raio * c.raio)
        return false;
    const QPointF d = l.b - l.a;
    const QPointF w = p - l.a;
    const double cruz = d.x() * w.y() - d.y() * w.x();
    // Bojo positivo: o arco fica à direita de quem vai de a para b.
    return l.bojo > 0 ? cruz < 0 : cruz > 0;
}

// p sobre a corda de um arco (a menos de 1e-9 m), entre as pontas.
bool sobreACorda(const Lado& l, const QPointF& p)
{
    const QPointF d = l.b - l.a;
    const QPointF w = p - l.a;
    const double c2 = QPointF::dotProduct(d, d);
    const double t = QPointF::dotProduct(w, d);
    const double cruz = d.x() * w.y() - d.y() * w.x();
    // cruz divided by the chord length is the distance from the line, so the tolerance is an
    // absolute 1e-9 m. The ends themselves are excluded.
    return t > 0 && t < c2 && std::fabs(cruz) <= 1e-9 * std::sqrt(c2);
}

bool contem(const Contorno& contorno, const QPointF& p)
{
    // Starts from the parity test on the vertex polygon; each arc segment then toggles the answer.
    bool dentro = contem(contorno.pontos, p);
    if (contorno.bojos.empty())
        return dentro;
    // Os lados do contorno aberto sem copiá-lo: a quadra pode ter um milhão de vértices.
    const std::vector<QPointF>& pts = contorno.pontos;
    std::size_t n = pts.size();
    auto repete = [&pts](std::size_t k) {
        const double dx = pts.front().x() - pts[k].x(), dy = pts.front().y() - pts[k].y();
        return dx * dx + dy * dy < kCoincidente * kCoincidente;
    };
    // Drops trailing copies of the first vertex so the sides match those of the open outline.
    while (n >= 2 && repete(n - 1))
        --n;
    auto ladoAberto = [&](std::size_t i) { return Lado{pts[i], pts[(i + 1) % n], bojoDe(contorno.bojos, i)}; };
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = ladoAberto(i);
        // Na corda o polígono das cordas não decide (é borda dele, ou nem tem
        // área, como o círculo de duas meias voltas): o ponto está dentro
        // quando o arco sai para fora do polígono, bojo com o sinal da área.
        if (curvo(l) && sobreACorda(l, p))
            return (l.bojo > 0) == (areaComSinal(aberto(contorno)) > 0);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = ladoAberto(i);
        if (curvo(l) && noSegmento(l, p))
            dentro = !dentro;
    }
    return dentro;
}

std::vector<QPointF> poligonal(const Contorno& contorno, double flecha)
{
    if (!temArcos(contorno))
        return contorno.pontos;
    const std::vector<QPointF>& pts = contorno.pontos;
    std::vector<QPointF> r;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const std::vector<QPointF> trecho = pontosDoLado(Lado{pts[i], pts[i + 1], bojoDe(contorno.bojos, i)}, flecha);
        r.insert(r.end(), trecho.begin(), trecho.end());
    }
    // Sem o vértice repetido, um bojo no último vértice é o arco de fechamento.
    const std::vector<QPointF> fechamento =
        pontosDoLado(Lado{pts.back(), pts.front(), bojoDe(contorno.bojos, pts.size() - 1)}, flecha);
    r.insert(r.end(), fechamento.begin(), fechamento.end());
    return r;
}

Caixa caixaDeBusca(const Contorno& contorno)
{
    Caixa c = caixaDeBusca(contorno.pontos);
    // Empty or always-matching boxes, and outlines without arcs, keep the vertex box.
    if (c.vazia || c.sempre || !temArcos(contorno))
        return c;
    const Contorno a = aberto(contorno);
    double x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    for (std::size_t i = 0; i < a.pontos.size(); ++i)
        estenderCaixa(lado(a, i), x0, y0, x1, y1);
    // The relative margin covers rounding in the arc extremes; the box only ever grows from the
    // vertex box.
    const double folga = 1e-9 * (1 + std::max({std::abs(x0), std::abs(y0), std::abs(std::isfinite(x1) ? x1 : 0),
                                               std::abs(y1)}));
    c.x0 = std::min(c.x0, x0 - folga);
    c.y0 = std::min(c.y0, y0 - folga);
    c.x1 = std::max(c.x1, x1 + folga);
    c.y1 = std::max(c.y1, y1 + folga);
    return c;
}

Grade gradeDosLados(const Contorno& aberto, double folga)
{
    std::vector<Caixa> caixas;
    caixas.reserve(aberto.pontos.size());
    for (std::size_t i = 0; i < aberto.pontos.size(); ++i) {
        const Lado l = lado(aberto, i);
        Caixa c = caixaDoPonto(l.a);
        if (c.sempre) {
            caixas.push_back(c);
            continue;
        }
        estenderCaixa(l, c.x0, c.y0, c.x1, c.y1);
        // A box with non-finite bounds is marked sempre instead of being widened.
        if (!std::isfinite(c.x0 + c.x1 + c.y0 + c.y1)) {
            c.sempre = true;
            caixas.push_back(c);
            continue;
        }
        // A distância calculada pode sair um arredondamento abaixo da folga.
        const double margem =
            folga + 1e-9 * (1 + std::max({std::abs(c.x0), std::abs(c.x1), std::abs(c.y0), std::abs(c.y1)}));
        c.x0 -= margem;
        c.y0 -= margem;
        c.x1 += margem;
        c.y1 += margem;
        caixas.push_back(c);
    }
    // Boxes keep the order of the sides, so box i belongs to side i.
    return montarGrade(std::move(caixas));
}

// --- Recorte por semiplano com arcos -------------------------------------------------

void extensao(const Contorno& contorno, const QPointF& d, double* minimo, double* maximo)
{
    // With no sides the result stays lo = 1e300, hi = −1e300.
    double lo = 1e300, hi = -1e300;
    const Contorno c = aberto(contorno);
    for (std::size_t i = 0; i < c.pontos.size(); ++i) {
        const Lado l = lado(c, i);
        for (const QPointF& p : {l.a, l.b}) {
            const double v = QPointF::dotProduct(d, p);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (!curvo(l))
            continue;
        const Arco a = arco(l);
        const double norma = std::hypot(d.x(), d.y());
        if (norma <= 0)
            continue;
        // On a circle, d·p is largest at the point in the direction of d and smallest opposite it.
        // Each counts only if the arc's sweep reaches it.
        const double angulo = std::atan2(d.y(), d.x());
        for (double ang : {angulo, angulo + kPi}) {
            if (varredura(a, ang) <= std::fabs(a.anguloCentral)) {
                const double v = QPointF::dotProduct(d, pontoNoAngulo(a, ang));
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
    *minimo = lo;
    *maximo = hi;
}

// Posições (ao longo do lado) onde d · p = c corta o lado, por dentro, em ordem.
static std::vector<double> cortesDoLado(const Lado& l, const QPointF& d, double c)
{
    std::vector<double> cortes;
    const double comp = comprimento(l);
    if (!curvo(l)) {
        const double sa = QPointF::dotProduct(d, l.a) - c;
        const double sb = QPointF::dotProduct(d, l.b) - c;
        // Only a strict sign change counts, so touching the line at an end makes no cut. Example:
        // sa = −1, sb = 3, length 8 gives s = 8·1/4 = 2.
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0))
            cortes.push_back(comp * sa / (sa - sb));
        return cortes;
    }
    const Arco a = arco(l);
    const double norma = std::hypot(d.x(), d.y());
    if (norma <= 0)
        return cortes;
    const QPointF n = d / norma;
    const double dist = (QPointF::dotProduct(d, a.centro) - c) / norma;
    // A line at or beyond the radius misses or only touches the circle, so no cut.
    if (std::fabs(dist) >= a.raio)
        return cortes;
    const double meia = std::sqrt(a.raio * a.raio - dist * dist);
    const QPointF pe = a.centro - n * dist;
    const QPointF t(-n.y(), n.x());
    for (const QPointF& p : {pe + t * meia, pe - t * meia}) {
        const QPointF v = p - a.centro;
        const double delta = varredura(a, std::atan2(v.y(), v.x()));
        const double s = delta * a.raio;
        // Crossings within kCoincidente of an end are dropped, because the ends are already split
        // points.
        if (delta <= std::fabs(a.anguloCentral) && s > kCoincidente && s < comp - kCoincidente)
            cortes.push_back(s);
    }
    std::sort(cortes.begin(), cortes.end());
    return cortes;
}

// Posições (ao longo do lado) onde ele cruza o círculo, por dentro, em ordem.
static std::vector<double> cortesNoCirculo(const Lado& l, const QPointF& c, double raio)
{
    std::vector<double> cortes;
    const double comp = comprimento(l);
    if (!curvo(l)) {
        const QPointF d = l.b - l.a;
        const QPointF f = l.a - c;
        const double a = QPointF::dotProduct(d, d);
        const double b = 2 * QPointF::dotProduct(f, d);
        const double disc = b * b - 4 * a * (QPointF::dotProduct(f, f) - raio * raio);
        // a ≤ 0 is a zero-length side; disc ≤ 0 is a miss or a tangent, which makes no crossing.
        if (a <= 0 || disc <= 0)
            return cortes;
        const double raiz = std::sqrt(disc);
        for (double t : {(-b - raiz) / (2 * a), (-b + raiz) / (2 * a)})
            if (t * comp > kCoincidente && t * comp < comp - kCoincidente)
                cortes.push_back(t * comp);
        return cortes;
    }
    const Arco k = arco(l);
    const QPointF dc = k.centro - c;
    const double d = std::hypot(dc.x(), dc.y());
    // Concentric, separate or nested circles have no crossing points.
    if (d <= kCoincidente || d >= raio + k.raio || d <= std::fabs(raio - k.raio))
        return cortes;
    const double a = (raio * raio - k.raio * k.raio + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, raio * raio - a * a));
    const QPointF meio = c + dc * (a / d);
    const QPointF perp(-dc.y() / d, dc.x() / d);
    for (const QPointF& q : {meio + perp * h, meio - perp * h}) {
        const double s = posicaoNoLado(l, q);
        const QPointF erro = pontoNoLado(l, s) - q;
        // The round trip through posicaoNoLado rejects crossings on the part of the circle the arc
        // does not cover, since those map to an end.
        if (std::hypot(erro.x(), erro.y()) <= 1e-7 * (1 + k.raio) && s > kCoincidente && s < comp - kCoincidente)
            cortes.push_back(s);
    }
    std::sort(cortes.begin(), cortes.end());
    return cortes;
}

// Recorte por uma borda (reta ou círculo): os lados em pedaços entre os
// cruzamentos, ficam os pedaços cujo meio fica(); cada saída volta pela borda
// até a entrada seguinte, com o bojo que ligacao(saída, entrada) dá.
template <typename Cortes, typename Fica, typename Ligacao>
static Contorno recortarPelaBorda(const Contorno& contorno, Cortes&& cortes, Fica&& fica, Ligacao&& ligacao)
{
    const Contorno a = aberto(contorno);
    const std::size_t n = a.pontos.size();
    if (n < 2)
        return {};
    struct Pedaco {
        Lado lado;
        bool fica;
    };
    std::vector<Pedaco> pedacos;
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(a, i);
        std::vector<double> marcas = cortes(l);
        marcas.insert(marcas.begin(), 0.0);
        marcas.push_back(comprimento(l));
        for (std::size_t k = 0; k + 1 < marcas.size(); ++k) {
            // Pieces no longer than kCoincidente are dropped. Their neighbours' ends meet in the
            // cleanup below.
            if (marcas[k + 1] - marcas[k] <= kCoincidente)
                continue;
            Lado p = trechoDoLado(l, marcas[k], marcas[k + 1]);
            // The outer ends are set to the original vertices exactly so rounding in pontoNoLado
            // does not move them.
            if (k == 0)
                p.a = l.a;
            if (k + 2 == marcas.size())
                p.b = l.b;
            // A piece is kept or dropped by its midpoint, which is clear of the border crossings.
            pedacos.push_back({p, fica(pontoNoLado(l, (marcas[k] + marcas[k + 1]) / 2))});
        }
    }
    Contorno r;
    const std::size_t m = pedacos.size();
    for (std::size_t k = 0; k < m; ++k) {
        if (!pedacos[k].fica)
            continue;
        r.pontos.push_back(pedacos[k].lado.a);
        r.bojos.push_back(pedacos[k].lado.bojo);
        if (pedacos[(k + 1) % m].fica)
            continue;
        std::size_t j = (k + 1) % m;
        // This ends because piece k itself is kept, so the search wraps back at the latest to k.
        while (!pedacos[j].fica)
            j = (j + 1) % m;
        r.pontos.push_back(pedacos[k].lado.b);
        // The exit point gets the connecting bulge, so the new side runs along the border to the
        // next kept piece's start.
        r.bojos.push_back(ligacao(pedacos[k].lado.b, pedacos[j].lado.a));
    }
    // Vértices repetidos: fica o segundo, que leva o bojo do lado que tem comprimento.
    Contorno limpo;
    const std::size_t t = r.pontos.size();
    for (std::size_t k = 0; k < t; ++k) {
        const QPointF dif = r.pontos[(k + 1) % t] - r.pontos[k];
        // A vertex is skipped when the next one coincides with it. That next vertex carries the
        // bulge of the side that has length.
        if (t > 1 && QPointF::dotProduct(dif, dif) <= kCoincidente * kCoincidente)
            continue;
        limpo.pontos.push_back(r.pontos[k]);
        limpo.bojos.push_back(r.bojos[k]);
    }
    // Fewer than two vertices left, as when no piece is kept, gives an empty outline.
    if (limpo.pontos.size() < 2)
        return {};
    return limpo;
}

Contorno recortar(const Contorno& contorno, const QPointF& d, double c, bool abaixo)
{
    if (!temArcos(contorno))
        return {recortar(contorno.pontos, d, c, abaixo), {}};
    return recortarPelaBorda(
        contorno, [&](const Lado& l) { return cortesDoLado(l, d, c); },
        [&](const QPointF& p) {
            const double nivel = QPointF::dotProduct(d, p) - c;
            // With abaixo the part with d·p ≤ c is kept, otherwise d·p ≥ c; points on the line are
            // kept either way.
            return abaixo ? nivel <= 0 : nivel >= 0;
        },
        // O corte volta em linha reta.
        [](const QPointF&, const QPointF&) { return 0.0; });
}

Contorno recortarPorCirculo(const Contorno& contorno, const QPointF& centro, double raio, bool dentro)
{
    // A volta pelo círculo deixa a região à esquerda num contorno anti-horário.
    const double giro = (areaComSinal(contorno) >= 0 ? 1 : -1) * (dentro ? 1 : -1);
    return recortarPelaBorda(
        contorno, [&](const Lado& l) { return cortesNoCirculo(l, centro, raio); },
        [&](const QPointF& p) { return (std::hypot(p.x() - centro.x(), p.y() - centro.y()) <= raio) == dentro; },
        [&](const QPointF& x, const QPointF& y) {
            const double ax = std::atan2(x.y() - centro.y(), x.x() - centro.x());
            const double ay = std::atan2(y.y() - centro.y(), y.x() - centro.x());
            // Sweep from exit x to entry y in direction giro, reduced to [0, 2π). Example: giro 1,
            // angles 0 and π/2 give π/2, bulge tan(π/8) ≈ 0.414.
            double varrido = std::fmod(giro * (ay - ax), kDoisPi);
            if (varrido < 0)
                varrido += kDoisPi;
            return bojoDoAngulo(giro * varrido);
        });
}

double posicaoPorArea(const Contorno& contorno, const QPointF& d, double alvo)
{
    if (!temArcos(contorno))
        return posicaoPorArea(contorno.pontos, d, alvo);
    double lo = 0, hi = 0;
    extensao(contorno, d, &lo, &hi);
    // Searches c between the outline's projection limits along d, measuring the area of the part
    // where d·p ≤ c.
    return bisseccaoPorArea(lo, hi, alvo, [&](double m) { return area(recortar(contorno, d, m, true)); });
}

} // namespace Loteamento
