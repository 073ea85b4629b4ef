// Leitores independentes do que gravamos: scripts Python (/usr/bin/python3,
// zipfile, openpyxl, python-docx) e unzip -t. O LibreOffice fica em
// comum/consumidores.h, com a chave que os pula na configuração com sanitizadores.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace Consumidor {

// Roda um script da pasta python/ destes testes e devolve o JSON que ele imprime;
// vazio se o script falha (a saída de erro vai para `erro`).
QJsonObject python(const QString& script, const QStringList& argumentos, const QByteArray& entrada = {},
                   QString* erro = nullptr);

// Código de saída de "unzip -t" (0: todos os membros conferem).
int unzipTeste(const QString& caminho, QString* saida = nullptr);

QByteArray lerArquivo(const QString& caminho);

} // namespace Consumidor
