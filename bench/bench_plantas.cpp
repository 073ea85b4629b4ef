// Plantas dos lotes: 1.000 folhas num PDF só, com o loteamento de quadras de
// duas fileiras de 10 × 25 m em UTM, as esquinas arredondadas em arco (os
// lotes de canto levam um lado curvo), ruas com nome e o croqui de cada folha.
// Ao lado, o Word dos memoriais dos mesmos lotes: o custo por folha contra o
// custo por memorial, na mesma rodada.
#include "memorial/lotememorial.h"
#include "plantas/plantas.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

namespace {

constexpr double kFrente = 10, kFundo = 25, kRua = 12, kRaio = 5;
constexpr int kPorFileira = 10;

struct Loteamento_ {
    std::vector<LoteMemorial::LoteEntrada> lotes;
    std::vector<LoteMemorial::AreaVizinha> areas;
    std::vector<LoteMemorial::NomeRua> ruas;
};

QPointF unitario(QPointF v)
{
    return v / std::hypot(v.x(), v.y());
}

// O canto `c` do polígono anti-horário vira um quarto de círculo de raio kRaio.
void arredondar(LoteMemorial::LoteEntrada& l, std::size_t c)
{
    const std::size_t n = l.pontos.size();
    const QPointF a = l.pontos[(c + n - 1) % n], b = l.pontos[c], p = l.pontos[(c + 1) % n];
    const QPointF entra = b + unitario(a - b) * kRaio, sai = b + unitario(p - b) * kRaio;
    l.pontos[c] = entra;
    l.pontos.insert(l.pontos.begin() + std::ptrdiff_t(c) + 1, sai);
    l.bojos.assign(l.pontos.size(), 0.0);
    l.bojos[c] = Loteamento::bojoDoAngulo(Loteamento::kPi / 2);
}

Loteamento_ loteamento(int quantidade)
{
    constexpr double e0 = 331250.0, n0 = 7389400.0; // SIRGAS 2000 / UTM 23S
    constexpr double largura = kPorFileira * kFrente, altura = 2 * kFundo;
    const int quadras = (quantidade + 2 * kPorFileira - 1) / (2 * kPorFileira);
    const int colunas = std::max(1, int(std::ceil(std::sqrt(quadras))));
    const int linhas = (quadras + colunas - 1) / colunas;
    Loteamento_ s;
    for (int q = 0; q < quadras; ++q) {
        const double x = e0 + (q % colunas) * (largura + kRua), y = n0 + (q / colunas) * (altura + kRua);
        for (int k = 0; k < 2 * kPorFileira; ++k) {
            const int fileira = k / kPorFileira, i = k % kPorFileira;
            const double xa = x + i * kFrente, ya = y + fileira * kFundo;
            LoteMemorial::LoteEntrada l;
            l.pontos = {{xa, ya}, {xa + kFrente, ya}, {xa + kFrente, ya + kFundo}, {xa, ya + kFundo}};
            l.rotulo = QStringLiteral("Lote %1 Qd %2").arg(k + 1).arg(q + 1);
            // Os cantos da quadra: embaixo na primeira fileira, em cima na segunda.
            if (i == 0)
                arredondar(l, fileira == 0 ? 0 : 3);
            else if (i == kPorFileira - 1)
                arredondar(l, fileira == 0 ? 1 : 2);
            s.lotes.push_back(std::move(l));
        }
    }
    // Ruas: uma faixa embaixo de cada linha de quadras e uma à esquerda de cada coluna.
    const double larguraTotal = colunas * (largura + kRua), alturaTotal = linhas * (altura + kRua);
    for (int r = 0; r <= linhas; ++r) {
        const double y = n0 + r * (altura + kRua) - kRua;
        s.areas.push_back({{{e0 - kRua, y}, {e0 + larguraTotal, y}, {e0 + larguraTotal, y + kRua}, {e0 - kRua, y + kRua}},
                           QStringLiteral("Sistema Viário"), true});
        s.ruas.push_back({QStringLiteral("Rua %1").arg(r + 1), QPointF(e0 + 30, y + kRua / 2)});
    }
    for (int c = 0; c <= colunas; ++c) {
        const double x = e0 + c * (largura + kRua) - kRua;
        s.areas.push_back({{{x, n0 - kRua}, {x + kRua, n0 - kRua}, {x + kRua, n0 + alturaTotal}, {x, n0 + alturaTotal}},
                           QStringLiteral("Sistema Viário"), true});
        s.ruas.push_back({QStringLiteral("Avenida %1").arg(c + 1), QPointF(x + kRua / 2, n0 + 20)});
    }
    return s;
}

struct Dados {
    std::vector<LoteMemorial::Memorial> memoriais;
    std::vector<Plantas::Folha> folhas;
    Plantas::Situacao situacao;
    LoteMemorial::Cabecalho cabecalho;
};

// Uma vez por quantidade: a geração dos memoriais não entra na medida.
const Dados& dados(int quantidade)
{
    static std::map<int, Dados> feitos;
    auto it = feitos.find(quantidade);
    if (it != feitos.end())
        return it->second;
    const Loteamento_ l = loteamento(quantidade);
    Dados d;
    d.memoriais = LoteMemorial::gerar(l.lotes, l.areas, l.ruas, {});
    d.memoriais.resize(std::min(d.memoriais.size(), std::size_t(quantidade)));
    d.folhas = Plantas::montarFolhas(d.memoriais, l.lotes);
    d.situacao = Plantas::montarSituacao(l.lotes, l.areas);
    d.cabecalho.loteamento = QStringLiteral("Loteamento Jardim das Flores");
    d.cabecalho.municipio = QStringLiteral("Itapeva/SP");
    d.cabecalho.localData = QStringLiteral("Itapeva/SP, 14 de dezembro de 2026");
    d.cabecalho.responsavel = QStringLiteral("Fulana de Tal");
    d.cabecalho.tituloProfissional = QStringLiteral("Engenheira Agrimensora");
    d.cabecalho.conselho = QStringLiteral("CREA-SP 000000");
    d.cabecalho.art = QStringLiteral("ART nº 2620260000000");
    d.cabecalho.proprietario = QStringLiteral("Loteadora Boa Terra Ltda.");
    d.cabecalho.zona = {23, true};
    return feitos.emplace(quantidade, std::move(d)).first->second;
}

void porFolha(benchmark::State& state, std::size_t folhas)
{
    state.counters["folhas"] = double(folhas);
    state.counters["por_folha"] =
        benchmark::Counter(double(folhas), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Todas as folhas num PDF, gravado de verdade (arquivo temporário e troca no fim).
void BM_PlantasUmPdf(benchmark::State& state)
{
    const Dados& d = dados(int(state.range(0)));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("plantas.pdf"));
    for (auto _ : state) {
        const Plantas::Resultado r = Plantas::escreverPdf(caminho, d.folhas, d.situacao, d.cabecalho);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.erro));
    }
    porFolha(state, d.folhas.size());
    state.counters["bytes"] = double(QFileInfo(caminho).size());
}
BENCHMARK(BM_PlantasUmPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Um PDF por lote numa pasta: o custo de abrir, fechar e trocar cada arquivo.
void BM_PlantasPorLote(benchmark::State& state)
{
    const Dados& d = dados(int(state.range(0)));
    QTemporaryDir pasta;
    for (auto _ : state) {
        const Plantas::Resultado r = Plantas::escreverPdfPorLote(pasta.path(), d.folhas, d.situacao, d.cabecalho);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.erro));
    }
    porFolha(state, d.folhas.size());
}
BENCHMARK(BM_PlantasPorLote)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A régua: o Word dos memoriais dos mesmos lotes, com a tabela de vértices.
void BM_MemoriaisWord(benchmark::State& state)
{
    const Dados& d = dados(int(state.range(0)));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("memoriais.docx"));
    for (auto _ : state) {
        QString erro;
        if (!LoteMemorial::escreverDocx(caminho, d.memoriais, d.cabecalho, &erro))
            state.SkipWithError(qPrintable(erro));
    }
    porFolha(state, d.memoriais.size());
}
BENCHMARK(BM_MemoriaisWord)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A parte das folhas que não desenha: contornos com os arcos, chaves, escalas e o croqui.
void BM_MontarFolhas(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Loteamento_ l = loteamento(n);
    const std::vector<LoteMemorial::Memorial>& memoriais = dados(n).memoriais;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Plantas::montarFolhas(memoriais, l.lotes));
        benchmark::DoNotOptimize(Plantas::montarSituacao(l.lotes, l.areas));
    }
    porFolha(state, memoriais.size());
}
BENCHMARK(BM_MontarFolhas)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As fontes do PDF pedem a aplicação gráfica; sem tela.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
