// Texto para dentro de XML: o que todos os gravadores de documentos usam.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace TextoXml {

// Tira os caracteres que o XML 1.0 proíbe (controles fora tabulação, LF e CR;
// U+FFFE, U+FFFF; substitutos sem par): Word e Excel recusam o arquivo com eles.
QString semProibidos(const QString& texto);

// O mesmo que semProibidos(texto).toUtf8(), entregue em pedaços a `saida`:
// um documento grande não ganha nem a cópia limpa nem a cópia em UTF-8.
void utf8SemProibidos(QStringView texto, const std::function<void(const char*, qint64)>& saida);

// semProibidos e depois o escape HTML do Qt (&, <, > e aspas duplas).
QString escapado(const QString& texto);

} // namespace TextoXml
