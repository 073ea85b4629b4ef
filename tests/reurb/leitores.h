// Leitores independentes do que a REURB grava: openpyxl e python-docx pelo
// Python do sistema (o LibreOffice fica em comum/consumidores.h).
#pragma once

#include <QJsonObject>
#include <QString>

// Roda python/<script> sobre o arquivo e devolve o JSON que ele escreve;
// objeto vazio e `erro` preenchido quando o leitor falha.
QJsonObject lerComPython(const QString& script, const QString& arquivo, QString* erro);
