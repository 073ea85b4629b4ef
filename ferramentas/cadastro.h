// Decisões do Cadastro de Ocupantes que não precisam de widget nem de desenho.
#pragma once

#include "reurb/reurb.h"

#include <QString>

namespace MorvaneFerramentas {

// O selo ao lado do CPF: vazio sem CPF, "✔ válido" em verde, "✖ inválido" ou,
// com o mesmo CPF em outras fichas, "✖ repetido em Q-A L-02" em vermelho.
QString seloCpf(const QString& cpf, const QList<QString>& repetidoEm = {});
// O selo do CNPJ: vazio, "✔ válido" ou "✖ inválido".
QString seloCnpj(const QString& cnpj);
// "Para a listagem da CRF falta: nacionalidade, RG..."; vazio na ficha vazia,
// no lote vago e na ficha qualificada.
QString textoPendenciasCrf(const Reurb::Ocupante& ocupante, const Reurb::Config& config);
// "⚠ 2 ficha(s) sem lote no desenho (guardadas): L-SN01, Q-Z L-99"; vazio sem nenhuma.
QString textoFichasSemLote(const QList<QString>& chaves);

// O lote fica na tabela com a busca vazia, ou quando a chave ou o titular a
// contêm, sem diferença de caixa. A busca chega aparada.
bool loteNaBusca(const QString& chave, const QString& titular, const QString& busca);

// "<b>12 lotes</b> · ... · REURB-E: 3": o resumo sob a tabela.
QString resumoDoCadastro(int lotes, const Reurb::ContagemCadastro& contagem);

} // namespace MorvaneFerramentas
