// deDxf com qualquer entrada: termina (blocos, ângulos e contagens do arquivo
// têm limite), lê ou diz por quê; o que lê, grava num DXF que relê com as
// mesmas polilinhas.
#include "verificar.h"

#include <hospedeiro/arquivo.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    DesenhoLido lido;
    QString erro;
    const bool ok = ArquivoDesenho::deDxf(bytes, lido, &erro);
    FUZZ_EXIGE(ok == erro.isEmpty());
    if (!ok)
        return 0;
    DesenhoMemoria desenho;
    ArquivoDesenho::aplicar(std::move(lido), desenho);
    DesenhoLido relido;
    FUZZ_EXIGE(ArquivoDesenho::deDxf(ArquivoDesenho::paraDxf(desenho), relido, &erro));
    FUZZ_EXIGE(relido.conteudo.polilinhas.size() == desenho.polilinhas.size());
    return 0;
}
