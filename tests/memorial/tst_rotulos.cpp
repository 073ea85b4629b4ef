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
    void nomeDePoligono_data();
    void nomeDePoligono();
    void quadraCitada_data();
    void quadraCitada();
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

    // Estilos de rótulo vistos em desenhos de loteamento. A letra n sozinha é
    // código de quadra; marca de número só "nº", "n°", "n.º", "no."/"n." antes
    // de algarismo e "número". "B-07", sem palavra de lote, não é rótulo: o
    // mesmo desenho tem cotas, vértices e números de casa assim.
    QTest::newRow("real: L-07") << "L-07" << true << "" << "07";
    QTest::newRow("real: LOTE 07") << "LOTE 07" << true << "" << "07";
    QTest::newRow("real: Lt 7") << "Lt 7" << true << "" << "07";
    QTest::newRow("real: Lote 7 Qd B") << "Lote 7 Qd B" << true << "B" << "07";
    QTest::newRow("real: Q-B L-07") << "Q-B L-07" << true << "B" << "07";
    QTest::newRow("real: QD.B LT.07") << "QD.B LT.07" << true << "B" << "07";
    QTest::newRow("real: Quadra B - Lote 07") << "Quadra B - Lote 07" << true << "B" << "07";
    QTest::newRow("real: Lote 3A") << "Lote 3A" << true << "" << "3A";
    QTest::newRow("real: LT 12 QD 4") << "LT 12 QD 4" << true << "4" << "12";
    QTest::newRow("real: Lote 07 - Qd. 12A") << "Lote 07 - Qd. 12A" << true << "12A" << "07";
    QTest::newRow("real: LT-02/QD-N") << "LT-02/QD-N" << true << "N" << "02";
    QTest::newRow("real: Lote 02 (Quadra N)") << "Lote 02 (Quadra N)" << true << "N" << "02";
    QTest::newRow("quadra N: Quadra N Lote 02") << "Quadra N Lote 02" << true << "N" << "02";
    QTest::newRow("quadra N: Q-N L-02") << "Q-N L-02" << true << "N" << "02";
    QTest::newRow("quadra N: QD N LT 02") << "QD N LT 02" << true << "N" << "02";
    QTest::newRow("quadra N: Qd. N Lt. 02") << "Qd. N Lt. 02" << true << "N" << "02";
    QTest::newRow("quadra N: Qd. N. Lt. 02") << "Qd. N. Lt. 02" << true << "N" << "02";
    QTest::newRow("quadra N: L 02 Q N") << "L 02 Q N" << true << "N" << "02";
    QTest::newRow("quadra N minúscula") << "q-n l-02" << true << "N" << "02";
    QTest::newRow("quadra N em duas linhas") << "Q-N\nL-02" << true << "N" << "02";
    QTest::newRow("quadra L não é a N") << "Quadra L Lote 02" << true << "L" << "02";
    QTest::newRow("quadra NO sem ponto") << "Q-NO L-1" << true << "NO" << "01";
    QTest::newRow("marca: Lote no. 5") << "Lote no. 5" << true << "" << "05";
    QTest::newRow("marca: Lote Nº 5") << "Lote Nº 5" << true << "" << "05";
    QTest::newRow("marca: Lote n. 5") << "Lote n. 5" << true << "" << "05";
    QTest::newRow("marca: N.º com quadra N") << "LOTE N.º 12 QUADRA N" << true << "N" << "12";
    QTest::newRow("marca: número por extenso") << "Lote número 5 Quadra B" << true << "B" << "05";
    QTest::newRow("marca nos dois: Nº e No.") << "Quadra No. 3 Lote Nº 8" << true << "3" << "08";
    QTest::newRow("marca colada") << "LOTE Nº05" << true << "" << "05";
    QTest::newRow("espaços a mais") << "  lote   7   quadra   b  " << true << "B" << "07";
    QTest::newRow("cedilha na quadra") << "Lote 7 Quadra Ç" << true << "C" << "07";
    QTest::newRow("sem palavra de lote: B-07") << "B-07" << false << intacto << intacto;
    QTest::newRow("só a quadra N") << "QUADRA N" << false << intacto << intacto;
    QTest::newRow("N-02 sem palavra") << "N-02" << false << intacto << intacto;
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

// Que texto pode titular um polígono que não é lote, e a quadra que ele nomeia.
void TstRotulos::nomeDePoligono_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("nomeia");
    QTest::addColumn<QString>("quadra");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("quadra") << "Quadra B" << true << "B" << "QUADRA B";
    QTest::newRow("quadra N") << "QD N" << true << "N" << "QD N";
    QTest::newRow("gleba") << "Gleba  Santa Rita" << true << "" << "GLEBA SANTA RITA";
    QTest::newRow("área verde numerada") << "Área Verde 01" << true << "" << "ÁREA VERDE 01";
    QTest::newRow("quadra poliesportiva não é quadra") << "Quadra Poliesportiva" << true << "" << "QUADRA POLIESPORTIVA";
    QTest::newRow("rótulo de lote") << "Q-N L-02" << false << "" << "Q-N L-02";
    QTest::newRow("lote sem número") << "LOTE ??" << false << "" << "LOTE ??";
    QTest::newRow("loteamento nomeia") << "Loteamento Jardim" << true << "" << "LOTEAMENTO JARDIM";
    QTest::newRow("cota") << "12,00" << false << "" << "12,00";
    QTest::newRow("cota com unidade") << "12,00 m" << false << "" << "12,00 M";
    QTest::newRow("norte") << "N" << false << "" << "N";
    QTest::newRow("área escrita") << "A = 1.234,56 m²" << false << "" << "A = 1.234,56 M²";
    QTest::newRow("faixa com medida") << "APP - FAIXA DE 30 m" << false << "" << "APP - FAIXA DE 30 M";
}

void TstRotulos::nomeDePoligono()
{
    QFETCH(QString, texto);
    QFETCH(bool, nomeia);
    QFETCH(QString, quadra);
    QFETCH(QString, titulo);
    QCOMPARE(LoteMemorial::podeNomearPoligono(texto), nomeia);
    QCOMPARE(LoteMemorial::quadraDoNome(texto), quadra);
    QCOMPARE(LoteMemorial::tituloDoPoligono(texto), titulo);
}

// A quadra que um texto do desenho cita, rótulo de lote ou nome de quadra:
// o que o LOTE lê para saber as quadras já usadas.
void TstRotulos::quadraCitada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("quadra");
    QTest::newRow("rótulo com quadra") << "Q-12 L-07" << "12";
    QTest::newRow("rótulo por extenso") << "Lote nº 5 Qd. b" << "B";
    QTest::newRow("rótulo sem quadra") << "LOTE 05" << "";
    QTest::newRow("nome de quadra") << "QUADRA C12" << "C12";
    QTest::newRow("cota") << "12,00" << "";
    QTest::newRow("rua com q") << "Rua Quintino Bocaiúva" << "";
}

void TstRotulos::quadraCitada()
{
    QFETCH(QString, texto);
    QFETCH(QString, quadra);
    QCOMPARE(LoteMemorial::quadraNoTexto(texto), quadra);
    // Nome de quadra que não é rótulo: o mesmo que quadraDoNome.
    if (!LoteMemorial::lerRotulo(texto))
        QCOMPARE(LoteMemorial::quadraDoNome(texto), quadra);
}

QTEST_GUILESS_MAIN(TstRotulos)
#include "tst_rotulos.moc"
