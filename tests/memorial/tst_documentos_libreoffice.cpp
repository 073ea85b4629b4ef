// Os documentos dos memoriais abrem no LibreOffice: o Word e o Excel
// convertidos para PDF numa só partida. Memoriais gerados de lotes de verdade
// dão a paginação: cada um começa numa página, nenhuma página fica em branco,
// a assinatura nunca fica sozinha numa página, e toda página traz o
// loteamento e o título no alto e "Página X de Y" no pé. O poppler (pdfinfo,
// pdftotext) conta e lê as páginas.
#include "memoriaisdeexemplo.h"
#include "comum/consumidores.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace LoteMemorial;

namespace {

const QString kLinhaDaAssinatura = QString(41, QLatin1Char('_'));

// Lotes de 12 × 30 m lado a lado na frente da Rua das Flores; o último com
// `verticesNosFundos` vértices a mais nos fundos (uma divisa em ziguezague,
// que faz a tabela de vértices crescer linha a linha).
std::vector<Memorial> memoriaisGerados(int quantidade, int verticesNosFundos = 0)
{
    std::vector<LoteEntrada> lotes;
    for (int i = 0; i < quantidade; ++i) {
        const double x = 12.0 * i;
        LoteEntrada l;
        l.pontos = {{x, 0}, {x + 12, 0}, {x + 12, 30}};
        const int extras = i + 1 == quantidade ? verticesNosFundos : 0;
        for (int k = 1; k <= extras; ++k)
            l.pontos.push_back({x + 12 - 12.0 * k / (extras + 1), 30 + 0.4 * (k % 2)});
        l.pontos.push_back({x, 30});
        l.rotulo = QStringLiteral("Q-A L-%1").arg(i + 1);
        lotes.push_back(l);
    }
    AreaVizinha rua;
    rua.pontos = {{-20, -12}, {12.0 * quantidade + 20, -12}, {12.0 * quantidade + 20, 0}, {-20, 0}};
    rua.nome = QStringLiteral("Sistema Viário");
    rua.viaria = true;
    return gerar(lotes, {rua}, {{QStringLiteral("Rua das Flores"), QPointF(6.0 * quantidade, -6)}}, Opcoes());
}

// Uma página por elemento, o texto que o pdftotext tira dela.
QStringList paginas(const QString& pdf, QString* erro)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000) || info.exitCode() != 0) {
        *erro = QStringLiteral("pdfinfo: ") + QString::fromUtf8(info.readAllStandardError());
        return {};
    }
    const int total = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                          .match(QString::fromUtf8(info.readAllStandardOutput()))
                          .captured(1)
                          .toInt();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!texto.waitForFinished(60000) || texto.exitCode() != 0) {
        *erro = QStringLiteral("pdftotext: ") + QString::fromUtf8(texto.readAllStandardError());
        return {};
    }
    // O pdftotext fecha cada página com um avanço de formulário.
    QStringList r = QString::fromUtf8(texto.readAllStandardOutput()).split(QChar(u'\f'));
    if (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    if (r.size() != total) {
        *erro = QStringLiteral("pdfinfo conta %1 páginas, pdftotext %2").arg(total).arg(r.size());
        return {};
    }
    return r;
}

// Tira de cada página o cabeçalho (o loteamento e o título) e o rodapé
// ("Página X de Y"), que têm de estar lá; vazio com o erro se faltam.
QStringList semCabecalhoNemRodape(const QStringList& paginas, const QString& cabecalho, QString* erro)
{
    QStringList r;
    for (int i = 0; i < paginas.size(); ++i) {
        QStringList linhas = paginas[i].trimmed().split(QLatin1Char('\n'));
        const QString rodape = QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size());
        if (linhas.size() < 2 || linhas.first().trimmed() != cabecalho || linhas.last().trimmed() != rodape) {
            *erro = QStringLiteral("página %1 sem \"%2\" no alto ou \"%3\" no pé:\n%4")
                        .arg(i + 1).arg(cabecalho, rodape, paginas[i]);
            return {};
        }
        r << linhas.mid(1, linhas.size() - 2).join(QLatin1Char('\n'));
    }
    return r;
}

// O texto da página sem as linhas do bloco de assinatura do cabeçalho.
QString semAssinatura(const QString& pagina, const Cabecalho& c)
{
    QStringList bloco = {c.localData.trimmed(), kLinhaDaAssinatura, c.responsavel.trimmed()};
    for (const QString& linha : c.registro.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        bloco << linha.trimmed();
    QStringList resto;
    for (const QString& linha : pagina.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (!l.isEmpty() && !bloco.contains(l))
            resto << l;
    }
    return resto.join(QLatin1Char('\n'));
}

} // namespace

class TstDocumentosLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void libreOfficeAbreOsDois();
    void paginacao_data();
    void paginacao();

private:
    QTemporaryDir dir;
    QString saida;
};

// Todos os documentos vão ao LibreOffice numa partida só, aqui; cada caso
// confere o seu PDF.
struct CasoDePaginacao {
    const char* nome;
    std::vector<Memorial> memoriais;
    bool tabela;
    int paginasEsperadas; // 0: cada memorial em uma ou duas páginas, conforme couber
};

static std::vector<CasoDePaginacao> casosDePaginacao()
{
    std::vector<CasoDePaginacao> casos = {
        {"tres_lotes_com_tabela", memoriaisGerados(3), true, 3},
        {"sete_lotes_sem_tabela", memoriaisGerados(7), false, 7},
        {"sete_lotes_com_tabela", memoriaisGerados(7), true, 7},
        // 50 linhas na tabela do terceiro: ela não cabe com o texto na
        // primeira página e vai inteira, com a assinatura, para a segunda.
        {"tabela_longa_no_terceiro", memoriaisGerados(3, 46), true, 4},
    };
    // Tabelas de 20 a 40 linhas: o fim delas passa pelo pé da página e a
    // assinatura, que sem o keepNext ficaria sozinha, tem de ir com a tabela.
    CasoDePaginacao varredura{"tabela_passando_pelo_pe_da_pagina", {}, true, 0};
    for (int extras = 16; extras <= 36; extras += 2) {
        Memorial m = memoriaisGerados(1, extras).front();
        varredura.memoriais.push_back(m);
    }
    casos.push_back(varredura);
    return casos;
}

static QString caminhoDocx(const QString& pasta, const char* nome)
{
    return QDir(pasta).filePath(QString::fromUtf8(nome) + QStringLiteral(".docx"));
}

static Cabecalho cabecalhoDoCaso(bool tabela)
{
    Cabecalho c = cabecalhoCompleto();
    c.tabela = tabela;
    return c;
}

void TstDocumentosLibreOffice::initTestCase()
{
    QVERIFY(dir.isValid());
    for (const char* programa : {"pdfinfo", "pdftotext"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromUtf8(programa)).isEmpty(),
                 qPrintable(QStringLiteral("%1 (poppler-utils) não foi achado").arg(QString::fromUtf8(programa))));
    QStringList arquivos;
    QString erro;
    for (const CasoDePaginacao& caso : casosDePaginacao()) {
        arquivos << caminhoDocx(dir.path(), caso.nome);
        QVERIFY2(escreverDocx(arquivos.last(), caso.memoriais, cabecalhoDoCaso(caso.tabela), &erro), qPrintable(erro));
    }
    const std::vector<Memorial> ms = {loteUtm(), loteSemNumero()};
    arquivos << dir.filePath(QStringLiteral("memoriais.docx")) << dir.filePath(QStringLiteral("lotes.xlsx"));
    QVERIFY2(escreverDocx(arquivos[arquivos.size() - 2], ms, cabecalhoCompleto(), &erro), qPrintable(erro));
    QVERIFY2(escreverXlsx(arquivos.last(), ms, &erro), qPrintable(erro));

    saida = dir.filePath(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(saida));
    QString log;
    QVERIFY2(Consumidores::converterParaPdf(arquivos, saida, &log), qPrintable(log));
}

// O Word de exemplo sai com uma página por memorial; o Excel abre.
void TstDocumentosLibreOffice::libreOfficeAbreOsDois()
{
    QByteArray pdfs[2];
    for (int k = 0; k < 2; ++k) {
        QFile pdf(QDir(saida).filePath(k == 0 ? QStringLiteral("memoriais.pdf") : QStringLiteral("lotes.pdf")));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
        pdfs[k] = pdf.readAll();
        QVERIFY(pdfs[k].startsWith("%PDF"));
    }
    // O LibreOffice grava o total de páginas em /Count.
    const QRegularExpression contagem(QStringLiteral("/Count (\\d+)"));
    QCOMPARE(contagem.match(QString::fromLatin1(pdfs[0])).captured(1), QStringLiteral("2"));
}

void TstDocumentosLibreOffice::paginacao_data()
{
    QTest::addColumn<int>("caso");
    const std::vector<CasoDePaginacao> casos = casosDePaginacao();
    for (size_t i = 0; i < casos.size(); ++i)
        QTest::newRow(casos[i].nome) << int(i);
}

// Cada memorial começa no alto de uma página e acaba na assinatura; nenhuma
// página em branco; a página da assinatura tem mais que a assinatura.
void TstDocumentosLibreOffice::paginacao()
{
    QFETCH(int, caso);
    const CasoDePaginacao c = casosDePaginacao()[size_t(caso)];
    const Cabecalho cabecalho = cabecalhoDoCaso(c.tabela);
    QString erro;
    const QString pdf = QDir(saida).filePath(QString::fromUtf8(c.nome) + QStringLiteral(".pdf"));
    const QStringList ps = semCabecalhoNemRodape(paginas(pdf, &erro), QStringLiteral("Loteamento Jardim das Flores — MEMORIAL DESCRITIVO"), &erro);
    QVERIFY2(!ps.isEmpty(), qPrintable(erro));
    if (c.paginasEsperadas > 0)
        QCOMPARE(ps.size(), c.paginasEsperadas);

    // Página em que cada memorial começa, pelo título logo abaixo de "MEMORIAL DESCRITIVO".
    std::vector<int> inicios;
    for (int p = 0; p < ps.size(); ++p) {
        QVERIFY2(!ps[p].trimmed().isEmpty(), qPrintable(QStringLiteral("página %1 em branco").arg(p + 1)));
        if (ps[p].trimmed().startsWith(QStringLiteral("MEMORIAL DESCRITIVO")))
            inicios.push_back(p);
    }
    QCOMPARE(inicios.size(), c.memoriais.size());
    QCOMPARE(inicios.front(), 0);
    for (size_t i = 0; i < c.memoriais.size(); ++i) {
        const int primeira = inicios[i];
        const int ultima = i + 1 < inicios.size() ? inicios[i + 1] - 1 : int(ps.size()) - 1;
        const QString onde = QStringLiteral("%1, páginas %2 a %3").arg(c.memoriais[i].titulo).arg(primeira + 1).arg(ultima + 1);
        QVERIFY2(ps[primeira].contains(c.memoriais[i].titulo), qPrintable(onde));
        QVERIFY2(ultima - primeira <= 1, qPrintable(onde));
        // A assinatura só na última página do memorial, e não sozinha.
        for (int p = primeira; p < ultima; ++p)
            QVERIFY2(!ps[p].contains(kLinhaDaAssinatura), qPrintable(onde));
        QVERIFY2(ps[ultima].contains(kLinhaDaAssinatura), qPrintable(onde));
        QVERIFY2(ps[ultima].contains(QStringLiteral("CREA-SP 000000")), qPrintable(onde));
        QVERIFY2(!semAssinatura(ps[ultima], cabecalho).isEmpty(), qPrintable(QStringLiteral("assinatura sozinha: ") + onde));
    }
}

QTEST_GUILESS_MAIN(TstDocumentosLibreOffice)
#include "tst_documentos_libreoffice.moc"
