// Leitores independentes do que a REURB grava: openpyxl e python-docx pelo
// Python do sistema, e o LibreOffice sem tela convertendo para PDF.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Roda python/<script> sobre o arquivo e devolve o JSON que ele escreve;
// objeto vazio e `erro` preenchido quando o leitor falha.
QJsonObject lerComPython(const QString& script, const QString& arquivo, QString* erro);

// Converte todos os arquivos para PDF em `pasta` numa só partida do LibreOffice.
bool converterParaPdf(const QStringList& arquivos, const QString& pasta, QString* erro);
