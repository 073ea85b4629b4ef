// Categoria de área adivinhada pelo nome da camada, e os nomes de exibição.
#include "loteamento/loteamento.h"

#include <QtTest>

using Loteamento::Categoria;

// Data-driven QtTest suite for three free functions in Loteamento: the display name of a category,
// the category guessed from a layer name, and whether a layer name is the blocks layer. Each test
// slot has a matching _data slot, which declares the columns and adds the rows. QtTest then runs
// the test slot once per row and fetches the row's values with QFETCH.
class TstCategorias : public QObject {
    Q_OBJECT

private slots:
    void nomeCategoria_data()
    {
        // The category is an int column, not the enum, so rows can also pass values outside the
        // enum's range.
        QTest::addColumn<int>("categoria");
        QTest::addColumn<QString>("esperado");
        // Each expected string is the exact text shown in the area table, accents included, so any
        // change in wording breaks these rows on purpose.
        QTest::newRow("0") << 0 << "Não entra no quadro";
        QTest::newRow("1") << 1 << "Gleba (área total)";
        QTest::newRow("2") << 2 << "Lotes";
        QTest::newRow("3") << 3 << "Sistema viário";
        QTest::newRow("4") << 4 << "Área verde / lazer";
        QTest::newRow("5") << 5 << "Área institucional";
        QTest::newRow("6") << 6 << "APP";
        QTest::newRow("7") << 7 << "Outras áreas";
        // Values on both sides of the 0–7 range are expected to give a null QString rather than a
        // fallback label.
        QTest::newRow("8 não existe") << 8 << QString();
        QTest::newRow("-1 não existe") << -1 << QString();
    }
    void nomeCategoria()
    {
        QFETCH(int, categoria);
        QFETCH(QString, esperado);
        // Categoria(categoria) converts the int straight to the enum, so -1 and 8 reach
        // nomeCategoria unchanged and exercise its out-of-range path.
        QCOMPARE(Loteamento::nomeCategoria(Categoria(categoria)), esperado);
    }

    // The rows pin down the matching rules through what they expect. Case and accents are ignored
    // ("AREA VERDE", "Praça"). Hyphens and underscores split words. Runs of spaces and tabs are
    // collapsed. A pattern must start at a word boundary.
    void categoriaPelaCamada_data()
    {
        QTest::addColumn<QString>("camada");
        QTest::addColumn<int>("esperada");
        QTest::newRow("Área Verde 1") << "Área Verde 1" << int(Loteamento::AreaVerde);
        QTest::newRow("AREA VERDE") << "AREA VERDE" << int(Loteamento::AreaVerde);
        QTest::newRow("área-verde") << "área-verde" << int(Loteamento::AreaVerde);
        QTest::newRow("cedilha some: Praça") << "Praça" << int(Loteamento::AreaVerde);
        QTest::newRow("Lazer") << "LAZER" << int(Loteamento::AreaVerde);
        QTest::newRow("Ruas") << "Ruas" << int(Loteamento::SistemaViario);
        QTest::newRow("rua") << "rua" << int(Loteamento::SistemaViario);
        // "rua" needs a word boundary on both sides. "Ruazinha" goes on with letters and
        // "Carruagem" has it in the middle of a word, so both fall to Nenhuma, while "Ruas" and
        // "rua" still count as roads.
        QTest::newRow("rua seguida de letras não é rua") << "Ruazinha" << int(Loteamento::Nenhuma);
        QTest::newRow("rua no meio de palavra") << "Carruagem" << int(Loteamento::Nenhuma);
        QTest::newRow("Calçada") << "CALÇADA" << int(Loteamento::SistemaViario);
        QTest::newRow("Sistema Viário") << "Sistema Viário" << int(Loteamento::SistemaViario);
        QTest::newRow("Avenida") << "Avenida Brasil" << int(Loteamento::SistemaViario);
        QTest::newRow("Lotes") << "Lotes" << int(Loteamento::Lotes);
        QTest::newRow("LOTES - NUMERAÇÃO") << "LOTES - NUMERAÇÃO" << int(Loteamento::Lotes);
        // "lote" has a start boundary but no end boundary: "Loteamento" counts as Lotes, while
        // "Sublote" does not, because the match must begin a word.
        QTest::newRow("Loteamento sem fronteira no fim") << "Loteamento" << int(Loteamento::Lotes);
        QTest::newRow("Sublote") << "Sublote" << int(Loteamento::Nenhuma);
        QTest::newRow("APP") << "APP" << int(Loteamento::Preservacao);
        QTest::newRow("APP com hífen") << "app-nascente" << int(Loteamento::Preservacao);
        // APP needs an end boundary: "app-nascente" matches through the hyphen, but "APPs"
        // continues with a letter and gives Nenhuma.
        QTest::newRow("Mapa APPs") << "Mapa APPs" << int(Loteamento::Nenhuma);
        QTest::newRow("Perímetro") << "Perímetro" << int(Loteamento::Gleba);
        QTest::newRow("Imóvel") << "IMÓVEL" << int(Loteamento::Gleba);
        QTest::newRow("Poligonal") << "poligonal" << int(Loteamento::Gleba);
        QTest::newRow("Institucional") << "Área Institucional" << int(Loteamento::Institucional);
        QTest::newRow("Equipamento comunitário") << "Equipamento Comunitário" << int(Loteamento::Institucional);
        QTest::newRow("espaços simplificados") << "  área \t  verde " << int(Loteamento::AreaVerde);
        QTest::newRow("vazio") << QString() << int(Loteamento::Nenhuma);
        QTest::newRow("sem padrão") << "Cotas" << int(Loteamento::Nenhuma);
        // Outras is the catch-all category and is never guessed, so a layer literally named
        // "Outras áreas" still yields Nenhuma.
        QTest::newRow("outras nunca é adivinhada") << "Outras áreas" << int(Loteamento::Nenhuma);
        // A ordem dos padrões decide os conflitos.
        QTest::newRow("Perímetro dos lotes é gleba") << "Perímetro dos lotes" << int(Loteamento::Gleba);
        // Where two words match, these rows fix the winner. Perímetro beats lotes. Lotes beats
        // praça. Lazer beats sistema, so "Sistema de lazer" is green area, while "SISTEMA" alone
        // falls through to roads.
        QTest::newRow("Lotes da praça é lotes") << "Lotes da praça" << int(Loteamento::Lotes);
        QTest::newRow("Sistema de lazer é área verde") << "Sistema de lazer" << int(Loteamento::AreaVerde);
        QTest::newRow("Sistema sozinho é viário") << "SISTEMA" << int(Loteamento::SistemaViario);
        // Nomes de camada de muitos escritórios para as partes do sistema viário e as áreas públicas.
        QTest::newRow("Passeio") << "PASSEIO" << int(Loteamento::SistemaViario);
        // "VIELA SANITÁRIA" only needs its first word to count as a road. The extra word after a
        // match does not change the result.
        QTest::newRow("Viela") << "VIELA SANITÁRIA" << int(Loteamento::SistemaViario);
        QTest::newRow("Arruamento") << "ARRUAMENTO" << int(Loteamento::SistemaViario);
        // "SIST_RUAS" is expected to be a road, so the underscore must act as a word break before
        // "RUAS".
        QTest::newRow("RUAS com sublinhado") << "SIST_RUAS" << int(Loteamento::SistemaViario);
        QTest::newRow("Faixa de rolamento") << "Faixa de Rolamento" << int(Loteamento::SistemaViario);
        QTest::newRow("Canteiro") << "CANTEIRO CENTRAL" << int(Loteamento::SistemaViario);
        QTest::newRow("Sistema viário com sublinhado") << "SISTEMA_VIARIO" << int(Loteamento::SistemaViario);
        QTest::newRow("Espaço livre de uso público") << "ESPAÇO LIVRE DE USO PÚBLICO" << int(Loteamento::AreaVerde);
        // "AREA PUBLICA" is expected to be Institucional, while "ESPAÇO LIVRE DE USO PÚBLICO" is
        // AreaVerde. The word "público" alone does not decide the category.
        QTest::newRow("Área pública") << "AREA PUBLICA" << int(Loteamento::Institucional);
        QTest::newRow("Lotes com sublinhado") << "Q_LOTES" << int(Loteamento::Lotes);
        // More conflicts settled by the rows: "rua" wins over "verde", "praça" over
        // "institucional", and "equipamento" over "APP".
        QTest::newRow("Rua verde é viário") << "Rua verde" << int(Loteamento::SistemaViario);
        QTest::newRow("Praça institucional é verde") << "Praça institucional" << int(Loteamento::AreaVerde);
        QTest::newRow("Equipamento na APP é institucional") << "Equipamento na APP" << int(Loteamento::Institucional);
    }
    void categoriaPelaCamada()
    {
        QFETCH(QString, camada);
        QFETCH(int, esperada);
        // Both sides are ints, so QCOMPARE prints numbers on failure. The enum value is cast to
        // match the int column.
        QCOMPARE(int(Loteamento::categoriaPelaCamada(camada)), esperada);
    }

    // A camada das quadras, que a conferência dos memoriais usa.
    void camadaDeQuadras_data()
    {
        // The blocks layer is checked separately from the categories. A name already claimed by a
        // category ("Lotes da quadra A", "Quadra de lazer") is not a blocks layer. "Quadrado"
        // fails the word-end check.
        QTest::addColumn<QString>("camada");
        QTest::addColumn<bool>("quadras");
        QTest::newRow("QUADRAS") << "QUADRAS" << true;
        QTest::newRow("Quadra") << "Quadra" << true;
        QTest::newRow("com sublinhado") << "DES_QUADRAS" << true;
        QTest::newRow("lotes da quadra são lotes") << "Lotes da quadra A" << false;
        QTest::newRow("quadra poliesportiva é lazer") << "Quadra de lazer" << false;
        QTest::newRow("quadrado não é quadra") << "Quadrado" << false;
        QTest::newRow("sem a palavra") << "Cotas" << false;
    }
    void camadaDeQuadras()
    {
        QFETCH(QString, camada);
        QFETCH(bool, quadras);
        // Exact bool comparison: no name is both a category and the blocks layer in these rows.
        QCOMPARE(Loteamento::camadaDeQuadras(camada), quadras);
    }
};

// QTEST_GUILESS_MAIN builds a main on QCoreApplication, so the suite runs without a display.
QTEST_GUILESS_MAIN(TstCategorias)
#include "tst_categorias.moc"
