// Plantas dos lotes: a escala de cada lote, as páginas, a gravação inteira ou
// nenhuma (Cancelar, pasta que não se cria) e, pelos leitores do poppler e do
// qpdf, as fontes embutidas, o arquivo válido e o texto da folha igual ao do
// memorial, valor a valor.
#include "comum/configuracaoisolada.h"
#include "comum/consumidores.h"
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"
#include "plantas/plantas.h"
#include "quadraexemplo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using LoteMemorial::Memorial;

struct Geradas {
    std::vector<LoteMemorial::LoteEntrada> lotes;
    std::vector<Memorial> memoriais;
    std::vector<Plantas::Folha> folhas;
    Plantas::Situacao situacao;
};

Geradas gerarExemplo()
{
    const QuadraExemplo::Entradas e = QuadraExemplo::entradas();
    Geradas g;
    g.lotes = e.lotes;
    g.memoriais = LoteMemorial::gerar(e.lotes, e.areas, e.ruas, {});
    g.folhas = Plantas::montarFolhas(g.memoriais, e.lotes);
    g.situacao = Plantas::montarSituacao(e.lotes, e.areas);
    return g;
}

// Páginas pelo dicionário de cada uma ("/Type /Page", não "/Pages"), sem leitor de fora.
int paginasNoPdf(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(f.readAll()).count(pagina));
}

// Roda um programa e devolve a saída padrão; vazio com o erro em *erro.
QString rodar(const QString& programa, const QStringList& argumentos, QString* erro, int* codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        *erro = programa + QStringLiteral(": ") + p.errorString();
        return {};
    }
    if (codigo)
        *codigo = p.exitCode();
    else if (p.exitCode() != 0)
        *erro = programa + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList arquivosDaPasta(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A linha do texto (pdftotext -layout) que tem todas as partes, na ordem.
bool linhaCom(const QStringList& linhas, const QStringList& partes)
{
    for (const QString& linha : linhas) {
        qsizetype de = 0;
        bool todas = true;
        for (const QString& parte : partes) {
            de = linha.indexOf(parte, de);
            if (de < 0) {
                todas = false;
                break;
            }
            de += parte.size();
        }
        if (todas)
            return true;
    }
    return false;
}

} // namespace

class TstPlantas : public QObject {
    Q_OBJECT

private slots:
    void escalaPelaExtensao_data();
    void escalaPelaExtensao();
    void escalaDoLote_data();
    void escalaDoLote();
    void contornoComOArcoDoDesenho();
    void chavesDosArquivos();
    void umaPaginaPorLote();
    void umArquivoPorLote();
    void cancelarDeixaOAnterior_data();
    void cancelarDeixaOAnterior();
    void pastaQueNaoSeCria_data();
    void pastaQueNaoSeCria();
    void leitoresIndependentes();
    void textoIgualAoMemorial();
};

// O quadro útil da folha é 162 × 122 mm; as linhas cobrem a série toda.
void TstPlantas::escalaPelaExtensao_data()
{
    QTest::addColumn<QSizeF>("extensao");
    QTest::addColumn<int>("escala");
    QTest::newRow("pequeno 10 × 8 m") << QSizeF(10, 8) << 100;
    QTest::newRow("na justa a 1:100") << QSizeF(16.2, 12.2) << 100;
    QTest::newRow("um centímetro além") << QSizeF(16.2, 12.21) << 200;
    QTest::newRow("padrão 10 × 25 m") << QSizeF(10, 25) << 250;
    QTest::newRow("médio 30 × 40 m") << QSizeF(30, 40) << 500;
    QTest::newRow("grande 60 × 80 m") << QSizeF(60, 80) << 1000;
    QTest::newRow("comprido 12 × 110 m") << QSizeF(12, 110) << 1000;
    QTest::newRow("comprido deitado 150 × 10 m") << QSizeF(150, 10) << 1000;
    QTest::newRow("chácara 300 × 200 m, além da série") << QSizeF(300, 200) << 2000;
    QTest::newRow("gleba 500 × 500 m") << QSizeF(500, 500) << 5000;
}

void TstPlantas::escalaPelaExtensao()
{
    QFETCH(QSizeF, extensao);
    QFETCH(int, escala);
    QCOMPARE(Plantas::areaUtilDoDesenho(), QSizeF(162, 122));
    QCOMPARE(Plantas::escolherEscala(extensao, Plantas::areaUtilDoDesenho()), escala);
}

// Pela geração: o lote desenhado ganha a escala na folha dele.
void TstPlantas::escalaDoLote_data()
{
    QTest::addColumn<double>("largura");
    QTest::addColumn<double>("fundo");
    QTest::addColumn<int>("escala");
    QTest::newRow("pequeno") << 8.0 << 10.0 << 100;
    QTest::newRow("padrão") << 10.0 << 25.0 << 250;
    QTest::newRow("grande") << 60.0 << 80.0 << 1000;
    QTest::newRow("comprido") << 12.0 << 110.0 << 1000;
}

void TstPlantas::escalaDoLote()
{
    QFETCH(double, largura);
    QFETCH(double, fundo);
    QFETCH(int, escala);
    const std::vector<LoteMemorial::LoteEntrada> lotes = {
        {QuadraExemplo::retangulo(0, 0, largura, fundo), QStringLiteral("Lote 1 Quadra A")}};
    const std::vector<Memorial> memoriais = LoteMemorial::gerar(lotes, {}, {}, {});
    const std::vector<Plantas::Folha> folhas = Plantas::montarFolhas(memoriais, lotes);
    QCOMPARE(folhas.size(), size_t(1));
    QCOMPARE(folhas.front().escala, escala);
}

// O arco sai no lado certo e para fora, com o bojo do desenho; reto no resto.
void TstPlantas::contornoComOArcoDoDesenho()
{
    const Geradas g = gerarExemplo();
    const Memorial& m = g.memoriais.front();
    QCOMPARE(m.titulo, QStringLiteral("LOTE 01 — QUADRA A"));
    const Loteamento::Contorno& c = g.folhas.front().contorno;
    QCOMPARE(c.pontos.size(), m.vertices.size());
    int arcos = 0;
    for (std::size_t k = 0; k < m.vertices.size(); ++k) {
        QCOMPARE(c.pontos[k], QPointF(m.vertices[k].e, m.vertices[k].n));
        const Loteamento::Lado lado = Loteamento::lado(c, k);
        QCOMPARE(Loteamento::curvo(lado), m.vertices[k].curva.raio > 0);
        if (!Loteamento::curvo(lado))
            continue;
        ++arcos;
        QCOMPARE(Loteamento::arco(lado).raio, QuadraExemplo::kRaio);
        // O meio do arco fica fora do polígono das cordas (a esquina é convexa).
        const QPointF meio = Loteamento::pontoNoLado(lado, Loteamento::comprimento(lado) / 2);
        QVERIFY(!Loteamento::contem(c.pontos, meio));
    }
    QCOMPARE(arcos, 1);
    // Sem o lote desenhado, o arco vai para fora do mesmo jeito.
    const Loteamento::Contorno sozinho = Plantas::contornoDoMemorial(m, {});
    QCOMPARE(sozinho.bojos, c.bojos);
}

void TstPlantas::chavesDosArquivos()
{
    Memorial a;
    a.quadra = QStringLiteral("A");
    a.lote = QStringLiteral("01");
    a.titulo = LoteMemorial::tituloDoLote(a.quadra, a.lote);
    Memorial semQuadra = a;
    semQuadra.quadra.clear();
    Memorial semNumero;
    semNumero.titulo = LoteMemorial::tituloDoLote({}, {});
    Memorial barra = a;
    barra.quadra = QStringLiteral("1/2");
    QCOMPARE(Plantas::chaveDoMemorial(a), QStringLiteral("Q-A L-01"));
    QCOMPARE(Plantas::chaveDoMemorial(semQuadra), QStringLiteral("L-01"));
    QCOMPARE(Plantas::chaveDoMemorial(semNumero), QStringLiteral("LOTE SEM NÚMERO"));
    QCOMPARE(Plantas::chaveDoMemorial(barra), QStringLiteral("Q-1-2 L-01"));
    // Dois lotes sem número não gravam um por cima do outro.
    const std::vector<Plantas::Folha> folhas = Plantas::montarFolhas({semNumero, a, semNumero}, {});
    QCOMPARE(folhas[0].chave, QStringLiteral("LOTE SEM NÚMERO"));
    QCOMPARE(folhas[1].chave, QStringLiteral("Q-A L-01"));
    QCOMPARE(folhas[2].chave, QStringLiteral("LOTE SEM NÚMERO (2)"));
}

void TstPlantas::umaPaginaPorLote()
{
    const Geradas g = gerarExemplo();
    QCOMPARE(g.memoriais.size(), size_t(4));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("plantas.pdf"));
    std::vector<qint64> avisos;
    const Plantas::Resultado r = Plantas::escreverPdf(caminho, g.folhas, g.situacao, QuadraExemplo::cabecalho(),
                                                      [&avisos](qint64 feito, qint64 total) {
                                                          avisos.push_back(feito);
                                                          return total == 4;
                                                      });
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.arquivos, QStringList{caminho});
    QCOMPARE(paginasNoPdf(caminho), 4);
    QCOMPARE(avisos, (std::vector<qint64>{0, 1, 2, 3, 4}));
    // Só o PDF: o temporário já tomou o lugar dele.
    QCOMPARE(arquivosDaPasta(pasta.path()), QStringList{QStringLiteral("plantas.pdf")});
}

void TstPlantas::umArquivoPorLote()
{
    const Geradas g = gerarExemplo();
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("plantas/dos lotes"));
    const Plantas::Resultado r =
        Plantas::escreverPdfPorLote(pasta, g.folhas, g.situacao, QuadraExemplo::cabecalho());
    QVERIFY2(r.ok, qPrintable(r.erro));
    const QStringList esperados = {QStringLiteral("Q-A L-01.pdf"), QStringLiteral("Q-A L-02.pdf"),
                                   QStringLiteral("Q-A L-03.pdf"), QStringLiteral("Q-A L-04.pdf")};
    QCOMPARE(arquivosDaPasta(pasta), esperados);
    QCOMPARE(r.arquivos.size(), 4);
    for (const QString& nome : esperados)
        QCOMPARE(paginasNoPdf(QDir(pasta).filePath(nome)), 1);
}

// Cancelar no meio: o PDF de antes fica byte a byte e nada sobra na pasta;
// no modo de um por lote, os inteiros ficam e o do meio não.
void TstPlantas::cancelarDeixaOAnterior_data()
{
    QTest::addColumn<bool>("porLote");
    QTest::addColumn<QStringList>("ficam");
    QTest::newRow("um PDF") << false << QStringList{QStringLiteral("plantas.pdf")};
    QTest::newRow("um por lote")
        << true << QStringList{QStringLiteral("Q-A L-01.pdf"), QStringLiteral("Q-A L-02.pdf"), QStringLiteral("plantas.pdf")};
}

void TstPlantas::cancelarDeixaOAnterior()
{
    QFETCH(bool, porLote);
    QFETCH(QStringList, ficam);
    const Geradas g = gerarExemplo();
    QTemporaryDir pasta;
    const QString anterior = pasta.filePath(QStringLiteral("plantas.pdf"));
    const QByteArray conteudo = "%PDF-1.4 o de ontem";
    {
        QFile f(anterior);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    auto paraNaTerceira = [](qint64 feito, qint64) { return feito < 2; };
    const Plantas::Resultado r =
        porLote ? Plantas::escreverPdfPorLote(pasta.path(), g.folhas, g.situacao, QuadraExemplo::cabecalho(),
                                              paraNaTerceira)
                : Plantas::escreverPdf(anterior, g.folhas, g.situacao, QuadraExemplo::cabecalho(), paraNaTerceira);
    QVERIFY(!r.ok);
    QVERIFY(r.cancelado);
    QVERIFY(r.erro.isEmpty());
    QCOMPARE(arquivosDaPasta(pasta.path()), ficam);
    QFile f(anterior);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), conteudo);
    QCOMPARE(r.arquivos.size(), porLote ? 2 : 0);
}

// A "pasta" é um arquivo: nada se cria e a mensagem diz onde e por quê.
void TstPlantas::pastaQueNaoSeCria_data()
{
    QTest::addColumn<bool>("porLote");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("um PDF") << false
                            << QStringLiteral("Não foi possível gravar o PDF %1. Não foi possível criar o arquivo: ");
    QTest::newRow("um por lote") << true << QStringLiteral("Não foi possível criar a pasta %1.");
}

void TstPlantas::pastaQueNaoSeCria()
{
    QFETCH(bool, porLote);
    QFETCH(QString, mensagem);
    const Geradas g = gerarExemplo();
    QTemporaryDir raiz;
    const QString arquivo = raiz.filePath(QStringLiteral("não é pasta"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString destino = porLote ? QDir(arquivo).filePath(QStringLiteral("plantas"))
                                    : QDir(arquivo).filePath(QStringLiteral("plantas.pdf"));
    const Plantas::Resultado r =
        porLote ? Plantas::escreverPdfPorLote(destino, g.folhas, g.situacao, QuadraExemplo::cabecalho())
                : Plantas::escreverPdf(destino, g.folhas, g.situacao, QuadraExemplo::cabecalho());
    QVERIFY(!r.ok);
    QVERIFY(!r.cancelado);
    QVERIFY2(r.erro.startsWith(mensagem.arg(QDir::toNativeSeparators(destino))), qPrintable(r.erro));
    QVERIFY(r.arquivos.isEmpty());
    QCOMPARE(arquivosDaPasta(raiz.path()), QStringList{QStringLiteral("não é pasta")});
}

// pdffonts: toda fonte embutida; qpdf --check: o arquivo se sustenta; o PDF
// diz ser PDF/A-1b e o desenho é vetor (nenhuma imagem).
void TstPlantas::leitoresIndependentes()
{
    MORVANE_SO_COM_CONSUMIDORES();
    const Geradas g = gerarExemplo();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("plantas.pdf"));
    QVERIFY(Plantas::escreverPdf(caminho, g.folhas, g.situacao, QuadraExemplo::cabecalho()).ok);

    QString erro;
    const QStringList fontes =
        rodar(QStringLiteral("pdffonts"), {caminho}, &erro).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY2(fontes.size() > 2, qPrintable(fontes.join('\n'))); // cabeçalho, traços e ao menos uma fonte
    for (const QString& linha : fontes.mid(2)) {
        // name type encoding emb sub uni object ID: "emb" é a quarta coluna a partir do fim.
        const QStringList colunas = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(colunas.size() >= 7 && colunas.at(colunas.size() - 5) == QLatin1String("yes"), qPrintable(linha));
    }

    int codigo = -1;
    const QString verificacao = rodar(QStringLiteral("qpdf"), {QStringLiteral("--check"), caminho}, &erro, &codigo);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY2(codigo == 0, qPrintable(verificacao));
    QVERIFY2(verificacao.contains(QStringLiteral("No syntax or stream encoding errors")), qPrintable(verificacao));

    const QString meta = rodar(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), caminho}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")), qPrintable(meta));
    const QString info = rodar(QStringLiteral("pdfinfo"), {caminho}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
    const QString imagens = rodar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), caminho}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(imagens.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2); // só o cabeçalho da lista
}

// A folha do lote de esquina (arco, chanfro e três vizinhos nos fundos) lida
// pelo pdftotext: cada medida, a área, cada azimute e cada coordenada do
// memorial, escritos pelas funções do memorial, estão lá; as linhas da tabela
// saem inteiras, na ordem das colunas.
void TstPlantas::textoIgualAoMemorial()
{
    MORVANE_SO_COM_CONSUMIDORES();
    const Geradas g = gerarExemplo();
    const Memorial& m = g.memoriais.front();
    // O lote é o que o teste diz ser.
    int arcos = 0;
    for (const LoteMemorial::Vertice& v : m.vertices)
        arcos += v.curva.raio > 0;
    QCOMPARE(arcos, 1);
    int chanfros = 0; // lado de 45° com 3 × 3 m
    for (const LoteMemorial::Vertice& v : m.vertices)
        chanfros += std::abs(v.distancia - LoteMemorial::centimetros(QuadraExemplo::kChanfro * std::sqrt(2.0)) / 100.0) < 1e-9;
    QCOMPARE(chanfros, 1);
    const auto vizinhos = std::find_if(m.lados.begin(), m.lados.end(),
                                       [](const LoteMemorial::Lado& l) { return l.trechos.size() == 3; });
    QVERIFY(vizinhos != m.lados.end());

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("lote.pdf"));
    QVERIFY(Plantas::escreverPdf(caminho, {g.folhas.front()}, g.situacao, QuadraExemplo::cabecalho()).ok);
    QString erro;
    const QString texto =
        rodar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    const QStringList linhas = texto.split(QLatin1Char('\n'));

    using LoteMemorial::m2;
    auto tem = [&](const QString& valor) {
        if (!texto.contains(valor))
            QTest::qFail(qPrintable(QStringLiteral("falta \"%1\" em:\n%2").arg(valor, texto)), __FILE__, __LINE__);
        return texto.contains(valor);
    };
    QVERIFY(tem(QStringLiteral("Área = %1 m²").arg(m2(m.area))));
    QVERIFY(tem(QStringLiteral("Área: %1 m²").arg(m2(m.area))));
    QVERIFY(tem(QStringLiteral("Perímetro: %1 m").arg(m2(m.perimetro))));
    QVERIFY(tem(m.titulo));
    for (std::size_t k = 0; k < m.vertices.size(); ++k) {
        const LoteMemorial::Vertice& v = m.vertices[k];
        const QString segmento = v.nome + QChar(0x2013) + m.vertices[(k + 1) % m.vertices.size()].nome;
        const QStringList linha = {segmento, LoteMemorial::numeroBr(v.e, 3), LoteMemorial::numeroBr(v.n, 3),
                                   LoteMemorial::formatarAzimute(v.azimute), m2(v.distancia)};
        QVERIFY2(linhaCom(linhas, linha), qPrintable(linha.join(QStringLiteral(" | ")) + QStringLiteral("\n") + texto));
        QVERIFY(tem(v.nome));
        if (v.curva.raio > 0) {
            QVERIFY(tem(LoteMemorial::linhaDaCurva(v.curva)));
            // No desenho, ao lado do arco.
            QVERIFY(tem(QStringLiteral("R = %1 m").arg(m2(v.curva.raio))));
            QVERIFY(tem(QStringLiteral("D = %1 m").arg(m2(v.curva.desenvolvimento))));
        }
    }
    // Cada lado com o comprimento e os confrontantes; os dos fundos com o seu pedaço.
    for (const LoteMemorial::Lado& lado : m.lados) {
        QVERIFY(tem(QStringLiteral("%1 m — ").arg(m2(lado.comprimento))));
        for (const LoteMemorial::Trecho& t : lado.trechos) {
            QVERIFY(tem(t.confrontante));
            if (lado.trechos.size() > 1)
                QVERIFY(tem(QStringLiteral("%1 (%2 m)").arg(t.confrontante, m2(t.comprimento))));
        }
    }
    // O sistema de referência, com o meridiano central do memorial.
    QVERIFY(tem(LoteMemorial::nomeDoSistema({23, true})));
    QVERIFY(tem(QStringLiteral("meridiano central 45° W")));
    QVERIFY(tem(QStringLiteral("ESCALA 1:%1").arg(g.folhas.front().escala)));
    for (const QString& item : {QStringLiteral("Fulana de Tal"), QStringLiteral("CREA-SP 000000"),
                                QStringLiteral("ART nº 2620260000000"), QStringLiteral("Loteadora Boa Terra Ltda."),
                                QStringLiteral("Itapeva/SP, 14 de dezembro de 2026")})
        QVERIFY(tem(item));
}

QTEST_MAIN(TstPlantas)
#include "tst_plantas.moc"
