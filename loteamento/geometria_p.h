#pragma once

// Peças internas da geometria, usadas pela divisão da quadra (e pelos testes e benchmarks).

#include "loteamento/geometria.h"

namespace Loteamento {

// O lado tomado como a corda (sem olhar o bojo): os laços dos polígonos retos.
QPointF pontoMaisProximoNaReta(const Lado& lado, const QPointF& p);
double comprimentoDaCorda(const Lado& lado);
double parcelaDeAreaDaCorda(const Lado& lado, const QPointF& origem);

// Quantos vértices aberto(pontos) deixa, sem copiar: para os laços sobre os
// lados de um contorno de um milhão de vértices.
std::size_t tamanhoAberto(const std::vector<QPointF>& pontos);

// As duas correções de um arco no ponto no polígono (contem com Contorno, e as
// faixas, que precisam dar o mesmo): p no segmento circular entre a corda e o
// arco; p sobre a corda, entre as pontas.
bool noSegmento(const Lado& lado, const QPointF& p);
bool sobreACorda(const Lado& lado, const QPointF& p);

// Parte do polígono com d · p <= c (abaixo) ou d · p >= c; vazia quando sobra menos que um lado.
std::vector<QPointF> recortar(const std::vector<QPointF>& pontos, const QPointF& d, double c, bool abaixo);
// Nível c em que a parte d · p <= c tem a área alvo (bissecção de 80 passos).
double posicaoPorArea(const std::vector<QPointF>& pontos, const QPointF& d, double alvo);

// Bissecção do nível c entre lo e hi em que areaAbaixo(c) chega ao alvo: 80
// passos no máximo, parando quando um passo não muda mais nada (o resto
// repetiria o mesmo resultado).
template <typename AreaAbaixo>
double bisseccaoPorArea(double lo, double hi, double alvo, AreaAbaixo&& areaAbaixo)
{
    for (int passo = 0; passo < 80; ++passo) {
        const double m = (lo + hi) / 2;
        const double a = areaAbaixo(m);
        const double loAntes = lo, hiAntes = hi;
        if (alvo > a)
            lo = m;
        else
            hi = m;
        if (lo == loAntes && hi == hiAntes)
            break;
    }
    return (lo + hi) / 2;
}

// As mesmas com arcos: o recorte corta o arco no ponto exato e mantém os
// pedaços como arcos; o corte vira um lado reto. Sem arcos, as de cima.
Contorno recortar(const Contorno& contorno, const QPointF& d, double c, bool abaixo);
double posicaoPorArea(const Contorno& contorno, const QPointF& d, double alvo);
// Parte do contorno dentro (ou fora) do círculo; cada saída volta pelo
// próprio círculo até a entrada seguinte. Feito para círculos que cruzam o
// contorno (as fileiras de uma frente em curva): sem cruzamento, dá o
// contorno inteiro ou nada, conforme o lado em que ele está.
Contorno recortarPorCirculo(const Contorno& contorno, const QPointF& centro, double raio, bool dentro);
// Menor e maior d · p no contorno, com os arcos.
void extensao(const Contorno& contorno, const QPointF& d, double* minimo, double* maximo);

} // namespace Loteamento
