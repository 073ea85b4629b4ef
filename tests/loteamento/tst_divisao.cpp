// Divisão da quadra em lotes: casos conhecidos, mensagens na ordem das
// verificações e propriedades que valem em qualquer quadra (os lotes somam a
// quadra, ficam dentro dela e são os mesmos em UTM e perto da origem).
#include "loteamento/geometria_p.h"
#include "loteamento/loteamento.h"
#include "poligonos.h"

#include <QtTest>

using namespace TestePoligonos;
using Loteamento::Parametros;

Q_DECLARE_METATYPE(Loteamento::Parametros)

namespace {

using Loteamento::ModoDivisao;
constexpr ModoDivisao quantidade = ModoDivisao::Quantidade;
constexpr ModoDivisao frente = ModoDivisao::Frente;
constexpr ModoDivisao area = ModoDivisao::Area;

// O valor vai para o campo do modo; os outros ficam no padrão.
Parametros parametros(ModoDivisao modo, double valor, bool duasFileiras = false, int ladoFrente = 0)
{
    Parametros p;
    p.modo = modo;
    p.ladoFrente = ladoFrente;
    p.duasFileiras = duasFileiras;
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
const Poligono emL = {{0, 0}, {80, 0}, {80, 25}, {30, 25}, {30, 60}, {0, 60}};
const Poligono frenteCurta = {{0, 0}, {20, 0}, {70, 60}, {-40, 55}};
const Poligono quaseColinear = {{0, 0}, {50, 1e-4}, {100, 0}, {100, 30}, {0, 30}};
const Poligono tocaNumPonto = {{0, 0}, {40, 0}, {40, 30}, {80, 30}, {80, 60}, {40, 60}, {40, 30}, {0, 30}};

// Extensão do polígono ao longo de uma direção.
double extensao(const Poligono& p, QPointF d)
{
    double lo = 1e300, hi = -1e300;
    for (const QPointF& v : p) {
        lo = std::min(lo, QPointF::dotProduct(d, v));
        hi = std::max(hi, QPointF::dotProduct(d, v));
    }
    return hi - lo;
}

bool contemVertice(const Poligono& p, QPointF v)
{
    return std::any_of(p.begin(), p.end(), [&](QPointF w) { return QLineF(v, w).length() < 1e-6; });
}

QString texto(double v)
{
    return QString::number(v, 'g', 17);
}

} // namespace

class TstDivisao : public QObject {
    Q_OBJECT

private slots:
    void casos_data()
    {
        QTest::addColumn<Poligono>("quadra");
        QTest::addColumn<Parametros>("p");
        QTest::addColumn<QList<double>>("areas");
        QTest::addColumn<QList<double>>("frentes");
        QTest::addColumn<double>("tolerancia");
        const Poligono q100x30 = retangulo(100, 30);
        QTest::newRow("100×30 pela frente de 10")
            << q100x30 << parametros(frente, 10) << QList<double>(10, 300) << QList<double>(10, 10) << 1e-9;
        QTest::newRow("100×30 pela frente de 12, o último fica com a sobra")
            << q100x30 << parametros(frente, 12) << QList<double>{360, 360, 360, 360, 360, 360, 360, 480}
            << QList<double>{12, 12, 12, 12, 12, 12, 12, 16} << 1e-9;
        QTest::newRow("100×30 pela frente de 25, sem sobra")
            << q100x30 << parametros(frente, 25) << QList<double>(4, 750) << QList<double>(4, 25) << 1e-9;
        // 64,8 / 5,4 dá 11,999999999999998 em ponto flutuante: ainda são 12 lotes.
        QTest::newRow("64,8 pela frente de 5,4, divisão inexata")
            << retangulo(64.8, 30) << parametros(frente, 5.4) << QList<double>(12, 162) << QList<double>(12, 5.4) << 1e-9;
        QTest::newRow("100×30 em 4 lotes de áreas iguais")
            << q100x30 << parametros(quantidade, 4) << QList<double>(4, 750) << QList<double>(4, 25) << 1e-9;
        QTest::newRow("100×30 em 1 lote")
            << q100x30 << parametros(quantidade, 1) << QList<double>{3000} << QList<double>{100} << 1e-9;
        QTest::newRow("100×30 pela área de 700, o último fica com a sobra")
            << q100x30 << parametros(area, 700) << QList<double>{700, 700, 700, 900}
            << QList<double>{70.0 / 3, 70.0 / 3, 70.0 / 3, 30} << 1e-9;
        QTest::newRow("100×60 em duas fileiras de 5, frentes do fundo no fundo")
            << retangulo(100, 60) << parametros(quantidade, 5, true) << QList<double>(10, 600)
            << QList<double>(10, 20) << 1e-9;
        QTest::newRow("frente no lado de cima")
            << q100x30 << parametros(frente, 40, false, 2) << QList<double>{1200, 1800} << QList<double>{40, 60}
            << 1e-9;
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
        for (const QPointF origem : {QPointF(), utm}) {
            const Loteamento::Resultado r = Loteamento::dividirQuadra(transladar(quadra, origem), p);
            QVERIFY2(r.ok, qPrintable(r.erro));
            QCOMPARE(int(r.lotes.size()), int(areas.size()));
            for (int i = 0; i < areas.size(); ++i) {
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
        const Loteamento::Resultado r = Loteamento::dividirQuadra(retangulo(100, 60, utm), parametros(quantidade, 5, true));
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(int(r.lotes.size()), 10);
        for (int i = 0; i < 10; ++i) {
            const Loteamento::Lote& lote = r.lotes[i];
            const bool frente = i < 5;
            const double x = frente ? 10 + 20 * i : 90 - 20 * (i - 5);
            QCOMPARE(lote.fileira, frente ? 1 : 2);
            QVERIFY(QLineF(lote.centroide - utm, QPointF(x, frente ? 15 : 45)).length() < 1e-6);
            // A frente do lote do fundo está no lado do fundo da quadra.
            const QPointF rua = frente ? QPointF(x, 0) : QPointF(x, 60);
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
        const int n = int(quadra.size());
        const QPointF P = quadra[ladoFrente];
        const QPointF Q = quadra[(ladoFrente + 1) % n];
        const Loteamento::Resultado r = Loteamento::dividirQuadra(quadra, parametros(frente, 10, false, ladoFrente));
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(contemVertice(r.lotes.front().pontos, P));

        // Mesmo lado físico no contorno invertido.
        const Poligono inv = invertido(quadra);
        const int ladoInvertido = (2 * n - ladoFrente - 2) % n;
        QCOMPARE(inv[ladoInvertido], Q);
        const Loteamento::Resultado ri = Loteamento::dividirQuadra(inv, parametros(frente, 10, false, ladoInvertido));
        QVERIFY2(ri.ok, qPrintable(ri.erro));
        QVERIFY(contemVertice(ri.lotes.front().pontos, Q));
    }

    void erros_data()
    {
        QTest::addColumn<Poligono>("quadra");
        QTest::addColumn<Parametros>("p");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<double>("areaQuadra");
        const Poligono q = retangulo(100, 30);
        const Poligono semArea = {{0, 0}, {5, 0}, {10, 0}};
        const Poligono gravata = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
        const Poligono repetido = {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
        const Poligono triangulo = {{0, 0}, {100, 0}, {50, 50}};
        const QString fechado = "A quadra precisa ser um polígono fechado.";
        const QString semAreaMsg = "A quadra não tem área.";
        const QString lado = "Escolha o lado da frente.";
        const QString curto = "O lado da frente é muito curto.";
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("vazia") << Poligono{} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("um vértice") << Poligono{{1, 1}} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("dois vértices") << Poligono{{0, 0}, {10, 0}} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("três vezes o mesmo vértice") << Poligono{{3, 3}, {3, 3}, {3, 3}} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("fechado com dois vértices") << Poligono{{0, 0}, {10, 0}, {0, 0}} << parametros(frente, 10) << fechado << 0.0;
        QTest::newRow("polígono antes do lado") << Poligono{{0, 0}, {10, 0}} << parametros(frente, 0, false, -1) << fechado << 0.0;
        QTest::newRow("colinear") << semArea << parametros(frente, 10) << semAreaMsg << 0.0;
        QTest::newRow("gravata que se cruza") << gravata << parametros(frente, 10) << semAreaMsg << 0.0;
        QTest::newRow("área antes do lado") << semArea << parametros(frente, 10, false, 99) << semAreaMsg << 0.0;
        QTest::newRow("lado igual a n") << q << parametros(frente, 10, false, 4) << lado << 3000.0;
        QTest::newRow("lado negativo") << q << parametros(frente, 10, false, -1) << lado << 3000.0;
        QTest::newRow("lado antes da frente zero") << q << parametros(frente, 0, false, 4) << lado << 3000.0;
        QTest::newRow("vértice repetido faz lado de comprimento zero") << repetido << parametros(frente, 10, false, 1) << curto << 100.0;
        QTest::newRow("lado curto antes da frente zero") << repetido << parametros(frente, 0, false, 1) << curto << 100.0;
        QTest::newRow("frente zero") << q << parametros(frente, 0) << "Informe a frente do lote." << 3000.0;
        QTest::newRow("frente negativa") << q << parametros(frente, -5) << "Informe a frente do lote." << 3000.0;
        QTest::newRow("frente não numérica") << q << parametros(frente, nan) << "Informe a frente do lote." << 3000.0;
        QTest::newRow("frente maior que a quadra") << q << parametros(frente, 100.5) << "A frente pedida é maior que a quadra." << 3000.0;
        QTest::newRow("área zero") << q << parametros(area, 0) << "Informe a área do lote." << 3000.0;
        QTest::newRow("área negativa") << q << parametros(area, -250) << "Informe a área do lote." << 3000.0;
        QTest::newRow("área maior que a quadra") << q << parametros(area, 3000.5) << "A área pedida é maior que a quadra." << 3000.0;
        QTest::newRow("quantidade zero") << q << parametros(quantidade, 0) << "Informe a quantidade de lotes." << 3000.0;
        QTest::newRow("quantidade negativa") << q << parametros(quantidade, -3) << "Informe a quantidade de lotes." << 3000.0;
        QTest::newRow("frente zero em duas fileiras") << q << parametros(frente, 0, true) << "Informe a frente do lote." << 3000.0;
        // Fileira da frente com 100 m, a do fundo com 70,7 m: a segunda falha e derruba tudo.
        QTest::newRow("fileira do fundo estreita demais") << triangulo << parametros(frente, 80, true)
                                                          << "A frente pedida é maior que a quadra." << 2500.0;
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
        QTest::newRow("padrão da lei") << 125.0 << 5.0 << true << true;
        QTest::newRow("igual ao lote") << 300.0 << 10.0 << true << true;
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
        QVERIFY(std::fabs(r.areaQuadra - Loteamento::area(quadra)) < 1e-9);

        double soma = 0;
        int fileiraAnterior = 1;
        for (const Loteamento::Lote& lote : r.lotes) {
            QVERIFY(lote.pontos.size() >= 4);
            QCOMPARE(lote.pontos.front(), lote.pontos.back());
            QVERIFY(std::fabs(lote.area - Loteamento::area(lote.pontos)) < 1e-9);
            QVERIFY(QLineF(lote.centroide, Loteamento::centroide(lote.pontos)).length() < 1e-9);
            for (const QPointF& v : lote.pontos)
                QVERIFY2(dentroOuSobre(v, quadra, 1e-6), qPrintable(QStringLiteral("%1, %2").arg(v.x()).arg(v.y())));
            QVERIFY(lote.fileira == fileiraAnterior || lote.fileira == fileiraAnterior + 1);
            QVERIFY(lote.fileira <= (p.duasFileiras ? 2 : 1));
            fileiraAnterior = lote.fileira;
            QCOMPARE(lote.areaOk, lote.area + 1e-6 >= p.areaMinima);
            QCOMPARE(lote.frenteOk, lote.frente + 1e-6 >= p.frenteMinima);
            QVERIFY(lote.frente >= 0);
            soma += lote.area;
        }
        QVERIFY2(std::fabs(soma - r.areaQuadra) < 1e-6 * r.areaQuadra, qPrintable(texto(soma - r.areaQuadra)));
        QCOMPARE(fileiraAnterior, p.duasFileiras ? 2 : 1);

        // Por modo: todos os lotes, menos o último de cada fileira, seguem o pedido.
        const QPointF P = quadra[p.ladoFrente];
        const QPointF Q = quadra[(p.ladoFrente + 1) % Loteamento::aberto(quadra).size()];
        const QPointF u = (Q - P) / QLineF(P, Q).length();
        for (std::size_t i = 0; i + 1 < r.lotes.size(); ++i) {
            const Loteamento::Lote& lote = r.lotes[i];
            const bool ultimoDaFileira = r.lotes[i + 1].fileira != lote.fileira;
            if (p.modo == quantidade)
                QVERIFY(std::fabs(lote.area - r.lotes[i + 1].area) < 1e-6 || ultimoDaFileira);
            else if (p.modo == area && !ultimoDaFileira)
                QVERIFY(std::fabs(lote.area - p.area) < 1e-6);
            else if (p.modo == frente && !ultimoDaFileira)
                QVERIFY(std::fabs(extensao(lote.pontos, u) - p.frente) < 1e-6);
        }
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
            QVERIFY(QLineF(a.centroide + utm, b.centroide).length() < 1e-6);
            QCOMPARE(a.pontos.size(), b.pontos.size());
            for (std::size_t j = 0; j < a.pontos.size(); ++j)
                QVERIFY(QLineF(a.pontos[j] + utm, b.pontos[j]).length() < 1e-6);
        }
    }
};

QTEST_GUILESS_MAIN(TstDivisao)
#include "tst_divisao.moc"
