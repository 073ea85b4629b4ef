// rawDeflate com qualquer entrada e um tamanho esperado tirado dos dois
// primeiros bytes: a saída nunca passa do máximo.
#include "verificar.h"

#include <documentos/inflate.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    const int esperado = (dados[0] | (dados[1] << 8)) * 64;
    constexpr int maximo = 1 << 20;
    const QByteArray fluxo = QByteArray::fromRawData(reinterpret_cast<const char*>(dados + 2), qsizetype(tamanho - 2));
    const QByteArray saida = Inflate::rawDeflate(fluxo, esperado, maximo);
    FUZZ_EXIGE(saida.size() <= maximo);
    return 0;
}
