// Loteamento gerado para medir e comparar a geração de memoriais: quadras de
// duas fileiras de dez lotes de 10 × 25 m entre ruas, em coordenadas UTM.
#pragma once

#include "memorial/lotememorial.h"

struct LoteamentoSintetico {
    std::vector<LoteMemorial::LoteEntrada> lotes;
    std::vector<LoteMemorial::AreaVizinha> areas;
    std::vector<LoteMemorial::NomeRua> ruas;
};

// Arredonda para cima a um múltiplo de 20 lotes (uma quadra).
LoteamentoSintetico loteamentoSintetico(int quantidadeDeLotes);
