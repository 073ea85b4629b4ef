// DOCX: fragmentos exatos, o pacote de cinco partes e a leitura pelo
// python-docx (textos, alinhamento, negrito, tabelas, orientação, página).
#include "consumidor.h"
#include "comum/consumidores.h"

#include <documentos/docxsimples.h>
#include <documentos/zip.h>

#include <QDir>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QString trecho(const QString& texto, bool negrito, int tamanho)
{
    return QStringLiteral("<w:r><w:rPr>%1<w:sz w:val=\"%2\"/></w:rPr><w:t xml:space=\"preserve\">%3</w:t></w:r>")
        .arg(negrito ? QStringLiteral("<w:b/>") : QString())
        .arg(tamanho)
        .arg(texto);
}

const QString cabecaTabela = QStringLiteral(
    "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" "
    "w:color=\"000000\"/><w:left w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/><w:bottom w:val=\"single\" "
    "w:sz=\"4\" w:color=\"000000\"/><w:right w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/><w:insideH "
    "w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/><w:insideV w:val=\"single\" w:sz=\"4\" "
    "w:color=\"000000\"/></w:tblBorders><w:tblCellMar><w:left w:w=\"70\" w:type=\"dxa\"/><w:right w:w=\"70\" "
    "w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>");

const QString paragrafoDepoisDaTabela = QStringLiteral(
    "<w:p><w:pPr><w:spacing w:after=\"80\"/><w:jc w:val=\"left\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"12\"/></w:rPr>"
    "<w:t xml:space=\"preserve\"></w:t></w:r></w:p>");

QString celula(const QString& largura, bool cabecalho, const QString& texto, int tamanho)
{
    return QStringLiteral("<w:tc><w:tcPr>") + largura
        + (cabecalho ? QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E7ECEF\"/>") : QString())
        + QStringLiteral("</w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr>") + trecho(texto, cabecalho, tamanho)
        + QStringLiteral("</w:p></w:tc>");
}

QString fixa(int w)
{
    return QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(w);
}

const QString automatica = QStringLiteral("<w:tcW w:w=\"0\" w:type=\"auto\"/>");

} // namespace

class TstDocxSimples : public QObject
{
    Q_OBJECT

private slots:
    void paragrafo_data();
    void paragrafo();
    void tabela_data();
    void tabela();
    void paragrafoNumTrechoSo();
    void tabelaDeFormatoProprio();
    void quebraPagina();
    void pacote_data();
    void pacote();
    void pythonDocxLe();
    void cabecalhoERodape_data();
    void cabecalhoERodape();
    void falhaDeGravacao();

private:
    QTemporaryDir dir;
};

void TstDocxSimples::paragrafo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("alinhamento");
    QTest::addColumn<bool>("negrito");
    QTest::addColumn<QString>("trechos");

    QTest::addRow("duas linhas") << "a\nb" << "both" << false
                                 << trecho("a", false, 22) + "<w:r><w:br/></w:r>" + trecho("b", false, 22);
    QTest::addRow("vazio") << QString() << "left" << true << trecho("", true, 22);
    QTest::addRow("linhas vazias nas pontas") << "\nx\n" << "center" << false
                                              << trecho("", false, 22) + "<w:r><w:br/></w:r>" + trecho("x", false, 22)
                                                     + "<w:r><w:br/></w:r>" + trecho("", false, 22);
    QTest::addRow("escape sem apóstrofo") << "A & <b> \"c\" 'd'" << "right" << true
                                          << trecho("A &amp; &lt;b&gt; &quot;c&quot; 'd'", true, 22);
    QTest::addRow("brancos preservados") << "  x  " << "left" << false << trecho("  x  ", false, 22);
    QTest::addRow("caracteres proibidos no XML")
        << QString::fromUtf16(u"a\x0B" "b\0c", 5) + QChar(0xFFFF) + QChar(0xDC00) + u'\t' << "left" << false
        << trecho("abc\t", false, 22);
}

void TstDocxSimples::paragrafo()
{
    QFETCH(QString, texto);
    QFETCH(QString, alinhamento);
    QFETCH(bool, negrito);
    QFETCH(QString, trechos);
    QCOMPARE(DocxSimples::par(texto, alinhamento, negrito, 22, 160),
             QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"160\"/><w:jc w:val=\"%1\"/></w:pPr>").arg(alinhamento)
                 + trechos + QStringLiteral("</w:p>"));
}

void TstDocxSimples::tabela_data()
{
    QTest::addColumn<QStringList>("cabecalho");
    QTest::addColumn<QList<QStringList>>("linhas");
    QTest::addColumn<QList<int>>("larguras");
    QTest::addColumn<QString>("meio"); // entre a cabeça e o fim da tabela

    QTest::addRow("vazia") << QStringList() << QList<QStringList>() << QList<int>() << "</w:tblGrid>";
    QTest::addRow("três no cabeçalho, quatro na primeira linha")
        << QStringList{"A", "B", "C"} << QList<QStringList>{{"1", "2", "3", "4"}} << QList<int>{}
        << "<w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/>"
           "</w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr>"
               + celula(automatica, true, "A", 18) + celula(automatica, true, "B", 18) + celula(automatica, true, "C", 18)
               + "</w:tr><w:tr><w:trPr><w:cantSplit/></w:trPr>" + celula(automatica, false, "1", 18)
               + celula(automatica, false, "2", 18) + celula(automatica, false, "3", 18)
               + celula(automatica, false, "4", 18) + "</w:tr>";
    QTest::addRow("larguras a menos, linha curta e linha longa")
        << QStringList() << QList<QStringList>{{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}} << QList<int>{3000, 2000}
        << "<w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"1500\"/></w:tblGrid>"
           "<w:tr><w:trPr><w:cantSplit/></w:trPr>"
               + celula(fixa(3000), false, "a", 18) + celula(fixa(2000), false, "b", 18)
               + celula(automatica, false, "c", 18) + "</w:tr><w:tr><w:trPr><w:cantSplit/></w:trPr>"
               + celula(fixa(3000), false, "d", 18) + celula(fixa(2000), false, "", 18)
               + celula(automatica, false, "", 18) + "</w:tr><w:tr><w:trPr><w:cantSplit/></w:trPr>"
               + celula(fixa(3000), false, "e", 18) + celula(fixa(2000), false, "f", 18)
               + celula(automatica, false, "g", 18) + "</w:tr>";
    QTest::addRow("cabeçalho sem linhas, célula de duas linhas")
        << QStringList{"x&y\nz"} << QList<QStringList>() << QList<int>{900, 800}
        << "<w:gridCol w:w=\"900\"/></w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr>" + fixa(900)
               + "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E7ECEF\"/></w:tcPr><w:p><w:pPr><w:spacing "
                 "w:after=\"0\"/></w:pPr>"
               + trecho("x&amp;y", true, 18) + "<w:r><w:br/></w:r>" + trecho("z", true, 18) + "</w:p></w:tc></w:tr>";
}

void TstDocxSimples::tabela()
{
    QFETCH(QStringList, cabecalho);
    QFETCH(QList<QStringList>, linhas);
    QFETCH(QList<int>, larguras);
    QFETCH(QString, meio);
    QCOMPARE(DocxSimples::tabela(cabecalho, linhas, larguras, 18),
             cabecaTabela + meio + QStringLiteral("</w:tbl>") + paragrafoDepoisDaTabela);
}

// Com as quebras no texto, "a\nb" fica num trecho só, sem <w:br/>.
void TstDocxSimples::paragrafoNumTrechoSo()
{
    QString xml;
    DocxSimples::anexarPar(xml, u"a\nb & c", u"right", true, 24, 60, DocxSimples::Quebras::NoTexto);
    QCOMPARE(xml, "<w:p><w:pPr><w:spacing w:after=\"60\"/><w:jc w:val=\"right\"/></w:pPr>" + trecho("a\nb &amp; c", true, 24)
                      + "</w:p>");
}

// Centralizada, da largura das colunas, sem margens, fundo nem propriedades de
// linha, células centradas com as quebras no texto, e nada depois do </w:tbl>.
void TstDocxSimples::tabelaDeFormatoProprio()
{
    DocxSimples::FormatoTabela formato;
    formato.larguras = {900};
    formato.tamanho = 18;
    formato.colunas = 2;
    formato.larguraTotal = false;
    formato.alinhamento = QStringLiteral("center");
    formato.margemCelula = 0;
    formato.linhasPresas = false;
    formato.fundoCabecalho.clear();
    formato.alinhamentoCelulas = QStringLiteral("center");
    formato.quebras = DocxSimples::Quebras::NoTexto;
    QString xml;
    DocxSimples::anexarInicioTabela(xml, {QStringLiteral("x\ny")}, formato);
    DocxSimples::anexarLinha(xml, {QStringLiteral("1")}, formato);
    DocxSimples::anexarFechoTabela(xml);

    const QString cabeca = QString(cabecaTabela)
                               .replace(QStringLiteral("<w:tblW w:w=\"5000\" w:type=\"pct\"/>"),
                                        QStringLiteral("<w:tblW w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"center\"/>"))
                               .remove(QRegularExpression(QStringLiteral("<w:tblCellMar>.*</w:tblCellMar>")));
    const auto centrada = [](const QString& largura, bool cabecalho, const QString& texto) {
        return "<w:tc><w:tcPr>" + largura + "</w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/><w:jc w:val=\"center\"/>"
               "</w:pPr>" + trecho(texto, cabecalho, 18) + "</w:p></w:tc>";
    };
    QCOMPARE(xml, cabeca + "<w:gridCol w:w=\"900\"/><w:gridCol w:w=\"1500\"/></w:tblGrid><w:tr>"
                      + centrada(fixa(900), true, "x\ny") + "</w:tr><w:tr>" + centrada(fixa(900), false, "1")
                      + centrada(automatica, false, "") + "</w:tr></w:tbl>");
}

void TstDocxSimples::quebraPagina()
{
    QCOMPARE(DocxSimples::quebraPagina(), QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"));
}

void TstDocxSimples::pacote_data()
{
    QTest::addColumn<bool>("paisagem");
    QTest::addColumn<int>("entrelinha");
    QTest::addColumn<QString>("secao");
    QTest::addRow("retrato") << false << 276
                             << "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" w:right=\"1134\" "
                                "w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
    QTest::addRow("retrato com entrelinha 1,25") << false << 300
                                                 << "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" w:right=\"1134\" "
                                                    "w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
    QTest::addRow("paisagem") << true << 276
                              << "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/><w:pgMar "
                                 "w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" "
                                 "w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
}

void TstDocxSimples::pacote()
{
    QFETCH(bool, paisagem);
    QFETCH(int, entrelinha);
    QFETCH(QString, secao);
    const QString caminho = dir.filePath(QStringLiteral("vazio.docx"));
    QVERIFY(DocxSimples::escrever(caminho, QString(), DocxSimples::FormatoDocumento{paisagem, entrelinha}));
    const auto partes = OdsWriter::readZip(Consumidor::lerArquivo(caminho));
    QStringList nomes;
    for (const auto& p : partes)
        nomes.append(p.first);
    QCOMPARE(nomes, (QStringList{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/_rels/document.xml.rels", "word/styles.xml"}));
    const QString d = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    QCOMPARE(QString::fromUtf8(partes[0].second),
             d + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                 "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>");
    QCOMPARE(QString::fromUtf8(partes[1].second),
             d + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    QCOMPARE(QString::fromUtf8(partes[2].second),
             d + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>"
                 + secao + "</w:body></w:document>");
    QCOMPARE(QString::fromUtf8(partes[3].second),
             d + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    QCOMPARE(QString::fromUtf8(partes[4].second),
             d + "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
                 "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:sz w:val=\"22\"/>"
                 "<w:szCs w:val=\"22\"/><w:lang w:val=\"pt-BR\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
                 "<w:spacing w:after=\"160\" w:line=\"" + QString::number(entrelinha) + "\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
                 "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
                 "</w:styles>");
}

void TstDocxSimples::pythonDocxLe()
{
    const QString corpo = DocxSimples::par(QStringLiteral("RELAÇÃO DOS OCUPANTES"), QStringLiteral("center"), true, 28, 80)
        + DocxSimples::par(QStringLiteral("Linha 1\nLinha 2 & <fim>"), QStringLiteral("both"), false, 22, 160)
        + DocxSimples::tabela({QStringLiteral("Lote"), QStringLiteral("Ocupante")},
                              {{QStringLiteral("Q1-L1"), QStringLiteral("Maria \"Zé\"")}, {QStringLiteral("Q1-L2")}},
                              {1500, 6000}, 18)
        + DocxSimples::quebraPagina() + DocxSimples::par(QStringLiteral("Assinatura"), QStringLiteral("right"), false, 20, 0);
    for (bool paisagem : {false, true}) {
        const QString caminho = dir.filePath(QStringLiteral("relatorio%1.docx").arg(paisagem));
        QVERIFY(DocxSimples::escrever(caminho, corpo, paisagem));
        MORVANE_SO_COM_CONSUMIDORES();
        QString erro;
        const QJsonObject lido = Consumidor::python(QStringLiteral("docx_ler.py"), {caminho}, {}, &erro);
        QVERIFY2(!lido.isEmpty(), qPrintable(erro));

        const QJsonArray pars = lido[QLatin1String("paragrafos")].toArray();
        QCOMPARE(pars.size(), 5); // título, texto, parágrafo depois da tabela, quebra, assinatura
        QCOMPARE(pars[0][QLatin1String("texto")].toString(), QStringLiteral("RELAÇÃO DOS OCUPANTES"));
        QCOMPARE(pars[0][QLatin1String("alinhamento")].toString(), QStringLiteral("CENTER"));
        QVERIFY(pars[0][QLatin1String("trechos")][0][QLatin1String("negrito")].toBool());
        QCOMPARE(pars[0][QLatin1String("trechos")][0][QLatin1String("tamanho")].toDouble(), 14.0);
        QCOMPARE(pars[1][QLatin1String("texto")].toString(), QStringLiteral("Linha 1\nLinha 2 & <fim>"));
        QCOMPARE(pars[1][QLatin1String("alinhamento")].toString(), QStringLiteral("JUSTIFY"));
        QVERIFY(!pars[1][QLatin1String("trechos")][0][QLatin1String("negrito")].toBool());
        QCOMPARE(pars[4][QLatin1String("texto")].toString(), QStringLiteral("Assinatura"));
        QCOMPARE(pars[4][QLatin1String("alinhamento")].toString(), QStringLiteral("RIGHT"));

        const QJsonArray tabelas = lido[QLatin1String("tabelas")].toArray();
        QCOMPARE(tabelas.size(), 1);
        QCOMPARE(tabelas[0][QLatin1String("celulas")].toArray(),
                 QJsonArray({QJsonArray{"Lote", "Ocupante"}, QJsonArray{"Q1-L1", "Maria \"Zé\""}, QJsonArray{"Q1-L2", ""}}));
        QCOMPARE(tabelas[0][QLatin1String("negrito")][0].toArray(), QJsonArray({true, true}));
        QCOMPARE(tabelas[0][QLatin1String("negrito")][1].toArray(), QJsonArray({false, false}));

        const QJsonObject secao = lido[QLatin1String("secoes")][0].toObject();
        QCOMPARE(secao[QLatin1String("orientacao")].toString(), paisagem ? QStringLiteral("LANDSCAPE") : QStringLiteral("PORTRAIT"));
        QCOMPARE(secao[QLatin1String("largura")].toInt(), paisagem ? 16838 : 11906);
        QCOMPARE(secao[QLatin1String("altura")].toInt(), paisagem ? 11906 : 16838);
        QCOMPARE(secao[QLatin1String("margemEsquerda")].toInt(), paisagem ? 1134 : 1418);
        QCOMPARE(secao[QLatin1String("margemSuperior")].toInt(), paisagem ? 1134 : 1418);
    }
}

void TstDocxSimples::cabecalhoERodape_data()
{
    QTest::addColumn<QString>("cabecalho");
    QTest::addColumn<bool>("numerar");
    QTest::addColumn<QStringList>("extras");
    QTest::addRow("cabeçalho e numeração") << QStringLiteral(" Loteamento A & B — MEMORIAL ") << true
                                           << QStringList{"word/header1.xml", "word/footer1.xml"};
    QTest::addRow("só numeração") << QString() << true << QStringList{"word/footer1.xml"};
    QTest::addRow("só cabeçalho") << QStringLiteral("Núcleo") << false << QStringList{"word/header1.xml"};
    QTest::addRow("cabeçalho em branco") << QStringLiteral("  ") << false << QStringList{};
}

// As partes do cabeçalho e do rodapé, ligadas pela seção, pelas relações e
// pelos tipos de conteúdo; o python-docx lê o texto dos dois.
void TstDocxSimples::cabecalhoERodape()
{
    QFETCH(QString, cabecalho);
    QFETCH(bool, numerar);
    QFETCH(QStringList, extras);
    DocxSimples::FormatoDocumento formato;
    formato.cabecalho = cabecalho;
    formato.numerarPaginas = numerar;
    const QString caminho = dir.filePath(QStringLiteral("margens.docx"));
    QVERIFY(DocxSimples::escrever(caminho, DocxSimples::par(QStringLiteral("corpo"), QStringLiteral("left"), false, 22, 0),
                                  formato));
    QMap<QString, QString> partes;
    QStringList nomes;
    for (const auto& p : OdsWriter::readZip(Consumidor::lerArquivo(caminho))) {
        nomes.append(p.first);
        partes.insert(p.first, QString::fromUtf8(p.second));
    }
    QCOMPARE(nomes, QStringList({"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/_rels/document.xml.rels", "word/styles.xml"}) + extras);
    const bool temCabecalho = extras.contains(QStringLiteral("word/header1.xml"));
    const QString tipos = partes.value(QStringLiteral("[Content_Types].xml"));
    const QString relacoes = partes.value(QStringLiteral("word/_rels/document.xml.rels"));
    const QString documento = partes.value(QStringLiteral("word/document.xml"));
    QCOMPARE(tipos.contains(QLatin1String("<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>")), temCabecalho);
    QCOMPARE(tipos.contains(QLatin1String("<Override PartName=\"/word/footer1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>")), numerar);
    QCOMPARE(relacoes.contains(QLatin1String("<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>")), temCabecalho);
    QCOMPARE(relacoes.contains(QLatin1String("<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" Target=\"footer1.xml\"/>")), numerar);
    QVERIFY(documento.contains(QLatin1String("<w:sectPr>") + QLatin1String(temCabecalho ? "<w:headerReference w:type=\"default\" r:id=\"rId2\"/>" : "")
                               + QLatin1String(numerar ? "<w:footerReference w:type=\"default\" r:id=\"rId3\"/>" : "")
                               + QLatin1String("<w:pgSz ")));
    if (temCabecalho)
        QVERIFY(partes.value(QStringLiteral("word/header1.xml")).contains(DocxSimples::linhaDeCabecalho({cabecalho}).toHtmlEscaped()));
    if (numerar) {
        const QString rodape = partes.value(QStringLiteral("word/footer1.xml"));
        QVERIFY(rodape.contains(QLatin1String("<w:instrText xml:space=\"preserve\"> PAGE </w:instrText>")));
        QVERIFY(rodape.contains(QLatin1String("<w:instrText xml:space=\"preserve\"> NUMPAGES </w:instrText>")));
    }

    MORVANE_SO_COM_CONSUMIDORES();
    QString erro;
    const QJsonObject lido = Consumidor::python(QStringLiteral("docx_ler.py"), {caminho}, {}, &erro);
    QVERIFY2(!lido.isEmpty(), qPrintable(erro));
    const QJsonObject secao = lido[QLatin1String("secoes")][0].toObject();
    QCOMPARE(secao[QLatin1String("cabecalho")][QLatin1String("texto")].toString(),
             temCabecalho ? cabecalho.trimmed() : QString());
    // O valor provisório dos campos; o Word e o LibreOffice o recalculam.
    QCOMPARE(secao[QLatin1String("rodape")][QLatin1String("texto")].toString(),
             numerar ? QStringLiteral("Página 1 de 1") : QString());
}

void TstDocxSimples::falhaDeGravacao()
{
    QString erro;
    QVERIFY(!DocxSimples::escrever(dir.filePath(QStringLiteral("nao/existe.docx")), QString(), false, &erro));
    QVERIFY(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo: ")));

    // O corpo grande vai aos pedaços para o disco: faltando espaço no meio
    // (aqui, o limite de tamanho de arquivo do processo), o documento
    // anterior fica inteiro e nenhum temporário sobra ao lado.
    const QString caminho = dir.filePath(QStringLiteral("anterior.docx"));
    QVERIFY(DocxSimples::escrever(caminho, DocxSimples::par(QStringLiteral("antes"), QStringLiteral("left"), false, 22, 0),
                                  false));
    const QByteArray antes = Consumidor::lerArquivo(caminho);
    QString corpo;
    for (int i = 0; i < 2000; ++i)
        corpo += DocxSimples::par(QStringLiteral("parágrafo %1").arg(i), QStringLiteral("left"), false, 22, 0);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original;
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit pequeno = original;
    pequeno.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &pequeno);
    const bool gravou = DocxSimples::escrever(caminho, corpo, false, &erro);
    setrlimit(RLIMIT_FSIZE, &original);
    QVERIFY(!gravou);
    QCOMPARE(erro, QStringLiteral("Falha ao gravar o conteúdo do arquivo: o arquivo passaria do tamanho máximo que o "
                                  "sistema permite."));
    QCOMPARE(Consumidor::lerArquivo(caminho), antes);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("anterior*")}, QDir::Files),
             QStringList{QStringLiteral("anterior.docx")});
}

QTEST_GUILESS_MAIN(TstDocxSimples)
#include "tst_docxsimples.moc"
