// readZip com qualquer entrada: ou lista os membros, ou diz por quê; e o
// que lista cabe no teto de memória.
#include "verificar.h"

#include <documentos/zip.h>

#include <QSet>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray zip = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QString erro;
    const auto membros = OdsWriter::readZip(zip, &erro);
    FUZZ_EXIGE(membros.isEmpty() || erro.isEmpty());
    // Cada membro lido também aparece na lista de nomes, na mesma ordem.
    const QStringList nomes = OdsWriter::zipEntryNames(zip);
    FUZZ_EXIGE(nomes.size() >= membros.size());
    qint64 naMemoria = 0;
    for (qsizetype i = 0; i < membros.size(); ++i) {
        FUZZ_EXIGE(nomes[i] == membros[i].first);
        naMemoria += membros[i].second.size();
    }
    // A soma do que foi lido nunca passa do teto.
    FUZZ_EXIGE(naMemoria <= OdsWriter::maximoLidoNaMemoria);
    // Nenhum nome lido duas vezes, nem só com a caixa trocada: um não esconde o outro.
    QSet<QString> vistos;
    for (const auto& m : membros) {
        FUZZ_EXIGE(!vistos.contains(m.first.toCaseFolded()));
        vistos.insert(m.first.toCaseFolded());
    }
    return 0;
}
