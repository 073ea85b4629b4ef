// Que polilinha o clique pega: para escolherPoligono e para a seleção.
#pragma once

#include "hospedeiro/desenhomemoria.h"

#include <QRectF>

namespace EscolhaDesenho {

// Polilinha visível mais próxima do clique; -1 se nenhuma está a até
// `tolerancia` (negativa = sem limite). Empates dentro de `folga` ficam com a
// que contém o clique e, entre essas, a menor: clicar por dentro da quadra,
// junto à rua, pega a quadra, não a rua vizinha de mesma divisa.
int polilinhaNoClique(const DesenhoMemoria& d, QPointF clique, double tolerancia, double folga, bool soFechadas);

// O menor polígono fechado visível que contém o clique; -1 se nenhum.
int poligonoQueContem(const DesenhoMemoria& d, QPointF clique);

// Seleção por janela: as polilinhas visíveis inteiras dentro da caixa.
std::vector<int> polilinhasNaCaixa(const DesenhoMemoria& d, const QRectF& caixa);

} // namespace EscolhaDesenho
