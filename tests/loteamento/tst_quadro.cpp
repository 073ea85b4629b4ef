// Soma das áreas por categoria e o conteúdo do quadro de áreas (textos em pt-BR).
#include "loteamento/loteamento.h"
#include "poligonos.h"

#include <QtTest>

using namespace TestePoligonos;
using Loteamento::Categoria;
using Poligonos = std::vector<std::pair<QString, Poligono>>;
using Categorias = std::vector<Categoria>;

Q_DECLARE_METATYPE(Loteamento::Quadro)

namespace {

Loteamento::Quadro quadro(std::vector<Loteamento::LinhaQuadro> linhas, double gleba)
{
    Loteamento::Quadro q;
    q.linhas = std::move(linhas);
    q.gleba = gleba;
    return q;
}

// "categoria:área:quantidade" por linha, para comparar de uma vez.
QString resumo(const Loteamento::Quadro& q)
{
    QStringList partes;
    for (const Loteamento::LinhaQuadro& l : q.linhas)
        partes << QStringLiteral("%1:%2:%3").arg(int(l.categoria)).arg(l.area, 0, 'f', 6).arg(l.quantidade);
    return partes.join(QLatin1Char(' '));
}

} // namespace

class TstQuadro : public QObject {
    Q_OBJECT

private slots:
    void montarQuadro_data()
    {
        QTest::addColumn<Poligonos>("poligonos");
        QTest::addColumn<QStringList>("camadas");
        QTest::addColumn<Categorias>("categorias");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<double>("gleba");
        const QStringList camadas{"LOTES", "RUAS", "VERDE", "OUTRA", "GLEBA", "COTAS"};
        const Categorias categorias{Loteamento::Lotes, Loteamento::SistemaViario, Loteamento::AreaVerde,
                                    Loteamento::Outras, Loteamento::Gleba, Loteamento::Nenhuma};
        QTest::newRow("linhas na ordem fixa, não na do desenho")
            << Poligonos{{"OUTRA", retangulo(1, 2)}, {"VERDE", retangulo(3, 3)}, {"LOTES", retangulo(10, 20)},
                         {"LOTES", fechado(retangulo(10, 30, QPointF(10, 0)))}}
            << camadas << categorias << "2:500.000000:2 4:9.000000:1 7:2.000000:1" << 0.0;
        QTest::newRow("gleba fica fora das linhas")
            << Poligonos{{"GLEBA", retangulo(100, 100)}, {"GLEBA", retangulo(10, 10, QPointF(100, 0))},
                         {"RUAS", retangulo(5, 100)}}
            << camadas << categorias << "3:500.000000:1" << 10100.0;
        QTest::newRow("não entra no quadro e camada ausente são ignoradas")
            << Poligonos{{"COTAS", retangulo(10, 10)}, {"NADA", retangulo(10, 10)}, {"LOTES", retangulo(2, 2)}}
            << camadas << categorias << "2:4.000000:1" << 0.0;
        QTest::newRow("camada comparada com maiúsculas")
            << Poligonos{{"lotes", retangulo(10, 10)}, {"LOTES", retangulo(2, 2)}}
            << camadas << categorias << "2:4.000000:1" << 0.0;
        QTest::newRow("camada além das categorias é ignorada")
            << Poligonos{{"COTAS", retangulo(10, 10)}, {"LOTES", retangulo(2, 2)}}
            << camadas << Categorias{Loteamento::Lotes} << "2:4.000000:1" << 0.0;
        QTest::newRow("camada repetida usa a primeira")
            << Poligonos{{"X", retangulo(10, 10)}}
            << QStringList{"X", "X"} << Categorias{Loteamento::Institucional, Loteamento::Lotes}
            << "5:100.000000:1" << 0.0;
        QTest::newRow("só gleba não tem linhas")
            << Poligonos{{"GLEBA", retangulo(100, 50, utm)}} << camadas << categorias << QString() << 5000.0;
        QTest::newRow("nenhum polígono") << Poligonos{} << camadas << categorias << QString() << 0.0;
        // Passeio de 20 × 20 com o canteiro de 10 × 10 desenhado dentro: 300 m², uma unidade;
        // uma ilha dentro da ilha volta a somar.
        QTest::newRow("ilha é descontada")
            << Poligonos{{"RUAS", retangulo(10, 10, QPointF(5, 5))}, {"RUAS", retangulo(20, 20)}}
            << camadas << categorias << "3:300.000000:1" << 0.0;
        QTest::newRow("ilha dentro da ilha")
            << Poligonos{{"RUAS", retangulo(20, 20)}, {"RUAS", retangulo(10, 10, QPointF(5, 5))},
                         {"RUAS", retangulo(2, 2, QPointF(9, 9))}}
            << camadas << categorias << "3:304.000000:2" << 0.0;
        QTest::newRow("ilha da gleba")
            << Poligonos{{"GLEBA", retangulo(100, 100, utm)}, {"GLEBA", retangulo(10, 10, utm + QPointF(40, 40))}}
            << camadas << categorias << QString() << 9900.0;
        QTest::newRow("vizinhos que dividem a divisa não são ilha")
            << Poligonos{{"LOTES", retangulo(10, 20)}, {"LOTES", retangulo(10, 20, QPointF(10, 0))}}
            << camadas << categorias << "2:400.000000:2" << 0.0;
        QTest::newRow("o mesmo polígono duas vezes conta duas vezes")
            << Poligonos{{"LOTES", retangulo(10, 20)}, {"LOTES", retangulo(10, 20)}}
            << camadas << categorias << "2:400.000000:2" << 0.0;
        QTest::newRow("APP e institucional")
            << Poligonos{{"A", retangulo(1, 1)}, {"I", retangulo(2, 1)}}
            << QStringList{"I", "A"} << Categorias{Loteamento::Institucional, Loteamento::Preservacao}
            << "5:2.000000:1 6:1.000000:1" << 0.0;
    }
    void montarQuadro()
    {
        QFETCH(Poligonos, poligonos);
        QFETCH(QStringList, camadas);
        QFETCH(Categorias, categorias);
        QFETCH(QString, linhas);
        QFETCH(double, gleba);
        const Loteamento::Quadro q = Loteamento::montarQuadro(poligonos, camadas, categorias);
        QCOMPARE(resumo(q), linhas);
        QVERIFY(std::fabs(q.gleba - gleba) < 1e-6);
        QVERIFY(std::fabs(q.total() - (gleba > 0 ? gleba : q.somaLinhas())) < 1e-9);
    }

    void numeroBr_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("milhar") << 1234.56 << "1.234,56";
        QTest::newRow("milhões") << 1234567.891 << "1.234.567,89";
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("arredonda") << 2.005001 << "2,01";
        QTest::newRow("negativo") << -200.0 << "-200,00";
        QTest::newRow("cem") << 100.0 << "100,00";
    }
    void numeroBr()
    {
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        QCOMPARE(Loteamento::numeroBr(valor), esperado);
    }

    void tabela_data()
    {
        using L = Loteamento::LinhaQuadro;
        QTest::addColumn<Loteamento::Quadro>("q");
        QTest::addColumn<QList<QStringList>>("linhas");
        QTest::addColumn<QStringList>("total");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("sem gleba, porcentagens da soma")
            << quadro({L{Loteamento::Lotes, 3000, 12}, L{Loteamento::SistemaViario, 1000, 3}}, 0)
            << QList<QStringList>{{"Lotes (12 unidades)", "3.000,00", "75,00"}, {"Sistema viário", "1.000,00", "25,00"}}
            << QStringList{"TOTAL", "4.000,00", "100,00"} << QString();
        QTest::newRow("um lote no singular")
            << quadro({L{Loteamento::Lotes, 250.5, 1}}, 0)
            << QList<QStringList>{{"Lotes (1 unidade)", "250,50", "100,00"}}
            << QStringList{"TOTAL", "250,50", "100,00"} << QString();
        // Tolerância: 0,1 % da gleba, ao menos 10 m².
        QTest::newRow("diferença de 10 m² não avisa")
            << quadro({L{Loteamento::Lotes, 6000, 20}, L{Loteamento::AreaVerde, 3990, 1}}, 10000)
            << QList<QStringList>{{"Lotes (20 unidades)", "6.000,00", "60,00"}, {"Área verde / lazer", "3.990,00", "39,90"}}
            << QStringList{"TOTAL", "10.000,00", "99,90"} << QString();
        QTest::newRow("gleba coberta em 99,5 % avisa")
            << quadro({L{Loteamento::Lotes, 6000, 20}, L{Loteamento::AreaVerde, 3950, 1}}, 10000)
            << QList<QStringList>{{"Lotes (20 unidades)", "6.000,00", "60,00"}, {"Área verde / lazer", "3.950,00", "39,50"}}
            << QStringList{"TOTAL", "10.000,00", "99,50"}
            << "A soma das categorias (9.950,00 m²) é diferente da gleba (10.000,00 m²): diferença de 50,00 m², acima "
               "da tolerância de 10,00 m². Confira se falta alguma área ou se há sobreposição.";
        QTest::newRow("gleba coberta em 98 % avisa")
            << quadro({L{Loteamento::Lotes, 9800, 40}}, 10000)
            << QList<QStringList>{{"Lotes (40 unidades)", "9.800,00", "98,00"}}
            << QStringList{"TOTAL", "10.000,00", "98,00"}
            << "A soma das categorias (9.800,00 m²) é diferente da gleba (10.000,00 m²): diferença de 200,00 m², "
               "acima da tolerância de 10,00 m². Confira se falta alguma área ou se há sobreposição.";
        // 22 ha: a tolerância é 224,60 m² e as categorias passam da gleba em 1.346 m².
        QTest::newRow("gleba de 22 ha, categorias passam")
            << quadro({L{Loteamento::Lotes, 150000, 400}, L{Loteamento::SistemaViario, 75946, 12}}, 224600)
            << QList<QStringList>{{"Lotes (400 unidades)", "150.000,00", "66,79"},
                                  {"Sistema viário", "75.946,00", "33,81"}}
            << QStringList{"TOTAL", "224.600,00", "100,60"}
            << "A soma das categorias (225.946,00 m²) é diferente da gleba (224.600,00 m²): diferença de -1.346,00 m², "
               "acima da tolerância de 224,60 m². Confira se falta alguma área ou se há sobreposição.";
        QTest::newRow("categorias passam da gleba")
            << quadro({L{Loteamento::Institucional, 10200, 2}}, 10000)
            << QList<QStringList>{{"Área institucional", "10.200,00", "102,00"}}
            << QStringList{"TOTAL", "10.000,00", "102,00"}
            << "A soma das categorias (10.200,00 m²) é diferente da gleba (10.000,00 m²): diferença de -200,00 m², "
               "acima da tolerância de 10,00 m². Confira se falta alguma área ou se há sobreposição.";
        QTest::newRow("só gleba")
            << quadro({}, 10000) << QList<QStringList>{} << QStringList{"TOTAL", "10.000,00", "0,00"}
            << "A soma das categorias (0,00 m²) é diferente da gleba (10.000,00 m²): diferença de 10.000,00 m², "
               "acima da tolerância de 10,00 m². Confira se falta alguma área ou se há sobreposição.";
        QTest::newRow("sem área nenhuma")
            << quadro({L{Loteamento::Preservacao, 0, 1}}, 0)
            << QList<QStringList>{{"APP", "0,00", "-"}} << QStringList{"TOTAL", "0,00", "-"} << QString();
        QTest::newRow("outras áreas")
            << quadro({L{Loteamento::Outras, 1234567.891, 2}}, 0)
            << QList<QStringList>{{"Outras áreas", "1.234.567,89", "100,00"}}
            << QStringList{"TOTAL", "1.234.567,89", "100,00"} << QString();
    }
    void tabela()
    {
        QFETCH(Loteamento::Quadro, q);
        QFETCH(QList<QStringList>, linhas);
        QFETCH(QStringList, total);
        QFETCH(QString, aviso);
        const std::vector<QStringList> obtidas = Loteamento::linhasTabela(q);
        QCOMPARE(QList<QStringList>(obtidas.begin(), obtidas.end()), linhas);
        QCOMPARE(Loteamento::linhaTotal(q), total);
        QCOMPARE(Loteamento::avisoConsistencia(q), aviso);
    }

    // As camadas sem categoria aparecem com as áreas (ilhas descontadas).
    void camadasFora()
    {
        const Poligonos poligonos{{"PASSEIO", retangulo(20, 20)}, {"PASSEIO", retangulo(10, 10, QPointF(5, 5))},
                                  {"PASSEIO", retangulo(1, 1, QPointF(50, 50))}, {"COTAS", retangulo(2, 5)},
                                  {"LOTES", retangulo(10, 10)}};
        const Loteamento::Quadro q = Loteamento::montarQuadro(
            poligonos, {"COTAS", "LOTES", "PASSEIO"}, {Loteamento::Nenhuma, Loteamento::Lotes, Loteamento::Nenhuma});
        QCOMPARE(Loteamento::camadasForaDoQuadro(q),
                 QStringLiteral("COTAS (1 polígono, 10,00 m²); PASSEIO (2 polígonos, 301,00 m²)"));
        QVERIFY(Loteamento::camadasForaDoQuadro(Loteamento::montarQuadro(poligonos, {"LOTES"}, {Loteamento::Lotes}))
                    .isEmpty());
    }

    // Sem gleba, as porcentagens das linhas somam 100 (a menos do arredondamento).
    void porcentagensSemGlebaSomamCem()
    {
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        const Loteamento::Quadro q = Loteamento::montarQuadro(
            {{"L", retangulo(12.3, 45.6)}, {"L", retangulo(7, 9)}, {"R", retangulo(101.1, 8.2, utm)},
             {"V", retangulo(33.3, 3.3)}},
            {"L", "R", "V"}, {Loteamento::Lotes, Loteamento::SistemaViario, Loteamento::AreaVerde});
        double soma = 0;
        for (const QStringList& linha : Loteamento::linhasTabela(q))
            soma += brasil.toDouble(linha.at(2));
        QVERIFY(std::fabs(soma - 100) <= 0.005 * q.linhas.size());
        QCOMPARE(Loteamento::linhaTotal(q).at(2), QStringLiteral("100,00"));
    }

    // O avanço conta os polígonos somados até o total; parado no meio, o
    // quadro volta marcado como cancelado, sem linhas nem gleba.
    void avancoEParada_data()
    {
        QTest::addColumn<int>("paraEm");
        QTest::addColumn<bool>("cancelado");
        QTest::addColumn<int>("chamadas");
        QTest::newRow("até o fim") << -1 << false << 4;
        QTest::newRow("parado no primeiro") << 0 << true << 1;
        QTest::newRow("parado no terceiro, na segunda camada") << 2 << true << 3;
    }
    void avancoEParada()
    {
        QFETCH(int, paraEm);
        QFETCH(bool, cancelado);
        QFETCH(int, chamadas);
        const Poligonos poligonos{{"G", retangulo(100, 100)}, {"L", retangulo(10, 10)}, {"L", retangulo(10, 10, {10, 0})},
                                  {"R", retangulo(100, 5, {0, 95})}};
        std::vector<std::pair<QString, Loteamento::Contorno>> contornos;
        for (const auto& [camada, p] : poligonos)
            contornos.push_back({camada, {p, {}}});
        QList<qint64> vistos;
        const Loteamento::Quadro q = Loteamento::montarQuadro(
            contornos, {"G", "L", "R"}, {Loteamento::Gleba, Loteamento::Lotes, Loteamento::SistemaViario},
            [&](qint64 feito, qint64 total) {
                vistos << feito;
                return total == 4 && feito != paraEm;
            });
        QCOMPARE(q.cancelado, cancelado);
        QCOMPARE(vistos.size(), chamadas);
        for (qsizetype i = 0; i < vistos.size(); ++i)
            QCOMPARE(vistos[i], qint64(i));
        if (cancelado) {
            QVERIFY(q.linhas.empty());
            QCOMPARE(q.gleba, 0.0);
        } else {
            QCOMPARE(resumo(q), QStringLiteral("2:200.000000:2 3:500.000000:1"));
            QCOMPARE(q.gleba, 10000.0);
        }
    }
};

QTEST_GUILESS_MAIN(TstQuadro)
#include "tst_quadro.moc"
