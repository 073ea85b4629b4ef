// Conferência dos memoriais: desenhos pequenos passados por gerar, com um
// defeito por linha (divisa 2 cm fora, lote afastado, rótulo faltando ou
// repetido, lado sem nada desenhado, quadra maior que os lotes), e o
// fechamento dos rumos impressos conferido num memorial montado à mão.
#include "memoriaisdeexemplo.h"
#include "memorial/conferencia.h"

#include <QTest>

using namespace LoteMemorial;

using Pontos = std::vector<QPointF>;
using Lotes = std::vector<LoteEntrada>;
Q_DECLARE_METATYPE(Lotes)
Q_DECLARE_METATYPE(Memorial)

static Pontos retangulo(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Os lotes sobre a rua ao sul (y < 0), que decide as frentes; sem nome de
// rua, nenhum lado pega um nome de longe.
static std::vector<Memorial> gerarSobreARua(const Lotes& lotes, const QString& padrao = QStringLiteral("terceiros"))
{
    const std::vector<AreaVizinha> areas = {{retangulo(-50, -10, 60, 0), QStringLiteral("Sistema Viário"), true}};
    Opcoes opcoes;
    opcoes.padrao = padrao;
    return gerar(lotes, areas, {}, opcoes);
}

// As divergências de um tipo, cada uma como o resumo a escreve.
static QStringList divergencias(const Conferencia& c, Verificacao v)
{
    QStringList r;
    for (const Divergencia& d : c.divergencias)
        if (d.verificacao == v)
            r << textoDaDivergencia(d);
    return r;
}

static QString lote1() { return QStringLiteral("Lote 1 Quadra A"); }
static QString lote2() { return QStringLiteral("Lote 2 Quadra A"); }

class TstConferencia : public QObject {
    Q_OBJECT
private slots:
    void divisas_data();
    void divisas();
    void fechamento_data();
    void fechamento();
    void rotulosEConfrontantePadrao();
    void quadras_data();
    void quadras();
    void quadroDeAreas_data();
    void quadroDeAreas();
    void resumoNumaLinha();
    void localizacaoOmitida();
};

void TstConferencia::divisas_data()
{
    QTest::addColumn<Lotes>("lotes");
    QTest::addColumn<QStringList>("esperadas");

    QTest::newRow("divisa que bate") << Lotes{{retangulo(0, 0, 10, 20), lote1()}, {retangulo(10, 0, 20, 20), lote2()}}
                                     << QStringList();
    // O canto noroeste do lote 02 desenhado 2 cm a leste: a divisa torce.
    QTest::newRow("vértice 2 cm ao lado")
        << Lotes{{retangulo(0, 0, 10, 20), lote1()}, {{{10, 0}, {20, 0}, {20, 20}, {10.02, 20}}, lote2()}}
        << QStringList{QStringLiteral(
               "LOTE 01 — QUADRA A, lado direito: divisa com o LOTE 02 — QUADRA A: o azimute 180°00'00\" do segmento "
               "V4–V1 e o 0°03'26\" do segmento V2–V3 de lá não diferem de 180°00'00\"; o segmento V4–V1 fica a 0,020 "
               "m do segmento V2–V3 de lá (vão ou sobreposição)")};
    // O lote 02 2 cm mais fundo: a divisa dele mede 20,02 m, a do lote 01 20,00 m.
    QTest::newRow("vértice 2 cm adiante")
        << Lotes{{retangulo(0, 0, 10, 20), lote1()}, {retangulo(10, 0, 20, 20.02), lote2()}}
        << QStringList{QStringLiteral("LOTE 01 — QUADRA A, lado direito: 20,00 m confrontando com o LOTE 02 — "
                                      "QUADRA A, mas o memorial dele dá 20,02 m (lado esquerdo) confrontando com este "
                                      "lote")};
    // Um lote estreito (1,5 m) 12 cm afastado: as sondas dele, a 9,5 cm do
    // lado curto, caem no vão; as do lote 01, a 15 cm, caem nele.
    QTest::newRow("lote afastado que não cita o vizinho")
        << Lotes{{retangulo(0, 0, 10, 20), lote1()}, {retangulo(10.12, 0, 11.62, 1.5), lote2()}}
        << QStringList{
               QStringLiteral("LOTE 01 — QUADRA A, lado direito: 1,50 m confrontando com o LOTE 02 — QUADRA A, mas o "
                              "memorial dele não confronta com este lote"),
               QStringLiteral("LOTE 01 — QUADRA A, lado direito: divisa com o LOTE 02 — QUADRA A: o segmento V4–V1 "
                              "fica a 0,120 m do segmento V2–V3 de lá (vão ou sobreposição)")};
}

void TstConferencia::divisas()
{
    QFETCH(Lotes, lotes);
    QFETCH(QStringList, esperadas);
    const std::vector<Memorial> ms = gerarSobreARua(lotes);
    QCOMPARE(divergencias(conferir(ms, {}), Verificacao::Divisa), esperadas);
}

// Um lote de 10 × 20 m em UTM com a tabela de vértices escrita à mão.
static Memorial retanguloImpresso()
{
    Memorial m;
    m.titulo = QStringLiteral("LOTE 01 — QUADRA A");
    m.vertices = {{QStringLiteral("V1"), 331260.5, 7345678.123, 270, 10},
                  {QStringLiteral("V2"), 331250.5, 7345678.123, 0, 20},
                  {QStringLiteral("V3"), 331250.5, 7345698.123, 90, 10},
                  {QStringLiteral("V4"), 331260.5, 7345698.123, 180, 20}};
    return m;
}

void TstConferencia::fechamento_data()
{
    QTest::addColumn<Memorial>("memorial");
    QTest::addColumn<double>("erro");
    QTest::addColumn<double>("tolerancia"); // do erro esperado
    QTest::addColumn<QString>("precisao");
    QTest::addColumn<int>("segmento");
    QTest::addColumn<bool>("diverge");

    QTest::newRow("retângulo fecha") << retanguloImpresso() << 0.0 << 1e-9 << "melhor que 1:120.000" << -1 << false;
    // A distância impressa com 10 cm a mais no lado V2–V3.
    Memorial erradoNaDistancia = retanguloImpresso();
    erradoNaDistancia.vertices[1].distancia = 20.10;
    QTest::newRow("distância impressa errada") << erradoNaDistancia << 0.10 << 1e-9 << "1:601" << 1 << true;
    // 41' a mais no azimute de V3–V4: 10 m × sen(0°41') = 0,119 m de desvio.
    Memorial erradoNoAzimute = retanguloImpresso();
    erradoNoAzimute.vertices[2].azimute = 90 + 41.0 / 60;
    QTest::newRow("azimute impresso errado") << erradoNoAzimute << 0.1193 << 1e-4 << "1:503" << 2 << true;
    // A esquina em arco percorre a corda impressa (12,73 m por 12,7279 m).
    QTest::newRow("esquina em arco pela corda") << loteEsquina() << 0.0021 << 1e-4 << "1:33.755" << -1 << false;
    // O arredondamento ao centímetro e ao segundo não basta para divergir.
    Memorial quebrado = retanguloImpresso();
    quebrado.vertices[1].distancia = 20.004;
    quebrado.vertices[2].azimute = 90.0001;
    QTest::newRow("arredondamento não diverge") << quebrado << 0.0 << 1e-9 << "melhor que 1:120.000" << -1 << false;
}

void TstConferencia::fechamento()
{
    QFETCH(Memorial, memorial);
    QFETCH(double, erro);
    QFETCH(double, tolerancia);
    QFETCH(QString, precisao);
    QFETCH(int, segmento);
    QFETCH(bool, diverge);
    const Fechamento f = LoteMemorial::fechamento(memorial);
    QVERIFY2(std::abs(f.erro - erro) <= tolerancia, qPrintable(QString::number(f.erro, 'f', 6)));
    QCOMPARE(f.precisao(), precisao);
    QCOMPARE(f.segmento, segmento);
    const QStringList achadas = divergencias(conferir({memorial}, {}), Verificacao::Fechamento);
    QCOMPARE(achadas.size(), diverge ? 1 : 0);
    if (diverge)
        QVERIFY2(achadas.front().startsWith(memorial.titulo + QStringLiteral(", ") + memorial.vertices[size_t(segmento)].nome
                                            + QChar(0x2013)),
                 qPrintable(achadas.front()));
}

// Lote 01 sem vizinho a oeste nem nos fundos; dois lotes com o mesmo rótulo;
// um sem rótulo.
void TstConferencia::rotulosEConfrontantePadrao()
{
    const Lotes lotes = {{retangulo(0, 0, 10, 20), lote1()},
                         {retangulo(10, 0, 20, 20), QStringLiteral("Lote 5 Quadra B")},
                         {retangulo(20, 0, 30, 20), QStringLiteral("Lote 5 Quadra B")},
                         {retangulo(30, 0, 40, 20), QString()},
                         {retangulo(0, 20, 40, 40), QStringLiteral("Lote 9 Quadra A")}};
    const std::vector<Memorial> ms = gerarSobreARua(lotes, QStringLiteral("vizinhos"));
    DadosDaConferencia dados;
    dados.padrao = QStringLiteral("vizinhos");
    const Conferencia c = conferir(ms, dados);
    QCOMPARE(divergencias(c, Verificacao::Rotulo),
             (QStringList{QStringLiteral("LOTE SEM NÚMERO: nenhum rótulo de lote legível dentro do polígono (V1 em E "
                                         "40,000, N 0,000)"),
                          QStringLiteral("LOTE 05 — QUADRA B: a mesma quadra e o mesmo lote em 2 polígonos; este (V1 em "
                                         "E 20,000, N 0,000)"),
                          QStringLiteral("LOTE 05 — QUADRA B: a mesma quadra e o mesmo lote em 2 polígonos; este (V1 em "
                                         "E 30,000, N 0,000)")}));
    QCOMPARE(divergencias(c, Verificacao::ConfrontantePadrao),
             (QStringList{QStringLiteral("LOTE SEM NÚMERO, lado direito: 20,00 m confrontando com \"vizinhos\": nada "
                                         "desenhado do outro lado da divisa"),
                          QStringLiteral("LOTE 01 — QUADRA A, lado esquerdo: 20,00 m confrontando com \"vizinhos\": "
                                         "nada desenhado do outro lado da divisa"),
                          // Sem rua, a frente do lote 09 é a mais longa das arestas: a do norte.
                          QStringLiteral("LOTE 09 — QUADRA A, frente: 40,00 m confrontando com \"vizinhos\": nada "
                                         "desenhado do outro lado da divisa"),
                          QStringLiteral("LOTE 09 — QUADRA A, lado direito: 20,00 m confrontando com \"vizinhos\": "
                                         "nada desenhado do outro lado da divisa"),
                          QStringLiteral("LOTE 09 — QUADRA A, lado esquerdo: 20,00 m confrontando com \"vizinhos\": "
                                         "nada desenhado do outro lado da divisa")}));
    // Os dois lotes 05 são vizinhos distintos: cada divisa confere com o seu.
    QCOMPARE(divergencias(c, Verificacao::Divisa), QStringList());
}

void TstConferencia::quadras_data()
{
    QTest::addColumn<std::vector<Loteamento::Contorno>>("quadras");
    QTest::addColumn<QStringList>("esperadas");
    using Contornos = std::vector<Loteamento::Contorno>;
    QTest::newRow("lotes cobrem a quadra") << Contornos{{retangulo(0, 0, 20, 20), {}}} << QStringList();
    QTest::newRow("quadra 5 m mais funda")
        << Contornos{{retangulo(0, 0, 20, 25), {}}}
        << QStringList{QStringLiteral("QUADRA A: os 2 lote(s) dentro dela somam 400,00 m² e a quadra desenhada mede "
                                      "500,00 m²: diferença de 100,00 m²")};
    QTest::newRow("quadra sem lote dentro não conta") << Contornos{{retangulo(100, 100, 120, 120), {}}} << QStringList();
    QTest::newRow("quadra com um lote só")
        << Contornos{{retangulo(0, 0, 10, 20), {}}, {retangulo(10, 0, 20, 21), {}}}
        << QStringList{QStringLiteral("QUADRA A: os 1 lote(s) dentro dela somam 200,00 m² e a quadra desenhada mede "
                                      "210,00 m²: diferença de 10,00 m²")};
}

void TstConferencia::quadras()
{
    QFETCH(std::vector<Loteamento::Contorno>, quadras);
    QFETCH(QStringList, esperadas);
    const std::vector<Memorial> ms =
        gerarSobreARua({{retangulo(0, 0, 10, 20), lote1()}, {retangulo(10, 0, 20, 20), lote2()}});
    DadosDaConferencia dados;
    dados.quadras = quadras;
    QCOMPARE(divergencias(conferir(ms, dados), Verificacao::Quadra), esperadas);
}

void TstConferencia::quadroDeAreas_data()
{
    QTest::addColumn<bool>("comQuadro");
    QTest::addColumn<double>("area");
    QTest::addColumn<int>("lotes");
    QTest::addColumn<QStringList>("esperadas");
    QTest::newRow("sem quadro") << false << 0.0 << 0 << QStringList();
    QTest::newRow("quadro igual") << true << 400.0 << 2 << QStringList();
    QTest::newRow("no arredondamento") << true << 400.014 << 2 << QStringList();
    QTest::newRow("quadro com um lote a mais")
        << true << 600.0 << 3
        << QStringList{QStringLiteral("Quadro de Áreas: os memoriais somam 400,00 m² em 2 lote(s) e a linha Lotes do "
                                      "quadro de áreas, 600,00 m² em 3 lote(s): diferença de 200,00 m²")};
    QTest::newRow("mesma conta, área diferente")
        << true << 399.5 << 2
        << QStringList{QStringLiteral("Quadro de Áreas: os memoriais somam 400,00 m² em 2 lote(s) e a linha Lotes do "
                                      "quadro de áreas, 399,50 m² em 2 lote(s): diferença de -0,50 m²")};
}

void TstConferencia::quadroDeAreas()
{
    QFETCH(bool, comQuadro);
    QFETCH(double, area);
    QFETCH(int, lotes);
    QFETCH(QStringList, esperadas);
    const std::vector<Memorial> ms =
        gerarSobreARua({{retangulo(0, 0, 10, 20), lote1()}, {retangulo(10, 0, 20, 20), lote2()}});
    DadosDaConferencia dados;
    dados.comQuadro = comQuadro;
    dados.areaDosLotesNoQuadro = area;
    dados.lotesNoQuadro = lotes;
    QCOMPARE(divergencias(conferir(ms, dados), Verificacao::QuadroDeAreas), esperadas);
}

void TstConferencia::resumoNumaLinha()
{
    QCOMPARE(textoDaDivergencia({QStringLiteral("QUADRA A"), QString(), Verificacao::Quadra, QStringLiteral("x")}),
             QStringLiteral("QUADRA A: x"));
    QCOMPARE(textoDaDivergencia({QStringLiteral("LOTE 01"), QStringLiteral("frente"), Verificacao::Divisa,
                                 QStringLiteral("y")}),
             QStringLiteral("LOTE 01, frente: y"));
}

// O lote sem a frase de localização aparece com o motivo, depois das outras verificações.
void TstConferencia::localizacaoOmitida()
{
    Memorial a, b;
    a.titulo = QStringLiteral("LOTE 01 — QUADRA A");
    a.lote = QStringLiteral("01");
    b.titulo = QStringLiteral("LOTE 02 — QUADRA A");
    b.lote = QStringLiteral("02");
    DadosDaConferencia dados;
    dados.semLocalizacao = {QString(), QStringLiteral("nenhuma quadra desenhada em volta do lote")};
    const Conferencia c = conferir({a, b}, dados);
    QCOMPARE(c.divergencias.size(), size_t(1));
    QCOMPARE(nomeDaVerificacao(c.divergencias.front().verificacao), QStringLiteral("Localização"));
    QCOMPARE(textoDaDivergencia(c.divergencias.front()),
             QStringLiteral("LOTE 02 — QUADRA A: localização omitida do texto: nenhuma quadra desenhada em volta do lote"));
    // Sem a lista, a localização não é conferida.
    QVERIFY(conferir({a, b}, {}).divergencias.empty());
}

QTEST_GUILESS_MAIN(TstConferencia)
#include "tst_conferencia.moc"
