// Condição que um alvo de fuzzing exige: se falha, o processo aborta e o
// libFuzzer (ou o teste do corpus) guarda a entrada.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_EXIGE(condicao)                                                          \
    do {                                                                              \
        if (!(condicao)) {                                                            \
            std::fprintf(stderr, "%s:%d: falhou: %s\n", __FILE__, __LINE__, #condicao); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
