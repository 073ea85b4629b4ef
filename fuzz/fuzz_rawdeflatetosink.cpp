// rawDeflateToSink com qualquer entrada: entrega no máximo o limite, em
// pedaços de 4 MiB seguidos de um resto menor que 4 MiB + 32 KiB, e concorda
// com rawDeflate.
#include "verificar.h"

#include <documentos/inflate.h>

#include <QList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    constexpr qint64 maximo = 6 * 1024 * 1024;
    constexpr qint64 pedaco = 4 * 1024 * 1024;
    const QByteArray fluxo = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QByteArray saida;
    QList<qint64> pedacos;
    const bool ok = Inflate::rawDeflateToSink(
        fluxo,
        [&](const char* p, qint64 n) {
            pedacos.append(n);
            saida.append(p, n);
            return true;
        },
        maximo);
    FUZZ_EXIGE(saida.size() <= maximo);
    for (qsizetype i = 0; i + 1 < pedacos.size(); ++i)
        FUZZ_EXIGE(pedacos[i] == pedaco);
    FUZZ_EXIGE(pedacos.isEmpty() || (pedacos.last() > 0 && pedacos.last() < pedaco + 32768));
    const QByteArray memoria = Inflate::rawDeflate(fluxo, 0, int(maximo));
    if (ok)
        FUZZ_EXIGE(memoria == saida);
    else
        FUZZ_EXIGE(memoria.isEmpty());
    return 0;
}
