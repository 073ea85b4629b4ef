// Texto para dentro de XML: o que todos os gravadores de documentos usam.
#pragma once

#include <QString>

namespace TextoXml {

// Tira os caracteres que o XML 1.0 proíbe (controles fora tabulação, LF e CR;
// U+FFFE, U+FFFF; substitutos sem par): Word e Excel recusam o arquivo com eles.
QString semProibidos(const QString& texto);

// semProibidos e depois o escape HTML do Qt (&, <, > e aspas duplas).
QString escapado(const QString& texto);

} // namespace TextoXml
