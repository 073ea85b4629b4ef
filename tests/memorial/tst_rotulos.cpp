// Leitura de rótulos de lote e reconhecimento de nomes de rua.
#include "memorial/lotememorial.h"
#include "loteamento/textobr.h"

#include <QTest>

using namespace LoteMemorial;

class TstRotulos : public QObject {
    Q_OBJECT
private slots:
    void precedencia_data();
    void precedencia();
    void lerRotulo_data();
    void lerRotulo();
    void saidasNulas();
    void pareceNomeDeRua_data();
    void pareceNomeDeRua();
    void normal_data();
    void normal();
};

void TstRotulos::lerRotulo_data()
{
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<bool>("lido");
    QTest::addColumn<QString>("quadra");
    QTest::addColumn<QString>("lote");

    // Quando não há lote, as saídas ficam como estavam ("intacto").
    const QString intacto = QStringLiteral("intacto");
    QTest::newRow("só o lote") << "Lote 5" << true << "" << "05";
    QTest::newRow("lote e quadra por extenso") << "LOTE 12 QUADRA B" << true << "B" << "12";
    QTest::newRow("abreviado com sufixo") << "Lt. 3A - Qd. 7" << true << "7" << "3A";
    QTest::newRow("L com hífen") << "L-08" << true << "" << "08";
    QTest::newRow("nº") << "Lote nº 5" << true << "" << "05";
    QTest::newRow("n° com grau") << "Lote n° 5" << true << "" << "05";
    QTest::newRow("quadra antes, com ponto") << "Q.2 L.15" << true << "2" << "15";
    QTest::newRow("Qd antes do Lt") << "Qd 12 Lt 4" << true << "12" << "04";
    QTest::newRow("colados") << "L5 Q3" << true << "3" << "05";
    QTest::newRow("dois-pontos") << "Lote: 11 Quadra: 2" << true << "2" << "11";
    QTest::newRow("Nº nos dois") << "LOTE Nº 05 QUADRA Nº 02" << true << "02" << "05";
    QTest::newRow("quadra alfanumérica") << "Lote 1B Quadra C12" << true << "C12" << "1B";
    QTest::newRow("três dígitos") << "lote 123" << true << "" << "123";
    QTest::newRow("zeros à esquerda") << "Lote 007" << true << "" << "07";
    QTest::newRow("quadra sem enchimento") << "Lote 3 Quadra 2" << true << "2" << "03";
    QTest::newRow("quadra primeiro por extenso") << "QUADRA 12 LOTE 3" << true << "12" << "03";
    QTest::newRow("palavra com q não é quadra") << "Lote 5 qualquer" << true << "" << "05";
    QTest::newRow("Q-A L-01") << "Q-A L-01" << true << "A" << "01";
    QTest::newRow("LT QD") << "LT 12 QD B" << true << "B" << "12";
    QTest::newRow("acentos e caixa") << "LÔTE 9 QUÁDRA b" << true << "B" << "09";
    QTest::newRow("número grande demais para 32 bits") << "Lote 99999999999" << true << "" << "99999999999";
    QTest::newRow("só a quadra") << "Quadra A" << false << intacto << intacto;
    QTest::newRow("loja") << "Loja 3" << false << intacto << intacto;
    QTest::newRow("área verde") << "Área Verde 1" << false << intacto << intacto;
    QTest::newRow("vazio") << "" << false << intacto << intacto;
}

void TstRotulos::lerRotulo()
{
    QFETCH(QString, rotulo);
    QFETCH(bool, lido);
    QFETCH(QString, quadra);
    QFETCH(QString, lote);
    QString q = QStringLiteral("intacto");
    QString l = QStringLiteral("intacto");
    QCOMPARE(LoteMemorial::lerRotulo(rotulo, &q, &l), lido);
    QCOMPARE(q, quadra);
    QCOMPARE(l, lote);
}

void TstRotulos::saidasNulas()
{
    // A ferramenta só quer saber se é rótulo; a quadra sozinha também pode ser pedida.
    QVERIFY(LoteMemorial::lerRotulo(QStringLiteral("Lote 5 Qd B")));
    QVERIFY(!LoteMemorial::lerRotulo(QStringLiteral("Quadra B")));
    QString q;
    QVERIFY(LoteMemorial::lerRotulo(QStringLiteral("Lote 5 Qd B"), &q, nullptr));
    QCOMPARE(q, QStringLiteral("B"));
}

void TstRotulos::pareceNomeDeRua_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("rua");
    for (const char* s : {"Rua das Flores", "R. das Flores", "Av. Brasil", "Av Brasil", "Avenida Brasil", "Tv. Um",
                          "Praça da Matriz", "PRAÇA DA MATRIZ", "Alameda Santos", "Al. Santos", "Estrada Municipal",
                          "Marginal Tietê", "Viela 2", "Via Local", "Rodovia SP-258", "RUA DAS FLORES",
                          "rua das flores", "  Rua   A  ", "Travessa 3"})
        QTest::newRow(s) << QString::fromUtf8(s) << true;
    for (const char* s : {"Rua", "Ruas", "Travessa", "Tv Um", "R.das Flores", "Área Verde", "Lote 5", "Al Santos",
                          "Ruazinha 2", ""})
        QTest::newRow(s[0] ? s : "vazio") << QString::fromUtf8(s) << false;
}

void TstRotulos::pareceNomeDeRua()
{
    QFETCH(QString, texto);
    QFETCH(bool, rua);
    QCOMPARE(LoteMemorial::pareceNomeDeRua(texto), rua);
}

void TstRotulos::normal_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("dobrado");
    QTest::newRow("praça") << "  Praça   São  João " << "praca sao joao";
    QTest::newRow("cedilha e til") << "AÇÃO Ônibus" << "acao onibus";
    QTest::newRow("ordinal fica") << "Nº 5 n° 6" << "nº 5 n° 6";
    QTest::newRow("tabulação e quebra") << "Rua\tA\nB" << "rua a b";
}

void TstRotulos::normal()
{
    QFETCH(QString, texto);
    QFETCH(QString, dobrado);
    QCOMPARE(TextoBr::dobrar(texto), dobrado);
}

void TstRotulos::precedencia_data()
{
    QTest::addColumn<QStringList>("rotulos");
    QTest::addColumn<QString>("vale");
    QTest::newRow("o primeiro sem quadra") << QStringList{"Lote 5", "L 6"} << "Lote 5";
    QTest::newRow("com quadra vence o anterior") << QStringList{"Lote 5", "Lote 5 Quadra B"} << "Lote 5 Quadra B";
    QTest::newRow("sem quadra não tira o com quadra") << QStringList{"Lote 5 Quadra B", "Lote 5"} << "Lote 5 Quadra B";
    QTest::newRow("entre os com quadra, o último") << QStringList{"Q-1 L-2", "L-9", "Q-3 L-4"} << "Q-3 L-4";
}

void TstRotulos::precedencia()
{
    QFETCH(QStringList, rotulos);
    QFETCH(QString, vale);
    QString escolhido;
    for (const QString& r : rotulos) {
        QString quadra;
        QVERIFY(LoteMemorial::lerRotulo(r, &quadra));
        if (LoteMemorial::rotuloSubstitui(!escolhido.isEmpty(), quadra))
            escolhido = r;
    }
    QCOMPARE(escolhido, vale);
}

QTEST_GUILESS_MAIN(TstRotulos)
#include "tst_rotulos.moc"
