// Todos os documentos da REURB abrem no LibreOffice: a planilha e os três
// relatórios convertidos para PDF numa só partida, com as páginas esperadas.
#include "comum/consumidores.h"
#include "reurb/reurb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Reurb;

// Writes the spreadsheet and the three reports for a small cadastro, converts all four to PDF in
// one Consumidores::converterParaPdf call, and then checks each PDF's pages. paginasDoPdf scans
// the raw PDF text for page objects and reads each page's MediaBox width and height in points. The
// listing must be landscape A4, and the forms file must have exactly three portrait pages, one per
// lot, including the vacant lot and the lot with no record.
struct Pagina {
    double largura = 0;
    double altura = 0;
};

// Páginas de um PDF pelos seus objetos /Type /Page e as suas /MediaBox.
static QList<Pagina> paginasDoPdf(const QString& caminho)
{
    QFile f(caminho);
    // An unreadable or non-PDF file gives an empty list, which the callers' emptiness or count
    // checks reject.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so binary streams cannot break the decoding.
    const QString texto = QString::fromLatin1(f.readAll());
    if (!texto.startsWith(QLatin1String("%PDF-")))
        return {};
    // The lookahead rejects /Pages and longer names that start with /Page.
    static const QRegularExpression pagina(QStringLiteral(R"(/Type\s*/Page(?![s\w]))"));
    static const QRegularExpression caixa(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    QList<Pagina> paginas;
    for (auto it = pagina.globalMatch(texto); it.hasNext();) {
        // Takes the text from the nearest "obj" before the match up to the next "endobj"; a page
        // without an inline MediaBox starting at 0 0 gets 0 × 0 and fails the size checks.
        const qsizetype inicio = texto.lastIndexOf(QLatin1String("obj"), it.next().capturedStart());
        const qsizetype fim = texto.indexOf(QLatin1String("endobj"), inicio);
        const QRegularExpressionMatch m = caixa.match(texto.mid(inicio, fim - inicio));
        paginas.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return paginas;
}

class TstReurbPdf : public QObject {
    Q_OBJECT
private slots:
    void abremNoLibreOffice();
};

void TstReurbPdf::abremNoLibreOffice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::vector<LoteInfo> lotes = {{"Q-A L-01", "A", "01", 250.5}, {"Q-A L-02", "A", "02", 125.0},
                                         {"L-SN01", "", "SN01", 99.0}};
    Cadastro cadastro;
    // The name carries characters that are special in XML and still has to survive writing and
    // conversion.
    cadastro["Q-A L-01"].titular = QStringLiteral("Ana <Souza> & \"filhos\"");
    cadastro["Q-A L-01"].estadoCivil = QStringLiteral("Casado(a)");
    cadastro["Q-A L-01"].conjuge = QStringLiteral("Maria");
    cadastro["Q-A L-01"].renda = 1200;
    cadastro["Q-A L-01"].moradores = 4;
    // The vacant lot and the recordless L-SN01 each still get a form page, hence three pages.
    cadastro["Q-A L-02"].situacao = QStringLiteral("Lote vago");
    const Config config{kSalarioPadrao, kLimitePadrao};
    const Cabecalho cab{QStringLiteral("Vila Esperança"), QStringLiteral("Itapeva/SP"), QStringLiteral("Fulano"),
                        QStringLiteral("Eng.\nCREA 1"), QStringLiteral("Itapeva/SP, 14 de dezembro de 2026")};

    const QString planilha = dir.filePath(QStringLiteral("cadastro.xlsx"));
    const QString listagem = dir.filePath(QStringLiteral("listagem.docx"));
    const QString formularios = dir.filePath(QStringLiteral("fichas.docx"));
    const QString relatorio = dir.filePath(QStringLiteral("pecas.docx"));
    QVERIFY(escreverXlsx(planilha, lotes, cadastro, config));
    QVERIFY(listagemCrf(listagem, lotes, cadastro, config, cab));
    QVERIFY(fichas(formularios, lotes, cadastro, config, cab));
    QVERIFY(relatorioPecas(relatorio, pecas(), cab));

    const QString saida = dir.filePath(QStringLiteral("pdf"));
    QString erro;
    // One call converts all four files into the pdf folder, each under its base name with a .pdf
    // extension.
    QVERIFY2(Consumidores::converterParaPdf({planilha, listagem, formularios, relatorio}, saida, &erro), qPrintable(erro));

    const auto pdf = [&](const char* nome) { return paginasDoPdf(saida + u'/' + QLatin1String(nome)); };
    QVERIFY(!pdf("cadastro.pdf").isEmpty());
    // A4 em pontos: 595 × 842, deitado na listagem.
    const QList<Pagina> paginasListagem = pdf("listagem.pdf");
    QVERIFY(!paginasListagem.isEmpty());
    for (const Pagina& p : paginasListagem) {
        QCOMPARE(qRound(p.largura), 842);
        QCOMPARE(qRound(p.altura), 595);
    }
    // Uma ficha por página, de pé.
    const QList<Pagina> paginasFichas = pdf("fichas.pdf");
    QCOMPARE(paginasFichas.size(), 3);
    for (const Pagina& p : paginasFichas) {
        QCOMPARE(qRound(p.largura), 595);
        QCOMPARE(qRound(p.altura), 842);
    }
    QVERIFY(!pdf("pecas.pdf").isEmpty());
}

QTEST_GUILESS_MAIN(TstReurbPdf)
#include "tst_reurb_pdf.moc"
