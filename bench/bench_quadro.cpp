// Quadro de Áreas de uma cidade inteira: o que o usuário espera do comando até
// a tabela na tela (ler as camadas do desenho, somar as áreas com as ilhas,
// montar a prévia), e cada passo em separado, na cidade gerada de 10.000 e
// 100.000 lotes (com edificações, quadras e ruas, todas polígonos fechados).
// Na mesma cidade, os Memoriais dos Lotes: abrir (os memoriais calculados e a
// lista) e gravar o Word e a planilha.
//   cmake --build build/bench --target bench_quadro && build/bench/bench/bench_quadro
#include "exemplos/cidade.h"
#include "ferramentas/comum.h"
#include "ferramentas/ferramentas.h"
#include "hospedeiro/hostgravador.h"
#include "loteamento/loteamento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Os lotes de cada quadra numa camada própria ("LOTES Q-12"), como vêm
// bases em que cada quadra foi desenhada à parte: milhares de camadas.
void umaCamadaPorQuadra(DesenhoMemoria& d)
{
    const QString quadras = QString::fromUtf8(Cidade::kCamadaQuadras);
    const QString lotes = QString::fromUtf8(Cidade::kCamadaLotes);
    int quadra = 0;
    QString camada;
    for (ZundaPolilinhaCurva& p : d.polilinhas) {
        if (p.camada == quadras)
            camada = QStringLiteral("LOTES Q-%1").arg(++quadra);
        else if (p.camada == lotes)
            p.camada = camada;
    }
}

// Uma cidade por tamanho e forma, gerada uma vez para todas as medidas.
DesenhoMemoria& cidade(int lotes, bool camadaPorQuadra = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<DesenhoMemoria>> feitas;
    auto& d = feitas[{lotes, camadaPorQuadra}];
    if (!d) {
        d = std::make_unique<DesenhoMemoria>();
        Cidade::Parametros p;
        p.lotes = lotes;
        Cidade::gerar(*d, p);
        if (camadaPorQuadra)
            umaCamadaPorQuadra(*d);
    }
    return *d;
}

// As categorias que a ferramenta adivinha pelo nome de cada camada.
std::vector<Loteamento::Categoria> categoriasAdivinhadas(const QStringList& camadas)
{
    std::vector<Loteamento::Categoria> r;
    for (const QString& camada : camadas)
        r.push_back(Loteamento::Categoria(MorvaneFerramentas::categoriaDaCamada(camada)));
    return r;
}

// A ferramenta inteira no hospedeiro substituto: o comando até o diálogo
// aberto com a prévia preenchida.
void BM_QuadroNaFerramenta(benchmark::State& estado)
{
    DesenhoMemoria& d = cidade(int(estado.range(0)), estado.range(1) != 0);
    HostGravador host;
    host.desenho = &d;
    int linhas = 0;
    for (auto _ : estado) {
        morvaneQuadroAreas(&host);
        QDialog* dialogo = host.ultimoDialogo();
        auto* previa = dialogo ? dialogo->findChild<QTableWidget*>(QStringLiteral("morvanePrevia")) : nullptr;
        linhas = previa ? previa->rowCount() : 0;
        estado.PauseTiming();
        delete dialogo;
        estado.ResumeTiming();
    }
    if (linhas < 2)
        estado.SkipWithError("o diálogo não abriu com a prévia");
}

// "Inserir no desenho" com o diálogo aberto: a altura do texto pela caixa de
// todas as polilinhas e a tabela entregue ao desenho.
void BM_InserirQuadro(benchmark::State& estado)
{
    DesenhoMemoria& d = cidade(int(estado.range(0)));
    HostGravador host;
    host.desenho = &d;
    for (auto _ : estado) {
        estado.PauseTiming();
        morvaneQuadroAreas(&host);
        QPointer<QDialog> dialogo = host.ultimoDialogo();
        QPushButton* inserir =
            dialogo ? dialogo->findChild<QPushButton*>(QStringLiteral("morvaneInserirQuadro")) : nullptr;
        if (!inserir) {
            estado.SkipWithError("o diálogo não abriu");
            break;
        }
        estado.ResumeTiming();
        inserir->click();
        estado.PauseTiming();
        delete dialogo.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado.ResumeTiming();
    }
    if (d.tabelas.empty())
        estado.SkipWithError("a tabela não chegou ao desenho");
    d.tabelas.clear();
}

// Só a leitura: as polilinhas fechadas das camadas visíveis.
void BM_LerPoligonos(benchmark::State& estado)
{
    const DesenhoMemoria& d = cidade(int(estado.range(0)));
    std::size_t n = 0;
    for (auto _ : estado) {
        const MorvaneFerramentas::Poligonos p =
            MorvaneFerramentas::poligonosFechados(d, MorvaneFerramentas::FiltroCamadas::Visiveis);
        n = p.size();
        benchmark::DoNotOptimize(p.data());
    }
    estado.counters["poligonos"] = double(n);
}

// Só o núcleo: as áreas por categoria, com as ilhas.
void BM_MontarQuadro(benchmark::State& estado)
{
    const DesenhoMemoria& d = cidade(int(estado.range(0)), estado.range(1) != 0);
    const MorvaneFerramentas::Poligonos p =
        MorvaneFerramentas::poligonosFechados(d, MorvaneFerramentas::FiltroCamadas::Visiveis);
    const QStringList camadas = MorvaneFerramentas::camadasDosPoligonos(p);
    const std::vector<Loteamento::Categoria> categorias = categoriasAdivinhadas(camadas);
    Loteamento::Quadro q;
    for (auto _ : estado) {
        q = Loteamento::montarQuadro(p, camadas, categorias);
        benchmark::DoNotOptimize(q.linhas.data());
    }
    if (q.linhas.empty() || q.linhas.front().quantidade != int(estado.range(0)))
        estado.SkipWithError("o quadro não contou os lotes");
}

// Memoriais dos Lotes: o comando até o diálogo com a lista e a prévia.
void BM_AbrirMemoriais(benchmark::State& estado)
{
    DesenhoMemoria& d = cidade(int(estado.range(0)));
    HostGravador host;
    host.desenho = &d;
    bool abriu = true;
    for (auto _ : estado) {
        morvaneMemoriais(&host);
        QPointer<QDialog> dialogo = host.ultimoDialogo();
        abriu = abriu && dialogo;
        estado.PauseTiming();
        delete dialogo.data();
        estado.ResumeTiming();
    }
    if (!abriu)
        estado.SkipWithError("o diálogo não abriu");
}

// "Gerar" com o diálogo aberto: o Word e a planilha de todos os lotes.
void BM_GravarMemoriais(benchmark::State& estado)
{
    DesenhoMemoria& d = cidade(int(estado.range(0)));
    HostGravador host;
    host.desenho = &d;
    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("memoriais"));
    for (auto _ : estado) {
        estado.PauseTiming();
        morvaneMemoriais(&host);
        QPointer<QDialog> dialogo = host.ultimoDialogo();
        QPushButton* gerar =
            dialogo ? dialogo->findChild<QPushButton*>(QStringLiteral("morvaneGerarMemoriais")) : nullptr;
        if (!gerar) {
            estado.SkipWithError("o diálogo não abriu");
            break;
        }
        host.respostasSalvar.push_back(base);
        estado.ResumeTiming();
        gerar->click();
        estado.PauseTiming();
        delete dialogo.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado.ResumeTiming();
    }
    if (!QFileInfo::exists(base + QStringLiteral(".docx")) || !QFileInfo::exists(base + QStringLiteral(".xlsx")))
        estado.SkipWithError("o Word e a planilha não foram gravados");
    estado.counters["MB"] =
        double(QFileInfo(base + QStringLiteral(".docx")).size() + QFileInfo(base + QStringLiteral(".xlsx")).size())
        / (1024 * 1024);
}

void tamanhos(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"lotes"});
    for (int n : {10000, 100000})
        b->Args({n});
}

// A cidade como gerada e com uma camada de lotes por quadra.
void formas(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"lotes", "camadaPorQuadra"});
    for (int porQuadra : {0, 1})
        for (int n : {10000, 100000})
            b->Args({n, porQuadra});
}

} // namespace

// Tempo de CPU do processo: tudo roda na linha da interface, sem esperar nada de fora.
BENCHMARK(BM_QuadroNaFerramenta)->Apply(formas)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InserirQuadro)->Apply(tamanhos)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerPoligonos)->Apply(tamanhos)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MontarQuadro)->Apply(formas)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// Os memoriais de 100.000 lotes levam dezenas de segundos: uma volta basta.
BENCHMARK(BM_AbrirMemoriais)->Apply(tamanhos)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravarMemoriais)->Apply(tamanhos)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
