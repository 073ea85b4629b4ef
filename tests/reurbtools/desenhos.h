// Desenhos pequenos para os testes das ferramentas da REURB.
#pragma once

#include "hospedeiro/desenhomemoria.h"

#include <QPointF>

#include <vector>

namespace DesenhosTeste {

// Retângulo fechado (o primeiro ponto repetido no fim), canto inferior esquerdo em (x, y).
inline std::vector<QPointF> retangulo(double x, double y, double largura, double altura)
{
    return {QPointF(x, y), QPointF(x + largura, y), QPointF(x + largura, y + altura), QPointF(x, y + altura),
            QPointF(x, y)};
}

// Polilinha guardada tal como dada (sem fechar), para os casos de borda.
inline void polilinhaCrua(DesenhoMemoria& d, const std::vector<QPointF>& pontos, const QString& camada)
{
    ZundaPolilinha p;
    p.pontos = pontos;
    p.camada = camada;
    p.fechada = false;
    d.polilinhas.push_back(p);
}

// Lote 10 × 10 na camada, com o rótulo no meio (rótulo vazio: sem texto).
inline void lote(DesenhoMemoria& d, double x, double y, const QString& rotulo, const QString& camada = "LOTES")
{
    d.adicionarPoligono(retangulo(x, y, 10, 10), camada);
    if (!rotulo.isEmpty())
        d.adicionarTexto(rotulo, QPointF(x + 5, y + 5));
}

} // namespace DesenhosTeste
