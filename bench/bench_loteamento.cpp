// Divisão da quadra no ritmo da prévia: o diálogo recalcula a cada tecla, então
// até 999 lotes por fileira precisam caber num quadro de 16 ms.
#include "loteamento/loteamento.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrente = 10;      // m por lote
constexpr double kProfundidade = 50; // m por fileira
constexpr double kGiro = 0.3;        // rad: quadra inclinada, como no levantamento

// Retângulo girado em UTM (SIRGAS 2000, fuso 23S) com folga de 5 m no
// comprimento, para que os três modos deem o mesmo número de lotes.
std::vector<QPointF> quadraUtm(int lotesPorFileira, int fileiras)
{
    const double comprimento = lotesPorFileira * kFrente + 5;
    const double largura = kProfundidade * fileiras;
    const QPointF origem(512345.678, 7412345.678);
    const QPointF u(std::cos(kGiro), std::sin(kGiro));
    const QPointF n(-u.y(), u.x());
    return {origem, origem + u * comprimento, origem + u * comprimento + n * largura,
            origem + n * largura};
}

// O laço medido: a divisão inteira, como a prévia a pede a cada tecla.
template <typename Quadra>
void medirDivisao(benchmark::State& estado, const Quadra& quadra, const Loteamento::Parametros& p, int esperados)
{
    std::size_t gerados = 0;
    for (auto _ : estado) {
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        gerados = r.lotes.size();
        benchmark::DoNotOptimize(r.lotes.data());
    }
    if (gerados != static_cast<std::size_t>(esperados))
        estado.SkipWithError("número de lotes inesperado");
    estado.counters["lotes"] = static_cast<double>(gerados);
}

void BM_DividirQuadra(benchmark::State& estado)
{
    const int lotes = static_cast<int>(estado.range(0));
    const int fileiras = static_cast<int>(estado.range(1));
    const auto quadra = quadraUtm(lotes, fileiras);

    Loteamento::Parametros p;
    p.modo = Loteamento::ModoDivisao(estado.range(2));
    p.quantidade = lotes;
    p.frente = kFrente;
    p.area = kFrente * kProfundidade;
    p.duasFileiras = fileiras == 2;

    medirDivisao(estado, quadra, p, lotes * fileiras);
}

void argumentos(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"lotes", "fileiras", "modo"});
    for (int modo : {0, 1, 2})
        for (int fileiras : {1, 2})
            for (int lotes : {10, 100, 999})
                b->Args({lotes, fileiras, modo});
}

// A prévia inteira a cada tecla: a divisão e a conferência do acesso à via
// e das esquinas, com as ruas da frente e do fundo desenhadas como polígonos
// (a fileira de trás só tem acesso pela rua do fundo).
void BM_PreviaComRuas(benchmark::State& estado)
{
    const int lotes = static_cast<int>(estado.range(0));
    const auto quadra = quadraUtm(lotes, 2);
    // Ruas de 12 m coladas na frente e no fundo, do comprimento da quadra.
    const QPointF u = (quadra[1] - quadra[0]) / std::hypot(quadra[1].x() - quadra[0].x(), quadra[1].y() - quadra[0].y());
    const QPointF n(-u.y(), u.x());
    const std::vector<Loteamento::Contorno> vias{
        {{quadra[0] - n * 12, quadra[1] - n * 12, quadra[1], quadra[0]}, {}},
        {{quadra[3], quadra[2], quadra[2] + n * 12, quadra[3] + n * 12}, {}}};

    Loteamento::Parametros p;
    p.modo = Loteamento::ModoDivisao(estado.range(1));
    p.quantidade = lotes;
    p.frente = kFrente;
    p.area = kFrente * kProfundidade;
    p.duasFileiras = true;
    std::size_t semAcesso = 0;
    for (auto _ : estado) {
        Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        Loteamento::conferirAcesso(r, {quadra, {}}, p, vias);
        semAcesso = std::size_t(std::count_if(r.lotes.begin(), r.lotes.end(), [](const auto& l) { return !l.acessoOk; }));
        benchmark::DoNotOptimize(r.lotes.data());
    }
    if (semAcesso != 0)
        estado.SkipWithError("lote do fundo sem acesso com rua no fundo");
}

// Rua em curva: setor de coroa em UTM com 90° de arco na frente, do tamanho
// que dá os lotes pedidos (divisas radiais, cortes por bissecção no ângulo).
Loteamento::Contorno setorUtm(int lotesPorFileira, int fileiras, double* area)
{
    const double quarto = std::acos(-1.0) / 2;
    const double fora = (lotesPorFileira * kFrente + 5) / quarto;
    const double dentro = fora - kProfundidade * fileiras;
    const QPointF centro(512345.678, 7412345.678);
    auto polar = [&](double raio, double angulo) {
        return centro + raio * QPointF(std::cos(kGiro + angulo), std::sin(kGiro + angulo));
    };
    const double bojo = std::tan(quarto / 4);
    *area = quarto / 2 * (fora * fora - dentro * dentro);
    return {{polar(dentro, 0), polar(fora, 0), polar(fora, quarto), polar(dentro, quarto)}, {0, bojo, 0, -bojo}};
}

void BM_DividirQuadraEmCurva(benchmark::State& estado)
{
    const int lotes = static_cast<int>(estado.range(0));
    const int fileiras = static_cast<int>(estado.range(1));
    double areaQuadra = 0;
    const auto quadra = setorUtm(lotes, fileiras, &areaQuadra);

    Loteamento::Parametros p;
    p.ladoFrente = 1;
    p.modo = Loteamento::ModoDivisao(estado.range(2));
    p.quantidade = lotes;
    p.frente = kFrente;
    p.area = areaQuadra / (lotes + 0.5);
    p.duasFileiras = fileiras == 2;

    medirDivisao(estado, quadra, p, lotes * fileiras);
}

// Pela frente e pela área numa fileira; por quantidade também em duas (a de
// trás, mais curta, daria outra contagem pela frente).
void argumentosEmCurva(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"lotes", "fileiras", "modo"});
    for (int lotes : {10, 100, 999}) {
        for (int modo : {0, 1, 2})
            b->Args({lotes, 1, modo});
        b->Args({lotes, 2, 0});
    }
}

} // namespace

BENCHMARK(BM_DividirQuadraEmCurva)->Apply(argumentosEmCurva)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Tempo de CPU do processo: a prévia roda na linha do diálogo, sem esperar nada de fora.
BENCHMARK(BM_DividirQuadra)->Apply(argumentos)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PreviaComRuas)
    ->ArgNames({"lotes", "modo"})
    ->ArgsProduct({{999}, {0, 1, 2}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
