// deJson com qualquer entrada: ou lê, ou diz por quê; o que lê, grava, e o
// gravado relido grava os mesmos bytes (membros desconhecidos inclusive).
#include "verificar.h"

#include <hospedeiro/arquivo.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    DesenhoLido lido;
    QString erro;
    const bool ok = ArquivoDesenho::deJson(bytes, lido, &erro);
    FUZZ_EXIGE(ok == erro.isEmpty());
    if (!ok)
        return 0;
    DesenhoMemoria desenho;
    ArquivoDesenho::aplicar(std::move(lido), desenho);
    const QByteArray gravado = ArquivoDesenho::paraJson(desenho);
    DesenhoLido relido;
    FUZZ_EXIGE(ArquivoDesenho::deJson(gravado, relido, &erro));
    DesenhoMemoria outro;
    ArquivoDesenho::aplicar(std::move(relido), outro);
    FUZZ_EXIGE(ArquivoDesenho::paraJson(outro) == gravado);
    return 0;
}
