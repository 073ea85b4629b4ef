// Texto para gente no Brasil: números e datas em pt-BR e as duas dobras que
// os padrões usam (só acentos, ou toda marca não espaçante).
#include "loteamento/textobr.h"

#include <QtTest>

using TextoBr::Marcas;

Q_DECLARE_METATYPE(TextoBr::Marcas)

class TstTextoBr : public QObject {
    Q_OBJECT
private slots:
    void numero_data();
    void numero();
    void lerNumero_data();
    void lerNumero();
    void localEData_data();
    void localEData();
    void dobrar_data();
    void dobrar();
};

void TstTextoBr::numero_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("milhar e vírgula") << 1234.5 << 2 << "1.234,50";
    QTest::newRow("três casas") << 1234.5 << 3 << "1.234,500";
    QTest::newRow("milhão") << 1234567.891 << 2 << "1.234.567,89";
    QTest::newRow("negativo") << -0.5 << 2 << "-0,50";
    QTest::newRow("zero") << 0.0 << 2 << "0,00";
}

void TstTextoBr::numero()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(QString, texto);
    QCOMPARE(TextoBr::numero(valor, casas), texto);
}

void TstTextoBr::lerNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("motivo"); // o fim da mensagem de recusa
    QTest::newRow("ponto decimal") << "1500.50" << true << 1500.5 << "";
    QTest::newRow("vírgula decimal") << "1500,50" << true << 1500.5 << "";
    QTest::newRow("milhar com ponto, vírgula decimal") << "1.500,50" << true << 1500.5 << "";
    QTest::newRow("milhar com vírgula, ponto decimal") << "1,500.50" << true << 1500.5 << "";
    QTest::newRow("ponto sozinho e três algarismos é milhar") << "1.500" << true << 1500.0 << "";
    QTest::newRow("ponto e dois algarismos é decimal") << "12.50" << true << 12.5 << "";
    QTest::newRow("ponto e um algarismo é decimal") << "12.5" << true << 12.5 << "";
    QTest::newRow("quatro algarismos antes não agrupam") << "1234.567" << true << 1234.567 << "";
    QTest::newRow("zero antes do ponto não agrupa") << "0.500" << true << 0.5 << "";
    QTest::newRow("vírgula sozinha é sempre decimal") << "1,500" << true << 1.5 << "";
    QTest::newRow("milhões com pontos") << "1.500.000" << true << 1500000.0 << "";
    QTest::newRow("milhões com vírgulas") << "1,500,000.25" << true << 1500000.25 << "";
    QTest::newRow("reais") << "R$ 1.621,00" << true << 1621.0 << "";
    QTest::newRow("metros quadrados") << "85,5 m²" << true << 85.5 << "";
    QTest::newRow("sem parte inteira") << ",5" << true << 0.5 << "";
    QTest::newRow("negativo") << "-2,5" << true << -2.5 << "";
    QTest::newRow("inteiro") << "1998" << true << 1998.0 << "";
    QTest::newRow("separador no fim, digitando") << "1500." << true << 1500.0 << "";
    QTest::newRow("pontos sem grupos de milhar") << "1.2.3" << false << 0.0 << "separadores repetidos sem grupos de milhar.";
    QTest::newRow("vírgulas sem grupos de milhar") << "1,2,3" << false << 0.0 << "separadores repetidos sem grupos de milhar.";
    QTest::newRow("decimal repetido") << "1.500,5,0" << false << 0.0 << "o separador decimal aparece mais de uma vez.";
    QTest::newRow("milhar torto antes do decimal") << "1,50.000,00" << false << 0.0 << "o separador decimal aparece mais de uma vez.";
    QTest::newRow("grupo de dois") << "15.00,50" << false << 0.0 << "os grupos de milhar não têm três algarismos.";
    QTest::newRow("letra no meio") << "12a5" << false << 0.0 << "há letras ou espaços entre os algarismos.";
    QTest::newRow("espaço no meio") << "1 500" << false << 0.0 << "há letras ou espaços entre os algarismos.";
    QTest::newRow("sem algarismo") << "abc" << false << 0.0 << "não há algarismos.";
    QTest::newRow("vazio") << "" << false << 0.0 << "não há algarismos.";
}

void TstTextoBr::lerNumero()
{
    QFETCH(QString, texto);
    QFETCH(bool, ok);
    QFETCH(double, valor);
    QFETCH(QString, motivo);
    double lido = -99;
    QString erro;
    QCOMPARE(TextoBr::lerNumero(texto, &lido, &erro), ok);
    if (ok) {
        QCOMPARE(lido, valor);
        QVERIFY(erro.isEmpty());
    } else {
        QCOMPARE(lido, -99.0); // recusado não mexe no valor
        QCOMPARE(erro, QStringLiteral("«%1» não é um número claro: %2").arg(texto.trimmed(), motivo));
    }
    // O que o módulo escreve para gente volta ao mesmo valor.
    if (ok && valor >= 0)
        QVERIFY(TextoBr::lerNumero(TextoBr::numero(valor, 2), &lido) && qAbs(lido - valor) < 0.005);
}

void TstTextoBr::localEData_data()
{
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("texto");
    QTest::newRow("com município") << "Itapeva/SP" << QDate(2026, 12, 14) << "Itapeva/SP, 14 de dezembro de 2026";
    QTest::newRow("sem município") << "" << QDate(2026, 12, 14) << "14 de dezembro de 2026";
    QTest::newRow("dia com zero e mês com acento") << "Bauru" << QDate(2025, 3, 5) << "Bauru, 05 de março de 2025";
}

void TstTextoBr::localEData()
{
    QFETCH(QString, municipio);
    QFETCH(QDate, data);
    QFETCH(QString, texto);
    QCOMPARE(TextoBr::localEData(municipio, data), texto);
    if (municipio.isEmpty())
        QCOMPARE(TextoBr::dataPorExtenso(data), texto);
}

void TstTextoBr::dobrar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Marcas>("marcas");
    QTest::addColumn<QString>("dobrado");
    QTest::newRow("praça, só acentos") << "  Praça   São  João " << Marcas::Diacriticas << "praca sao joao";
    QTest::newRow("praça, toda marca") << "  Praça   São  João " << Marcas::NaoEspacantes << "praca sao joao";
    QTest::newRow("ordinal fica") << "Nº 5 n° 6" << Marcas::Diacriticas << "nº 5 n° 6";
    // U+20D7 é marca não espaçante fora de U+0300–U+036F: só a dobra da ficha a tira.
    QTest::newRow("marca fora do bloco, só acentos") << "Ve\u20D7to" << Marcas::Diacriticas << "ve\u20D7to";
    QTest::newRow("marca fora do bloco, toda marca") << "Ve\u20D7to" << Marcas::NaoEspacantes << "veto";
    QTest::newRow("tabulação e quebra") << "Rua\tA\nB" << Marcas::NaoEspacantes << "rua a b";
    QTest::newRow("vazio") << "" << Marcas::Diacriticas << "";
}

void TstTextoBr::dobrar()
{
    QFETCH(QString, texto);
    QFETCH(Marcas, marcas);
    QFETCH(QString, dobrado);
    QCOMPARE(TextoBr::dobrar(texto, marcas), dobrado);
}

QTEST_GUILESS_MAIN(TstTextoBr)
#include "tst_textobr.moc"
