// Planilha ODS: os membros byte a byte, "mimetype" primeiro e armazenado, e
// a leitura pelo zipfile do Python.
#include "consumidor.h"
#include "comum/consumidores.h"

#include <documentos/odswriter.h>
#include <documentos/zip.h>

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixed prefix that every content.xml must start with, byte for byte. conteudo() compares the
// whole part, so any change to the namespaces or the version attribute in the writer must also be
// made here.
const QString cabecaConteudo = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">\n"
    "<office:body><office:spreadsheet>\n");
// Closing suffix. With no sheets, the expected content.xml is just cabecaConteudo followed by
// this.
const QString fimConteudo = QStringLiteral("</office:spreadsheet></office:body></office:document-content>\n");

// Builds the expected string cell for one value. The text is concatenated as is, so callers must
// pass it already XML-escaped, as the second conteudo_data case does.
QString celula(const QString& texto)
{
    return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>") + texto
        + QStringLiteral("</text:p></table:table-cell>");
}

} // namespace

class TstOds : public QObject
{
    Q_OBJECT

private slots:
    void membros();
    void conteudo_data();
    void conteudo();
    void zipfileLe();
    void falhaDeGravacao();

private:
    // Writes sheets to p.ods in the temporary directory, overwriting any earlier run, and returns
    // the archive members as (name, bytes) pairs in archive order. A failed write yields an empty
    // list, so the callers' size check or value() lookup fails instead of indexing past the end.
    QList<QPair<QString, QByteArray>> gravar(const QList<OdsWriter::Sheet>& sheets);
    // Created with the test object; every file the slots write goes under it.
    QTemporaryDir dir;
};

QList<QPair<QString, QByteArray>> TstOds::gravar(const QList<OdsWriter::Sheet>& sheets)
{
    const QString caminho = dir.filePath(QStringLiteral("p.ods"));
    if (!OdsWriter::writeSpreadsheet(caminho, sheets))
        return {};
    return OdsWriter::readZip(Consumidor::lerArquivo(caminho));
}

void TstOds::membros()
{
    // Even with no sheets the writer is expected to produce all five members, in this fixed order
    // with mimetype first.
    const auto m = gravar({});
    QCOMPARE(m.size(), 5);
    QCOMPARE(m[0].first, QStringLiteral("mimetype"));
    QCOMPARE(m[0].second, QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    QCOMPARE(m[1].first, QStringLiteral("META-INF/manifest.xml"));
    QCOMPARE(m[1].second,
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                        "manifest:version=\"1.2\">\n"
                        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
                        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
                        "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
                        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
                        "</manifest:manifest>\n"));
    QCOMPARE(m[2].first, QStringLiteral("content.xml"));
    // Sem tabelas: um corpo de planilha vazio.
    QCOMPARE(QString::fromUtf8(m[2].second), cabecaConteudo + fimConteudo);
    QCOMPARE(m[3].first, QStringLiteral("meta.xml"));
    QCOMPARE(m[3].second,
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                        "office:version=\"1.2\"><office:meta/></office:document-meta>\n"));
    QCOMPARE(m[4].first, QStringLiteral("styles.xml"));
    QCOMPARE(m[4].second,
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                        "office:version=\"1.2\"><office:styles/></office:document-styles>\n"));
}

void TstOds::conteudo_data()
{
    QTest::addColumn<QList<OdsWriter::Sheet>>("sheets");
    QTest::addColumn<QString>("tabelas");

    // Besides the escaped & in the sheet name, the empty string between two values becomes the
    // self-closing table-cell, which keeps y in the third column.
    QTest::addRow("nome com &, célula vazia no meio")
        << QList<OdsWriter::Sheet>{{"A&B", {{"x", "", "y"}}}}
        << "<table:table table:name=\"A&amp;B\">\n<table:table-row>" + celula("x") + "<table:table-cell/>" + celula("y")
               + "</table:table-row>\n</table:table>\n";
    // Apostrophes become &apos; in both the name and the text, and the control character \x01 is
    // dropped, so the cell ends in &amp; right after the space.
    QTest::addRow("escape com apóstrofo e caracteres proibidos")
        << QList<OdsWriter::Sheet>{{"'q'", {{QStringLiteral("<a> \"b\" 'c' \x01&")}}}}
        << "<table:table table:name=\"&apos;q&apos;\">\n<table:table-row>"
               + celula("&lt;a&gt; &quot;b&quot; &apos;c&apos; &amp;") + "</table:table-row>\n</table:table>\n";
    // An empty row still yields an empty table-row element, and a sheet with no rows yields a
    // table element with no rows at all.
    QTest::addRow("duas tabelas, linha vazia")
        << QList<OdsWriter::Sheet>{{"Um", {{}, {"ação"}}}, {"Dois", {}}}
        << "<table:table table:name=\"Um\">\n<table:table-row></table:table-row>\n<table:table-row>" + celula("ação")
               + "</table:table-row>\n</table:table>\n<table:table table:name=\"Dois\">\n</table:table>\n";
}

void TstOds::conteudo()
{
    QFETCH(QList<OdsWriter::Sheet>, sheets);
    QFETCH(QString, tabelas);
    // value(2) returns an empty pair when writing failed, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(QString::fromUtf8(gravar(sheets).value(2).second), cabecaConteudo + tabelas + fimConteudo);
}

void TstOds::zipfileLe()
{
    const QString caminho = dir.filePath(QStringLiteral("python.ods"));
    QVERIFY(OdsWriter::writeSpreadsheet(caminho, {{"Lotes", {{"Lote", "Área"}, {"Q1-L1", "250,00"}}}}));
    const QByteArray ods = Consumidor::lerArquivo(caminho);
    // O ODF exige "mimetype" como primeiro membro, armazenado, logo depois do cabeçalho local.
    QCOMPARE(ods.mid(30, 8 + 46), QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));
    MORVANE_SO_COM_CONSUMIDORES();
    QString erro;
    const QJsonObject lido = Consumidor::python(QStringLiteral("zip_ler.py"), {caminho}, {}, &erro);
    QVERIFY2(!lido.isEmpty(), qPrintable(erro));
    // zipfile's testzip gives None when every member's CRC matches, so a null here means no member
    // was reported bad.
    QVERIFY(lido[QLatin1String("testzip")].isNull());
    QCOMPARE(lido[QLatin1String("nomes")].toArray(),
             QJsonArray({"mimetype", "META-INF/manifest.xml", "content.xml", "meta.xml", "styles.xml"}));
    // zipfile uses method 0 for stored members, so every member, not only mimetype, is expected to
    // be uncompressed.
    QCOMPARE(lido[QLatin1String("metodos")].toArray(), QJsonArray({0, 0, 0, 0, 0}));
    QCOMPARE(Consumidor::unzipTeste(caminho), 0);
}

void TstOds::falhaDeGravacao()
{
    QString erro;
    // The folder nao is never created, so creating the file fails. Only the message prefix is
    // checked, because the rest of the message depends on the path.
    QVERIFY(!OdsWriter::writeSpreadsheet(dir.filePath(QStringLiteral("nao/existe.ods")), {}, &erro));
    QVERIFY(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo: ")));
}

QTEST_GUILESS_MAIN(TstOds)
#include "tst_ods.moc"
