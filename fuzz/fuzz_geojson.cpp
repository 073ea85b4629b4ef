// deGeoJson com qualquer entrada: lê ou diz por quê; o que lê, grava num
// GeoJSON que relê com as mesmas polilinhas fechadas (anéis).
#include "verificar.h"

#include <hospedeiro/arquivo.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>

namespace {

size_t fechadas(const std::vector<ZundaPolilinhaCurva>& polilinhas)
{
    return size_t(std::count_if(polilinhas.begin(), polilinhas.end(), [](const ZundaPolilinhaCurva& p) { return p.fechada; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    DesenhoLido lido;
    QString erro;
    const bool ok = ArquivoDesenho::deGeoJson(bytes, lido, &erro);
    FUZZ_EXIGE(ok == erro.isEmpty());
    if (!ok)
        return 0;
    DesenhoMemoria desenho;
    ArquivoDesenho::aplicar(std::move(lido), desenho);
    DesenhoLido relido;
    const QByteArray gravado = ArquivoDesenho::paraGeoJson(desenho);
    const bool relidoOk = ArquivoDesenho::deGeoJson(gravado, relido, &erro);
    if (!relidoOk)
        std::fprintf(stderr, "%s\n%s\n", qPrintable(erro), gravado.constData());
    FUZZ_EXIGE(relidoOk);
    FUZZ_EXIGE(fechadas(relido.conteudo.polilinhas) == fechadas(desenho.polilinhas));
    return 0;
}
