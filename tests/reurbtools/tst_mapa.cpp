// Mapa do cadastro: categoria por tema, legenda à direita dos lotes e a
// camada refeita a cada vez.
#include "desenhos.h"

#include "hospedeiro/hostgravador.h"
#include "ferramentas/comum.h"
#include "ferramentas/reurbdesenho.h"

#include <QtTest>

using namespace Reurb;
using namespace DesenhosTeste;

static const Config kPadrao{1621.0, 5.0};

// Builds an Ocupante for the tests. CPF and estado civil are filled only when a titular is given,
// so a call with an empty titular yields a ficha with no titular, CPF or estado civil. That is how
// the "vago" and uso rows isolate a single field.
static Ocupante ficha(const QString& titular, double renda, const QString& uso, const QString& situacao = QString(),
                      const QString& cpf = QStringLiteral("123.456.789-09"))
{
    Ocupante o;
    o.titular = titular;
    o.renda = renda;
    o.uso = uso;
    o.situacao = situacao;
    if (!titular.isEmpty()) {
        o.cpf = cpf;
        o.estadoCivil = QStringLiteral("Solteiro(a)");
    }
    return o;
}

// The lot's outline comes from retangulo(x, y, largura, altura). The assertions below treat it as
// spanning x to x + largura and y to y + altura, so the right edge is x + largura and the top is y
// + altura.
static ReurbLote loteEm(const QString& chave, double x, double y, double largura, double altura)
{
    ReurbLote l;
    l.chave = chave;
    l.pontos = retangulo(x, y, largura, altura);
    return l;
}

class TstMapa : public QObject {
    Q_OBJECT
private slots:
    void categoria_data();
    void categoria();
    void legendaNaOrdemDosLotes();
    void repetidosComoNaTabela_data();
    void repetidosComoNaTabela();
    void unidadeDaLegenda_data();
    void unidadeDaLegenda();
    void semLotesSoTitulo();
    void duasVezesUmaCamada();
    void legendaAoLadoDoDesenho();
};

// The tema column is an int cast to TemaMapa: 0 is situação, 1 is modalidade and 2 is uso, as the
// row names show. Each row fixes the legend label and the colour the lot gets for that ficha.
void TstMapa::categoria_data()
{
    QTest::addColumn<int>("tema");
    QTest::addColumn<Ocupante>("ocupante");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("cor");
    // A default Ocupante with no ficha data is "não cadastrado". A ficha whose situação is "Lote
    // vago" is "lote vago" even without a titular. A titular with zero renda is still "com
    // pendência".
    QTest::newRow("situação: vazio") << 0 << Ocupante() << "não cadastrado" << "#9e9e9e";
    QTest::newRow("situação: vago") << 0 << ficha({}, 0, {}, "Lote vago") << "lote vago" << "#8d6e63";
    QTest::newRow("situação: pendência") << 0 << ficha("Ana", 0, "Residencial") << "com pendência" << "#fb8c00";
    QTest::newRow("situação: completo") << 0 << ficha("Ana", 900, "Residencial") << "completo" << "#43a047";
    // 8105 equals the product of kPadrao's two values. At exactly that income the lot is still
    // REURB-S, and one cent more, 8105.01, makes it REURB-E.
    QTest::newRow("modalidade: S no limite") << 1 << ficha("Ana", 8105, {}) << "REURB-S" << "#43a047";
    QTest::newRow("modalidade: E") << 1 << ficha("Ana", 8105.01, {}) << "REURB-E" << "#1e88e5";
    QTest::newRow("modalidade: sem renda") << 1 << ficha("Ana", 0, {}) << "sem renda informada" << "#9e9e9e";
    QTest::newRow("uso: Residencial") << 2 << ficha({}, 0, "Residencial") << "Residencial" << "#42a5f5";
    QTest::newRow("uso: Comercial") << 2 << ficha({}, 0, "Comercial") << "Comercial" << "#ab47bc";
    QTest::newRow("uso: Misto") << 2 << ficha({}, 0, "Misto") << "Misto" << "#ffa726";
    QTest::newRow("uso: Institucional") << 2 << ficha({}, 0, "Institucional") << "Institucional" << "#26a69a";
    QTest::newRow("uso: Religioso") << 2 << ficha({}, 0, "Religioso") << "Religioso" << "#ec407a";
    QTest::newRow("uso: Lote vago") << 2 << ficha({}, 0, "Lote vago") << "Lote vago" << "#8d6e63";
    // Uso is matched case-sensitively. "residencial" gets the grey fallback colour but keeps its
    // own spelling as the label, while an empty uso is labelled "não informado".
    QTest::newRow("uso: minúsculo") << 2 << ficha({}, 0, "residencial") << "residencial" << "#9e9e9e";
    QTest::newRow("uso: vazio") << 2 << Ocupante() << "não informado" << "#9e9e9e";
}

void TstMapa::categoria()
{
    QFETCH(int, tema);
    QFETCH(Ocupante, ocupante);
    QFETCH(QString, rotulo);
    QFETCH(QString, cor);
    // The colour is compared as a QColor built from the hex string, so an alpha other than the
    // default would make this fail. Lot alpha is checked separately in the map tests.
    const CategoriaMapa c = categoriaNoMapa(ocupante, TemaMapa(tema), kPadrao);
    QCOMPARE(c.rotulo, rotulo);
    QCOMPARE(c.cor, QColor(cor));
}

// 300 × 120: u = 5; título 15 à direita, no topo; amostras 11 e 20 abaixo do topo.
void TstMapa::legendaNaOrdemDosLotes()
{
    // The lots span x 100..400 and y 50..170, a 300 × 120 extent. L-01 is twice as tall as the
    // others.
    const std::vector<ReurbLote> lotes{loteEm("Q-A L-01", 100, 50, 100, 120), loteEm("Q-A L-02", 200, 50, 100, 60),
                                       loteEm("Q-A L-03", 300, 50, 100, 60), loteEm("Q-A L-04", 300, 110, 100, 60)};
    Cadastro c;
    c["Q-A L-01"] = ficha("Ana", 900, "Residencial");
    c["Q-A L-02"] = ficha("Bia", 0, "Residencial", {}, QStringLiteral("111.444.777-35"));
    c["Q-A L-04"] = ficha("Caio", 900, "Comercial", {}, QStringLiteral("529.982.247-25"));
    // L-01 and L-04 are complete, L-02 has zero renda (pendência) and L-03 has no ficha. The
    // legend therefore gets one entry per category in the order of first appearance: completo
    // (L-01), com pendência (L-02), não cadastrado (L-03). L-04 repeats completo and adds nothing.
    const Mapa m = montarMapa(lotes, c, TemaSituacao, QStringLiteral("Situação do cadastro"), kPadrao);

    // Hachuras hold the lot fills first, in the order of the lots, followed by one sample square
    // per legend entry. Textos hold the title first, followed by one label per entry.
    QCOMPARE(m.hachuras.size(), size_t(4 + 3));
    QCOMPARE(m.textos.size(), size_t(1 + 3));
    for (size_t i = 0; i < lotes.size(); ++i) {
        QCOMPARE(m.hachuras[i].contorno, lotes[i].pontos);
        QCOMPARE(m.hachuras[i].camada, QStringLiteral("REURB - MAPA"));
        // Lot fills are drawn translucent with alpha 140, while the legend samples below are
        // opaque (255).
        QCOMPARE(m.hachuras[i].cor.alpha(), 140);
    }
    QCOMPARE(m.hachuras[0].cor.rgb(), QColor("#43a047").rgb());

    const ZundaTexto& titulo = m.textos[0];
    QCOMPARE(titulo.texto, QStringLiteral("SITUAÇÃO DO CADASTRO"));
    // The title sits 3u = 15 to the right of the rightmost edge (400 + 15 = 415), at the top of
    // the extent (y 170). It is left-aligned horizontally with vertical alignment 3.
    QCOMPARE(titulo.posicao, QPointF(415, 170));
    QCOMPARE(titulo.altura, 5.0);
    QCOMPARE(titulo.alinhamentoH, 0);
    QCOMPARE(titulo.alinhamentoV, 3);
    QCOMPARE(titulo.cor, QColor("#e9edf1"));

    const QStringList rotulos{"completo", "com pendência", "não cadastrado"};
    const QStringList cores{"#43a047", "#fb8c00", "#9e9e9e"};
    for (int j = 0; j < 3; ++j) {
        // Entry j's sample starts 11 below the top and each further entry is 9 lower. For example,
        // j = 2 gives 170 − 11 − 18 = 141.
        const double topo = 170 - 11 - 9 * j;
        const ZundaHachura& amostra = m.hachuras[size_t(4 + j)];
        // Each sample is a closed 8 × 6 square whose left edge is aligned with the title at x 415.
        // The first point is repeated at the end to close it.
        QCOMPARE(amostra.contorno, (std::vector<QPointF>{{415, topo}, {423, topo}, {423, topo - 6}, {415, topo - 6},
                                                           {415, topo}}));
        QCOMPARE(amostra.cor, QColor(cores[j]));
        QCOMPARE(amostra.cor.alpha(), 255);
        const ZundaTexto& rotulo = m.textos[size_t(1 + j)];
        QCOMPARE(rotulo.texto, rotulos[j]);
        // The label starts 3 to the right of the sample (423 + 3 = 426) and is centred on its
        // height, at topo − 3. It uses text height 4 and vertical alignment 2.
        QCOMPARE(rotulo.posicao, QPointF(426, topo - 3));
        QCOMPARE(rotulo.altura, 4.0);
        QCOMPARE(rotulo.alinhamentoV, 2);
        QCOMPARE(rotulo.camada, QStringLiteral("REURB - MAPA"));
    }
}

// O mapa confere o cadastro inteiro como a tabela: CPF ou rótulo repetido
// não pinta de verde, mesmo com cada ficha completa sozinha.
void TstMapa::repetidosComoNaTabela_data()
{
    QTest::addColumn<QStringList>("chaves");
    // An entry prefixed "0:" creates a ficha with zero renda for the CPF after the prefix. The
    // repeated-CPF check must then still fire even though that ficha alone would be a pendência.
    QTest::addColumn<QStringList>("cpfs"); // um por lote; vazio: sem ficha
    QTest::addColumn<QStringList>("rotulos");
    const QString cpfA = QStringLiteral("123.456.789-09");
    const QString cpfB = QStringLiteral("529.982.247-25");
    QTest::newRow("CPFs diferentes") << QStringList{"Q-A L-01", "Q-A L-02"} << QStringList{cpfA, cpfB}
                                     << QStringList{"completo", "completo"};
    QTest::newRow("mesmo CPF em duas fichas") << QStringList{"Q-A L-01", "Q-A L-02", "Q-A L-03"}
                                              << QStringList{cpfA, cpfB, cpfA}
                                              << QStringList{"repetido — confira", "completo", "repetido — confira"};
    QTest::newRow("mesmo CPF, um deles sem renda") << QStringList{"Q-A L-01", "Q-A L-02"} << QStringList{cpfA, "0:" + cpfA}
                                                   << QStringList{"repetido — confira", "repetido — confira"};
    // Both lots labelled Q-A L-01 share the one ficha stored under that key. The empty CPF on the
    // second only skips writing it again, and the duplicate label alone marks both as repeated.
    QTest::newRow("dois lotes com o mesmo rótulo") << QStringList{"Q-A L-01", "Q-A L-01", "Q-A L-02"}
                                                   << QStringList{cpfA, QString(), cpfB}
                                                   << QStringList{"repetido — confira", "repetido — confira", "completo"};
}

void TstMapa::repetidosComoNaTabela()
{
    QFETCH(QStringList, chaves);
    QFETCH(QStringList, cpfs);
    QFETCH(QStringList, rotulos);
    std::vector<ReurbLote> lotes;
    Cadastro c;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        // Lots are placed 20 apart and are 10 wide, so none overlap. The lot at index i is
        // therefore hachura i.
        lotes.push_back(loteEm(chaves[i], 20.0 * double(i), 0, 10, 20));
        if (cpfs[i].isEmpty())
            continue;
        const bool semRenda = cpfs[i].startsWith(QStringLiteral("0:"));
        c[chaves[i]] = ficha(QStringLiteral("Pessoa %1").arg(i), semRenda ? 0 : 900, QStringLiteral("Residencial"), {},
                             semRenda ? cpfs[i].mid(2) : cpfs[i]);
    }
    // The map and the table's conferência are built from the same lots and cadastro. This lets
    // each lot's colour be checked against situacaoConferida below.
    const Mapa m = montarMapa(lotes, c, TemaSituacao, QStringLiteral("Situação do cadastro"), kPadrao);
    const Conferencia conferencia = conferir(chavesDosLotes(lotes), c);
    QStringList legenda;
    // Text 0 is the title; every later text is a legend label, in entry order.
    for (size_t j = 1; j < m.textos.size(); ++j)
        legenda.append(m.textos[j].texto);
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const qsizetype j = legenda.indexOf(rotulos[i]);
        QVERIFY2(j >= 0, qPrintable(rotulos[i] + QStringLiteral(" não está na legenda: ") + legenda.join(u'|')));
        // A cor do lote é a da sua entrada na legenda, e a da tabela.
        const QColor corDoLote = m.hachuras[size_t(i)].cor;
        // The legend sample for label j is the hachura at lotes.size() + j, since samples follow
        // all lot fills.
        QCOMPARE(corDoLote.rgb(), m.hachuras[lotes.size() + size_t(j)].cor.rgb());
        const auto it = c.find(chaves[i]);
        // A lot without a ficha is checked as a default Ocupante, matching the "não cadastrado"
        // case of the categoria test.
        QCOMPARE(corDoLote.rgb(),
                 situacaoConferida(chaves[i], it != c.end() ? it->second : Ocupante(), conferencia).cor.rgb());
    }
}

void TstMapa::unidadeDaLegenda_data()
{
    QTest::addColumn<double>("largura");
    QTest::addColumn<double>("altura");
    QTest::addColumn<double>("unidade");
    // The legend unit follows the larger side of the extent. 300 gives 5 and 600 gives 10, while a
    // 10 × 10 extent is held at the floor 0.5.
    QTest::newRow("10 × 10: limite de baixo") << 10.0 << 10.0 << 0.5;
    QTest::newRow("300 × 120") << 300.0 << 120.0 << 5.0;
    QTest::newRow("120 × 600: a maior medida") << 120.0 << 600.0 << 10.0;
    // The 6000-wide extent is held at the ceiling unit 40, even though the other side is only 50.
    QTest::newRow("6000: limite de cima") << 6000.0 << 50.0 << 40.0;
}

void TstMapa::unidadeDaLegenda()
{
    QFETCH(double, largura);
    QFETCH(double, altura);
    QFETCH(double, unidade);
    const std::vector<ReurbLote> lotes{loteEm("L-01", -50, -20, largura, altura)};
    const Mapa m = montarMapa(lotes, {}, TemaUso, QStringLiteral("Uso"), kPadrao);
    QCOMPARE(m.textos[0].texto, QStringLiteral("USO"));
    QCOMPARE(m.textos[0].altura, unidade);
    // The title is placed 3u past the right edge and at the top of the lot, which spans from (-50,
    // -20) by largura × altura.
    QCOMPARE(m.textos[0].posicao, QPointF(-50 + largura + 3 * unidade, -20 + altura));
    QCOMPARE(m.textos[1].texto, QStringLiteral("não informado"));
}

void TstMapa::semLotesSoTitulo()
{
    // The title is still uppercased when there are no lots.
    const Mapa m = montarMapa({}, {}, TemaModalidade, QStringLiteral("Modalidade (S/E)"), kPadrao);
    QVERIFY(m.hachuras.empty());
    QCOMPARE(m.textos.size(), size_t(1));
    QCOMPARE(m.textos[0].texto, QStringLiteral("MODALIDADE (S/E)"));
    // With no lots the extent behaves as the origin and the unit drops to its floor 0.5. The title
    // therefore lands at 3 × 0.5 = 1.5, 0.
    QCOMPARE(m.textos[0].posicao, QPointF(1.5, 0));
    QCOMPARE(m.textos[0].altura, 0.5);
}

void TstMapa::duasVezesUmaCamada()
{
    HostGravador host;
    DesenhoMemoria d;
    lote(d, 0, 0, QStringLiteral("L-1"));
    lote(d, 20, 0, QStringLiteral("L-2"));
    d.adicionarTexto(QStringLiteral("Rua A"), QPointF(5, -5), QStringLiteral("RUAS"));
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    Cadastro c;
    // The lot is drawn with the label L-1 but the ficha is keyed L-01. The uso legend below
    // listing "Residencial" shows that the label is matched to this ficha.
    c["L-01"] = ficha("Ana", 900, "Residencial");

    colorirMapa(d, host, lotes, c, TemaSituacao, QStringLiteral("Situação do cadastro"), kPadrao);
    // The second call must replace, not add to, the first map. Only the uso title and its two
    // entries may remain on the map layer.
    colorirMapa(d, host, lotes, c, TemaUso, QStringLiteral("Uso"), kPadrao);

    const CamadaDesenho* camada = d.camada(QStringLiteral("REURB - MAPA"));
    QVERIFY(camada);
    QCOMPARE(camada->cor, QColor("#ffcc80"));
    QCOMPARE(d.camadas().count(QStringLiteral("REURB - MAPA")), 1);
    QStringList textosDoMapa;
    for (const ZundaTexto& t : d.listaTextos)
        if (t.camada == QLatin1String("REURB - MAPA"))
            textosDoMapa << t.texto;
    // L-01 has a Residencial ficha and L-02 has none, giving the two uso entries in lot order.
    QCOMPARE(textosDoMapa, (QStringList{"USO", "Residencial", "não informado"}));
    // Two lot fills plus two legend samples, i.e. only the second map's hachuras.
    QCOMPARE(d.hachuras.size(), size_t(2 + 2));
    QCOMPARE(d.polilinhas.size(), size_t(2)); // os lotes continuam lá
    // Two lot labels, the street name, and the title with two entries from the second map.
    QCOMPARE(d.listaTextos.size(), size_t(2 + 1 + 3)); // rótulos, rua e o mapa
    // Each colorirMapa call asks the host for one redraw and posts one status message naming the
    // tema.
    QCOMPARE(host.redesenhos, 2);
    QCOMPARE(host.mensagens, (QStringList{"Cadastro — mapa por situação do cadastro na camada REURB - MAPA.",
                                          "Cadastro — mapa por uso na camada REURB - MAPA."}));
    // A camada do mapa nunca é oferecida como camada de lotes.
    QVERIFY(!MorvaneFerramentas::camadasDePoligonos(d, MorvaneFerramentas::FiltroCamadas::SemMapa).contains(QStringLiteral("REURB - MAPA")));
}

// A legenda não cobre a quadra sem lotes nem o nome da rua à direita dos lotes.
void TstMapa::legendaAoLadoDoDesenho()
{
    HostGravador host;
    DesenhoMemoria d;
    lote(d, 0, 0, QStringLiteral("L-1"));
    // An empty quadra at x 60..90, right of the lot, which the legend must also clear.
    d.adicionarPoligono({{60, 0}, {90, 0}, {90, 10}, {60, 10}, {60, 0}}, QStringLiteral("QUADRAS"));
    d.adicionarTexto(QStringLiteral("Avenida Brasil"), QPointF(100, 5), QStringLiteral("RUAS"));
    d.listaTextos.back().altura = 2;
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    colorirMapa(d, host, lotes, {}, TemaSituacao, QStringLiteral("Situação do cadastro"), kPadrao);
    // The test estimates the street name's right end as 0.75 × text height per character. For 14
    // characters at height 2, that is 100 + 21 = 121.
    const double fimDoNome = 100 + 2 * 0.75 * QStringLiteral("Avenida Brasil").size();
    int daLegenda = 0;
    for (const ZundaHachura& h : d.hachuras) {
        // Lot fills start left of x 60, so every hachura at or past 60 belongs to the legend.
        if (h.contorno.front().x() < 60)
            continue; // o lote
        ++daLegenda;
        for (const QPointF& p : h.contorno)
            QVERIFY2(p.x() > fimDoNome, qPrintable(QString::number(p.x())));
    }
    // With an empty cadastro every lot is "não cadastrado", so the legend has exactly one sample.
    QCOMPARE(daLegenda, 1);
}

QTEST_MAIN(TstMapa)
#include "tst_mapa.moc"
