// Arcos desenhados como cordas: reconhecidos com o raio certo em UTM, e nada
// muda num contorno sem eles (cantos, chanfro, pontos alinhados, um círculo).
#include "loteamento/curvas.h"
#include "memorial/loteesquina.h"

#include <QtTest>

using Loteamento::Contorno;
using Pontos = std::vector<QPointF>;

namespace {

// Offset that gives the test points UTM-sized coordinates. At these magnitudes, differences
// between nearby vertices keep fewer significant digits than near the origin, which is what the
// rounded rows stress.
const QPointF kUtm(331250.5, 7345678.123);

// Takes the vector by value and reverses it, giving the same contour in the opposite winding.
Pontos girar(Pontos p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Retângulo 30 × 20 com as duas esquinas de baixo arredondadas (R = 9 e R = 4) em cordas.
Pontos duasEsquinas()
{
    Pontos r = {{0, 0}};
    // Appends cordas + 1 points over a quarter turn starting at angle de, so both tangent points
    // are included. For example, arco({9, 9}, 9, π, 30) runs from (0, 9) to (9, 0), and arco({26,
    // 4}, 4, −π/2, 20) runs from (26, 0) to (30, 4).
    auto arco = [&r](QPointF centro, double raio, double de, int cordas) {
        for (int k = 0; k <= cordas; ++k) {
            const double a = de + (LoteEsquina::kPi / 2) * k / cordas;
            r.push_back(centro + raio * QPointF(std::cos(a), std::sin(a)));
        }
    };
    // The lambda captures r by reference, so the arcs are appended after this top-left corner,
    // giving the six corners (0, 20), (0, 9), (9, 0), (26, 0), (30, 4), (30, 20) once the arcs are
    // recognized.
    r = {{0, 20}};
    arco({9, 9}, 9, LoteEsquina::kPi, 30);
    arco({26, 4}, 4, -LoteEsquina::kPi / 2, 20);
    r.push_back({30, 20});
    for (QPointF& p : r)
        p += kUtm;
    return r;
}

// Um círculo inteiro de raio 5 em 48 cordas.
Pontos circulo()
{
    Pontos r;
    // 48 points with no closing repeat. A full circle has no straight side to anchor an arc, and
    // the test expects it to stay as chords.
    for (int k = 0; k < 48; ++k)
        r.push_back(kUtm + 5 * QPointF(std::cos(2 * LoteEsquina::kPi * k / 48), std::sin(2 * LoteEsquina::kPi * k / 48)));
    return r;
}

// O arco em 40 cordas com os vértices afastados do círculo, alternando ±5 cm.
Pontos comRuido()
{
    // Only vertices 2 to size−4 are moved. The first and last vertices, and their neighbours on
    // the straight sides, keep their places.
    Pontos r = LoteEsquina::emCordas(40);
    const QPointF centro(LoteEsquina::kLargura - LoteEsquina::kRaio, LoteEsquina::kRaio);
    for (std::size_t k = 2; k + 3 < r.size(); ++k) {
        const QPointF v = r[k] - centro;
        // Each moved vertex goes 5 cm along its radius, outward for odd k and inward for even k.
        // No single circle then fits the chords, and the test expects no arc to be found.
        r[k] += (k % 2 ? 0.05 : -0.05) * v / std::hypot(v.x(), v.y());
    }
    return r;
}

} // namespace

class TstCurvas : public QObject {
    Q_OBJECT
private slots:
    void reconhece_data();
    void reconhece();
    void naoMexe_data();
    void naoMexe();
};

void TstCurvas::reconhece_data()
{
    QTest::addColumn<Pontos>("pontos");
    QTest::addColumn<int>("curvas");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<QList<double>>("raios");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("tolerancia"); // do raio (m) e da área (m²)

    const QList<double> r9 = {9.0};
    // areaExata is the area with the arc exact, so it is the target however many chords the input
    // used.
    const double a = LoteEsquina::areaExata();
    // Rows built with the kUtm offset and the 0.001 argument get 1 cm of tolerance on radius and
    // area.
    QTest::newRow("20 cordas, UTM ao mm") << LoteEsquina::emCordas(20, kUtm, 0.001) << 1 << 5 << r9 << a << 0.01;
    QTest::newRow("33 cordas, UTM ao mm") << LoteEsquina::emCordas(33, kUtm, 0.001) << 1 << 5 << r9 << a << 0.01;
    QTest::newRow("45 cordas, UTM ao mm") << LoteEsquina::emCordas(45, kUtm, 0.001) << 1 << 5 << r9 << a << 0.01;
    // The clockwise copy must give the same count, radius and positive area. The result must not
    // depend on the contour's winding.
    QTest::newRow("45 cordas, UTM, horário") << girar(LoteEsquina::emCordas(45, kUtm, 0.001)) << 1 << 5 << r9 << a << 0.01;
    // Without the offset and rounding, the arc is recognized almost exactly, so the tolerance
    // tightens to 1e-9.
    QTest::newRow("45 cordas exatas") << LoteEsquina::emCordas(45) << 1 << 5 << r9 << a << 1e-9;
    // A closed input that repeats its first point still gives 5 vertices: the repeat is dropped,
    // not turned into a zero-length side.
    QTest::newRow("fechado com o primeiro repetido")
        << [] { Pontos p = LoteEsquina::emCordas(20, kUtm); p.push_back(p.front()); return p; }() << 1 << 5 << r9 << a
        << 1e-6;
    // The 30 × 20 rectangle loses R²(1 − π/4) at each rounded corner: about 17.38 m² for R = 9 and
    // 3.43 m² for R = 4.
    QTest::newRow("duas esquinas, R = 9 e R = 4") << duasEsquinas() << 2 << 6 << QList<double>{9.0, 4.0}
                                                 << 600 - 81 * (1 - LoteEsquina::kPi / 4) - 16 * (1 - LoteEsquina::kPi / 4)
                                                 << 1e-6;
}

void TstCurvas::reconhece()
{
    QFETCH(Pontos, pontos);
    QFETCH(int, curvas);
    QFETCH(int, vertices);
    QFETCH(QList<double>, raios);
    QFETCH(double, area);
    QFETCH(double, tolerancia);
    // The bulge list is passed empty, so every input side is straight and any arc comes from
    // recognition.
    const Loteamento::CurvasReconhecidas r = Loteamento::reconhecerCurvas({pontos, {}});
    QCOMPARE(r.curvas, curvas);
    QCOMPARE(int(r.contorno.pontos.size()), vertices);
    // The output must carry one bulge per vertex, whatever the input had.
    QCOMPARE(r.contorno.bojos.size(), r.contorno.pontos.size());
    QList<double> achados;
    // Walks every side, including the closing one, collecting radii in contour order. That is why
    // raios lists 9 before 4.
    for (std::size_t i = 0; i < r.contorno.pontos.size(); ++i) {
        const Loteamento::Lado l = Loteamento::lado(r.contorno, i);
        if (Loteamento::curvo(l))
            achados << Loteamento::arco(l).raio;
    }
    QCOMPARE(achados.size(), raios.size());
    for (qsizetype k = 0; k < raios.size(); ++k)
        QVERIFY2(std::abs(achados[k] - raios[k]) <= tolerancia, qPrintable(QString::number(achados[k], 'f', 6)));
    QVERIFY2(std::abs(Loteamento::area(r.contorno) - area) <= tolerancia,
             qPrintable(QString::number(Loteamento::area(r.contorno), 'f', 6)));
    // O contorno começa onde começava: o primeiro vértice não sai do lugar.
    QCOMPARE(r.contorno.pontos.front(), Loteamento::aberto(pontos).front());
}

void TstCurvas::naoMexe_data()
{
    QTest::addColumn<Pontos>("pontos");
    QTest::addColumn<std::vector<double>>("bojos");

    const std::vector<double> retos;
    // Polygons with no run of chords on a circle: they must come back with every vertex, including
    // collinear ones, and with no bulges.
    QTest::newRow("retângulo") << Pontos{{0, 0}, {12, 0}, {12, 25}, {0, 25}} << retos;
    QTest::newRow("chanfro na esquina") << Pontos{{0, 0}, {9, 0}, {12, 3}, {12, 25}, {0, 25}} << retos;
    QTest::newRow("lados divididos em pontos alinhados")
        << Pontos{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {0, 4}} << retos;
    // Three chords are expected not to be enough to call an arc, while twenty are.
    QTest::newRow("arco em três cordas só") << LoteEsquina::emCordas(3, kUtm) << retos;
    // A radius of 6.533 gives sides of 2 · 6.533 · sin(22.5°) ≈ 5.00 m. Eight long equal chords on
    // one circle must not be read as a curve.
    QTest::newRow("octógono de lados de 5 m")
        << [] {
               Pontos p;
               for (int k = 0; k < 8; ++k)
                   p.push_back(kUtm + 6.533 * QPointF(std::cos(LoteEsquina::kPi * k / 4), std::sin(LoteEsquina::kPi * k / 4)));
               return p;
           }()
        << retos;
    QTest::newRow("círculo inteiro em cordas") << circulo() << retos;
    QTest::newRow("cordas a 5 cm do círculo") << comRuido() << retos;
    const Contorno arco = LoteEsquina::comArco(kUtm);
    // A contour that already carries a bulge goes through untouched and counts no new curve.
    QTest::newRow("arco que já é bojo") << arco.pontos << arco.bojos;
}

void TstCurvas::naoMexe()
{
    QFETCH(Pontos, pontos);
    QFETCH(std::vector<double>, bojos);
    const Loteamento::CurvasReconhecidas r = Loteamento::reconhecerCurvas({pontos, bojos});
    QCOMPARE(r.curvas, 0);
    // The expectation is the input opened with aberto. The only change allowed is dropping a
    // repeated closing point.
    const Contorno esperado = Loteamento::aberto(Contorno{pontos, bojos});
    QCOMPARE(r.contorno.pontos, esperado.pontos);
    QCOMPARE(r.contorno.bojos, esperado.bojos);
}

QTEST_GUILESS_MAIN(TstCurvas)
#include "tst_curvas.moc"
