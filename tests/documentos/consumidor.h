// Leitores independentes do que gravamos: scripts Python (/usr/bin/python3,
// zipfile, openpyxl, python-docx), unzip -t e o LibreOffice sem interface.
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

// Converte os arquivos para PDF numa só execução do LibreOffice, com um perfil
// de usuário próprio; a saída do programa vai para `saida`.
bool converterParaPdf(const QStringList& arquivos, const QString& pastaSaida, QString* saida);

QByteArray lerArquivo(const QString& caminho);

} // namespace Consumidor
