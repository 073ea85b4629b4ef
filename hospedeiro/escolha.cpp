#include "hospedeiro/escolha.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double distanciaAoSegmento(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double comprimento2 = QPointF::dotProduct(ab, ab);
    double t = comprimento2 > 0 ? QPointF::dotProduct(p - a, ab) / comprimento2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

double areaAbsoluta(const std::vector<QPointF>& pts)
{
    double s = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        s += pts[i].x() * pts[i + 1].y() - pts[i + 1].x() * pts[i].y();
    return std::abs(s) / 2;
}

bool contem(const std::vector<QPointF>& pts, QPointF p)
{
    return QPolygonF(QList<QPointF>(pts.begin(), pts.end())).containsPoint(p, Qt::OddEvenFill);
}

} // namespace

namespace EscolhaDesenho {

bool fechada(const std::vector<QPointF>& pts)
{
    return pts.size() > 3 && QLineF(pts.front(), pts.back()).length() <= 0.01;
}

double distanciaAoContorno(QPointF p, const std::vector<QPointF>& pts)
{
    if (pts.size() == 1)
        return QLineF(p, pts.front()).length();
    double melhor = std::numeric_limits<double>::max();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        melhor = std::min(melhor, distanciaAoSegmento(p, pts[i], pts[i + 1]));
    return melhor;
}

int polilinhaNoClique(const DesenhoMemoria& d, QPointF clique, double tolerancia, double folga, bool soFechadas)
{
    struct Candidata {
        int indice;
        double distancia;
    };
    std::vector<Candidata> candidatas;
    double menor = std::numeric_limits<double>::max();
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        const std::vector<QPointF> pts = d.polilinha(i);
        if (pts.empty() || (soFechadas && !fechada(pts)))
            continue;
        const double dist = distanciaAoContorno(clique, pts);
        if (tolerancia >= 0 && dist > tolerancia)
            continue;
        candidatas.push_back({i, dist});
        menor = std::min(menor, dist);
    }
    int escolhida = -1;
    double menorArea = std::numeric_limits<double>::max();
    bool escolhidaContem = false;
    for (const Candidata& c : candidatas) {
        if (c.distancia > menor + folga)
            continue;
        const std::vector<QPointF> pts = d.polilinha(c.indice);
        const bool dentro = contem(pts, clique);
        const double area = areaAbsoluta(pts);
        if (escolhida < 0 || (dentro && !escolhidaContem) || (dentro == escolhidaContem && area < menorArea)) {
            escolhida = c.indice;
            escolhidaContem = dentro;
            menorArea = area;
        }
    }
    return escolhida;
}

std::vector<int> polilinhasNaCaixa(const DesenhoMemoria& d, const QRectF& caixa)
{
    std::vector<int> dentro;
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        const std::vector<QPointF> pts = d.polilinha(i);
        if (!pts.empty() && std::all_of(pts.begin(), pts.end(), [&caixa](QPointF p) { return caixa.contains(p); }))
            dentro.push_back(i);
    }
    return dentro;
}

} // namespace EscolhaDesenho
