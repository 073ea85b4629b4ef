// Escolha da quadra pelo clique, sem desenho: a quadra na divisa, o menor
// polígono que contém o clique, os lotes atravessados e as recusas.
#include "loteamento/loteamento.h"
#include "poligonos.h"

#include <QtTest>

using namespace TestePoligonos;
using Loteamento::PoligonoDaEscolha;

namespace {

PoligonoDaEscolha poligono(Poligono pontos, int categoria, bool deQuadras = false)
{
    pontos.push_back(pontos.front()); // fechado, como o desenho entrega
    return {{pontos, {}}, categoria, deQuadras};
}

// Gleba com uma quadra dividida em dois lotes, uma quadra sem lotes dentro de
// um polígono sem categoria, e dois lotes soltos (sem quadra em volta).
std::vector<PoligonoDaEscolha> cena()
{
    return {poligono(retangulo(300, 200), Loteamento::Gleba),                                  // 0
            poligono(retangulo(100, 40, {20, 20}), Loteamento::Nenhuma, true),                 // 1 quadra A
            poligono(retangulo(50, 40, {20, 20}), Loteamento::Lotes),                          // 2 lote de A
            poligono(retangulo(50, 40, {70, 20}), Loteamento::Lotes),                          // 3 lote de A
            poligono(retangulo(120, 60, {150, 20}), Loteamento::Nenhuma),                      // 4 sem categoria
            poligono(retangulo(100, 40, {160, 30}), Loteamento::Nenhuma, true),                // 5 quadra B
            poligono(retangulo(30, 30, {20, 120}), Loteamento::Lotes),                         // 6 lote solto
            poligono(retangulo(30, 30, {60, 120}), 42),                                        // 7 categoria estranha
            poligono(retangulo(80, 30, {20, 160}), Loteamento::Nenhuma, true),                 // 8 quadra C
            poligono(retangulo(40, 30, {20, 160}), Loteamento::Nenhuma, true)};                // 9 pedaço de C
}

} // namespace

class TstEscolhaQuadra : public QObject {
    Q_OBJECT

private slots:
    void escolha_data()
    {
        QTest::addColumn<QPointF>("clique");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("recusada");
        QTest::addColumn<int>("lotesDentro");
        QTest::newRow("dentro de um lote: a quadra dele") << QPointF(40, 40) << 1 << -1 << 2;
        QTest::newRow("na rua, a 1,5 m da frente") << QPointF(60, 18.5) << 1 << -1 << 2;
        QTest::newRow("na rua, a 3 m da frente: a gleba") << QPointF(60, 17) << -1 << int(Loteamento::Gleba) << 0;
        QTest::newRow("quadra dentro de polígono sem categoria: a menor") << QPointF(210, 50) << 5 << -1 << 0;
        QTest::newRow("no polígono sem categoria, fora da quadra") << QPointF(155, 25) << 4 << -1 << 0;
        QTest::newRow("polígono sem categoria longe de quadra") << QPointF(265, 75) << 4 << -1 << 0;
        QTest::newRow("lote sem quadra em volta: recusa como lote") << QPointF(35, 135) << -1 << int(Loteamento::Lotes)
                                                                    << 0;
        QTest::newRow("categoria fora da lista vale como nenhuma") << QPointF(75, 135) << 7 << -1 << 0;
        QTest::newRow("na rua da frente comum: a menor quadra") << QPointF(40, 158.5) << 9 << -1 << 0;
        QTest::newRow("por dentro das duas: a menor") << QPointF(40, 161) << 9 << -1 << 0;
        QTest::newRow("na frente só da maior") << QPointF(90, 158.5) << 8 << -1 << 0;
        QTest::newRow("fora de tudo") << QPointF(360, 100) << -1 << -1 << 0;
    }
    void escolha()
    {
        QFETCH(QPointF, clique);
        QFETCH(int, indice);
        QFETCH(int, recusada);
        QFETCH(int, lotesDentro);
        const Loteamento::EscolhaDaQuadra e = Loteamento::escolherQuadra(cena(), clique);
        QCOMPARE(e.indice, indice);
        QCOMPARE(e.recusada, recusada);
        QCOMPARE(e.lotesDentro, lotesDentro);
    }
};

QTEST_MAIN(TstEscolhaQuadra)
#include "tst_escolhaquadra.moc"
