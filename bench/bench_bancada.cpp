// A bancada com uma camada por polilinha (o desenho vindo de SIG ou de um
// programa que separa cada lote): abrir e repintar acham a camada de cada
// entidade, e isso não pode crescer com o quadrado do número de camadas.
#include "hospedeiro/arquivo.h"
#include "hospedeiro/pintura.h"

#include <benchmark/benchmark.h>

namespace {

// N lotes de 12 × 30 m em fileiras, cada um na sua camada, em UTM.
QByteArray dxfUmaCamadaPorLote(int lotes)
{
    QByteArray tabelas = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    QByteArray entidades = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < lotes; ++i) {
        const QByteArray nome = "LOTE " + QByteArray::number(i + 1);
        tabelas += "0\nLAYER\n2\n" + nome + "\n70\n0\n62\n" + QByteArray::number(1 + i % 255) + "\n6\nCONTINUOUS\n";
        const double x = 712000.0 + (i % 100) * 12;
        const double y = 7395000.0 + (i / 100) * 30;
        entidades += "0\nLWPOLYLINE\n8\n" + nome + "\n90\n4\n70\n1\n";
        for (const auto& [dx, dy] : {std::pair{0, 0}, {12, 0}, {12, 30}, {0, 30}})
            entidades += "10\n" + QByteArray::number(x + dx, 'f', 3) + "\n20\n" + QByteArray::number(y + dy, 'f', 3) + "\n";
    }
    return tabelas + "0\nENDTAB\n0\nENDSEC\n" + entidades + "0\nENDSEC\n0\nEOF\n";
}

void abrirDxf(benchmark::State& estado)
{
    const QByteArray dxf = dxfUmaCamadaPorLote(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        DesenhoLido lido;
        QString erro;
        if (!ArquivoDesenho::deDxf(dxf, lido, &erro))
            estado.SkipWithError(qPrintable(erro));
        DesenhoMemoria d;
        ArquivoDesenho::aplicar(std::move(lido), d);
        benchmark::DoNotOptimize(d.listaCamadas.size());
    }
    estado.SetComplexityN(estado.range(0));
}
BENCHMARK(abrirDxf)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

// O que a repintura pergunta de cada entidade: visível? de que cor?
void consultasDaRepintura(benchmark::State& estado)
{
    DesenhoLido lido;
    QString erro;
    ArquivoDesenho::deDxf(dxfUmaCamadaPorLote(static_cast<int>(estado.range(0))), lido, &erro);
    DesenhoMemoria d;
    ArquivoDesenho::aplicar(std::move(lido), d);
    for (auto _ : estado) {
        int visiveis = 0;
        for (const ZundaPolilinhaCurva& p : d.polilinhas)
            if (d.camadaVisivel(p.camada))
                visiveis += PinturaDesenho::corDaEntidade(d, p.camada, p.cor).red() >= 0;
        benchmark::DoNotOptimize(visiveis);
    }
    estado.SetComplexityN(estado.range(0));
}
BENCHMARK(consultasDaRepintura)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
