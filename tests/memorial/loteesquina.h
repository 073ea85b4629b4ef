// O lote de esquina dos testes das curvas: 12 × 25 m com a esquina sudeste
// arredondada num quarto de círculo de raio 9 m (centro em (3, 9)), com o
// arco como bojo ou desenhado em cordas, como um SIG exporta.
#pragma once

#include "loteamento/geometria.h"

#include <cmath>

namespace LoteEsquina {

inline constexpr double kRaio = 9;
inline constexpr double kLargura = 12;
inline constexpr double kFundo = 25;
inline constexpr double kPi = 3.14159265358979323846;

// 300 − (81 − 81π/4) = 282,617 m².
inline double areaExata() { return kLargura * kFundo - kRaio * kRaio * (1 - kPi / 4); }
// 9π/2 = 14,137 m.
inline double desenvolvimento() { return kPi * kRaio / 2; }

// Anti-horário a partir do canto sudoeste, deslocado por origem.
inline Loteamento::Contorno comArco(QPointF origem = {})
{
    const double x = kLargura - kRaio;
    Loteamento::Contorno c;
    c.pontos = {{0, 0}, {x, 0}, {kLargura, kRaio}, {kLargura, kFundo}, {0, kFundo}};
    c.bojos = {0, Loteamento::bojoDoAngulo(kPi / 2), 0, 0, 0};
    for (QPointF& p : c.pontos)
        p += origem;
    return c;
}

// O mesmo com o arco em `cordas` segmentos; com passo > 0, as coordenadas
// arredondadas a ele (0.001 = o milímetro de um arquivo exportado).
inline std::vector<QPointF> emCordas(int cordas, QPointF origem = {}, double passo = 0)
{
    const double x = kLargura - kRaio;
    std::vector<QPointF> r = {{0, 0}, {x, 0}};
    for (int k = 1; k < cordas; ++k) {
        const double a = -kPi / 2 + (kPi / 2) * k / cordas;
        r.push_back({x + kRaio * std::cos(a), kRaio + kRaio * std::sin(a)});
    }
    r.insert(r.end(), {{kLargura, kRaio}, {kLargura, kFundo}, {0, kFundo}});
    for (QPointF& p : r) {
        p += origem;
        if (passo > 0)
            p = QPointF(std::round(p.x() / passo) * passo, std::round(p.y() / passo) * passo);
    }
    return r;
}

} // namespace LoteEsquina
