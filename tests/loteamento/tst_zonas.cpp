// Zonas do município: o que volta do JSON guardado no desenho (inclusive
// mexido à mão) e as frases de cada motivo de um lote fora da regra.
#include "loteamento/loteamento.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

Q_DECLARE_METATYPE(Loteamento::Lote)

class TstZonas : public QObject {
    Q_OBJECT

private slots:
    void idaEVolta()
    {
        Loteamento::Zona zr1;
        zr1.nome = QStringLiteral("ZR-1");
        zr1.areaMinima = 250;
        zr1.frenteMinima = 10;
        zr1.profundidadeMinima = 25;
        zr1.areaMinimaEsquina = 300;
        zr1.frenteMinimaEsquina = 12;
        const std::vector<Loteamento::Zona> zonas{Loteamento::Zona{}, zr1};
        const std::vector<Loteamento::Zona> volta = Loteamento::zonasDeJson(Loteamento::zonasParaJson(zonas));
        QCOMPARE(volta.size(), std::size_t(2));
        QCOMPARE(volta[0].nome, QStringLiteral("Lei 6.766/79"));
        QCOMPARE(volta[0].areaMinima, 125.0);
        QCOMPARE(volta[0].frenteMinima, 5.0);
        QCOMPARE(volta[1].nome, zr1.nome);
        QCOMPARE(volta[1].profundidadeMinima, 25.0);
        QCOMPARE(volta[1].areaMinimaEsquina, 300.0);
        QCOMPARE(volta[1].frenteMinimaEsquina, 12.0);

        Loteamento::Parametros p;
        Loteamento::aplicarZona(zr1, p);
        QCOMPARE(p.areaMinima, 250.0);
        QCOMPARE(p.frenteMinima, 10.0);
        QCOMPARE(p.profundidadeMinima, 25.0);
        QCOMPARE(p.areaMinimaEsquina, 300.0);
        QCOMPARE(p.frenteMinimaEsquina, 12.0);
    }

    void jsonMexido_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<double>("areaDaPrimeira");
        QTest::newRow("vazio: a zona da lei") << QByteArray("[]") << QStringList{"Lei 6.766/79"} << 125.0;
        QTest::newRow("sem nome é descartada") << QByteArray(R"([{"areaMinima": 300}])") << QStringList{"Lei 6.766/79"}
                                               << 125.0;
        QTest::newRow("nome repetido, sem caixa") << QByteArray(R"([{"nome": "ZR"}, {"nome": "zr"}])")
                                                  << QStringList{"ZR"} << 125.0;
        QTest::newRow("número negativo ou em texto: o padrão")
            << QByteArray(R"([{"nome": "Z", "areaMinima": -1, "frenteMinima": "7"}])") << QStringList{"Z"} << 125.0;
        QTest::newRow("número guardado") << QByteArray(R"([{"nome": " Z ", "areaMinima": 360}])") << QStringList{"Z"}
                                         << 360.0;
    }
    void jsonMexido()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, nomes);
        QFETCH(double, areaDaPrimeira);
        const std::vector<Loteamento::Zona> zonas = Loteamento::zonasDeJson(QJsonDocument::fromJson(json).array());
        QStringList lidos;
        for (const Loteamento::Zona& z : zonas) {
            lidos << z.nome;
            QCOMPARE(z.frenteMinima, 5.0);
        }
        QCOMPARE(lidos, nomes);
        QCOMPARE(zonas.front().areaMinima, areaDaPrimeira);
    }

    void motivos_data()
    {
        QTest::addColumn<Loteamento::Lote>("lote");
        QTest::addColumn<QStringList>("motivos");
        Loteamento::Lote dentro;
        dentro.area = 300;
        dentro.frente = 10;
        dentro.areaOk = dentro.frenteOk = true;
        QTest::newRow("dentro da regra") << dentro << QStringList{};
        Loteamento::Lote tudo = dentro;
        tudo.area = 110;
        tudo.frente = 4.5;
        tudo.profundidade = 12;
        tudo.areaOk = tudo.frenteOk = tudo.profundidadeOk = tudo.acessoOk = false;
        QTest::newRow("todos os motivos")
            << tudo
            << QStringList{"área 110,00 m² menor que 125,00 m²", "frente 4,50 m menor que 5,00 m",
                           "profundidade 12,00 m menor que 25,00 m", "sem acesso à via"};
        Loteamento::Lote esquina = dentro;
        esquina.esquina = true;
        esquina.areaOk = false;
        QTest::newRow("esquina") << esquina << QStringList{"área 300,00 m² menor que 1.000,00 m² (esquina)"};
    }
    void motivos()
    {
        QFETCH(Loteamento::Lote, lote);
        QFETCH(QStringList, motivos);
        Loteamento::Parametros p;
        p.profundidadeMinima = 25;
        p.areaMinimaEsquina = 1000;
        QCOMPARE(Loteamento::motivosForaDaRegra(lote, p), motivos);
        QCOMPARE(Loteamento::foraDaRegra(lote), !motivos.isEmpty());
    }
};

QTEST_MAIN(TstZonas)
#include "tst_zonas.moc"
