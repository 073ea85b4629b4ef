// GeoJSON da bancada: os polígonos com furos das prefeituras entram como
// polilinhas fechadas na camada da propriedade, o rótulo cai dentro do
// polígono, coordenadas em graus são recusadas com uma frase, e o que
// gravamos volta igual.
#include "hospedeiro/arquivo.h"
#include "loteamento/geometria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace {

const char kExemploCurvas[] = MORVANE_EXEMPLOS "/loteamento-curvas.json";
const char kCrsUtm[] = R"("crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::31983"}})";

// Quadrado de lado l com canto em (x, y), fechado como o GeoJSON pede.
QByteArray anel(double x, double y, double l)
{
    return QStringLiteral("[[%1,%2],[%3,%2],[%3,%4],[%1,%4],[%1,%2]]").arg(x).arg(y).arg(x + l).arg(y + l).toUtf8();
}

QByteArray colecao(const QByteArray& feicoes, const QByteArray& crs = kCrsUtm)
{
    return "{\"type\": \"FeatureCollection\", " + (crs.isEmpty() ? QByteArray() : crs + ", ") + "\"features\": [" + feicoes
        + "]}";
}

QByteArray feicao(const QByteArray& geometria, const QByteArray& propriedades = "null")
{
    return "{\"type\": \"Feature\", \"properties\": " + propriedades + ", \"geometry\": " + geometria + "}";
}

constexpr double kX = 350000;
constexpr double kY = 7400000;

// Quadra com furo (praça) e um segundo polígono, uma feição sem propriedades
// e uma linha com propriedades nulas.
QByteArray comFurosEMultiPolygon()
{
    const QByteArray multi = "{\"type\": \"MultiPolygon\", \"coordinates\": [[" + anel(kX, kY, 100) + ","
        + anel(kX + 40, kY + 20, 20) + "],[" + anel(kX + 200, kY, 10) + "]]}";
    return colecao(feicao(multi, R"({"camada": "QUADRAS", "zona": "ZEIS 1", "rotulo": "Q-A"})") + ","
                   + feicao("{\"type\": \"Polygon\", \"coordinates\": [" + anel(kX + 300, kY, 5) + "]}", "{}") + ","
                   + feicao(QStringLiteral(R"({"type": "LineString", "coordinates": [[%1, %2], [%3, %2]]})")
                                .arg(kX)
                                .arg(kY - 10)
                                .arg(kX + 100)
                                .toUtf8()));
}

} // namespace

class TstArquivoGeoJson : public QObject {
    Q_OBJECT

private slots:
    void multiPolygonComFurosEFeicoesSemPropriedades();
    void camadaPorOutraPropriedade();
    void entradaRuim_data();
    void entradaRuim();
    void vaiEVolta();
    void furoVoltaComoFuro();
};

void TstArquivoGeoJson::multiPolygonComFurosEFeicoesSemPropriedades()
{
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deGeoJson(comFurosEMultiPolygon(), lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;
    QCOMPARE(c.polilinhas.size(), size_t(5));
    const QStringList camadas{QStringLiteral("QUADRAS"), QStringLiteral("QUADRAS"), QStringLiteral("QUADRAS"),
                              QStringLiteral("GEOJSON"), QStringLiteral("GEOJSON")};
    for (size_t i = 0; i < 5; ++i) {
        QCOMPARE(c.polilinhas[i].camada, camadas[static_cast<qsizetype>(i)]);
        QCOMPARE(c.polilinhas[i].fechada, i < 4);
    }
    // Cada anel uma polilinha, sem o vértice que repete o primeiro.
    QCOMPARE(c.polilinhas[0].pontos.size(), size_t(4));
    QCOMPARE(Loteamento::area(c.polilinhas[0].pontos), 10000.0);
    QCOMPARE(Loteamento::area(c.polilinhas[1].pontos), 400.0);
    QVERIFY(c.listaCamadas.procurar(QStringLiteral("GEOJSON")));

    // O centróide cai no furo: o rótulo vai a outro ponto de dentro da quadra.
    QCOMPARE(c.listaTextos.size(), size_t(1));
    const ZundaTexto& rotulo = c.listaTextos[0];
    QCOMPARE(rotulo.texto, QStringLiteral("Q-A"));
    QCOMPARE(rotulo.camada, QStringLiteral("QUADRAS"));
    QVERIFY(Loteamento::contem(c.polilinhas[0].pontos, rotulo.posicao));
    QVERIFY(!Loteamento::contem(c.polilinhas[1].pontos, rotulo.posicao));
    // O "crs" lido fica com o desenho e volta ao salvar.
    DesenhoMemoria d;
    ArquivoDesenho::aplicar(std::move(lido), d);
    const QJsonObject gravado = QJsonDocument::fromJson(ArquivoDesenho::paraGeoJson(d)).object();
    QCOMPARE(gravado.value(QStringLiteral("crs")).toObject().value(QStringLiteral("properties")).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("urn:ogc:def:crs:EPSG::31983"));
}

void TstArquivoGeoJson::camadaPorOutraPropriedade()
{
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deGeoJson(comFurosEMultiPolygon(), lido, &erro, QStringLiteral("zona")), qPrintable(erro));
    QCOMPARE(lido.conteudo.polilinhas.at(0).camada, QStringLiteral("ZEIS 1"));
    QCOMPARE(lido.conteudo.polilinhas.at(3).camada, QStringLiteral("GEOJSON"));
}

void TstArquivoGeoJson::entradaRuim_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensagem");

    const QString graus = QStringLiteral("O GeoJSON está em coordenadas geográficas (longitude e latitude, em graus)");
    const QByteArray poligonoEmGraus = feicao("{\"type\": \"Polygon\", \"coordinates\": [" + anel(-46.6, -23.5, 0.01) + "]}");
    QTest::newRow("graus sem crs") << colecao(poligonoEmGraus, {}) << graus;
    QTest::newRow("graus com crs SIRGAS 2000 geográfico")
        << colecao(poligonoEmGraus, R"("crs": {"type": "name", "properties": {"name": "EPSG:4674"}})") << graus;
    QTest::newRow("CRS84 mesmo em metros")
        << colecao(feicao("{\"type\": \"Polygon\", \"coordinates\": [" + anel(kX, kY, 10) + "]}"),
                   R"("crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:OGC:1.3:CRS84"}})")
        << graus;
    QTest::newRow("não é JSON") << QByteArray("0\nSECTION\n") << QStringLiteral("Não é um GeoJSON válido");
    QTest::newRow("JSON de outra coisa") << QByteArray(R"({"formato": "zunda-bancada-desenho"})")
                                         << QStringLiteral("O arquivo é JSON, mas não é um GeoJSON");
    QTest::newRow("anel de dois vértices")
        << colecao(feicao(R"({"type": "Polygon", "coordinates": [[[0, 0], [1000, 1000], [0, 0]]]})"))
        << QStringLiteral("A feição 1 tem um anel com menos de três vértices.");
    QTest::newRow("posição com texto") << colecao(feicao(R"({"type": "Point", "coordinates": ["a", 1]})"))
                                       << QStringLiteral("A feição 1 tem uma posição que não é um par de números.");
    QTest::newRow("tipo desconhecido") << colecao(feicao("null") + "," + feicao(R"({"type": "Circle"})"))
                                       << QStringLiteral("A feição 2 tem uma geometria de tipo desconhecido (\"Circle\").");
    QByteArray funda = R"({"type": "Point", "coordinates": [400000, 7000000]})";
    for (int i = 0; i < 12; ++i)
        funda = "{\"type\": \"GeometryCollection\", \"geometries\": [" + funda + "]}";
    QTest::newRow("coleções aninhadas fundo") << colecao(feicao(funda))
                                              << QStringLiteral("A feição 1 tem coleções de geometrias aninhadas em mais de 8 níveis.");
}

void TstArquivoGeoJson::entradaRuim()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensagem);
    DesenhoLido lido;
    lido.conteudo.listaCamadas.push_back({QStringLiteral("ANTES"), QColor(Qt::red), true});
    QString erro;
    QVERIFY(!ArquivoDesenho::deGeoJson(bytes, lido, &erro));
    QVERIFY2(erro.startsWith(mensagem), qPrintable(erro));
    QCOMPARE(lido.conteudo.listaCamadas.size(), size_t(1));
}

// O loteamento com curvas: cada polígono volta na sua camada, com a área do
// original (os arcos vão em cordas de flecha até 1 cm); textos voltam como textos.
void TstArquivoGeoJson::vaiEVolta()
{
    DesenhoMemoria d;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemploCurvas), d, &erro), qPrintable(erro));
    QString aviso;
    const QByteArray bytes = ArquivoDesenho::paraGeoJson(d, &aviso);
    QVERIFY2(aviso.contains(QStringLiteral("os arcos foram gravados como trechos retos (flecha de até 1 cm)")),
             qPrintable(aviso));
    DesenhoLido lido;
    QVERIFY2(ArquivoDesenho::deGeoJson(bytes, lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;
    QCOMPARE(c.polilinhas.size(), d.polilinhas.size());
    for (size_t i = 0; i < d.polilinhas.size(); ++i) {
        // Polígonos saem agrupados por camada: procura o de mesma camada e área.
        const ZundaPolilinhaCurva& o = d.polilinhas[i];
        const Loteamento::Contorno contorno{o.pontos, o.bojos};
        const double area = Loteamento::area(contorno);
        // Cada corda tira no máximo flecha × corda de área.
        const double tolerancia = 0.01 * Loteamento::perimetro(contorno) + 1e-6;
        const bool achou = std::any_of(c.polilinhas.begin(), c.polilinhas.end(), [&](const ZundaPolilinhaCurva& p) {
            return p.camada == o.camada && p.fechada == o.fechada && std::abs(Loteamento::area(p.pontos) - area) <= tolerancia;
        });
        QVERIFY2(achou, qPrintable(QStringLiteral("%1 (%2 m²)").arg(o.camada).arg(area)));
    }
    QCOMPARE(c.listaTextos.size(), d.listaTextos.size());
    for (size_t i = 0; i < d.listaTextos.size(); ++i) {
        QCOMPARE(c.listaTextos[i].texto, d.listaTextos[i].texto);
        QCOMPARE(c.listaTextos[i].posicao, d.listaTextos[i].posicao);
        QCOMPARE(c.listaTextos[i].camada, d.listaTextos[i].camada);
    }
}

// Anel dentro de outro na mesma camada sai como furo (sentido horário, RFC
// 7946), e volta como duas polilinhas.
void TstArquivoGeoJson::furoVoltaComoFuro()
{
    DesenhoMemoria d;
    d.adicionarPoligono({{kX, kY}, {kX, kY + 100}, {kX + 100, kY + 100}, {kX + 100, kY}}, QStringLiteral("QUADRAS"));
    d.adicionarPoligono({{kX + 40, kY + 40}, {kX + 60, kY + 40}, {kX + 60, kY + 60}, {kX + 40, kY + 60}},
                        QStringLiteral("QUADRAS"));
    const QJsonObject raiz = QJsonDocument::fromJson(ArquivoDesenho::paraGeoJson(d)).object();
    const QJsonArray feicoes = raiz.value(QStringLiteral("features")).toArray();
    QCOMPARE(feicoes.size(), 1);
    const QJsonObject geometria = feicoes.at(0).toObject().value(QStringLiteral("geometry")).toObject();
    QCOMPARE(geometria.value(QStringLiteral("type")).toString(), QStringLiteral("Polygon"));
    const QJsonArray aneis = geometria.value(QStringLiteral("coordinates")).toArray();
    QCOMPARE(aneis.size(), 2);
    auto pontos = [](const QJsonArray& a) {
        std::vector<QPointF> v;
        for (const QJsonValue& p : a)
            v.emplace_back(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble());
        return v;
    };
    const std::vector<QPointF> fora = pontos(aneis.at(0).toArray());
    const std::vector<QPointF> furo = pontos(aneis.at(1).toArray());
    QCOMPARE(fora.front(), fora.back());
    QVERIFY(Loteamento::areaComSinal(fora) > 0);
    QVERIFY(Loteamento::areaComSinal(furo) < 0);

    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deGeoJson(QJsonDocument(raiz).toJson(), lido, &erro), qPrintable(erro));
    QCOMPARE(lido.conteudo.polilinhas.size(), size_t(2));
    QCOMPARE(Loteamento::area(lido.conteudo.polilinhas[1].pontos), 400.0);
}

QTEST_GUILESS_MAIN(TstArquivoGeoJson)
#include "tst_arquivogeojson.moc"
