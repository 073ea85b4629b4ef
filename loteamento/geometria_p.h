#pragma once

// Peças internas da geometria, usadas pela divisão da quadra (e pelos testes e benchmarks).

#include "loteamento/geometria.h"

namespace Loteamento {

// O lado tomado como a corda (sem olhar o bojo): os laços dos polígonos retos.
QPointF pontoMaisProximoNaReta(const Lado& lado, const QPointF& p);
double comprimentoDaCorda(const Lado& lado);
double parcelaDeAreaDaCorda(const Lado& lado, const QPointF& origem);

// Parte do polígono com d · p <= c (abaixo) ou d · p >= c; vazia quando sobra menos que um lado.
std::vector<QPointF> recortar(const std::vector<QPointF>& pontos, const QPointF& d, double c, bool abaixo);
// Nível c em que a parte d · p <= c tem a área alvo (bissecção de 80 passos).
double posicaoPorArea(const std::vector<QPointF>& pontos, const QPointF& d, double alvo);

// As mesmas com arcos: o recorte corta o arco no ponto exato e mantém os
// pedaços como arcos; o corte vira um lado reto. Sem arcos, as de cima.
Contorno recortar(const Contorno& contorno, const QPointF& d, double c, bool abaixo);
double posicaoPorArea(const Contorno& contorno, const QPointF& d, double alvo);
// Menor e maior d · p no contorno, com os arcos.
void extensao(const Contorno& contorno, const QPointF& d, double* minimo, double* maximo);

} // namespace Loteamento
