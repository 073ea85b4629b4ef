/*
 * Builds test polygons as plain point vectors and measures point-to-boundary distance
 * independently of the core. Builders take and return vectors by value. dentroOuSobre combines
 * Qt's odd-even containment with distanciaAoContorno, the smallest distanciaAoSegmento over every
 * edge.
 */
#pragma once

// Polígonos de teste e medidas independentes das do núcleo.

#include <QLineF>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace TestePoligonos {

using Poligono = std::vector<QPointF>;

// Canto da folha UTM onde os levantamentos costumam cair.
inline const QPointF utm(512345.678, 7412345.432);

// Vertices go origin, lower right, upper right, upper left, counterclockwise for positive sizes,
// without repeating the first.
inline Poligono retangulo(double largura, double altura, QPointF origem = QPointF())
{
    return {origem, origem + QPointF(largura, 0), origem + QPointF(largura, altura), origem + QPointF(0, altura)};
}

inline Poligono transladar(Poligono p, QPointF deslocamento)
{
    for (QPointF& v : p)
        v += deslocamento;
    return p;
}

inline Poligono invertido(Poligono p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

inline Poligono fechado(Poligono p)
{
    // Requires a non-empty polygon, since front() on an empty vector is undefined.
    p.push_back(p.front());
    return p;
}

inline double distanciaAoSegmento(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    // Projection parameter clamped to the segment; a zero-length segment falls back to a. Example:
    // p=(5,3), a=(0,0), b=(10,0) gives t=0.5 and distance 3.
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + t * ab).length();
}

inline double distanciaAoContorno(QPointF p, const Poligono& contorno)
{
    double menor = 1e300;
    // The modulo joins the last vertex back to the first; an empty contour returns 1e300.
    for (std::size_t i = 0; i < contorno.size(); ++i)
        menor = std::min(menor, distanciaAoSegmento(p, contorno[i], contorno[(i + 1) % contorno.size()]));
    return menor;
}

// Dentro do polígono ou sobre a borda, a menos de tol.
inline bool dentroOuSobre(QPointF p, const Poligono& contorno, double tol)
{
    const QPolygonF q(QList<QPointF>(contorno.begin(), contorno.end()));
    // The tolerance test accepts border points that containsPoint may reject.
    return q.containsPoint(p, Qt::OddEvenFill) || distanciaAoContorno(p, contorno) <= tol;
}

} // namespace TestePoligonos
