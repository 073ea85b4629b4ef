// Arcos desenhados como cordas: um desenho exportado de um SIG chega com cada
// curva de esquina ou de rua partida em 20 a 45 segmentos curtos. Aqui cada
// sequência dessas que cabe num círculo vira um arco só (bojo do DXF), e o
// resto do contorno (cantos, chanfros, retângulos) fica como está.
#pragma once

#include "loteamento/geometria.h"

namespace Loteamento {

struct OpcoesCurvas {
    int minimoSegmentos = 4;      // cordas seguidas para formar um arco
    double tolerancia = 0.02;     // desvio radial máximo de cada vértice (m)...
    double fracaoDaCorda = 0.01;  // ... e no máximo esta fração da corda do arco
    double segmentoMaximo = 10.0; // corda mais longa que isto não é "curta" (m)
    double razaoDasCordas = 2.5;  // nenhuma corda passa disto vezes a mediana delas: a reta
                                  // que chega tangente ao arco não entra nele
    double deflexaoMaxima = 0.4;  // giro máximo num vértice do arco (rad, ~23°): um canto não entra
    double deflexaoMinima = 1e-3; // giro mínimo (rad): vértices alinhados não formam arco
};

struct CurvasReconhecidas {
    Contorno contorno; // aberto; o mesmo da entrada quando nada foi reconhecido
    int curvas = 0;    // quantos arcos saíram de cordas
};

// Troca cada sequência de ao menos minimoSegmentos lados retos e curtos que
// giram sempre para o mesmo lado, e cujos vértices ficam todos a menos da
// tolerância de um círculo, por um arco que passa pelas duas pontas. O
// círculo é o de Kåsa (mínimos quadrados algébricos); o desvio é conferido
// contra o arco que fica. Lados que já são arcos não mudam. Um contorno
// inteiro de cordas (um círculo) fica como está.
CurvasReconhecidas reconhecerCurvas(const Contorno& contorno, const OpcoesCurvas& opcoes = {});

} // namespace Loteamento
