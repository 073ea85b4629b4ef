// Texto corrido do memorial, azimutes, números e artigos.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace LoteMemorial;

Q_DECLARE_METATYPE(LoteMemorial::Memorial)
Q_DECLARE_METATYPE(LoteMemorial::Cabecalho)

class TstTexto : public QObject {
    Q_OBJECT
private slots:
    void formatarAzimute_data();
    void formatarAzimute();
    void m2_data();
    void m2();
    void comArtigo_data();
    void comArtigo();
    void textoCorrido_data();
    void textoCorrido();
    void centimetros_data();
    void centimetros();
    void repartirCentimetros_data();
    void repartirCentimetros();
    void itensDoRegistro_data();
    void itensDoRegistro();
    void porVertices_data();
    void porVertices();
};

static Lado lado(const char* nome, std::vector<Trecho> trechos)
{
    Lado l;
    l.nome = QString::fromUtf8(nome);
    for (const Trecho& t : trechos)
        l.comprimento += t.comprimento;
    l.trechos = std::move(trechos);
    return l;
}

static Memorial memorial(const QString& quadra, const QString& lote, double area, double perimetro,
                         std::vector<Lado> lados)
{
    Memorial m;
    m.quadra = quadra;
    m.lote = lote;
    m.area = area;
    m.perimetro = perimetro;
    m.lados = std::move(lados);
    return m;
}

void TstTexto::formatarAzimute_data()
{
    QTest::addColumn<double>("graus");
    QTest::addColumn<QString>("texto");
    QTest::newRow("meio grau") << 45.5 << "45°30'00\"";
    QTest::newRow("oeste") << 270.0 << "270°00'00\"";
    QTest::newRow("negativo") << -90.0 << "270°00'00\"";
    QTest::newRow("quase zero") << 0.000138 << "0°00'00\"";
    QTest::newRow("quase 360") << 359.99989 << "0°00'00\"";
    QTest::newRow("segundos arredondados") << 123.456789 << "123°27'24\"";
    QTest::newRow("mais de uma volta") << 725.25 << "5°15'00\"";
    QTest::newRow("meio segundo sobe") << 10.0 + 0.5 / 3600 << "10°00'01\"";
}

void TstTexto::formatarAzimute()
{
    QFETCH(double, graus);
    QFETCH(QString, texto);
    QCOMPARE(LoteMemorial::formatarAzimute(graus), texto);
}

void TstTexto::m2_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("milhar") << 1234.5 << "1.234,50";
    QTest::newRow("milhão") << 1234567.891 << "1.234.567,89";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("negativo") << -3.1 << "-3,10";
    QTest::newRow("inteiro") << 200.0 << "200,00";
}

void TstTexto::m2()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(LoteMemorial::m2(valor), texto);
}

void TstTexto::comArtigo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("comArtigo");
    QTest::newRow("rua") << "Rua A" << "a Rua A";
    QTest::newRow("APP") << "APP" << "a APP";
    QTest::newRow("área institucional") << "Área Institucional" << "a Área Institucional";
    QTest::newRow("quadra") << "Quadra 3" << "a Quadra 3";
    QTest::newRow("servidão") << "Servidão" << "a Servidão";
    QTest::newRow("lote sem número") << "lote sem número" << "o lote sem número";
    QTest::newRow("córrego") << "Córrego do Sapo" << "o Córrego do Sapo";
    QTest::newRow("terceiros") << "terceiros" << "terceiros";
    QTest::newRow("marginal") << "Marginal Tietê" << "Marginal Tietê";
    QTest::newRow("sistema viário") << "Sistema Viário" << "o Sistema Viário";
    QTest::newRow("loteamento vizinho") << "Loteamento Vizinho" << "o Loteamento Vizinho";
    QTest::newRow("R. com espaço não leva") << "R. das Flores" << "R. das Flores";
    QTest::newRow("R. colado leva") << "R.Flores" << "a R.Flores";
    QTest::newRow("Al. com espaço não leva") << "Al. Santos" << "Al. Santos";
    QTest::newRow("Av. leva") << "Av. Brasil" << "a Av. Brasil";
    QTest::newRow("Tv. leva") << "Tv. Um" << "a Tv. Um";
    QTest::newRow("LT") << "LT 5" << "o LT 5";
    QTest::newRow("lote da quadra") << "lote 05 da quadra B" << "o lote 05 da quadra B";
    QTest::newRow("palavra começando com rua") << "Ruas do Bairro" << "Ruas do Bairro";
    QTest::newRow("vazio") << "" << "";
}

void TstTexto::comArtigo()
{
    QFETCH(QString, nome);
    QFETCH(QString, comArtigo);
    QCOMPARE(LoteMemorial::comArtigo(nome), comArtigo);
    QCOMPARE(LoteMemorial::confrontandoCom(nome), QStringLiteral("confrontando com ") + comArtigo);
}

void TstTexto::textoCorrido_data()
{
    QTest::addColumn<Memorial>("memorial");
    QTest::addColumn<QString>("loteamento");
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("texto");

    const QString abertura = QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo ");

    QTest::newRow("lote do exemplo")
        << memorial("A", "01", 200, 60,
                    {lado("frente", {{10, "Rua das Flores"}}), lado("lado direito", {{20, "lote 02"}}),
                     lado("fundos", {{10, "terceiros"}}), lado("lado esquerdo", {{20, "terceiros"}})})
        << "Loteamento Jardim das Flores" << "Itapeva/SP"
        << "Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A do Loteamento Jardim das "
           "Flores, no município de Itapeva/SP, com as seguintes medidas e confrontações: mede 10,00 m de frente "
           "para a Rua das Flores; 20,00 m do lado direito de quem da rua olha para o imóvel, confrontando com o "
           "lote 02; 10,00 m nos fundos, confrontando com terceiros; e 20,00 m do lado esquerdo, confrontando com "
           "terceiros; encerrando a área de 200,00 m² e o perímetro de 60,00 m.";

    QTest::newRow("frente para área verde, cabeçalho com espaços")
        << memorial("", "07", 1234.5, 150.25, {lado("frente", {{12, "Área Verde"}})}) << "  " << " Itapeva/SP "
        << abertura + "lote 07, no município de Itapeva/SP, com as seguintes medidas e confrontações: mede 12,00 m "
                      "de frente, confrontando com a Área Verde; encerrando a área de 1.234,50 m² e o perímetro de "
                      "150,25 m.";

    QTest::newRow("frente para o sistema viário, sem número")
        << memorial("", "", 0, 0, {lado("frente", {{8, "Sistema Viário"}}), lado("fundos", {{8, "APP"}})})
        << " Jardim " << ""
        << abertura + "lote sem número do Jardim, com as seguintes medidas e confrontações: mede 8,00 m de frente, "
                      "confrontando com o Sistema Viário; e 8,00 m nos fundos, confrontando com a APP; encerrando a "
                      "área de 0,00 m² e o perímetro de 0,00 m.";

    QTest::newRow("lado em três trechos")
        << memorial("B", "03", 300, 70,
                    {lado("lado direito", {{7, "lote 04"}, {5, "lote 05"}, {3, "Rua B"}}),
                     lado("lado esquerdo", {{2, "terceiros"}, {1, "Córrego Fundo"}})})
        << "" << ""
        << abertura + "lote 03 da quadra B, com as seguintes medidas e confrontações: 15,00 m do lado direito de "
                      "quem da rua olha para o imóvel, sendo 7,00 m confrontando com o lote 04, 5,00 m com o lote "
                      "05 e 3,00 m com a Rua B; e 3,00 m do lado esquerdo, sendo 2,00 m confrontando com terceiros "
                      "e 1,00 m com o Córrego Fundo; encerrando a área de 300,00 m² e o perímetro de 70,00 m.";

    QTest::newRow("frente em dois trechos não lê para")
        << memorial("", "09", 10, 10, {lado("frente", {{4, "Rua A"}, {6, "Rua B"}})}) << "" << ""
        << abertura + "lote 09, com as seguintes medidas e confrontações: mede 10,00 m de frente, sendo 4,00 m "
                      "confrontando com a Rua A e 6,00 m com a Rua B; encerrando a área de 10,00 m² e o perímetro "
                      "de 10,00 m.";

    QTest::newRow("fundos com nome de rua não lê para")
        << memorial("", "10", 1, 1, {lado("fundos", {{3, "Rua C"}})}) << "" << ""
        << abertura + "lote 10, com as seguintes medidas e confrontações: 3,00 m nos fundos, confrontando com a Rua "
                      "C; encerrando a área de 1,00 m² e o perímetro de 1,00 m.";

    Lado semTrechos = lado("frente", {});
    semTrechos.comprimento = 5;
    QTest::newRow("lado sem trechos e nome vazio")
        << memorial("", "11", 1, 1, {semTrechos, lado("fundos", {{5, ""}})}) << "" << ""
        << abertura + "lote 11, com as seguintes medidas e confrontações: mede 5,00 m de frente; e 5,00 m nos "
                      "fundos, confrontando com ; encerrando a área de 1,00 m² e o perímetro de 1,00 m.";

    QTest::newRow("sem lados") << memorial("", "12", 0, 0, {}) << "" << ""
                               << abertura + "lote 12, com as seguintes medidas e confrontações: ; encerrando a área "
                                             "de 0,00 m² e o perímetro de 0,00 m.";
}

void TstTexto::textoCorrido()
{
    QFETCH(Memorial, memorial);
    QFETCH(QString, loteamento);
    QFETCH(QString, municipio);
    QFETCH(QString, texto);
    Cabecalho c;
    c.loteamento = loteamento;
    c.municipio = municipio;
    c.localData = QStringLiteral("não entra no texto");
    QCOMPARE(LoteMemorial::textoCorrido(memorial, c), texto);
}

// Os itens do registro entram entre o município e as medidas, na ordem
// localização, proprietário, matrícula e cartório, designação cadastral.
void TstTexto::itensDoRegistro_data()
{
    QTest::addColumn<Memorial>("memorial");
    QTest::addColumn<Cabecalho>("cabecalho");
    QTest::addColumn<QString>("texto");

    Memorial lote = memorial("A", "01", 200, 60, {lado("frente", {{10, "Rua das Flores"}})});
    const QString medidas = QStringLiteral(", com as seguintes medidas e confrontações: mede 10,00 m de frente para a "
                                           "Rua das Flores; encerrando a área de 200,00 m² e o perímetro de 60,00 m.");
    Cabecalho completo;
    completo.loteamento = QStringLiteral("Loteamento Jardim das Flores");
    completo.municipio = QStringLiteral("Itapeva/SP");
    completo.proprietario = QStringLiteral(" José da Silva ");
    completo.documentoProprietario = QStringLiteral("123.456.789-09");
    completo.matricula = QStringLiteral("matrícula nº 12.345");
    completo.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Itapeva/SP");
    completo.designacaoCadastral = QStringLiteral("01.02.003.0045");
    Memorial localizado = lote;
    localizado.localizacao = QStringLiteral("situado na quadra A, com frente para a Rua das Flores, distante 24,00 m "
                                            "da esquina com a Rua Projetada 2");
    QTest::newRow("todos os itens, com a localização")
        << localizado << completo
        << QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A do Loteamento "
                          "Jardim das Flores, no município de Itapeva/SP, situado na quadra A, com frente para a Rua "
                          "das Flores, distante 24,00 m da esquina com a Rua Projetada 2, de propriedade de José da "
                          "Silva (CPF nº 123.456.789-09), em área objeto da matrícula nº 12.345 do Cartório de "
                          "Registro de Imóveis de Itapeva/SP, com designação cadastral municipal 01.02.003.0045")
               + medidas;

    Cabecalho reurb;
    reurb.condicao = QString::fromUtf8(kCondicaoReurb);
    reurb.proprietario = QStringLiteral("Loteadora Boa Terra Ltda.");
    reurb.documentoProprietario = QStringLiteral("12.345.678/0001-90");
    reurb.matricula = QStringLiteral("transcrição nº 4.321");
    QTest::newRow("REURB com benfeitorias, CNPJ, transcrição sem cartório")
        << lote << reurb
        << QStringLiteral("Um terreno urbano, com benfeitorias, constituído pelo lote 01 da quadra A, de propriedade de "
                          "Loteadora Boa Terra Ltda. (CNPJ nº 12.345.678/0001-90), em área objeto da transcrição nº "
                          "4.321")
               + medidas;

    Cabecalho semCondicao;
    semCondicao.condicao = QStringLiteral("  ");
    semCondicao.proprietario = QStringLiteral("Maria");
    semCondicao.documentoProprietario = QStringLiteral("123");
    QTest::newRow("condição apagada, documento que não é CPF nem CNPJ")
        << lote << semCondicao
        << QStringLiteral("Um terreno urbano, constituído pelo lote 01 da quadra A, de propriedade de Maria (CPF/CNPJ "
                          "nº 123)")
               + medidas;

    // Uma área pública: abertura pela destinação e o perímetro de vértice em vértice.
    Memorial verde = memorial("", "", 150, 50, {});
    verde.nome = QStringLiteral("Área Verde 01");
    verde.especie = Especie::AreaVerde;
    verde.vertices = {{QStringLiteral("V1"), 712048, 7395105, 90, 15}, {QStringLiteral("V2"), 712063, 7395105, 0, 10},
                      {QStringLiteral("V3"), 712063, 7395115, 270, 15}, {QStringLiteral("V4"), 712048, 7395115, 180, 10}};
    verde.vertices[0].trechos = {{15, QStringLiteral("Rua das Flores")}};
    verde.vertices[1].trechos = {{10, QStringLiteral("lote 05 da quadra B")}};
    verde.vertices[2].trechos = {{15, QStringLiteral("Área Institucional")}};
    verde.vertices[3].trechos = {{10, QStringLiteral("Av. Brasil")}};
    Cabecalho doLoteamento;
    doLoteamento.loteamento = QStringLiteral("Loteamento Jardim das Flores");
    doLoteamento.municipio = QStringLiteral("Itapeva/SP");
    doLoteamento.matricula = QStringLiteral("matrícula nº 12.345");
    QTest::newRow("área verde do loteamento")
        << verde << doLoteamento
        << QStringLiteral(
               "Uma área pública destinada a área verde, denominada Área Verde 01, do Loteamento Jardim das Flores, no "
               "município de Itapeva/SP, em área objeto da matrícula nº 12.345, com a seguinte descrição: Inicia-se no "
               "vértice V1, de coordenadas N 7.395.105,00 m e E 712.048,00 m; deste segue confrontando com a Rua das "
               "Flores, com azimute de 90°00'00\" e distância de 15,00 m até o vértice V2; deste segue confrontando com "
               "o lote 05 da quadra B, com azimute de 0°00'00\" e distância de 10,00 m até o vértice V3; deste segue "
               "confrontando com a Área Institucional, com azimute de 270°00'00\" e distância de 15,00 m até o vértice "
               "V4; deste segue confrontando com a Av. Brasil, com azimute de 180°00'00\" e distância de 10,00 m até o "
               "vértice V1, ponto inicial da descrição deste perímetro, encerrando a área de 150,00 m² e o perímetro de "
               "50,00 m.");

    Memorial gleba = lote;
    gleba.nome = QStringLiteral("Gleba Santa Rita");
    gleba.especie = Especie::Gleba;
    gleba.vertices = {{QStringLiteral("V1"), 0, 0, 90, 10}, {QStringLiteral("V2"), 10, 0, 270, 10}};
    Cabecalho soMatricula;
    soMatricula.matricula = QStringLiteral("matrícula nº 12.345");
    soMatricula.cartorio = QStringLiteral("1º CRI de Itapeva");
    QTest::newRow("a gleba é o próprio imóvel da matrícula")
        << gleba << soMatricula
        << QStringLiteral("Uma gleba de terras, denominada Gleba Santa Rita, objeto da matrícula nº 12.345 do 1º CRI "
                          "de Itapeva, com a seguinte descrição: Inicia-se no vértice V1, de coordenadas N 0,00 m e E "
                          "0,00 m; deste segue com azimute de 90°00'00\" e distância de 10,00 m até o vértice V2; deste "
                          "segue com azimute de 270°00'00\" e distância de 10,00 m até o vértice V1, ponto inicial da "
                          "descrição deste perímetro, encerrando a área de 200,00 m² e o perímetro de 60,00 m.");
}

void TstTexto::itensDoRegistro()
{
    QFETCH(Memorial, memorial);
    QFETCH(Cabecalho, cabecalho);
    QFETCH(QString, texto);
    QCOMPARE(LoteMemorial::textoCorrido(memorial, cabecalho), texto);
}

// Vértice a vértice, palavra por palavra: um lote de 12 m por 25 m com a
// frente para a Rua das Flores e os fundos divididos entre dois lotes; e a
// esquina em arco.
void TstTexto::porVertices_data()
{
    QTest::addColumn<Memorial>("memorial");
    QTest::addColumn<QString>("texto");

    Memorial pequeno = memorial("A", "01", 300, 74, {});
    pequeno.vertices = {{QStringLiteral("V1"), 712048, 7395105, 90, 12},
                        {QStringLiteral("V2"), 712060, 7395105, 0, 25},
                        {QStringLiteral("V3"), 712060, 7395130, 270, 12},
                        {QStringLiteral("V4"), 712048, 7395130, 180, 25}};
    pequeno.vertices[0].trechos = {{12, QStringLiteral("Rua das Flores")}};
    pequeno.vertices[1].trechos = {{25, QStringLiteral("lote 02")}};
    pequeno.vertices[2].trechos = {{7, QStringLiteral("lote 10")}, {5, QStringLiteral("lote 11")}};
    pequeno.vertices[3].trechos = {{25, QStringLiteral("terceiros")}};
    QTest::newRow("lote pequeno")
        << pequeno
        << QStringLiteral(
               "Inicia-se no vértice V1, de coordenadas N 7.395.105,00 m e E 712.048,00 m; deste segue confrontando "
               "com a Rua das Flores, com azimute de 90°00'00\" e distância de 12,00 m até o vértice V2; deste segue "
               "confrontando com o lote 02, com azimute de 0°00'00\" e distância de 25,00 m até o vértice V3; deste "
               "segue confrontando com o lote 10 por 7,00 m e com o lote 11 por 5,00 m, com azimute de 270°00'00\" e "
               "distância de 12,00 m até o vértice V4; deste segue confrontando com terceiros, com azimute de "
               "180°00'00\" e distância de 25,00 m até o vértice V1, ponto inicial da descrição deste perímetro");

    Memorial esquina = memorial("A", "01", 0, 0, {});
    esquina.vertices = {{QStringLiteral("V1"), 331253.5, 7345678.123, 270, 3},
                        {QStringLiteral("V2"), 331262.5, 7345687.123, 225, 14.14, {9, 14.14, 12.73, 90}}};
    esquina.vertices[0].trechos = {{3, QStringLiteral("Rua A")}};
    esquina.vertices[1].trechos = {{14.14, QStringLiteral("Rua A"), 9}};
    QTest::newRow("esquina em arco")
        << esquina
        << QStringLiteral("Inicia-se no vértice V1, de coordenadas N 7.345.678,12 m e E 331.253,50 m; deste segue "
                          "confrontando com a Rua A, com azimute de 270°00'00\" e distância de 3,00 m até o vértice "
                          "V2; deste segue confrontando com a Rua A, em curva de raio 9,00 m e desenvolvimento de "
                          "14,14 m, com azimute da corda de 225°00'00\" e corda de 12,73 m até o vértice V1, ponto "
                          "inicial da descrição deste perímetro");
}

void TstTexto::porVertices()
{
    QFETCH(Memorial, memorial);
    QFETCH(QString, texto);
    QCOMPARE(textoPorVertices(memorial), texto);
    // No texto corrido, com a opção, o perímetro vem no lugar das medidas por lado.
    Cabecalho c;
    c.verticePorVertice = true;
    memorial.lados = {lado("frente", {{1, "Rua X"}})};
    QCOMPARE(LoteMemorial::textoCorrido(memorial, c),
             QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A, com a seguinte "
                            "descrição: ")
                 + texto
                 + QStringLiteral(", encerrando a área de %1 m² e o perímetro de %2 m.")
                       .arg(LoteMemorial::m2(memorial.area), LoteMemorial::m2(memorial.perimetro)));
}

QTEST_GUILESS_MAIN(TstTexto)
void TstTexto::centimetros_data()
{
    QTest::addColumn<double>("metros");
    QTest::addColumn<qlonglong>("cm");
    QTest::newRow("13,714 m") << 96.0 / 7 << 1371LL;
    QTest::newRow("meio centímetro que a vírgula flutuante esconde") << 2.675 << 268LL;
    QTest::newRow("negativo") << -2.675 << -268LL;
    QTest::newRow("zero") << 0.0 << 0LL;
}

void TstTexto::centimetros()
{
    QFETCH(double, metros);
    QFETCH(qlonglong, cm);
    QCOMPARE(LoteMemorial::centimetros(metros), cm);
}

void TstTexto::repartirCentimetros_data()
{
    QTest::addColumn<QList<double>>("exatos");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<QList<qlonglong>>("esperado");
    const double setimo = 96.0 / 7;
    QTest::newRow("96 m em sete: 13,72 três vezes, 13,71 quatro")
        << QList<double>(7, setimo) << 9600LL << QList<qlonglong>{1372, 1372, 1372, 1371, 1371, 1371, 1371};
    QTest::newRow("17 m e o chanfro de 4,24 m") << QList<double>{17, 3 * std::sqrt(2.0)} << 2124LL
                                                 << QList<qlonglong>{1700, 424};
    QTest::newRow("já em centímetros, com o ruído da soma")
        << QList<double>{13.71, 13.72, 0.1 + 0.2} << 2773LL << QList<qlonglong>{1371, 1372, 30};
    QTest::newRow("o maior resto leva o que falta") << QList<double>{1.004, 1.006, 1.005} << 302LL
                                                     << QList<qlonglong>{100, 101, 101};
    QTest::newRow("empate fica com a primeira") << QList<double>{0.005, 0.005} << 1LL << QList<qlonglong>{1, 0};
    QTest::newRow("total abaixo da soma: desce o menor resto") << QList<double>{1.0, 1.009} << 199LL
                                                                << QList<qlonglong>{99, 100};
    QTest::newRow("nenhuma parcela") << QList<double>{} << 0LL << QList<qlonglong>{};
}

// O resultado é o esperado e soma sempre o total.
void TstTexto::repartirCentimetros()
{
    QFETCH(QList<double>, exatos);
    QFETCH(qlonglong, total);
    QFETCH(QList<qlonglong>, esperado);
    const std::vector<long long> r = LoteMemorial::repartirCentimetros({exatos.begin(), exatos.end()}, total);
    QCOMPARE(QList<qlonglong>(r.begin(), r.end()), esperado);
    if (!exatos.isEmpty())
        QCOMPARE(std::accumulate(r.begin(), r.end(), 0LL), total);
}

#include "tst_texto.moc"
