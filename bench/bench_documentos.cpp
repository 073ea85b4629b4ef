// Decodificação DEFLATE e CRC-32 lado a lado com o zlib, nas mesmas entradas:
// 8 MiB de XML das nossas planilhas e 8 MiB de binário misto, comprimidos pelo
// zlib no nível 6.
#include <documentos/inflate.h>
#include <documentos/crc32.h>
#include <tests/documentos/fluxodeflate.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

constexpr qint64 tamanho = 8 * 1024 * 1024;

struct Entrada
{
    QByteArray dados;
    QByteArray fluxo;
};

const Entrada& entrada(int tipo)
{
    static const Entrada xml = [] {
        const QByteArray d = FluxoDeflate::xmlDePlanilha(tamanho);
        return Entrada{d, FluxoDeflate::comprimir(d, 6)};
    }();
    static const Entrada binario = [] {
        const QByteArray d = FluxoDeflate::binarioMisto(tamanho, 42);
        return Entrada{d, FluxoDeflate::comprimir(d, 6)};
    }();
    return tipo == 0 ? xml : binario;
}

void rotular(benchmark::State& estado, const Entrada& e)
{
    estado.SetBytesProcessed(estado.iterations() * e.dados.size());
    estado.SetLabel(estado.range(0) == 0 ? "xml" : "binario");
}

void nossoRawDeflate(benchmark::State& estado)
{
    const Entrada& e = entrada(int(estado.range(0)));
    for (auto _ : estado) {
        QByteArray saida = Inflate::rawDeflate(e.fluxo, int(e.dados.size()), int(e.dados.size()));
        if (saida.size() != e.dados.size())
            estado.SkipWithError("saída errada");
        benchmark::DoNotOptimize(saida.data());
    }
    rotular(estado, e);
}

void nossoRawDeflateToSink(benchmark::State& estado)
{
    const Entrada& e = entrada(int(estado.range(0)));
    for (auto _ : estado) {
        qint64 total = 0;
        const bool ok = Inflate::rawDeflateToSink(
            e.fluxo,
            [&](const char* p, qint64 n) {
                benchmark::DoNotOptimize(p);
                total += n;
                return true;
            },
            e.dados.size());
        if (!ok || total != e.dados.size())
            estado.SkipWithError("saída errada");
    }
    rotular(estado, e);
}

// O zlib no seu melhor caso: uma chamada, saída inteira num buffer já alocado.
void zlibInflate(benchmark::State& estado)
{
    const Entrada& e = entrada(int(estado.range(0)));
    z_stream z = {};
    inflateInit2(&z, -15);
    for (auto _ : estado) {
        QByteArray saida(e.dados.size(), Qt::Uninitialized);
        inflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.fluxo.constData()));
        z.avail_in = uInt(e.fluxo.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = uInt(saida.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END)
            estado.SkipWithError("zlib falhou");
        benchmark::DoNotOptimize(saida.data());
    }
    inflateEnd(&z);
    rotular(estado, e);
}

void nossoCrc32(benchmark::State& estado)
{
    const Entrada& e = entrada(int(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(OdsWriter::crc32(e.dados.constData(), e.dados.size()));
    rotular(estado, e);
}

void zlibCrc32(benchmark::State& estado)
{
    const Entrada& e = entrada(int(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(e.dados.constData()), uInt(e.dados.size())));
    rotular(estado, e);
}

} // namespace

BENCHMARK(nossoRawDeflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(nossoRawDeflateToSink)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(zlibInflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(nossoCrc32)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(zlibCrc32)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
