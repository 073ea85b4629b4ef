// Área, centroide, lado mais próximo, recorte por semiplano e nível por área;
// a regra da polilinha fechada, distâncias, ponto no polígono e a grade.
#include "loteamento/geometria_p.h"
#include "loteamento/loteamento.h"
#include "poligonos.h"

#include <QRandomGenerator>
#include <QtTest>

#include <limits>

using namespace TestePoligonos;

namespace {

// A bissecção ao pé da letra: sempre 80 passos, sem parada antecipada.
double bissecaoLiteral(const Poligono& p, QPointF d, double alvo)
{
    // Start the range inverted so the first vertex's projection d·v sets both ends; after the loop
    // lo and hi are the smallest and largest projections of the vertices on d.
    double lo = 1e300, hi = -1e300;
    for (const QPointF& v : p) {
        lo = std::min(lo, QPointF::dotProduct(d, v));
        hi = std::max(hi, QPointF::dotProduct(d, v));
    }
    // Each step cuts at the midpoint m and keeps the half whose part below m (abaixo = true)
    // brackets the target area. For a 10×10 square with d = (1, 0) and alvo 30, the first midpoint
    // is 5 and gives area 50, so hi becomes 5; the interval keeps closing toward 3.
    for (int i = 0; i < 80; ++i) {
        const double m = (lo + hi) / 2;
        // If the area below m is still short of the target the level must rise. A target of 0
        // never passes this test, so the result converges to the lowest projection. A target above
        // the total always passes, so it converges to the highest.
        if (alvo > Loteamento::area(Loteamento::recortar(p, d, m, true)))
            lo = m;
        else
            hi = m;
    }
    // The midpoint of the final interval is the value posicaoPorArea must reproduce bit for bit.
    return (lo + hi) / 2;
}

// Concave L: a 40×10 base plus a 10×20 leg on its left end, 600 m² in all, with a notch at (20,
// 20).
const Poligono emL = {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}};
// Bases 60 and 35 at height 25, so area (60 + 35) / 2 · 25 = 1187.5.
const Poligono trapezio = {{0, 0}, {60, 0}, {45, 25}, {10, 25}};

// Unit vector at the given angle in radians, used as the cut direction d.
QPointF unitario(double angulo)
{
    return QPointF(std::cos(angulo), std::sin(angulo));
}

// Um lote de medidas quebradas, como os levantados em campo.
const Poligono loteQuebrado = {{0, 0}, {12.347, 0.213}, {12.911, 27.482}, {-0.386, 26.973}};

// Reference answer: Qt's point-in-polygon with the odd-even rule, on a copy of the vertices.
bool contemPeloQt(const Poligono& p, QPointF ponto)
{
    return QPolygonF(QList<QPointF>(p.begin(), p.end())).containsPoint(ponto, Qt::OddEvenFill);
}

// Polígono estrelado aleatório em volta de um centro: côncavo, sem cruzar lados.
Poligono estrela(QRandomGenerator& gerador, QPointF centro, double raio, int vertices)
{
    // Vertices are placed at increasing angles around the centre, so the outline winds once around
    // it and its sides never cross.
    Poligono p;
    for (int k = 0; k < vertices; ++k) {
        const double angulo = 2 * M_PI * k / vertices;
        // Each radius is drawn from [0.3, 1.0) times raio, which makes the outline concave in most
        // cases.
        const double r = raio * (0.3 + 0.7 * gerador.generateDouble());
        p.push_back(centro + r * unitario(angulo));
    }
    return p;
}

// Uniform point in the square of side largura whose lower-left corner is origem.
QPointF pontoAleatorio(QRandomGenerator& gerador, QPointF origem, double largura)
{
    return origem + QPointF(largura * gerador.generateDouble(), largura * gerador.generateDouble());
}

// Caixas de itens em UTM: retângulos de tamanhos variados, pontos e, conforme
// o caso, vazias, com coordenada não finita e estendidas ao infinito à direita.
std::vector<Loteamento::Caixa> caixasAleatorias(QRandomGenerator& gerador, int quantas, double largura,
                                                double tamanho, bool estranhas)
{
    // Without estranhas, tipo is always 9: every box is a point box grown right and up by up to
    // tamanho.
    std::vector<Loteamento::Caixa> caixas;
    for (int i = 0; i < quantas; ++i) {
        const QPointF a = pontoAleatorio(gerador, utm, largura);
        Loteamento::Caixa c = Loteamento::caixaDoPonto(a);
        // With estranhas, tipo covers 0 to 9. This gives about one in ten default boxes, one in
        // ten with a NaN x, one in ten stretched to +∞ on the right, two in ten left as point
        // boxes (tipo 3 and 4) and half grown into rectangles.
        const int tipo = estranhas ? gerador.bounded(10) : 9;
        if (tipo == 0) {
            // Default-constructed box.
            c = Loteamento::Caixa();
        } else if (tipo == 1) {
            // Box of a point whose x is NaN.
            c = Loteamento::caixaDoPonto(QPointF(std::numeric_limits<double>::quiet_NaN(), a.y()));
        } else if (tipo == 2) {
            // Right edge at +∞.
            c.x1 = std::numeric_limits<double>::infinity();
        } else if (tipo > 4) {
            // Only the upper corner moves, so the box still contains the drawn point a.
            c.x1 += tamanho * gerador.generateDouble();
            c.y1 += tamanho * gerador.generateDouble();
        }
        caixas.push_back(c);
    }
    return caixas;
}


// Quadra de levantamento em UTM, inclinada: frente reta, um chanfro, a
// esquina do fundo em arco, fundo sinuoso ponto a ponto (com ruído, lados
// quase horizontais e repetidos) e fechada com o primeiro vértice repetido.
Loteamento::Contorno quadraSinuosa(int verticesDoFundo, double bojoDaEsquina)
{
    Loteamento::Contorno q;
    // u is the direction 0.3 rad off the x axis and n its left normal. Local (x, y) maps to utm +
    // u·x + n·y, which rotates the block and puts it far from the origin.
    const QPointF u = unitario(0.3), n(-u.y(), u.x());
    // Each vertex pushes one bojo, keeping bojos as long as pontos. As the note on the fourth
    // vertex shows, a bojo belongs to the side that leaves that vertex.
    auto ponto = [&](double x, double y, double bojo = 0) {
        q.pontos.push_back(utm + u * x + n * y);
        q.bojos.push_back(bojo);
    };
    // Front from (5, 0) to (195, 0), then a short chamfer to (200, 5).
    ponto(5, 0);
    ponto(195, 0);
    ponto(200, 5);
    ponto(200, 40, bojoDaEsquina); // até (190, 50)
    // Seeded by the vertex count, so each row always gets the same outline.
    QRandomGenerator gerador{quint32(verticesDoFundo)};
    for (int i = 0; i < verticesDoFundo; ++i) {
        // x runs from 190 down to just above 10, since the last i is verticesDoFundo − 1. The
        // outline then closes at (0, 50).
        const double x = 190 - 180.0 * i / verticesDoFundo;
        // One vertex in four gets no noise; the rest get up to 0.3 added on y.
        const double ruido = gerador.bounded(4) == 0 ? 0 : 0.3 * gerador.generateDouble();
        ponto(x, 50 + 4 * std::sin(x / 7) + ruido);
        // At i = 0, 97, 194, … the vertex is pushed twice, which leaves a zero-length side.
        if (i % 97 == 0)
            ponto(x, 50 + 4 * std::sin(x / 7) + ruido); // vértice repetido
    }
    ponto(0, 50);
    ponto(0, 5, -0.2); // a divisa esquerda em arco para dentro
    // Closed by repeating the first vertex, with a straight closing side (bojo 0).
    q.pontos.push_back(q.pontos.front());
    q.bojos.push_back(0);
    return q;
}
} // namespace

// Qt data-driven tests: each foo_data slot builds a table, and foo runs once per row, reading it
// with QFETCH.
class TstGeometria : public QObject {
    Q_OBJECT

private slots:
    // Area is unsigned: orientation, a repeated closing vertex and degenerate inputs (fewer than
    // three vertices, collinear points) are all checked.
    void area_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<double>("esperada");
        QTest::newRow("vazio") << Poligono{} << 0.0;
        QTest::newRow("um vértice") << Poligono{{3, 4}} << 0.0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {5, 5}} << 0.0;
        // retangulo is named anticlockwise here. invertido gives the same square in clockwise
        // order, which must still give +100.
        QTest::newRow("quadrado aberto anti-horário") << retangulo(10, 10) << 100.0;
        QTest::newRow("quadrado fechado") << fechado(retangulo(10, 10)) << 100.0;
        QTest::newRow("quadrado horário") << invertido(retangulo(10, 10)) << 100.0;
        QTest::newRow("em L côncavo") << emL << 40.0 * 10 + 10.0 * 20;
        QTest::newRow("trapézio") << trapezio << (60.0 + 35.0) / 2 * 25;
        // 1e-6 relative tolerance below; far from the origin, precision loss in the cross products
        // would show up here.
        QTest::newRow("em L em UTM") << transladar(emL, utm) << 600.0;
        QTest::newRow("colineares") << Poligono{{0, 0}, {1, 1}, {2, 2}} << 0.0;
    }
    void area()
    {
        QFETCH(Poligono, pontos);
        QFETCH(double, esperada);
        // Tolerance is 1e-6 absolute up to 1 m² and relative above that. On failure the computed
        // area is printed with 17 digits.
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
        // The reference values come from the open, original-orientation polygon.
        const double a = Loteamento::area(pontos);
        const QPointF g = Loteamento::centroide(pontos);
        // Closing, reversing and both together must keep the area and put the centroid within
        // 1e-12.
        for (const Poligono& variante : {fechado(pontos), invertido(pontos), fechado(invertido(pontos))}) {
            QCOMPARE(Loteamento::area(variante), a);
            QVERIFY(QLineF(Loteamento::centroide(variante), g).length() < 1e-12);
        }
        // After moving by utm, the area may drift by up to 1e-6 and the centroid, shifted back, by
        // up to 1e-9.
        const Poligono longe = transladar(pontos, utm);
        QVERIFY(std::fabs(Loteamento::area(longe) - a) < 1e-6);
        QVERIFY(QLineF(Loteamento::centroide(longe) - utm, g).length() < 1e-9);
    }

    void centroide_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("esperado");
        QTest::addColumn<double>("tolerancia");
        // Empty input gives the origin exactly.
        QTest::newRow("vazio") << Poligono{} << QPointF(0, 0) << 0.0;
        QTest::newRow("quadrado") << retangulo(10, 10) << QPointF(5, 5) << 1e-12;
        // With zero area the centroid falls back to the vertex mean: (0 + 1 + 5) / 3 = 2 on both
        // axes.
        QTest::newRow("colineares dão a média") << Poligono{{0, 0}, {1, 1}, {5, 5}} << QPointF(2, 2) << 1e-12;
        QTest::newRow("um vértice") << Poligono{{3, 4}} << QPointF(3, 4) << 0.0;
        // L = retângulo 40×10 (centro 20,5) + retângulo 10×20 (centro 5,20), pesos 400 e 200.
        QTest::newRow("em L") << emL << QPointF((20.0 * 400 + 5 * 200) / 600, (5.0 * 400 + 20 * 200) / 600) << 1e-12;
        // The same square, built directly at utm, must give utm + (5, 5) within 1e-9.
        QTest::newRow("quadrado em UTM") << retangulo(10, 10, utm) << utm + QPointF(5, 5) << 1e-9;
    }
    void centroide()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, esperado);
        QFETCH(double, tolerancia);
        QVERIFY(QLineF(Loteamento::centroide(pontos), esperado).length() <= tolerancia);
    }

    // Side i runs from vertex i to the next one, and the last side closes back to vertex 0. For
    // retangulo, side 0 is the bottom, 1 the right, 2 the top and 3 the left.
    void ladoMaisProximo_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("perto do lado de baixo") << retangulo(10, 10) << QPointF(5, 1) << 0;
        QTest::newRow("perto do lado direito") << retangulo(10, 10) << QPointF(9, 5) << 1;
        QTest::newRow("fora, acima") << retangulo(10, 10) << QPointF(4, 30) << 2;
        // Point (−1, 5) is 1 m from the left side, which is the closing side, index 3.
        QTest::newRow("lado de fechamento") << retangulo(10, 10) << QPointF(-1, 5) << 3;
        // A repeated closing vertex adds no side ahead of the left one, so the index stays 3.
        QTest::newRow("no polígono fechado, o mesmo lado") << fechado(retangulo(10, 10)) << QPointF(-1, 5) << 3;
        // Corner (10, 0) lies on sides 0 and 1; a tie goes to the lower index.
        QTest::newRow("equidistante fica com o menor") << retangulo(10, 10) << QPointF(10, 0) << 0;
        // Point (8, 2) is 2 m from both the bottom and the right side, so the tie again goes to 0.
        QTest::newRow("equidistante na diagonal") << retangulo(10, 10) << QPointF(8, 2) << 0;
        QTest::newRow("perto do canto escolhe o lado mais perto") << retangulo(10, 10) << QPointF(9.5, 0.2) << 0;
        // With fewer than three vertices there is no side to report, and the result is −1.
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {10, 0}} << QPointF(5, 1) << -1;
        QTest::newRow("vazio") << Poligono{} << QPointF(5, 1) << -1;
        // Point utm + (101, 15) is 1 m right of the 100 × 30 rectangle, so side 1.
        QTest::newRow("em UTM") << retangulo(100, 30, utm) << utm + QPointF(101, 15) << 1;
    }
    void ladoMaisProximo()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, ponto);
        QFETCH(int, esperado);
        QCOMPARE(Loteamento::ladoMaisProximo(pontos, ponto), esperado);
    }

    // aberto drops trailing vertices that repeat the first within a small tolerance. A gap of
    // 0.005 is kept and a gap of 1e-10 is dropped.
    void aberto_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<int>("vertices");
        QTest::newRow("aberto fica igual") << retangulo(10, 10) << 4;
        QTest::newRow("fechado perde o repetido") << fechado(retangulo(10, 10)) << 4;
        // Both repeated copies go, not just one.
        QTest::newRow("repetido duas vezes") << fechado(fechado(retangulo(10, 10))) << 4;
        QTest::newRow("último a 0,005 fica") << Poligono{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.005, 0}} << 5;
        QTest::newRow("último a 1e-10 sai") << Poligono{{0, 0}, {10, 0}, {10, 10}, {1e-10, 0}} << 3;
        QTest::newRow("um vértice") << Poligono{{1, 1}} << 1;
        // Two equal vertices leave a single vertex.
        QTest::newRow("dois iguais") << Poligono{{1, 1}, {1, 1}} << 1;
    }
    void aberto()
    {
        QFETCH(Poligono, pontos);
        QFETCH(int, vertices);
        const Poligono a = Loteamento::aberto(pontos);
        QCOMPARE(int(a.size()), vertices);
        // The result must be a prefix of the input: vertices are only removed from the end, never
        // moved.
        QVERIFY(std::equal(a.begin(), a.end(), pontos.begin()));
    }

    // recortar keeps the part with d·p ≤ c when abaixo is true, or d·p ≥ c when it is false, and
    // inserts points where sides cross the line.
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
        // Line x = −1 leaves nothing below it: 0 vertices.
        QTest::newRow("linha fora do polígono") << retangulo(1, 1) << QPointF(1, 0) << -1.0 << true << 0 << 0.0;
        QTest::newRow("linha além do polígono") << retangulo(1, 1) << QPointF(1, 0) << 2.0 << true << 4 << 1.0;
        // Triangle cut at x = 1 through its apex: (0, 0), (1, 0) and (1, 1), with the apex listed
        // once, area 0.5.
        QTest::newRow("vértice sobre a linha uma vez só") << Poligono{{0, 0}, {2, 0}, {1, 1}} << QPointF(1, 0) << 1.0 << true << 3 << 0.5;
        QTest::newRow("lado sobre a linha") << retangulo(1, 1) << QPointF(1, 0) << 1.0 << true << 4 << 1.0;
        // Cutting at x = 0 leaves only the left edge, 2 vertices with area 0.
        QTest::newRow("só a borda sobra") << retangulo(1, 1) << QPointF(1, 0) << 0.0 << true << 2 << 0.0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {1, 0}} << QPointF(1, 0) << 0.5 << true << 0 << 0.0;
        // With d at 45° and c = √2, the kept part is x + y ≤ 2 over the 2×2 square: the lower
        // triangle, area 2.
        QTest::newRow("diagonal do quadrado") << retangulo(2, 2) << unitario(M_PI / 4) << std::sqrt(2.0) << true << 3 << 2.0;
        // y ≥ 20 keeps the top 10×10 of the leg: 4 vertices, area 100.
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
        // Areas to 1e-12: the cuts here fall on exact coordinates.
        QVERIFY(std::fabs(Loteamento::area(parte) - areaEsperada) < 1e-12);
        for (std::size_t i = 0; i < parte.size(); ++i) {
            // Every kept vertex must lie on the kept side of the line, within 1e-12.
            const double s = QPointF::dotProduct(d, parte[i]) - c;
            QVERIFY(abaixo ? s <= 1e-12 : s >= -1e-12);
            // Consecutive vertices, including last to first, must be more than 1e-9 apart: a
            // vertex lying on the line must not appear twice.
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
        // Seventeen directions, 0.37 rad apart, each cut at the level of the centroid so both
        // halves are nonempty.
        for (double angulo = 0; angulo < 2 * M_PI; angulo += 0.37) {
            const QPointF d = unitario(angulo);
            const double nivel = QPointF::dotProduct(d, Loteamento::centroide(pontos));
            // Below plus above must add up to the total within 1e-6. A point lost or counted twice
            // at the crossings would break the sum.
            const double soma = Loteamento::area(Loteamento::recortar(pontos, d, nivel, true))
                + Loteamento::area(Loteamento::recortar(pontos, d, nivel, false));
            QVERIFY2(std::fabs(soma - total) < 1e-6, qPrintable(QString::number(angulo)));
        }
    }

    // posicaoPorArea returns the level c at which the part with d·p ≤ c has area alvo.
    void posicaoPorArea_data()
    {
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("d");
        QTest::addColumn<double>("alvo");
        QTest::addColumn<double>("esperado");
        QTest::newRow("quadrado 10×10, 30 m²") << retangulo(10, 10) << QPointF(1, 0) << 30.0 << 3.0;
        // With d = (0, −1), −y ≤ c keeps the top. 30 m² is the band y ≥ 7, so c = −7.
        QTest::newRow("quadrado, de cima para baixo") << retangulo(10, 10) << QPointF(0, -1) << 30.0 << -7.0;
        QTest::newRow("em L, toda a base") << emL << QPointF(0, 1) << 400.0 << 10.0;
        // 400 m² fill the base up to y = 10, and the other 100 m² take the leg up to y = 20.
        QTest::newRow("em L, dentro da perna") << emL << QPointF(0, 1) << 500.0 << 20.0;
        // Target 0 gives the lowest projection (0); a target above the total gives the highest
        // (10).
        QTest::newRow("alvo zero") << retangulo(10, 10) << QPointF(1, 0) << 0.0 << 0.0;
        QTest::newRow("alvo maior que tudo") << retangulo(10, 10) << QPointF(1, 0) << 1000.0 << 10.0;
    }
    void posicaoPorArea()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, d);
        QFETCH(double, alvo);
        QFETCH(double, esperado);
        // Tolerance 1e-12, tighter than in the UTM checks.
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
        // Fourteen evenly spaced targets, 0 through the whole area inclusive.
        for (int j = 0; j <= 13; ++j) {
            const double alvo = j * total / 13;
            const double rapida = Loteamento::posicaoPorArea(pontos, d, alvo);
            const double literal = bissecaoLiteral(pontos, d, alvo);
            // Equality with ==, not a tolerance. Results that are both NaN also count as equal.
            QVERIFY2(rapida == literal || (std::isnan(rapida) && std::isnan(literal)),
                     qPrintable(QStringLiteral("%1 ≠ %2").arg(rapida, 0, 'g', 17).arg(literal, 0, 'g', 17)));
        }
    }

    // A área relativa ao primeiro vértice guarda os mm² em UTM: a mesma da
    // figura perto da origem, em qualquer sentido, aberta ou fechada.
    void areaEmUtm_data()
    {
        QTest::addColumn<Poligono>("pontos");
        // Signed area, positive for anticlockwise vertices.
        QTest::addColumn<double>("esperada"); // com sinal: anti-horário positivo
        QTest::addColumn<double>("tolerancia");
        // Reference value for the uneven plot, taken near the origin where rounding is smallest.
        const double quebrada = Loteamento::areaComSinal(loteQuebrado);
        QTest::newRow("quadrado anti-horário") << retangulo(10, 10) << 100.0 << 0.0;
        QTest::newRow("quadrado horário") << invertido(retangulo(10, 10)) << -100.0 << 0.0;
        QTest::newRow("em L em UTM") << transladar(emL, utm) << 600.0 << 1e-6;
        QTest::newRow("em L em UTM, horário e fechado") << fechado(invertido(transladar(emL, utm))) << -600.0 << 1e-6;
        QTest::newRow("lote quebrado em UTM") << transladar(loteQuebrado, utm) << quebrada << 1e-6;
        QTest::newRow("lote quebrado em UTM, horário") << invertido(transladar(loteQuebrado, utm)) << -quebrada << 1e-6;
        // Coordinates near 1e7 must still give the area within 1e-6.
        QTest::newRow("lote quebrado a 1e7") << transladar(loteQuebrado, QPointF(1e7, 1e7)) << quebrada << 1e-6;
        QTest::newRow("colineares em UTM") << transladar(Poligono{{0, 0}, {1, 1}, {2, 2}}, utm) << 0.0 << 1e-6;
    }
    void areaEmUtm()
    {
        QFETCH(Poligono, pontos);
        QFETCH(double, esperada);
        QFETCH(double, tolerancia);
        // The signed area must match, and area() must give its absolute value for both
        // orientations.
        const double comSinal = Loteamento::areaComSinal(pontos);
        QVERIFY2(std::fabs(comSinal - esperada) <= tolerancia, qPrintable(QString::number(comSinal, 'g', 17)));
        QVERIFY(std::fabs(Loteamento::area(pontos) - std::fabs(esperada)) <= tolerancia);
        QVERIFY(std::fabs(Loteamento::area(invertido(pontos)) - std::fabs(esperada)) <= tolerancia);
    }

    // Mais de três vértices e as pontas a até 0,01, inclusive.
    void poligonoFechado_data()
    {
        // poligonoFechado needs more than three vertices and end points no more than 0.01 apart,
        // with 0.01 included.
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<bool>("fechado");
        const Poligono tres = {{0, 0}, {10, 0}, {10, 10}};
        QTest::newRow("triângulo repetindo o primeiro") << fechado(tres) << true;
        // Three vertices with the first repeated are still refused.
        QTest::newRow("só três vértices, mesmo repetindo") << Poligono{{0, 0}, {10, 0}, {0, 0}} << false;
        QTest::newRow("pontas a 0,01") << Poligono{{0, 0}, {10, 0}, {10, 10}, {0.01, 0}} << true;
        QTest::newRow("pontas a 0,0101") << Poligono{{0, 0}, {10, 0}, {10, 10}, {0.0101, 0}} << false;
        // The gap is measured on the y axis too.
        QTest::newRow("pontas a 0,01 na vertical") << Poligono{{0, 0}, {10, 0}, {10, 10}, {0, -0.01}} << true;
        // In UTM the 0.01 limit still splits 0.0099 from 0.0101.
        QTest::newRow("em UTM, pontas a 0,0099") << transladar(Poligono{{0, 0}, {10, 0}, {10, 10}, {0.0099, 0}}, utm) << true;
        QTest::newRow("em UTM, pontas a 0,0101") << transladar(Poligono{{0, 0}, {10, 0}, {10, 10}, {0.0101, 0}}, utm) << false;
        QTest::newRow("quadrado aberto") << retangulo(10, 10) << false;
        QTest::newRow("vazio") << Poligono{} << false;
    }
    void poligonoFechado()
    {
        QFETCH(Poligono, pontos);
        QFETCH(bool, fechado);
        QCOMPARE(Loteamento::poligonoFechado(pontos), fechado);
    }

    // The closest point is the foot of the perpendicular, held to the segment's ends. A
    // zero-length side gives its single point.
    void distanciaAoLado_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<QPointF>("maisProximo");
        QTest::addColumn<double>("distancia");
        QTest::addColumn<double>("tolerancia");
        QTest::newRow("pé da perpendicular no meio") << QPointF(0, 0) << QPointF(10, 0) << QPointF(4, 3) << QPointF(4, 0) << 3.0 << 0.0;
        // (−3, 4) falls before a, so the closest point is a itself, at a 3–4–5 distance of 5.
        QTest::newRow("antes de a") << QPointF(0, 0) << QPointF(10, 0) << QPointF(-3, 4) << QPointF(0, 0) << 5.0 << 0.0;
        QTest::newRow("depois de b") << QPointF(0, 0) << QPointF(10, 0) << QPointF(13, -4) << QPointF(10, 0) << 5.0 << 0.0;
        QTest::newRow("sobre o lado") << QPointF(0, 0) << QPointF(10, 10) << QPointF(3, 3) << QPointF(3, 3) << 0.0 << 1e-15;
        QTest::newRow("lado degenerado") << QPointF(2, 2) << QPointF(2, 2) << QPointF(5, 6) << QPointF(2, 2) << 5.0 << 0.0;
        // From (0, 4) to the line y = x the foot is (2, 2), at √8.
        QTest::newRow("lado oblíquo") << QPointF(0, 0) << QPointF(4, 4) << QPointF(0, 4) << QPointF(2, 2) << std::sqrt(8.0) << 1e-15;
        // The offset (40, −30) is perpendicular to the side (30, 40), so the foot is at a and the
        // distance is 50.
        QTest::newRow("em UTM") << utm << utm + QPointF(30, 40) << utm + QPointF(40, -30) << utm << 50.0 << 1e-9;
    }
    void distanciaAoLado()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(QPointF, ponto);
        QFETCH(QPointF, maisProximo);
        QFETCH(double, distancia);
        QFETCH(double, tolerancia);
        // Both directions of each side must give the same point and distance.
        for (const Loteamento::Lado& l : {Loteamento::Lado{a, b}, Loteamento::Lado{b, a}}) {
            QVERIFY(QLineF(Loteamento::pontoMaisProximo(l, ponto), maisProximo).length() <= tolerancia);
            QVERIFY2(std::fabs(Loteamento::distancia(l, ponto) - distancia) <= tolerancia,
                     qPrintable(QString::number(Loteamento::distancia(l, ponto), 'g', 17)));
        }
    }

    // Lado mais próximo com um vértice repetido no meio (lado de comprimento zero).
    void ladoMaisProximoComLadoNulo_data()
    {
        // Side 1 runs from (10, 0) to (10, 0) and has zero length; the right side is index 2 and
        // the closing side index 4.
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("à direita, o lado depois do nulo") << QPointF(11, 5) << 2;
        // (11, −1) is √2 from sides 0, 1 and 2, all at (10, 0), so the lowest index wins.
        QTest::newRow("no canto do nulo, o menor índice") << QPointF(11, -1) << 0;
        QTest::newRow("embaixo") << QPointF(5, -1) << 0;
        QTest::newRow("lado de fechamento") << QPointF(-1, 5) << 4;
    }
    void ladoMaisProximoComLadoNulo()
    {
        QFETCH(QPointF, ponto);
        QFETCH(int, esperado);
        const Poligono p = {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
        QCOMPARE(Loteamento::ladoMaisProximo(p, ponto), esperado);
        // The same indices must hold with polygon and point both moved to utm.
        QCOMPARE(Loteamento::ladoMaisProximo(transladar(p, utm), ponto + utm), esperado);
    }

    // A polilinha do desenho conta só de um vértice ao seguinte: sem o fechamento.
    void distanciaAPolilinha_data()
    {
        // The closing side counts only when the last vertex actually repeats the first.
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<double>("esperada");
        // Open square: (−1, 5) is √26 from (0, 0) or (0, 10), since the left side is never drawn.
        QTest::newRow("aberta: o fechamento não conta") << retangulo(10, 10) << QPointF(-1, 5) << std::sqrt(1.0 + 25.0);
        QTest::newRow("fechada repetindo o primeiro") << fechado(retangulo(10, 10)) << QPointF(-1, 5) << 1.0;
        QTest::newRow("um vértice") << Poligono{{3, 4}} << QPointF(0, 0) << 5.0;
        // Empty input returns the largest double.
        QTest::newRow("vazia") << Poligono{} << QPointF(0, 0) << std::numeric_limits<double>::max();
        // Inside the closed rectangle, 2 m below the top side.
        QTest::newRow("em UTM, por dentro") << fechado(retangulo(100, 30, utm)) << utm + QPointF(50, 28) << 2.0;
    }
    void distanciaAPolilinha()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, ponto);
        QFETCH(double, esperada);
        QVERIFY(std::fabs(Loteamento::distanciaAPolilinha(pontos, ponto) - esperada) <= 1e-9);
    }

    // Ponto no polígono: o resultado esperado e o mesmo do QPolygonF, com as
    // regras de varredura dele (lado quase horizontal ignorado).
    void contem_data()
    {
        // Edge cases of the half-open rule: the bottom edge counts as inside and the top edge does
        // not.
        QTest::addColumn<Poligono>("pontos");
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<bool>("dentro");
        // Em UTM, um lado com y a 1e-6 é horizontal para qFuzzyCompare: na faixa
        // dele só um lado cruza o raio, e um ponto bem à direita conta como dentro.
        const Poligono quaseHorizontal = transladar(Poligono{{0, 0}, {10, 1e-6}, {5, 10}}, utm);
        QTest::newRow("dentro do quadrado") << retangulo(10, 10) << QPointF(5, 5) << true;
        QTest::newRow("fora do quadrado") << retangulo(10, 10) << QPointF(15, 5) << false;
        QTest::newRow("quadrado fechado") << fechado(retangulo(10, 10)) << QPointF(5, 5) << true;
        QTest::newRow("no recorte do L") << emL << QPointF(20, 20) << false;
        QTest::newRow("na perna do L") << emL << QPointF(5, 20) << true;
        QTest::newRow("borda de baixo conta") << retangulo(10, 10) << QPointF(5, 0) << true;
        QTest::newRow("borda de cima não conta") << retangulo(10, 10) << QPointF(5, 10) << false;
        QTest::newRow("lote quebrado em UTM") << transladar(loteQuebrado, utm) << utm + QPointF(6, 13) << true;
        QTest::newRow("lado quase horizontal: à direita conta") << quaseHorizontal << utm + QPointF(1000, 5e-7) << true;
        QTest::newRow("lado quase horizontal: acima fica fora") << quaseHorizontal << utm + QPointF(1000, 5) << false;
        QTest::newRow("vazio") << Poligono{} << QPointF(0, 0) << false;
        // Empty input and a single vertex are never inside.
        QTest::newRow("um vértice") << Poligono{{1, 1}} << QPointF(1, 1) << false;
    }
    void contem()
    {
        QFETCH(Poligono, pontos);
        QFETCH(QPointF, ponto);
        QFETCH(bool, dentro);
        // Both Loteamento::contem and Qt must match the row, which pins the two to the same
        // answer.
        QCOMPARE(Loteamento::contem(pontos, ponto), dentro);
        QCOMPARE(contemPeloQt(pontos, ponto), dentro);
        // A caixa de busca nunca deixa de fora um ponto de dentro.
        if (dentro)
            QVERIFY(Loteamento::contem(Loteamento::caixaDeBusca(pontos), ponto));
    }

    // Polígonos e pontos ao acaso em UTM, com pontos na altura exata dos
    // vértices e fechamentos quase nulos: sempre o mesmo que o QPolygonF, e a
    // caixa de busca sempre cobre o que está dentro.
    void contemIgualAoQt_data()
    {
        QTest::addColumn<QPointF>("origem");
        QTest::addColumn<double>("raio");
        QTest::newRow("perto da origem") << QPointF(0, 0) << 20.0;
        QTest::newRow("em UTM") << utm << 20.0;
        QTest::newRow("em UTM, lotes de 1 cm") << utm << 0.01;
    }
    void contemIgualAoQt()
    {
        QFETCH(QPointF, origem);
        QFETCH(double, raio);
        // Fixed seed, so failures repeat.
        QRandomGenerator gerador(20240611);
        int dentro = 0;
        for (int caso = 0; caso < 300; ++caso) {
            // Stars of 3 to 11 vertices.
            Poligono p = estrela(gerador, origem, raio, 3 + gerador.bounded(9));
            if (caso % 3 == 0)
                p.push_back(p.front() + QPointF(raio * 1e-7, raio * 1e-7)); // fechamento quase nulo
            const Loteamento::Caixa caixa = Loteamento::caixaDeBusca(p);
            for (int k = 0; k < 40; ++k) {
                // Points in a square of side 2·raio centred on origem, so some fall outside the
                // star.
                QPointF ponto = pontoAleatorio(gerador, origem - QPointF(raio, raio), 2 * raio);
                // Every fourth point takes the y of a random vertex, hitting the rule for rays
                // through vertices.
                if (k % 4 == 0)
                    ponto.setY(p[gerador.bounded(int(p.size()))].y());
                const bool nosso = Loteamento::contem(p, ponto);
                QCOMPARE(nosso, contemPeloQt(p, ponto));
                if (nosso) {
                    ++dentro;
                    QVERIFY(Loteamento::contem(caixa, ponto));
                }
            }
        }
        // Of 12,000 points, more than 1000 must land inside; otherwise agreement would prove
        // little.
        QVERIFY(dentro > 1000); // os casos pegam os dois lados da resposta
    }

    // As faixas respondem o mesmo que contem(contorno) em todo ponto: vértices,
    // meios dos lados e dos arcos, cordas dos arcos, alturas exatas dos
    // vértices e pontos ao acaso dentro e em volta da caixa.
    void faixasIgualAoContem_data()
    {
        // The bojo values are as given; the row names state the arc shapes they make.
        QTest::addColumn<Loteamento::Contorno>("contorno");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("quadra sinuosa com arcos") << quadraSinuosa(3000, std::tan(M_PI / 8));
        QTest::newRow("esquina em arco maior que meia volta") << quadraSinuosa(200, -1.8);
        QTest::newRow("lote quebrado em UTM, aberto") << Loteamento::Contorno{transladar(loteQuebrado, utm), {}};
        QTest::newRow("em L, fechado") << Loteamento::Contorno{fechado(emL), {}};
        QTest::newRow("disco de duas meias voltas")
            << Loteamento::Contorno{{utm + QPointF(5, 0), utm + QPointF(-5, 0), utm + QPointF(5, 0)}, {1, 1, 0}};
        QTest::newRow("lado quase horizontal em UTM")
            << Loteamento::Contorno{transladar(Poligono{{0, 0}, {10, 1e-6}, {5, 10}}, utm), {}};
        QTest::newRow("fechamento quase nulo")
            << Loteamento::Contorno{{utm, utm + QPointF(30, 2), utm + QPointF(12, 20), utm + QPointF(1e-6, 1e-6)},
                                    {0, 0.3, 0, 0}};
        // A NaN vertex: the strips must still answer as contem does.
        QTest::newRow("vértice não finito") << Loteamento::Contorno{{{0, 0}, {10, 0}, {10, nan}, {0, 10}}, {}};
        QTest::newRow("um vértice") << Loteamento::Contorno{{{1, 1}}, {}};
        QTest::newRow("vazio") << Loteamento::Contorno{};
    }
    void faixasIgualAoContem()
    {
        QFETCH(Loteamento::Contorno, contorno);
        // Strips are built once and then checked against contem(contorno) on every point.
        const Loteamento::FaixasDoContorno faixas = Loteamento::montarFaixas(contorno);
        std::vector<QPointF> pontos = contorno.pontos;
        // Sides come from the open outline, so the repeated closing vertex adds no extra side.
        const Loteamento::Contorno a = Loteamento::aberto(contorno);
        for (std::size_t i = 0; i < a.pontos.size(); ++i) {
            const Loteamento::Lado l = Loteamento::lado(a, i);
            // The chord midpoint and the point at half the side's length differ only on arcs,
            // which tests both sides of the curve.
            pontos.push_back((l.a + l.b) / 2); // no arco, sobre a corda
            pontos.push_back(Loteamento::pontoNoLado(l, Loteamento::comprimento(l) / 2));
        }
        QRandomGenerator gerador(20261217);
        const Loteamento::Caixa caixa = Loteamento::caixaDeBusca(contorno.pontos);
        // For a box that is vazia or sempre, a 40 × 40 square at (−20, −20) is used instead.
        const bool finita = !caixa.vazia && !caixa.sempre;
        const double x0 = finita ? caixa.x0 : -20, y0 = finita ? caixa.y0 : -20;
        // Width is the larger of the box's height and width, with x1 capped at 1e9 so a box
        // reaching +∞ still gives a finite size.
        const double largura = finita ? std::max(caixa.y1 - caixa.y0, std::min(caixa.x1, 1e9) - caixa.x0) : 40;
        for (int k = 0; k < 4000; ++k) {
            // Points cover the box enlarged by 10% of largura on each side.
            QPointF p = pontoAleatorio(gerador, QPointF(x0, y0) - QPointF(largura, largura) * 0.1, 1.2 * largura);
            // Every third random point takes the y of a vertex.
            if (k % 3 == 0 && !contorno.pontos.empty())
                p.setY(contorno.pontos[gerador.bounded(int(contorno.pontos.size()))].y());
            pontos.push_back(p);
        }
        int dentro = 0;
        for (const QPointF& p : pontos) {
            const bool esperado = Loteamento::contem(contorno, p);
            QCOMPARE(Loteamento::contem(faixas, p), esperado);
            if (esperado) {
                ++dentro;
                // Whatever contem accepts must also lie in faixas.caixa, so the box can be used as
                // a prefilter.
                QVERIFY(Loteamento::contem(faixas.caixa, p));
            }
        }
        // As quadras de verdade pegam os dois lados da resposta.
        if (contorno.pontos.size() > 3)
            QVERIFY(dentro > 0 && dentro < int(pontos.size()));
    }

    // A grade dá os mesmos candidatos da varredura completa, na mesma ordem.
    void gradeIgualAForcaBruta_data()
    {
        QTest::addColumn<int>("itens");
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("tamanho");
        QTest::addColumn<bool>("estranhas");
        QTest::newRow("nenhum item") << 0 << 100.0 << 10.0 << false;
        QTest::newRow("um item") << 1 << 100.0 << 10.0 << false;
        QTest::newRow("lotes de um loteamento") << 2000 << 1000.0 << 30.0 << false;
        QTest::newRow("caixas grandes sobrepostas") << 300 << 200.0 << 150.0 << false;
        QTest::newRow("com vazias, não finitas e infinitas") << 1000 << 500.0 << 40.0 << true;
        QTest::newRow("todas num canto de 1 mm") << 500 << 0.001 << 0.0005 << false;
    }
    void gradeIgualAForcaBruta()
    {
        QFETCH(int, itens);
        QFETCH(double, largura);
        QFETCH(double, tamanho);
        QFETCH(bool, estranhas);
        // Seed depends on the item count, so each row has its own fixed boxes.
        QRandomGenerator gerador(uint(itens) * 7919u + 17u);
        const std::vector<Loteamento::Caixa> caixas = caixasAleatorias(gerador, itens, largura, tamanho, estranhas);
        const Loteamento::Grade grade = Loteamento::montarGrade(caixas);
        std::vector<int> rapida, bruta;
        // 500 queries, each checking a point lookup, a filtered first match and a box lookup.
        for (int consulta = 0; consulta < 500; ++consulta) {
            // Pontos também fora da área ocupada, para as células da borda.
            const QPointF p = pontoAleatorio(gerador, utm - QPointF(largura / 4, largura / 4), 1.5 * largura);
            // The reference list is every box containing p, in index order.
            bruta.clear();
            for (int i = 0; i < itens; ++i)
                if (Loteamento::contem(caixas[size_t(i)], p))
                    bruta.push_back(i);
            Loteamento::candidatosNoPonto(grade, p, rapida);
            // rapida is reused between queries, so this holds only if each call replaces its
            // contents rather than appending.
            QCOMPARE(rapida, bruta);
            // O primeiro aprovado: o primeiro da varredura completa que passa no filtro.
            auto impar = [](int i) { return i % 2 == 1; };
            // The first odd index in the reference list, or −1 if there is none.
            const auto primeiro = std::find_if(bruta.begin(), bruta.end(), impar);
            QCOMPARE(Loteamento::primeiroNoPonto(grade, p, impar), primeiro == bruta.end() ? -1 : *primeiro);

            // Query box: the point grown right and up by up to tamanho.
            Loteamento::Caixa q = Loteamento::caixaDoPonto(p);
            q.x1 += tamanho * gerador.generateDouble();
            q.y1 += tamanho * gerador.generateDouble();
            bruta.clear();
            for (int i = 0; i < itens; ++i)
                if (Loteamento::tocam(caixas[size_t(i)], q))
                    bruta.push_back(i);
            // Must list every box that tocam reports, in index order.
            Loteamento::candidatosNaCaixa(grade, q, rapida);
            QCOMPARE(rapida, bruta);
        }
    }

    // Rótulos (pontos) casados com lotes pela caixa: os rótulos de cada lote,
    // na ordem do desenho, iguais aos da varredura de todos contra todos.
    void gradeDeRotulos_data()
    {
        QTest::addColumn<int>("lotes");
        QTest::addColumn<int>("rotulos");
        QTest::newRow("nenhum rótulo") << 20 << 0;
        QTest::newRow("um rótulo") << 20 << 1;
        QTest::newRow("loteamento") << 400 << 900;
        QTest::newRow("rótulos numa linha só") << 50 << -300; // negativo: todos na mesma altura
    }
    void gradeDeRotulos()
    {
        QFETCH(int, lotes);
        QFETCH(int, rotulos);
        QRandomGenerator gerador(uint(lotes * 31 + rotulos));
        // A negative row count asks for all labels at the same height.
        const bool emLinha = rotulos < 0;
        rotulos = std::abs(rotulos);
        const double largura = 600;
        std::vector<Poligono> poligonos;
        // Lots are closed stars of radius 25 with 4 to 9 vertices, centred across a 600 m square
        // at utm.
        for (int i = 0; i < lotes; ++i)
            poligonos.push_back(fechado(estrela(gerador, pontoAleatorio(gerador, utm, largura), 25, 4 + gerador.bounded(6))));
        std::vector<QPointF> posicoes;
        std::vector<Loteamento::Caixa> caixas;
        for (int k = 0; k < rotulos; ++k) {
            QPointF p = pontoAleatorio(gerador, utm, largura);
            if (emLinha)
                p.setY(utm.y() + 300);
            else if (k % 5 == 0 && lotes > 0) // sobre um vértice de lote
                p = poligonos[size_t(gerador.bounded(lotes))][0];
            posicoes.push_back(p);
            caixas.push_back(Loteamento::caixaDoPonto(p));
        }
        // The grid indexes the labels as point boxes; lots are the queries.
        const Loteamento::Grade grade = Loteamento::montarGrade(caixas);
        std::vector<int> perto;
        int casados = 0;
        for (const Poligono& lote : poligonos) {
            std::vector<int> bruta, rapida;
            for (int k = 0; k < rotulos; ++k)
                if (Loteamento::contem(lote, posicoes[size_t(k)]))
                    bruta.push_back(k);
            // Candidates from the lot's search box, filtered by contem, must equal the full scan
            // in label order.
            Loteamento::candidatosNaCaixa(grade, Loteamento::caixaDeBusca(lote), perto);
            for (int k : perto)
                if (Loteamento::contem(lote, posicoes[size_t(k)]))
                    rapida.push_back(k);
            QCOMPARE(rapida, bruta);
            casados += int(bruta.size());
        }
        // With more than 100 labels at least one must match a lot, so the comparison covers real
        // matches.
        if (rotulos > 100)
            QVERIFY(casados > 0);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstGeometria)
#include "tst_geometria.moc"
