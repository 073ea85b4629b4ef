// Geração de memoriais escrita ao pé da letra, sem índice: cada sonda, cada
// passo da bisseção das divisas e cada passo da visada através do passeio é
// testado contra todos os lotes e áreas em ordem. Só lados retos. Serve de
// régua para a versão com grade (mesmo resultado) e de base no benchmark.
#pragma once

#include "memorial/lotememorial.h"

namespace ReferenciaMemorial {

std::vector<LoteMemorial::Memorial> gerar(const std::vector<LoteMemorial::LoteEntrada>& lotes,
                                          const std::vector<LoteMemorial::AreaVizinha>& areas,
                                          const std::vector<LoteMemorial::NomeRua>& ruas,
                                          const LoteMemorial::Opcoes& opcoes);

} // namespace ReferenciaMemorial
