// A leitura do desenho que os Memoriais dos Lotes e as Plantas dos Lotes
// fazem: lotes, áreas vizinhas, nomes de rua e quadras desenhadas.
#pragma once

#include "ferramentas/memoriais.h"
#include "loteamento/geometria.h"
#include "memorial/lotememorial.h"
#include "module/zundahost.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace MorvaneFerramentas {

struct EntradasDosMemoriais {
    std::vector<LoteMemorial::LoteEntrada> lotes;
    std::vector<LoteMemorial::AreaVizinha> areas;
    std::vector<LoteMemorial::NomeRua> ruas;
    int semNumero = 0;
    std::optional<CurvasReconhecidas> curvas; // só com a opção marcada
    std::vector<Loteamento::Contorno> quadras; // polígonos das camadas de quadras, para a conferência
};

// Os lotes da camada (com "Só os selecionados", os outros ficam só como
// confrontantes), rotulados pelos textos dentro deles, ou, numa camada que não
// é de lotes, nomeados pelo texto seu; as áreas das categorias que confrontam;
// os nomes de rua; e, pedido, os arcos reconhecidos nas cordas.
EntradasDosMemoriais lerEntradasDosMemoriais(const ZundaDesenho& desenho, const QString& camadaLotes,
                                             bool soSelecionados, bool reconhecerCurvas);

// O título e o conselho do profissional guardados no desenho (dados do
// projeto); um desenho sem eles parte do antigo "Título e registro" (a
// primeira linha é o título, as outras o conselho).
QStringList tituloEConselho(const QJsonObject& projeto);

} // namespace MorvaneFerramentas
