// Memória do processo contada no malloc: o executável que inclui
// contagemmemoria.cpp troca malloc, free e companhia por versões que somam os
// bytes em uso (o tamanho útil de cada bloco) e guardam o pico. Pega tudo:
// new do C++, QByteArray, a dxflib.
#pragma once

#include <cstdint>

namespace ContagemMemoria {

std::int64_t emUso();
// Zera o pico no que está em uso agora; pico() - emUso() de antes = o acréscimo.
void reiniciarPico();
std::int64_t pico();

} // namespace ContagemMemoria
