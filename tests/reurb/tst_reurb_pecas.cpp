// As onze peças do art. 35, na ordem, com os textos que o relatório e a
// ferramenta mostram.
#include "reurb/reurb.h"

#include <QtTest>

using namespace Reurb;

class TstReurbPecas : public QObject {
    Q_OBJECT
private slots:
    void pecaNaOrdem_data();
    void pecaNaOrdem();
    void listaNovaACadaChamada();
};

void TstReurbPecas::pecaNaOrdem_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("comoFazer");
    QTest::addColumn<bool>("automatica");
    QTest::newRow("levantamento") << 0
        << "Levantamento planialtimétrico e cadastral georreferenciado (art. 35, I)"
        << "Importar Pontos (GEO) e Curvas de Nível" << true;
    QTest::newRow("perimetro") << 1
        << "Planta do perímetro do núcleo, com as matrículas ou transcrições atingidas (art. 35, II)"
        << "polígono numa camada PERÍMETRO / NÚCLEO; memorial do perímetro no GEO" << true;
    QTest::newRow("desconformidades") << 2
        << "Estudo preliminar das desconformidades e da situação jurídica, urbanística e ambiental (art. 35, III)"
        << "documento à parte — marque quando estiver pronto" << false;
    QTest::newRow("urbanistico") << 3
        << "Projeto urbanístico: lotes, quadras, sistema viário e áreas públicas (art. 35, IV e art. 36)"
        << "Dividir Quadra em Lotes e Quadro de Áreas" << true;
    QTest::newRow("memoriais") << 4 << "Memoriais descritivos dos lotes e do perímetro (art. 35, V)"
                               << "Memoriais dos Lotes — marque quando gerar" << false;
    QTest::newRow("solucoes") << 5
        << "Proposta de soluções para questões ambientais, urbanísticas e de reassentamento (art. 35, VI)"
        << "documento à parte" << false;
    QTest::newRow("risco") << 6 << "Estudo técnico para situação de risco, quando for o caso (art. 35, VII)"
                           << "documento à parte (se não houver risco, marque e anote)" << false;
    QTest::newRow("ambiental") << 7
        << "Estudo técnico ambiental, se houver APP ou área de proteção (art. 35, VIII; arts. 64 e 65 da Lei 12.651/2012)"
        << "APP (Ambiental) e Mapa de Declividade (Topografia)" << true;
    QTest::newRow("cronograma") << 8
        << "Cronograma físico de serviços e obras de infraestrutura essencial (art. 35, IX)" << "documento à parte"
        << false;
    QTest::newRow("termo") << 9 << "Termo de compromisso dos responsáveis pelas obras e serviços (art. 35, X)"
                           << "documento à parte" << false;
    QTest::newRow("cadastro") << 10 << "Cadastro dos ocupantes e listagem para a CRF (art. 41, VI)"
                              << "Cadastro de Ocupantes" << true;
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

QTEST_GUILESS_MAIN(TstReurbPecas)
#include "tst_reurb_pecas.moc"
