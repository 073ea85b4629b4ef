// Decisões da ferramenta Peças da REURB que não precisam de widget nem de desenho.
#pragma once

#include "reurb/reurb.h"

#include <QString>

namespace MorvaneFerramentas {

// O registro profissional guardado em linhas é mostrado numa linha só:
// "a\nb" → "a | b".
QString registroNaTela(const QString& guardado);
// A volta: cada parte entre barras aparada, as vazias ficam: "a |  | b " → "a\n\nb".
QString registroGuardado(const QString& tela);
// O registro do cabeçalho dos documentos: cada linha aparada, as vazias ficam.
QString registroDoCabecalho(const QString& tela);

// O texto da coluna "Situação": "✔ pronto", "encontrado no desenho — confira" ou "pendente".
QString textoSituacao(const Reurb::Peca& peca);

// O texto da coluna "No desenho": o que a avaliação disse, ou, numa peça
// marcada à mão que nada disse, o convite a marcar.
QString textoNoDesenho(const Reurb::Peca& peca);

} // namespace MorvaneFerramentas
