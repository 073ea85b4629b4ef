// A cidade inteira na bancada: abrir o JSON contra o QJsonDocument sozinho no
// mesmo arquivo, abrir o DXF contra a dxflib sozinha no mesmo conteúdo, e a
// repintura na extensão, depois de um zoom e de um pan. Tempo e memória (pico
// de bytes alocados acima do que havia, pelo malloc contado) dos dois lados na
// mesma rodada; no fim, as razões.
//   cmake --preset bench && cmake --build build/bench --target bench_cidade
//   MORVANE_CIDADE_LOTES=100000 build/bench/bench/bench_cidade
// Sem a variável, 20.000 lotes (uns 40 MB de JSON).
#include "contagemmemoria.h"
#include "exemplos/cidade.h"
#include "hospedeiro/arquivo.h"
#include "hospedeiro/pintura.h"
#include "hospedeiro/vistadesenho.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdio>
#include <map>

namespace {

const QSize kTela(1600, 1000);

struct Arquivos {
    QString json;
    QString dxf;
    int lotes = 0;
};

int lotesDaCidade()
{
    const int n = qEnvironmentVariableIntValue("MORVANE_CIDADE_LOTES");
    return n > 0 ? n : 20000;
}

// Os arquivos são gravados na primeira abertura medida (as pinturas não os usam).
Arquivos& arquivos()
{
    static QTemporaryDir pasta;
    static Arquivos a;
    if (a.lotes == 0) {
        a.lotes = lotesDaCidade();
        a.json = pasta.filePath(QStringLiteral("cidade.json"));
        a.dxf = pasta.filePath(QStringLiteral("cidade.dxf"));
        DesenhoMemoria d;
        Cidade::Parametros p;
        p.lotes = a.lotes;
        Cidade::gerar(d, p);
        QString erro;
        if (!ArquivoDesenho::salvar(a.json, d, &erro) || !ArquivoDesenho::salvar(a.dxf, d, &erro))
            qFatal("%s", qPrintable(erro));
    }
    return a;
}

// Medidas de cada lado, para as razões do fim.
struct Medida {
    double segundos = 0;    // tempo de relógio
    double segundosCpu = 0; // tempo de CPU do processo
    double picoMB = 0;
};
std::map<std::string, Medida>& medidas()
{
    static std::map<std::string, Medida> m;
    return m;
}

double mb(std::int64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// Roda `abrir` a cada iteração medindo o pico acima do que estava em uso.
template <typename Abrir> void medirAbertura(benchmark::State& estado, const char* nome, Abrir abrir)
{
    arquivos(); // gravados antes da medida
    std::int64_t pico = 0;
    for (auto _ : estado) {
        const std::int64_t base = ContagemMemoria::emUso();
        ContagemMemoria::reiniciarPico();
        abrir(estado);
        pico = std::max(pico, ContagemMemoria::pico() - base);
    }
    estado.counters["pico_MB"] = mb(pico);
    estado.counters["arquivo_MB"] = mb(QFileInfo(QString::fromStdString(nome).contains(QLatin1String("dxf"))
                                                     ? arquivos().dxf
                                                     : arquivos().json)
                                           .size());
    medidas()[nome].picoMB = mb(pico);
}

void jsonQJsonDocument(benchmark::State& estado)
{
    medirAbertura(estado, "json_referencia", [](benchmark::State& s) {
        QFile f(arquivos().json);
        if (!f.open(QIODevice::ReadOnly))
            s.SkipWithError("sem o arquivo");
        QJsonParseError falha;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &falha);
        if (falha.error != QJsonParseError::NoError)
            s.SkipWithError("JSON inválido");
        benchmark::DoNotOptimize(doc.isObject());
    });
}

void jsonBancada(benchmark::State& estado)
{
    medirAbertura(estado, "json_bancada", [](benchmark::State& s) {
        DesenhoMemoria d;
        QString erro;
        if (!ArquivoDesenho::abrir(arquivos().json, d, &erro))
            s.SkipWithError(qPrintable(erro));
        benchmark::DoNotOptimize(d.polilinhas.size());
    });
}

void dxfDxflib(benchmark::State& estado)
{
    medirAbertura(estado, "dxf_referencia", [](benchmark::State& s) {
        DL_CreationAdapter nada;
        DL_Dxf dxf;
        if (!dxf.in(arquivos().dxf.toStdString(), &nada))
            s.SkipWithError("dxflib não leu");
    });
}

void dxfBancada(benchmark::State& estado)
{
    medirAbertura(estado, "dxf_bancada", [](benchmark::State& s) {
        DesenhoMemoria d;
        QString erro;
        if (!ArquivoDesenho::abrir(arquivos().dxf, d, &erro))
            s.SkipWithError(qPrintable(erro));
        benchmark::DoNotOptimize(d.polilinhas.size());
    });
}

// A cidade como o gerador a monta (a mesma que os arquivos levam).
DesenhoMemoria& cidadeAberta()
{
    static DesenhoMemoria d;
    if (d.polilinhas.empty()) {
        Cidade::Parametros p;
        p.lotes = lotesDaCidade();
        Cidade::gerar(d, p);
    }
    return d;
}

// A pintura inteira, sem cache nenhum da vista: o pior caso de cada quadro.
void pintarNaEscala(benchmark::State& estado, double zoom)
{
    const DesenhoMemoria& d = cidadeAberta();
    Enquadramento e;
    e.tela = kTela;
    e.enquadrar(PinturaDesenho::extensao(d));
    e.escala *= zoom;
    QImage imagem(kTela, QImage::Format_ARGB32_Premultiplied);
    {
        // Os textos são dispostos na primeira pintura; o quadro medido é o seguinte.
        QPainter p(&imagem);
        PinturaDesenho::pintarDesenho(p, d, e);
    }
    for (auto _ : estado) {
        imagem.fill(Qt::black);
        QPainter p(&imagem);
        PinturaDesenho::pintarDesenho(p, d, e);
    }
}

// A primeira pintura em que a nota de 5 MB aparece: ela é disposta (medida
// linha a linha) uma vez; as seguintes só desenham as linhas à vista.
void disporNotaGrande(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        DesenhoMemoria d;
        Cidade::Parametros p;
        p.lotes = 0;
        p.bytesNota = 50LL * lotesDaCidade();
        Cidade::gerar(d, p);
        const ZundaTexto& nota = d.listaTextos.back();
        Enquadramento e;
        e.tela = kTela;
        e.escala = 3.0 / nota.altura;
        e.centro = nota.posicao + QPointF(200, -100);
        QImage imagem(kTela, QImage::Format_ARGB32_Premultiplied);
        QPainter pintor(&imagem);
        estado.ResumeTiming();
        PinturaDesenho::pintarDesenho(pintor, d, e);
    }
}

void pintarExtensao(benchmark::State& estado) { pintarNaEscala(estado, 1); }
void pintarZoom8(benchmark::State& estado) { pintarNaEscala(estado, 8); }
void pintarZoom64(benchmark::State& estado) { pintarNaEscala(estado, 64); }

// A vista com a cidade na extensão: a repintura sem mudança (a camada
// estática guardada), um passo de zoom (alternando entrar e sair, cada um
// pinta tudo de novo) e um pan de 40 pixels (só a faixa que entra).
struct VistaPronta {
    VistaDesenho vista;
    QImage imagem{kTela, QImage::Format_ARGB32_Premultiplied};
    VistaPronta()
    {
        vista.resize(kTela);
        vista.definirDesenho(&cidadeAberta());
        vista.render(&imagem);
    }
};

void vistaRepintura(benchmark::State& estado)
{
    VistaPronta v;
    for (auto _ : estado)
        v.vista.render(&v.imagem);
}

void vistaZoom(benchmark::State& estado)
{
    VistaPronta v;
    const QPointF meio(kTela.width() / 2.0, kTela.height() / 2.0);
    for (int i = 0; i < estado.range(0); ++i)
        v.vista.ampliar(meio, 1);
    // A nota grande é disposta uma vez, na primeira pintura em que aparece.
    v.vista.ampliar(meio, 1);
    v.vista.render(&v.imagem);
    v.vista.ampliar(meio, -1);
    v.vista.render(&v.imagem);
    double passo = 1;
    for (auto _ : estado) {
        v.vista.ampliar(meio, passo);
        passo = -passo;
        v.vista.render(&v.imagem);
    }
}

void vistaPan(benchmark::State& estado)
{
    VistaPronta v;
    const QPointF meio(kTela.width() / 2.0, kTela.height() / 2.0);
    for (int i = 0; i < estado.range(0); ++i)
        v.vista.ampliar(meio, 1);
    v.vista.render(&v.imagem);
    const int faixas = v.vista.pinturasPorFaixas();
    int sentido = 1;
    for (auto _ : estado) {
        v.vista.deslocar(QPoint(40 * sentido, 25));
        sentido = -sentido;
        v.vista.render(&v.imagem);
    }
    if (v.vista.pinturasPorFaixas() == faixas)
        estado.SkipWithError("o pan não usou a imagem guardada");
}

void registrar()
{
    auto ms = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
    };
    ms(benchmark::RegisterBenchmark("json/QJsonDocument", jsonQJsonDocument)->Iterations(3));
    ms(benchmark::RegisterBenchmark("json/bancada", jsonBancada)->Iterations(3));
    ms(benchmark::RegisterBenchmark("dxf/dxflib", dxfDxflib)->Iterations(3));
    ms(benchmark::RegisterBenchmark("dxf/bancada", dxfBancada)->Iterations(3));
    ms(benchmark::RegisterBenchmark("pintura/extensao", pintarExtensao));
    ms(benchmark::RegisterBenchmark("pintura/zoom8", pintarZoom8));
    ms(benchmark::RegisterBenchmark("pintura/zoom64", pintarZoom64));
    ms(benchmark::RegisterBenchmark("pintura/nota_primeira_vez", disporNotaGrande)->Iterations(2));
    ms(benchmark::RegisterBenchmark("vista/repintura_extensao", vistaRepintura));
    // Argumento: passos de 1,25× antes de medir (0 = extensão; 10 ≈ 9×).
    ms(benchmark::RegisterBenchmark("vista/zoom", vistaZoom)->Arg(0)->Arg(10));
    ms(benchmark::RegisterBenchmark("vista/pan", vistaPan)->Arg(0)->Arg(10));
}

// Guarda o tempo médio de cada abertura para as razões.
class Relator : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const std::string n = r.benchmark_name();
            const char* chave = n.rfind("json/QJsonDocument", 0) == 0 ? "json_referencia"
                : n.rfind("json/bancada", 0) == 0                     ? "json_bancada"
                : n.rfind("dxf/dxflib", 0) == 0                       ? "dxf_referencia"
                : n.rfind("dxf/bancada", 0) == 0                      ? "dxf_bancada"
                                                                      : nullptr;
            if (chave && r.iterations > 0) {
                medidas()[chave].segundos = r.real_accumulated_time / double(r.iterations);
                medidas()[chave].segundosCpu = r.cpu_accumulated_time / double(r.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void imprimirRazoes()
{
    auto& m = medidas();
    auto linha = [&](const char* nome, const char* nossa, const char* ref) {
        if (!m.count(nossa) || !m.count(ref) || m[ref].segundos <= 0)
            return;
        const Medida& a = m[nossa];
        const Medida& b = m[ref];
        std::printf("%s: bancada %.2f s (CPU %.2f s) / %.0f MB; referência %.2f s (CPU %.2f s) / %.0f MB; "
                    "razão tempo %.2f (CPU %.2f), memória %.2f\n",
                    nome, a.segundos, a.segundosCpu, a.picoMB, b.segundos, b.segundosCpu, b.picoMB,
                    a.segundos / b.segundos, b.segundosCpu > 0 ? a.segundosCpu / b.segundosCpu : 0.0,
                    b.picoMB > 0 ? a.picoMB / b.picoMB : 0.0);
    };
    std::printf("\nCidade de %d lotes\n", lotesDaCidade());
    linha("JSON (QJsonDocument)", "json_bancada", "json_referencia");
    linha("DXF (dxflib)", "dxf_bancada", "dxf_referencia");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registrar();
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    imprimirRazoes();
    benchmark::Shutdown();
    return 0;
}
