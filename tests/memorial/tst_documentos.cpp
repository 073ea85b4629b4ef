// Documentos dos memoriais: os bytes conferidos com os de referência, o Word e
// o Excel relidos por python-docx e openpyxl (o que o usuário vê); o
// LibreOffice abre os dois em tst_documentos_libreoffice.
#include "memoriaisdeexemplo.h"
#include "comum/consumidores.h"
#include "memorial/conferencia.h"
#include "memorial/lotememorial.h"

#include "comum/pacotezip.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace LoteMemorial;

using Memoriais = std::vector<Memorial>;
using Gravador = std::function<bool(const QString&)>;
Q_DECLARE_METATYPE(Memoriais)
Q_DECLARE_METATYPE(Cabecalho)
Q_DECLARE_METATYPE(Gravador)
Q_DECLARE_METATYPE(Conferencia)

static const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");

// Executa o leitor Python e devolve o JSON do que ele viu.
static QJsonObject lerDeVolta(const QString& caminho, QString* erro)
{
    QProcess p;
    p.start(QStringLiteral(MORVANE_PYTHON), {QFINDTESTDATA("ler_documento.py"), caminho});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

static QStringList textos(const QJsonValue& v)
{
    QStringList r;
    for (const QJsonValue& x : v.toArray())
        r << x.toString();
    return r;
}

// Linhas que o leitor Python imprime para um memorial no Word. "junto": preso
// ao seguinte; sem a tabela, o texto vai preso à assinatura.
static QStringList linhasDoMemorial(const Memorial& m, const Cabecalho& c, const QString& info,
                                    const QStringList& tabela)
{
    QStringList r = {QStringLiteral("P center B 14 80: MEMORIAL DESCRITIVO"),
                     QStringLiteral("P center B 12 80: ") + m.titulo};
    if (!info.isEmpty())
        r << QStringLiteral("P center N 11 240: ") + info;
    r << QStringLiteral("P left B 11 160: Área: %1 m²    Perímetro: %2 m")
             .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.area, 'f', 2),
                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.perimetro, 'f', 2));
    // python-docx não conhece os caracteres proibidos: compara-se sem eles.
    QString corrido = textoCorrido(m, c);
    corrido.remove(QChar(0x01)).remove(QChar(0x0b));
    r << (tabela.isEmpty() ? QStringLiteral("P justify N 11 240 junto: ") : QStringLiteral("P justify N 11 240: "))
             + corrido;
    if (!tabela.isEmpty()) {
        // A legenda diz a zona escolhida, ou que ela falta.
        r << QStringLiteral("P left N 10 80 junto: Coordenadas dos vértices: datum SIRGAS 2000, projeção UTM, ")
                 + (c.zona.definida() ? QStringLiteral("zona 23S, meridiano central 45° W.")
                                      : QStringLiteral("zona UTM não informada (escolha a zona nos Memoriais dos Lotes)."))
                 + QStringLiteral(" Azimutes planos (de quadrícula); áreas e distâncias no plano UTM.");
        r << tabela;
        r << QStringLiteral("P left N 11 120 junto: ");
    }
    return r;
}

static QStringList assinaturaCompleta()
{
    // Presos ao seguinte menos o último: a assinatura não se separa.
    return {QStringLiteral("P right N 11 600 junto: Itapeva/SP, 14 de dezembro de 2026"),
            QStringLiteral("P center N 11 0 junto: _________________________________________"),
            QStringLiteral("P center B 11 0 junto: Fulana de Tal"),
            QStringLiteral("P center N 10 0 junto: Engenheira Agrimensora"),
            QStringLiteral("P center N 10 0: CREA-SP 000000")};
}

static const QString kSecao = QStringLiteral("SECAO 11906 x 16838, margens 1418 1134 1134 1418");

class TstDocumentos : public QObject {
    Q_OBJECT
private slots:
    void mesmosBytes_data();
    void mesmosBytes();
    void word_data();
    void word();
    void pacoteWord();
    void excel_data();
    void excel();
    void pacoteExcel();
    void excelComConferencia_data();
    void excelComConferencia();
    void caminhoInvalido();
    void planilhaParada_data();
    void planilhaParada();

private:
    QTemporaryDir dir;
};

// O SHA-256 fixa os bytes (sem o carimbo de hora); o arquivo de referência em
// tests/data, com o mesmo SHA-256, mostra onde está a diferença quando falha.
// MORVANE_GRAVAR_REFERENCIAS=1 regrava as referências (o SHA-256 fica a conferir).
void TstDocumentos::mesmosBytes_data()
{
    QTest::addColumn<Gravador>("gravar");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QByteArray>("sha256");

    const Cabecalho completo = cabecalhoCompleto();
    Cabecalho semTabela;
    semTabela.municipio = QStringLiteral("Itapeva/SP");
    semTabela.tabela = false;
    semTabela.registro = QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000");

    QTest::newRow("Word de dois memoriais com tabela") << Gravador([=](const QString& c) {
        return escreverDocx(c, {loteUtm(), loteSemNumero()}, completo, nullptr);
    }) << QStringLiteral("memorial_dois_lotes_com_tabela.docx")
       << QByteArray("5c0569b76c8b63fdfb3a5ebb35ed54240b9759d3dcfd68930a0f8b6b2fe8d912");
    QTest::newRow("Word sem tabela nem local e data") << Gravador([=](const QString& c) {
        return escreverDocx(c, {loteUtm()}, semTabela, nullptr);
    }) << QStringLiteral("memorial_sem_tabela_nem_local.docx")
       << QByteArray("e3acfd6be5fda599be3a3323c9b9b6bb5f6de8cd0f2684d22b2c6011061c8659");
    QTest::newRow("Word de nenhum memorial") << Gravador([=](const QString& c) {
        return escreverDocx(c, {}, completo, nullptr);
    }) << QStringLiteral("memorial_nenhum_lote.docx")
       << QByteArray("cdf35c2e223c6a0ca138f98aefe681ee0fcda9a89429a1456f7cf69019060d52");
    QTest::newRow("Excel de três memoriais") << Gravador([](const QString& c) {
        return escreverXlsx(c, {loteUtm(), loteSemNumero(), loteUtm()}, nullptr);
    }) << QStringLiteral("memorial_tres_lotes.xlsx")
       << QByteArray("a8991e7eb981241b3f805072384c1a3010fae07427ba62b0915b00d403e675ee");
    QTest::newRow("Excel de nenhum memorial") << Gravador([](const QString& c) {
        return escreverXlsx(c, {}, nullptr);
    }) << QStringLiteral("memorial_nenhum_lote.xlsx")
       << QByteArray("67cb6e2ec1be936ac256b82667ee6d5f3652cacd55d57edb5c9b168bb6c9fd0e");
}

void TstDocumentos::mesmosBytes()
{
    QFETCH(Gravador, gravar);
    QFETCH(QString, referencia);
    QFETCH(QByteArray, sha256);
    const QString caminho = dir.filePath(referencia);
    QVERIFY(gravar(caminho));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray obtido = arquivo.readAll();

    QFile guardado(QStringLiteral(MORVANE_DADOS_TESTE "/") + referencia);
    if (qEnvironmentVariableIsSet("MORVANE_GRAVAR_REFERENCIAS")) {
        QVERIFY(guardado.open(QIODevice::WriteOnly));
        guardado.write(PacoteZip::semCarimbo(obtido));
        QSKIP(qPrintable(QStringLiteral("referência regravada, SHA-256 %1")
                             .arg(QString::fromLatin1(PacoteZip::sha256SemCarimbo(obtido)))));
    }
    QVERIFY2(guardado.open(QIODevice::ReadOnly), qPrintable(guardado.fileName()));
    const QByteArray esperado = guardado.readAll();
    QVERIFY2(PacoteZip::sha256SemCarimbo(esperado) == sha256,
             qPrintable(QStringLiteral("a referência %1 não é a do SHA-256 fixado").arg(referencia)));
    const QByteArray hash = PacoteZip::sha256SemCarimbo(obtido);
    QVERIFY2(hash == sha256, qPrintable(QStringLiteral("SHA-256 %1; %2")
                                            .arg(QString::fromLatin1(hash),
                                                 PacoteZip::primeiraDiferenca(obtido, esperado))));
}

void TstDocumentos::word_data()
{
    QTest::addColumn<Memoriais>("memoriais");
    QTest::addColumn<Cabecalho>("cabecalho");
    QTest::addColumn<QStringList>("linhas");

    // A tabela em duas, coladas: o corpo, com o cabeçalho que se repete a cada
    // página, e as duas últimas linhas presas à assinatura ("junto"); nenhuma
    // linha se parte ("inteira").
    const QString tabelaVertices = QStringLiteral("TABELA center 1100,2200,2400,1900,1700");
    const QString centro9 = QStringLiteral("L center N 9 0 1100,2200,2400,1900,1700 inteira: ");
    const QString presa9 = QStringLiteral("L center N 9 0 junto 1100,2200,2400,1900,1700 inteira: ");
    const QString cabecalhoTabela = QStringLiteral(
        "L center B 9 0 1100,2200,2400,1900,1700 repete: Vértice | E (m) | N (m) | Azimute | Distância (m)");
    const QStringList tabela = {
        tabelaVertices, cabecalhoTabela,
        centro9 + QStringLiteral("V1–V2 | 331.260,500 | 7.345.678,123 | 270°00'00\" | 10,00"), tabelaVertices,
        presa9 + QStringLiteral("V2–V3 | 331.250,500 | 7.345.678,123 | 0°00'00\" | 25,00"),
        presa9 + QStringLiteral("V3–V1 | 331.250,500 | 7.345.703,123 | 123°27'24\" | 10,00")};
    const QString info = QStringLiteral("Loteamento Jardim das Flores — Itapeva/SP");
    const Cabecalho completo = cabecalhoCompleto();

    QStringList linhas = linhasDoMemorial(loteUtm(), completo, info, tabela) + assinaturaCompleta();
    linhas << QStringLiteral("QUEBRA");
    linhas += linhasDoMemorial(loteSemNumero(), completo, info, {}) + assinaturaCompleta();
    linhas << kSecao;
    QTest::newRow("dois memoriais, o segundo numa página nova") << Memoriais{loteUtm(), loteSemNumero()} << completo << linhas;

    Cabecalho semTabela;
    semTabela.municipio = QStringLiteral("Itapeva/SP");
    semTabela.tabela = false;
    semTabela.registro = QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000");
    QTest::newRow("sem tabela, só o município, sem local e responsável")
        << Memoriais{loteUtm()} << semTabela
        << linhasDoMemorial(loteUtm(), semTabela, QStringLiteral("Itapeva/SP"), {})
               + QStringList{QStringLiteral("P center N 11 0 junto: _________________________________________"),
                             QStringLiteral("P center N 10 0 junto: Engenheiro Agrimensor"),
                             QStringLiteral("P center N 10 0: CREA-SP 000000"), kSecao};

    Cabecalho vazio;
    vazio.loteamento = QStringLiteral("  ");
    QTest::newRow("cabeçalho vazio: sem linha de informação")
        << Memoriais{loteUtm()} << vazio
        << linhasDoMemorial(loteUtm(), vazio, QString(), tabela)
               + QStringList{QStringLiteral("P center N 11 0: _________________________________________"), kSecao};

    QTest::newRow("nenhum memorial") << Memoriais{} << completo << QStringList{kSecao};

    // Os itens do registro na assinatura (título, conselho, ART e o
    // proprietário abaixo) e a tabela com latitude e longitude.
    Cabecalho registro = cabecalhoCompleto();
    registro.registro.clear();
    registro.tituloProfissional = QStringLiteral("Engenheira Agrimensora");
    registro.conselho = QStringLiteral("CREA-SP 000000");
    registro.art = QStringLiteral("ART nº 2620260001234");
    registro.proprietario = QStringLiteral("Loteadora Boa Terra Ltda.");
    registro.documentoProprietario = QStringLiteral("12.345.678/0001-90");
    registro.matricula = QStringLiteral("matrícula nº 12.345");
    registro.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Itapeva/SP");
    Memorial geografico = loteUtm();
    geografico.vertices[0].geografica = Geografica{-23.5475, -45.25};
    geografico.vertices[1].geografica = Geografica{-23.5, -45.2};
    geografico.vertices[2].geografica = Geografica{-23.25, -45.125};
    const QString larguras7 = QStringLiteral("800,1400,1500,1450,1500,1350,1300");
    const QStringList tabelaGeografica = {
        QStringLiteral("TABELA center ") + larguras7,
        QStringLiteral("L center B 9 0 %1 repete: Vértice | E (m) | N (m) | Latitude | Longitude | Azimute | "
                       "Distância (m)").arg(larguras7),
        QStringLiteral("L center N 9 0 %1 inteira: V1–V2 | 331.260,500 | 7.345.678,123 | -23°32'51,000\" | "
                       "-45°15'00,000\" | 270°00'00\" | 10,00").arg(larguras7),
        QStringLiteral("TABELA center ") + larguras7,
        QStringLiteral("L center N 9 0 junto %1 inteira: V2–V3 | 331.250,500 | 7.345.678,123 | -23°30'00,000\" | "
                       "-45°12'00,000\" | 0°00'00\" | 25,00").arg(larguras7),
        QStringLiteral("L center N 9 0 junto %1 inteira: V3–V1 | 331.250,500 | 7.345.703,123 | -23°15'00,000\" | "
                       "-45°07'30,000\" | 123°27'24\" | 10,00").arg(larguras7)};
    QStringList comRegistro = linhasDoMemorial(geografico, registro, info, tabelaGeografica);
    comRegistro[comRegistro.indexOf(QRegularExpression(QStringLiteral("^P left N 10 80 junto: Coordenadas.*")))] +=
        QStringLiteral(" Latitude e longitude geodésicas em SIRGAS 2000.");
    comRegistro += QStringList{QStringLiteral("P right N 11 600 junto: Itapeva/SP, 14 de dezembro de 2026"),
                               QStringLiteral("P center N 11 0 junto: _________________________________________"),
                               QStringLiteral("P center B 11 0 junto: Fulana de Tal"),
                               QStringLiteral("P center N 10 0 junto: Engenheira Agrimensora"),
                               QStringLiteral("P center N 10 0 junto: CREA-SP 000000"),
                               QStringLiteral("P center N 10 600 junto: ART nº 2620260001234"),
                               QStringLiteral("P center N 11 0 junto: _________________________________________"),
                               QStringLiteral("P center B 11 0 junto: Loteadora Boa Terra Ltda."),
                               QStringLiteral("P center N 10 0: Proprietário — 12.345.678/0001-90"),
                               kSecao};
    QTest::newRow("itens do registro, latitude e longitude") << Memoriais{geografico} << registro << comRegistro;

    // O arco: a linha do vértice com o azimute da corda e o desenvolvimento,
    // e logo abaixo a linha da curva, numa célula da largura da tabela.
    const QString curva = QStringLiteral("Curva: R = 9,00 m; D = 14,14 m; C = 12,73 m; AC = 90°00'00\"");
    const QStringList tabelaEsquina = {
        tabelaVertices, cabecalhoTabela,
        centro9 + QStringLiteral("V1–V2 | 331.253,500 | 7.345.678,123 | 270°00'00\" | 3,00"),
        centro9 + QStringLiteral("V2–V3 | 331.250,500 | 7.345.678,123 | 0°00'00\" | 25,00"),
        centro9 + QStringLiteral("V3–V4 | 331.250,500 | 7.345.703,123 | 90°00'00\" | 12,00"), tabelaVertices,
        presa9 + QStringLiteral("V4–V5 | 331.262,500 | 7.345.703,123 | 180°00'00\" | 16,00"),
        presa9 + QStringLiteral("V5–V1 | 331.262,500 | 7.345.687,123 | 225°00'00\" | 14,14"),
        QStringLiteral("L center N 9 0 junto 9300,9300,9300,9300,9300 inteira: ")
            + QStringList(5, curva).join(QStringLiteral(" | "))};
    QTest::newRow("esquina em arco: linha da curva sob o vértice")
        << Memoriais{loteEsquina()} << completo
        << linhasDoMemorial(loteEsquina(), completo, info, tabelaEsquina) + assinaturaCompleta() + QStringList{kSecao};
}

void TstDocumentos::word()
{
    QFETCH(Memoriais, memoriais);
    QFETCH(Cabecalho, cabecalho);
    QFETCH(QStringList, linhas);
    const QString caminho = dir.filePath(QStringLiteral("memoriais.docx"));
    QString erro;
    QVERIFY2(escreverDocx(caminho, memoriais, cabecalho, &erro), qPrintable(erro));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject lido = lerDeVolta(caminho, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(textos(lido.value("linhas")), linhas);
}

void TstDocumentos::pacoteWord()
{
    const QString caminho = dir.filePath(QStringLiteral("pacote.docx"));
    QString erro;
    QVERIFY2(escreverDocx(caminho, {loteUtm(), loteSemNumero()}, cabecalhoCompleto(), &erro), qPrintable(erro));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject lido = lerDeVolta(caminho, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(textos(lido.value("membros")),
             QStringList({"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                          "word/styles.xml", "word/header1.xml", "word/footer1.xml"}));
    const QJsonObject partes = lido.value("partes").toObject();
    for (const QString& nome : partes.keys())
        QVERIFY2(partes.value(nome).toString().startsWith(kDeclaracao + "<"), qPrintable(nome));

    const QString documento = partes.value("word/document.xml").toString();
    QVERIFY(documento.startsWith(kDeclaracao
                                 + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>"
                                   "<w:p><w:pPr><w:spacing w:after=\"80\"/><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr>"
                                   "<w:b/><w:sz w:val=\"28\"/></w:rPr><w:t xml:space=\"preserve\">MEMORIAL DESCRITIVO"
                                   "</w:t></w:r></w:p>"));
    QVERIFY(documento.endsWith("</w:p><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
                               "<w:footerReference w:type=\"default\" r:id=\"rId3\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" "
                               "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" w:footer=\"709\" "
                               "w:gutter=\"0\"/></w:sectPr></w:body></w:document>"));
    // A página nova é uma propriedade do primeiro parágrafo do segundo memorial,
    // não um parágrafo vazio com a quebra (que podia deixar página em branco).
    QCOMPARE(documento.count("<w:br w:type=\"page\"/>"), 0);
    QCOMPARE(documento.count("<w:pPr><w:pageBreakBefore/><w:spacing w:after=\"80\"/><w:jc w:val=\"center\"/></w:pPr>"
                             "<w:r><w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr><w:t xml:space=\"preserve\">MEMORIAL "
                             "DESCRITIVO</w:t>"),
             1);
    QVERIFY(documento.contains("frente para a Rua A &amp; B;"));
    QVERIFY(documento.contains("com a Rua &lt;B&gt;"));
    QVERIFY(documento.contains("confrontando com a Viela Um;"));
    QVERIFY(documento.contains("<w:tc><w:tcPr><w:tcW w:w=\"1100\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr><w:spacing "
                               "w:after=\"0\"/><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/><w:sz w:val=\"18\"/>"
                               "</w:rPr><w:t xml:space=\"preserve\">Vértice</w:t></w:r></w:p></w:tc>"));

    QCOMPARE(partes.value("[Content_Types].xml").toString(),
             kDeclaracao
                 + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                   "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                   "<Override PartName=\"/word/styles.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                   "<Override PartName=\"/word/header1.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
                   "<Override PartName=\"/word/footer1.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/></Types>");
    QCOMPARE(partes.value("word/_rels/document.xml.rels").toString(),
             kDeclaracao
                 + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                   "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                   "Target=\"styles.xml\"/><Relationship Id=\"rId2\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
                   "Target=\"header1.xml\"/><Relationship Id=\"rId3\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" "
                   "Target=\"footer1.xml\"/></Relationships>");
    // O loteamento e o título no alto de cada página; "Página X de Y" no pé.
    QVERIFY(partes.value("word/header1.xml").toString().contains(
        "<w:t xml:space=\"preserve\">Loteamento Jardim das Flores — MEMORIAL DESCRITIVO</w:t>"));
    QVERIFY(partes.value("word/footer1.xml").toString().contains("<w:instrText xml:space=\"preserve\"> NUMPAGES </w:instrText>"));
    QCOMPARE(partes.value("word/styles.xml").toString(),
             kDeclaracao
                 + "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
                   "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:sz "
                   "w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"pt-BR\"/></w:rPr></w:rPrDefault><w:pPrDefault>"
                   "<w:pPr><w:spacing w:after=\"160\" w:line=\"300\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
                   "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
                   "w:val=\"Normal\"/></w:style></w:styles>");
}

void TstDocumentos::excel_data()
{
    QTest::addColumn<Memoriais>("memoriais");
    QTest::addColumn<QStringList>("linhas");

    const QStringList cabecalho = {
        "ABAS Lotes",
        "CONGELADO A2",
        "LARGURAS A:B=9 C:E=14 F:F=28 G:G=16 H:H=28 I:I=12 J:J=28 K:K=17 L:L=28",
        "A1 s B General: Quadra",
        "B1 s B General: Lote",
        "C1 s B General: Área (m²)",
        "D1 s B General: Perímetro (m)",
        "E1 s B General: Frente (m)",
        "F1 s B General: Frente para",
        "G1 s B General: Lado direito (m)",
        "H1 s B General: Confrontante",
        "I1 s B General: Fundos (m)",
        "J1 s B General: Confrontante",
        "K1 s B General: Lado esquerdo (m)",
        "L1 s B General: Confrontante"};

    QTest::newRow("nenhum memorial: TOTAL 0 na linha 2")
        << Memoriais{} << cabecalho + QStringList{"B2 s B General: TOTAL", "C2 n N #,##0.00: 0.0000"};

    // Sem fundos, nada em I e J; dois trechos levam as medidas.
    const QStringList utm = {"A%1 s N General: B",
                             "B%1 s N General: 04",
                             "C%1 n N #,##0.00: 1234.5000",
                             "D%1 n N #,##0.00: 45.0000",
                             "E%1 n N #,##0.00: 10.0000",
                             "F%1 s N General: Rua A & B",
                             "G%1 n N #,##0.00: 10.0000",
                             "H%1 s N General: lote 05 (7,00 m); Rua <B> (3,00 m)",
                             "K%1 n N #,##0.00: 25.0000",
                             "L%1 s N General: terceiros"};
    auto naLinha = [](const QStringList& modelo, int linha) {
        QStringList r;
        for (const QString& s : modelo)
            r << s.arg(linha);
        return r;
    };
    // Quadra e lote vazios ficam em células de texto vazias; só frente; os
    // caracteres proibidos somem, o resto do nome fica.
    const QStringList semNumero = {"A%1 s N General: ", "B%1 s N General: ", "C%1 n N #,##0.00: 200.0000", "D%1 n N #,##0.00: 60.0000",
                                   "E%1 n N #,##0.00: 60.0000", "F%1 s N General: Viela Um"};
    QTest::newRow("três memoriais: TOTAL na linha 5")
        << Memoriais{loteUtm(), loteSemNumero(), loteUtm()}
        << cabecalho + naLinha(utm, 2) + naLinha(semNumero, 3) + naLinha(utm, 4)
               + QStringList{"B5 s B General: TOTAL", "C5 n N #,##0.00: 2669.0000"};

    // Com alguma curva, a aba "Curvas" traz os dados da linha da curva do Word.
    QStringList comCurvas = cabecalho;
    comCurvas[0] = "ABAS Lotes,Curvas";
    comCurvas += QStringList{"A2 s N General: A", "B2 s N General: 01", "C2 n N #,##0.00: 282.6172",
                             "D2 n N #,##0.00: 70.1372", "E2 n N #,##0.00: 17.1372",
                             "F2 s N General: Rua A (3,00 m); Rua A (14,14 m)", "G2 n N #,##0.00: 16.0000",
                             "H2 s N General: Rua B", "I2 n N #,##0.00: 12.0000", "J2 s N General: terceiros",
                             "K2 n N #,##0.00: 25.0000", "L2 s N General: lote 02",
                             "B3 s B General: TOTAL", "C3 n N #,##0.00: 282.6172",
                             "ABA Curvas", "CONGELADO A2", "LARGURAS A:B=9 C:C=12 D:F=20 G:G=16",
                             "A1 s B General: Quadra", "B1 s B General: Lote", "C1 s B General: Segmento",
                             "D1 s B General: Raio (m)", "E1 s B General: Desenvolvimento (m)",
                             "F1 s B General: Corda (m)", "G1 s B General: Ângulo central",
                             "A2 s N General: A", "B2 s N General: 01", "C2 s N General: V5–V1",
                             "D2 n N #,##0.00: 9.0000", "E2 n N #,##0.00: 14.1372", "F2 n N #,##0.00: 12.7279",
                             "G2 s N General: 90°00'00\""};
    QTest::newRow("esquina em arco: aba das curvas") << Memoriais{loteEsquina()} << comCurvas;

    // Com latitude e longitude, a aba "Vértices" traz as colunas da tabela do Word.
    Memorial geografico = loteUtm();
    geografico.vertices.resize(2);
    geografico.vertices[0].geografica = Geografica{-23.5475, -45.25};
    geografico.vertices[1].geografica = Geografica{-23.5, -45.2};
    QStringList comVertices = cabecalho + naLinha(utm, 2)
                              + QStringList{"B3 s B General: TOTAL", "C3 n N #,##0.00: 1234.5000"};
    comVertices[0] = "ABAS Lotes,Vértices";
    comVertices += QStringList{
        "ABA Vértices", "CONGELADO A2", "LARGURAS A:B=9 C:C=12 D:E=16 F:G=18 H:H=14 I:I=14",
        "A1 s B General: Quadra", "B1 s B General: Lote", "C1 s B General: Segmento", "D1 s B General: E (m)",
        "E1 s B General: N (m)", "F1 s B General: Latitude", "G1 s B General: Longitude", "H1 s B General: Azimute",
        "I1 s B General: Distância (m)",
        "A2 s N General: B", "B2 s N General: 04", "C2 s N General: V1–V2", "D2 n N #,##0.00: 331260.5000",
        "E2 n N #,##0.00: 7345678.1230", "F2 s N General: -23°32'51,000\"", "G2 s N General: -45°15'00,000\"",
        "H2 s N General: 270°00'00\"", "I2 n N #,##0.00: 10.0000",
        "A3 s N General: B", "B3 s N General: 04", "C3 s N General: V2–V1", "D3 n N #,##0.00: 331250.5000",
        "E3 n N #,##0.00: 7345678.1230", "F3 s N General: -23°30'00,000\"", "G3 s N General: -45°12'00,000\"",
        "H3 s N General: 0°00'00\"", "I3 n N #,##0.00: 25.0000"};
    QTest::newRow("latitude e longitude: aba dos vértices") << Memoriais{geografico} << comVertices;
}

void TstDocumentos::excel()
{
    QFETCH(Memoriais, memoriais);
    QFETCH(QStringList, linhas);
    const QString caminho = dir.filePath(QStringLiteral("lotes.xlsx"));
    QString erro;
    QVERIFY2(escreverXlsx(caminho, memoriais, &erro), qPrintable(erro));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject lido = lerDeVolta(caminho, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(textos(lido.value("linhas")), linhas);
}

void TstDocumentos::pacoteExcel()
{
    const QString caminho = dir.filePath(QStringLiteral("pacote.xlsx"));
    QString erro;
    QVERIFY2(escreverXlsx(caminho, {loteUtm(), loteSemNumero()}, &erro), qPrintable(erro));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject lido = lerDeVolta(caminho, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(textos(lido.value("membros")),
             QStringList({"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                          "xl/worksheets/sheet1.xml", "xl/styles.xml"}));
    const QJsonObject partes = lido.value("partes").toObject();
    for (const QString& nome : partes.keys())
        QVERIFY2(partes.value(nome).toString().startsWith(kDeclaracao + "<"), qPrintable(nome));

    const QString planilha = partes.value("xl/worksheets/sheet1.xml").toString();
    QVERIFY(planilha.contains("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">B</t>"
                              "</is></c><c r=\"B2\" t=\"inlineStr\" s=\"0\"><is><t xml:space=\"preserve\">04</t></is>"
                              "</c><c r=\"C2\" s=\"2\"><v>1234.5000</v></c>"));
    QVERIFY(planilha.contains("Rua A &amp; B"));
    QVERIFY(planilha.endsWith("<row r=\"4\"><c r=\"B4\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">TOTAL"
                              "</t></is></c><c r=\"C4\" s=\"2\"><v>1434.5000</v></c></row></sheetData></worksheet>"));
    QCOMPARE(partes.value("xl/workbook.xml").toString(),
             kDeclaracao
                 + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
                   "name=\"Lotes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    QCOMPARE(partes.value("xl/_rels/workbook.xml.rels").toString(),
             kDeclaracao
                 + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                   "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                   "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                   "Target=\"styles.xml\"/></Relationships>");
    QCOMPARE(partes.value("_rels/.rels").toString(),
             kDeclaracao
                 + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                   "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                   "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
}

// A aba "Conferência" vem logo depois de "Lotes" (e antes de "Curvas"): as
// divergências, ou "Nenhuma divergência", e o fechamento de cada lote.
void TstDocumentos::excelComConferencia_data()
{
    QTest::addColumn<Memoriais>("memoriais");
    QTest::addColumn<Conferencia>("conferencia");
    QTest::addColumn<QString>("abas");
    QTest::addColumn<QStringList>("linhas"); // as da aba Conferência

    const QStringList cabecalho = {"ABA Conferência", "CONGELADO A2", "LARGURAS A:A=24 B:B=16 C:C=24 D:D=100",
                                   "A1 s B General: Lote", "B1 s B General: Lado", "C1 s B General: Verificação",
                                   "D1 s B General: Divergência"};
    const QStringList fechamentos = {"A%1 s B General: Lote", "B%1 s B General: Perímetro (m)",
                                     "C%1 s B General: Erro de fechamento (m)", "D%1 s B General: Precisão"};
    auto naLinha = [](const QStringList& modelo, int linha) {
        QStringList r;
        for (const QString& s : modelo)
            r << s.arg(linha);
        return r;
    };

    Conferencia limpa;
    limpa.fechamentos = {{45, 0.0001, 0.04, -1}};
    QTest::newRow("nenhuma divergência")
        << Memoriais{loteUtm()} << limpa << "Lotes,Conferência"
        << cabecalho + QStringList{"D2 s N General: Nenhuma divergência"} + naLinha(fechamentos, 4)
               + QStringList{"A5 s N General: LOTE 04 — QUADRA B", "B5 n N #,##0.00: 45.0000",
                             "C5 n N #,##0.000: 0.0001", "D5 s N General: melhor que 1:90.000"};

    Conferencia comDivergencias;
    comDivergencias.divergencias = {
        {"LOTE 01 — QUADRA A", "lado esquerdo", Verificacao::Divisa, "20,00 m confrontando com o LOTE 02 & cia"},
        {"QUADRA A", "", Verificacao::Quadra, "diferença de 10,00 m²"}};
    comDivergencias.fechamentos = {{70.14, 0.1234, 0.05, 1}};
    QTest::newRow("duas divergências, com a aba das curvas depois")
        << Memoriais{loteEsquina()} << comDivergencias << "Lotes,Conferência,Curvas"
        << cabecalho
               + QStringList{"A2 s N General: LOTE 01 — QUADRA A", "B2 s N General: lado esquerdo",
                             "C2 s N General: Divisa comum", "D2 s N General: 20,00 m confrontando com o LOTE 02 & cia",
                             "A3 s N General: QUADRA A", "B3 s N General: ", "C3 s N General: Área da quadra",
                             "D3 s N General: diferença de 10,00 m²"}
               + naLinha(fechamentos, 5)
               + QStringList{"A6 s N General: LOTE 01 — QUADRA A", "B6 n N #,##0.00: 70.1400",
                             "C6 n N #,##0.000: 0.1234", "D6 s N General: 1:568"};
}

void TstDocumentos::excelComConferencia()
{
    QFETCH(Memoriais, memoriais);
    QFETCH(Conferencia, conferencia);
    QFETCH(QString, abas);
    QFETCH(QStringList, linhas);
    const QString caminho = dir.filePath(QStringLiteral("conferencia.xlsx"));
    QString erro;
    QVERIFY2(escreverXlsx(caminho, memoriais, conferencia, &erro), qPrintable(erro));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject lido = lerDeVolta(caminho, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    const QStringList todas = textos(lido.value("linhas"));
    QCOMPARE(todas.value(0), QStringLiteral("ABAS ") + abas);
    const qsizetype inicio = todas.indexOf(QStringLiteral("ABA Conferência"));
    QVERIFY(inicio > 0);
    qsizetype fim = inicio + 1;
    while (fim < todas.size() && !todas[fim].startsWith(QStringLiteral("ABA ")))
        ++fim;
    QCOMPARE(todas.mid(inicio, fim - inicio), linhas);
    // A aba "Lotes" é a mesma da planilha sem conferência.
    const QString semConferencia = dir.filePath(QStringLiteral("sem_conferencia.xlsx"));
    QVERIFY(escreverXlsx(semConferencia, memoriais, &erro));
    const QStringList antes = textos(lerDeVolta(semConferencia, &erro).value("linhas"));
    QCOMPARE(todas.mid(1, inicio - 1), antes.mid(1, antes.indexOf(QStringLiteral("ABA Curvas")) > 0
                                                       ? antes.indexOf(QStringLiteral("ABA Curvas")) - 1
                                                       : antes.size() - 1));
}

void TstDocumentos::caminhoInvalido()
{
    const QString caminho = dir.filePath(QStringLiteral("não existe/memoriais.docx"));
    QString erro;
    QVERIFY(!escreverDocx(caminho, {loteUtm()}, cabecalhoCompleto(), &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo: ")), qPrintable(erro));
    erro.clear();
    QVERIFY(!escreverXlsx(dir.filePath(QStringLiteral("não existe/lotes.xlsx")), {loteUtm()}, &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo: ")), qPrintable(erro));
    QVERIFY(!escreverXlsx(caminho, {}, nullptr));
}

// Parar a planilha em qualquer ponto, montando as abas ou já gravando as
// linhas, não grava nada: a planilha anterior fica byte a byte, não sobra
// temporário na pasta e o erro diz que nada foi gravado. A barra só anda para
// a frente e, sem "pare", chega ao total.
void TstDocumentos::planilhaParada_data()
{
    QTest::addColumn<double>("pareEm"); // fração da barra em que o "pare" chega
    QTest::addColumn<bool>("gravando"); // o "pare" chega depois de montadas as abas
    QTest::newRow("no primeiro aviso") << 0.0 << false;
    QTest::newRow("montando as abas") << 0.3 << false;
    QTest::newRow("gravando as linhas") << 0.75 << true;
    QTest::newRow("na última linha") << 1.0 << true;
    QTest::newRow("sem pare") << 2.0 << true;
}

void TstDocumentos::planilhaParada()
{
    QFETCH(double, pareEm);
    QFETCH(bool, gravando);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("memoriais.xlsx"));
    const QByteArray anterior("a planilha de antes, que fica");
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
    }
    // Lotes, Conferência e Curvas (o lote de esquina tem arco).
    const Memoriais memoriais = {loteUtm(), loteSemNumero(), loteEsquina()};
    Conferencia conferencia;
    for (const Memorial& m : memoriais)
        conferencia.fechamentos.push_back(fechamento(m));
    qint64 ultimo = -1, total = -1;
    bool emOrdem = true;
    auto aoAvancar = [&](qint64 feito, qint64 de) {
        emOrdem = emOrdem && feito >= ultimo && feito <= de && (total < 0 || de == total);
        ultimo = feito;
        total = de;
        return feito < pareEm * de;
    };
    QString erro;
    const bool gravou = escreverXlsx(caminho, memoriais, conferencia, &erro, aoAvancar);
    QVERIFY(emOrdem);
    QCOMPARE(ultimo > total / 2, gravando);
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("memoriais.xlsx")});
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray agora = f.readAll();
    if (pareEm > 1) {
        QVERIFY2(gravou, qPrintable(erro));
        QCOMPARE(ultimo, total);
        QVERIFY(agora.startsWith("PK"));
        return;
    }
    QVERIFY(!gravou);
    QCOMPARE(erro, QStringLiteral("cancelado, nada foi gravado."));
    QCOMPARE(agora, anterior);
}

QTEST_GUILESS_MAIN(TstDocumentos)
#include "tst_documentos.moc"
