// Texto corrido do memorial, azimutes, números e artigos.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace LoteMemorial;

Q_DECLARE_METATYPE(LoteMemorial::Memorial)

class TstTexto : public QObject {
    Q_OBJECT
private slots:
    void formatarAzimute_data();
    void formatarAzimute();
    void m2_data();
    void m2();
    void comArtigo_data();
    void comArtigo();
    void textoCorrido_data();
    void textoCorrido();
    void centimetros_data();
    void centimetros();
    void repartirCentimetros_data();
    void repartirCentimetros();
};

static Lado lado(const char* nome, std::vector<Trecho> trechos)
{
    Lado l;
    l.nome = QString::fromUtf8(nome);
    for (const Trecho& t : trechos)
        l.comprimento += t.comprimento;
    l.trechos = std::move(trechos);
    return l;
}

static Memorial memorial(const QString& quadra, const QString& lote, double area, double perimetro,
                         std::vector<Lado> lados)
{
    Memorial m;
    m.quadra = quadra;
    m.lote = lote;
    m.area = area;
    m.perimetro = perimetro;
    m.lados = std::move(lados);
    return m;
}

void TstTexto::formatarAzimute_data()
{
    QTest::addColumn<double>("graus");
    QTest::addColumn<QString>("texto");
    QTest::newRow("meio grau") << 45.5 << "45°30'00\"";
    QTest::newRow("oeste") << 270.0 << "270°00'00\"";
    QTest::newRow("negativo") << -90.0 << "270°00'00\"";
    QTest::newRow("quase zero") << 0.000138 << "0°00'00\"";
    QTest::newRow("quase 360") << 359.99989 << "0°00'00\"";
    QTest::newRow("segundos arredondados") << 123.456789 << "123°27'24\"";
    QTest::newRow("mais de uma volta") << 725.25 << "5°15'00\"";
    QTest::newRow("meio segundo sobe") << 10.0 + 0.5 / 3600 << "10°00'01\"";
}

void TstTexto::formatarAzimute()
{
    QFETCH(double, graus);
    QFETCH(QString, texto);
    QCOMPARE(LoteMemorial::formatarAzimute(graus), texto);
}

void TstTexto::m2_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("milhar") << 1234.5 << "1.234,50";
    QTest::newRow("milhão") << 1234567.891 << "1.234.567,89";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("negativo") << -3.1 << "-3,10";
    QTest::newRow("inteiro") << 200.0 << "200,00";
}

void TstTexto::m2()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(LoteMemorial::m2(valor), texto);
}

void TstTexto::comArtigo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("comArtigo");
    QTest::newRow("rua") << "Rua A" << "a Rua A";
    QTest::newRow("APP") << "APP" << "a APP";
    QTest::newRow("área institucional") << "Área Institucional" << "a Área Institucional";
    QTest::newRow("quadra") << "Quadra 3" << "a Quadra 3";
    QTest::newRow("servidão") << "Servidão" << "a Servidão";
    QTest::newRow("lote sem número") << "lote sem número" << "o lote sem número";
    QTest::newRow("córrego") << "Córrego do Sapo" << "o Córrego do Sapo";
    QTest::newRow("terceiros") << "terceiros" << "terceiros";
    QTest::newRow("marginal") << "Marginal Tietê" << "Marginal Tietê";
    QTest::newRow("sistema viário") << "Sistema Viário" << "o Sistema Viário";
    QTest::newRow("loteamento vizinho") << "Loteamento Vizinho" << "o Loteamento Vizinho";
    QTest::newRow("R. com espaço não leva") << "R. das Flores" << "R. das Flores";
    QTest::newRow("R. colado leva") << "R.Flores" << "a R.Flores";
    QTest::newRow("Al. com espaço não leva") << "Al. Santos" << "Al. Santos";
    QTest::newRow("Av. leva") << "Av. Brasil" << "a Av. Brasil";
    QTest::newRow("Tv. leva") << "Tv. Um" << "a Tv. Um";
    QTest::newRow("LT") << "LT 5" << "o LT 5";
    QTest::newRow("lote da quadra") << "lote 05 da quadra B" << "o lote 05 da quadra B";
    QTest::newRow("palavra começando com rua") << "Ruas do Bairro" << "Ruas do Bairro";
    QTest::newRow("vazio") << "" << "";
}

void TstTexto::comArtigo()
{
    QFETCH(QString, nome);
    QFETCH(QString, comArtigo);
    QCOMPARE(LoteMemorial::comArtigo(nome), comArtigo);
    QCOMPARE(LoteMemorial::confrontandoCom(nome), QStringLiteral("confrontando com ") + comArtigo);
}

void TstTexto::textoCorrido_data()
{
    QTest::addColumn<Memorial>("memorial");
    QTest::addColumn<QString>("loteamento");
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("texto");

    const QString abertura = QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo ");

    QTest::newRow("lote do exemplo")
        << memorial("A", "01", 200, 60,
                    {lado("frente", {{10, "Rua das Flores"}}), lado("lado direito", {{20, "lote 02"}}),
                     lado("fundos", {{10, "terceiros"}}), lado("lado esquerdo", {{20, "terceiros"}})})
        << "Loteamento Jardim das Flores" << "Itapeva/SP"
        << "Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A do Loteamento Jardim das "
           "Flores, no município de Itapeva/SP, com as seguintes medidas e confrontações: mede 10,00 m de frente "
           "para a Rua das Flores; 20,00 m do lado direito de quem da rua olha para o imóvel, confrontando com o "
           "lote 02; 10,00 m nos fundos, confrontando com terceiros; e 20,00 m do lado esquerdo, confrontando com "
           "terceiros; encerrando a área de 200,00 m² e o perímetro de 60,00 m.";

    QTest::newRow("frente para área verde, cabeçalho com espaços")
        << memorial("", "07", 1234.5, 150.25, {lado("frente", {{12, "Área Verde"}})}) << "  " << " Itapeva/SP "
        << abertura + "lote 07, no município de Itapeva/SP, com as seguintes medidas e confrontações: mede 12,00 m "
                      "de frente, confrontando com a Área Verde; encerrando a área de 1.234,50 m² e o perímetro de "
                      "150,25 m.";

    QTest::newRow("frente para o sistema viário, sem número")
        << memorial("", "", 0, 0, {lado("frente", {{8, "Sistema Viário"}}), lado("fundos", {{8, "APP"}})})
        << " Jardim " << ""
        << abertura + "lote sem número do Jardim, com as seguintes medidas e confrontações: mede 8,00 m de frente, "
                      "confrontando com o Sistema Viário; e 8,00 m nos fundos, confrontando com a APP; encerrando a "
                      "área de 0,00 m² e o perímetro de 0,00 m.";

    QTest::newRow("lado em três trechos")
        << memorial("B", "03", 300, 70,
                    {lado("lado direito", {{7, "lote 04"}, {5, "lote 05"}, {3, "Rua B"}}),
                     lado("lado esquerdo", {{2, "terceiros"}, {1, "Córrego Fundo"}})})
        << "" << ""
        << abertura + "lote 03 da quadra B, com as seguintes medidas e confrontações: 15,00 m do lado direito de "
                      "quem da rua olha para o imóvel, sendo 7,00 m confrontando com o lote 04, 5,00 m com o lote "
                      "05 e 3,00 m com a Rua B; e 3,00 m do lado esquerdo, sendo 2,00 m confrontando com terceiros "
                      "e 1,00 m com o Córrego Fundo; encerrando a área de 300,00 m² e o perímetro de 70,00 m.";

    QTest::newRow("frente em dois trechos não lê para")
        << memorial("", "09", 10, 10, {lado("frente", {{4, "Rua A"}, {6, "Rua B"}})}) << "" << ""
        << abertura + "lote 09, com as seguintes medidas e confrontações: mede 10,00 m de frente, sendo 4,00 m "
                      "confrontando com a Rua A e 6,00 m com a Rua B; encerrando a área de 10,00 m² e o perímetro "
                      "de 10,00 m.";

    QTest::newRow("fundos com nome de rua não lê para")
        << memorial("", "10", 1, 1, {lado("fundos", {{3, "Rua C"}})}) << "" << ""
        << abertura + "lote 10, com as seguintes medidas e confrontações: 3,00 m nos fundos, confrontando com a Rua "
                      "C; encerrando a área de 1,00 m² e o perímetro de 1,00 m.";

    Lado semTrechos = lado("frente", {});
    semTrechos.comprimento = 5;
    QTest::newRow("lado sem trechos e nome vazio")
        << memorial("", "11", 1, 1, {semTrechos, lado("fundos", {{5, ""}})}) << "" << ""
        << abertura + "lote 11, com as seguintes medidas e confrontações: mede 5,00 m de frente; e 5,00 m nos "
                      "fundos, confrontando com ; encerrando a área de 1,00 m² e o perímetro de 1,00 m.";

    QTest::newRow("sem lados") << memorial("", "12", 0, 0, {}) << "" << ""
                               << abertura + "lote 12, com as seguintes medidas e confrontações: ; encerrando a área "
                                             "de 0,00 m² e o perímetro de 0,00 m.";
}

void TstTexto::textoCorrido()
{
    QFETCH(Memorial, memorial);
    QFETCH(QString, loteamento);
    QFETCH(QString, municipio);
    QFETCH(QString, texto);
    Cabecalho c;
    c.loteamento = loteamento;
    c.municipio = municipio;
    c.localData = QStringLiteral("não entra no texto");
    QCOMPARE(LoteMemorial::textoCorrido(memorial, c), texto);
}

QTEST_GUILESS_MAIN(TstTexto)
void TstTexto::centimetros_data()
{
    QTest::addColumn<double>("metros");
    QTest::addColumn<qlonglong>("cm");
    QTest::newRow("13,714 m") << 96.0 / 7 << 1371LL;
    QTest::newRow("meio centímetro que a vírgula flutuante esconde") << 2.675 << 268LL;
    QTest::newRow("negativo") << -2.675 << -268LL;
    QTest::newRow("zero") << 0.0 << 0LL;
}

void TstTexto::centimetros()
{
    QFETCH(double, metros);
    QFETCH(qlonglong, cm);
    QCOMPARE(LoteMemorial::centimetros(metros), cm);
}

void TstTexto::repartirCentimetros_data()
{
    QTest::addColumn<QList<double>>("exatos");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<QList<qlonglong>>("esperado");
    const double setimo = 96.0 / 7;
    QTest::newRow("96 m em sete: 13,72 três vezes, 13,71 quatro")
        << QList<double>(7, setimo) << 9600LL << QList<qlonglong>{1372, 1372, 1372, 1371, 1371, 1371, 1371};
    QTest::newRow("17 m e o chanfro de 4,24 m") << QList<double>{17, 3 * std::sqrt(2.0)} << 2124LL
                                                 << QList<qlonglong>{1700, 424};
    QTest::newRow("já em centímetros, com o ruído da soma")
        << QList<double>{13.71, 13.72, 0.1 + 0.2} << 2773LL << QList<qlonglong>{1371, 1372, 30};
    QTest::newRow("o maior resto leva o que falta") << QList<double>{1.004, 1.006, 1.005} << 302LL
                                                     << QList<qlonglong>{100, 101, 101};
    QTest::newRow("empate fica com a primeira") << QList<double>{0.005, 0.005} << 1LL << QList<qlonglong>{1, 0};
    QTest::newRow("total abaixo da soma: desce o menor resto") << QList<double>{1.0, 1.009} << 199LL
                                                                << QList<qlonglong>{99, 100};
    QTest::newRow("nenhuma parcela") << QList<double>{} << 0LL << QList<qlonglong>{};
}

// O resultado é o esperado e soma sempre o total.
void TstTexto::repartirCentimetros()
{
    QFETCH(QList<double>, exatos);
    QFETCH(qlonglong, total);
    QFETCH(QList<qlonglong>, esperado);
    const std::vector<long long> r = LoteMemorial::repartirCentimetros({exatos.begin(), exatos.end()}, total);
    QCOMPARE(QList<qlonglong>(r.begin(), r.end()), esperado);
    if (!exatos.isEmpty())
        QCOMPARE(std::accumulate(r.begin(), r.end(), 0LL), total);
}

#include "tst_texto.moc"
