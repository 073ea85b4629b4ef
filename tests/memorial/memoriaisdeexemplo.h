// Memoriais de exemplo dos testes dos documentos: os leitores Python e o
// LibreOffice recebem os mesmos lotes.
#pragma once

#include "memorial/lotememorial.h"

// Lote 04 da quadra B em UTM: frente numa rua com "&", lado direito em dois
// trechos, sem fundos.
inline LoteMemorial::Memorial loteUtm()
{
    LoteMemorial::Memorial m;
    m.quadra = QStringLiteral("B");
    m.lote = QStringLiteral("04");
    m.titulo = QStringLiteral("LOTE 04 — QUADRA B");
    m.area = 1234.5;
    m.perimetro = 45;
    m.lados = {{QStringLiteral("frente"), 10, {{10, QStringLiteral("Rua A & B")}}},
               {QStringLiteral("lado direito"), 10, {{7, QStringLiteral("lote 05")}, {3, QStringLiteral("Rua <B>")}}},
               {QStringLiteral("lado esquerdo"), 25, {{25, QStringLiteral("terceiros")}}}};
    m.vertices = {{QStringLiteral("V1"), 331260.5, 7345678.123, 270, 10},
                  {QStringLiteral("V2"), 331250.5, 7345678.123, 0, 25},
                  {QStringLiteral("V3"), 331250.5, 7345703.123, 123.456789, 10}};
    return m;
}

// Sem número, sem vértices, com caracteres que o XML proíbe no nome.
inline LoteMemorial::Memorial loteSemNumero()
{
    LoteMemorial::Memorial m;
    m.titulo = QStringLiteral("LOTE SEM NÚMERO");
    m.area = 200;
    m.perimetro = 60;
    m.lados = {{QStringLiteral("frente"), 60, {{60, QStringLiteral("Viela\x01 \x0b" "Um")}}}};
    return m;
}

// Lote 01 da quadra A com a esquina em arco de R = 9 m (a frente e a curva
// para a Rua A), em UTM: a linha da curva sai sob o vértice V5.
inline LoteMemorial::Memorial loteEsquina()
{
    LoteMemorial::Memorial m;
    m.quadra = QStringLiteral("A");
    m.lote = QStringLiteral("01");
    m.titulo = QStringLiteral("LOTE 01 — QUADRA A");
    m.area = 282.6172;
    m.perimetro = 70.1372;
    m.lados = {{QStringLiteral("frente"), 17.1372, {{3, QStringLiteral("Rua A")}, {14.1372, QStringLiteral("Rua A"), 9}}},
               {QStringLiteral("lado direito"), 16, {{16, QStringLiteral("Rua B")}}},
               {QStringLiteral("fundos"), 12, {{12, QStringLiteral("terceiros")}}},
               {QStringLiteral("lado esquerdo"), 25, {{25, QStringLiteral("lote 02")}}}};
    m.vertices = {{QStringLiteral("V1"), 331253.5, 7345678.123, 270, 3},
                  {QStringLiteral("V2"), 331250.5, 7345678.123, 0, 25},
                  {QStringLiteral("V3"), 331250.5, 7345703.123, 90, 12},
                  {QStringLiteral("V4"), 331262.5, 7345703.123, 180, 16},
                  {QStringLiteral("V5"), 331262.5, 7345687.123, 225, 14.1372, {9, 14.1372, 12.7279, 90}}};
    return m;
}

inline LoteMemorial::Cabecalho cabecalhoCompleto()
{
    LoteMemorial::Cabecalho c;
    c.loteamento = QStringLiteral(" Loteamento Jardim das Flores ");
    c.municipio = QStringLiteral("Itapeva/SP");
    c.localData = QStringLiteral("Itapeva/SP, 14 de dezembro de 2026");
    c.responsavel = QStringLiteral("Fulana de Tal");
    c.registro = QStringLiteral("Engenheira Agrimensora\n\n CREA-SP 000000 \n");
    c.zona = {23, true};
    return c;
}
