// A frase de localização: quadras com duas, três e quatro ruas, esquina em
// curva e chanfrada, o lote na própria esquina, e os motivos quando não sai.
#include "memorial/localizacao.h"
#include "memorial/lotememorial.h"

#include <QTest>

#include <algorithm>

using namespace LoteMemorial;

Q_DECLARE_METATYPE(Loteamento::Contorno)

namespace {

std::vector<QPointF> retangulo(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Quadra A de 100 m por 50 m, a Rua das Flores ao sul.
Loteamento::Contorno quadraReta() { return {retangulo(0, 0, 100, 50), {}}; }

// A mesma com a esquina sudoeste em arco de raio 9 m (anti-horária).
Loteamento::Contorno quadraComCurva()
{
    return {{{9, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 9}}, {0, 0, 0, 0, 0.41421356237309503}};
}

// A mesma com a esquina sudoeste chanfrada em 5 m (horária).
Loteamento::Contorno quadraChanfrada() { return {{{0, 5}, {0, 50}, {100, 50}, {100, 0}, {5, 0}}, {}}; }

const NomeRua kSul{QStringLiteral("Rua das Flores"), {50, -5}};
const NomeRua kOeste{QStringLiteral("Rua Projetada 2"), {-5, 25}};
const NomeRua kLeste{QStringLiteral("Rua Projetada 3"), {105, 25}};
const NomeRua kNorte{QStringLiteral("Av. Brasil"), {50, 55}};

// O leito da rua em volta do texto: uma faixa de 15 m ao longo do lado da quadra.
std::vector<QPointF> leitoDa(const NomeRua& rua)
{
    if (rua.posicao.y() < 0)
        return retangulo(-15, -15, 115, 0);
    if (rua.posicao.y() > 50)
        return retangulo(-15, 50, 115, 65);
    return rua.posicao.x() < 0 ? retangulo(-15, 0, 0, 50) : retangulo(100, 0, 115, 50);
}

} // namespace

class TstLocalizacao : public QObject {
    Q_OBJECT
private slots:
    void localizar_data();
    void localizar();
};

void TstLocalizacao::localizar_data()
{
    QTest::addColumn<Loteamento::Contorno>("quadra");
    QTest::addColumn<double>("x0"); // o lote vai de x0 a x0 + 12 na borda sul, 25 m de fundo
    QTest::addColumn<QList<NomeRua>>("ruas");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("motivo");

    const QList<NomeRua> quatro = {kSul, kOeste, kLeste, kNorte};
    const QString flores = QStringLiteral("situado na quadra A, com frente para a Rua das Flores, ");
    QTest::newRow("quatro ruas, perto da oeste")
        << quadraReta() << 24.0 << quatro << flores + QStringLiteral("distante 24,00 m da esquina com a Rua Projetada 2")
        << QString();
    QTest::newRow("quatro ruas, perto da leste")
        << quadraReta() << 70.0 << quatro << flores + QStringLiteral("distante 18,00 m da esquina com a Rua Projetada 3")
        << QString();
    QTest::newRow("três ruas: sem a oeste, a esquina é a leste")
        << quadraReta() << 24.0 << QList<NomeRua>{kSul, kLeste, kNorte}
        << flores + QStringLiteral("distante 64,00 m da esquina com a Rua Projetada 3") << QString();
    QTest::newRow("duas ruas: o canto leste não é esquina")
        << quadraReta() << 70.0 << QList<NomeRua>{kSul, kOeste}
        << flores + QStringLiteral("distante 70,00 m da esquina com a Rua Projetada 2") << QString();
    QTest::newRow("esquina em curva: até o encontro dos alinhamentos")
        << quadraComCurva() << 24.0 << quatro
        << flores + QStringLiteral("distante 24,00 m da esquina com a Rua Projetada 2") << QString();
    QTest::newRow("esquina chanfrada, quadra horária")
        << quadraChanfrada() << 24.0 << quatro
        << flores + QStringLiteral("distante 24,00 m da esquina com a Rua Projetada 2") << QString();
    QTest::newRow("o lote na esquina")
        << quadraReta() << 0.0 << quatro << flores + QStringLiteral("na esquina com a Rua Projetada 2") << QString();
    QTest::newRow("o lote da esquina em curva")
        << quadraComCurva() << 0.0 << quatro << flores + QStringLiteral("na esquina com a Rua Projetada 2") << QString();
    // O nome da transversal vale a qualquer distância ao longo dela; o de
    // menor distância ganha, esteja onde estiver na lista.
    const NomeRua longe{QStringLiteral("Rua Longe"), {-5, 900}};
    const NomeRua menosLonge{QStringLiteral("Rua Menos Longe"), {-5, 160}};
    QTest::newRow("nome da transversal longe, ao longo dela")
        << quadraReta() << 24.0 << QList<NomeRua>{kSul, longe, kLeste, kNorte}
        << flores + QStringLiteral("distante 24,00 m da esquina com a Rua Longe") << QString();
    QTest::newRow("dois nomes ao longo da transversal: o mais perto")
        << quadraReta() << 24.0 << QList<NomeRua>{kSul, longe, kLeste, menosLonge, kNorte}
        << flores + QStringLiteral("distante 24,00 m da esquina com a Rua Menos Longe") << QString();
    QTest::newRow("sem quadra desenhada")
        << Loteamento::Contorno{retangulo(500, 500, 600, 550), {}} << 24.0 << quatro << QString()
        << QStringLiteral("nenhuma quadra desenhada em volta do lote");
    QTest::newRow("frente sem nome de rua")
        << quadraReta() << 24.0 << QList<NomeRua>{kOeste} << QString()
        << QStringLiteral("a frente não dá para uma rua com nome escrito no desenho");
    QTest::newRow("nenhuma esquina com nome")
        << quadraReta() << 24.0 << QList<NomeRua>{kSul} << QString()
        << QStringLiteral("nenhuma esquina com rua de nome escrito ao longo da Rua das Flores");
}

void TstLocalizacao::localizar()
{
    QFETCH(Loteamento::Contorno, quadra);
    QFETCH(double, x0);
    QFETCH(QList<NomeRua>, ruas);
    QFETCH(QString, frase);
    QFETCH(QString, motivo);
    const std::vector<NomeRua> nomes(ruas.begin(), ruas.end());
    // O lote 03 entre os vizinhos da fileira sul e um lote que ocupa a fileira
    // norte: só a frente dá para a rua.
    // Na quadra com a esquina em curva, o lote do canto segue o arco.
    const bool daCurva = x0 == 0 && !quadra.bojos.empty();
    const LoteEntrada doCanto = daCurva ? LoteEntrada{{{0, 9}, {9, 0}, {12, 0}, {12, 25}, {0, 25}},
                                                      QStringLiteral("Lote 3 Quadra A"), false,
                                                      {quadra.bojos.back(), 0, 0, 0, 0}}
                                        : LoteEntrada{retangulo(x0, 0, x0 + 12, 25), QStringLiteral("Lote 3 Quadra A")};
    std::vector<LoteEntrada> lotes = {doCanto,
                                      {retangulo(x0 + 12, 0, 100, 25), QStringLiteral("Lote 5 Quadra A")},
                                      {retangulo(0, 25, 100, 50), QStringLiteral("Lote 9 Quadra A")}};
    if (x0 > 0)
        lotes.push_back({retangulo(0, 0, x0, 25), QStringLiteral("Lote 1 Quadra A")});
    // O leito de cada rua com nome, com o nome dentro.
    std::vector<AreaVizinha> leitos;
    for (const NomeRua& r : nomes)
        leitos.push_back({leitoDa(r), QStringLiteral("Sistema Viário"), true});
    std::vector<Memorial> ms = gerar(lotes, leitos, nomes, {});
    const auto tres = std::find_if(ms.begin(), ms.end(), [](const Memorial& m) { return m.lote == QLatin1String("03"); });
    QVERIFY(tres != ms.end());
    std::rotate(ms.begin(), tres, tres + 1);
    const Localizacao l = LoteMemorial::localizar(ms.front(), {quadra}, nomes);
    QCOMPARE(l.frase, frase);
    QCOMPARE(l.motivo, motivo);

    // Parada no segundo lote: nada volta; sem parar, um motivo por lote e o
    // avanço conta todos.
    std::vector<Memorial> parados = ms;
    QVERIFY(localizarTodos(parados, {quadra}, nomes, [](qint64 feito, qint64) { return feito < 1; }).empty());
    qint64 vistos = -1;
    const auto contar = [&vistos](qint64 feito, qint64 total) {
        vistos = feito;
        return feito < total;
    };
    // No texto corrido, logo depois do lote.
    const std::vector<QString> motivos = localizarTodos(ms, {quadra}, nomes, contar);
    QCOMPARE(motivos.size(), ms.size());
    QCOMPARE(vistos, qint64(ms.size()) - 1);
    QCOMPARE(motivos.front(), motivo);
    if (!frase.isEmpty())
        QVERIFY(textoCorrido(ms.front(), {}).startsWith(
            QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo lote 03 da quadra A, ") + frase
            + QStringLiteral(", com as seguintes medidas")));
}

QTEST_GUILESS_MAIN(TstLocalizacao)
#include "tst_localizacao.moc"
