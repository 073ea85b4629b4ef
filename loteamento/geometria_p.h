#pragma once

// Peças internas da geometria, usadas pela divisão da quadra (e pelos testes e benchmarks).

#include <QPointF>

#include <vector>

namespace Loteamento {

// Cópia aberta: tira o último vértice enquanto repetir o primeiro (até 1e-9).
std::vector<QPointF> aberto(const std::vector<QPointF>& pontos);
// Parte do polígono com d · p <= c (abaixo) ou d · p >= c; vazia quando sobra menos que um lado.
std::vector<QPointF> recortar(const std::vector<QPointF>& pontos, const QPointF& d, double c, bool abaixo);
// Nível c em que a parte d · p <= c tem a área alvo (bissecção de 80 passos).
double posicaoPorArea(const std::vector<QPointF>& pontos, const QPointF& d, double alvo);

} // namespace Loteamento
