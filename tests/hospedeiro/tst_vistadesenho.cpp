// O que a vista da bancada mostra e pega com arcos: a tela traça o arco (não
// a corda), na polilinha e na prévia; o clique na barriga de uma esquina em
// arco pega o lote; a escolha entrega os bojos; a janela quer o arco inteiro.
#include "exemplos/cidade.h"
#include "hospedeiro/escolha.h"
#include "hospedeiro/pintura.h"
#include "hospedeiro/vistadesenho.h"
#include "loteamento/geometria.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

const double kQuarto = std::tan(3.14159265358979323846 / 8); // bojo de 90°

// Lote 12 × 25 com a esquina sudeste em arco de raio 9 (centro 3, 9) e a rua
// em L que o contorna, com o mesmo arco côncavo para ela.
const std::vector<QPointF> kLote{{0, 0}, {3, 0}, {12, 9}, {12, 25}, {0, 25}, {0, 0}};
const std::vector<double> kBojosLote{0, kQuarto, 0, 0, 0, 0};
const std::vector<QPointF> kRua{{-5, -12}, {24, -12}, {24, 30}, {12, 30}, {12, 9}, {3, 0}, {-5, 0}, {-5, -12}};
const std::vector<double> kBojosRua{0, 0, 0, 0, -kQuarto, 0, 0, 0};

void desenharLoteERua(DesenhoMemoria& d, bool comArcos)
{
    d.adicionarPoligono(kLote, QStringLiteral("LOTES"), comArcos ? kBojosLote : std::vector<double>{});
    d.adicionarPoligono(kRua, QStringLiteral("SISTEMA VIÁRIO"), comArcos ? kBojosRua : std::vector<double>{});
}

// Uma tela 400 × 400 enquadrada na caixa dada.
Enquadramento telaSobre(const QRectF& caixa)
{
    Enquadramento e;
    e.tela = QSizeF(400, 400);
    e.enquadrar(caixa);
    return e;
}

QImage telaVazia()
{
    QImage imagem(400, 400, QImage::Format_RGB32);
    imagem.fill(QColor(QLatin1String(PinturaDesenho::kFundo)));
    return imagem;
}

// Algum pixel diferente do fundo a até 1 pixel do ponto do desenho.
bool pintadoPerto(const QImage& imagem, const Enquadramento& e, QPointF ponto)
{
    const QPoint t = e.paraTela(ponto).toPoint();
    const QRgb fundo = QColor(QLatin1String(PinturaDesenho::kFundo)).rgb();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (imagem.valid(t.x() + dx, t.y() + dy) && imagem.pixel(t.x() + dx, t.y() + dy) != fundo)
                return true;
    return false;
}

// A cidade pequena, com a nota em várias linhas, e a camada pelo nome.
void gerarCidade(DesenhoMemoria& d, int lotes, qint64 bytesNota = 0)
{
    Cidade::Parametros p;
    p.lotes = lotes;
    p.bytesNota = bytesNota;
    Cidade::gerar(d, p);
}

void mostrarCamada(DesenhoMemoria& d, const char* nome, bool visivel)
{
    for (CamadaDesenho& c : d.listaCamadas)
        if (c.nome == QString::fromUtf8(nome))
            c.visivel = visivel;
}

QImage pintar(const DesenhoMemoria& d, const Enquadramento& e)
{
    QImage imagem = telaVazia();
    QPainter p(&imagem);
    PinturaDesenho::pintarDesenho(p, d, e);
    return imagem;
}

// Algum pixel diferente entre as duas imagens no quadrado de lado 2r em volta do ponto.
bool mudouPerto(const QImage& a, const QImage& b, QPoint centro, int r)
{
    for (int y = centro.y() - r; y <= centro.y() + r; ++y)
        for (int x = centro.x() - r; x <= centro.x() + r; ++x)
            if (a.valid(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

int pixelsDiferentes(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

} // namespace

class TstVistaDesenho : public QObject {
    Q_OBJECT

private slots:
    void telaTracaOArco_data();
    void telaTracaOArco();
    void previaTracaOArco();
    void cliqueNaEsquinaEmArco_data();
    void cliqueNaEsquinaEmArco();
    void circuloDeDoisMeiosSeEscolhe();
    void empateFicaComOMenor_data();
    void empateFicaComOMenor();
    void escolhaPelaVistaEntregaOsBojos();
    void janelaQuerOArcoInteiro();
    void selecaoPeloMouse();
    void tituloDaTabelaCabeNaMoldura_data();
    void tituloDaTabelaCabeNaMoldura();
    void nivelDeDetalheMostraOQueCabe_data();
    void nivelDeDetalheMostraOQueCabe();
    void vistaGuardadaIgualAPinturaDireta();
    void textoLongoMostraAsLinhasDoMeio();
};

// Círculo de raio 50 em quatro quartos: o meio de cada arco aparece e o meio
// da corda não; sem os bojos, o contrário (a tela não inventa arco).
void TstVistaDesenho::telaTracaOArco_data()
{
    QTest::addColumn<bool>("comBojos");
    QTest::addColumn<bool>("noArco");
    QTest::addColumn<bool>("naCorda");
    QTest::newRow("com bojos: o arco") << true << true << false;
    QTest::newRow("sem bojos: as cordas") << false << false << true;
}

void TstVistaDesenho::telaTracaOArco()
{
    QFETCH(bool, comBojos);
    QFETCH(bool, noArco);
    QFETCH(bool, naCorda);
    DesenhoMemoria d;
    d.adicionarPoligono({{50, 0}, {0, 50}, {-50, 0}, {0, -50}}, QStringLiteral("PRAÇA"),
                        comBojos ? std::vector<double>{kQuarto, kQuarto, kQuarto, kQuarto} : std::vector<double>{});
    const Enquadramento e = telaSobre(QRectF(-50, -50, 100, 100));
    QImage imagem = telaVazia();
    {
        QPainter p(&imagem);
        PinturaDesenho::pintarDesenho(p, d, e);
    }
    const double r = 50 / std::sqrt(2.0);
    for (QPointF sinal : {QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1), QPointF(1, -1)}) {
        QCOMPARE(pintadoPerto(imagem, e, sinal * r), noArco);
        QCOMPARE(pintadoPerto(imagem, e, sinal * 25), naCorda);
    }
}

void TstVistaDesenho::previaTracaOArco()
{
    DesenhoMemoria d;
    d.adicionarPoligono(kLote, QStringLiteral("LOTES"), kBojosLote);
    QCOMPARE(PinturaDesenho::extensao(d), QRectF(0, 0, 12, 25));
    PreviaDivisao previa;
    // O lote da prévia sem o primeiro repetido: o bojo do fechamento é o último.
    previa.lotes = {std::vector<QPointF>(kLote.begin(), kLote.end() - 1)};
    previa.foraDaRegra = {false};
    const Enquadramento e = telaSobre(QRectF(-5, -5, 30, 35));
    // Ponto na barriga do arco, fora da corda: preenchido só com os bojos.
    const QPointF barriga(8.8, 3.2);
    for (bool comBojos : {true, false}) {
        QImage imagem = telaVazia();
        {
            QPainter p(&imagem);
            PinturaDesenho::pintarPrevia(p, previa, comBojos ? std::vector<std::vector<double>>{kBojosLote}
                                                             : std::vector<std::vector<double>>{},
                                         e);
        }
        QCOMPARE(pintadoPerto(imagem, e, barriga), comBojos);
        QVERIFY(pintadoPerto(imagem, e, QPointF(6, 12)));
    }
}

// Perto da esquina o arco é a divisa do lote e da rua: vence quem contém o
// clique, pelo arco de verdade.
void TstVistaDesenho::cliqueNaEsquinaEmArco_data()
{
    QTest::addColumn<QPointF>("clique");
    QTest::addColumn<bool>("comArcos");
    QTest::addColumn<int>("escolhida");
    QTest::newRow("na barriga do arco: o lote") << QPointF(8.8, 3.2) << true << 0;
    QTest::newRow("na barriga, desenhado em cordas: a rua") << QPointF(8.8, 3.2) << false << 1;
    QTest::newRow("na sobra da esquina, fora do arco: a rua") << QPointF(11, 1) << true << 1;
    QTest::newRow("no meio do lote") << QPointF(6, 12) << true << 0;
}

void TstVistaDesenho::cliqueNaEsquinaEmArco()
{
    QFETCH(QPointF, clique);
    QFETCH(bool, comArcos);
    QFETCH(int, escolhida);
    DesenhoMemoria d;
    desenharLoteERua(d, comArcos);
    QCOMPARE(EscolhaDesenho::polilinhaNoClique(d, clique, -1, 0.01, true), escolhida);
}

// Círculo em dois meios arcos (dois vértices e o primeiro de volta): só três
// pontos, mas é um polígono fechado e o clique por dentro o pega.
void TstVistaDesenho::circuloDeDoisMeiosSeEscolhe()
{
    DesenhoMemoria d;
    d.adicionarPoligono({{-5, 0}, {5, 0}, {-5, 0}}, QStringLiteral("PRAÇA"), {1, 1, 0});
    QCOMPARE(EscolhaDesenho::polilinhaNoClique(d, QPointF(0, 3), -1, 0.01, true), 0);
}

// Quadra e um pedaço dela com a mesma frente, e um polígono longe listado
// antes: à mesma distância da frente, vence o que contém o clique e, entre
// iguais, o menor, em qualquer ordem do desenho.
void TstVistaDesenho::empateFicaComOMenor_data()
{
    QTest::addColumn<QPointF>("clique");
    QTest::addColumn<bool>("menorPrimeiro");
    QTest::addColumn<int>("escolhida"); // 1 a quadra, 2 o pedaço
    QTest::newRow("na rua, junto à frente comum: o pedaço") << QPointF(20, -0.3) << false << 2;
    QTest::newRow("o mesmo com o pedaço antes no desenho") << QPointF(20, -0.3) << true << 2;
    QTest::newRow("por dentro dos dois: o pedaço") << QPointF(20, 0.3) << false << 2;
    QTest::newRow("por dentro só da quadra: a quadra") << QPointF(75, 0.3) << true << 1;
    QTest::newRow("na rua, a frente só da quadra: a quadra") << QPointF(75, -0.3) << false << 1;
}

void TstVistaDesenho::empateFicaComOMenor()
{
    QFETCH(QPointF, clique);
    QFETCH(bool, menorPrimeiro);
    QFETCH(int, escolhida);
    const std::vector<QPointF> quadra{{0, 0}, {100, 0}, {100, 40}, {0, 40}, {0, 0}};
    const std::vector<QPointF> pedaco{{0, 0}, {50, 0}, {50, 40}, {0, 40}, {0, 0}};
    DesenhoMemoria d;
    d.adicionarPoligono({{1000, 1000}, {1010, 1000}, {1010, 1010}, {1000, 1000}}, QStringLiteral("LONGE"));
    d.adicionarPoligono(menorPrimeiro ? pedaco : quadra, QStringLiteral("QUADRAS"));
    d.adicionarPoligono(menorPrimeiro ? quadra : pedaco, QStringLiteral("QUADRAS"));
    const int esperada = menorPrimeiro ? 3 - escolhida : escolhida;
    QCOMPARE(EscolhaDesenho::polilinhaNoClique(d, clique, -1, 0.1, true), esperada);
}

// Dividir Quadra pergunta pela escolha com arcos: o clique na vista devolve
// os vértices e os bojos do lote clicado.
void TstVistaDesenho::escolhaPelaVistaEntregaOsBojos()
{
    DesenhoMemoria d;
    desenharLoteERua(d, true);
    VistaDesenho vista;
    vista.resize(400, 400);
    vista.definirDesenho(&d);
    std::vector<QPointF> vertices;
    std::vector<double> bojos;
    d.escolherPoligonoCurvo(
        [&](std::vector<QPointF> v, std::vector<double> b, QPointF) {
            vertices = std::move(v);
            bojos = std::move(b);
        },
        [] {});
    vista.clicarNoDesenho(QPointF(8.8, 3.2));
    QVERIFY(!d.escolhendo());
    QCOMPARE(vertices, kLote);
    QCOMPARE(bojos, kBojosLote);
}

// Meio círculo (barriga para o sul) com as duas pontas na janela e a barriga
// fora: não entra. A extensão do desenho também vai até a barriga.
void TstVistaDesenho::janelaQuerOArcoInteiro()
{
    DesenhoMemoria d;
    ZundaPolilinhaCurva meio;
    meio.fechada = false;
    meio.pontos = {{0, 0}, {10, 0}};
    meio.bojos = {1, 0};
    d.polilinhas.push_back(meio);
    QVERIFY(PinturaDesenho::extensao(d).top() < -5 + Loteamento::kFlechaDesenho);
    QVERIFY(EscolhaDesenho::polilinhasNaCaixa(d, QRectF(-1, -1, 12, 2)).empty());
    QCOMPARE(EscolhaDesenho::polilinhasNaCaixa(d, QRectF(-1, -6, 12, 8)), std::vector<int>{0});
}

// Clique, Shift+clique e janela pelo mouse: o que fica marcado é o que
// selecao() devolve às ferramentas ("Só os selecionados"), e a tela o realça.
void TstVistaDesenho::selecaoPeloMouse()
{
    DesenhoMemoria d;
    desenharLoteERua(d, true);
    VistaDesenho vista;
    vista.resize(400, 400);
    vista.definirDesenho(&d);
    vista.zoomExtensao();
    const Enquadramento& e = vista.enquadramento();
    const auto tela = [&e](QPointF p) { return e.paraTela(p).toPoint(); };

    QTest::mouseClick(&vista, Qt::LeftButton, {}, tela({6, 12}));
    QCOMPARE(d.selecao(), std::vector<int>{0});
    QTest::mouseClick(&vista, Qt::LeftButton, Qt::ShiftModifier, tela({20, 20}));
    QCOMPARE(d.selecao(), (std::vector<int>{0, 1}));
    QTest::mouseClick(&vista, Qt::LeftButton, {}, tela({20, 20}));
    QCOMPARE(d.selecao(), std::vector<int>{1});

    // Janela em volta do lote inteiro (a rua passa dela).
    QTest::mousePress(&vista, Qt::LeftButton, {}, tela({-1, 26}));
    QTest::mouseMove(&vista, tela({6, 12}));
    QTest::mouseMove(&vista, tela({13, -1}));
    QTest::mouseRelease(&vista, Qt::LeftButton, {}, tela({13, -1}));
    QCOMPARE(d.selecao(), std::vector<int>{0});

    QImage imagem = vista.grab().toImage();
    const QColor realce(QLatin1String(PinturaDesenho::kCorSelecao));
    const QPoint lado = tela({0, 12});
    bool realcado = false;
    for (int dx = -2; dx <= 2 && !realcado; ++dx)
        realcado = imagem.pixelColor(lado.x() + dx, lado.y()) == realce;
    QVERIFY(realcado);

    vista.cancelar();
    QVERIFY(d.selecao().empty());
}

void TstVistaDesenho::tituloDaTabelaCabeNaMoldura_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::newRow("maiúsculas") << QStringLiteral("QUADRO DE ÁREAS — LOTEAMENTO JARDIM MWM");
    QTest::newRow("minúsculas") << QStringLiteral("Quadro de áreas do loteamento");
}

// Nenhum traço do título passa da moldura, à direita nem à esquerda.
void TstVistaDesenho::tituloDaTabelaCabeNaMoldura()
{
    QFETCH(QString, titulo);
    TabelaDesenho t;
    t.titulo = titulo;
    t.cabecalho = {QStringLiteral("A"), QStringLiteral("B")};
    t.linhas = {{QStringLiteral("1"), QStringLiteral("2")}};
    t.alturaTexto = 1;
    const QSizeF tam = PinturaDesenho::tamanhoTabela(t);
    Enquadramento e;
    e.tela = QSizeF(800, 200);
    e.enquadrar(QRectF(-tam.width() * 0.25, -tam.height(), tam.width() * 1.5, tam.height()));
    QImage imagem(800, 200, QImage::Format_RGB32);
    imagem.fill(Qt::black);
    QPainter p(&imagem);
    PinturaDesenho::pintarTabela(p, t, QPointF(0, 0), Qt::white, e);
    p.end();
    const int esquerda = int(std::floor(e.paraTela({0, 0}).x()));
    const int direita = int(std::ceil(e.paraTela({tam.width(), 0}).x()));
    const int topo = int(e.paraTela({0, 0}).y());
    const int base = int(e.paraTela({0, -2 * t.alturaTexto}).y());
    for (int y = topo + 2; y < base - 1; ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (x < esquerda - 1 || x > direita + 1)
                QVERIFY2(qGray(imagem.pixel(x, y)) == 0, qPrintable(QStringLiteral("x %1 y %2").arg(x).arg(y)));
}

// Cada camada ligada e desligada na mesma escala: a diferença mostra o que
// ela pinta. Lote com o lado maior que um pixel aparece (no meio da frente,
// onde só ele passa), rótulo de 2 pixels ou mais aparece em volta da âncora;
// menores que isso somem.
void TstVistaDesenho::nivelDeDetalheMostraOQueCabe_data()
{
    QTest::addColumn<double>("pixelsPorMetro");
    QTest::newRow("longe: lote menor que um pixel") << 0.02;
    QTest::newRow("lote de poucos pixels, rótulo ilegível") << 0.25;
    QTest::newRow("lote grande, rótulo ilegível") << 1.0;
    QTest::newRow("perto: rótulos legíveis") << 6.0;
}

void TstVistaDesenho::nivelDeDetalheMostraOQueCabe()
{
    QFETCH(double, pixelsPorMetro);
    DesenhoMemoria d;
    gerarCidade(d, 3 * Cidade::kLotesPorQuadra);
    Enquadramento e;
    e.tela = QSizeF(400, 400);
    e.enquadrar(PinturaDesenho::extensao(d));
    e.centro = d.polilinhas.back().pontos.front(); // um lote da última quadra
    e.escala = pixelsPorMetro;
    const QRectF tela(QPointF(0, 0), e.tela);
    for (const char* camada : {Cidade::kCamadaLotes, Cidade::kCamadaRotulos}) {
        mostrarCamada(d, camada, false);
        const QImage sem = pintar(d, e);
        mostrarCamada(d, camada, true);
        const QImage com = pintar(d, e);
        const QString nome = QString::fromUtf8(camada);
        int vistos = 0;
        for (const ZundaPolilinhaCurva& pl : d.polilinhas) {
            if (pl.camada != nome)
                continue;
            // Lote: o meio da frente (entre os dois primeiros vértices retos).
            const QPointF frente = (pl.pontos[0] + pl.pontos[1]) / 2;
            const QPointF t = e.paraTela(frente);
            if (!tela.adjusted(2, 2, -2, -2).contains(t))
                continue;
            const bool cabe = 30 * pixelsPorMetro >= 1;
            QCOMPARE(mudouPerto(com, sem, t.toPoint(), 1), cabe);
            ++vistos;
        }
        for (const ZundaTexto& z : d.listaTextos) {
            if (z.camada != nome)
                continue;
            const QPointF t = e.paraTela(z.posicao);
            if (!tela.adjusted(20, 20, -20, -20).contains(t))
                continue;
            const double alturaPx = z.altura * pixelsPorMetro;
            QCOMPARE(mudouPerto(com, sem, t.toPoint(), int(std::ceil(alturaPx))), alturaPx >= 2);
            ++vistos;
        }
        QVERIFY2(vistos > 0, camada);
    }
}

// A vista guarda a pintura: a captura é a mesma da pintura direta, depois
// do zoom, depois de um pan (que só pinta as faixas novas) e depois de
// desligar uma camada (que a invalida).
void TstVistaDesenho::vistaGuardadaIgualAPinturaDireta()
{
    DesenhoMemoria d;
    gerarCidade(d, 4 * Cidade::kLotesPorQuadra, 3000);
    VistaDesenho vista;
    vista.resize(400, 400);
    vista.definirDesenho(&d);
    auto captura = [&vista] { return vista.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto direta = [&] { return pintar(d, vista.enquadramento()); };
    QCOMPARE(pixelsDiferentes(captura(), direta()), 0);
    // Zoom em torno de um lote (a extensão inclui a nota, à esquerda da cidade).
    vista.ampliar(vista.enquadramento().paraTela(d.polilinhas.back().pontos.front()), 6);
    QCOMPARE(pixelsDiferentes(captura(), direta()), 0);
    const int inteiras = vista.pinturasInteiras();
    vista.deslocar(QPoint(37, -23));
    const QImage depoisDoPan = captura();
    QCOMPARE(vista.pinturasInteiras(), inteiras);
    QVERIFY(vista.pinturasPorFaixas() > 0);
    // Só a borda da faixa pode diferir na suavização de um traço cortado.
    QVERIFY2(pixelsDiferentes(depoisDoPan, direta()) <= 400 * 2, qPrintable(QString::number(pixelsDiferentes(depoisDoPan, direta()))));
    const QImage comLotes = captura();
    mostrarCamada(d, Cidade::kCamadaLotes, false);
    QVERIFY(pixelsDiferentes(captura(), comLotes) > 0);
    QCOMPARE(pixelsDiferentes(captura(), direta()), 0);
}

// Nota de milhares de linhas (um MTEXT grande): com o zoom no meio dela, as
// linhas de lá aparecem, como as mesmas linhas num texto curto no mesmo lugar.
void TstVistaDesenho::textoLongoMostraAsLinhasDoMeio()
{
    QString longo;
    for (int i = 0; i < 20000; ++i)
        longo += QStringLiteral("Linha %1 da nota\n").arg(i);
    longo.chop(1);
    DesenhoMemoria d;
    d.adicionarTexto(longo, QPointF(0, 0), QStringLiteral("NOTAS"));
    ZundaTexto& t = d.listaTextos.back();
    t.altura = 1;
    t.alinhamentoV = 3; // em cima: a linha i tem a base em y = −(1 + 1,6 i)
    Enquadramento e;
    e.tela = QSizeF(400, 400);
    e.escala = 20;
    const int linha = 12345;
    e.centro = QPointF(4, -(1 + 1.6 * linha));
    const QImage imagem = pintar(d, e);

    DesenhoMemoria curto;
    curto.adicionarTexto(QStringLiteral("Linha %1 da nota").arg(linha), QPointF(0, -1.6 * linha), QStringLiteral("NOTAS"));
    curto.listaTextos.back().altura = 1;
    curto.listaTextos.back().alinhamentoV = 3;
    const QImage referencia = pintar(curto, e);
    // A faixa da linha do meio é igual; há mais linhas acima e abaixo dela.
    const int base = int(e.paraTela(QPointF(0, -(1 + 1.6 * linha))).y());
    int iguais = 0;
    int pintados = 0;
    for (int y = base - 18; y <= base + 2; ++y)
        for (int x = 0; x < 400; ++x) {
            iguais += imagem.pixel(x, y) == referencia.pixel(x, y) ? 1 : 0;
            pintados += referencia.pixel(x, y) != telaVazia().pixel(0, 0) ? 1 : 0;
        }
    QVERIFY(pintados > 50);
    QCOMPARE(iguais, 21 * 400);
    QVERIFY(pixelsDiferentes(imagem, referencia) > 0);
}

QTEST_MAIN(TstVistaDesenho)
#include "tst_vistadesenho.moc"
