// CRC-32 padrão (refletido, polinômio 0xEDB88320), o mesmo do ZIP e do zlib.
#pragma once

#include <QtGlobal>

namespace OdsWriter {

// CRC-32 de `tamanho` bytes; o `crc` anterior permite continuar um cálculo em
// pedaços (0 para começar).
quint32 crc32(const char* dados, qint64 tamanho, quint32 crc = 0);

} // namespace OdsWriter
