// extractZipToDir numa pasta temporária: nada é gravado fora dela, nem em
// subpastas, e cada arquivo listado existe.
#include "verificar.h"

#include <documentos/zip.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static QTemporaryDir pai;
    static const QString destino = pai.filePath(QStringLiteral("destino"));
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);

    const QByteArray zip = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QStringList gravados;
    QString erro;
    const bool ok = OdsWriter::extractZipToDir(zip, destino, {}, &gravados, &erro);
    FUZZ_EXIGE(ok == erro.isEmpty());
    for (const QString& caminho : gravados) {
        const QFileInfo info(caminho);
        FUZZ_EXIGE(info.exists() && info.absolutePath() == QFileInfo(destino).absoluteFilePath());
    }
    FUZZ_EXIGE(QDir(pai.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               == QStringList{QStringLiteral("destino")});
    FUZZ_EXIGE(QDir(destino).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    return 0;
}
