// Decodificador DEFLATE cru (RFC 1951), para membros ZIP de método 8.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

namespace Inflate {

// Recebe cada pedaço decodificado; devolver false interrompe a decodificação.
using Sink = std::function<bool(const char* dados, qint64 tamanho)>;

// Decodifica tudo na memória; vazio em erro ou se passar de `maxSize`.
QByteArray rawDeflate(const QByteArray& compressed, int expectedSize, int maxSize);

// Decodifica em fluxo: guarda só a janela de 32 KiB e entrega o resto ao `sink`
// em pedaços de 4 MiB; no fim, o que sobrou (menos de 4 MiB + 32 KiB). False em
// erro ou se passar de `maxSize`.
bool rawDeflateToSink(const QByteArray& compressed, const Sink& sink, qint64 maxSize);

} // namespace Inflate
