// Os documentos dos memoriais abrem no LibreOffice: o Word e o Excel
// convertidos para PDF numa só partida, uma página por memorial no Word.
#include "memoriaisdeexemplo.h"
#include "comum/consumidores.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace LoteMemorial;

class TstDocumentosLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void libreOfficeAbreOsDois();

private:
    QTemporaryDir dir;
};

// Uma só execução do LibreOffice converte os dois; o Word sai com uma página por memorial.
void TstDocumentosLibreOffice::libreOfficeAbreOsDois()
{
    const QString docx = dir.filePath(QStringLiteral("memoriais.docx"));
    const QString xlsx = dir.filePath(QStringLiteral("lotes.xlsx"));
    const std::vector<Memorial> ms = {loteUtm(), loteSemNumero()};
    QString erro;
    QVERIFY2(escreverDocx(docx, ms, cabecalhoCompleto(), &erro), qPrintable(erro));
    QVERIFY2(escreverXlsx(xlsx, ms, &erro), qPrintable(erro));

    const QString saida = dir.filePath(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(saida));
    QString log;
    QVERIFY2(Consumidores::converterParaPdf({docx, xlsx}, saida, &log), qPrintable(log));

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

QTEST_GUILESS_MAIN(TstDocumentosLibreOffice)
#include "tst_documentos_libreoffice.moc"
