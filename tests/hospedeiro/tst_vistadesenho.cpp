// O que a vista da bancada mostra e pega com arcos: a tela traça o arco (não
// a corda), na polilinha e na prévia; o clique na barriga de uma esquina em
// arco pega o lote; a escolha entrega os bojos; a janela quer o arco inteiro.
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
    void escolhaPelaVistaEntregaOsBojos();
    void janelaQuerOArcoInteiro();
    void selecaoPeloMouse();
    void tituloDaTabelaCabeNaMoldura_data();
    void tituloDaTabelaCabeNaMoldura();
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

QTEST_MAIN(TstVistaDesenho)
#include "tst_vistadesenho.moc"
