// Área, centroide, lado mais próximo, recorte por semiplano e nível por área.
#include "loteamento/geometria_p.h"
#include "loteamento/loteamento.h"
#include "poligonos.h"

#include <QtTest>

using namespace TestePoligonos;

namespace {

// A bissecção ao pé da letra: sempre 80 passos, sem parada antecipada.
double bissecaoLiteral(const Poligono& p, QPointF d, double alvo)
{
    double lo = 1e300, hi = -1e300;
    for (const QPointF& v : p) {
        lo = std::min(lo, QPointF::dotProduct(d, v));
        hi = std::max(hi, QPointF::dotProduct(d, v));
    }
    for (int i = 0; i < 80; ++i) {
        const double m = (lo + hi) / 2;
        if (alvo > Loteamento::area(Loteamento::recortar(p, d, m, true)))
            lo = m;
        else
            hi = m;
    }
    return (lo + hi) / 2;
}

const Poligono emL = {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}};
const Poligono trapezio = {{0, 0}, {60, 0}, {45, 25}, {10, 25}};

QPointF unitario(double angulo)
{
    return QPointF(std::cos(angulo), std::sin(angulo));
}

} // namespace

class TstGeometria : public QObject {
    Q_OBJECT

private slots:
    void area_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<double>("esperada");
        QTest::newRow("vazio") << Poligono{} << 0.0;
        QTest::newRow("um vértice") << Poligono{{3, 4}} << 0.0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {5, 5}} << 0.0;
        QTest::newRow("quadrado aberto anti-horário") << retangulo(10, 10) << 100.0;
        QTest::newRow("quadrado fechado") << fechado(retangulo(10, 10)) << 100.0;
        QTest::newRow("quadrado horário") << invertido(retangulo(10, 10)) << 100.0;
        QTest::newRow("em L côncavo") << emL << 40.0 * 10 + 10.0 * 20;
        QTest::newRow("trapézio") << trapezio << (60.0 + 35.0) / 2 * 25;
        QTest::newRow("em L em UTM") << transladar(emL, utm) << 600.0;
        QTest::newRow("colineares") << Poligono{{0, 0}, {1, 1}, {2, 2}} << 0.0;
    }
    void area()
    {
        QFETCH(Poligono, pontos);
        QFETCH(double, esperada);
        QVERIFY2(std::fabs(Loteamento::area(pontos) - esperada) <= 1e-6 * std::max(1.0, esperada),
                 qPrintable(QString::number(Loteamento::area(pontos), 'g', 17)));
    }

    // Fechar, inverter ou levar para UTM não muda a área nem o centroide.
    void invariantes_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::newRow("quadrado") << retangulo(10, 10);
        QTest::newRow("em L") << emL;
        QTest::newRow("trapézio") << trapezio;
        QTest::newRow("triângulo") << Poligono{{0, 0}, {7, 1}, {2, 9}};
    }
    void invariantes()
    {
        QFETCH(Poligono, pontos);
        const double a = Loteamento::area(pontos);
        const QPointF g = Loteamento::centroide(pontos);
        for (const Poligono& variante : {fechado(pontos), invertido(pontos), fechado(invertido(pontos))}) {
            QCOMPARE(Loteamento::area(variante), a);
            QVERIFY(QLineF(Loteamento::centroide(variante), g).length() < 1e-12);
        }
        const Poligono longe = transladar(pontos, utm);
        QVERIFY(std::fabs(Loteamento::area(longe) - a) < 1e-6);
        QVERIFY(QLineF(Loteamento::centroide(longe) - utm, g).length() < 1e-9);
    }

    void centroide_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("esperado");
        QTest::addColumn<double>("tolerancia");
        QTest::newRow("vazio") << Poligono{} << QPointF(0, 0) << 0.0;
        QTest::newRow("quadrado") << retangulo(10, 10) << QPointF(5, 5) << 1e-12;
        QTest::newRow("colineares dão a média") << Poligono{{0, 0}, {1, 1}, {5, 5}} << QPointF(2, 2) << 1e-12;
        QTest::newRow("um vértice") << Poligono{{3, 4}} << QPointF(3, 4) << 0.0;
        // L = retângulo 40×10 (centro 20,5) + retângulo 10×20 (centro 5,20), pesos 400 e 200.
        QTest::newRow("em L") << emL << QPointF((20.0 * 400 + 5 * 200) / 600, (5.0 * 400 + 20 * 200) / 600) << 1e-12;
        QTest::newRow("quadrado em UTM") << retangulo(10, 10, utm) << utm + QPointF(5, 5) << 1e-9;
    }
    void centroide()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, esperado);
        QFETCH(double, tolerancia);
        QVERIFY(QLineF(Loteamento::centroide(pontos), esperado).length() <= tolerancia);
    }

    void ladoMaisProximo_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("perto do lado de baixo") << retangulo(10, 10) << QPointF(5, 1) << 0;
        QTest::newRow("perto do lado direito") << retangulo(10, 10) << QPointF(9, 5) << 1;
        QTest::newRow("fora, acima") << retangulo(10, 10) << QPointF(4, 30) << 2;
        QTest::newRow("lado de fechamento") << retangulo(10, 10) << QPointF(-1, 5) << 3;
        QTest::newRow("no polígono fechado, o mesmo lado") << fechado(retangulo(10, 10)) << QPointF(-1, 5) << 3;
        QTest::newRow("equidistante fica com o menor") << retangulo(10, 10) << QPointF(10, 0) << 0;
        QTest::newRow("equidistante na diagonal") << retangulo(10, 10) << QPointF(8, 2) << 0;
        QTest::newRow("perto do canto escolhe o lado mais perto") << retangulo(10, 10) << QPointF(9.5, 0.2) << 0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {10, 0}} << QPointF(5, 1) << -1;
        QTest::newRow("vazio") << Poligono{} << QPointF(5, 1) << -1;
        QTest::newRow("em UTM") << retangulo(100, 30, utm) << utm + QPointF(101, 15) << 1;
    }
    void ladoMaisProximo()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, ponto);
        QFETCH(int, esperado);
        QCOMPARE(Loteamento::ladoMaisProximo(pontos, ponto), esperado);
    }

    void aberto_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<int>("vertices");
        QTest::newRow("aberto fica igual") << retangulo(10, 10) << 4;
        QTest::newRow("fechado perde o repetido") << fechado(retangulo(10, 10)) << 4;
        QTest::newRow("repetido duas vezes") << fechado(fechado(retangulo(10, 10))) << 4;
        QTest::newRow("último a 0,005 fica") << Poligono{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.005, 0}} << 5;
        QTest::newRow("último a 1e-10 sai") << Poligono{{0, 0}, {10, 0}, {10, 10}, {1e-10, 0}} << 3;
        QTest::newRow("um vértice") << Poligono{{1, 1}} << 1;
        QTest::newRow("dois iguais") << Poligono{{1, 1}, {1, 1}} << 1;
    }
    void aberto()
    {
        QFETCH(Poligono, pontos);
        QFETCH(int, vertices);
        const Poligono a = Loteamento::aberto(pontos);
        QCOMPARE(int(a.size()), vertices);
        QVERIFY(std::equal(a.begin(), a.end(), pontos.begin()));
    }

    void recortar_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("d");
        QTest::addColumn<double>("c");
        QTest::addColumn<bool>("abaixo");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<double>("areaEsperada");
        QTest::newRow("metade esquerda") << retangulo(1, 1) << QPointF(1, 0) << 0.5 << true << 4 << 0.5;
        QTest::newRow("metade direita") << retangulo(1, 1) << QPointF(1, 0) << 0.5 << false << 4 << 0.5;
        QTest::newRow("linha fora do polígono") << retangulo(1, 1) << QPointF(1, 0) << -1.0 << true << 0 << 0.0;
        QTest::newRow("linha além do polígono") << retangulo(1, 1) << QPointF(1, 0) << 2.0 << true << 4 << 1.0;
        QTest::newRow("vértice sobre a linha uma vez só") << Poligono{{0, 0}, {2, 0}, {1, 1}} << QPointF(1, 0) << 1.0 << true << 3 << 0.5;
        QTest::newRow("lado sobre a linha") << retangulo(1, 1) << QPointF(1, 0) << 1.0 << true << 4 << 1.0;
        QTest::newRow("só a borda sobra") << retangulo(1, 1) << QPointF(1, 0) << 0.0 << true << 2 << 0.0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {1, 0}} << QPointF(1, 0) << 0.5 << true << 0 << 0.0;
        QTest::newRow("diagonal do quadrado") << retangulo(2, 2) << unitario(M_PI / 4) << std::sqrt(2.0) << true << 3 << 2.0;
        QTest::newRow("em L corta a perna") << emL << QPointF(0, 1) << 20.0 << false << 4 << 100.0;
    }
    void recortar()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, d);
        QFETCH(double, c);
        QFETCH(bool, abaixo);
        QFETCH(int, vertices);
        QFETCH(double, areaEsperada);
        const Poligono parte = Loteamento::recortar(pontos, d, c, abaixo);
        QCOMPARE(int(parte.size()), vertices);
        QVERIFY(std::fabs(Loteamento::area(parte) - areaEsperada) < 1e-12);
        for (std::size_t i = 0; i < parte.size(); ++i) {
            const double s = QPointF::dotProduct(d, parte[i]) - c;
            QVERIFY(abaixo ? s <= 1e-12 : s >= -1e-12);
            QVERIFY(QLineF(parte[i], parte[(i + 1) % parte.size()]).length() > 1e-9);
        }
    }

    // As duas metades de um corte somam o polígono, em qualquer direção.
    void metadesSomamOPoligono_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::newRow("em L") << emL;
        QTest::newRow("trapézio") << trapezio;
        QTest::newRow("em L em UTM") << transladar(emL, utm);
    }
    void metadesSomamOPoligono()
    {
        QFETCH(Poligono, pontos);
        const double total = Loteamento::area(pontos);
        for (double angulo = 0; angulo < 2 * M_PI; angulo += 0.37) {
            const QPointF d = unitario(angulo);
            const double nivel = QPointF::dotProduct(d, Loteamento::centroide(pontos));
            const double soma = Loteamento::area(Loteamento::recortar(pontos, d, nivel, true))
                + Loteamento::area(Loteamento::recortar(pontos, d, nivel, false));
            QVERIFY2(std::fabs(soma - total) < 1e-6, qPrintable(QString::number(angulo)));
        }
    }

    void posicaoPorArea_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("d");
        QTest::addColumn<double>("alvo");
        QTest::addColumn<double>("esperado");
        QTest::newRow("quadrado 10×10, 30 m²") << retangulo(10, 10) << QPointF(1, 0) << 30.0 << 3.0;
        QTest::newRow("quadrado, de cima para baixo") << retangulo(10, 10) << QPointF(0, -1) << 30.0 << -7.0;
        QTest::newRow("em L, toda a base") << emL << QPointF(0, 1) << 400.0 << 10.0;
        QTest::newRow("em L, dentro da perna") << emL << QPointF(0, 1) << 500.0 << 20.0;
        QTest::newRow("alvo zero") << retangulo(10, 10) << QPointF(1, 0) << 0.0 << 0.0;
        QTest::newRow("alvo maior que tudo") << retangulo(10, 10) << QPointF(1, 0) << 1000.0 << 10.0;
    }
    void posicaoPorArea()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, d);
        QFETCH(double, alvo);
        QFETCH(double, esperado);
        QVERIFY(std::fabs(Loteamento::posicaoPorArea(pontos, d, alvo) - esperado) < 1e-12);
    }

    // A parada antecipada não muda um bit em relação aos 80 passos.
    void posicaoPorAreaIgualABisseccaoLiteral_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("d");
        QTest::newRow("quadrado") << retangulo(10, 10) << QPointF(1, 0);
        QTest::newRow("em L, direção oblíqua") << emL << unitario(0.7);
        QTest::newRow("trapézio de baixo para cima") << trapezio << QPointF(0, 1);
        QTest::newRow("em L em UTM, sem transladar") << transladar(emL, utm) << unitario(2.1);
        QTest::newRow("quadra de 1 km em UTM") << retangulo(1000, 60, utm) << QPointF(1, 0);
        QTest::newRow("vazio") << Poligono{} << QPointF(1, 0);
    }
    void posicaoPorAreaIgualABisseccaoLiteral()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, d);
        const double total = Loteamento::area(pontos);
        for (int j = 0; j <= 13; ++j) {
            const double alvo = j * total / 13;
            const double rapida = Loteamento::posicaoPorArea(pontos, d, alvo);
            const double literal = bissecaoLiteral(pontos, d, alvo);
            QVERIFY2(rapida == literal || (std::isnan(rapida) && std::isnan(literal)),
                     qPrintable(QStringLiteral("%1 ≠ %2").arg(rapida, 0, 'g', 17).arg(literal, 0, 'g', 17)));
        }
    }
};

QTEST_GUILESS_MAIN(TstGeometria)
#include "tst_geometria.moc"
