// O modelo do Word da firma: um papel timbrado feito pelo LibreOffice (a
// partir de um documento do python-docx com cabeçalho, logotipo PNG, rodapé
// e margens próprias) recebe o nosso corpo e volta intacto em volta dele: o
// python-docx lê o cabeçalho, a imagem, o rodapé, as margens e só o nosso
// texto; o LibreOffice abre e pagina. Um modelo que não serve dá a mensagem
// e o documento simples.
#include "consumidor.h"
#include "comum/consumidores.h"

#include <documentos/docxsimples.h>
#include <documentos/modeloword.h>
#include <documentos/zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Membros = QList<QPair<QString, QByteArray>>;

namespace {

const QString kCabecalhoDoModelo = QStringLiteral("Escritório de Agrimensura Exemplo — CREA-SP 000000");
const QString kRodapeDoModelo = QStringLiteral("Rua do Exemplo, 100 — Itapeva/SP");
const QString kNossoCabecalho = QStringLiteral("Loteamento Jardim das Flores — MEMORIAL DESCRITIVO");

// Duas páginas: título, texto, tabela e, depois da quebra, mais um parágrafo.
QString corpo()
{
    return DocxSimples::par(QStringLiteral("MEMORIAL DESCRITIVO"), QStringLiteral("center"), true, 28, 80)
        + DocxSimples::par(QStringLiteral("Texto do memorial & confrontações"), QStringLiteral("both"), false, 22, 160)
        + DocxSimples::tabela({QStringLiteral("Vértice"), QStringLiteral("E (m)")},
                              {{QStringLiteral("V1–V2"), QStringLiteral("712.048,000")}}, {1100, 2200}, 18)
        + DocxSimples::quebraPagina()
        + DocxSimples::par(QStringLiteral("Segunda página do memorial"), QStringLiteral("left"), false, 22, 0);
}

const QStringList kParagrafosDoCorpo = {QStringLiteral("MEMORIAL DESCRITIVO"),
                                        QStringLiteral("Texto do memorial & confrontações"), QString(), QStringLiteral("\n"),
                                        QStringLiteral("Segunda página do memorial")};

DocxSimples::FormatoDocumento formato(const QString& modelo, bool paisagem)
{
    DocxSimples::FormatoDocumento f;
    f.paisagem = paisagem;
    f.cabecalho = kNossoCabecalho;
    f.numerarPaginas = true;
    f.modelo = modelo;
    return f;
}

QMap<QString, QByteArray> porNome(const Membros& membros)
{
    QMap<QString, QByteArray> r;
    for (const auto& m : membros)
        r.insert(m.first, m.second);
    return r;
}

QStringList nomes(const Membros& membros)
{
    QStringList r;
    for (const auto& m : membros)
        r.append(m.first);
    return r;
}

bool gravarZip(const QString& caminho, const Membros& membros)
{
    return OdsWriter::writeZip(caminho, membros);
}

// Texto de cada página do PDF (pdftotext fecha cada uma com um avanço de formulário).
QStringList paginasDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
    if (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    return r;
}

// Página de cada imagem do PDF, pela lista do pdfimages.
QList<int> paginasComImagem(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QList<int> r;
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 2; i < linhas.size(); ++i) // duas linhas de títulos
        if (!linhas[i].trimmed().isEmpty())
            r.append(linhas[i].simplified().section(u' ', 0, 0).toInt());
    return r;
}

} // namespace

class TstModeloWord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modeloDoLibreOfficeVemComprimido();
    void corpoNoModelo_data();
    void corpoNoModelo();
    void libreOfficeAbreEPagina();
    void modeloQueNaoServe_data();
    void modeloQueNaoServe();

private:
    QString gravarNoModelo(const QString& modelo, bool paisagem, const QString& nome);

    QTemporaryDir dir;
    QString comRodape;
    QString semRodape;
};

// Os dois modelos, com e sem rodapé, numa só partida do LibreOffice.
void TstModeloWord::initTestCase()
{
    MORVANE_SO_COM_CONSUMIDORES();
    const QString origem = dir.filePath(QStringLiteral("origem"));
    const QString modelos = dir.filePath(QStringLiteral("modelos"));
    QVERIFY(QDir().mkpath(origem) && QDir().mkpath(modelos));
    QString erro;
    for (const auto& [nome, rodape] : {std::pair{"com_rodape", kRodapeDoModelo}, std::pair{"sem_rodape", QString()}}) {
        const QString caminho = origem + u'/' + QLatin1String(nome) + QStringLiteral(".docx");
        QVERIFY2(!Consumidor::python(QStringLiteral("modelo_criar.py"), {caminho, kCabecalhoDoModelo, rodape}, {}, &erro)
                      .isEmpty(),
                 qPrintable(erro));
    }
    QVERIFY2(Consumidores::converter({origem + QStringLiteral("/com_rodape.docx"), origem + QStringLiteral("/sem_rodape.docx")},
                                     QStringLiteral("docx"), modelos, &erro),
             qPrintable(erro));
    comRodape = modelos + QStringLiteral("/com_rodape.docx");
    semRodape = modelos + QStringLiteral("/sem_rodape.docx");
    QVERIFY(QFileInfo::exists(comRodape) && QFileInfo::exists(semRodape));
}

QString TstModeloWord::gravarNoModelo(const QString& modelo, bool paisagem, const QString& nome)
{
    const QString caminho = dir.filePath(nome);
    QString erro;
    if (!DocxSimples::escrever(caminho, corpo(), formato(modelo, paisagem), &erro))
        qWarning() << erro;
    return caminho;
}

// O LibreOffice comprime as partes: é o nosso DEFLATE que lê o modelo.
void TstModeloWord::modeloDoLibreOfficeVemComprimido()
{
    MORVANE_SO_COM_CONSUMIDORES();
    QString erro;
    const Membros partes = OdsWriter::readZip(Consumidor::lerArquivo(comRodape), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    qint64 descomprimido = 0;
    for (const auto& p : partes)
        descomprimido += p.second.size();
    QVERIFY(QFileInfo(comRodape).size() < descomprimido);
    QVERIFY(ModeloWord::conferir(comRodape).isEmpty());
}

void TstModeloWord::corpoNoModelo_data()
{
    QTest::addColumn<bool>("temRodape");
    QTest::addColumn<bool>("paisagem");
    QTest::addRow("modelo com rodapé: o dele fica") << true << false;
    QTest::addRow("modelo sem rodapé: ganha a numeração") << false << false;
    QTest::addRow("paisagem num modelo retrato") << true << true;
}

void TstModeloWord::corpoNoModelo()
{
    MORVANE_SO_COM_CONSUMIDORES();
    QFETCH(bool, temRodape);
    QFETCH(bool, paisagem);
    const QString modelo = temRodape ? comRodape : semRodape;
    const QString caminho = gravarNoModelo(modelo, paisagem, QStringLiteral("resultado.docx"));

    // Toda parte do modelo volta; as que não ligam partes novas, byte a byte.
    const QMap<QString, QByteArray> antes = porNome(OdsWriter::readZip(Consumidor::lerArquivo(modelo)));
    const Membros depois = OdsWriter::readZip(Consumidor::lerArquivo(caminho));
    const QMap<QString, QByteArray> novas = porNome(depois);
    QVERIFY(!antes.isEmpty());
    const QStringList ligam = {"word/document.xml", "[Content_Types].xml", "word/_rels/document.xml.rels", "word/styles.xml"};
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        QVERIFY2(novas.contains(it.key()), qPrintable(it.key()));
        if (!ligam.contains(it.key()))
            QVERIFY2(novas.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    QCOMPARE(nomes(depois).mid(0, antes.size()), nomes(OdsWriter::readZip(Consumidor::lerArquivo(modelo))));
    QCOMPARE(novas.contains(QStringLiteral("word/morvaneRodape.xml")), !temRodape);
    QVERIFY(!novas.contains(QStringLiteral("word/morvaneCabecalho.xml"))); // o cabeçalho do modelo vale

    QString erro;
    const QJsonObject lido = Consumidor::python(QStringLiteral("docx_ler.py"), {caminho}, {}, &erro);
    QVERIFY2(!lido.isEmpty(), qPrintable(erro));
    QStringList paragrafos;
    for (const QJsonValue& p : lido[QLatin1String("paragrafos")].toArray())
        paragrafos.append(p[QLatin1String("texto")].toString());
    QCOMPARE(paragrafos, kParagrafosDoCorpo);
    QCOMPARE(lido[QLatin1String("tabelas")].toArray().size(), 1);

    const QJsonArray secoes = lido[QLatin1String("secoes")].toArray();
    QCOMPARE(secoes.size(), 1);
    const QJsonObject secao = secoes[0].toObject();
    QCOMPARE(secao[QLatin1String("cabecalho")][QLatin1String("texto")].toString().trimmed(), kCabecalhoDoModelo);
    QCOMPARE(secao[QLatin1String("cabecalho")][QLatin1String("imagens")].toArray(), QJsonArray{QStringLiteral("image/png")});
    QCOMPARE(secao[QLatin1String("rodape")][QLatin1String("texto")].toString(),
             temRodape ? kRodapeDoModelo : QStringLiteral("Página 1 de 1"));
    // As margens do modelo ficam; em paisagem a página gira.
    QCOMPARE(secao[QLatin1String("margemEsquerda")].toInt(), 2000);
    QCOMPARE(secao[QLatin1String("margemSuperior")].toInt(), 2200);
    QCOMPARE(secao[QLatin1String("largura")].toInt() > secao[QLatin1String("altura")].toInt(), paisagem);
    QCOMPARE(secao[QLatin1String("orientacao")].toString(), paisagem ? QStringLiteral("LANDSCAPE") : QStringLiteral("PORTRAIT"));
    QVERIFY(lido[QLatin1String("estilos")].toArray().contains(QStringLiteral("Normal")));
}

// O LibreOffice abre os documentos: cada página com o cabeçalho e o
// logotipo do modelo, o nosso texto, e o rodapé do modelo ou "Página X de 2".
void TstModeloWord::libreOfficeAbreEPagina()
{
    MORVANE_SO_COM_CONSUMIDORES();
    const QString a = gravarNoModelo(comRodape, false, QStringLiteral("no_modelo_com_rodape.docx"));
    const QString b = gravarNoModelo(semRodape, false, QStringLiteral("no_modelo_sem_rodape.docx"));
    const QString pdfs = dir.filePath(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(pdfs));
    QString log;
    QVERIFY2(Consumidores::converterParaPdf({a, b}, pdfs, &log), qPrintable(log));
    for (const char* nome : {"no_modelo_com_rodape", "no_modelo_sem_rodape"}) {
        const QString pdf = pdfs + u'/' + QLatin1String(nome) + QStringLiteral(".pdf");
        const QStringList paginas = paginasDoPdf(pdf);
        QCOMPARE(paginas.size(), 2);
        const bool comRodapeDoModelo = QLatin1String(nome).endsWith(QLatin1String("com_rodape"));
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(paginas[i].contains(kCabecalhoDoModelo), qPrintable(paginas[i]));
            QVERIFY(!paginas[i].contains(QLatin1String("CORPO DO MODELO")));
            QVERIFY(paginas[i].contains(comRodapeDoModelo ? kRodapeDoModelo : QStringLiteral("Página %1 de 2").arg(i + 1)));
        }
        QVERIFY2(paginas[0].contains(QStringLiteral("Texto do memorial & confrontações")), qPrintable(paginas[0]));
        QVERIFY2(paginas[1].contains(QStringLiteral("Segunda página do memorial")), qPrintable(paginas[1]));
        QCOMPARE(paginasComImagem(pdf), (QList<int>{1, 2}));
    }
}

void TstModeloWord::modeloQueNaoServe_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("motivo");

    // Base dos pacotes quebrados: um documento nosso, que serve de modelo.
    const QString base = dir.filePath(QStringLiteral("base.docx"));
    DocxSimples::escrever(base, DocxSimples::par(QStringLiteral("modelo"), QStringLiteral("left"), false, 22, 0), false);
    const Membros partes = OdsWriter::readZip(Consumidor::lerArquivo(base));
    const auto comDocumento = [&](const QByteArray& documento) {
        Membros r = partes;
        for (auto& p : r)
            if (p.first == QLatin1String("word/document.xml"))
                p.second = documento;
        return r;
    };
    const auto gravar = [&](const char* nome, const QByteArray& bytes) {
        const QString caminho = dir.filePath(QString::fromUtf8(nome));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    };
    const auto gravarPacote = [&](const char* nome, const Membros& membros) {
        const QString caminho = dir.filePath(QString::fromUtf8(nome));
        gravarZip(caminho, membros);
        return caminho;
    };
    const QByteArray inteiro = Consumidor::lerArquivo(base);
    const QString naoDocx = QStringLiteral("não é um documento do Word (.docx), ou está incompleto");

    QTest::addRow("não é um zip") << gravar("texto.docx", "isto é um texto, não um documento do Word\n") << naoDocx;
    QTest::addRow("zip sem word/document.xml")
        << gravarPacote("sem_documento.docx", {{QStringLiteral("[Content_Types].xml"), partes[0].second},
                                               {QStringLiteral("leiame.txt"), "oi"}})
        << QStringLiteral("não é um documento do Word: falta a parte word/document.xml");
    QTest::addRow("truncado no meio") << gravar("truncado.docx", inteiro.left(inteiro.size() / 2)) << naoDocx;
    QTest::addRow("sem o corpo")
        << gravarPacote("sem_corpo.docx",
                        comDocumento("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document "
                                     "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                     "</w:document>"))
        << QStringLiteral("não tem o corpo do documento (w:body)");
    QTest::addRow("XML quebrado")
        << gravarPacote("xml_quebrado.docx", comDocumento("<w:document xmlns:w=\"x\"><w:body>"))
        << QStringLiteral("está danificado (word/document.xml: Premature end of document., linha 1)");
    {
        Membros macros = partes;
        macros[0].second.replace("wordprocessingml.document.main+xml",
                                 "ms-word.document.macroEnabled.main+xml");
        QTest::addRow("com macros") << gravarPacote("macros.docm", macros)
                                    << QStringLiteral("é um documento com macros (.docm ou .dotm); salve-o como "
                                                      "documento do Word (.docx)");
    }
    {
        // Dois nomes para os mesmos bytes: a leitura endurecida recusa.
        QByteArray z = inteiro;
        const qsizetype primeiro = z.indexOf("PK\x01\x02");
        const qsizetype segundo = z.indexOf("PK\x01\x02", primeiro + 1);
        z.replace(segundo + 42, 4, z.mid(primeiro + 42, 4));
        QTest::addRow("membros sobrepostos")
            << gravar("sobrepostos.docx", z)
            << QStringLiteral("está danificado (entradas do zip sobrepostas: [Content_Types].xml e _rels/.rels)");
    }
    QTest::addRow("arquivo que não existe") << dir.filePath(QStringLiteral("nao_existe.docx"))
                                            << QStringLiteral("o arquivo não existe");
}

// A mensagem diz o arquivo e o motivo; o documento sai simples, com o
// nosso cabeçalho e a numeração.
void TstModeloWord::modeloQueNaoServe()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, motivo);
    QCOMPARE(ModeloWord::conferir(arquivo),
             QStringLiteral("O modelo do Word \"%1\" não foi usado: %2. O documento foi gravado sem o modelo.")
                 .arg(QFileInfo(arquivo).fileName(), motivo));
    const QString caminho = dir.filePath(QStringLiteral("simples.docx"));
    QString erro;
    QVERIFY2(DocxSimples::escrever(caminho, corpo(), formato(arquivo, false), &erro), qPrintable(erro));
    QCOMPARE(nomes(OdsWriter::readZip(Consumidor::lerArquivo(caminho))),
             (QStringList{"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                          "word/styles.xml", "word/header1.xml", "word/footer1.xml"}));
}

QTEST_GUILESS_MAIN(TstModeloWord)
#include "tst_modeloword.moc"
