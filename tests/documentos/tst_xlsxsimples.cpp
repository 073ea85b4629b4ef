// Pasta XLSX: as partes byte a byte e a leitura pelo openpyxl (valores,
// tipos, formatos de número, cabeçalho em negrito, nomes das abas).
#include "consumidor.h"
#include "comum/consumidores.h"

#include <documentos/zip.h>
#include <documentos/xlsxsimples.h>

#include <QDate>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// XML declaration, ending in CRLF, that every part is expected to start with; partesFixas and
// abasDeCelulas prepend it to each expected part.
const char* declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Writes abas with escrever and reopens the file through OdsWriter::readZip, used here as a
// generic ZIP reader. A failed write returns an empty list, so value(n) gives an empty pair.
QList<QPair<QString, QByteArray>> gravarELer(const QList<XlsxSimples::Aba>& abas, const QString& caminho)
{
    if (!XlsxSimples::escrever(caminho, abas))
        return {};
    return OdsWriter::readZip(Consumidor::lerArquivo(caminho));
}

// Returns the text between <sheetData> and </sheetData>, skipping the 11 characters of the opening
// tag. For an empty part the start becomes 10 and mid() returns an empty string, so a failed write
// shows up as a mismatch rather than a crash.
QString linhasDe(const QByteArray& planilha)
{
    const QString xml = QString::fromUtf8(planilha);
    const qsizetype inicio = xml.indexOf(QLatin1String("<sheetData>")) + 11;
    return xml.mid(inicio, xml.indexOf(QLatin1String("</sheetData>")) - inicio);
}

} // namespace

class TstXlsxSimples : public QObject
{
    Q_OBJECT

private slots:
    void partesFixas();
    void abasDeCelulas();
    void celulas_data();
    void celulas();
    void colunasAlemDoZ();
    void nomeDaAba_data();
    void nomeDaAba();
    void openpyxlLe();
    void falhaDeGravacao();

private:
    // Shared by all slots. Files with the same name, such as celulas.xlsx used by abasDeCelulas
    // and by every celulas row, are overwritten on each write.
    QTemporaryDir dir;
};

void TstXlsxSimples::partesFixas()
{
    // Neither sheet has a header or rows, so only the fixed parts and the empty-sheet skeleton are
    // checked, including the default columns 1 to 30 at width 18.
    XlsxSimples::Aba a{QStringLiteral("Um"), {}, {}};
    XlsxSimples::Aba b{QStringLiteral("Dois & <três>"), {}, {}};
    const auto partes = gravarELer({a, b}, dir.filePath(QStringLiteral("fixas.xlsx")));
    QStringList nomes;
    for (const auto& p : partes)
        nomes.append(p.first);
    // With escrever, styles.xml comes before the sheets; with escreverCelulas, in abasDeCelulas,
    // it comes after them.
    QCOMPARE(nomes, (QStringList{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                 "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}));
    const QByteArray d = declaracao;
    QCOMPARE(partes[0].second,
             d + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                 "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                 "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                 "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>");
    QCOMPARE(partes[1].second,
             d + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // Sheet N gets r:id rId(N+1) because rId1 is taken by styles in workbook.xml.rels. The name
    // keeps all its characters but is XML-escaped.
    QCOMPARE(partes[2].second,
             d + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"Um\" sheetId=\"1\" r:id=\"rId2\"/>"
                 "<sheet name=\"Dois &amp; &lt;três&gt;\" sheetId=\"2\" r:id=\"rId3\"/></sheets></workbook>");
    QCOMPARE(partes[3].second,
             d + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    // The cellXfs indices are the s values seen in sheets: 0 plain text, 1 bold header, 2 the
    // custom #,##0.0000 format 164 for doubles, 3 numFmtId 14 for dates, 4 numFmtId 1 for
    // integers. openpyxlLe reads 3 and 4 back as mm-dd-yy and 0.
    QCOMPARE(partes[4].second,
             d + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.0000\"/></numFmts>"
                 "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                 "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                 "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                 "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                 "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                 "<cellXfs count=\"5\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                 "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
                 "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                 "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                 "<xf numFmtId=\"1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                 "</cellXfs></styleSheet>");
    // Cabeçalho vazio: ainda uma linha 1 vazia.
    QCOMPARE(partes[5].second,
             d + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<cols><col min=\"1\" max=\"30\" width=\"18\" customWidth=\"1\"/></cols>"
                 "<sheetData><row r=\"1\"></row></sheetData></worksheet>");
}

// Formato próprio: estilos depois das abas (e com a relação seguinte à delas),
// sem formatos numéricos, negrito com formato, linha 1 congelada, larguras por
// faixa; texto vazio vira célula, célula vazia não; duas casas decimais.
void TstXlsxSimples::abasDeCelulas()
{
    using C = XlsxSimples::Celula;
    // Fields in order are: the name, the column width ranges {min, max, width}, the
    // frozen-first-row flag, then rows of cells {type, text, number, style index}. The {} in row 2
    // is a default cell that writes nothing, yet B2 and C2 keep their columns.
    XlsxSimples::AbaDeCelulas aba{QStringLiteral("Lotes"), {{1, 2, 9}, {3, 3, 12.5}}, true,
                                  {{{C::Texto, QStringLiteral("A & B"), 0, 1}},
                                   {{}, {C::Texto, QString(), 0, 0}, {C::Numero, QString(), 1234.567, 2}}}};
    // Each {numFmtId, bold} pair becomes one cellXfs entry in order, so style 2 is numFmtId 4 in
    // bold. With the first member empty, no numFmts block appears. The 2 sets the written
    // decimals, turning 1234.567 into 1234.57.
    XlsxSimples::FormatoPasta formato{{}, {{0, false}, {0, true}, {4, true}}, 2, false};
    const QString caminho = dir.filePath(QStringLiteral("celulas.xlsx"));
    QVERIFY(XlsxSimples::escreverCelulas(caminho, {aba}, formato));
    const auto partes = OdsWriter::readZip(Consumidor::lerArquivo(caminho));
    QStringList nomes;
    for (const auto& p : partes)
        nomes.append(p.first);
    // Because styles.xml is last here, partes[4] is the sheet and partes[5] the styles.
    QCOMPARE(nomes, (QStringList{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                 "xl/worksheets/sheet1.xml", "xl/styles.xml"}));
    const QByteArray d = declaracao;
    QCOMPARE(partes[2].second,
             d + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"Lotes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    QCOMPARE(partes[3].second,
             d + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    // Each width range maps to one col element, with 12.5 kept as given. The frozen pane splits
    // below row 1, so the scrollable area starts at A2.
    QCOMPARE(partes[4].second,
             d + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
                 "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>"
                 "<cols><col min=\"1\" max=\"2\" width=\"9\" customWidth=\"1\"/>"
                 "<col min=\"3\" max=\"3\" width=\"12.5\" customWidth=\"1\"/></cols><sheetData>"
                 "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">A &amp; B</t></is></c></row>"
                 "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\"></t></is></c>"
                 "<c r=\"C2\" s=\"2\"><v>1234.57</v></c></row></sheetData></worksheet>");
    QCOMPARE(partes[5].second,
             d + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                 "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                 "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                 "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                 "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                 "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                 "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
                 "<xf numFmtId=\"4\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
                 "</cellXfs></styleSheet>");
}

void TstXlsxSimples::celulas_data()
{
    QTest::addColumn<QVariantList>("linha");
    QTest::addColumn<QString>("esperado");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A null QVariant writes no cell but still takes its column, so 2.5 lands at C2. Doubles use
    // style 2 and are written with six decimals, unlike the configured two of escreverCelulas.
    QTest::addRow("texto, nulo e decimal")
        << QVariantList{QStringLiteral("x"), QVariant(), 2.5}
        << "<c r=\"A2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">x</t></is></c><c r=\"C2\" s=\"2\"><v>2.500000</v></c>";
    // Integers use style 4 but are written in the same six-decimal form.
    QTest::addRow("inteiro") << QVariantList{7} << "<c r=\"A2\" s=\"4\"><v>7.000000</v></c>";
    // qint64 values beyond the 32-bit range, here -3000000000, stay integers with style 4.
    QTest::addRow("inteiros sem sinal e de 64 bits")
        << QVariantList{7u, qint64(-3000000000)}
        << "<c r=\"A2\" s=\"4\"><v>7.000000</v></c><c r=\"B2\" s=\"4\"><v>-3000000000.000000</v></c>";
    // A float is treated like a double and gets style 2.
    QTest::addRow("float") << QVariantList{0.25f} << "<c r=\"A2\" s=\"2\"><v>0.250000</v></c>";
    // Dates become day counts from 1899-12-30 with style 3: 1900-01-01 is 2, 1899-12-30 is 0 and
    // 2023-03-15 is 45000. The invalid QDate writes no cell.
    QTest::addRow("datas")
        << QVariantList{QDate(1900, 1, 1), QDate(1899, 12, 30), QDate(2023, 3, 15), QDate()}
        << "<c r=\"A2\" s=\"3\"><v>2.000000</v></c><c r=\"B2\" s=\"3\"><v>0.000000</v></c>"
           "<c r=\"C2\" s=\"3\"><v>45000.000000</v></c>";
    // An empty QString writes no cell, so the text goes to B2. &, <, > and double quotes are
    // escaped but the apostrophe stays as is, unlike in the ODS writer.
    QTest::addRow("texto vazio e escape")
        << QVariantList{QString(), QStringLiteral("A & B <\"c\"> 'd'")}
        << "<c r=\"B2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">A &amp; B &lt;&quot;c&quot;&gt; 'd'</t></is></c>";
    // Fixed notation: 1e20 is written with all its digits, not in exponent form.
    QTest::addRow("número sem expoente") << QVariantList{1e20} << "<c r=\"A2\" s=\"2\"><v>100000000000000000000.000000</v></c>";
    // NaN and both infinities write no cell but take columns A to C, so 1.0 lands at D2.
    QTest::addRow("não finitos não viram célula") << QVariantList{nan, inf, -inf, 1.0}
                                                  << "<c r=\"D2\" s=\"2\"><v>1.000000</v></c>";
    // \x01, \x1F, the noncharacter U+FFFE and the unpaired high surrogate U+D800 are dropped; the
    // tab and the valid surrogate pair U+D83D U+DE00 are kept.
    QTest::addRow("caracteres proibidos no XML")
        << QVariantList{QStringLiteral("a\x01" "b\tc\x1F") + QChar(0xFFFE) + QChar(0xD800) + u'd' + QChar(0xD83D) + QChar(0xDE00)}
        << QStringLiteral("<c r=\"A2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">ab\tcd") + QChar(0xD83D)
               + QChar(0xDE00) + QStringLiteral("</t></is></c>");
    // bool and quint64 get no numeric cell; they are written as inline text, giving true and 5.
    QTest::addRow("booleano e 64 bits sem sinal viram texto")
        << QVariantList{true, quint64(5)}
        << "<c r=\"A2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">true</t></is></c>"
           "<c r=\"B2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">5</t></is></c>";
    // An empty data row still yields an empty row 2 element, since esperado is empty.
    QTest::addRow("linha vazia") << QVariantList{} << QString();
}

void TstXlsxSimples::celulas()
{
    QFETCH(QVariantList, linha);
    QFETCH(QString, esperado);
    // The three header names give a bold row 1 with style 1 in every case, so only row 2 varies
    // between rows.
    XlsxSimples::Aba aba{QStringLiteral("A"), {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N")}, {linha}};
    const auto partes = gravarELer({aba}, dir.filePath(QStringLiteral("celulas.xlsx")));
    // With one sheet, index 5 is sheet1.xml, after the four package parts and styles.xml.
    QCOMPARE(linhasDe(partes.value(5).second),
             QStringLiteral("<row r=\"1\">"
                            "<c r=\"A1\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">L</t></is></c>"
                            "<c r=\"B1\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">M</t></is></c>"
                            "<c r=\"C1\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">N</t></is></c>"
                            "</row><row r=\"2\">")
                 + esperado + QStringLiteral("</row>"));
}

void TstXlsxSimples::colunasAlemDoZ()
{
    QVariantList linha;
    // 703 integers, enough to reach the first three-letter column.
    for (int i = 1; i <= 703; ++i)
        linha.append(i);
    XlsxSimples::Aba aba{QStringLiteral("A"), {}, {linha}};
    const QString xml = linhasDe(gravarELer({aba}, dir.filePath(QStringLiteral("colunas.xlsx"))).value(5).second);
    // Column letters have no zero digit: 26 is Z, 27 wraps to AA, 52 is AZ, 702 is ZZ, and 703 =
    // 26*26 + 26 + 1 is AAA.
    for (const char* c : {"<c r=\"Z2\" s=\"4\"><v>26.000000</v></c>", "<c r=\"AA2\" s=\"4\"><v>27.000000</v></c>",
                          "<c r=\"AZ2\" s=\"4\"><v>52.000000</v></c>", "<c r=\"ZZ2\" s=\"4\"><v>702.000000</v></c>",
                          "<c r=\"AAA2\" s=\"4\"><v>703.000000</v></c>"})
        QVERIFY2(xml.contains(QLatin1String(c)), c);
}

void TstXlsxSimples::nomeDaAba_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    QTest::addRow("barra, dois-pontos e interrogação") << "a/b:c?d" << "a b c d";
    // Replacements are neither collapsed nor trimmed: " [x]* " gives two spaces, x, then three
    // spaces.
    QTest::addRow("dois seguidos dão dois espaços, sem aparar") << " [x]* " << "  x   ";
    QTest::addRow("contrabarra") << "a\\b" << "a b";
    // Names are cut to 31 characters.
    QTest::addRow("40 caracteres ficam 31") << QString(40, u'n') << QString(31, u'n');
    // Cutting happens before escaping: 30 n plus && is cut to 30 n plus a single &, which is then
    // written as &amp;. Escaping first and cutting after would leave a bare & from a split entity.
    QTest::addRow("escape depois de cortar") << QString(30, u'n') + "&&" << QString(30, u'n') + "&amp;";
}

void TstXlsxSimples::nomeDaAba()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    // A single sheet named nome, with no header and no rows.
    const auto partes = gravarELer({{nome, {}, {}}}, dir.filePath(QStringLiteral("nome.xlsx")));
    // With escrever, the single sheet is rId2 because styles hold rId1.
    QVERIFY(QString::fromUtf8(partes.value(2).second)
                .contains(QStringLiteral("<sheet name=\"%1\" sheetId=\"1\" r:id=\"rId2\"/>").arg(esperado)));
}

void TstXlsxSimples::openpyxlLe()
{
    // The second data row mixes values that write no cell (null, invalid date, empty text) with a
    // zero integer that does write one.
    XlsxSimples::Aba cadastro{QStringLiteral("Cadastro/2024"),
                              {QStringLiteral("Lote"), QStringLiteral("Área"), QStringLiteral("Visita"),
                               QStringLiteral("Moradores"), QStringLiteral("Obs.")},
                              {{QStringLiteral("Q1-L1"), 250.5, QDate(2024, 3, 15), 4, QStringLiteral("ok & \"certo\"")},
                               {QStringLiteral("Q1-L2"), QVariant(), QDate(), 0, QString()}}};
    XlsxSimples::Aba vazia{QStringLiteral("Resumo"), {}, {}};
    const QString caminho = dir.filePath(QStringLiteral("openpyxl.xlsx"));
    QVERIFY(XlsxSimples::escrever(caminho, {cadastro, vazia}));
    MORVANE_SO_COM_CONSUMIDORES();
    QString erro;
    const QJsonObject lido = Consumidor::python(QStringLiteral("xlsx_ler.py"), {caminho}, {}, &erro);
    QVERIFY2(!lido.isEmpty(), qPrintable(erro));
    const QJsonArray abas = lido.value(QLatin1String("abas")).toArray();
    QCOMPARE(abas.size(), 2);
    // The / in the sheet name comes back as a space.
    QCOMPARE(abas[0][QLatin1String("nome")].toString(), QStringLiteral("Cadastro 2024"));
    QCOMPARE(abas[1][QLatin1String("nome")].toString(), QStringLiteral("Resumo"));
    // 18 is the default column width seen in partesFixas.
    QCOMPARE(abas[0][QLatin1String("largura")].toDouble(), 18.0);

    const QJsonObject c = abas[0][QLatin1String("celulas")].toObject();
    // Returns an empty object for a missing reference, so lookups on absent cells read as false or
    // empty rather than failing.
    auto celula = [&](const char* ref) { return c.value(QLatin1String(ref)).toObject(); };
    // Every header cell carries bold style 1 and string type s.
    for (const char* ref : {"A1", "B1", "C1", "D1", "E1"}) {
        QVERIFY(celula(ref)[QLatin1String("negrito")].toBool());
        QCOMPARE(celula(ref)[QLatin1String("tipo")].toString(), QStringLiteral("s"));
    }
    QCOMPARE(celula("B1")[QLatin1String("valor")].toString(), QStringLiteral("Área"));
    QCOMPARE(celula("A2")[QLatin1String("valor")].toString(), QStringLiteral("Q1-L1"));
    QVERIFY(!celula("A2")[QLatin1String("negrito")].toBool());
    QCOMPARE(celula("B2")[QLatin1String("valor")].toDouble(), 250.5);
    QCOMPARE(celula("B2")[QLatin1String("tipo")].toString(), QStringLiteral("n"));
    // 250.5 is a double, so style 2 and its custom format 164 apply.
    QCOMPARE(celula("B2")[QLatin1String("formato")].toString(), QStringLiteral("#,##0.0000"));
    QCOMPARE(celula("C2")[QLatin1String("valor")].toString(), QStringLiteral("2024-03-15T00:00:00"));
    QCOMPARE(celula("C2")[QLatin1String("tipo")].toString(), QStringLiteral("d"));
    // Style 3's numFmtId 14 is reported as mm-dd-yy, and the value as a datetime at midnight.
    QCOMPARE(celula("C2")[QLatin1String("formato")].toString(), QStringLiteral("mm-dd-yy"));
    QCOMPARE(celula("D2")[QLatin1String("valor")].toDouble(), 4.0);
    // The integer 4 uses style 4, numFmtId 1, which is reported as 0.
    QCOMPARE(celula("D2")[QLatin1String("formato")].toString(), QStringLiteral("0"));
    QCOMPARE(celula("E2")[QLatin1String("valor")].toString(), QStringLiteral("ok & \"certo\""));
    // A zero integer still writes a cell, unlike null or empty values.
    QCOMPARE(celula("D3")[QLatin1String("valor")].toDouble(), 0.0);
    // Nulo, data inválida e texto vazio: nenhuma célula.
    for (const char* ref : {"B3", "C3", "E3"})
        QVERIFY2(!c.contains(QLatin1String(ref)), ref);
    // Five header cells, five in row 2, and only A3 and D3 in row 3.
    QCOMPARE(c.size(), 5 + 5 + 2);
}

void TstXlsxSimples::falhaDeGravacao()
{
    QString erro;
    // The folder nao does not exist, so creating the file fails. Only the fixed prefix of the
    // message is checked.
    QVERIFY(!XlsxSimples::escrever(dir.filePath(QStringLiteral("nao/existe.xlsx")), {}, &erro));
    QVERIFY(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo: ")));
}

QTEST_GUILESS_MAIN(TstXlsxSimples)
#include "tst_xlsxsimples.moc"
