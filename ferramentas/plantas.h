// Decisões das Plantas dos Lotes que não precisam de widget nem de desenho.
#pragma once

#include "memorial/lotememorial.h"
#include "plantas/plantas.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace MorvaneFerramentas {

// "Plantas dos lotes - Jardim A-B.pdf" (ou, para a pasta, sem a extensão):
// o nome do loteamento sem os caracteres que o sistema de arquivos recusa.
QString nomeSugeridoPlantas(const QString& loteamento, bool pasta);

// A pasta de "um PDF por lote": o caminho escolhido sem o ".pdf" do fim.
QString pastaDasPlantas(const QString& escolhido);

// O cabeçalho da folha com os dados do trabalho guardados no desenho pelos
// Memoriais dos Lotes: loteamento, município, responsável, título, conselho,
// ART, zona, proprietário...; local e data com a data de hoje.
LoteMemorial::Cabecalho cabecalhoDoProjeto(const QJsonObject& projeto);

// "1:250 (3), 1:500 (1)": quantas folhas em cada escala, da maior para a menor.
QString resumoDasEscalas(const std::vector<Plantas::Folha>& folhas);

} // namespace MorvaneFerramentas
