// Texto para dentro de XML: o que todos os gravadores de documentos usam.
#pragma once

#include <QString>
#include <QStringView>

namespace TextoXml {

// Tira os caracteres que o XML 1.0 proíbe (controles fora tabulação, LF e CR;
// U+FFFE, U+FFFF; substitutos sem par): Word e Excel recusam o arquivo com eles.
QString semProibidos(const QString& texto);

// O mesmo que semProibidos(texto).toUtf8(), escrito em `destino`, que precisa
// de 3 bytes por unidade do texto; devolve quantos bytes escreveu. Um par
// substituto partido entre duas chamadas se perde: quem corta o texto não o parte.
qsizetype utf8SemProibidos(QStringView texto, char* destino);

// Acrescenta escapado(texto) a `xml` sem cópias intermediárias.
void anexarEscapado(QString& xml, QStringView texto);

// semProibidos e depois o escape HTML do Qt (&, <, > e aspas duplas).
QString escapado(const QString& texto);

} // namespace TextoXml
