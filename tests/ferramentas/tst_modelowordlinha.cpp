// A linha do modelo do Word nos Memoriais dos Lotes e nas Peças da REURB:
// o seletor do hospedeiro escolhe o .docx, a escolha vale para a firma (a
// outra ferramenta já a mostra), o documento gerado vai dentro do modelo e
// um modelo que não serve dá o aviso com o motivo e o documento simples.
#include "cena.h"
#include "comum/configuracaoisolada.h"
#include "documentos/docxsimples.h"
#include "documentos/zip.h"
#include "ferramentas/ferramentas.h"
#include "hospedeiro/arquivo.h"
#include "module/configuracoes.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString exemplo() { return QFINDTESTDATA("../../exemplos/loteamento-exemplo.json"); }

// Abre a ferramenta (0: Memoriais, 1: Peças) e devolve o diálogo.
QDialog* abrirFerramenta(Cena& c, int ferramenta)
{
    if (ferramenta == 0)
        morvaneMemoriais(&c.host);
    else
        morvanePecas(&c.host);
    return c.host.ultimoDialogo();
}

// Gera o documento do Word da ferramenta com a resposta dada ao "Salvar".
void gerarWord(Cena& c, QDialog* d, int ferramenta, const QString& caminho)
{
    c.host.respostasSalvar.push_back(caminho);
    d->findChild<QPushButton*>(QLatin1String(ferramenta == 0 ? "morvaneGerarMemoriais" : "reurbRelatorio"))->click();
}

QByteArray membro(const QString& docx, const QString& nome)
{
    QFile f(docx);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const auto& m : OdsWriter::readZip(f.readAll()))
        if (m.first == nome)
            return m.second;
    return {};
}

} // namespace

class TstModeloWordLinha : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void escolherEGerar_data();
    void escolherEGerar();

private:
    QTemporaryDir dir;
};

void TstModeloWordLinha::init()
{
    Configuracoes::gravar(Configuracoes::kModeloWord, QString());
}

void TstModeloWordLinha::escolherEGerar_data()
{
    QTest::addColumn<int>("ferramenta");
    QTest::addColumn<bool>("modeloServe");
    QTest::addRow("Memoriais com um modelo que serve") << 0 << true;
    QTest::addRow("Memoriais com um modelo que não serve") << 0 << false;
    QTest::addRow("Peças com um modelo que serve") << 1 << true;
    QTest::addRow("Peças com um modelo que não serve") << 1 << false;
}

void TstModeloWordLinha::escolherEGerar()
{
    QFETCH(int, ferramenta);
    QFETCH(bool, modeloServe);
    // O modelo que serve: um documento com o cabeçalho "PAPEL TIMBRADO".
    const QString modelo = dir.filePath(modeloServe ? QStringLiteral("timbrado.docx") : QStringLiteral("texto.docx"));
    if (modeloServe) {
        DocxSimples::FormatoDocumento f;
        f.cabecalho = QStringLiteral("PAPEL TIMBRADO");
        QVERIFY(DocxSimples::escrever(modelo, DocxSimples::par(QStringLiteral("corpo do modelo"), QStringLiteral("left"),
                                                                false, 22, 0),
                                      f));
    } else {
        QFile f(modelo);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("não sou um documento do Word") > 0);
    }

    Cena c;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(exemplo(), c.desenho, &erro), qPrintable(erro));
    QPointer<QDialog> d = abrirFerramenta(c, ferramenta);
    QVERIFY(d);
    auto* campo = d->findChild<QLineEdit*>(QStringLiteral("morvaneModeloWord"));
    auto* escolher = d->findChild<QPushButton*>(QStringLiteral("morvaneEscolherModeloWord"));
    QVERIFY(campo && escolher);
    QVERIFY(campo->text().isEmpty());

    c.host.respostasAbrir.push_back(modelo);
    escolher->click();
    QCOMPARE(c.host.seletores.size(), 1);
    QVERIFY(!c.host.seletores[0].salvar);
    QCOMPARE(c.host.seletores[0].titulo, QStringLiteral("Modelo do Word da firma"));
    QCOMPARE(c.host.seletores[0].filtro, QStringLiteral("Documento do Word (*.docx)"));
    QCOMPARE(campo->text(), modelo);
    QCOMPARE(Configuracoes::ler(Configuracoes::kModeloWord), modelo);

    const QString saida = dir.filePath(QStringLiteral("gerado.docx"));
    QFile::remove(saida);
    gerarWord(c, d, ferramenta, saida);
    QVERIFY(c.host.arquivos.contains(saida));
    const QString cabecalho = QString::fromUtf8(membro(saida, QStringLiteral("word/header1.xml")));
    const QString documento = QString::fromUtf8(membro(saida, QStringLiteral("word/document.xml")));
    QVERIFY(!documento.contains(QLatin1String("corpo do modelo")));
    QVERIFY(documento.contains(QString::fromUtf8(ferramenta == 0 ? "MEMORIAL DESCRITIVO" : "PEÇAS DO PROJETO")));
    if (modeloServe) {
        QVERIFY2(cabecalho.contains(QLatin1String("PAPEL TIMBRADO")), qPrintable(cabecalho));
        QVERIFY(c.host.caixas.isEmpty());
    } else {
        // O documento simples, com o nosso cabeçalho, e o aviso que diz por quê.
        QVERIFY(!cabecalho.contains(QLatin1String("PAPEL TIMBRADO")) && !cabecalho.isEmpty());
        QCOMPARE(c.host.caixas.size(), 1);
        QCOMPARE(c.host.caixas[0].tipo, CaixaGravada::Aviso);
        QCOMPARE(c.host.caixas[0].texto,
                 QStringLiteral("O modelo do Word \"texto.docx\" não foi usado: não é um documento do Word (.docx), "
                                "ou está incompleto. O documento foi gravado sem o modelo."));
    }

    // A escolha é da firma: a outra ferramenta já a mostra.
    if (d)
        d->close();
    QPointer<QDialog> outra = abrirFerramenta(c, 1 - ferramenta);
    QVERIFY(outra);
    QCOMPARE(outra->findChild<QLineEdit*>(QStringLiteral("morvaneModeloWord"))->text(), modelo);
    outra->close();
}

QTEST_MAIN(TstModeloWordLinha)
#include "tst_modelowordlinha.moc"
