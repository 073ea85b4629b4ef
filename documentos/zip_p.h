// Interno do pacote ZIP: a rotina que grava os membros já na ordem final
// (a planilha ODS a usa direto) e o CRC-32 (testes e benchmarks o medem).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace OdsWriter {

// Um membro sendo gravado; crc e localHeaderOffset são preenchidos na gravação.
struct ZipEntry
{
    QString name;
    QByteArray data;
    quint32 crc = 0;
    quint32 localHeaderOffset = 0;
};

// Grava os membros exatamente na ordem dada.
bool writeEntries(const QString& path, QList<ZipEntry>& entries, QString* error);

// CRC-32 padrão (refletido, 0xEDB88320), o mesmo do ZIP e do zlib; `crc` anterior
// permite continuar um cálculo em pedaços (0 para começar).
quint32 crc32(const char* dados, qint64 tamanho, quint32 crc = 0);

// Mensagem para pacotes além do que o ZIP sem ZIP64 registra.
QString mensagemLimiteZip();

} // namespace OdsWriter
