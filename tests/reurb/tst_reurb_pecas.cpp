// As onze peças do art. 35, na ordem, com os textos que o relatório e a
// ferramenta mostram, e o estado de cada uma decidido pelo que o desenho mostra.
#include "reurb/reurb.h"

#include <QJsonObject>
#include <QtTest>

#include <cmath>

using namespace Reurb;

Q_DECLARE_METATYPE(Reurb::LeituraDasPecas)

class TstReurbPecas : public QObject {
    Q_OBJECT
private slots:
    void pecaNaOrdem_data();
    void pecaNaOrdem();
    void listaNovaACadaChamada();
    void pecasAvaliadas_data();
    void pecasAvaliadas();
    void nomesQueContam_data();
    void nomesQueContam();
    void cotas();
};

void TstReurbPecas::pecaNaOrdem_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("comoFazer");
    QTest::addColumn<bool>("automatica");
    QTest::newRow("levantamento") << 0
        << "Levantamento planialtimétrico e cadastral georreferenciado (art. 35, I)"
        << "pontos cotados do levantamento de campo trazidos para o desenho (qualquer CAD importa) — confira e marque"
        << false;
    QTest::newRow("perimetro") << 1
        << "Planta do perímetro do núcleo, com as matrículas ou transcrições atingidas (art. 35, II)"
        << "polígono fechado numa camada PERÍMETRO / NÚCLEO / GLEBA, com as matrículas em texto — confira e marque"
        << false;
    QTest::newRow("desconformidades") << 2
        << "Estudo preliminar das desconformidades e da situação jurídica, urbanística e ambiental (art. 35, III)"
        << "documento à parte — marque quando estiver pronto" << false;
    QTest::newRow("urbanistico") << 3
        << "Projeto urbanístico: lotes, quadras, sistema viário e áreas públicas (art. 35, IV e art. 36)"
        << "Dividir Quadra em Lotes e Quadro de Áreas (este módulo) — confira e marque" << false;
    QTest::newRow("memoriais") << 4 << "Memoriais descritivos dos lotes e do perímetro (art. 35, V)"
                               << "Memoriais dos Lotes (este módulo) — marque quando gerar" << false;
    QTest::newRow("solucoes") << 5
        << "Proposta de soluções para questões ambientais, urbanísticas e de reassentamento (art. 35, VI)"
        << "documento à parte" << false;
    QTest::newRow("risco") << 6 << "Estudo técnico para situação de risco, quando for o caso (art. 35, VII)"
                           << "documento à parte (se não houver risco, marque e anote)" << false;
    QTest::newRow("ambiental") << 7
        << "Estudo técnico ambiental, se houver APP ou área de proteção (art. 35, VIII; arts. 64 e 65 da Lei 12.651/2012)"
        << "documento à parte; uma camada APP no desenho indica que é necessário (sem APP, marque e anote)" << false;
    QTest::newRow("cronograma") << 8
        << "Cronograma físico de serviços e obras de infraestrutura essencial (art. 35, IX)" << "documento à parte"
        << false;
    QTest::newRow("termo") << 9 << "Termo de compromisso dos responsáveis pelas obras e serviços (art. 35, X)"
                           << "documento à parte" << false;
    QTest::newRow("cadastro") << 10 << "Cadastro dos ocupantes e listagem para a CRF (art. 41, VI)"
                              << "Cadastro de Ocupantes (este módulo)" << true;
}

void TstReurbPecas::pecaNaOrdem()
{
    QFETCH(int, posicao);
    QFETCH(QString, titulo);
    QFETCH(QString, comoFazer);
    QFETCH(bool, automatica);
    const QList<Peca> lista = pecas();
    QCOMPARE(lista.size(), 11);
    const Peca& p = lista.at(posicao);
    QCOMPARE(p.chave, QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(p.titulo, titulo);
    QCOMPARE(p.comoFazer, comoFazer);
    QCOMPARE(p.automatica, automatica);
    QVERIFY(!p.pronta);
    QVERIFY(p.noDesenho.isEmpty());
}

void TstReurbPecas::listaNovaACadaChamada()
{
    QList<Peca> primeira = pecas();
    primeira[3].pronta = true;
    primeira[3].noDesenho = QStringLiteral("12 lotes · quadro de áreas: sim");
    const QList<Peca> segunda = pecas();
    QVERIFY(!segunda[3].pronta);
    QVERIFY(segunda[3].noDesenho.isEmpty());
}

void TstReurbPecas::pecasAvaliadas_data()
{
    QTest::addColumn<LeituraDasPecas>("leitura");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("pronta");
    QTest::addColumn<QString>("noDesenho");
    auto com = [](auto preencher) {
        LeituraDasPecas l;
        preencher(l);
        return l;
    };
    const LeituraDasPecas vazia;
    QTest::newRow("nenhum ponto") << vazia << "levantamento" << false << "nenhum ponto com cota";
    QTest::newRow("dois pontos") << com([](auto& l) { l.pontosComCota = 2; }) << "levantamento" << false << "2 pontos com cota";
    QTest::newRow("três pontos") << com([](auto& l) { l.pontosComCota = 3; }) << "levantamento" << false << "3 pontos com cota";
    QTest::newRow("sem perímetro") << vazia << "perimetro" << false << "sem polígono numa camada PERÍMETRO / NÚCLEO";
    QTest::newRow("com perímetro") << com([](auto& l) { l.camadaPerimetro = QStringLiteral("GLEBA"); }) << "perimetro"
                                   << false << "camada GLEBA";
    QTest::newRow("lotes sem quadro") << com([](auto& l) { l.lotes = 12; }) << "urbanistico" << false
                                      << "12 lotes · quadro de áreas: não";
    QTest::newRow("quadro sem lotes") << com([](auto& l) { l.quadroDeAreas = true; }) << "urbanistico" << false
                                      << "0 lotes · quadro de áreas: sim";
    QTest::newRow("lotes e quadro") << com([](auto& l) { l.lotes = 1; l.quadroDeAreas = true; }) << "urbanistico"
                                    << false << "1 lotes · quadro de áreas: sim";
    QTest::newRow("nenhum cadastro") << vazia << "cadastro" << false << "0 de 0 cadastros completos";
    QTest::newRow("falta um cadastro") << com([](auto& l) { l.cadastrosCompletos = 3; l.cadastrosTotal = 4; })
                                       << "cadastro" << false << "3 de 4 cadastros completos";
    QTest::newRow("todos os cadastros") << com([](auto& l) { l.cadastrosCompletos = 4; l.cadastrosTotal = 4; })
                                        << "cadastro" << true << "4 de 4 cadastros completos";
    QTest::newRow("APP sem marca") << com([](auto& l) { l.app = true; }) << "ambiental" << false
                                   << "há APP no desenho — estudo necessário";
    QTest::newRow("sem APP, marcada")
        << com([](auto& l) { l.marcas = QJsonObject{{QStringLiteral("ambiental"), true}}; }) << "ambiental" << true
        << "sem APP no desenho";
    QTest::newRow("termo marcado") << com([](auto& l) { l.marcas = QJsonObject{{QStringLiteral("termo"), true}}; })
                                   << "termo" << true << "";
    QTest::newRow("marca que não é booleana")
        << com([](auto& l) { l.marcas = QJsonObject{{QStringLiteral("termo"), QStringLiteral("sim")}}; }) << "termo"
        << false << "";
    QTest::newRow("levantamento confirmado à mão")
        << com([](auto& l) { l.marcas = QJsonObject{{QStringLiteral("levantamento"), true}}; }) << "levantamento"
        << true << "nenhum ponto com cota";
    QTest::newRow("marca do cadastro ignorada")
        << com([](auto& l) { l.marcas = QJsonObject{{QStringLiteral("cadastro"), true}}; }) << "cadastro" << false
        << "0 de 0 cadastros completos";
}

void TstReurbPecas::pecasAvaliadas()
{
    QFETCH(LeituraDasPecas, leitura);
    QFETCH(QString, chave);
    QFETCH(bool, pronta);
    QFETCH(QString, noDesenho);
    const QList<Peca> lista = Reurb::pecasAvaliadas(leitura);
    QCOMPARE(lista.size(), pecas().size());
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const Peca& p) { return p.chave == chave; });
    QVERIFY(it != lista.end());
    QCOMPARE(it->pronta, pronta);
    QCOMPARE(it->noDesenho, noDesenho);
    // O que o desenho mostra espera a confirmação: achado, mas não pronto.
    const QSet<QString> achados = {"três pontos", "com perímetro", "lotes e quadro"};
    QCOMPARE(it->encontrada, achados.contains(QString::fromUtf8(QTest::currentDataTag())));
}

void TstReurbPecas::nomesQueContam_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("perimetro");
    QTest::addColumn<bool>("app");
    QTest::addColumn<bool>("quadro");
    QTest::newRow("Perímetro do Núcleo") << "Perímetro do Núcleo" << true << false << false;
    QTest::newRow("nucleo 2") << "nucleo 2" << true << false << false;
    QTest::newRow("GLEBA") << "GLEBA" << true << false << false;
    QTest::newRow("faixa app") << "faixa app" << false << true << false;
    QTest::newRow("APPROVED") << "APPROVED" << false << false << false;
    QTest::newRow("Quadro de áreas") << "Quadro de áreas" << false << false << true;
    QTest::newRow("QUADRO sem área") << "QUADRO DE LOTES" << false << false << false;
}

void TstReurbPecas::nomesQueContam()
{
    QFETCH(QString, nome);
    QFETCH(bool, perimetro);
    QFETCH(bool, app);
    QFETCH(bool, quadro);
    QCOMPARE(camadaDePerimetro(nome), perimetro);
    QCOMPARE(camadaDeApp(nome), app);
    QCOMPARE(tituloDeQuadroDeAreas(nome), quadro);
}

void TstReurbPecas::cotas()
{
    QVERIFY(!temCota(0.0));
    QVERIFY(temCota(-3.5));
    QVERIFY(temCota(std::nan(""))); // NaN não é "sem cota"
}

QTEST_GUILESS_MAIN(TstReurbPecas)
#include "tst_reurb_pecas.moc"
