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

// Teto da soma dos membros que readZip guarda na memória: 256 MiB, o limite
// que antes valia para cada membro, agora para todos juntos. Um modelo de
// Word com logotipo e fotos tem de 1 a 20 MiB; o processo do CAD que nos
// hospeda não deve ceder mais que isso a um arquivo vindo de fora.
inline constexpr qint64 maximoLidoNaMemoria = Q_INT64_C(256) << 20;

// Todos os membros (nome, bytes) na ordem do diretório central; vazio em erro.
// Membros que dividem bytes no arquivo recusam o pacote, e dois com o mesmo
// nome também (ainda que só mude a caixa das letras, como o Office compara);
// a soma do que é lido não passa de maximoLidoNaMemoria.
QList<QPair<QString, QByteArray>> readZip(const QByteArray& zip, QString* error = nullptr);

// Extrai os membros (pastas achatadas) para `dir`; `filter` vazio aceita todos.
// Nada é gravado através de um link simbólico: nem o de um nome já na pasta,
// nem o da própria pasta; membros sobrepostos, ou dois que iriam para o mesmo
// arquivo (sem distinguir maiúsculas), recusam o pacote antes de tudo.
bool extractZipToDir(const QByteArray& zip, const QString& dir,
                     const std::function<bool(const QString&)>& filter = {},
                     QStringList* writtenFiles = nullptr, QString* error = nullptr);

} // namespace OdsWriter
