// Lados em arco (bojo do DXF): medidas analíticas do polígono com arcos,
// ponto no polígono, distância, recorte e bojos ruins.
#include "loteamento/geometria_p.h"
#include "poligonos.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

using Loteamento::Contorno;
using TestePoligonos::utm;

namespace {

const double kQuarto = std::tan(M_PI / 8); // bojo de 90°

// Lote de 12 × 25 m com o canto (12, 25) em curva de raio 9 m, anti-horário.
Contorno loteDeEsquina(QPointF origem = QPointF())
{
    Contorno c;
    c.pontos = {{0, 0}, {12, 0}, {12, 16}, {3, 25}, {0, 25}};
    c.bojos = {0, 0, kQuarto, 0, 0};
    for (QPointF& p : c.pontos)
        p += origem;
    return c;
}
const double areaDaEsquina = 300 - 81 + M_PI * 81 / 4;
const double perimetroDaEsquina = 12 + 16 + M_PI * 9 / 2 + 3 + 25;

// Meio disco de raio r sobre o eixo x: a reta vai de (−r, 0) a (r, 0) e o arco volta por cima.
Contorno meioDisco(double r)
{
    return {{{-r, 0}, {r, 0}}, {0, 1}};
}

// Disco inteiro de duas meias voltas, fechado como o desenho entrega.
Contorno disco(QPointF centro, double r)
{
    return {{centro + QPointF(r, 0), centro + QPointF(-r, 0), centro + QPointF(r, 0)}, {1, 1, 0}};
}

// Quadrado 20 × 20 com o lado de cima curvado para dentro (flecha 4 m).
Contorno quadradoConcavo()
{
    return {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0, 0, -0.4, 0}};
}

// Segmento circular de corda c e bojo b: o dobro da área é r²(θ − sen θ).
double areaDoSegmento(double corda, double bojo)
{
    const double theta = 4 * std::atan(std::fabs(bojo));
    const double r = corda * (1 + bojo * bojo) / (4 * std::fabs(bojo));
    return r * r * (theta - std::sin(theta)) / 2;
}

// Centroide pela poligonal muito fina: a referência numérica do analítico.
QPointF centroideFino(const Contorno& c)
{
    return Loteamento::centroide(Loteamento::poligonal(c, 1e-7));
}

} // namespace

class TstArcos : public QObject {
    Q_OBJECT

private slots:
    void medidas_data()
    {
        QTest::addColumn<Contorno>("contorno");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("perimetro");

        QTest::newRow("canto em quarto de círculo R 9") << loteDeEsquina() << areaDaEsquina << perimetroDaEsquina;
        QTest::newRow("o mesmo em UTM") << loteDeEsquina(utm) << areaDaEsquina << perimetroDaEsquina;
        QTest::newRow("meio disco") << meioDisco(10) << M_PI * 50 << 20 + M_PI * 10;
        QTest::newRow("disco de duas meias voltas") << disco(utm, 5) << M_PI * 25 << M_PI * 10;
        QTest::newRow("arco côncavo para dentro")
            << quadradoConcavo() << 400 - areaDoSegmento(20, 0.4)
            << 60 + 20 * (1 + 0.16) / (4 * 0.4) * 4 * std::atan(0.4);
        // Frente em S (curva e contracurva iguais): um segmento sai, o outro entra.
        const double arcoDoS = 20 * (1 + 0.04) / (4 * 0.2) * 4 * std::atan(0.2);
        QTest::newRow("frente em S")
            << Contorno{{{0, 0}, {20, 0}, {40, 0}, {40, 30}, {0, 30}}, {0.2, -0.2, 0, 0, 0}} << 1200.0
            << 2 * arcoDoS + 100;
        // Raio de 10 km numa corda de 20 m: quase reto, ainda assim exato.
        QTest::newRow("raio enorme")
            << Contorno{{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0, 0, -0.0005, 0}}
            << 400 - areaDoSegmento(20, 0.0005)
            << 60 + 20 * (1 + 0.0005 * 0.0005) / (4 * 0.0005) * 4 * std::atan(0.0005);
        QTest::newRow("raio de 1 mm") << disco(utm, 0.001) << M_PI * 1e-6 << M_PI * 0.002;
        // Bojos que não valem: o lado fica reto (a corda).
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("bojo NaN") << Contorno{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {nan, 0, 0, 0}} << 100.0 << 40.0;
        QTest::newRow("bojo infinito") << Contorno{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {inf, 0, 0, 0}} << 100.0
                                       << 40.0;
        QTest::newRow("bojo exagerado") << Contorno{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {1e6, 0, 0, 0}} << 100.0
                                        << 40.0;
        QTest::newRow("arco de corda nula") << Contorno{{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, {1, 0, 0, 0, 0}}
                                            << 100.0 << 40.0;
        QTest::newRow("lista de bojos curta")
            << Contorno{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0}} << 100.0 << 40.0;
    }

    void medidas()
    {
        QFETCH(Contorno, contorno);
        QFETCH(double, area);
        QFETCH(double, perimetro);
        QVERIFY2(std::fabs(Loteamento::area(contorno) - area) <= 1e-6 * std::max(1.0, area),
                 qPrintable(QString::number(Loteamento::area(contorno), 'f', 9)));
        QVERIFY(std::fabs(Loteamento::perimetro(contorno) - perimetro) <= 1e-9 * std::max(1.0, perimetro));
        // Invertido: mesma área com o sinal trocado, mesmo perímetro e centroide.
        const Contorno inverso = Loteamento::invertido(Loteamento::aberto(contorno));
        QVERIFY(std::fabs(Loteamento::areaComSinal(inverso) + Loteamento::areaComSinal(contorno))
                <= 1e-6 * std::max(1.0, area));
        QVERIFY(std::fabs(Loteamento::perimetro(inverso) - perimetro) <= 1e-9 * std::max(1.0, perimetro));
        const QPointF g = Loteamento::centroide(contorno);
        const QPointF gi = Loteamento::centroide(inverso);
        QVERIFY(QLineF(g, gi).length() <= 1e-6);
        // O centroide analítico bate com o da poligonal fina.
        const double tolerancia = std::max(1e-5, 1e-6 * std::sqrt(area));
        QVERIFY2(QLineF(g, centroideFino(contorno)).length() <= tolerancia,
                 qPrintable(QStringLiteral("%1 %2").arg(QLineF(g, centroideFino(contorno)).length())));
    }

    void centroideDoMeioDisco()
    {
        const QPointF g = Loteamento::centroide(meioDisco(6));
        QVERIFY(std::fabs(g.x()) < 1e-12);
        QVERIFY(std::fabs(g.y() - 4 * 6 / (3 * M_PI)) < 1e-12);
    }

    void elementosDoArco()
    {
        const Contorno c = loteDeEsquina(utm);
        const Loteamento::Arco a = Loteamento::arco(Loteamento::lado(c, 2));
        QVERIFY(QLineF(a.centro, utm + QPointF(3, 16)).length() < 1e-9);
        QCOMPARE(qRound64(a.raio * 1e9), qint64(9'000'000'000));
        QVERIFY(std::fabs(a.anguloCentral - M_PI / 2) < 1e-12);
        QVERIFY(std::fabs(a.corda - 9 * M_SQRT2) < 1e-9);
        QVERIFY(std::fabs(a.desenvolvimento - 9 * M_PI / 2) < 1e-9);
        // Metade do caminho: o ponto a 45° e a tangente a 135°.
        const Loteamento::Lado l = Loteamento::lado(c, 2);
        const QPointF meio = Loteamento::pontoNoLado(l, a.desenvolvimento / 2);
        QVERIFY(QLineF(meio, utm + QPointF(3 + 9 * M_SQRT1_2, 16 + 9 * M_SQRT1_2)).length() < 1e-9);
        const QPointF t = Loteamento::direcaoNoLado(l, a.desenvolvimento / 2);
        QVERIFY(QLineF(t, QPointF(-M_SQRT1_2, M_SQRT1_2)).length() < 1e-12);
        QVERIFY(std::fabs(Loteamento::posicaoNoLado(l, meio + (meio - a.centro)) - a.desenvolvimento / 2) < 1e-9);
        // Um pedaço do arco é arco do mesmo círculo.
        const Loteamento::Arco p = Loteamento::arco(Loteamento::trechoDoLado(l, 1, 5));
        QVERIFY(std::fabs(p.raio - 9) < 1e-9);
        QVERIFY(std::fabs(p.desenvolvimento - 4) < 1e-9);
        QVERIFY(QLineF(p.centro, a.centro).length() < 1e-9);
    }

    void contem_data()
    {
        QTest::addColumn<Contorno>("contorno");
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<bool>("dentro");

        const Contorno esquina = loteDeEsquina(utm);
        // Entre a corda (12,16)–(3,25) e o arco: dentro do lote de verdade.
        QTest::newRow("entre a corda e o arco") << esquina << utm + QPointF(10, 21) << true;
        QTest::newRow("fora do arco, dentro da caixa") << esquina << utm + QPointF(11.5, 24.5) << false;
        QTest::newRow("no miolo do lote") << esquina << utm + QPointF(6, 10) << true;
        QTest::newRow("fora") << esquina << utm + QPointF(13, 10) << false;
        const Contorno concavo = quadradoConcavo();
        QTest::newRow("entre a corda e o arco côncavo") << concavo << QPointF(10, 19) << false;
        QTest::newRow("abaixo do arco côncavo") << concavo << QPointF(10, 15) << true;
        QTest::newRow("centro do disco") << disco(utm, 5) << utm << true;
        QTest::newRow("perto da borda do disco") << disco(utm, 5) << utm + QPointF(0, 4.99) << true;
        QTest::newRow("fora do disco") << disco(utm, 5) << utm + QPointF(3.6, 3.6) << false;
        QTest::newRow("meio disco por cima") << meioDisco(10) << QPointF(0, 9.9) << true;
        QTest::newRow("meio disco por baixo") << meioDisco(10) << QPointF(0, -0.1) << false;
    }

    void contem()
    {
        QFETCH(Contorno, contorno);
        QFETCH(QPointF, ponto);
        QFETCH(bool, dentro);
        QCOMPARE(Loteamento::contem(contorno, ponto), dentro);
        // O mesmo ponto contra a poligonal fina.
        QCOMPARE(Loteamento::contem(Loteamento::poligonal(contorno, 1e-6), ponto), dentro);
        // E a caixa de busca nunca deixa de fora um ponto de dentro.
        if (dentro)
            QVERIFY(Loteamento::contem(Loteamento::caixaDeBusca(contorno), ponto));
    }

    void caixaCobreOArco()
    {
        const Loteamento::Caixa c = Loteamento::caixaDeBusca(disco(QPointF(100, 200), 5));
        QVERIFY(c.x0 <= 95 && c.x0 > 94.99 && c.x1 >= 105 && c.x1 < 105.01);
        QVERIFY(c.y0 <= 195 && c.y0 > 194.99 && c.y1 >= 205 && c.y1 < 205.01);
    }

    void distanciaELadoMaisProximo()
    {
        const Contorno c = loteDeEsquina(utm);
        // A 1 m do arco, para fora, na bissetriz: a distância é 1 e o lado mais perto é o arco.
        const QPointF fora = utm + QPointF(3, 16) + 10 * QPointF(M_SQRT1_2, M_SQRT1_2);
        QCOMPARE(Loteamento::ladoMaisProximo(c, fora), 2);
        QVERIFY(std::fabs(Loteamento::distancia(Loteamento::lado(c, 2), fora) - 1) < 1e-9);
        // Pela corda seria mais perto: 10 − 9·cos 45° contra 1.
        QVERIFY(std::fabs(Loteamento::distancia(Loteamento::Lado{utm + QPointF(12, 16), utm + QPointF(3, 25)}, fora)
                          - (10 - 9 * M_SQRT1_2))
                < 1e-9);
        // Além da ponta do arco, a ponta é o ponto mais perto.
        const QPointF alem = utm + QPointF(14, 14);
        QVERIFY(QLineF(Loteamento::pontoMaisProximo(Loteamento::lado(c, 2), alem), utm + QPointF(12, 16)).length()
                < 1e-9);
        Contorno fechada = c;
        fechada.pontos.push_back(fechada.pontos.front());
        fechada.bojos.push_back(0);
        QVERIFY(std::fabs(Loteamento::distanciaAPolilinha(fechada, fora) - 1) < 1e-9);
    }

    void recorteCortaOArco_data()
    {
        QTest::addColumn<double>("nivel");
        QTest::addColumn<double>("abaixo");

        // Parte de y <= nível do lote de esquina: 12 × 16, mais a faixa de 16 ao nível,
        // onde a largura é 3 + sqrt(81 − (y − 16)²).
        for (double nivel : {18.0, 20.0, 24.5}) {
            const double t = nivel - 16;
            const double integral = (t * std::sqrt(81 - t * t) + 81 * std::asin(t / 9)) / 2;
            QTest::addRow("y <= %g", nivel) << nivel << 12 * 16 + 3 * t + integral;
        }
        QTest::newRow("abaixo do arco") << 10.0 << 120.0;
    }

    void recorteCortaOArco()
    {
        QFETCH(double, nivel);
        QFETCH(double, abaixo);
        for (const QPointF origem : {QPointF(), utm}) {
            const Contorno c = loteDeEsquina(origem);
            const double c0 = nivel + origem.y();
            const Contorno baixo = Loteamento::recortar(c, QPointF(0, 1), c0, true);
            const Contorno alto = Loteamento::recortar(c, QPointF(0, 1), c0, false);
            QVERIFY2(std::fabs(Loteamento::area(baixo) - abaixo) < 1e-6,
                     qPrintable(QString::number(Loteamento::area(baixo), 'f', 9)));
            QVERIFY(std::fabs(Loteamento::area(baixo) + Loteamento::area(alto) - areaDaEsquina) < 1e-6);
            // O nível que dá essa área é o mesmo nível.
            QVERIFY(std::fabs(Loteamento::posicaoPorArea(c, QPointF(0, 1), abaixo) - c0) < 1e-6);
        }
    }

    // O círculo corta o quadrado e o lote de esquina; a volta é pelo próprio círculo.
    void recortePorCirculo_data()
    {
        QTest::addColumn<Contorno>("contorno");
        QTest::addColumn<QPointF>("centro");
        QTest::addColumn<double>("raio");
        QTest::addColumn<double>("dentro");
        const Contorno quadrado{{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, {}};
        // Sem cruzamento o recorte não inventa o disco solto: o quadrado fica todo do lado de fora.
        QTest::newRow("círculo solto no quadrado") << quadrado << QPointF() << 5.0 << 0.0;
        QTest::newRow("quadrado dentro do círculo") << quadrado << QPointF() << 20.0 << 400.0;
        // Círculo de raio 10 no canto (10, 10): um quarto dele cai no quadrado.
        QTest::newRow("quarto no canto") << quadrado << QPointF(10, 10) << 10.0 << M_PI * 25;
        // Centro do arco da esquina, raio 10: referência por faixas horizontais finas
        // (largura do lote na altura y ∩ corda do círculo na altura y).
        double faixas = 0;
        const int passos = 200000;
        for (int k = 0; k < passos; ++k) {
            const double y = 6 + 20.0 * (k + 0.5) / passos;
            const double largura = y <= 16 ? 12 : (y <= 25 ? 3 + std::sqrt(81 - (y - 16) * (y - 16)) : 0);
            const double meia = std::sqrt(std::max(0.0, 100 - (y - 16) * (y - 16)));
            faixas += std::max(0.0, std::min(largura, 3 + meia) - std::max(0.0, 3 - meia)) * 20.0 / passos;
        }
        QTest::newRow("lote de esquina") << loteDeEsquina() << QPointF(3, 16) << 10.0 << faixas;
    }

    void recortePorCirculo()
    {
        QFETCH(Contorno, contorno);
        QFETCH(QPointF, centro);
        QFETCH(double, raio);
        QFETCH(double, dentro);
        const Contorno a = Loteamento::recortarPorCirculo(contorno, centro, raio, true);
        const Contorno b = Loteamento::recortarPorCirculo(contorno, centro, raio, false);
        QVERIFY(std::fabs(Loteamento::area(a) + Loteamento::area(b) - Loteamento::area(contorno)) < 1e-6);
        QVERIFY2(std::fabs(Loteamento::area(a) - dentro) < 1e-4,
                 qPrintable(QString::number(Loteamento::area(a), 'f', 9)));
        // Todo ponto do pedaço de dentro está a menos do raio do centro.
        for (const QPointF& p : Loteamento::poligonal(a, 0.001))
            QVERIFY(QLineF(p, centro).length() <= raio + 1e-6);
    }

    void recorteSemArcosIgualAoReto()
    {
        const TestePoligonos::Poligono p = {{0, 0}, {12.347, 0.213}, {12.911, 27.482}, {-0.386, 26.973}};
        const Contorno c{p, {}};
        const QPointF d(0.6, 0.8);
        QCOMPARE(Loteamento::recortar(c, d, 9.5, true).pontos, Loteamento::recortar(p, d, 9.5, true));
        QCOMPARE(Loteamento::posicaoPorArea(c, d, 100), Loteamento::posicaoPorArea(p, d, 100));
        QCOMPARE(Loteamento::area(c), Loteamento::area(p));
        QCOMPARE(Loteamento::centroide(c), Loteamento::centroide(p));
    }

    // Polígonos estrelados com bojos quaisquer (até arcos que se cruzam): área
    // e paridade iguais às da poligonal muito fina, longe da borda.
    void aleatoriosIguaisAPoligonalFina()
    {
        QRandomGenerator gerador(20261217);
        for (int caso = 0; caso < 300; ++caso) {
            Contorno c;
            const int n = 3 + gerador.bounded(6);
            const QPointF centro = caso % 2 ? utm : QPointF();
            for (int k = 0; k < n; ++k) {
                const double ang = 2 * M_PI * (k + 0.8 * gerador.generateDouble()) / n;
                const double r = 10 + 40 * gerador.generateDouble();
                c.pontos.push_back(centro + r * QPointF(std::cos(ang), std::sin(ang)));
                c.bojos.push_back(gerador.bounded(3) == 0 ? 0.0 : 2.4 * gerador.generateDouble() - 1.2);
            }
            const std::vector<QPointF> fina = Loteamento::poligonal(c, 1e-6);
            // A poligonal para em 1024 cordas por arco: a diferença fica em centésimos.
            QVERIFY2(std::fabs(Loteamento::areaComSinal(c) - Loteamento::areaComSinal(fina)) <= 0.02,
                     qPrintable(QStringLiteral("caso %1: %2 × %3").arg(caso).arg(Loteamento::areaComSinal(c), 0, 'f', 6).arg(Loteamento::areaComSinal(fina), 0, 'f', 6)));
            const Loteamento::Caixa caixa = Loteamento::caixaDeBusca(c);
            for (int k = 0; k < 40; ++k) {
                const QPointF p = centro + QPointF(140 * gerador.generateDouble() - 70, 140 * gerador.generateDouble() - 70);
                if (Loteamento::distanciaAPolilinha(fina, p) < 1e-3)
                    continue;
                const bool dentro = Loteamento::contem(c, p);
                QCOMPARE(dentro, Loteamento::contem(fina, p));
                if (dentro)
                    QVERIFY(Loteamento::contem(caixa, p));
            }
        }
    }

    void poligonalSegueAFlecha()
    {
        const Contorno c = loteDeEsquina(utm);
        const std::vector<QPointF> pts = Loteamento::poligonal(c, 0.005);
        QCOMPARE(pts.front(), c.pontos.front());
        const QPointF centro = utm + QPointF(3, 16);
        int noArco = 0;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const QPointF meio = (pts[i] + pts[i + 1]) / 2;
            const double r = QLineF(centro, meio).length();
            if (r > 8 && r < 9.01) {
                ++noArco;
                QVERIFY(9 - r <= 0.005 + 1e-9);
            }
        }
        QVERIFY(noArco > 4);
        // A área da poligonal fica abaixo da verdadeira por menos que flecha × desenvolvimento.
        const double falta = areaDaEsquina - Loteamento::area(pts);
        QVERIFY(falta > 0 && falta < 0.005 * 9 * M_PI / 2);
    }
};

QTEST_GUILESS_MAIN(TstArcos)
#include "tst_arcos.moc"
