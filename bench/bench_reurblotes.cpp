// Lotes da REURB no ritmo das ferramentas: reurbLotes com a grade de rótulos
// ao lado da forma ao pé da letra (cada rótulo contra cada lote), sobre o
// mesmo loteamento em UTM; e a busca do Cadastro de Ocupantes, que refaz a
// tabela inteira a cada tecla. A igualdade dos resultados está nos testes.
#include "ferramentas/ferramentas.h"
#include "hospedeiro/desenhomemoria.h"
#include "hospedeiro/hostgravador.h"
#include "ferramentas/lotes_p.h"
#include "reurb/reurb.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const QString kCamada = QStringLiteral("LOTES");

// Quadras de 2 × 10 lotes de 12 × 30 m, ruas de 14 m, rótulo no meio de cada lote.
std::unique_ptr<DesenhoMemoria> loteamento(int lotes)
{
    auto d = std::make_unique<DesenhoMemoria>();
    const QPointF origem(712000.0, 7412000.0);
    const int porQuadra = 20, quadrasPorLinha = 25;
    for (int i = 0; i < lotes; ++i) {
        const int quadra = i / porQuadra, n = i % porQuadra;
        const double x0 = origem.x() + (quadra % quadrasPorLinha) * (10 * 12.0 + 14) + (n % 10) * 12.0;
        const double y0 = origem.y() + (quadra / quadrasPorLinha) * (2 * 30.0 + 14) + (n / 10) * 30.0;
        d->adicionarPoligono({QPointF(x0, y0), QPointF(x0 + 12, y0), QPointF(x0 + 12, y0 + 30), QPointF(x0, y0 + 30),
                              QPointF(x0, y0)},
                             kCamada);
        d->adicionarTexto(QStringLiteral("Q-%1 L-%2").arg(quadra + 1).arg(n + 1), QPointF(x0 + 6, y0 + 15));
    }
    return d;
}

using Leitor = std::vector<Reurb::ReurbLote> (*)(const ZundaDesenho&, const QString&);

void medir(benchmark::State& estado, Leitor ler)
{
    const int n = int(estado.range(0));
    const auto d = loteamento(n);
    std::size_t rotulados = 0;
    for (auto _ : estado) {
        const std::vector<Reurb::ReurbLote> r = ler(*d, kCamada);
        rotulados = std::count_if(r.begin(), r.end(), [](const Reurb::ReurbLote& l) { return !l.quadra.isEmpty(); });
        benchmark::DoNotOptimize(r.data());
    }
    if (rotulados != std::size_t(n))
        estado.SkipWithError("lote sem rótulo");
    estado.SetComplexityN(n);
    estado.SetItemsProcessed(estado.iterations() * n);
}

void BM_ReurbLotes(benchmark::State& estado) { medir(estado, &Reurb::reurbLotes); }
void BM_ReurbLotesLiteral(benchmark::State& estado) { medir(estado, &Reurb::reurbLotesLiteral); }

// Uma tecla na busca: a tabela inteira refeita (todos os lotes, depois só os de um filtro).
void BM_BuscaNoCadastro(benchmark::State& estado)
{
    const int n = int(estado.range(0));
    const auto d = loteamento(n);
    HostGravador host;
    host.desenho = d.get();
    morvaneCadastro(&host);
    QDialog* dialogo = host.ultimoDialogo();
    auto* busca = dialogo ? dialogo->findChild<QLineEdit*>(QStringLiteral("reurbBusca")) : nullptr;
    auto* tabela = dialogo ? dialogo->findChild<QTableWidget*>(QStringLiteral("reurbTabela")) : nullptr;
    if (!busca || !tabela) {
        estado.SkipWithError("diálogo do cadastro não abriu");
        return;
    }
    bool filtrar = false;
    for (auto _ : estado) {
        filtrar = !filtrar;
        busca->setText(filtrar ? QStringLiteral("q-1") : QString()); // "q-1": as quadras 1, 10–19, 100...
        QCoreApplication::processEvents();
    }
    busca->clear();
    if (tabela->rowCount() != n)
        estado.SkipWithError("tabela incompleta");
    estado.SetItemsProcessed(estado.iterations() * n);
}

// Abrir o Cadastro de Ocupantes sobre o núcleo inteiro, com uma ficha em
// cada terceiro lote: ler os lotes, conferir o cadastro, montar a tabela e
// medir as colunas, até o diálogo estar pronto para aparecer.
void BM_AbrirCadastro(benchmark::State& estado)
{
    const int n = int(estado.range(0));
    const auto d = loteamento(n);
    Reurb::Cadastro cadastro;
    for (int i = 0; i < n; i += 3) {
        Reurb::Ocupante& o = cadastro[QStringLiteral("Q-%1 L-%2").arg(i / 20 + 1).arg(i % 20 + 1, 2, 10, QLatin1Char('0'))];
        o.titular = QStringLiteral("Ocupante %1").arg(i);
        o.renda = 1000 + i % 9000;
        o.uso = QStringLiteral("Residencial");
    }
    d->gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro), Reurb::paraJson(cadastro));
    HostGravador host;
    host.desenho = d.get();
    int linhas = 0;
    for (auto _ : estado) {
        morvaneCadastro(&host);
        QDialog* dialogo = host.ultimoDialogo();
        auto* tabela = dialogo ? dialogo->findChild<QTableWidget*>(QStringLiteral("reurbTabela")) : nullptr;
        linhas = tabela ? tabela->rowCount() : -1;
        estado.PauseTiming();
        delete dialogo;
        QCoreApplication::processEvents();
        estado.ResumeTiming();
    }
    if (linhas != n)
        estado.SkipWithError("tabela incompleta");
    estado.SetItemsProcessed(estado.iterations() * n);
}

} // namespace

// Tempo de CPU do processo (o Qt pode trabalhar em outras linhas).
BENCHMARK(BM_ReurbLotes)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReurbLotesLiteral)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);
BENCHMARK(BM_BuscaNoCadastro)->Arg(5000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirCadastro)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
