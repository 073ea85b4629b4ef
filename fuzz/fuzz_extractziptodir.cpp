// extractZipToDir numa pasta temporária: nada é gravado fora dela, nem em
// subpastas, e cada arquivo listado existe. Links simbólicos plantados na
// pasta com nomes de membros do corpus apontam para um arquivo de fora,
// que tem de ficar intacto.
#include "verificar.h"

#include <documentos/zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static QTemporaryDir pai;
    static const QString destino = pai.filePath(QStringLiteral("destino"));
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    static const QString alvo = pai.filePath(QStringLiteral("alvo"));
    if (!QFileInfo::exists(alvo)) {
        QFile f(alvo);
        f.open(QIODevice::WriteOnly);
        f.write("intacto");
    }
    // Nomes de membros do fim das sementes: os membros antes deles ainda são gravados.
    static const QStringList plantados = {QStringLiteral("a"), QStringLiteral("b.txt")};
    for (const QString& nome : plantados)
        QFile::link(alvo, destino + u'/' + nome);

    const QByteArray zip = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QStringList gravados;
    QString erro;
    const bool ok = OdsWriter::extractZipToDir(zip, destino, {}, &gravados, &erro);
    FUZZ_EXIGE(ok == erro.isEmpty());
    QSet<QString> vistos; // cada arquivo gravado uma vez só: nenhum membro apaga outro
    for (const QString& caminho : gravados) {
        FUZZ_EXIGE(!vistos.contains(caminho.toCaseFolded()));
        vistos.insert(caminho.toCaseFolded());
        const QFileInfo info(caminho);
        FUZZ_EXIGE(info.exists() && info.absolutePath() == QFileInfo(destino).absoluteFilePath());
    }
    FUZZ_EXIGE(QDir(pai.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               == (QStringList{QStringLiteral("alvo"), QStringLiteral("destino")}));
    QFile f(alvo);
    FUZZ_EXIGE(f.open(QIODevice::ReadOnly) && f.readAll() == "intacto");
    for (const QString& nome : plantados) {
        FUZZ_EXIGE(QFileInfo(destino + u'/' + nome).isSymLink());
        FUZZ_EXIGE(!gravados.contains(destino + u'/' + nome));
    }
    FUZZ_EXIGE(QDir(destino).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    return 0;
}
