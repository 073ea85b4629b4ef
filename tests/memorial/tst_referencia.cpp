// Sistema de referência: a legenda por zona e a conversão do PROJ conferida
// contra um ponto publicado e contra uma implementação independente da
// projeção (a série de Krüger de Karney, 2011, a mesma da nota 7-2 do EPSG).
#include "memorial/lotememorial.h"
#include "memorial/referencia.h"

#include <QTest>

#include <cmath>

using namespace LoteMemorial;

Q_DECLARE_METATYPE(ZonaUtm)

namespace {

constexpr double kPi = 3.141592653589793;
// GRS 80, o elipsoide do SIRGAS 2000.
constexpr double kSemiEixo = 6378137.0;
constexpr double kAchatamento = 1 / 298.257222101;

double emRadianos(double graus) { return graus * kPi / 180.0; }

// Graus de "20°22'16,36066\"" com o sinal do hemisfério.
double grausDe(int graus, int minutos, double segundos, bool negativo)
{
    const double g = graus + minutos / 60.0 + segundos / 3600.0;
    return negativo ? -g : g;
}

// Transversa de Mercator direta pela série de Krüger em n até a quarta
// ordem (erro abaixo de um micrômetro nas zonas de 6°).
QPointF utmIndependente(double latitude, double longitude, ZonaUtm zona)
{
    const double f = kAchatamento;
    const double n = f / (2 - f);
    const double e = std::sqrt(f * (2 - f));
    const double A = kSemiEixo / (1 + n) * (1 + n * n / 4 + std::pow(n, 4) / 64);
    const double alfa[4] = {n / 2 - 2 * n * n / 3 + 5 * std::pow(n, 3) / 16 + 41 * std::pow(n, 4) / 180,
                            13 * n * n / 48 - 3 * std::pow(n, 3) / 5 + 557 * std::pow(n, 4) / 1440,
                            61 * std::pow(n, 3) / 240 - 103 * std::pow(n, 4) / 140,
                            49561 * std::pow(n, 4) / 161280};
    const double phi = emRadianos(latitude);
    const double lambda = emRadianos(longitude - meridianoCentral(zona));
    const double t = std::sinh(std::atanh(std::sin(phi)) - e * std::atanh(e * std::sin(phi)));
    const double xi0 = std::atan2(t, std::cos(lambda));
    const double eta0 = std::atanh(std::sin(lambda) / std::sqrt(1 + t * t));
    double xi = xi0, eta = eta0;
    for (int j = 1; j <= 4; ++j) {
        xi += alfa[j - 1] * std::sin(2 * j * xi0) * std::cosh(2 * j * eta0);
        eta += alfa[j - 1] * std::cos(2 * j * xi0) * std::sinh(2 * j * eta0);
    }
    const double k0 = 0.9996;
    return {500000 + k0 * A * eta, (zona.sul ? 10000000.0 : 0.0) + k0 * A * xi};
}

// A distância em metros sobre o elipsoide entre duas posições geodésicas próximas.
double metrosEntre(const Geografica& a, const Geografica& b)
{
    const double e2 = kAchatamento * (2 - kAchatamento);
    const double s = std::sin(emRadianos(a.latitude));
    const double w = std::sqrt(1 - e2 * s * s);
    const double meridiano = kSemiEixo * (1 - e2) / (w * w * w);
    const double paralelo = kSemiEixo / w * std::cos(emRadianos(a.latitude));
    return std::hypot(emRadianos(b.latitude - a.latitude) * meridiano,
                      emRadianos(b.longitude - a.longitude) * paralelo);
}

} // namespace

class TstReferencia : public QObject {
    Q_OBJECT
private slots:
    void zonas();
    void legenda_data();
    void legenda();
    void paraGeograficas_data();
    void paraGeograficas();
    void semZona();
    void grausMinutosSegundos_data();
    void grausMinutosSegundos();
};

void TstReferencia::zonas()
{
    QStringList codigos;
    for (const ZonaUtm& z : zonasDoBrasil())
        codigos << codigoDaZona(z);
    QCOMPARE(codigos.join(QLatin1Char(' ')),
             QStringLiteral("18S 19S 20S 21S 22S 23S 24S 25S 18N 19N 20N 21N 22N"));
    for (const ZonaUtm& z : zonasDoBrasil())
        QCOMPARE(lerCodigoDaZona(codigoDaZona(z)), z);
    QVERIFY(!lerCodigoDaZona(QStringLiteral("26S")).definida());
    QVERIFY(!lerCodigoDaZona(QString()).definida());
    QCOMPARE(codigoEpsg({23, true}), 31983);
    QCOMPARE(codigoEpsg({18, true}), 31978);
    QCOMPARE(codigoEpsg({22, false}), 31976);
    QCOMPARE(nomeDoSistema({23, true}), QStringLiteral("SIRGAS 2000 / UTM zona 23S"));
}

void TstReferencia::legenda_data()
{
    QTest::addColumn<ZonaUtm>("zona");
    QTest::addColumn<bool>("geograficas");
    QTest::addColumn<QString>("texto");
    const QString fim = QStringLiteral(" Azimutes planos (de quadrícula); áreas e distâncias no plano UTM.");
    const QString inicio = QStringLiteral("Coordenadas dos vértices: datum SIRGAS 2000, projeção UTM, ");
    QTest::newRow("18S, a mais a oeste") << ZonaUtm{18, true} << false
                                         << inicio + QStringLiteral("zona 18S, meridiano central 75° W.") + fim;
    QTest::newRow("23S") << ZonaUtm{23, true} << false << inicio + QStringLiteral("zona 23S, meridiano central 45° W.") + fim;
    QTest::newRow("25S, a mais a leste") << ZonaUtm{25, true} << false
                                         << inicio + QStringLiteral("zona 25S, meridiano central 33° W.") + fim;
    QTest::newRow("20N, ao norte do equador") << ZonaUtm{20, false} << false
                                              << inicio + QStringLiteral("zona 20N, meridiano central 63° W.") + fim;
    QTest::newRow("22S com latitude e longitude")
        << ZonaUtm{22, true} << true
        << inicio + QStringLiteral("zona 22S, meridiano central 51° W.") + fim
               + QStringLiteral(" Latitude e longitude geodésicas em SIRGAS 2000.");
    QTest::newRow("sem zona: diz que falta, nada de geográficas")
        << ZonaUtm{} << true
        << inicio + QStringLiteral("zona UTM não informada (escolha a zona nos Memoriais dos Lotes).") + fim;
}

void TstReferencia::legenda()
{
    QFETCH(ZonaUtm, zona);
    QFETCH(bool, geograficas);
    QFETCH(QString, texto);
    QCOMPARE(legendaDaTabela(zona, geograficas), texto);
}

// A estação SAT 91556 (Selvíria/MS) do Banco de Dados Geodésicos do IBGE:
// latitude 20°22'16,36066" S e longitude 51°23'52,43913" W em SIRGAS 2000.
// O par UTM vem da série independente; o PROJ tem de voltar ao publicado.
void TstReferencia::paraGeograficas_data()
{
    QTest::addColumn<ZonaUtm>("zona");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("latitudeImpressa"); // vazio: não é ponto publicado

    QTest::newRow("estação 91556 do IBGE, zona 22S")
        << ZonaUtm{22, true} << grausDe(20, 22, 16.36066, true) << grausDe(51, 23, 52.43913, true)
        << QStringLiteral("-20°22'16,361\"");
    QTest::newRow("Brasília, zona 23S") << ZonaUtm{23, true} << -15.7939 << -47.8828 << QString();
    QTest::newRow("borda oeste da zona 18S") << ZonaUtm{18, true} << -7.5 << -77.9 << QString();
    QTest::newRow("Boa Vista, zona 20N") << ZonaUtm{20, false} << 2.8235 << -60.6758 << QString();
    QTest::newRow("Oiapoque, zona 22N") << ZonaUtm{22, false} << 3.8416 << -51.8331 << QString();
    QTest::newRow("Fernando de Noronha, zona 25S") << ZonaUtm{25, true} << -3.8547 << -32.4236 << QString();
}

void TstReferencia::paraGeograficas()
{
    QFETCH(ZonaUtm, zona);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, latitudeImpressa);
    const QPointF utm = utmIndependente(latitude, longitude, zona);
    std::vector<Geografica> geo;
    QString erro;
    QVERIFY2(LoteMemorial::paraGeograficas(zona, {utm}, geo, &erro), qPrintable(erro));
    QCOMPARE(geo.size(), size_t(1));
    const double metros = metrosEntre({latitude, longitude}, geo.front());
    QVERIFY2(metros < 0.001, qPrintable(QStringLiteral("%1 m do esperado").arg(metros)));
    if (!latitudeImpressa.isEmpty())
        QCOMPARE(formatarGrausMinutosSegundos(geo.front().latitude), latitudeImpressa);
}

void TstReferencia::semZona()
{
    std::vector<Geografica> geo = {{1, 2}};
    QString erro;
    QVERIFY(!LoteMemorial::paraGeograficas(ZonaUtm{}, {{500000, 7400000}}, geo, &erro));
    QVERIFY(geo.empty());
    QCOMPARE(erro, QStringLiteral("a zona UTM do desenho não foi escolhida"));

    // Nos memoriais: com a zona, cada vértice ganha latitude e longitude; sem ela, nenhum.
    Memorial m;
    m.vertices = {{QStringLiteral("V1"), 500000, 7400000, 90, 10}, {QStringLiteral("V2"), 500010, 7400000, 270, 10}};
    std::vector<Memorial> lista = {m};
    QVERIFY(preencherGeograficas(lista, {23, true}, &erro));
    QVERIFY(lista[0].vertices[0].geografica && lista[0].vertices[1].geografica);
    // No meridiano central a longitude é a dele.
    QCOMPARE(formatarGrausMinutosSegundos(lista[0].vertices[0].geografica->longitude), QStringLiteral("-45°00'00,000\""));
    QVERIFY(!preencherGeograficas(lista, ZonaUtm{}, &erro));
    QVERIFY(!lista[0].vertices[0].geografica && !lista[0].vertices[1].geografica);
}

void TstReferencia::grausMinutosSegundos_data()
{
    QTest::addColumn<double>("graus");
    QTest::addColumn<QString>("texto");
    QTest::newRow("sul") << -23.5475 << "-23°32'51,000\"";
    QTest::newRow("milésimo arredondado") << grausDe(51, 23, 52.43913, true) << "-51°23'52,439\"";
    QTest::newRow("quase um minuto inteiro sobe") << grausDe(10, 59, 59.9996, false) << "11°00'00,000\"";
    QTest::newRow("norte") << 2.5 << "2°30'00,000\"";
    QTest::newRow("zero sem sinal") << -0.0000000001 << "0°00'00,000\"";
}

void TstReferencia::grausMinutosSegundos()
{
    QFETCH(double, graus);
    QFETCH(QString, texto);
    QCOMPARE(formatarGrausMinutosSegundos(graus), texto);
}

QTEST_GUILESS_MAIN(TstReferencia)
#include "tst_referencia.moc"
