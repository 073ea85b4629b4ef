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
