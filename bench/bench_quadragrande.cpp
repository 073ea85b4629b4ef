// Quadra de muitos vértices (uma divisa de fundo levantada ponto a ponto, um
// córrego digitalizado): a escolha pelo clique e a prévia da divisão precisam
// continuar interativas. A quadra é irregular, com chanfros, uma esquina em
// arco e o fundo sinuoso com quase todos os vértices; em volta, uma rua, um
// bairro de lotes e alguns lotes de uma divisão anterior dentro da quadra.
//   cmake --build build/bench --target bench_quadragrande && build/bench/bench/bench_quadragrande
#include "exemplos/cidade.h"
#include "ferramentas/ferramentas.h"
#include "hospedeiro/desenhomemoria.h"
#include "hospedeiro/escolha.h"
#include "hospedeiro/hostgravador.h"
#include "loteamento/loteamento.h"

#include <QDialog>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr double kGiro = 0.3; // rad: quadra inclinada, como no levantamento
const QPointF kOrigem(512345.678, 7412345.678);
const QString kCamadaQuadras = QStringLiteral("QUADRAS");
const QString kCamadaLotes = QStringLiteral("LOTES");
const QString kCamadaVias = QStringLiteral("SISTEMA VIÁRIO");

QPointF utm(double x, double y)
{
    const QPointF u(std::cos(kGiro), std::sin(kGiro));
    const QPointF n(-u.y(), u.x());
    return kOrigem + u * x + n * y;
}

// Quadra de 600 × 110 m: frente reta de (5, 0) a (595, 0) (lado 0), chanfros
// nas esquinas da frente, esquina do fundo direito em arco de raio 10, fundo
// sinuoso (85 % dos vértices) e divisa esquerda de cerca torta (o resto).
// bojoFrente: o bojo do lado 0 (a frente), zero na frente reta.
Loteamento::Contorno quadraIrregular(int vertices, double bojoFrente = 0)
{
    Loteamento::Contorno q;
    auto ponto = [&](double x, double y, double bojo = 0) {
        q.pontos.push_back(utm(x, y));
        q.bojos.push_back(bojo);
    };
    const int fundo = std::max(2, vertices * 85 / 100);
    const int esquerda = std::max(2, vertices - fundo - 7);
    ponto(5, 0, bojoFrente);
    ponto(595, 0);
    ponto(600, 5);
    ponto(600, 100, std::tan(std::acos(-1.0) / 8)); // um quarto de volta anti-horário até (590, 110)
    // Fundo: de (590, 110) a (10, 110), ondas de 23 m e de 5 m e um ruído pequeno.
    unsigned semente = 12345;
    for (int i = 0; i < fundo; ++i) {
        const double t = double(i) / fundo;
        const double x = 590 - 580 * t;
        const double envelope = std::sin(std::acos(-1.0) * t);
        semente = semente * 1103515245u + 12345u;
        const double ruido = (double((semente >> 8) & 0xffff) / 65535.0 - 0.5) * 0.3;
        ponto(x, 110 + envelope * (6 * std::sin(x / 23) + 2.5 * std::sin(x / 5.1) + ruido));
    }
    ponto(10, 110);
    // Divisa esquerda: de (0, 100) a (0, 5), uma cerca que vai e volta.
    for (int i = 0; i < esquerda; ++i) {
        const double t = double(i) / esquerda;
        const double y = 100 - 95 * t;
        ponto(1.5 * std::sin(y / 4) * std::sin(std::acos(-1.0) * t), y);
    }
    ponto(0, 5);
    return q;
}

// A mesma quadra numa avenida em curva: a frente é um arco de flecha 30 m
// entrando na quadra (raio de uns 1.465 m, o centro do lado da rua), como a
// quadra de fora de uma rotatória grande; o resto igual.
constexpr double kFlechaDaFrente = 30;
double bojoDaFrenteEmCurva() { return -2 * kFlechaDaFrente / 590; }

Loteamento::Contorno quadraEmCurva(int vertices)
{
    return quadraIrregular(vertices, bojoDaFrenteEmCurva());
}

// O clique: por dentro da quadra, 1 m atrás do meio da frente.
QPointF cliqueNaFrente() { return utm(300, 1); }

std::vector<QPointF> retanguloUtm(double x0, double y0, double x1, double y1)
{
    return {utm(x0, y0), utm(x1, y0), utm(x1, y1), utm(x0, y1), utm(x0, y0)};
}

// A rua da frente e a dos fundos como polígonos do sistema viário.
std::vector<Loteamento::Contorno> vias()
{
    return {{retanguloUtm(-20, -14, 620, 0), {}}, {retanguloUtm(-20, 125, 620, 139), {}}};
}

// As mesmas ruas com a da frente acompanhando o arco da quadra em curva.
std::vector<Loteamento::Contorno> viasEmCurva()
{
    std::vector<Loteamento::Contorno> v = vias();
    Loteamento::Contorno frente;
    frente.pontos = {utm(-20, -14), utm(620, -14), utm(620, 0), utm(595, 0), utm(5, 0), utm(-20, 0), utm(-20, -14)};
    frente.bojos = {0, 0, 0, -bojoDaFrenteEmCurva(), 0, 0, 0}; // o arco da frente percorrido ao contrário
    v[0] = frente;
    return v;
}

// O desenho inteiro: a quadra, as ruas, 40 lotes de 10 × 25 m de uma divisão
// anterior no meio da quadra e um bairro de 2.000 lotes de 12 × 30 m ao lado.
std::unique_ptr<DesenhoMemoria> desenhoComQuadra(int vertices)
{
    auto d = std::make_unique<DesenhoMemoria>();
    Loteamento::Contorno q = quadraIrregular(vertices);
    q.pontos.push_back(q.pontos.front());
    q.bojos.push_back(0);
    d->adicionarPoligono(q.pontos, kCamadaQuadras, q.bojos);
    for (const Loteamento::Contorno& via : vias())
        d->adicionarPoligono(via.pontos, kCamadaVias);
    for (int i = 0; i < 40; ++i)
        d->adicionarPoligono(retanguloUtm(20 + i * 10, 60, 30 + i * 10, 85), kCamadaLotes);
    for (int i = 0; i < 2000; ++i) {
        const double x0 = 700 + (i % 50) * 12.0, y0 = (i / 50) * 30.0 + (i / 100) * 14.0;
        d->adicionarPoligono(retanguloUtm(x0, y0, x0 + 12, y0 + 30), kCamadaLotes);
    }
    return d;
}

// Um desenho por tamanho, montado uma vez para todas as medidas.
const DesenhoMemoria& desenho(int vertices)
{
    static std::map<int, std::unique_ptr<DesenhoMemoria>> feitos;
    auto& d = feitos[vertices];
    if (!d)
        d = desenhoComQuadra(vertices);
    return *d;
}

// A escolha do hospedeiro: a polilinha fechada mais perto do clique.
void BM_EscolhaNoHospedeiro(benchmark::State& estado)
{
    const DesenhoMemoria& d = desenho(int(estado.range(0)));
    int escolhida = -1;
    for (auto _ : estado) {
        escolhida = EscolhaDesenho::polilinhaNoClique(d, cliqueNaFrente(), -1, 0.5, true);
        benchmark::DoNotOptimize(escolhida);
    }
    if (escolhida != 0)
        estado.SkipWithError("o clique não pegou a quadra");
}

// A escolha da ferramenta sobre os polígonos do desenho: a quadra na divisa,
// os lotes que já tem dentro e o lado da frente.
void BM_EscolhaDaQuadra(benchmark::State& estado)
{
    const DesenhoMemoria& d = desenho(int(estado.range(0)));
    std::vector<Loteamento::PoligonoDaEscolha> poligonos;
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        const QString camada = d.camadaDaPolilinha(i);
        poligonos.push_back({{d.polilinha(i), d.bojosDaPolilinha(i)}, Loteamento::categoriaPelaCamada(camada),
                             Loteamento::camadaDeQuadras(camada)});
    }
    Loteamento::EscolhaDaQuadra e;
    int frente = -1;
    for (auto _ : estado) {
        e = Loteamento::escolherQuadra(poligonos, cliqueNaFrente());
        frente = Loteamento::ladoMaisProximo(poligonos[0].contorno, cliqueNaFrente());
        benchmark::DoNotOptimize(frente);
    }
    if (e.indice != 0 || e.lotesDentro != 40 || frente != 0)
        estado.SkipWithError("escolha inesperada");
}

// A prévia a cada mudança do diálogo: a divisão e a conferência do acesso.
// modo: 0 quantidade (50 por fileira), 1 frente (10 m), 2 área (600 m²).
void previaDaDivisao(benchmark::State& estado, const Loteamento::Contorno& quadra,
                     const std::vector<Loteamento::Contorno>& ruas)
{
    Loteamento::Parametros p;
    p.modo = Loteamento::ModoDivisao(estado.range(1));
    p.quantidade = 50;
    p.frente = 10;
    p.area = 600;
    p.duasFileiras = estado.range(2) == 2;
    Loteamento::Resultado r;
    for (auto _ : estado) {
        r = Loteamento::dividirQuadra(quadra, p);
        if (r.ok)
            Loteamento::conferirAcesso(r, quadra, p, ruas);
        benchmark::DoNotOptimize(r.lotes.data());
    }
    if (!r.ok)
        estado.SkipWithError(r.erro.toStdString().c_str());
    estado.counters["lotes"] = double(r.lotes.size());
}

void BM_PreviaDaDivisao(benchmark::State& estado)
{
    previaDaDivisao(estado, quadraIrregular(int(estado.range(0))), vias());
}

// A mesma prévia com a frente em arco: cortes radiais pelo centro da curva.
void BM_PreviaDaDivisaoEmCurva(benchmark::State& estado)
{
    previaDaDivisao(estado, quadraEmCurva(int(estado.range(0))), viasEmCurva());
}

// LOTE, o clique e o diálogo aberto (com a primeira prévia, quando a
// quadra cabe na divisão); fechar o diálogo fica fora da medida.
void medirLote(benchmark::State& estado, DesenhoMemoria& d, QPointF clique, bool comPrevia)
{
    HostGravador host;
    host.desenho = &d;
    bool abriu = true;
    for (auto _ : estado) {
        morvaneDividirQuadra(&host);
        d.clicar(clique);
        QDialog* dialogo = host.ultimoDialogo();
        abriu = abriu && dialogo && (!comPrevia || (d.previa && !d.previa->lotes.empty()));
        estado.PauseTiming();
        if (dialogo) {
            dialogo->reject();
            delete dialogo;
        }
        estado.ResumeTiming();
    }
    if (!abriu)
        estado.SkipWithError("o diálogo não abriu com a prévia");
}

// A ferramenta inteira no hospedeiro substituto: LOTE, o clique, e o diálogo
// aberto com a primeira prévia (acima do limite de vértices da divisão, o
// diálogo abre com a recusa, sem lotes).
void BM_LoteNaFerramenta(benchmark::State& estado)
{
    const int vertices = int(estado.range(0));
    auto d = desenhoComQuadra(vertices);
    medirLote(estado, *d, cliqueNaFrente(), vertices <= Loteamento::kVerticesMaximosDaQuadra);
}

// O LOTE numa base cadastral inteira (a cidade gerada, quadras já loteadas):
// o clique no meio da frente de uma quadra do meio da cidade até o diálogo
// com a prévia. Aqui o que pesa é o número de polígonos, não o de vértices.
void BM_LoteNaCidade(benchmark::State& estado)
{
    DesenhoMemoria d;
    Cidade::Parametros parametros;
    parametros.lotes = int(estado.range(0));
    parametros.bytesNota = 0;
    Cidade::gerar(d, parametros);
    const QString quadras = QString::fromUtf8(Cidade::kCamadaQuadras);
    std::vector<int> daCamada;
    for (int i = 0; i < d.quantidadePolilinhas(); ++i)
        if (d.camadaDaPolilinha(i) == quadras)
            daCamada.push_back(i);
    const std::vector<QPointF> quadra = d.polilinha(daCamada[daCamada.size() / 2]);
    // Meio do lado mais comprido, meio metro para dentro (pelo centroide).
    std::size_t maior = 0;
    for (std::size_t k = 0; k + 1 < quadra.size(); ++k)
        if (QLineF(quadra[k], quadra[k + 1]).length() > QLineF(quadra[maior], quadra[maior + 1]).length())
            maior = k;
    const QPointF meio = (quadra[maior] + quadra[maior + 1]) / 2;
    const QPointF centro = Loteamento::centroide(quadra);
    const QPointF clique = meio + (centro - meio) * (0.5 / QLineF(meio, centro).length());
    medirLote(estado, d, clique, true);
}

void tamanhos(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"vertices"});
    for (int n : {10000, 100000, 1000000})
        b->Args({n});
}

void previas(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"vertices", "modo", "fileiras"});
    for (int n : {10000, 100000, 1000000})
        for (int modo : {0, 1, 2})
            for (int fileiras : {1, 2})
                b->Args({n, modo, fileiras});
}

} // namespace

// Tempo de CPU do processo: tudo roda na linha da interface, sem esperar nada de fora.
BENCHMARK(BM_EscolhaNoHospedeiro)->Apply(tamanhos)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscolhaDaQuadra)->Apply(tamanhos)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviaDaDivisao)->Apply(previas)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviaDaDivisaoEmCurva)->Apply(previas)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoteNaFerramenta)->Apply(tamanhos)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoteNaCidade)->ArgName("lotes")->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
