// O LibreOffice sem interface abre e converte para PDF cada tipo de documento
// que gravamos (DOCX retrato e paisagem, com cabeçalho e "Página X de Y",
// XLSX, ODS), numa só execução; o pdftotext lê as páginas numeradas.
#include "consumidor.h"
#include "comum/consumidores.h"

#include <documentos/docxsimples.h>
#include <documentos/odswriter.h>
#include <documentos/xlsxsimples.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstLibreOffice : public QObject
{
    Q_OBJECT

private slots:
    void converteTudoParaPdf();
};

void TstLibreOffice::converteTudoParaPdf()
{
    QTemporaryDir dir;
    const QString corpo = DocxSimples::par(QStringLiteral("Relatório — peças"), QStringLiteral("center"), true, 28, 80)
        + DocxSimples::par(QStringLiteral("Texto & mais\nsegunda linha"), QStringLiteral("both"), false, 22, 160)
        + DocxSimples::tabela({QStringLiteral("Lote"), QStringLiteral("Ocupante")},
                              {{QStringLiteral("Q1-L1"), QStringLiteral("Maria")}}, {2000}, 18)
        + DocxSimples::quebraPagina() + DocxSimples::par(QStringLiteral("Fim"), QStringLiteral("left"), false, 22, 0);
    const QString retrato = dir.filePath(QStringLiteral("retrato.docx"));
    const QString paisagem = dir.filePath(QStringLiteral("paisagem.docx"));
    QVERIFY(DocxSimples::escrever(retrato, corpo, false));
    QVERIFY(DocxSimples::escrever(paisagem, corpo, true));
    const QString numerado = dir.filePath(QStringLiteral("numerado.docx"));
    DocxSimples::FormatoDocumento formato;
    formato.paisagem = true;
    formato.cabecalho = QStringLiteral("Loteamento Jardim & Flores — RELATÓRIO");
    formato.numerarPaginas = true;
    QVERIFY(DocxSimples::escrever(numerado, corpo, formato));

    const QString xlsx = dir.filePath(QStringLiteral("pasta.xlsx"));
    QVERIFY(XlsxSimples::escrever(xlsx, {{QStringLiteral("Cadastro"),
                                          {QStringLiteral("Lote"), QStringLiteral("Área"), QStringLiteral("Data")},
                                          {{QStringLiteral("Q1-L1"), 250.5, QDate(2024, 3, 15)}, {QStringLiteral("Q1-L2"), 7}}},
                                         {QStringLiteral("Outra"), {QStringLiteral("x")}, {}}}));
    const QString ods = dir.filePath(QStringLiteral("planilha.ods"));
    QVERIFY(OdsWriter::writeSpreadsheet(ods, {{QStringLiteral("Lotes"), {{QStringLiteral("Lote"), QStringLiteral("A&B")}}}}));

    const QString saida = dir.filePath(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(saida));
    QString log;
    QVERIFY2(Consumidores::converterParaPdf({retrato, paisagem, numerado, xlsx, ods}, saida, &log), qPrintable(log));
    for (const char* nome : {"retrato.pdf", "paisagem.pdf", "numerado.pdf", "pasta.pdf", "planilha.pdf"}) {
        const QByteArray pdf = Consumidor::lerArquivo(saida + u'/' + QLatin1String(nome));
        QVERIFY2(pdf.startsWith("%PDF-") && pdf.size() > 1000, nome);
    }
    // A página em paisagem é mais larga que alta; a quebra de página dá duas páginas.
    auto caixa = [&](const char* nome) {
        static const QRegularExpression re(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 ([\\d.]+) ([\\d.]+)"));
        const auto m = re.match(QString::fromLatin1(Consumidor::lerArquivo(saida + u'/' + QLatin1String(nome))));
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    };
    QVERIFY(caixa("retrato.pdf").height() > caixa("retrato.pdf").width());
    QVERIFY(caixa("paisagem.pdf").width() > caixa("paisagem.pdf").height());
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
    const QString texto = QString::fromLatin1(Consumidor::lerArquivo(saida + QStringLiteral("/retrato.pdf")));
    int paginas = 0;
    for (auto it = pagina.globalMatch(texto); it.hasNext(); it.next())
        ++paginas;
    QCOMPARE(paginas, 2);

    // Cada página com o cabeçalho no alto e o seu número de um total de 2 no pé.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                  saida + QStringLiteral("/numerado.pdf"), QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(60000) && pdftotext.exitCode() == 0, "pdftotext (poppler-utils)");
    QStringList folhas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar(u'\f'));
    if (!folhas.isEmpty() && folhas.last().trimmed().isEmpty())
        folhas.removeLast();
    QCOMPARE(folhas.size(), 2);
    for (int i = 0; i < folhas.size(); ++i) {
        const QStringList linhas = folhas[i].trimmed().split(u'\n');
        QCOMPARE(linhas.first().trimmed(), formato.cabecalho);
        QCOMPARE(linhas.last().trimmed(), QStringLiteral("Página %1 de 2").arg(i + 1));
    }
}

QTEST_GUILESS_MAIN(TstLibreOffice)
#include "tst_libreoffice.moc"
