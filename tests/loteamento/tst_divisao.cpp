// Divisão da quadra em lotes: casos conhecidos, mensagens na ordem das
// verificações e propriedades que valem em qualquer quadra (os lotes somam a
// quadra, ficam dentro dela e são os mesmos em UTM e perto da origem).
#include "loteamento/geometria_p.h"
#include "loteamento/loteamento.h"
#include "poligonos.h"

#include <QtTest>

using namespace TestePoligonos;
using Loteamento::Parametros;

// Registers the two library types with Qt's metatype system so QTest data columns can hold them.
Q_DECLARE_METATYPE(Loteamento::Parametros)
Q_DECLARE_METATYPE(Loteamento::Contorno)

namespace {

using Loteamento::ModoDivisao;
// Short aliases for the three division modes, used when building rows.
constexpr ModoDivisao quantidade = ModoDivisao::Quantidade;
constexpr ModoDivisao frente = ModoDivisao::Frente;
constexpr ModoDivisao area = ModoDivisao::Area;

// O valor vai para o campo do modo; os outros ficam no padrão.
Parametros parametros(ModoDivisao modo, double valor, bool duasFileiras = false, int ladoFrente = 0)
{
    // A default Parametros keeps the library defaults for sobra, areaMinima, frenteMinima and
    // every other field; only the fields set below change.
    Parametros p;
    p.modo = modo;
    p.ladoFrente = ladoFrente;
    p.duasFileiras = duasFileiras;
    // Only the field of the chosen mode gets valor. For quantity, int(valor) truncates toward
    // zero, so rows pass whole numbers.
    if (modo == quantidade)
        p.quantidade = int(valor);
    else if (modo == frente)
        p.frente = valor;
    else
        p.area = valor;
    return p;
}

// Quadras como os usuários desenham.
const Poligono trapezio = {{0, 0}, {120, 0}, {100, 40}, {15, 45}};
// Concave L: lot strips cut through the notch at (30, 25), which makes some strips
// non-rectangular.
const Poligono emL = {{0, 0}, {80, 0}, {80, 25}, {30, 25}, {30, 60}, {0, 60}};
// The front from (0, 0) to (20, 0) is far shorter than the back, so the strips fan out toward the
// back.
const Poligono frenteCurta = {{0, 0}, {20, 0}, {70, 60}, {-40, 55}};
// The middle vertex sits 0.1 mm off the line, splitting the front into two nearly collinear sides.
const Poligono quaseColinear = {{0, 0}, {50, 1e-4}, {100, 0}, {100, 30}, {0, 30}};
// Two squares joined only at (40, 30), which appears twice in the list, making a pinch point in
// the contour.
const Poligono tocaNumPonto = {{0, 0}, {40, 0}, {40, 30}, {80, 30}, {80, 60}, {40, 60}, {40, 30}, {0, 30}};

// Extensão do polígono ao longo de uma direção.
double extensao(const Poligono& p, QPointF d)
{
    // The seeds are beyond any real coordinate, so the first vertex sets both bounds. With a unit
    // vector d, the result is the polygon's width measured along d.
    double lo = 1e300, hi = -1e300;
    for (const QPointF& v : p) {
        lo = std::min(lo, QPointF::dotProduct(d, v));
        hi = std::max(hi, QPointF::dotProduct(d, v));
    }
    return hi - lo;
}

bool contemVertice(const Poligono& p, QPointF v)
{
    // Vertices within 1e-6 m count as equal, which absorbs rounding at UTM magnitudes.
    return std::any_of(p.begin(), p.end(), [&](QPointF w) { return QLineF(v, w).length() < 1e-6; });
}

QString texto(double v)
{
    // Seventeen significant digits print a double fully, so failure messages show differences as
    // small as 1e-9.
    return QString::number(v, 'g', 17);
}

// --- Quadras com arcos ---------------------------------------------------------

constexpr double pi = 3.14159265358979323846;

Loteamento::Contorno transladar(Loteamento::Contorno c, QPointF deslocamento)
{
    // Only the points move. Bulges depend on the arc's sweep, not its position, so they carry over
    // unchanged.
    c.pontos = TestePoligonos::transladar(c.pontos, deslocamento);
    return c;
}

// Quadra de 60 × 25 com o canto de (0, 0) arredondado em raio r; frente no lado 0 (y = 0).
Loteamento::Contorno cantoArredondado(double r)
{
    // The closing side from (0, r) to (r, 0) has bulge tan(π/8), a quarter circle centred at (r,
    // r) that passes between the chord and the corner. The area is 1500 − r²(1 − π/4).
    return {{{r, 0}, {60, 0}, {60, 25}, {0, 25}, {0, r}}, {0, 0, 0, 0, std::tan(pi / 8)}};
}

QPointF polar(double raio, double graus)
{
    // Degrees are converted to radians before the sine and cosine.
    return {raio * std::cos(graus * pi / 180), raio * std::sin(graus * pi / 180)};
}

// Setor de coroa em volta da origem, entre os raios e os ângulos dados (graus):
// lado 0 radial, lado 1 o arco de fora, lado 2 radial, lado 3 o arco de dentro.
Loteamento::Contorno setorDeCoroa(double dentro, double fora, double de, double ate)
{
    // A bulge is the tangent of a quarter of the sweep. For 30° to 120°, the sweep is 90° and the
    // bulge is tan(22.5°) ≈ 0.414.
    const double bojo = std::tan((ate - de) * pi / 180 / 4);
    // The outer arc runs counterclockwise from de to ate with a positive bulge. The inner arc runs
    // back from ate to de with a negative bulge, so the whole contour is counterclockwise.
    return {{polar(dentro, de), polar(fora, de), polar(fora, ate), polar(dentro, ate)}, {0, bojo, 0, -bojo}};
}

// Área sob o arco de círculo √(a² − u²) de u0 a u1.
double integralDoCirculo(double a, double u0, double u1)
{
    // Antiderivative of √(a² − u²). The rows call it with a = 9 from u = −9 to −4, inside the
    // domain of asin.
    auto primitiva = [a](double u) { return (u * std::sqrt(a * a - u * u) + a * a * std::asin(u / a)) / 2; };
    return primitiva(u1) - primitiva(u0);
}

// Coroa em volta da origem com o fundo levantado ponto a ponto: `cordas`
// cordas sobre o raio de fora e `pontos` vértices em cada divisa radial (um
// rumo só); a frente é o arco de dentro, o último lado, de `ate` a `de`.
Loteamento::Contorno coroaDeFundoLevantado(double dentro, double fora, double de, double ate, int cordas, int pontos)
{
    Loteamento::Contorno c;
    // i stops at pontos − 1, so the outer end of this radial side is the first chord point, at
    // angle de.
    for (int i = 0; i < pontos; ++i)
        c.pontos.push_back(polar(dentro + (fora - dentro) * i / pontos, de));
    // k stops before cordas, so the back never reaches angle ate. The next loop starts there at
    // the outer radius and supplies that end.
    for (int k = 0; k < cordas; ++k)
        c.pontos.push_back(polar(fora, de + (ate - de) * k / cordas));
    for (int i = 0; i < pontos; ++i)
        c.pontos.push_back(polar(fora - (fora - dentro) * i / pontos, ate));
    // The last vertex is the inner end of the ate side. The closing side from here back to the
    // first point, (dentro, de), is the curved front.
    c.pontos.push_back(polar(dentro, ate));
    c.bojos.assign(c.pontos.size(), 0.0);
    // Only the closing side is curved. Its negative bulge makes it run clockwise along the inner
    // circle from ate back to de.
    c.bojos.back() = -std::tan((ate - de) * pi / 180 / 4);
    return c;
}

// Ângulo do ponto em graus, visto da origem.
double anguloDe(QPointF p)
{
    return std::atan2(p.y(), p.x()) * 180 / pi;
}

// Todo lado reto do lote está numa reta que passa pela origem (divisa radial).
bool ladosRetosRadiais(const Loteamento::Lote& lote, QPointF centro, QString* qual)
{
    // Checks every side between consecutive listed points. Lots repeat their first point at the
    // end, so the closing side is included.
    for (std::size_t i = 0; i + 1 < lote.pontos.size(); ++i) {
        if (lote.bojos[i] != 0)
            continue;
        const QPointF a = lote.pontos[i] - centro, b = lote.pontos[i + 1] - centro;
        // Normalized cross product of the two radius vectors: the sine of the angle between them.
        // It is zero only when both ends of the side lie on one line through centro.
        const double seno = (a.x() * b.y() - a.y() * b.x()) / (QLineF({}, a).length() * QLineF({}, b).length());
        if (std::fabs(seno) > 1e-9) {
            *qual = QStringLiteral("lado %1: seno %2").arg(i).arg(seno);
            return false;
        }
    }
    return true;
}

} // namespace

// Tests for dividirQuadra and conferirAcesso. Most slots divide each block both near the origin
// and shifted by utm and expect the same lots, so precision loss at large coordinates shows up as
// a failure.
class TstDivisao : public QObject {
    Q_OBJECT

private slots:
    // Duas fileiras: o lote do fundo precisa dar para uma via (ou para o lado
    // da frente); com rua em dois lados de direções diferentes é de esquina.
    void acessoEEsquina_data()
    {
        // Each row lists the street contours, then the expected access and corner flags per lot in
        // numbering order.
        QTest::addColumn<QList<Poligono>>("vias");
        QTest::addColumn<QList<bool>>("acesso");  // por lote, na ordem da numeração
        QTest::addColumn<QList<bool>>("esquina");
        // Quadra 100 × 60 em duas fileiras de 5; ruas de 12 m em volta.
        auto caixa = [](double x0, double y0, double x1, double y1) {
            return retangulo(x1 - x0, y1 - y0, QPointF(x0, y0));
        };
        // 12 m wide streets around the 100 × 60 block: one below on the front, one above at the
        // back, one on each side.
        const Poligono frente = caixa(-12, -12, 112, 0), fundo = caixa(-12, 60, 112, 72);
        const Poligono esquerda = caixa(-12, 0, 0, 60), direita = caixa(100, 0, 112, 60);
        const QList<bool> tudo(10, true), nada(10, false);
        // semFundo: front-row lots 1–5 touch the front street, and back-row lots 6–10 reach no
        // street.
        QList<bool> semFundo = tudo;
        for (int i = 5; i < 10; ++i)
            semFundo[i] = false;
        QTest::newRow("rua no fundo") << QList<Poligono>{frente, fundo} << tudo << nada;
        QTest::newRow("fundo dá para a gleba") << QList<Poligono>{frente} << semFundo << nada;
        QList<bool> pontas = semFundo;
        // With side streets, back-row end lots 6 and 10 (indices 5 and 9) reach a street.
        // Front-row end lots 1 and 5 touch streets in two directions, which makes them corners.
        pontas[5] = pontas[9] = true;
        QList<bool> esquinas = nada;
        esquinas[0] = esquinas[4] = true;
        QTest::newRow("só ruas dos lados: as pontas do fundo têm acesso")
            << QList<Poligono>{frente, esquerda, direita} << pontas << esquinas;
        // Adding the back street makes lots 6 and 10 corners too, since each now touches the back
        // street and a side street.
        esquinas[5] = esquinas[9] = true;
        QTest::newRow("quatro ruas: quatro esquinas") << QList<Poligono>{frente, fundo, esquerda, direita} << tudo
                                                      << esquinas;
    }
    void acessoEEsquina()
    {
        QFETCH(QList<Poligono>, vias);
        QFETCH(QList<bool>, acesso);
        QFETCH(QList<bool>, esquina);
        for (const QPointF origem : {QPointF(), utm}) {
            Parametros p = parametros(quantidade, 5, true);
            // Each lot is 20 × 30 = 600 m², so exactly the corner lots fail the 700 m² corner
            // minimum.
            p.areaMinimaEsquina = 700; // os de esquina (600 m²) ficam fora
            const Poligono quadra = transladar(retangulo(100, 60), origem);
            Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
            QVERIFY2(r.ok, qPrintable(r.erro));
            std::vector<Loteamento::Contorno> contornos;
            for (const Poligono& via : vias)
                contornos.push_back({transladar(via, origem), {}});
            // conferirAcesso runs after the division and updates the lots in r in place, using the
            // block contour and the street contours.
            Loteamento::conferirAcesso(r, {quadra, {}}, p, contornos);
            QCOMPARE(int(r.lotes.size()), 10);
            for (int i = 0; i < 10; ++i) {
                const Loteamento::Lote& lote = r.lotes[std::size_t(i)];
                QVERIFY2(lote.acessoOk == acesso[i], qPrintable(QStringLiteral("lote %1").arg(i + 1)));
                QVERIFY2(lote.esquina == esquina[i], qPrintable(QStringLiteral("lote %1").arg(i + 1)));
                // Here areaOk matches the corner flag exactly: 600 m² passes the ordinary minimum
                // but not the corner one.
                QCOMPARE(lote.areaOk, !lote.esquina);
                // A lot is out of the rule when it lacks access or, being a corner, fails the
                // corner area. Both flags feed this check.
                QCOMPARE(Loteamento::foraDaRegra(lote), !acesso[i] || esquina[i]);
                const QStringList motivos = Loteamento::motivosForaDaRegra(lote, p);
                QCOMPARE(motivos.contains(QStringLiteral("sem acesso à via")), !acesso[i]);
                if (esquina[i])
                    QVERIFY(motivos.contains(QStringLiteral("área 600,00 m² menor que 700,00 m² (esquina)")));
            }
        }
    }

    // Por quantidade e por área as frentes são centímetros inteiros, e as
    // testadas impressas (duas casas) somam a frente impressa da quadra, com
    // a sobra no último, espalhada ou num lote à parte.
    void frentesEmCentimetros_data()
    {
        QTest::addColumn<Loteamento::Contorno>("quadra");
        QTest::addColumn<Parametros>("p");
        // A bool column saying whether the at-most-1-cm spread check applies to the row.
        QTest::addColumn<bool>("iguais"); // retângulo: as testadas diferem no máximo 1 cm ao espalhar
        struct Quadra {
            const char* nome;
            Loteamento::Contorno contorno;
            int ladoFrente;
            bool retangulo;
        };
        // Six blocks, two of them with arcs. The sector row uses side 1, its outer arc, as the
        // front, so testadas there are arc lengths.
        const Quadra quadras[] = {{"100×30", {retangulo(100, 30), {}}, 0, true},
                                  {"87,65×41,3", {retangulo(87.65, 41.3), {}}, 0, true},
                                  {"trapézio", {trapezio, {}}, 0, false},
                                  {"quase colinear", {quaseColinear, {}}, 0, false},
                                  {"canto arredondado", cantoArredondado(9), 0, false},
                                  {"setor, frente em curva", setorDeCoroa(40, 70, 30, 120), 1, false}};
        // The index matches the cast Sobra(sobra) below: 0 puts the leftover in the last lot, 1
        // spreads it, 2 makes a separate lot.
        const char* sobras[] = {"sobra no último", "sobra espalhada", "lote de sobra"};
        for (const Quadra& q : quadras)
            for (bool duas : {false, true})
                for (int sobra = 0; sobra < 3; ++sobra) {
                    // Per block, 2 row layouts × 3 leftover modes × 6 values, so 36 rows per block
                    // and 216 in all.
                    auto linha = [&](ModoDivisao modo, double valor) {
                        Parametros p = parametros(modo, valor, duas, q.ladoFrente);
                        p.sobra = Loteamento::Sobra(sobra);
                        QTest::addRow("%s, %s %g, %s%s", q.nome, modo == quantidade ? "quantidade" : "área", valor,
                                      sobras[sobra], duas ? ", duas fileiras" : "")
                            << q.contorno << p << (q.retangulo && sobra == 1);
                    };
                    for (int k : {3, 7, 11, 13})
                        linha(quantidade, k);
                    for (double a : {250.0, 333.0})
                        linha(area, a);
                }
    }
    void frentesEmCentimetros()
    {
        QFETCH(Loteamento::Contorno, quadra);
        QFETCH(Parametros, p);
        QFETCH(bool, iguais);
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        QVERIFY2(r.ok, qPrintable(r.erro));
        // The block's front length is taken from the opened contour, so a repeated closing point
        // does not shift the side index. Curved sides give arc length.
        const double frenteDaQuadra =
            Loteamento::comprimento(Loteamento::lado(Loteamento::aberto(quadra), std::size_t(p.ladoFrente)));
        std::vector<double> testadas;
        for (const Loteamento::Lote& lote : r.lotes)
            if (lote.fileira == 1 && lote.testada > 1e-9)
                testadas.push_back(lote.testada);
        qint64 soma = 0;
        for (std::size_t i = 0; i < testadas.size(); ++i) {
            // Summing rounded centimetres as integers avoids floating-point drift. Every testada
            // but the last must be a whole centimetre, and the total must equal the block front
            // rounded to centimetres. For example, 6 × 14.28 + 14.32 = 100.00.
            soma += qRound64(testadas[i] * 100);
            if (i + 1 < testadas.size())
                QVERIFY2(std::fabs(testadas[i] * 100 - std::round(testadas[i] * 100)) < 1e-6,
                         qPrintable(QStringLiteral("testada %1: %2").arg(i + 1).arg(texto(testadas[i]))));
        }
        QCOMPARE(soma, qRound64(frenteDaQuadra * 100));
        if (iguais) {
            const auto [menor, maior] = std::minmax_element(testadas.begin(), testadas.end());
            // The extra 1e-9 absorbs the binary error in centimetre values such as 0.01.
            QVERIFY(*maior - *menor <= 0.01 + 1e-9);
        }
        // Lots per row come from integer division. With Separado the extra lot breaks the count,
        // so the quantity check skips that mode.
        const int porFileira = int(r.lotes.size()) / (p.duasFileiras ? 2 : 1);
        if (p.modo == quantidade && p.sobra != Loteamento::Sobra::Separado)
            QCOMPARE(porFileira, p.quantidade);
        // Os lotes somam a quadra em qualquer escolha.
        double somaAreas = 0;
        for (const Loteamento::Lote& lote : r.lotes)
            somaAreas += lote.area;
        // The tolerance is relative to the block area, so large and small blocks are held to the
        // same precision.
        QVERIFY(std::fabs(somaAreas - r.areaQuadra) < 1e-6 * r.areaQuadra);
    }

    // A sobra de 100 m em frentes de 12: no último (16 m), espalhada (8 de
    // 12,50 m) ou num lote de sobra (8 de 12 e um de 4 m, fora da regra).
    void sobraPelaFrente_data()
    {
        QTest::addColumn<int>("sobra");
        QTest::addColumn<QList<double>>("frentes");
        // 100 / 12 fits 8 fronts with 4 m left over. The leftover goes to the last lot (16 m), is
        // spread (100 / 8 = 12.5 m), or becomes a ninth lot of 4 m.
        QTest::newRow("no último") << 0 << QList<double>{12, 12, 12, 12, 12, 12, 12, 16};
        QTest::newRow("espalhada") << 1 << QList<double>(8, 12.5);
        QTest::newRow("lote de sobra") << 2 << QList<double>{12, 12, 12, 12, 12, 12, 12, 12, 4};
    }
    void sobraPelaFrente()
    {
        QFETCH(int, sobra);
        QFETCH(QList<double>, frentes);
        Parametros p = parametros(frente, 12);
        p.sobra = Loteamento::Sobra(sobra);
        const Loteamento::Resultado r = Loteamento::dividirQuadra(retangulo(100, 30, utm), p);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(int(r.lotes.size()), int(frentes.size()));
        for (int i = 0; i < frentes.size(); ++i) {
            QVERIFY2(std::fabs(r.lotes[i].frente - frentes[i]) < 1e-6, qPrintable(texto(r.lotes[i].frente)));
            // With the default parameters, only fronts of at least 5 m are in the rule, so only
            // the 4 m leftover lot fails.
            QCOMPARE(r.lotes[i].frenteOk, frentes[i] >= 5);
        }
    }

    void casos_data()
    {
        QTest::addColumn<Poligono>("quadra");
        QTest::addColumn<Parametros>("p");
        QTest::addColumn<QList<double>>("areas");
        QTest::addColumn<QList<double>>("frentes");
        QTest::addColumn<double>("tolerancia");
        const Poligono q100x30 = retangulo(100, 30);
        // 100 / 10 gives ten 10 × 30 lots of 300 m² each.
        QTest::newRow("100×30 pela frente de 10")
            << q100x30 << parametros(frente, 10) << QList<double>(10, 300) << QList<double>(10, 10) << 1e-9;
        // 7 × 12 = 84, so the eighth and last lot takes the remaining 16 m and 480 m².
        QTest::newRow("100×30 pela frente de 12, o último fica com a sobra")
            << q100x30 << parametros(frente, 12) << QList<double>{360, 360, 360, 360, 360, 360, 360, 480}
            << QList<double>{12, 12, 12, 12, 12, 12, 12, 16} << 1e-9;
        QTest::newRow("100×30 pela frente de 25, sem sobra")
            << q100x30 << parametros(frente, 25) << QList<double>(4, 750) << QList<double>(4, 25) << 1e-9;
        // 64,8 / 5,4 dá 11,999999999999998 em ponto flutuante: ainda são 12 lotes.
        QTest::newRow("64,8 pela frente de 5,4, divisão inexata")
            << retangulo(64.8, 30) << parametros(frente, 5.4) << QList<double>(12, 162) << QList<double>(12, 5.4) << 1e-9;
        // In quantity mode the front is split evenly: 100 / 4 = 25 m and 750 m² per lot.
        QTest::newRow("100×30 em 4 lotes de áreas iguais")
            << q100x30 << parametros(quantidade, 4) << QList<double>(4, 750) << QList<double>(4, 25) << 1e-9;
        QTest::newRow("100×30 em 1 lote")
            << q100x30 << parametros(quantidade, 1) << QList<double>{3000} << QList<double>{100} << 1e-9;
        // 23,333… m de frente sobem para 23,34 (nenhum lote abaixo dos 700 m²).
        QTest::newRow("100×30 pela área de 700, frentes em centímetros, o último fica com a sobra")
            << q100x30 << parametros(area, 700) << QList<double>{700.2, 700.2, 700.2, 899.4}
            << QList<double>{23.34, 23.34, 23.34, 29.98} << 1e-9;
        // 100 / 7 = 14.2857 rounds down to 14.28. Six such lots use 85.68 m, leaving 14.32 m for
        // the last.
        QTest::newRow("100×30 em 7 lotes: 14,28 m e o último com 14,32 m")
            << q100x30 << parametros(quantidade, 7) << (QList<double>(6, 428.4) << 429.6)
            << (QList<double>(6, 14.28) << 14.32) << 1e-9;
        // Two rows split the 60 m depth into 30 m each, so each of the ten lots is 20 × 30 = 600
        // m².
        QTest::newRow("100×60 em duas fileiras de 5, frentes do fundo no fundo")
            << retangulo(100, 60) << parametros(quantidade, 5, true) << QList<double>(10, 600)
            << QList<double>(10, 20) << 1e-9;
        // Side 2 is the top side, from (100, 30) to (0, 30). 100 / 40 fits two lots, and the
        // second takes the 20 m leftover: 60 m and 1800 m².
        QTest::newRow("frente no lado de cima")
            << q100x30 << parametros(frente, 40, false, 2) << QList<double>{1200, 1800} << QList<double>{40, 60}
            << 1e-9;
        // The looser 1e-3 tolerance allows for the 0.1 mm bend in the front.
        QTest::newRow("quase colinear: a frente passa pelo vértice extra")
            << quaseColinear << parametros(frente, 10) << QList<double>(10, 300) << QList<double>(10, 10) << 1e-3;
    }
    void casos()
    {
        QFETCH(Poligono, quadra);
        QFETCH(Parametros, p);
        QFETCH(QList<double>, areas);
        QFETCH(QList<double>, frentes);
        QFETCH(double, tolerancia);
        // Each row runs twice, near the origin and shifted to utm, against the same expected
        // numbers.
        for (const QPointF origem : {QPointF(), utm}) {
            const Loteamento::Resultado r = Loteamento::dividirQuadra(transladar(quadra, origem), p);
            QVERIFY2(r.ok, qPrintable(r.erro));
            QCOMPARE(int(r.lotes.size()), int(areas.size()));
            for (int i = 0; i < areas.size(); ++i) {
                // The tolerance never drops below 1e-6, the precision the UTM run can keep.
                QVERIFY2(std::fabs(r.lotes[i].area - areas[i]) <= std::max(tolerancia, 1e-6),
                         qPrintable(QStringLiteral("lote %1: área %2").arg(i + 1).arg(texto(r.lotes[i].area))));
                QVERIFY2(std::fabs(r.lotes[i].frente - frentes[i]) <= std::max(tolerancia, 1e-6),
                         qPrintable(QStringLiteral("lote %1: frente %2").arg(i + 1).arg(texto(r.lotes[i].frente))));
            }
        }
    }

    // Fileira da frente de P para Q, a do fundo de volta: números vizinhos na ponta.
    void numeracaoSerpenteia()
    {
        // Two rows of 5 on a 100 × 60 block shifted to utm; every expected position below is taken
        // relative to utm.
        const Loteamento::Resultado r = Loteamento::dividirQuadra(retangulo(100, 60, utm), parametros(quantidade, 5, true));
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(int(r.lotes.size()), 10);
        for (int i = 0; i < 10; ++i) {
            const Loteamento::Lote& lote = r.lotes[i];
            const bool frente = i < 5;
            // Front-row centroids are at x = 10, 30, …, 90 going right. The back row comes back
            // from 90 to 10, so lots 5 and 6 are neighbours at the same end.
            const double x = frente ? 10 + 20 * i : 90 - 20 * (i - 5);
            QCOMPARE(lote.fileira, frente ? 1 : 2);
            QVERIFY(QLineF(lote.centroide - utm, QPointF(x, frente ? 15 : 45)).length() < 1e-6);
            // A frente do lote do fundo está no lado do fundo da quadra.
            const QPointF rua = frente ? QPointF(x, 0) : QPointF(x, 60);
            // Each lot has the two street-side corners 10 m either side of its centre x: on y = 0
            // for the front row and on y = 60 for the back row.
            QVERIFY(contemVertice(lote.pontos, utm + rua + QPointF(-10, 0)));
            QVERIFY(contemVertice(lote.pontos, utm + rua + QPointF(10, 0)));
        }
    }

    // O primeiro lote começa no vértice do lado da frente; inverter o sentido começa na outra ponta.
    void primeiroLoteEInversao_data()
    {
        QTest::addColumn<Poligono>("quadra");
        QTest::addColumn<int>("ladoFrente");
        QTest::newRow("retângulo, lado de baixo") << retangulo(100, 30) << 0;
        QTest::newRow("retângulo, lado de cima") << retangulo(100, 30) << 2;
        QTest::newRow("trapézio horário") << invertido(trapezio) << 2;
        QTest::newRow("em L, lado de fechamento") << emL << 5;
    }
    void primeiroLoteEInversao()
    {
        QFETCH(Poligono, quadra);
        QFETCH(int, ladoFrente);
        // P and Q are the ends of the chosen front side, taken from the input list with
        // wrap-around.
        const int n = int(quadra.size());
        const QPointF P = quadra[ladoFrente];
        const QPointF Q = quadra[(ladoFrente + 1) % n];
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, parametros(frente, 10, false, ladoFrente));
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(contemVertice(r.lotes.front().pontos, P));

        // Mesmo lado físico no contorno invertido.
        const Poligono inv = invertido(quadra);
        // Reversing n vertices turns side k, from v_k to v_(k+1), into side n − 2 − k, which
        // starts at the old v_(k+1). Adding 2n keeps the value non-negative before %. For example,
        // the rectangle's side 0 becomes side 2, and emL's side 5 stays 5.
        const int ladoInvertido = (2 * n - ladoFrente - 2) % n;
        QCOMPARE(inv[ladoInvertido], Q);
        const Loteamento::Resultado ri = Loteamento::dividirQuadra(inv, parametros(frente, 10, false, ladoInvertido));
        QVERIFY2(ri.ok, qPrintable(ri.erro));
        // In the reversed contour the numbering starts from the other end of the same physical
        // side.
        QVERIFY(contemVertice(ri.lotes.front().pontos, Q));
    }

    void erros_data()
    {
        QTest::addColumn<Poligono>("quadra");
        QTest::addColumn<Parametros>("p");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<double>("areaQuadra");
        const Poligono q = retangulo(100, 30);
        // Three collinear points: closed in form but with zero area.
        const Poligono semArea = {{0, 0}, {5, 0}, {10, 0}};
        // A bow tie whose two triangles have opposite signed areas that cancel, so the block
        // counts as having no area.
        const Poligono gravata = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
        // The repeated vertex makes side 1 zero length, while the 10 × 10 square still has 100 m²
        // of area.
        const Poligono repetido = {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
        const Poligono triangulo = {{0, 0}, {100, 0}, {50, 50}};
        const QString fechado = "A quadra precisa ser um polígono fechado.";
        const QString semAreaMsg = "A quadra não tem área.";
        const QString lado = "Escolha o lado da frente.";
        const QString curto = "O lado da frente é muito curto.";
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // The rows are ordered to fix the order of the checks. Each row breaks two rules and
        // expects the message of the check that runs first.
        QTest::newRow("vazia") << Poligono{} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("um vértice") << Poligono{{1, 1}} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {10, 0}} << parametros(frente, 10) << fechado << 0.0;
        // Three copies of one point are expected to fail as not closed, like inputs with fewer
        // vertices.
        QTest::newRow("três vezes o mesmo vértice") << Poligono{{3, 3}, {3, 3}, {3, 3}} << parametros(frente, 10) << fechado << 0.0;
        // The closing repeat is dropped, leaving two vertices, which is not a closed polygon.
        QTest::newRow("fechado com dois vértices") << Poligono{{0, 0}, {10, 0}, {0, 0}} << parametros(frente, 10) << fechado << 0.0;
        // Side −1 is never looked at, because the polygon check runs first.
        QTest::newRow("polígono antes do lado") << Poligono{{0, 0}, {10, 0}} << parametros(frente, 0, false, -1) << fechado << 0.0;
        QTest::newRow("colinear") << semArea << parametros(frente, 10) << semAreaMsg << 0.0;
        QTest::newRow("gravata que se cruza") << gravata << parametros(frente, 10) << semAreaMsg << 0.0;
        // Side 99 is never looked at, because the area check runs first.
        QTest::newRow("área antes do lado") << semArea << parametros(frente, 10, false, 99) << semAreaMsg << 0.0;
        QTest::newRow("lado igual a n") << q << parametros(frente, 10, false, 4) << lado << 3000.0;
        QTest::newRow("lado negativo") << q << parametros(frente, 10, false, -1) << lado << 3000.0;
        // The side index is checked before the front value, so an out-of-range side hides the zero
        // front.
        QTest::newRow("lado antes da frente zero") << q << parametros(frente, 0, false, 4) << lado << 3000.0;
        QTest::newRow("vértice repetido faz lado de comprimento zero") << repetido << parametros(frente, 10, false, 1) << curto << 100.0;
        // The zero-length side is reported before the zero front.
        QTest::newRow("lado curto antes da frente zero") << repetido << parametros(frente, 0, false, 1) << curto << 100.0;
        QTest::newRow("frente zero") << q << parametros(frente, 0) << "Informe a frente do lote." << 3000.0;
        QTest::newRow("frente negativa") << q << parametros(frente, -5) << "Informe a frente do lote." << 3000.0;
        // A NaN front gets the same message as zero or a negative front.
        QTest::newRow("frente não numérica") << q << parametros(frente, nan) << "Informe a frente do lote." << 3000.0;
        // 100.5 m exceeds the 100 m front side.
        QTest::newRow("frente maior que a quadra") << q << parametros(frente, 100.5) << "A frente pedida é maior que a quadra." << 3000.0;
        QTest::newRow("área zero") << q << parametros(area, 0) << "Informe a área do lote." << 3000.0;
        QTest::newRow("área negativa") << q << parametros(area, -250) << "Informe a área do lote." << 3000.0;
        // 3000.5 m² exceeds the 3000 m² block.
        QTest::newRow("área maior que a quadra") << q << parametros(area, 3000.5) << "A área pedida é maior que a quadra." << 3000.0;
        QTest::newRow("quantidade zero") << q << parametros(quantidade, 0) << "Informe a quantidade de lotes." << 3000.0;
        QTest::newRow("quantidade negativa") << q << parametros(quantidade, -3) << "Informe a quantidade de lotes." << 3000.0;
        // The front check is the same with two rows.
        QTest::newRow("frente zero em duas fileiras") << q << parametros(frente, 0, true) << "Informe a frente do lote." << 3000.0;
        // Fileira da frente com 100 m, a do fundo com 70,7 m: a segunda falha e derruba tudo.
        QTest::newRow("fileira do fundo estreita demais") << triangulo << parametros(frente, 80, true)
                                                          << "A frente pedida é maior que a quadra." << 2500.0;
        // With two rows each row holds 1500 m², less than the 1600 m² asked.
        QTest::newRow("área maior que a fileira") << q << parametros(area, 1600, true) << "A área pedida é maior que a quadra." << 3000.0;
    }
    void erros()
    {
        QFETCH(Poligono, quadra);
        QFETCH(Parametros, p);
        QFETCH(QString, erro);
        QFETCH(double, areaQuadra);
        for (const QPointF origem : {QPointF(), utm}) {
            const Loteamento::Resultado r = Loteamento::dividirQuadra(transladar(quadra, origem), p);
            QVERIFY(!r.ok);
            QCOMPARE(r.erro, erro);
            // areaQuadra is expected even on error: 0 for the invalid shapes, and the real area
            // once the area has been computed.
            QVERIFY(std::fabs(r.areaQuadra - areaQuadra) < 1e-6);
        }
    }

    // Tolerância de 1e-6 na regra mínima: um lote 1e-7 abaixo ainda está na regra.
    void regraMinima_data()
    {
        QTest::addColumn<double>("areaMinima");
        QTest::addColumn<double>("frenteMinima");
        QTest::addColumn<bool>("areaOk");
        QTest::addColumn<bool>("frenteOk");
        // Every lot is 10 × 30 = 300 m², well above these minimums.
        QTest::newRow("padrão da lei") << 125.0 << 5.0 << true << true;
        QTest::newRow("igual ao lote") << 300.0 << 10.0 << true << true;
        // A minimum 1e-7 above the lot still passes, thanks to the 1e-6 tolerance. A minimum 1e-5
        // above fails.
        QTest::newRow("1e-7 acima do lote") << 300.0 + 1e-7 << 10.0 + 1e-7 << true << true;
        QTest::newRow("1e-5 acima do lote") << 300.0 + 1e-5 << 10.0 + 1e-5 << false << false;
        QTest::newRow("só a área falha") << 360.0 << 0.0 << false << true;
        QTest::newRow("só a frente falha") << 0.0 << 12.0 << true << false;
    }
    void regraMinima()
    {
        QFETCH(double, areaMinima);
        QFETCH(double, frenteMinima);
        QFETCH(bool, areaOk);
        QFETCH(bool, frenteOk);
        Parametros p = parametros(frente, 10);
        p.areaMinima = areaMinima;
        p.frenteMinima = frenteMinima;
        const Loteamento::Resultado r = Loteamento::dividirQuadra(retangulo(100, 30, utm), p);
        QVERIFY2(r.ok, qPrintable(r.erro));
        for (const Loteamento::Lote& lote : r.lotes) {
            QCOMPARE(lote.areaOk, areaOk);
            QCOMPARE(lote.frenteOk, frenteOk);
        }
    }

    // Em qualquer quadra e modo: os lotes somam a quadra, ficam dentro dela,
    // vêm fechados e saem iguais em UTM e perto da origem.
    void propriedades_data()
    {
        QTest::addColumn<Poligono>("quadra");
        QTest::addColumn<Parametros>("p");
        struct Quadra {
            const char* nome;
            Poligono pontos;
        };
        // Eight blocks, each with three modes and one or two rows: 48 rows, plus the two extra
        // rows added below.
        const Quadra quadras[] = {{"retângulo", retangulo(100, 30)}, {"trapézio", trapezio},
                                  {"trapézio horário", invertido(trapezio)}, {"em L côncavo", emL},
                                  {"frente curta", frenteCurta}, {"quase colinear", quaseColinear},
                                  {"toca num ponto", tocaNumPonto}, {"fechada", fechado(trapezio)}};
        for (const Quadra& q : quadras) {
            for (bool duas : {false, true}) {
                const QString sufixo = duas ? QStringLiteral(", duas fileiras") : QString();
                QTest::addRow("%s, frente 9%s", q.nome, qPrintable(sufixo)) << q.pontos << parametros(frente, 9, duas);
                QTest::addRow("%s, 7 lotes%s", q.nome, qPrintable(sufixo)) << q.pontos << parametros(quantidade, 7, duas);
                QTest::addRow("%s, área 290%s", q.nome, qPrintable(sufixo)) << q.pontos << parametros(area, 290, duas);
            }
        }
        QTest::newRow("em L, frente no lado interno") << emL << parametros(frente, 10, false, 3);
        QTest::newRow("trapézio, frente no fundo, duas fileiras") << trapezio << parametros(quantidade, 4, true, 2);
    }
    void propriedades()
    {
        QFETCH(Poligono, quadra);
        QFETCH(Parametros, p);
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(r.erro.isEmpty());
        // Near the origin, areaQuadra must equal the polygon's own area to 1e-9.
        QVERIFY(std::fabs(r.areaQuadra - Loteamento::area(quadra)) < 1e-9);

        double soma = 0;
        int fileiraAnterior = 1;
        for (const Loteamento::Lote& lote : r.lotes) {
            // Lots come closed, with the first point repeated, so even a triangle has four
            // entries.
            QVERIFY(lote.pontos.size() >= 4);
            QCOMPARE(lote.pontos.front(), lote.pontos.back());
            QVERIFY(std::fabs(lote.area - Loteamento::area(lote.pontos)) < 1e-9);
            QVERIFY(QLineF(lote.centroide, Loteamento::centroide(lote.pontos)).length() < 1e-9);
            for (const QPointF& v : lote.pontos)
                QVERIFY2(dentroOuSobre(v, quadra, 1e-6), qPrintable(QStringLiteral("%1, %2").arg(v.x()).arg(v.y())));
            // Lots come in row order: the row number never goes back and rises by at most one.
            QVERIFY(lote.fileira == fileiraAnterior || lote.fileira == fileiraAnterior + 1);
            QVERIFY(lote.fileira <= (p.duasFileiras ? 2 : 1));
            fileiraAnterior = lote.fileira;
            // Both rule flags use the 1e-6 tolerance tested in regraMinima.
            QCOMPARE(lote.areaOk, lote.area + 1e-6 >= p.areaMinima);
            QCOMPARE(lote.frenteOk, lote.frente + 1e-6 >= p.frenteMinima);
            QVERIFY(lote.frente >= 0);
            soma += lote.area;
        }
        QVERIFY2(std::fabs(soma - r.areaQuadra) < 1e-6 * r.areaQuadra, qPrintable(texto(soma - r.areaQuadra)));
        QCOMPARE(fileiraAnterior, p.duasFileiras ? 2 : 1);

        // Por modo: todos os lotes, menos o último de cada fileira, seguem o pedido.
        const QPointF P = quadra[p.ladoFrente];
        // The wrap uses the opened size because one block repeats its first vertex. Without that,
        // the last side would pair the repeat with itself.
        const QPointF Q = quadra[(p.ladoFrente + 1) % Loteamento::aberto(quadra).size()];
        const QPointF u = (Q - P) / QLineF(P, Q).length();
        // Frentes em centímetros inteiros: cada lote fica a até 1 cm de frente
        // (vezes a profundidade da quadra) da área pedida.
        const double umCentimetro = 0.01 * extensao(quadra, QPointF(-u.y(), u.x()));
        for (std::size_t i = 0; i + 1 < r.lotes.size(); ++i) {
            const Loteamento::Lote& lote = r.lotes[i];
            const bool ultimoDaFileira = r.lotes[i + 1].fileira != lote.fileira;
            // O último da fileira leva o resto dos centímetros: fica de fora da comparação.
            const bool proximoEhUltimo = i + 2 >= r.lotes.size() || r.lotes[i + 2].fileira != r.lotes[i + 1].fileira;
            if (p.modo == quantidade)
                QVERIFY(std::fabs(lote.area - r.lotes[i + 1].area) <= 2 * umCentimetro || ultimoDaFileira
                        || proximoEhUltimo);
            else if (p.modo == area && !ultimoDaFileira)
                QVERIFY(lote.area > p.area - 1e-6 && lote.area - p.area <= umCentimetro);
            else if (p.modo == frente && !ultimoDaFileira)
                QVERIFY(std::fabs(extensao(lote.pontos, u) - p.frente) < 1e-6);
        }
        // In quantity mode the lot count must be the asked quantity times the number of rows.
        if (p.modo == quantidade)
            QCOMPARE(int(r.lotes.size()), p.quantidade * (p.duasFileiras ? 2 : 1));

        // Os mesmos lotes com a quadra levada para UTM.
        const Loteamento::Resultado longe = Loteamento::dividirQuadra(transladar(quadra, utm), p);
        QVERIFY2(longe.ok, qPrintable(longe.erro));
        QCOMPARE(longe.lotes.size(), r.lotes.size());
        for (std::size_t i = 0; i < r.lotes.size(); ++i) {
            const Loteamento::Lote& a = r.lotes[i];
            const Loteamento::Lote& b = longe.lotes[i];
            QVERIFY(std::fabs(a.area - b.area) < 1e-6);
            QVERIFY(std::fabs(a.frente - b.frente) < 1e-6);
            QCOMPARE(a.fileira, b.fileira);
            // Centroids and every vertex must match the near-origin result plus utm, to 1e-6 m.
            QVERIFY(QLineF(a.centroide + utm, b.centroide).length() < 1e-6);
            QCOMPARE(a.pontos.size(), b.pontos.size());
            for (std::size_t j = 0; j < a.pontos.size(); ++j)
                QVERIFY(QLineF(a.pontos[j] + utm, b.pontos[j]).length() < 1e-6);
        }
    }
    // Canto arredondado: o lote da esquina guarda o arco, a área é a analítica e
    // a frente conta a parte da curva que ainda encara a rua da frente.
    void cantoEmArco_data()
    {
        QTest::addColumn<double>("raio");
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("areaEsquina");
        QTest::addColumn<double>("frenteEsquina");
        QTest::addColumn<int>("lotesComArco");
        // asin(0.7) ≈ 44.4°. The front counts the part of the quarter arc that still faces the
        // front street, π/2 − asin(0.7) radians of it.
        const double encara = std::asin(0.7); // tangente a menos de ~45,6° da rua
        QTest::newRow("raio 9, frente 12: o arco inteiro no lote da esquina")
            << 9.0 << 12.0 << 300 - 81 * (1 - pi / 4) << 3 + 9 * (pi / 2 - encara) << 1;
        QTest::newRow("raio 4, frente 12") << 4.0 << 12.0 << 300 - 16 * (1 - pi / 4) << 8 + 4 * (pi / 2 - encara) << 1;
        // O corte x = 5 pega o arco onde cos θ = −4/9.
        QTest::newRow("raio 9, frente 5: o corte passa no arco")
            << 9.0 << 5.0 << 125 - (45 - integralDoCirculo(9, -9, -4)) << 9 * (std::acos(4.0 / 9) - encara) << 2;
    }
    void cantoEmArco()
    {
        QFETCH(double, raio);
        QFETCH(double, largura);
        QFETCH(double, areaEsquina);
        QFETCH(double, frenteEsquina);
        QFETCH(int, lotesComArco);
        const Loteamento::Contorno quadra = cantoArredondado(raio);
        // The 60 × 25 block minus one corner chip of r²(1 − π/4).
        const double areaQuadra = 1500 - raio * raio * (1 - pi / 4);
        // The 1e-9 keeps exact ratios such as 60 / 12 = 5 from truncating to one less.
        const int quantos = int(60 / largura + 1e-9);
        for (const QPointF origem : {QPointF(), utm}) {
            const Loteamento::Resultado r = Loteamento::dividirQuadra(transladar(quadra, origem), parametros(frente, largura));
            QVERIFY2(r.ok, qPrintable(r.erro));
            QVERIFY(std::fabs(r.areaQuadra - areaQuadra) < 1e-6);
            QCOMPARE(int(r.lotes.size()), quantos);
            const Loteamento::Lote& esquina = r.lotes.front();
            QVERIFY2(std::fabs(esquina.area - areaEsquina) < 1e-6, qPrintable(texto(esquina.area - areaEsquina)));
            QVERIFY2(std::fabs(esquina.frente - frenteEsquina) < 1e-9, qPrintable(texto(esquina.frente - frenteEsquina)));
            double soma = 0;
            int comArco = 0;
            for (int i = 0; i < quantos; ++i) {
                const Loteamento::Lote& lote = r.lotes[i];
                const Loteamento::Contorno contorno{lote.pontos, lote.bojos};
                QCOMPARE(lote.bojos.size(), lote.pontos.size());
                QCOMPARE(lote.pontos.front(), lote.pontos.back());
                QVERIFY(std::fabs(lote.area - Loteamento::area(contorno)) < 1e-9);
                QVERIFY(QLineF(lote.centroide, Loteamento::centroide(contorno)).length() < 1e-9);
                comArco += Loteamento::temArcos(contorno) ? 1 : 0;
                // Lots past the arc are plain 25 m deep strips with the asked front.
                if (i >= lotesComArco) {
                    QVERIFY(std::fabs(lote.area - 25 * largura) < 1e-6);
                    QVERIFY(std::fabs(lote.frente - largura) < 1e-9);
                }
                soma += lote.area;
            }
            QCOMPARE(comArco, lotesComArco);
            QVERIFY2(std::fabs(soma - areaQuadra) < 1e-6, qPrintable(texto(soma - areaQuadra)));
            // With one arc lot, the quarter arc appears whole, with its original bulge tan(π/8).
            if (lotesComArco == 1)
                QVERIFY(std::any_of(esquina.bojos.begin(), esquina.bojos.end(),
                                    [](double b) { return std::fabs(b - std::tan(pi / 8)) < 1e-12; }));
        }

        // O mesmo arco desenhado em cordas curtas, pela regra de sempre: quase as mesmas frentes.
        Loteamento::Contorno fechada = quadra;
        // The repeated first point makes the curved closing side an explicit side of the list
        // before it is turned into chords.
        fechada.pontos.push_back(quadra.pontos.front());
        fechada.bojos.push_back(0);
        const Loteamento::Resultado arco = Loteamento::dividirQuadra(quadra, parametros(frente, largura));
        const Loteamento::Resultado cordas =
            Loteamento::dividirQuadra(Loteamento::poligonal(fechada, 1e-4), parametros(frente, largura));
        QVERIFY2(cordas.ok, qPrintable(cordas.erro));
        QCOMPARE(cordas.lotes.size(), arco.lotes.size());
        for (std::size_t i = 0; i < arco.lotes.size(); ++i) {
            QVERIFY2(std::fabs(cordas.lotes[i].frente - arco.lotes[i].frente) < 0.1,
                     qPrintable(texto(cordas.lotes[i].frente - arco.lotes[i].frente)));
            QVERIFY(std::fabs(cordas.lotes[i].area - arco.lotes[i].area) < 1e-2);
        }
    }

    // Rua em curva: divisas radiais, frentes medidas no arco, numeração em serpentina.
    void frenteEmCurva_data()
    {
        QTest::addColumn<Loteamento::Contorno>("quadra");
        QTest::addColumn<Parametros>("p");
        QTest::addColumn<QList<double>>("areas");
        QTest::addColumn<QList<double>>("frentes");
        // Coroa de 40 a 70 m em 90°: 825π m², 109,96 m de arco fora e 62,83 m dentro.
        const Loteamento::Contorno setor = setorDeCoroa(40, 70, 30, 120);
        const double quarto = pi / 2;
        // The ring area, 70² − 40² = 3300. A quarter of the ring is 825π m², and a slice of s
        // metres of outer arc covers s / 70 radians and s / 70 / 2 · 3300 m².
        const double coroa = 4900 - 1600;
        {
            // 12 m of arc on radius 70 is 12 / 70 / 2 · 3300 ≈ 282.86 m². Eight lots use 96 m, and
            // the ninth takes 109.96 − 96 ≈ 13.96 m.
            QList<double> areas(8, 12.0 / 70 / 2 * coroa), frentes(8, 12.0);
            areas << (quarto - 96.0 / 70) / 2 * coroa;
            frentes << 70 * quarto - 96;
            QTest::newRow("frente de fora, 12 m de arco") << setor << parametros(frente, 12, false, 1) << areas << frentes;
        }
        // Por quantidade e por área, frentes em centímetros inteiros no arco; a
        // área de uma fatia de s metros de arco é s / 70 / 2 · coroa.
        auto fatias = [&](QList<double> frentes, double raio, double anel) {
            QList<double> areas;
            for (double s : frentes)
                areas << s / raio / 2 * anel;
            return areas;
        };
        {
            // 109,96 / 5 = 21,991… desce para 21,99.
            QList<double> frentes(4, 21.99);
            // Four lots of 21.99 m use 87.96 m, and the fifth takes about 22.00 m.
            frentes << 70 * quarto - 4 * 21.99;
            QTest::newRow("frente de fora, 5 lotes de áreas iguais")
                << setor << parametros(quantidade, 5, false, 1) << fatias(frentes, 70, coroa) << frentes;
        }
        {
            // 300 m² pedem 12,727… m de arco: sobe para 12,73.
            QList<double> frentes(7, 12.73);
            // Seven lots of 12.73 m use 89.11 m, and the eighth takes about 20.85 m.
            frentes << 70 * quarto - 7 * 12.73;
            QTest::newRow("frente de fora, lotes de 300 m²")
                << setor << parametros(area, 300, false, 1) << fatias(frentes, 70, coroa) << frentes;
        }
        {
            // On the inner arc of radius 40 (62.83 m), five lots fit: four of 12 m and a last of
            // about 14.83 m. Areas use the radius 40 in the slice formula.
            QList<double> areas(4, 12.0 / 40 / 2 * coroa), frentes(4, 12.0);
            areas << (quarto - 48.0 / 40) / 2 * coroa;
            frentes << 40 * quarto - 48;
            QTest::newRow("frente de dentro, a quadra do lado de fora da curva")
                << setor << parametros(frente, 12, false, 3) << areas << frentes;
        }
        // Duas fileiras: o arco concêntrico de raio √3250 deixa metade da área de cada lado.
        {
            // √3250 ≈ 57.01 splits the ring in half, since 4900 − 3250 = 3250 − 1600 = 1650. Three
            // lots per row give 109.96 / 3 → 36.65 m outside and 62.83 / 3 → 20.94 m inside, the
            // last taking the rest.
            QList<double> fora{36.65, 36.65, 70 * quarto - 73.3}, dentro{20.94, 20.94, 40 * quarto - 41.88};
            QTest::newRow("duas fileiras de 3") << setor << parametros(quantidade, 3, true, 1)
                                                << (fatias(fora, 70, 4900 - 3250) + fatias(dentro, 40, 3250 - 1600))
                                                << (fora + dentro);
        }
        {
            const double meio = 3250;
            // The front row measures its fronts on the outer arc and the back row on the inner
            // arc. The dividing arc of radius √3250 splits the area between them.
            QList<double> areas(8, 12.0 / 70 / 2 * (4900 - meio)), frentes(8, 12.0);
            areas << (quarto - 96.0 / 70) / 2 * (4900 - meio);
            frentes << 70 * quarto - 96;
            areas << QList<double>(4, 12.0 / 40 / 2 * (meio - 1600)) << (quarto - 48.0 / 40) / 2 * (meio - 1600);
            frentes << QList<double>(4, 12.0) << 40 * quarto - 48;
            QTest::newRow("duas fileiras pela frente de 12, o fundo medido no arco de dentro")
                << setor << parametros(frente, 12, true, 1) << areas << frentes;
        }
    }
    void frenteEmCurva()
    {
        QFETCH(Loteamento::Contorno, quadra);
        QFETCH(Parametros, p);
        QFETCH(QList<double>, areas);
        QFETCH(QList<double>, frentes);
        const std::size_t n = quadra.pontos.size();
        const QPointF P = quadra.pontos[std::size_t(p.ladoFrente)];
        const QPointF Q = quadra.pontos[std::size_t(p.ladoFrente + 1) % n];
        // sentido is +1 when going from P to Q turns counterclockwise around the origin. Front-row
        // centroids must advance that way and back-row centroids the other way.
        const double sentido = anguloDe(Q) > anguloDe(P) ? 1 : -1;
        for (const QPointF origem : {QPointF(), utm}) {
            const Loteamento::Resultado r = Loteamento::dividirQuadra(transladar(quadra, origem), p);
            QVERIFY2(r.ok, qPrintable(r.erro));
            QCOMPARE(int(r.lotes.size()), int(areas.size()));
            double soma = 0;
            for (int i = 0; i < areas.size(); ++i) {
                const Loteamento::Lote& lote = r.lotes[i];
                QVERIFY2(std::fabs(lote.area - areas[i]) < 1e-6,
                         qPrintable(QStringLiteral("lote %1: área %2").arg(i + 1).arg(texto(lote.area))));
                QVERIFY2(std::fabs(lote.frente - frentes[i]) < 1e-9,
                         qPrintable(QStringLiteral("lote %1: frente %2").arg(i + 1).arg(texto(lote.frente))));
                QString qual;
                // The sector is centred at the origin before the shift, so the current origin is
                // the centre the cuts must pass through.
                QVERIFY2(ladosRetosRadiais(lote, origem, &qual), qPrintable(qual));
                soma += lote.area;
                if (i + 1 < areas.size() && r.lotes[i + 1].fileira == lote.fileira) {
                    // Fileira da frente de P para Q, a do fundo de volta.
                    const double passo = anguloDe(r.lotes[i + 1].centroide - origem) - anguloDe(lote.centroide - origem);
                    QVERIFY(passo * sentido * (lote.fileira == 1 ? 1 : -1) > 0);
                }
            }
            // Whatever the row, the lots must add up to the quarter ring, 825π m².
            QVERIFY2(std::fabs(soma - 825 * pi) < 1e-6, qPrintable(texto(soma - 825 * pi)));
            QVERIFY(contemVertice(r.lotes.front().pontos, P + origem));
        }
    }

    // Frente em curva com milhares de vértices no fundo e nas divisas: cada
    // divisa entre lotes cai exatamente num vértice do fundo (12,5 m de frente
    // no arco de raio 40, 2.000 cordas do fundo por lote). A área de cada lote
    // é a dos triângulos das suas cordas menos o setor da frente, e os lotes
    // somam a quadra.
    void fundoLevantadoEmCurva_data()
    {
        QTest::addColumn<Parametros>("p");
        // Angle per lot: 12.5 m of arc on radius 40 is 0.3125 rad.
        const double angulo = 12.5 / 40; // de cada lote, em volta do centro
        const int cordasPorLote = 2000;
        // Exact lot area: 2000 triangles from the centre to the outer chords, each ½ · 70² ·
        // sin(Δ), minus the inner sector ½ · 40² · 0.3125 = 250 m².
        const double lote = cordasPorLote * 4900 / 2 * std::sin(angulo / cordasPorLote) - 1600 / 2 * angulo;
        QTest::newRow("quantidade, 5 lotes") << parametros(quantidade, 5, false, 0);
        // 5 × 12.5 = 62.5 m is the whole inner arc, so every mode should cut at the same angles.
        QTest::newRow("frente de 12,5 m") << parametros(frente, 12.5, false, 0);
        // Por área a frente sobe para o centímetro: 0,1 m² a menos ainda pede 12,50 m.
        QTest::newRow("área um pouco menor que a de um lote") << parametros(area, lote - 0.1, false, 0);
    }
    void fundoLevantadoEmCurva()
    {
        QFETCH(Parametros, p);
        const int lotes = 5, cordasPorLote = 2000;
        const double angulo = 12.5 / 40;
        // Five lots of 0.3125 rad span 1.5625 rad, about 89.5°.
        const double de = 30, ate = de + lotes * angulo * 180 / pi;
        // 10,000 outer chords and 3,000 points on each radial side, plus the closing point, make
        // 16,001 vertices.
        const Loteamento::Contorno quadra = coroaDeFundoLevantado(40, 70, de, ate, lotes * cordasPorLote, 3000);
        // The front is the closing inner arc, so its index is the last vertex.
        p.ladoFrente = int(quadra.pontos.size()) - 1;
        const double areaDoLote = cordasPorLote * 4900 / 2 * std::sin(angulo / cordasPorLote) - 1600 / 2 * angulo;
        for (const QPointF origem : {QPointF(), utm}) {
            const Loteamento::Resultado r = Loteamento::dividirQuadra(transladar(quadra, origem), p);
            QVERIFY2(r.ok, qPrintable(r.erro));
            QCOMPARE(int(r.lotes.size()), lotes);
            double soma = 0;
            for (int i = 0; i < lotes; ++i) {
                const Loteamento::Lote& l = r.lotes[std::size_t(i)];
                QVERIFY2(std::fabs(l.area - areaDoLote) < 1e-6,
                         qPrintable(QStringLiteral("lote %1: área %2").arg(i + 1).arg(texto(l.area - areaDoLote))));
                QVERIFY2(std::fabs(l.frente - 12.5) < 1e-9,
                         qPrintable(QStringLiteral("lote %1: frente %2").arg(i + 1).arg(texto(l.frente))));
                // A numeração começa em P (o ângulo `ate`) e desce.
                const double divisa = ate - (i + 1) * angulo * 180 / pi;
                if (i + 1 < lotes)
                    QVERIFY2(contemVertice(l.pontos, polar(70, divisa) + origem),
                             qPrintable(QStringLiteral("lote %1 sem o vértice do fundo na divisa").arg(i + 1)));
                soma += l.area;
            }
            QVERIFY2(std::fabs(soma - r.areaQuadra) < 1e-6, qPrintable(texto(soma - r.areaQuadra)));
            QVERIFY2(std::fabs(r.areaQuadra - lotes * areaDoLote) < 1e-6, qPrintable(texto(r.areaQuadra - lotes * areaDoLote)));
        }
    }

    // Em quadras com arcos, em qualquer modo: os lotes somam a área de verdade da
    // quadra, guardam um bojo por vértice e saem iguais em UTM.
    void propriedadesComArcos_data()
    {
        QTest::addColumn<Loteamento::Contorno>("quadra");
        QTest::addColumn<Parametros>("p");
        struct Quadra {
            const char* nome;
            Loteamento::Contorno contorno;
            int ladoFrente;
        };
        const Poligono reta = retangulo(100, 30);
        // Flecha de 5 m na frente de 100 m: bojo 0,1, para fora (+) ou entrando na quadra (−).
        const Quadra quadras[] = {{"canto arredondado", cantoArredondado(9), 0},
                                  {"frente no lado do canto", cantoArredondado(9), 3},
                                  {"setor, frente de fora", setorDeCoroa(40, 70, 30, 120), 1},
                                  {"setor, frente de dentro", setorDeCoroa(40, 70, 30, 120), 3},
                                  {"frente em curva para fora", {reta, {0.1, 0, 0, 0}}, 0},
                                  {"frente em curva entrando na quadra", {reta, {-0.1, 0, 0, 0}}, 0},
                                  {"frente quase reta, flecha de 0,5 mm", {reta, {1e-5, 0, 0, 0}}, 0},
                                  {"setor horário", Loteamento::invertido(setorDeCoroa(40, 70, 30, 120)), 1}};
        for (const Quadra& q : quadras) {
            for (bool duas : {false, true}) {
                const QString sufixo = duas ? QStringLiteral(", duas fileiras") : QString();
                QTest::addRow("%s, frente 9%s", q.nome, qPrintable(sufixo)) << q.contorno << parametros(frente, 9, duas, q.ladoFrente);
                QTest::addRow("%s, 4 lotes%s", q.nome, qPrintable(sufixo)) << q.contorno << parametros(quantidade, 4, duas, q.ladoFrente);
                QTest::addRow("%s, área 290%s", q.nome, qPrintable(sufixo)) << q.contorno << parametros(area, 290, duas, q.ladoFrente);
            }
        }
    }
    void propriedadesComArcos()
    {
        QFETCH(Loteamento::Contorno, quadra);
        QFETCH(Parametros, p);
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        QVERIFY2(r.ok, qPrintable(r.erro));
        const double areaQuadra = Loteamento::area(quadra);
        QVERIFY(std::fabs(r.areaQuadra - areaQuadra) < 1e-9);
        // borda closes the contour, so distanciaAPolilinha also measures to the closing side.
        Loteamento::Contorno borda = quadra;
        borda.pontos.push_back(quadra.pontos.front());
        borda.bojos.push_back(0);
        double soma = 0;
        int fileiraAnterior = 1;
        for (std::size_t i = 0; i < r.lotes.size(); ++i) {
            const Loteamento::Lote& lote = r.lotes[i];
            QCOMPARE(lote.bojos.size(), lote.pontos.size());
            QCOMPARE(lote.pontos.front(), lote.pontos.back());
            QVERIFY(std::fabs(lote.area - Loteamento::area(Loteamento::Contorno{lote.pontos, lote.bojos})) < 1e-9);
            QVERIFY(lote.fileira == fileiraAnterior || lote.fileira == fileiraAnterior + 1);
            fileiraAnterior = lote.fileira;
            QVERIFY(lote.frente >= 0);
            // Dentro da quadra (ou sobre a divisa): somando a área dela, os lotes não se sobrepõem.
            for (const QPointF& v : lote.pontos)
                QVERIFY2(Loteamento::contem(quadra, v) || Loteamento::distanciaAPolilinha(borda, v) < 1e-6,
                         qPrintable(QStringLiteral("%1, %2").arg(v.x()).arg(v.y())));
            // The centroid must lie inside the block, not just on its edge.
            QVERIFY(Loteamento::contem(quadra, lote.centroide));
            const bool ultimoDaFileira = i + 1 == r.lotes.size() || r.lotes[i + 1].fileira != lote.fileira;
            // Frentes em centímetros inteiros: a até 1 cm de frente (vezes o fundo) da área pedida;
            // numa frente em curva o centímetro é medido na rua e se abre até 2 cm do outro lado.
            const double umCentimetro = 0.02 * lote.profundidade;
            const bool proximoEhUltimo = i + 2 >= r.lotes.size() || r.lotes[i + 2].fileira != r.lotes[i + 1].fileira;
            if (p.modo == quantidade && !ultimoDaFileira && !proximoEhUltimo)
                QVERIFY(std::fabs(lote.area - r.lotes[i + 1].area) <= 2 * umCentimetro + 1e-6);
            else if (p.modo == area && !ultimoDaFileira)
                QVERIFY(lote.area > p.area - 1e-6 && lote.area - p.area <= umCentimetro + 1e-6);
            soma += lote.area;
        }
        // The tolerance is 1e-9 relative to the true area, arcs included.
        QVERIFY2(std::fabs(soma - areaQuadra) < 1e-9 * areaQuadra, qPrintable(texto(soma - areaQuadra)));
        QCOMPARE(fileiraAnterior, p.duasFileiras ? 2 : 1);

        const Loteamento::Resultado longe = Loteamento::dividirQuadra(transladar(quadra, utm), p);
        QVERIFY2(longe.ok, qPrintable(longe.erro));
        QCOMPARE(longe.lotes.size(), r.lotes.size());
        for (std::size_t i = 0; i < r.lotes.size(); ++i) {
            QVERIFY(std::fabs(r.lotes[i].area - longe.lotes[i].area) < 1e-6);
            QVERIFY(std::fabs(r.lotes[i].frente - longe.lotes[i].frente) < 1e-6);
            QVERIFY(QLineF(r.lotes[i].centroide + utm, longe.lotes[i].centroide).length() < 1e-6);
            QCOMPARE(longe.lotes[i].bojos.size(), r.lotes[i].bojos.size());
            // Bulges must come out the same after the shift, to 1e-9.
            for (std::size_t j = 0; j < r.lotes[i].bojos.size(); ++j)
                QVERIFY(std::fabs(r.lotes[i].bojos[j] - longe.lotes[i].bojos[j]) < 1e-9);
        }
    }

    void errosEmCurva_data()
    {
        QTest::addColumn<Loteamento::Contorno>("quadra");
        QTest::addColumn<Parametros>("p");
        QTest::addColumn<QString>("erro");
        // Arco de 270° fechado por uma corda: o centro da curva fica dentro.
        const Loteamento::Contorno gota{{polar(10, -45), polar(10, 225), {0, -10 * std::sqrt(0.5)}},
                                        {std::tan(270 * pi / 180 / 4), 0, 0}};
        QTest::newRow("centro da curva dentro da quadra")
            << gota << parametros(frente, 5) << "O centro da curva da frente fica dentro da quadra.";
        // 366,5 m de arco em 300°: um lote de 130 m e a sobra de 194°.
        QTest::newRow("lote que passaria de meia volta") << setorDeCoroa(40, 70, 0, 300) << parametros(frente, 130, false, 1)
                                                         << "Os lotes passariam de meia volta na curva da frente.";
        // 110 m is longer than the 109.96 m outer arc.
        QTest::newRow("frente maior que o arco") << setorDeCoroa(40, 70, 30, 120) << parametros(frente, 110, false, 1)
                                                 << "A frente pedida é maior que a quadra.";
    }
    void errosEmCurva()
    {
        QFETCH(Loteamento::Contorno, quadra);
        QFETCH(Parametros, p);
        QFETCH(QString, erro);
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
    }

    // Bojos todos zero (como o desenho entrega uma quadra reta invertida) dão os mesmos lotes, bit a bit.
    void bojosZeradosSaoRetos()
    {
        // Each block is divided in three modes with the same parameters, so any difference comes
        // only from the zero bulges.
        for (const Poligono& quadra : {trapezio, emL, tocaNumPonto}) {
            for (const Parametros& p : {parametros(frente, 9), parametros(quantidade, 7, true), parametros(area, 290)}) {
                const Loteamento::Resultado reta = Loteamento::dividirQuadra(transladar(quadra, utm), p);
                // The same points passed as a Contorno with explicit zero bulges must give the
                // same lots, each with one zero bulge per vertex.
                const Loteamento::Resultado zerada = Loteamento::dividirQuadra(
                    Loteamento::Contorno{transladar(quadra, utm), std::vector<double>(quadra.size(), 0.0)}, p);
                QVERIFY2(reta.ok && zerada.ok, qPrintable(reta.erro + zerada.erro));
                QCOMPARE(zerada.lotes.size(), reta.lotes.size());
                for (std::size_t i = 0; i < reta.lotes.size(); ++i) {
                    QCOMPARE(zerada.lotes[i].pontos, reta.lotes[i].pontos);
                    QCOMPARE(zerada.lotes[i].bojos, std::vector<double>(reta.lotes[i].pontos.size(), 0.0));
                    QCOMPARE(zerada.lotes[i].area, reta.lotes[i].area);
                    QCOMPARE(zerada.lotes[i].frente, reta.lotes[i].frente);
                    QCOMPARE(zerada.lotes[i].centroide, reta.lotes[i].centroide);
                }
            }
        }
    }

    // No limite de vértices a quadra ainda é dividida; um a mais é recusado
    // com o limite na mensagem, antes de qualquer conta pesada.
    void limiteDeVertices_data()
    {
        QTest::addColumn<int>("vertices");
        QTest::addColumn<QString>("erro");
        QTest::newRow("no limite") << Loteamento::kVerticesMaximosDaQuadra << QString();
        QTest::newRow("um a mais")
            << Loteamento::kVerticesMaximosDaQuadra + 1
            << QStringLiteral("A quadra tem 250.001 vértices; a divisão vai até 250.000, para a prévia acompanhar cada "
                              "mudança. Simplifique o contorno (menos vértices) e escolha de novo.");
    }
    void limiteDeVertices()
    {
        QFETCH(int, vertices);
        QFETCH(QString, erro);
        // Retângulo de 100 × 30 m com o fundo levantado ponto a ponto.
        std::vector<QPointF> quadra{{0, 0}, {100, 0}};
        // Two front vertices, then fundo points along y = 30 from x = 100 back to 0. Dividing by
        // fundo − 1 puts the last point exactly on x = 0.
        const int fundo = vertices - 2;
        for (int i = 0; i < fundo; ++i)
            quadra.emplace_back(100 - 100.0 * i / (fundo - 1), 30);
        // Only the front is set. On the 100 m front, a successful division is expected to give 20
        // m lots, five in all.
        Loteamento::Parametros p;
        p.frente = 20;
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, p);
        QCOMPARE(r.erro, erro);
        // ok must be true exactly when the error string is empty.
        QCOMPARE(r.ok, erro.isEmpty());
        if (r.ok)
            QCOMPARE(r.lotes.size(), std::size_t(5));
    }
};

QTEST_GUILESS_MAIN(TstDivisao)
#include "tst_divisao.moc"
