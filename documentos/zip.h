// Pacotes ZIP dos documentos do Office: gravação (membros armazenados, sem
// compressão) e o lado da leitura (listar, ler, extrair).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace OdsWriter {

// Grava os membros, na ordem dada, como um ZIP armazenado; "mimetype" vai
// sempre primeiro. Em falha devolve false e preenche `error` (se não nulo).
bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
              QString* error = nullptr);

// Nomes dos membros na ordem do diretório central; um erro encurta a lista.
QStringList zipEntryNames(const QByteArray& zip);

// Todos os membros (nome, bytes) na ordem do diretório central; vazio em erro.
QList<QPair<QString, QByteArray>> readZip(const QByteArray& zip, QString* error = nullptr);

// Extrai os membros (pastas achatadas) para `dir`; `filter` vazio aceita todos.
bool extractZipToDir(const QByteArray& zip, const QString& dir,
                     const std::function<bool(const QString&)>& filter = {},
                     QStringList* writtenFiles = nullptr, QString* error = nullptr);

} // namespace OdsWriter
