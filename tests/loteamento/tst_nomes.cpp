// Nome do lote na planta e a quadra proposta para a próxima divisão.
#include "loteamento/loteamento.h"

#include <QtTest>

class TstNomes : public QObject {
    Q_OBJECT

private slots:
    void nomeLote_data()
    {
        QTest::addColumn<QString>("quadra");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem quadra") << QString() << 5 << 2 << "L-05";
        QTest::newRow("quadra em branco") << "   " << 7 << 2 << "L-07";
        QTest::newRow("quadra com espaços em volta") << "  A " << 5 << 2 << "Q-A L-05";
        QTest::newRow("minúscula mantida, três dígitos") << "a" << 100 << 2 << "Q-a L-100";
        QTest::newRow("dois dígitos exatos") << "B" << 12 << 2 << "Q-B L-12";
        QTest::newRow("espaço no meio fica") << "B 2" << 3 << 2 << "Q-B 2 L-03";
        QTest::newRow("largura três") << QString() << 7 << 3 << "L-007";
        QTest::newRow("largura zero") << QString() << 7 << 0 << "L-7";
        QTest::newRow("zero") << QString() << 0 << 2 << "L-00";
    }
    void nomeLote()
    {
        QFETCH(QString, quadra);
        QFETCH(int, numero);
        QFETCH(int, digitos);
        QFETCH(QString, esperado);
        QCOMPARE(Loteamento::nomeLote(quadra, numero, digitos), esperado);
    }

    // Negativo: o preenchimento com zeros é o de QString::arg com largura.
    void nomeLoteNegativo()
    {
        const QString nome = Loteamento::nomeLote(QString(), -3, 3);
        QVERIFY(nome.startsWith(QStringLiteral("L-")));
        QCOMPARE(nome.size(), 5);
        QCOMPARE(nome.mid(2).toInt(), -3);
    }

    void proximaQuadra_data()
    {
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazia") << QString() << "A";
        QTest::newRow("em branco") << "   " << "A";
        QTest::newRow("A") << "A" << "B";
        QTest::newRow("minúscula vira maiúscula") << "b" << "C";
        QTest::newRow("com espaços") << " Q " << "R";
        QTest::newRow("Y") << "Y" << "Z";
        QTest::newRow("Z vira AA") << "Z" << "AA";
        QTest::newRow("z minúsculo") << "z" << "AA";
        QTest::newRow("ZZ vira AAA") << "ZZ" << "AAA";
        QTest::newRow("AZ vira BA") << "AZ" << "BA";
        QTest::newRow("QY") << "QY" << "QZ";
        QTest::newRow("AZZ") << "AZZ" << "BAA";
        QTest::newRow("número") << "12" << "13";
        QTest::newRow("zero à esquerda some") << "09" << "10";
        QTest::newRow("99") << "99" << "100";
        QTest::newRow("menos um") << "-1" << "0";
        QTest::newRow("maior inteiro de 32 bits não estoura") << "2147483647" << "2147483648";
        QTest::newRow("além de 32 bits é texto") << "99999999999" << "9999999999:";
        QTest::newRow("dígito depois de letra") << "A1" << "A2";
        QTest::newRow("nove depois de letra vira dois-pontos") << "A9" << "A:";
    }
    void proximaQuadra()
    {
        QFETCH(QString, ultima);
        QFETCH(QString, esperado);
        QCOMPARE(Loteamento::proximaQuadra(ultima), esperado);
    }
};

QTEST_GUILESS_MAIN(TstNomes)
#include "tst_nomes.moc"
