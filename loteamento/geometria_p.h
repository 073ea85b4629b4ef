#pragma once

// Peças internas da geometria, usadas pela divisão da quadra (e pelos testes e benchmarks).

#include "loteamento/geometria.h"

namespace Loteamento {

// Parte do polígono com d · p <= c (abaixo) ou d · p >= c; vazia quando sobra menos que um lado.
std::vector<QPointF> recortar(const std::vector<QPointF>& pontos, const QPointF& d, double c, bool abaixo);
// Nível c em que a parte d · p <= c tem a área alvo (bissecção de 80 passos).
double posicaoPorArea(const std::vector<QPointF>& pontos, const QPointF& d, double alvo);

} // namespace Loteamento
