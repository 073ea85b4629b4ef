// Decisões do Dividir Quadra em Lotes que não precisam de widget nem de
// desenho: o modo lembrado, os rótulos da prévia, os lados da frente e a
// altura e o ângulo dos números escritos nos lotes.
#pragma once

#include "loteamento/loteamento.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace MorvaneFerramentas {

// O modo guardado; um número fora de 0…2 (mexido à mão) vira o mais próximo.
Loteamento::ModoDivisao modoLembrado(int guardado);

// Rótulo curto da prévia: "L-01", "L-12", "L-100".
QString rotuloCurto(int numeroLote);

// Lotes fora da regra (abaixo de algum mínimo ou sem acesso à via).
int lotesForaDaRegra(const std::vector<Loteamento::Lote>& lotes);

// O destino da sobra guardado; fora de 0…2, o mais próximo.
Loteamento::Sobra sobraLembrada(int guardada);

// --- Recusa da escolha (a escolha é Loteamento::escolherQuadra) -----------------

// "Esta área é ÁREA VERDE; clique numa quadra." (vazio para Nenhuma).
QString recusaDaCategoria(int categoria);

// --- Nome da quadra -------------------------------------------------------------

// As quadras que o desenho já usa: as dos rótulos de lote ("Q-B L-07") e as
// dos textos de quadra ("QUADRA C"), em maiúsculas, na ordem do desenho.
QStringList quadrasDoDesenho(const QStringList& textos);
// A quadra a propor: a seguinte da maior já usada (números pelo valor, letras
// pelo tamanho e depois em ordem), pulando as usadas; sem nenhuma, a seguinte
// da lembrada.
QString quadraProposta(const QStringList& usadas, const QString& lembrada);

// "Trocar o lado da frente": o lado seguinte dos n. "Inverter o sentido": o
// mesmo lado físico quando os n vértices passam a ser lidos ao contrário.
int ladoSeguinte(int lado, int n);
int ladoInvertido(int lado, int n);

// Altura dos números: o nome mais longo ocupa 85 % da menor frente, com a
// letra estimada em 0,78 da altura (3 sem frente conhecida); nunca mais que
// 0,11·√(menor área); sempre entre 0,4 e 3.
double alturaDosNumeros(const std::vector<Loteamento::Lote>& lotes, const QStringList& nomes);

// Ângulo em graus da frente, de início a fim, virado para o texto ficar de pé:
// em (−90, 90].
double anguloDaFrente(QPointF inicio, QPointF fim);

// Ângulo dos números de um lote: o da frente reta; numa frente em arco, o da
// tangente do círculo da rua no rumo do ponto (o centroide do lote), para o
// número acompanhar a curva.
double anguloNaFrente(const Loteamento::Lado& frente, QPointF ponto);

} // namespace MorvaneFerramentas
