// zipEntryNames com qualquer entrada: nunca mais nomes que o registro final anuncia.
#include "verificar.h"

#include <documentos/zip.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray zip = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const QStringList nomes = OdsWriter::zipEntryNames(zip);
    FUZZ_EXIGE(nomes.size() <= 0xFFFF);
    // Cada cabeçalho central tem ao menos 46 bytes.
    FUZZ_EXIGE(qint64(nomes.size()) * 46 <= qint64(tamanho));
    return 0;
}
