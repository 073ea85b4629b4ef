// Geração de memoriais no ritmo da ferramenta, que recalcula a cada mudança da
// camada: a versão com grade ao lado da escrita ao pé da letra (cada sonda
// contra todos os lotes), sobre o mesmo loteamento sintético em UTM. A
// igualdade dos resultados é verificada no teste; aqui só o tempo.
#include "memorial/conferencia.h"
#include "memorial/lotememorial.h"
#include "referencia.h"
#include "sintetico.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Gerador = std::vector<LoteMemorial::Memorial> (*)(const std::vector<LoteMemorial::LoteEntrada>&,
                                                       const std::vector<LoteMemorial::AreaVizinha>&,
                                                       const std::vector<LoteMemorial::NomeRua>&,
                                                       const LoteMemorial::Opcoes&);

void medir(benchmark::State& estado, Gerador gerar)
{
    const int lotes = static_cast<int>(estado.range(0));
    const LoteamentoSintetico s = loteamentoSintetico(lotes);
    const LoteMemorial::Opcoes opcoes;
    std::size_t memoriais = 0;
    for (auto _ : estado) {
        const auto r = gerar(s.lotes, s.areas, s.ruas, opcoes);
        memoriais = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    if (memoriais != static_cast<std::size_t>(lotes))
        estado.SkipWithError("número de memoriais inesperado");
    estado.SetComplexityN(lotes);
    estado.SetItemsProcessed(estado.iterations() * lotes);
}

void BM_Gerar(benchmark::State& estado)
{
    medir(estado, [](const auto& lotes, const auto& areas, const auto& ruas, const auto& opcoes) {
        return LoteMemorial::gerar(lotes, areas, ruas, opcoes);
    });
}

void BM_Referencia(benchmark::State& estado)
{
    medir(estado, &ReferenciaMemorial::gerar);
}

// Os memoriais de uma cidade: 100.000 lotes gerados e gravados num Word, uma
// vez só (o número vai para o relato, não para a prévia).
void BM_MemoriaisDe100Mil(benchmark::State& estado)
{
    const int lotes = static_cast<int>(estado.range(0));
    const LoteamentoSintetico s = loteamentoSintetico(lotes);
    const LoteMemorial::Opcoes opcoes;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("memoriais.docx"));
    bool gravou = false;
    std::size_t memoriais = 0;
    for (auto _ : estado) {
        const auto r = LoteMemorial::gerar(s.lotes, s.areas, s.ruas, opcoes);
        memoriais = r.size();
        gravou = LoteMemorial::escreverDocx(caminho, r, LoteMemorial::Cabecalho{});
    }
    if (!gravou || memoriais != static_cast<std::size_t>(lotes))
        estado.SkipWithError("memoriais não gravados");
    estado.counters["MB"] = double(QFileInfo(caminho).size()) / (1024 * 1024);
}

// A planilha dos mesmos 100.000 memoriais, com a aba da conferência como a
// ferramenta grava depois do Word; os memoriais e a conferência ficam fora da
// medida.
void BM_PlanilhaDe100Mil(benchmark::State& estado)
{
    const int lotes = static_cast<int>(estado.range(0));
    const LoteamentoSintetico s = loteamentoSintetico(lotes);
    const auto memoriais = LoteMemorial::gerar(s.lotes, s.areas, s.ruas, LoteMemorial::Opcoes{});
    const LoteMemorial::Conferencia conferencia = LoteMemorial::conferir(memoriais, {});
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("memoriais.xlsx"));
    bool gravou = false;
    for (auto _ : estado)
        gravou = LoteMemorial::escreverXlsx(caminho, memoriais, conferencia);
    if (!gravou || memoriais.size() != static_cast<std::size_t>(lotes))
        estado.SkipWithError("planilha não gravada");
    estado.counters["MB"] = double(QFileInfo(caminho).size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_PlanilhaDe100Mil)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoriaisDe100Mil)->Arg(100000)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Tempo de CPU do processo: a geração não espera disco nem rede.
BENCHMARK(BM_Gerar)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// A referência leva minutos em 5.000 lotes: uma volta basta.
BENCHMARK(BM_Referencia)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

BENCHMARK_MAIN();
