// Decodificação DEFLATE e CRC-32 lado a lado com o zlib e o libdeflate, como
// quem chama os vê: tempo de CPU, uma saída nova a cada chamada (a do leitor de
// ZIP) e o estado de cada decodificador criado e liberado na chamada.
//
// As entradas são membros de documentos que o LibreOffice grava, na compressão
// dele (bench/dados, feitos por bench/dados/gerar.py), e 8 MiB de binário misto
// comprimidos pelo zlib no nível 6. No fim, uma tabela com as razões de vazão
// (nosso / zlib, nosso / libdeflate) medidas nesta mesma execução; com
// --benchmark_repetitions, a mediana de cada um.
#include <documentos/inflate.h>
#include <documentos/crc32.h>
#include <tests/documentos/fluxodeflate.h>

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// O teto que o leitor de ZIP passa para membros lidos na memória.
constexpr int maximoNaMemoria = 268435456;

struct Entrada
{
    std::string nome;
    QByteArray fluxo;
    QByteArray dados; // a saída esperada, pelo zlib
};

std::vector<Entrada> lerEntradas()
{
    std::vector<Entrada> entradas;
    const QDir pasta(QStringLiteral(MORVANE_DADOS_BENCH));
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.deflate")}, QDir::Files, QDir::Name);
    for (const QString& arquivo : arquivos) {
        QFile f(pasta.filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        Entrada e{arquivo.section(QLatin1Char('.'), 0, 0).toStdString(), f.readAll(), {}};
        if (FluxoDeflate::descomprimirZlib(e.fluxo, &e.dados, maximoNaMemoria))
            entradas.push_back(std::move(e));
        else
            std::fprintf(stderr, "%s: o zlib recusa o fluxo\n", qPrintable(arquivo));
    }
    const QByteArray misto = FluxoDeflate::binarioMisto(8 * 1024 * 1024, 42);
    entradas.push_back({"binario_misto", FluxoDeflate::comprimir(misto, 6), misto});
    return entradas;
}

void rotular(benchmark::State& estado, const Entrada& e)
{
    estado.SetBytesProcessed(estado.iterations() * e.dados.size());
}

void nosso(benchmark::State& estado, const Entrada* e)
{
    for (auto _ : estado) {
        QByteArray saida = Inflate::rawDeflate(e->fluxo, int(e->dados.size()), maximoNaMemoria);
        if (saida.size() != e->dados.size())
            estado.SkipWithError("saída errada");
        benchmark::DoNotOptimize(saida.data());
    }
    rotular(estado, *e);
}

void nossoFluxo(benchmark::State& estado, const Entrada* e)
{
    for (auto _ : estado) {
        qint64 total = 0;
        const bool ok = Inflate::rawDeflateToSink(
            e->fluxo,
            [&](const char* p, qint64 n) {
                benchmark::DoNotOptimize(p);
                total += n;
                return true;
            },
            maximoNaMemoria);
        if (!ok || total != e->dados.size())
            estado.SkipWithError("saída errada");
    }
    rotular(estado, *e);
}

void zlib(benchmark::State& estado, const Entrada* e)
{
    for (auto _ : estado) {
        QByteArray saida(e->dados.size(), Qt::Uninitialized);
        z_stream z = {};
        inflateInit2(&z, -15);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e->fluxo.constData()));
        z.avail_in = uInt(e->fluxo.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = uInt(saida.size());
        const int r = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (r != Z_STREAM_END)
            estado.SkipWithError("zlib falhou");
        benchmark::DoNotOptimize(saida.data());
    }
    rotular(estado, *e);
}

void libdeflate(benchmark::State& estado, const Entrada* e)
{
    for (auto _ : estado) {
        QByteArray saida(e->dados.size(), Qt::Uninitialized);
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        size_t n = 0;
        const libdeflate_result r = libdeflate_deflate_decompress(d, e->fluxo.constData(), size_t(e->fluxo.size()),
                                                                  saida.data(), size_t(saida.size()), &n);
        libdeflate_free_decompressor(d);
        if (r != LIBDEFLATE_SUCCESS || n != size_t(saida.size()))
            estado.SkipWithError("libdeflate falhou");
        benchmark::DoNotOptimize(saida.data());
    }
    rotular(estado, *e);
}

void nossoCrc32(benchmark::State& estado, const Entrada* e)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(OdsWriter::crc32(e->dados.constData(), e->dados.size()));
    rotular(estado, *e);
}

void zlibCrc32(benchmark::State& estado, const Entrada* e)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(e->dados.constData()), uInt(e->dados.size())));
    rotular(estado, *e);
}

// O console de sempre, mais a tabela de razões no fim. Os nomes são
// "operação/entrada/implementação"; vale a mediana quando há repetições.
class RelatorioRazoes : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median"))
                continue;
            const std::string nome = r.run_name.function_name;
            const auto barra = nome.rfind('/');
            const auto it = r.counters.find("bytes_per_second");
            if (barra == std::string::npos || it == r.counters.end())
                continue;
            Vazao& v = vazoes[nome.substr(0, barra)][nome.substr(barra + 1)];
            if (r.run_type == Run::RT_Aggregate || !v.mediana)
                v = {it->second.value, r.run_type == Run::RT_Aggregate};
            if (std::find(ordem.begin(), ordem.end(), nome.substr(0, barra)) == ordem.end())
                ordem.push_back(nome.substr(0, barra));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %10s %10s %10s %12s %12s\n", "vazão (MB/s de saída, CPU)", "nosso", "zlib",
                    "libdeflate", "nosso/zlib", "nosso/libdfl");
        for (const std::string& caso : ordem) {
            const auto& v = vazoes[caso];
            const double nosso = valor(v, "nosso"), z = valor(v, "zlib"), l = valor(v, "libdeflate");
            std::printf("%-40s %10s %10s %10s %12s %12s\n", caso.c_str(), numero(nosso / 1e6, 0).c_str(),
                        numero(z / 1e6, 0).c_str(), numero(l / 1e6, 0).c_str(), numero(nosso / z, 2).c_str(),
                        numero(nosso / l, 2).c_str());
        }
    }

private:
    struct Vazao
    {
        double bytesPorSegundo = 0;
        bool mediana = false;
    };

    // "-" onde não houve medida (o libdeflate não entra no CRC-32).
    static std::string numero(double x, int casas)
    {
        if (!std::isfinite(x) || x <= 0)
            return "-";
        char b[32];
        std::snprintf(b, sizeof b, "%.*f", casas, x);
        return b;
    }

    static double valor(const std::map<std::string, Vazao>& v, const char* quem)
    {
        const auto it = v.find(quem);
        return it == v.end() ? 0.0 : it->second.bytesPorSegundo;
    }

    std::map<std::string, std::map<std::string, Vazao>> vazoes;
    std::vector<std::string> ordem;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    static const std::vector<Entrada> entradas = lerEntradas();
    for (const Entrada& e : entradas) {
        // Uma conferência fora da medida: a saída igual byte a byte.
        if (Inflate::rawDeflate(e.fluxo, int(e.dados.size()), maximoNaMemoria) != e.dados) {
            std::fprintf(stderr, "%s: a nossa saída difere da do zlib\n", e.nome.c_str());
            return 1;
        }
        const std::string caso = "inflate/" + e.nome + "/";
        benchmark::RegisterBenchmark((caso + "nosso").c_str(), nosso, &e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caso + "nossoFluxo").c_str(), nossoFluxo, &e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caso + "zlib").c_str(), zlib, &e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caso + "libdeflate").c_str(), libdeflate, &e)->Unit(benchmark::kMicrosecond);
    }
    for (const Entrada& e : entradas) {
        const std::string caso = "crc32/" + e.nome + "/";
        benchmark::RegisterBenchmark((caso + "nosso").c_str(), nossoCrc32, &e)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((caso + "zlib").c_str(), zlibCrc32, &e)->Unit(benchmark::kMicrosecond);
    }

    RelatorioRazoes relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
