// Núcleo grande, de até 10.000 lotes: o CSV do campo nos dois sentidos, a
// planilha do cadastro e os relatórios do Word precisam ficar bem abaixo de
// um segundo e crescer em linha com o número de lotes. A mesma planilha é
// gravada também pelo libxlsxwriter, como régua.
#include "reurb/ocupante_p.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <xlsxwriter.h>

#include <cstring>

namespace {

using namespace Reurb;

const Config kConfig{kSalarioPadrao, kLimitePadrao};

// Lotes de 100 quadras; quase todos com ficha completa, alguns vagos, ausentes
// ou sem ficha, como num núcleo no meio do cadastro.
struct Nucleo {
    std::vector<LoteInfo> lotes;
    QList<QString> chaves;
    Cadastro cadastro;
};

Ocupante fichaDoLote(int i)
{
    Ocupante o;
    switch (i % 20) {
    case 7: o.situacao = QStringLiteral("Lote vago"); return o;
    case 13: return o;
    case 17: o.situacao = QStringLiteral("Ausente — voltar"); break;
    default: o.situacao = QStringLiteral("Cadastrado"); break;
    }
    o.titular = QStringLiteral("Maria da Conceição Ocupante %1").arg(i);
    o.cpf = formatarCpf(QStringLiteral("%1").arg(10000000000LL + 7919LL * i));
    o.rg = QStringLiteral("%1-X").arg(12000000 + i);
    o.estadoCivil = i % 3 ? QStringLiteral("Casado(a)") : QStringLiteral("Solteiro(a)");
    if (i % 3) {
        o.conjuge = QStringLiteral("José \"Zé\" Ocupante %1").arg(i);
        o.cpfConjuge = formatarCpf(QStringLiteral("%1").arg(20000000000LL + 104729LL * i));
    }
    o.profissao = QStringLiteral("Pedreiro");
    o.telefone = QStringLiteral("(15) 99%1").arg(1000000 + i);
    o.renda = 900.0 + (i * 37) % 12000 + 0.5;
    o.moradores = 1 + i % 7;
    o.endereco = QStringLiteral("Rua das Flores; travessa %1").arg(i % 40);
    o.numero = QString::number(i % 500);
    o.ocupaDesde = 1970 + i % 55;
    o.uso = QStringLiteral("Residencial");
    o.padrao = QStringLiteral("Alvenaria");
    o.documento = QStringLiteral("Contrato de compra e venda");
    o.areaConstruida = 40.0 + i % 150 + 0.25;
    o.obs = i % 5 ? QString() : QStringLiteral("muro nos fundos, portão de ferro");
    return o;
}

Nucleo nucleo(int tamanho)
{
    Nucleo n;
    for (int i = 0; i < tamanho; ++i) {
        const QString quadra = QString::number(i / 100 + 1);
        const QString lote = QStringLiteral("%1").arg(i % 100 + 1, 2, 10, QLatin1Char('0'));
        const QString chave = QStringLiteral("Q-%1 L-%2").arg(quadra, lote);
        n.lotes.push_back({chave, quadra, lote, 125.0 + i % 300 + 0.375});
        n.chaves.append(chave);
        const Ocupante o = fichaDoLote(i);
        if (!vazio(o))
            n.cadastro[chave] = o;
    }
    return n;
}

const Nucleo& nucleoDe(int tamanho)
{
    static std::map<int, Nucleo> cache;
    auto it = cache.find(tamanho);
    if (it == cache.end())
        it = cache.emplace(tamanho, nucleo(tamanho)).first;
    return it->second;
}

QString arquivo(const char* nome)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromUtf8(nome));
}

// Lotes por segundo e, para os documentos, o tamanho do arquivo gravado.
void porLote(benchmark::State& estado, const QString& gravado = QString())
{
    estado.SetComplexityN(estado.range(0));
    estado.counters["lotes/s"] = benchmark::Counter(double(estado.iterations() * estado.range(0)),
                                                    benchmark::Counter::kIsRate);
    if (!gravado.isEmpty())
        estado.counters["MB"] = double(QFileInfo(gravado).size()) / 1e6;
}

void BM_Csv(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(csv(n.cadastro, n.chaves));
    porLote(estado);
}

void BM_ImportarCsv(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    const QString texto = csv(n.cadastro, n.chaves);
    for (auto _ : estado) {
        Cadastro lido;
        QList<QString> naoAchados;
        const int aplicadas = importarCsv(texto, &lido, &naoAchados, n.chaves);
        if (aplicadas != int(n.chaves.size()))
            estado.SkipWithError("o CSV não voltou inteiro");
        benchmark::DoNotOptimize(lido);
    }
    porLote(estado);
}

void BM_EscreverXlsx(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    const QString caminho = arquivo("cadastro.xlsx");
    for (auto _ : estado) {
        if (!escreverXlsx(caminho, n.lotes, n.cadastro, kConfig))
            estado.SkipWithError("falha ao gravar a planilha");
    }
    porLote(estado, caminho);
}

// As mesmas 25 células que a planilha do cadastro grava, pelo libxlsxwriter:
// números com os mesmos formatos, texto vazio e zero sem célula.
void linhaLibxlsxwriter(lxw_worksheet* aba, lxw_row_t linha, const LoteInfo& lote, const Ocupante& o,
                        lxw_format* decimal, lxw_format* inteiro)
{
    lxw_col_t col = 0;
    const auto texto = [&](const QString& s) {
        if (!s.isEmpty())
            worksheet_write_string(aba, linha, col, s.toUtf8().constData(), nullptr);
        ++col;
    };
    const auto numero = [&](double v, lxw_format* formato) {
        if (v > 0)
            worksheet_write_number(aba, linha, col, v, formato);
        ++col;
    };
    texto(lote.quadra);
    texto(lote.lote);
    texto(lote.chave);
    worksheet_write_number(aba, linha, col++, lote.area, decimal);
    for (int i = 0; i < kTotalCampos; ++i) {
        const QLatin1String chave(kCampos[i].campo);
        if (chave == QLatin1String("renda"))
            numero(o.renda, decimal);
        else if (chave == QLatin1String("moradores"))
            numero(o.moradores, inteiro);
        else if (chave == QLatin1String("ocupaDesde"))
            numero(o.ocupaDesde, inteiro);
        else if (chave == QLatin1String("areaConstruida"))
            numero(o.areaConstruida, decimal);
        else
            texto(textoCampo(o, i));
    }
    texto(nomeModalidade(modalidade(o, kConfig)));
    texto(pendencias(o).join(QStringLiteral(", ")));
}

// range(1): 0 = modo normal (strings compartilhadas), 1 = constant_memory (strings em linha, como a nossa).
void BM_Libxlsxwriter(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    const QByteArray caminho = arquivo("libxlsxwriter.xlsx").toUtf8();
    QList<QByteArray> cabecalho = {"Quadra", "Lote", "Identificação", "Área do lote (m²)"};
    for (const Campo& c : kCampos)
        cabecalho.append(c.nomeColuna);
    cabecalho << "Modalidade" << "Pendências";
    lxw_workbook_options opcoes = {};
    opcoes.constant_memory = uint8_t(estado.range(1));
    const Ocupante semFicha;
    for (auto _ : estado) {
        lxw_workbook* livro = workbook_new_opt(caminho.constData(), &opcoes);
        lxw_worksheet* aba = workbook_add_worksheet(livro, "Cadastro de ocupantes");
        lxw_format* negrito = workbook_add_format(livro);
        format_set_bold(negrito);
        lxw_format* decimal = workbook_add_format(livro);
        format_set_num_format(decimal, "#,##0.0000");
        lxw_format* inteiro = workbook_add_format(livro);
        format_set_num_format_index(inteiro, 1);
        worksheet_set_column(aba, 0, 29, 18, nullptr);
        for (lxw_col_t c = 0; c < lxw_col_t(cabecalho.size()); ++c)
            worksheet_write_string(aba, 0, c, cabecalho[c].constData(), negrito);
        lxw_row_t linha = 1;
        for (const LoteInfo& lote : n.lotes) {
            const auto it = n.cadastro.find(lote.chave);
            linhaLibxlsxwriter(aba, linha++, lote, it != n.cadastro.end() ? it->second : semFicha, decimal, inteiro);
        }
        if (workbook_close(livro) != LXW_NO_ERROR)
            estado.SkipWithError("libxlsxwriter falhou");
    }
    porLote(estado, QString::fromUtf8(caminho));
}

Cabecalho cabecalhoDoc()
{
    return {QStringLiteral("Núcleo Vila Esperança"), QStringLiteral("Itapeva/SP"), QStringLiteral("Fulano de Tal"),
            QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000"), QStringLiteral("Itapeva/SP, 14 de dezembro de 2026")};
}

void BM_ListagemCrf(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    const QString caminho = arquivo("listagem.docx");
    for (auto _ : estado) {
        if (!listagemCrf(caminho, n.lotes, n.cadastro, kConfig, cabecalhoDoc()))
            estado.SkipWithError("falha ao gravar a listagem");
    }
    porLote(estado, caminho);
}

void BM_Fichas(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    const QString caminho = arquivo("fichas.docx");
    for (auto _ : estado) {
        if (!fichas(caminho, n.lotes, n.cadastro, kConfig, cabecalhoDoc()))
            estado.SkipWithError("falha ao gravar as fichas");
    }
    porLote(estado, caminho);
}

// Régua da máquina: só tocar páginas novas do tamanho do arquivo das fichas,
// como qualquer gravador que monte o documento na memória precisa fazer ao
// menos uma vez. Numa máquina virtual cada falta de página custa caro.
void BM_PaginasNovas(benchmark::State& estado)
{
    const Nucleo& n = nucleoDe(int(estado.range(0)));
    const QString caminho = arquivo("fichas_regua.docx");
    if (!fichas(caminho, n.lotes, n.cadastro, kConfig, cabecalhoDoc())) {
        estado.SkipWithError("falha ao gravar as fichas");
        return;
    }
    const size_t tamanho = size_t(QFileInfo(caminho).size());
    for (auto _ : estado) {
        void* p = mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            estado.SkipWithError("mmap falhou");
            break;
        }
        std::memset(p, 1, tamanho);
        benchmark::ClobberMemory();
        munmap(p, tamanho);
    }
    porLote(estado, caminho);
}

// 1.250, 2.500, 5.000 e 10.000 lotes: o ajuste O(N) mostra se o crescimento é linear.
// Tempo de CPU do processo inteiro (o Qt e o zlib podem trabalhar em outras linhas).
void tamanhos(benchmark::internal::Benchmark* b)
{
    b->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Complexity(
        benchmark::oN);
}

// Os documentos vão para o disco: a pessoa espera o relógio de parede, que
// decide as voltas; a CPU do processo segue na coluna ao lado.
void gravacoes(benchmark::internal::Benchmark* b)
{
    tamanhos(b);
    b->UseRealTime();
}

BENCHMARK(BM_Csv)->Apply(tamanhos);
BENCHMARK(BM_ImportarCsv)->Apply(tamanhos);
BENCHMARK(BM_EscreverXlsx)->Apply(gravacoes);
BENCHMARK(BM_Libxlsxwriter)
    ->ArgsProduct({{1250, 2500, 5000, 10000}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListagemCrf)->Apply(gravacoes);
BENCHMARK(BM_Fichas)->Apply(gravacoes);
BENCHMARK(BM_PaginasNovas)->Apply(tamanhos);

} // namespace

BENCHMARK_MAIN();
