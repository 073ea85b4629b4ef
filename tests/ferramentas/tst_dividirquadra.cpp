// Dividir Quadra em Lotes como o agrimensor usa: clica na quadra em cima da
// rua, mexe no diálogo olhando a prévia e o resumo, aplica, e confere o que
// foi para o desenho e para as configurações.
#include "cena.h"
#include "comum/desenhosemcurvas.h"
#include "comum/configuracaoisolada.h"
#include "ferramentas/dividirquadra.h"
#include "ferramentas/ferramentas.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QTableWidget>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>

namespace {

QString tituloFerramenta() { return QStringLiteral("Dividir Quadra em Lotes"); }
QString statusCancelado() { return QStringLiteral("Dividir Quadra — cancelado."); }
QString pedidoDeClique()
{
    return QStringLiteral("Dividir Quadra em Lotes — clique na quadra, EM CIMA DO LADO DA FRENTE (a rua); Esc cancela");
}
QString camadaLotes() { return QStringLiteral("LOTES"); }
QString camadaNumeracao() { return QStringLiteral("LOTES - NUMERAÇÃO"); }

struct Dialogo {
    QPointer<QDialog> janela;
    QPointer<QLabel> resumo;
    QPointer<QPushButton> trocar, inverter, aplicar, cancelar;
    QPointer<QRadioButton> porFrente, porQuantidade, porArea;
    QPointer<QDoubleSpinBox> frente, area, areaMinima, frenteMinima;
    QPointer<QSpinBox> quantidade, inicio;
    QPointer<QCheckBox> duasFileiras, escreverArea;
    QPointer<QLineEdit> quadra;
    QPointer<QLabel> cabecalho;

    QString resumoTexto() const { return resumo ? resumo->text() : QString(); }
};

// O diálogo aberto pela escolha, com todos os widgets achados pelo nome.
bool abrirDialogo(Cena& c, Dialogo& d, QString* erro)
{
    QStringList faltam;
    d.janela = c.host.ultimoDialogo();
    if (!d.janela || d.janela->objectName() != QLatin1String("morvaneDividirDialog")) {
        *erro = QStringLiteral("o diálogo não abriu");
        return false;
    }
    QDialog* j = d.janela;
    achar(j, "morvaneResumo", d.resumo, faltam);
    achar(j, "morvaneTrocarFrente", d.trocar, faltam);
    achar(j, "morvaneInverter", d.inverter, faltam);
    achar(j, "morvaneAplicar", d.aplicar, faltam);
    achar(j, "morvanePorFrente", d.porFrente, faltam);
    achar(j, "morvanePorQuantidade", d.porQuantidade, faltam);
    achar(j, "morvanePorArea", d.porArea, faltam);
    achar(j, "morvaneFrente", d.frente, faltam);
    achar(j, "morvaneArea", d.area, faltam);
    achar(j, "morvaneAreaMinima", d.areaMinima, faltam);
    achar(j, "morvaneFrenteMinima", d.frenteMinima, faltam);
    achar(j, "morvaneQuantidade", d.quantidade, faltam);
    achar(j, "morvaneInicio", d.inicio, faltam);
    achar(j, "morvaneDuasFileiras", d.duasFileiras, faltam);
    achar(j, "morvaneEscreverArea", d.escreverArea, faltam);
    achar(j, "morvaneQuadra", d.quadra, faltam);
    if (auto* botoes = j->findChild<QDialogButtonBox*>())
        d.cancelar = botoes->button(QDialogButtonBox::Cancel);
    if (!d.cancelar)
        faltam << QStringLiteral("Cancelar");
    // O cabeçalho é o primeiro rótulo do diálogo: começa com "Quadra:".
    for (QLabel* l : j->findChildren<QLabel*>())
        if (l->text().startsWith(QLatin1String("Quadra: <b>")))
            d.cabecalho = l;
    if (!d.cabecalho)
        faltam << QStringLiteral("cabeçalho");
    *erro = faltam.join(QStringLiteral(", "));
    return faltam.isEmpty();
}

// Começa a ferramenta e clica no desenho.
bool clicarNaQuadra(Cena& c, QPointF clique, Dialogo& d, QString* erro)
{
    morvaneDividirQuadra(&c.host);
    if (c.host.ultimaMensagem() != pedidoDeClique() || !c.desenho.escolhendo()) {
        *erro = QStringLiteral("a escolha não começou: ") + c.host.ultimaMensagem();
        return false;
    }
    c.desenho.clicar(clique);
    return abrirDialogo(c, d, erro);
}

void digitar(QLineEdit* campo, const QString& texto)
{
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
}

QStringList textosNaCamada(const DesenhoMemoria& desenho, const QString& camada)
{
    QStringList t;
    for (const ZundaTexto& z : desenho.listaTextos)
        if (z.camada == camada)
            t << z.texto;
    return t;
}

std::vector<QPointF> girado(const std::vector<QPointF>& pontos, double graus)
{
    const double r = graus * M_PI / 180;
    std::vector<QPointF> saida;
    for (QPointF p : pontos)
        saida.push_back({p.x() * std::cos(r) - p.y() * std::sin(r), p.x() * std::sin(r) + p.y() * std::cos(r)});
    return saida;
}

// Quadra de 60 × 25 com o canto de (0, 0) em arco de raio 9 (bojo do quarto de volta).
const std::vector<QPointF> kCanto = {{9, 0}, {60, 0}, {60, 25}, {0, 25}, {0, 9}};
const double kBojoQuarto = std::tan(M_PI / 8);
const std::vector<double> kBojosDoCanto = {0, 0, 0, 0, kBojoQuarto};

QPointF polar(double raio, double graus)
{
    return {raio * std::cos(graus * M_PI / 180), raio * std::sin(graus * M_PI / 180)};
}

// Coroa de 40 a 70 m entre 30° e 120°: o lado 1 (arco de fora) é a rua em curva.
const std::vector<QPointF> kSetor = {polar(40, 30), polar(70, 30), polar(70, 120), polar(40, 120)};
const std::vector<double> kBojosDoSetor = {0, kBojoQuarto, 0, -kBojoQuarto};

bool temBojo(const std::vector<double>& bojos, double bojo)
{
    return std::any_of(bojos.begin(), bojos.end(), [bojo](double b) { return std::abs(b - bojo) < 1e-12; });
}

QString vermelho(const QString& texto)
{
    return QStringLiteral("<span style='color:") + PluginTema::erro() + QStringLiteral("'>") + texto
           + QStringLiteral("</span>");
}

} // namespace

class TstDividirQuadra : public QObject {
    Q_OBJECT

private slots:
    void decisoesDosLados_data();
    void decisoesDosLados();
    void modoERotulo();
    void alturaPelosLotes_data();
    void alturaPelosLotes();
    void anguloDaFrente_data();
    void anguloDaFrente();
    void quadraProposta_data();
    void quadraProposta();
    void escolhaDaQuadra_data();
    void escolhaDaQuadra();
    void quadraRepetidaAvisa();
    void sobraLembrada();
    void zonasNoDesenho();
    void init() { TesteComum::limparConfiguracoes(); }

    void semDesenho();
    void escolhaCancelada();
    void linhaNaoFechada_data();
    void linhaNaoFechada();
    void abreComOsPadroes();
    void aplicaPelaFrente();
    void modos_data();
    void modos();
    void divisaoImpossivel_data();
    void divisaoImpossivel();
    void quadraSemArea();
    void ladoPeloClique_data();
    void ladoPeloClique();
    void trocarEInverter();
    void foraDaRegra();
    void alturaDosNumeros_data();
    void alturaDosNumeros();
    void anguloDosNumeros_data();
    void anguloDosNumeros();
    void lembradoAoAbrir();
    void quadraVaziaNaoMudaALembrada();
    void cancelarNaoGravaNada();
    void quadraDeOitoLetras();
    void escreverAreaNaoMexeNaPrevia();
    void cantoEmArco();
    void ruaEmCurva();
    void hospedeiroSemArcos();
};

// O lote da esquina guarda o arco na prévia e no desenho; área e frente são as de verdade.
void TstDividirQuadra::cantoEmArco()
{
    Cena c;
    c.desenho.adicionarPoligono(kCanto, QStringLiteral("QUADRAS"), kBojosDoCanto);
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(30, -1), d, &erro), qPrintable(erro));
    d.frente->setValue(12);
    // 1.500 − 81·(1 − π/4) m²; o lote da esquina tem 300 − 81·(1 − π/4) e frente 3 + 9·(π/2 − asen 0,7).
    QCOMPARE(d.cabecalho->text(),
             QStringLiteral("Quadra: <b>1.482,62 m²</b> · frente: lado 1 de 5 (<b>51,00 m</b>) — em azul no desenho."));
    QCOMPARE(d.resumoTexto(),
             QStringLiteral("<b>5 lote(s)</b> · área de 282,62 a 300,00 m² · frente de 10,16 a 12,00 m"));
    QCOMPARE(c.desenho.bojosDaPrevia.size(), std::size_t(5));
    QVERIFY(temBojo(c.desenho.bojosDaPrevia[0], kBojoQuarto));
    for (std::size_t i = 1; i < 5; ++i)
        QVERIFY(c.desenho.bojosDaPrevia[i].empty());

    d.aplicar->click();
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(6));
    const ZundaPolilinhaCurva& esquina = c.desenho.polilinhas[1];
    QCOMPARE(esquina.bojos.size(), esquina.pontos.size());
    QVERIFY(temBojo(esquina.bojos, kBojoQuarto));
    for (std::size_t i = 2; i < 6; ++i)
        QVERIFY(c.desenho.polilinhas[i].bojos.empty());
    QCOMPARE(c.desenho.listaTextos[1].texto, QStringLiteral("282,62 m²"));
}

// Rua em curva: a frente é o desenvolvimento do arco, cada lote tem 12 m de
// arco e os números giram com a rua.
void TstDividirQuadra::ruaEmCurva()
{
    Cena c;
    c.desenho.adicionarPoligono(kSetor, QStringLiteral("QUADRAS"), kBojosDoSetor);
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, polar(71, 75), d, &erro), qPrintable(erro));
    d.frente->setValue(12);
    // 825π m²; 70·π/2 = 109,96 m de arco: 8 lotes de 12 m e o último com 13,96 m.
    QCOMPARE(d.cabecalho->text(),
             QStringLiteral("Quadra: <b>2.591,81 m²</b> · frente: lado 2 de 4 (<b>109,96 m</b>) — em azul no desenho."));
    QCOMPARE(d.resumoTexto(),
             QStringLiteral("<b>9 lote(s)</b> · área de 282,86 a 328,96 m² · frente de 12,00 a 13,96 m"));
    QVERIFY(perto(c.desenho.previa->frenteInicio, polar(70, 30)));
    QVERIFY(perto(c.desenho.previa->frenteFim, polar(70, 120)));
    QCOMPARE(c.desenho.bojosDaPrevia.size(), std::size_t(9));
    for (const std::vector<double>& bojos : c.desenho.bojosDaPrevia)
        QVERIFY(!bojos.empty());
    const std::vector<QPointF> centros = c.desenho.previa->posicoes;

    // Inverter começa a numeração na ponta de 120°.
    d.inverter->click();
    QVERIFY(std::atan2(c.desenho.previa->posicoes[0].y(), c.desenho.previa->posicoes[0].x()) * 180 / M_PI > 110);
    d.inverter->click();

    d.escreverArea->setChecked(false);
    d.aplicar->click();
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(10));
    QCOMPARE(c.desenho.listaTextos.size(), std::size_t(9));
    for (std::size_t i = 0; i < 9; ++i) {
        QVERIFY(!c.desenho.polilinhas[i + 1].bojos.empty());
        // Tangente da curva no rumo do centroide, de pé.
        double graus = std::atan2(centros[i].y(), centros[i].x()) * 180 / M_PI + 90;
        if (graus > 90)
            graus -= 180;
        const ZundaTexto& numero = c.desenho.listaTextos[i];
        QVERIFY(perto(numero.posicao, centros[i]));
        QVERIFY2(std::abs(numero.rotacao - graus) < 1e-9, qPrintable(QString::number(numero.rotacao)));
    }
}

// Sem a extensão de arcos, a escolha, a prévia e a gravação são as de sempre:
// a quadra chega em cordas e os lotes saem retos.
void TstDividirQuadra::hospedeiroSemArcos()
{
    Cena c;
    std::vector<QPointF> fechada = kCanto;
    fechada.push_back(kCanto.front());
    std::vector<double> bojos = kBojosDoCanto;
    bojos.push_back(0);
    const std::vector<QPointF> emCordas = Loteamento::poligonal({fechada, bojos}, Loteamento::kFlechaDesenho);
    c.desenho.adicionarPoligono(emCordas, QStringLiteral("QUADRAS"));
    DesenhoSemCurvas soRetas(c.desenho);
    QVERIFY(!desenhoComCurvas(&soRetas));
    c.host.desenho = &soRetas;

    morvaneDividirQuadra(&c.host);
    QVERIFY(c.desenho.aoEscolher);
    QVERIFY(!c.desenho.aoEscolherCurvo);
    QVERIFY(c.desenho.clicar(QPointF(30, -1)));
    Dialogo d;
    QString erro;
    QVERIFY2(abrirDialogo(c, d, &erro), qPrintable(erro));
    d.frente->setValue(12);
    QVERIFY(d.resumoTexto().startsWith(QStringLiteral("<b>5 lote(s)</b> · área de 282,5")));
    QVERIFY(c.desenho.bojosDaPrevia.empty());
    QCOMPARE(c.desenho.previa->lotes.size(), std::size_t(5));

    d.aplicar->click();
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(6));
    for (std::size_t i = 1; i < 6; ++i)
        QVERIFY(c.desenho.polilinhas[i].bojos.empty());
    // O lote da esquina leva as cordas do arco.
    QVERIFY(c.desenho.polilinhas[1].pontos.size() > 20);
}

void TstDividirQuadra::semDesenho()
{
    HostGravador host;
    morvaneDividirQuadra(&host);
    QCOMPARE(host.caixas.size(), 1);
    QCOMPARE(host.caixas[0].tipo, CaixaGravada::Aviso);
    QVERIFY(!host.caixas[0].tinhaPai);
    QCOMPARE(host.caixas[0].titulo, tituloFerramenta());
    QCOMPARE(host.caixas[0].texto, QStringLiteral("Abra um desenho primeiro."));
    QVERIFY(host.mensagens.isEmpty());
    QVERIFY(host.dialogos.isEmpty());
}

void TstDividirQuadra::escolhaCancelada()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    morvaneDividirQuadra(&c.host);
    QCOMPARE(c.host.mensagens, QStringList{pedidoDeClique()});
    QVERIFY(c.desenho.cancelarEscolha());
    QCOMPARE(c.host.mensagens, QStringList({pedidoDeClique(), statusCancelado()}));
    QVERIFY(c.host.dialogos.isEmpty());
    QCOMPARE(c.desenho.previasMostradas, 0);
}

void TstDividirQuadra::linhaNaoFechada_data()
{
    QTest::addColumn<std::vector<QPointF>>("linha");
    QTest::newRow("linha aberta")
        << std::vector<QPointF>{{0, 0}, {100, 0}, {100, 30}, {0, 30}};
    QTest::newRow("fim a 2 cm do começo")
        << std::vector<QPointF>{{0, 0}, {100, 0}, {100, 30}, {0, 30}, {0.02, 0}};
    QTest::newRow("só três vértices") << std::vector<QPointF>{{0, 0}, {100, 0}, {0, 0}};
}

void TstDividirQuadra::linhaNaoFechada()
{
    QFETCH(std::vector<QPointF>, linha);
    Cena c;
    morvaneDividirQuadra(&c.host);
    QVERIFY(c.desenho.escolher(linha, QPointF(50, -1)));
    QCOMPARE(c.host.ultimaMensagem(),
             QStringLiteral("Dividir Quadra — a linha clicada não está fechada. Clique numa quadra (polígono fechado)."));
    QVERIFY(c.host.dialogos.isEmpty());
    QCOMPARE(c.desenho.previasMostradas, 0);
    QVERIFY(c.desenho.polilinhas.empty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());
}

void TstDividirQuadra::abreComOsPadroes()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));

    QCOMPARE(d.janela->windowTitle(), QStringLiteral("Dividir Quadra em Lotes — Loteamento & Reurb"));
    QCOMPARE(d.janela->parentWidget(), c.host.janelaPrincipal());
    QVERIFY(d.janela->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(d.janela->minimumWidth(), 460);
    QCOMPARE(d.trocar->text(), QStringLiteral("Trocar o lado da frente  ⟳"));
    QCOMPARE(d.trocar->toolTip(),
             QStringLiteral("A frente (rua) aparece em azul no desenho, com a seta no sentido da numeração"));
    QCOMPARE(d.inverter->text(), QStringLiteral("Inverter o sentido  ⇄"));
    QCOMPARE(d.inverter->toolTip(), QStringLiteral("Numera a partir da outra ponta da frente"));
    QCOMPARE(d.porFrente->text(), QStringLiteral("Pela frente do lote"));
    QCOMPARE(d.porQuantidade->text(), QStringLiteral("Pela quantidade de lotes (áreas iguais)"));
    QCOMPARE(d.porArea->text(), QStringLiteral("Pela área do lote"));
    QVERIFY(d.porFrente->isChecked());
    QCOMPARE(d.duasFileiras->text(),
             QStringLiteral("Duas fileiras — lotes de fundo a fundo (quadra com rua dos dois lados)"));
    QCOMPARE(d.escreverArea->text(), QStringLiteral("Escrever a área dentro de cada lote"));
    QVERIFY(d.escreverArea->isChecked());
    QVERIFY(!d.duasFileiras->isChecked());

    struct Faixa { QDoubleSpinBox* caixa; double min, max, valor; QString sufixo; };
    for (const Faixa& f : {Faixa{d.frente, 1, 10000, 10, QStringLiteral(" m")},
                           Faixa{d.area, 1, 1e9, 250, QStringLiteral(" m²")},
                           Faixa{d.areaMinima, 0, 1e9, 125, QStringLiteral(" m²")},
                           Faixa{d.frenteMinima, 0, 10000, 5, QStringLiteral(" m")}}) {
        QCOMPARE(f.caixa->minimum(), f.min);
        QCOMPARE(f.caixa->maximum(), f.max);
        QCOMPARE(f.caixa->value(), f.valor);
        QCOMPARE(f.caixa->suffix(), f.sufixo);
        QCOMPARE(f.caixa->decimals(), 2);
    }
    QCOMPARE(d.quantidade->minimum(), 1);
    QCOMPARE(d.quantidade->maximum(), 999);
    QCOMPARE(d.quantidade->value(), 10);
    QCOMPARE(d.quantidade->suffix(), QStringLiteral(" por fileira"));
    QCOMPARE(d.inicio->minimum(), 1);
    QCOMPARE(d.inicio->maximum(), 9999);
    QCOMPARE(d.inicio->value(), 1);
    QCOMPARE(d.quadra->text(), QStringLiteral("A"));
    QCOMPARE(d.quadra->placeholderText(), QStringLiteral("vazio = só o número do lote"));
    QCOMPARE(d.quadra->maxLength(), 8);
    QVERIFY(d.frente->isEnabled());
    QVERIFY(!d.quantidade->isEnabled());
    QVERIFY(!d.area->isEnabled());
    QCOMPARE(d.aplicar->text(), QStringLiteral("Aplicar"));
    QCOMPARE(d.cancelar->text(), QStringLiteral("Cancelar"));

    QCOMPARE(d.cabecalho->text(),
             QStringLiteral("Quadra: <b>3.000,00 m²</b> · frente: lado 1 de 4 (<b>100,00 m</b>) — em azul no desenho."));
    QCOMPARE(d.resumoTexto(),
             QStringLiteral("<b>10 lote(s)</b> · área de 300,00 a 300,00 m² · frente de 10,00 a 10,00 m"));
    QVERIFY(d.aplicar->isEnabled());

    // Prévia: os dez lotes, rótulos curtos, centroides e a frente com o sentido.
    QVERIFY(c.desenho.previa.has_value());
    const PreviaDivisao& p = *c.desenho.previa;
    QCOMPARE(p.lotes.size(), std::size_t(10));
    QCOMPARE(p.foraDaRegra, std::vector<bool>(10, false));
    QCOMPARE(p.rotulos.first(), QStringLiteral("L-01"));
    QCOMPARE(p.rotulos.last(), QStringLiteral("L-10"));
    for (int i = 0; i < 10; ++i)
        QVERIFY(perto(p.posicoes[std::size_t(i)], QPointF(5 + 10 * i, 15)));
    QCOMPARE(p.frenteInicio, QPointF(0, 0));
    QCOMPARE(p.frenteFim, QPointF(100, 0));
    // Nada é gravado antes de "Aplicar".
    QVERIFY(c.desenho.listaTextos.empty());
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(1));
    QVERIFY(morvaneSettings().allKeys().isEmpty());
}

void TstDividirQuadra::aplicaPelaFrente()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    digitar(d.quadra, QStringLiteral(" B "));
    QCOMPARE(c.desenho.previa->rotulos.first(), QStringLiteral("L-01"));
    d.aplicar->click();

    // Camadas com as cores, um contorno e dois textos (número e área) por lote.
    QVERIFY(c.desenho.camada(camadaLotes()));
    QCOMPARE(c.desenho.camada(camadaLotes())->cor, QColor("#ffb84d"));
    QCOMPARE(c.desenho.camada(camadaNumeracao())->cor, QColor("#ffe0b2"));
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(11));
    for (std::size_t i = 1; i < 11; ++i) {
        const ZundaPolilinha& pl = c.desenho.polilinhas[i];
        QCOMPARE(pl.camada, camadaLotes());
        QCOMPARE(pl.cor, QColor("#ffb84d"));
        QCOMPARE(pl.pontos.front(), pl.pontos.back());
    }
    QCOMPARE(c.desenho.listaTextos.size(), std::size_t(20));
    // "Q-B L-01" tem 8 letras: 10 · 0,85 / (8 · 0,78).
    const double h = 10 * 0.85 / (8 * 0.78);
    for (int i = 0; i < 10; ++i) {
        const ZundaTexto& numero = c.desenho.listaTextos[std::size_t(2 * i)];
        const ZundaTexto& area = c.desenho.listaTextos[std::size_t(2 * i + 1)];
        QCOMPARE(numero.texto, QStringLiteral("Q-B L-%1").arg(i + 1, 2, 10, QChar('0')));
        QCOMPARE(area.texto, QStringLiteral("300,00 m²"));
        QVERIFY(std::abs(numero.altura - h) < 1e-9);
        QVERIFY(std::abs(area.altura - 0.8 * h) < 1e-9);
        for (const ZundaTexto* t : {&numero, &area}) {
            QCOMPARE(t->camada, camadaNumeracao());
            QCOMPARE(t->cor, QColor("#ffe0b2"));
            QCOMPARE(t->rotacao, 0.0);
            QCOMPARE(t->alinhamentoH, 1);
            QCOMPARE(t->alinhamentoV, 2);
        }
        QVERIFY(perto(numero.posicao, QPointF(5 + 10 * i, 15 + 0.75 * h)));
        QVERIFY(perto(area.posicao, QPointF(5 + 10 * i, 15 - 0.75 * h)));
    }
    QCOMPARE(c.host.redesenhos, 1);
    QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Dividir Quadra B — 10 lote(s) na camada LOTES (números em "
                                                     "\"LOTES - NUMERAÇÃO\"). Ctrl+Z desfaz."));
    QVERIFY(!c.desenho.previa.has_value());

    QSettings s = morvaneSettings();
    QCOMPARE(s.value("MORVANE/modo").toInt(), 1);
    QCOMPARE(s.value("MORVANE/frente").toDouble(), 10.0);
    QCOMPARE(s.value("MORVANE/quantidade").toInt(), 10);
    QCOMPARE(s.value("MORVANE/area").toDouble(), 250.0);
    QCOMPARE(s.value("MORVANE/duasFileiras").toBool(), false);
    QCOMPARE(s.value("MORVANE/areaMinima").toDouble(), 125.0);
    QCOMPARE(s.value("MORVANE/frenteMinima").toDouble(), 5.0);
    QCOMPARE(s.value("MORVANE/escreverArea").toBool(), true);
    QCOMPARE(s.value("MORVANE/ultimaQuadra").toString(), QStringLiteral("B"));

    // O diálogo fecha e some; a próxima vez propõe a quadra C.
    QTRY_VERIFY(d.janela.isNull());
    Dialogo outra;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), outra, &erro), qPrintable(erro));
    QCOMPARE(outra.quadra->text(), QStringLiteral("C"));
}

void TstDividirQuadra::modos_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("resumo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("lotes");
    QTest::newRow("frente de 12: a última leva o resto") << "morvanePorFrente" << "morvaneFrente" << 12.0
        << "<b>8 lote(s)</b> · área de 360,00 a 480,00 m² · frente de 12,00 a 16,00 m" << 1 << 8;
    QTest::newRow("quatro lotes de áreas iguais") << "morvanePorQuantidade" << "morvaneQuantidade" << 4.0
        << "<b>4 lote(s)</b> · área de 750,00 a 750,00 m² · frente de 25,00 a 25,00 m" << 0 << 4;
    QTest::newRow("lotes de 700 m²") << "morvanePorArea" << "morvaneArea" << 700.0
        << "<b>4 lote(s)</b> · área de 700,20 a 899,40 m² · frente de 23,34 a 29,98 m" << 2 << 4;
}

void TstDividirQuadra::modos()
{
    QFETCH(QString, opcao);
    QFETCH(QString, editor);
    QFETCH(double, valor);
    QFETCH(QString, resumo);
    QFETCH(int, modo);
    QFETCH(int, lotes);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    auto* radio = d.janela->findChild<QRadioButton*>(opcao);
    QVERIFY(radio);
    radio->click();
    QWidget* campo = d.janela->findChild<QWidget*>(editor);
    QVERIFY(campo->isEnabled());
    for (QWidget* outro : {static_cast<QWidget*>(d.frente), static_cast<QWidget*>(d.quantidade),
                           static_cast<QWidget*>(d.area)})
        QCOMPARE(outro->isEnabled(), outro == campo);
    if (auto* inteiro = qobject_cast<QSpinBox*>(campo))
        inteiro->setValue(int(valor));
    else
        qobject_cast<QDoubleSpinBox*>(campo)->setValue(valor);
    QCOMPARE(d.resumoTexto(), resumo);
    QVERIFY(d.aplicar->isEnabled());
    QCOMPARE(int(c.desenho.previa->lotes.size()), lotes);
    QCOMPARE(c.desenho.previa->rotulos.size(), lotes);

    d.aplicar->click();
    QCOMPARE(int(c.desenho.polilinhas.size()), 1 + lotes);
    QCOMPARE(morvaneSettings().value("MORVANE/modo").toInt(), modo);
}

void TstDividirQuadra::divisaoImpossivel_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("frente maior que a quadra") << "morvanePorFrente" << "morvaneFrente" << 150.0
                                               << "A frente pedida é maior que a quadra.";
    QTest::newRow("área maior que a quadra") << "morvanePorArea" << "morvaneArea" << 5000.0
                                             << "A área pedida é maior que a quadra.";
}

void TstDividirQuadra::divisaoImpossivel()
{
    QFETCH(QString, opcao);
    QFETCH(QString, editor);
    QFETCH(double, valor);
    QFETCH(QString, mensagem);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    d.janela->findChild<QRadioButton*>(opcao)->click();
    d.janela->findChild<QDoubleSpinBox*>(editor)->setValue(valor);

    QCOMPARE(d.resumoTexto(), vermelho(mensagem));
    QVERIFY(!d.aplicar->isEnabled());
    // A prévia fica sem lotes, mas a frente continua à vista.
    QVERIFY(c.desenho.previa->lotes.empty());
    QCOMPARE(c.desenho.previa->frenteFim, QPointF(100, 0));
    d.aplicar->click();
    QVERIFY(d.janela->isVisible());
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(1));
    QVERIFY(c.desenho.listaTextos.empty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());

    // Voltando a um valor possível, "Aplicar" volta.
    d.janela->findChild<QDoubleSpinBox*>(editor)->setValue(opcao == QLatin1String("morvanePorFrente") ? 20 : 600);
    QVERIFY(d.aplicar->isEnabled());
    QVERIFY(!c.desenho.previa->lotes.empty());
}

void TstDividirQuadra::quadraSemArea()
{
    Cena c;
    c.desenho.adicionarPoligono({{0, 0}, {50, 0}, {100, 0}, {0, 0}}, QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    QCOMPARE(d.resumoTexto(), vermelho(QStringLiteral("A quadra não tem área.")));
    QVERIFY(!d.aplicar->isEnabled());
}

void TstDividirQuadra::ladoPeloClique_data()
{
    QTest::addColumn<QPointF>("clique");
    QTest::addColumn<QPointF>("inicio");
    QTest::addColumn<QPointF>("fim");
    QTest::newRow("perto do canto, o lado mais perto") << QPointF(99, -0.5) << QPointF(0, 0) << QPointF(100, 0);
    QTest::newRow("empate no canto: o menor índice") << QPointF(-1, -1) << QPointF(0, 0) << QPointF(100, 0);
    QTest::newRow("lado direito") << QPointF(101, 15) << QPointF(100, 0) << QPointF(100, 30);
    QTest::newRow("lado de cima, por dentro") << QPointF(50, 29) << QPointF(100, 30) << QPointF(0, 30);
}

void TstDividirQuadra::ladoPeloClique()
{
    QFETCH(QPointF, clique);
    QFETCH(QPointF, inicio);
    QFETCH(QPointF, fim);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, clique, d, &erro), qPrintable(erro));
    QCOMPARE(c.desenho.previa->frenteInicio, inicio);
    QCOMPARE(c.desenho.previa->frenteFim, fim);
}

void TstDividirQuadra::trocarEInverter()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    // Perto do canto (99, -0,5): o lado de baixo está mais perto que o da direita.
    QVERIFY2(clicarNaQuadra(c, QPointF(99, -0.5), d, &erro), qPrintable(erro));
    QCOMPARE(c.desenho.previa->frenteInicio, QPointF(0, 0));
    const std::vector<QPointF> posicoes = c.desenho.previa->posicoes;

    d.trocar->click();
    QCOMPARE(d.cabecalho->text(),
             QStringLiteral("Quadra: <b>3.000,00 m²</b> · frente: lado 2 de 4 (<b>30,00 m</b>) — em azul no desenho."));
    QCOMPARE(c.desenho.previa->frenteInicio, QPointF(100, 0));
    QCOMPARE(c.desenho.previa->frenteFim, QPointF(100, 30));
    QCOMPARE(c.desenho.previa->lotes.size(), std::size_t(3));
    for (int i = 0; i < 3; ++i)
        d.trocar->click();
    QCOMPARE(c.desenho.previa->frenteInicio, QPointF(0, 0));
    QCOMPARE(c.desenho.previa->posicoes, posicoes);

    // Invertido, a mesma frente é numerada a partir da outra ponta.
    d.inverter->click();
    QCOMPARE(c.desenho.previa->frenteInicio, QPointF(100, 0));
    QCOMPARE(c.desenho.previa->frenteFim, QPointF(0, 0));
    QVERIFY(perto(c.desenho.previa->posicoes.front(), QPointF(95, 15)));
    QCOMPARE(d.cabecalho->text(),
             QStringLiteral("Quadra: <b>3.000,00 m²</b> · frente: lado 3 de 4 (<b>100,00 m</b>) — em azul no desenho."));
    d.inverter->click();
    QCOMPARE(c.desenho.previa->frenteInicio, QPointF(0, 0));
    QCOMPARE(c.desenho.previa->posicoes.size(), posicoes.size());
    for (std::size_t i = 0; i < posicoes.size(); ++i)
        QVERIFY(perto(c.desenho.previa->posicoes[i], posicoes[i]));
}

void TstDividirQuadra::foraDaRegra()
{
    // Trapézio: o primeiro lote (10 × 10 a 12) tem 110 m², abaixo dos 125.
    Cena c;
    const std::vector<QPointF> trapezio{{0, 0}, {100, 0}, {100, 30}, {0, 10}};
    c.desenho.adicionarPoligono(trapezio, QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    std::vector<bool> esperado(10, false);
    esperado[0] = true;
    QCOMPARE(c.desenho.previa->foraDaRegra, esperado);
    const QString fora = QStringLiteral("<br>")
                         + vermelho(QStringLiteral("<b>1 lote(s) fora da regra</b> (em vermelho no desenho) — área "
                                                   "menor que 125,00 m² ou frente menor que 5,00 m."));
    // Fora do modo REURB o lote fora da regra não vai para o desenho.
    QVERIFY(d.resumoTexto().endsWith(fora + QStringLiteral("<br>Corrija a divisão ou marque REURB para aplicar.")));
    QVERIFY(!d.aplicar->isEnabled());
    d.aplicar->click();
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(1));

    // REURB: aplica, marca o lote numa camada própria e lista o motivo.
    auto* reurb = d.janela->findChild<QCheckBox*>(QStringLiteral("morvaneReurb"));
    QVERIFY(reurb);
    reurb->click();
    QVERIFY(d.resumoTexto().endsWith(fora + QStringLiteral("<br>Modo REURB: os lotes fora da regra são aplicados e "
                                                           "marcados na camada \"LOTES - FORA DA REGRA\".")));
    QVERIFY(d.aplicar->isEnabled());
    d.quadra->clear();
    d.aplicar->click();
    QCOMPARE(c.host.ultimaMensagem(),
             QStringLiteral("Dividir Quadra — 10 lote(s) na camada LOTES (números em \"LOTES - NUMERAÇÃO\"). Atenção: 1 "
                            "lote(s) fora da regra mínima. Ctrl+Z desfaz."));
    QVERIFY(c.desenho.camada(QStringLiteral("LOTES - FORA DA REGRA")));
    QCOMPARE(c.desenho.hachuras.size(), std::size_t(1));
    QCOMPARE(c.desenho.hachuras[0].camada, QStringLiteral("LOTES - FORA DA REGRA"));
    QVERIFY(std::abs(Loteamento::area(c.desenho.hachuras[0].contorno) - 110) < 1e-6);
    QCOMPARE(c.host.caixas.size(), 1);
    QCOMPARE(c.host.caixas[0].tipo, CaixaGravada::Informacao);
    QCOMPARE(c.host.caixas[0].texto, QStringLiteral("Lotes fora da regra, marcados na camada \"LOTES - FORA DA "
                                                    "REGRA\":\nL-01: área 110,00 m² menor que 125,00 m²"));
    const QJsonArray lista = c.desenho.dadosModulo.value(QStringLiteral("projeto"))
                                 .value(QStringLiteral("lotesForaDaRegra"))
                                 .toArray();
    QCOMPARE(lista.size(), 1);
    QCOMPARE(lista[0].toObject().value(QStringLiteral("lote")).toString(), QStringLiteral("L-01"));

    // Mínimos maiores: todos fora; o resumo mostra os números da regra em pt-BR.
    QTRY_VERIFY(d.janela.isNull());
    Dialogo outro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), outro, &erro), qPrintable(erro));
    QVERIFY(outro.janela->findChild<QCheckBox*>(QStringLiteral("morvaneReurb"))->isChecked());
    outro.areaMinima->setValue(1234.5);
    QVERIFY(outro.resumoTexto().contains(QStringLiteral("<b>10 lote(s) fora da regra</b> (em vermelho no desenho) — "
                                                        "área menor que 1.234,50 m²")));
    // Corrigida (mínimo que todos cumprem), a quadra perde a hachura.
    outro.areaMinima->setValue(100);
    outro.aplicar->click();
    QVERIFY(c.desenho.hachuras.empty());
    QVERIFY(!c.desenho.dadosModulo.value(QStringLiteral("projeto")).contains(QStringLiteral("lotesForaDaRegra")));
}

void TstDividirQuadra::alturaDosNumeros_data()
{
    QTest::addColumn<double>("largura");
    QTest::addColumn<double>("fundo");
    QTest::addColumn<double>("frente");
    QTest::addColumn<QString>("quadra");
    QTest::addColumn<double>("altura");
    QTest::newRow("nome longo limita pela frente") << 100.0 << 30.0 << 10.0 << "B" << 10 * 0.85 / (8 * 0.78);
    QTest::newRow("nome curto limita pela área") << 100.0 << 30.0 << 10.0 << "" << 0.11 * std::sqrt(300.0);
    QTest::newRow("lotes grandes: no máximo 3") << 100.0 << 100.0 << 30.0 << "" << 3.0;
    QTest::newRow("lotes pequenos: no mínimo 0,4") << 5.0 << 5.0 << 1.0 << "" << 0.4;
}

void TstDividirQuadra::alturaDosNumeros()
{
    QFETCH(double, largura);
    QFETCH(double, fundo);
    QFETCH(double, frente);
    QFETCH(QString, quadra);
    QFETCH(double, altura);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, largura, fundo), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(largura / 2, -0.1), d, &erro), qPrintable(erro));
    // Sem mínimos: os lotes pequenos também vão para o desenho.
    d.areaMinima->setValue(0);
    d.frenteMinima->setValue(0);
    d.frente->setValue(frente);
    d.escreverArea->setChecked(false);
    digitar(d.quadra, quadra);
    d.aplicar->click();
    QVERIFY(!c.desenho.listaTextos.empty());
    for (const ZundaTexto& t : c.desenho.listaTextos)
        QVERIFY2(std::abs(t.altura - altura) < 1e-9, qPrintable(QString::number(t.altura)));
}

void TstDividirQuadra::anguloDosNumeros_data()
{
    QTest::addColumn<double>("giro");
    QTest::addColumn<double>("angulo");
    QTest::newRow("frente de leste para oeste fica em pé") << 180.0 << 0.0;
    QTest::newRow("30°") << 30.0 << 30.0;
    QTest::newRow("120° vira -60°") << 120.0 << -60.0;
    QTest::newRow("90° fica") << 90.0 << 90.0;
    QTest::newRow("-90° vira 90°") << -90.0 << 90.0;
}

void TstDividirQuadra::anguloDosNumeros()
{
    QFETCH(double, giro);
    QFETCH(double, angulo);
    Cena c;
    const std::vector<QPointF> quadra = girado(retangulo(0, 0, 100, 30), giro);
    c.desenho.adicionarPoligono(quadra, QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    // Clique logo fora do meio da frente (lado 0).
    const QPointF clique = girado({QPointF(50, -0.5)}, giro).front();
    QVERIFY2(clicarNaQuadra(c, clique, d, &erro), qPrintable(erro));
    d.aplicar->click();
    QCOMPARE(c.desenho.listaTextos.size(), std::size_t(20));
    const ZundaTexto& numero = c.desenho.listaTextos[0];
    const ZundaTexto& area = c.desenho.listaTextos[1];
    QVERIFY2(std::abs(numero.rotacao - angulo) < 1e-9, qPrintable(QString::number(numero.rotacao)));
    // O número fica acima do centro e a área abaixo, no sentido do texto.
    const double r = angulo * M_PI / 180;
    const QPointF cima(-std::sin(r), std::cos(r));
    const QPointF centro = (numero.posicao + area.posicao) / 2;
    QVERIFY(perto(numero.posicao - centro, 0.75 * numero.altura * cima));
}

void TstDividirQuadra::lembradoAoAbrir()
{
    {
        QSettings s = morvaneSettings();
        s.setValue("MORVANE/modo", 0);
        s.setValue("MORVANE/quantidade", 5);
        s.setValue("MORVANE/duasFileiras", true);
        s.setValue("MORVANE/escreverArea", false);
        s.setValue("MORVANE/areaMinima", 200.0);
        s.setValue("MORVANE/frenteMinima", 6.5);
        s.setValue("MORVANE/ultimaQuadra", "Z");
    }
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 60), QStringLiteral("QUADRAS"));
    // Rua na frente e no fundo: a fileira de trás tem acesso.
    c.desenho.adicionarPoligono(retangulo(-12, -12, 112, 0), QStringLiteral("SISTEMA VIÁRIO"));
    c.desenho.adicionarPoligono(retangulo(-12, 60, 112, 72), QStringLiteral("SISTEMA VIÁRIO"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    QVERIFY(d.porQuantidade->isChecked());
    QCOMPARE(d.quantidade->value(), 5);
    QVERIFY(d.duasFileiras->isChecked());
    QVERIFY(!d.escreverArea->isChecked());
    QCOMPARE(d.areaMinima->value(), 200.0);
    QCOMPARE(d.frenteMinima->value(), 6.5);
    QCOMPARE(d.quadra->text(), QStringLiteral("AA"));

    // Duas fileiras de cinco: a de trás volta da ponta oposta.
    QCOMPARE(c.desenho.previa->lotes.size(), std::size_t(10));
    QVERIFY(perto(c.desenho.previa->posicoes[0], QPointF(10, 15)));
    QVERIFY(perto(c.desenho.previa->posicoes[5], QPointF(90, 45)));
    d.inicio->setValue(7);
    QCOMPARE(c.desenho.previa->rotulos.first(), QStringLiteral("L-07"));
    QCOMPARE(c.desenho.previa->rotulos.last(), QStringLiteral("L-16"));

    d.aplicar->click();
    // Sem a área, só os números, no centroide.
    QCOMPARE(textosNaCamada(c.desenho, camadaNumeracao()).first(), QStringLiteral("Q-AA L-07"));
    QCOMPARE(c.desenho.listaTextos.size(), std::size_t(10));
    QVERIFY(perto(c.desenho.listaTextos[0].posicao, QPointF(10, 15)));
    QCOMPARE(morvaneSettings().value("MORVANE/ultimaQuadra").toString(), QStringLiteral("AA"));
    QCOMPARE(morvaneSettings().value("MORVANE/escreverArea").toBool(), false);
    QCOMPARE(morvaneSettings().value("MORVANE/duasFileiras").toBool(), true);

    // Um modo fora de 0…2 guardado à mão cai no mais próximo.
    morvaneSettings().setValue("MORVANE/modo", 9);
    Dialogo outro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), outro, &erro), qPrintable(erro));
    QVERIFY(outro.porArea->isChecked());
}

void TstDividirQuadra::quadraVaziaNaoMudaALembrada()
{
    morvaneSettings().setValue("MORVANE/ultimaQuadra", "C");
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    QCOMPARE(d.quadra->text(), QStringLiteral("D"));
    digitar(d.quadra, QStringLiteral("   "));
    d.aplicar->click();
    const QStringList textos = textosNaCamada(c.desenho, camadaNumeracao());
    QCOMPARE(textos[0], QStringLiteral("L-01"));
    QCOMPARE(textos[18], QStringLiteral("L-10"));
    QCOMPARE(morvaneSettings().value("MORVANE/ultimaQuadra").toString(), QStringLiteral("C"));
    QVERIFY(c.host.ultimaMensagem().startsWith(QStringLiteral("Dividir Quadra — 10 lote(s)")));
}

void TstDividirQuadra::cancelarNaoGravaNada()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    d.quantidade->setValue(3);
    d.cancelar->click();
    QCOMPARE(c.host.ultimaMensagem(), statusCancelado());
    QVERIFY(!c.desenho.previa.has_value());
    QCOMPARE(c.desenho.previasLimpas, 1);
    QCOMPARE(c.desenho.polilinhas.size(), std::size_t(1));
    QVERIFY(c.desenho.listaTextos.empty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());
    QTRY_VERIFY(d.janela.isNull());
}

void TstDividirQuadra::quadraDeOitoLetras()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    digitar(d.quadra, QStringLiteral("ZZZZZZZZZZ"));
    QCOMPARE(d.quadra->text(), QStringLiteral("ZZZZZZZZ"));
    d.aplicar->click();
    QCOMPARE(c.desenho.listaTextos[0].texto, QStringLiteral("Q-ZZZZZZZZ L-01"));
    QCOMPARE(morvaneSettings().value("MORVANE/ultimaQuadra").toString(), QStringLiteral("ZZZZZZZZ"));
    // A próxima teria nove letras: o campo guarda só as oito primeiras.
    Dialogo outra;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), outra, &erro), qPrintable(erro));
    QCOMPARE(outra.quadra->text(), QStringLiteral("AAAAAAAA"));
}

void TstDividirQuadra::escreverAreaNaoMexeNaPrevia()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    const int mostradas = c.desenho.previasMostradas;
    d.escreverArea->click();
    QCOMPARE(c.desenho.previasMostradas, mostradas);
    d.duasFileiras->click();
    QCOMPARE(c.desenho.previasMostradas, mostradas + 1);
}

void TstDividirQuadra::decisoesDosLados_data()
{
    QTest::addColumn<int>("lado");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("seguinte");
    QTest::addColumn<int>("invertido");
    QTest::newRow("primeiro de quatro") << 0 << 4 << 1 << 2;
    QTest::newRow("último volta ao primeiro") << 3 << 4 << 0 << 3;
    QTest::newRow("meio de seis") << 2 << 6 << 3 << 2;
    QTest::newRow("triângulo") << 1 << 3 << 2 << 0;
}

void TstDividirQuadra::decisoesDosLados()
{
    QFETCH(int, lado);
    QFETCH(int, n);
    QFETCH(int, seguinte);
    QFETCH(int, invertido);
    QCOMPARE(MorvaneFerramentas::ladoSeguinte(lado, n), seguinte);
    QCOMPARE(MorvaneFerramentas::ladoInvertido(lado, n), invertido);
    // Inverter duas vezes devolve o lado; n trocas voltam ao primeiro.
    QCOMPARE(MorvaneFerramentas::ladoInvertido(invertido, n), lado);
    int l = lado;
    for (int i = 0; i < n; ++i)
        l = MorvaneFerramentas::ladoSeguinte(l, n);
    QCOMPARE(l, lado);
}

void TstDividirQuadra::modoERotulo()
{
    using Loteamento::ModoDivisao;
    QCOMPARE(MorvaneFerramentas::modoLembrado(-3), ModoDivisao::Quantidade);
    QCOMPARE(MorvaneFerramentas::modoLembrado(0), ModoDivisao::Quantidade);
    QCOMPARE(MorvaneFerramentas::modoLembrado(1), ModoDivisao::Frente);
    QCOMPARE(MorvaneFerramentas::modoLembrado(2), ModoDivisao::Area);
    QCOMPARE(MorvaneFerramentas::modoLembrado(9), ModoDivisao::Area);
    QCOMPARE(MorvaneFerramentas::rotuloCurto(1), QStringLiteral("L-01"));
    QCOMPARE(MorvaneFerramentas::rotuloCurto(100), QStringLiteral("L-100"));
}

void TstDividirQuadra::alturaPelosLotes_data()
{
    QTest::addColumn<double>("frente");
    QTest::addColumn<double>("area");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<double>("altura");
    // 12 · 0,85 / (4 · 0,78) = 3,27 e 0,11 · √2000 = 4,92 → limitada a 3.
    QTest::newRow("frente larga, teto de 3") << 12.0 << 2000.0 << QStringList{"L-01"} << 3.0;
    // 10 · 0,85 / (8 · 0,78) = 1,362; 0,11 · √300 = 1,905.
    QTest::newRow("nome longo manda") << 10.0 << 300.0 << QStringList{"L-01", "Q-B L-01"} << 10 * 0.85 / (8 * 0.78);
    // 0,11 · √20 = 0,492 < 5 · 0,85 / (4 · 0,78).
    QTest::newRow("área pequena manda") << 5.0 << 20.0 << QStringList{"L-01"} << 0.11 * std::sqrt(20.0);
    QTest::newRow("piso de 0,4") << 0.5 << 1.0 << QStringList{"L-01"} << 0.4;
    QTest::newRow("sem nomes conta um caractere") << 1.0 << 1e6 << QStringList{} << 0.85 / 0.78;
}

void TstDividirQuadra::alturaPelosLotes()
{
    QFETCH(double, frente);
    QFETCH(double, area);
    QFETCH(QStringList, nomes);
    QFETCH(double, altura);
    Loteamento::Lote largo;
    largo.frente = 50;
    largo.area = 1e6;
    Loteamento::Lote estreito;
    estreito.frente = frente;
    estreito.area = area;
    QVERIFY(std::abs(MorvaneFerramentas::alturaDosNumeros({largo, estreito}, nomes) - altura) < 1e-12);
    // Sem lotes não há frente conhecida: 3, limitado pela área sentinela.
    QCOMPARE(MorvaneFerramentas::alturaDosNumeros({}, nomes), 3.0);
}

void TstDividirQuadra::anguloDaFrente_data()
{
    QTest::addColumn<QPointF>("inicio");
    QTest::addColumn<QPointF>("fim");
    QTest::addColumn<double>("graus");
    QTest::newRow("para leste") << QPointF(0, 0) << QPointF(10, 0) << 0.0;
    QTest::newRow("para oeste fica de pé") << QPointF(10, 0) << QPointF(0, 0) << 0.0;
    QTest::newRow("para o norte") << QPointF(0, 0) << QPointF(0, 10) << 90.0;
    QTest::newRow("para o sul vira norte") << QPointF(0, 10) << QPointF(0, 0) << 90.0;
    QTest::newRow("noroeste") << QPointF(0, 0) << QPointF(-10, 10) << -45.0;
    QTest::newRow("sudeste") << QPointF(0, 0) << QPointF(10, -10) << -45.0;
}

void TstDividirQuadra::anguloDaFrente()
{
    QFETCH(QPointF, inicio);
    QFETCH(QPointF, fim);
    QFETCH(double, graus);
    QVERIFY(std::abs(MorvaneFerramentas::anguloDaFrente(inicio, fim) - graus) < 1e-12);
}

// A proposta vem das quadras do desenho (rótulos de lote e textos de
// quadra), não da última digitada em qualquer desenho.
void TstDividirQuadra::quadraProposta_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("lembrada");
    QTest::addColumn<QString>("proposta");
    QTest::newRow("nada no desenho") << QStringList{} << "" << "A";
    QTest::newRow("A e B divididas") << QStringList{"Q-A L-01", "Q-B L-03", "Rua das Flores"} << "" << "C";
    QTest::newRow("B dividida antes de A") << QStringList{"Q-B L-01", "Q-A L-01"} << "" << "C";
    QTest::newRow("texto de quadra") << QStringList{"QUADRA 7"} << "" << "8";
    QTest::newRow("rótulo por extenso") << QStringList{"Quadra C Lote 4"} << "" << "D";
    QTest::newRow("Z antes de AA") << QStringList{"Q-AA L-01", "Q-Z L-01"} << "" << "AB";
    QTest::newRow("a lembrada entra na conta") << QStringList{"Q-A L-01"} << "D" << "E";
    QTest::newRow("a seguinte já usada é pulada") << QStringList{"Q-A L-01", "QUADRA C"} << "A" << "D";
    QTest::newRow("letras valem mais que números") << QStringList{"Q-3 L-01", "Q-B L-01"} << "" << "C";
}

void TstDividirQuadra::quadraProposta()
{
    QFETCH(QStringList, textos);
    QFETCH(QString, lembrada);
    QFETCH(QString, proposta);
    QCOMPARE(MorvaneFerramentas::quadraProposta(MorvaneFerramentas::quadrasDoDesenho(textos), lembrada), proposta);
}

// Gleba de 300 × 200 com rua, quadras, áreas de cada categoria, uma quadra
// já dividida e um polígono sem categoria.
void montarGleba(DesenhoMemoria& d)
{
    d.adicionarPoligono(retangulo(0, 0, 300, 200), QStringLiteral("GLEBA"));
    d.adicionarPoligono(retangulo(0, 0, 300, 20), QStringLiteral("SISTEMA VIÁRIO"));
    d.adicionarPoligono(retangulo(20, 20, 120, 60), QStringLiteral("QUADRAS"));
    d.adicionarPoligono(retangulo(150, 20, 250, 80), QStringLiteral("ÁREA VERDE"));
    d.adicionarPoligono(retangulo(150, 100, 250, 180), QStringLiteral("APP"));
    d.adicionarPoligono(retangulo(20, 100, 120, 140), QStringLiteral("INSTITUCIONAL"));
    d.adicionarPoligono(retangulo(20, 150, 120, 190), QStringLiteral("QUADRAS"));
    for (int i = 0; i < 4; ++i)
        d.adicionarPoligono(retangulo(20 + 25 * i, 150, 45 + 25 * i, 190), QStringLiteral("LOTES"));
    d.adicionarPoligono(retangulo(260, 20, 290, 60), QStringLiteral("0"));
}

void TstDividirQuadra::escolhaDaQuadra_data()
{
    QTest::addColumn<QPointF>("clique");
    QTest::addColumn<QString>("status");  // vazio: o diálogo abre
    QTest::addColumn<QString>("area");    // da quadra escolhida, no cabeçalho
    QTest::addColumn<QString>("aviso");
    const QString fim = QStringLiteral("; clique numa quadra.");
    QTest::newRow("em cima da frente, do lado da rua") << QPointF(70, 19) << "" << "4.000,00" << "";
    QTest::newRow("no meio da quadra") << QPointF(70, 40) << "" << "4.000,00" << "";
    QTest::newRow("área verde") << QPointF(200, 50) << "Dividir Quadra — Esta área é ÁREA VERDE" + fim << "" << "";
    QTest::newRow("APP") << QPointF(200, 140) << "Dividir Quadra — Esta área é APP" + fim << "" << "";
    QTest::newRow("institucional") << QPointF(70, 120) << "Dividir Quadra — Esta área é ÁREA INSTITUCIONAL" + fim
                                   << "" << "";
    QTest::newRow("no meio da rua") << QPointF(70, 8) << "Dividir Quadra — Esta área é SISTEMA VIÁRIO" + fim << ""
                                    << "";
    QTest::newRow("gleba entre as quadras") << QPointF(200, 90) << "Dividir Quadra — Esta área é GLEBA" + fim << ""
                                            << "";
    QTest::newRow("60 m fora da gleba")
        << QPointF(360, 100) << "Dividir Quadra — o clique ficou fora de todos os polígonos. Clique numa quadra."
        << "" << "";
    QTest::newRow("quadra já dividida: a quadra, não o lote")
        << QPointF(30, 170) << "" << "4.000,00"
        << "Esta quadra já tem 4 lote(s) desenhado(s); Aplicar escreve os novos por cima.";
    QTest::newRow("camada sem categoria") << QPointF(275, 40) << "" << "1.200,00" << "";
}

void TstDividirQuadra::escolhaDaQuadra()
{
    QFETCH(QPointF, clique);
    QFETCH(QString, status);
    QFETCH(QString, area);
    QFETCH(QString, aviso);
    Cena c;
    montarGleba(c.desenho);
    morvaneDividirQuadra(&c.host);
    QVERIFY(c.desenho.clicar(clique));
    if (!status.isEmpty()) {
        QCOMPARE(c.host.ultimaMensagem(), status);
        QVERIFY(c.host.dialogos.isEmpty());
        QCOMPARE(c.desenho.previasMostradas, 0);
        return;
    }
    Dialogo d;
    QString erro;
    QVERIFY2(abrirDialogo(c, d, &erro), qPrintable(erro));
    QVERIFY(d.cabecalho->text().startsWith(QStringLiteral("Quadra: <b>") + area + QStringLiteral(" m²</b>")));
    auto* rotulo = d.janela->findChild<QLabel*>(QStringLiteral("morvaneAviso"));
    QVERIFY(rotulo);
    QCOMPARE(rotulo->text(), aviso);
    QCOMPARE(rotulo->isVisibleTo(d.janela), !aviso.isEmpty());
}

void TstDividirQuadra::quadraRepetidaAvisa()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    c.desenho.adicionarTexto(QStringLiteral("Q-A L-01"), QPointF(500, 500));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    QCOMPARE(d.quadra->text(), QStringLiteral("B"));
    auto* rotulo = d.janela->findChild<QLabel*>(QStringLiteral("morvaneAviso"));
    QVERIFY(!rotulo->isVisibleTo(d.janela));
    digitar(d.quadra, QStringLiteral("a"));
    QCOMPARE(rotulo->text(), QStringLiteral("A quadra A já existe no desenho: os nomes dos lotes vão se repetir."));
    QVERIFY(rotulo->isVisibleTo(d.janela));
    // Só avisa: Aplicar continua valendo. A última quadra fica no desenho.
    QVERIFY(d.aplicar->isEnabled());
    digitar(d.quadra, QStringLiteral("B"));
    d.aplicar->click();
    QCOMPARE(c.desenho.dadosModulo.value(QStringLiteral("projeto")).value(QStringLiteral("ultimaQuadra")).toString(),
             QStringLiteral("B"));
}

void TstDividirQuadra::sobraLembrada()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    auto* sobra = d.janela->findChild<QComboBox*>(QStringLiteral("morvaneSobra"));
    QVERIFY(sobra);
    QCOMPARE(sobra->currentIndex(), 0);
    d.frente->setValue(12);
    QCOMPARE(c.desenho.previa->lotes.size(), std::size_t(8));
    sobra->setCurrentIndex(1);
    QCOMPARE(d.resumoTexto(), QStringLiteral("<b>8 lote(s)</b> · área de 375,00 a 375,00 m² · frente de 12,50 a 12,50 m"));
    // A sobra de 4 m num lote à parte fica fora da regra: só em REURB.
    sobra->setCurrentIndex(2);
    QCOMPARE(c.desenho.previa->lotes.size(), std::size_t(9));
    QCOMPARE(c.desenho.previa->foraDaRegra.back(), true);
    QVERIFY(!d.aplicar->isEnabled());
    sobra->setCurrentIndex(1);
    d.aplicar->click();
    QCOMPARE(morvaneSettings().value("MORVANE/sobra").toInt(), 1);
    Dialogo outro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), outro, &erro), qPrintable(erro));
    QCOMPARE(outro.janela->findChild<QComboBox*>(QStringLiteral("morvaneSobra"))->currentIndex(), 1);
}

// As zonas são editadas na tabela, a escolhida vale para a quadra (com os
// mínimos de esquina e a profundidade) e tudo fica no desenho.
void TstDividirQuadra::zonasNoDesenho()
{
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    c.desenho.adicionarPoligono(retangulo(-12, -12, 112, 0), QStringLiteral("SISTEMA VIÁRIO"));
    c.desenho.adicionarPoligono(retangulo(100, 0, 112, 30), QStringLiteral("SISTEMA VIÁRIO"));
    Dialogo d;
    QString erro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), d, &erro), qPrintable(erro));
    auto* zonas = d.janela->findChild<QTableWidget*>(QStringLiteral("morvaneZonas"));
    QVERIFY(zonas);
    QCOMPARE(zonas->rowCount(), 1);
    QCOMPARE(zonas->item(0, 0)->text(), QStringLiteral("Lei 6.766/79"));
    auto celula = [&](int linha, int coluna) { return qobject_cast<QDoubleSpinBox*>(zonas->cellWidget(linha, coluna)); };
    QCOMPARE(celula(0, 1)->value(), 125.0);
    QCOMPARE(celula(0, 2)->value(), 5.0);

    d.janela->findChild<QPushButton*>(QStringLiteral("morvaneNovaZona"))->click();
    QCOMPARE(zonas->rowCount(), 2);
    QCOMPARE(zonas->currentRow(), 1);
    zonas->item(1, 0)->setText(QStringLiteral("ZR-1"));
    celula(1, 1)->setValue(250);
    QCOMPARE(d.areaMinima->value(), 250.0); // os campos de cima seguem a zona escolhida
    celula(1, 4)->setValue(320);             // esquina: 320 m²
    celula(1, 3)->setValue(25);              // profundidade mínima de 25 m
    // 10 lotes de 300 m² com 30 m de fundo: só o da esquina (L-10, rua à direita) fica fora.
    QVERIFY(d.resumoTexto().contains(QStringLiteral("Esquina abaixo de 320,00 m² ou 5,00 m: L-10.")));
    QCOMPARE(c.desenho.previa->foraDaRegra.back(), true);
    celula(1, 3)->setValue(35);
    QVERIFY(d.resumoTexto().contains(QStringLiteral("Profundidade menor que 35,00 m: L-01, L-02")));
    celula(1, 3)->setValue(25);
    d.frenteMinima->setValue(6);
    QCOMPARE(celula(1, 2)->value(), 6.0);
    d.janela->findChild<QCheckBox*>(QStringLiteral("morvaneReurb"))->click();
    QVERIFY(d.aplicar->isEnabled());
    d.aplicar->click();

    const QJsonObject dados = c.desenho.dadosModulo.value(QStringLiteral("projeto"));
    QCOMPARE(dados.value(QStringLiteral("zonaLote")).toString(), QStringLiteral("ZR-1"));
    QCOMPARE(dados.value(QStringLiteral("reurbLote")).toBool(), true);
    const std::vector<Loteamento::Zona> guardadas = Loteamento::zonasDeJson(dados.value(QStringLiteral("zonasLote")).toArray());
    QCOMPARE(guardadas.size(), std::size_t(2));
    QCOMPARE(guardadas[1].areaMinima, 250.0);
    QCOMPARE(guardadas[1].frenteMinima, 6.0);
    QCOMPARE(guardadas[1].profundidadeMinima, 25.0);
    QCOMPARE(guardadas[1].areaMinimaEsquina, 320.0);

    // Aberto de novo no mesmo desenho: as duas zonas, a ZR-1 escolhida.
    QTRY_VERIFY(d.janela.isNull());
    Dialogo outro;
    QVERIFY2(clicarNaQuadra(c, QPointF(50, -1), outro, &erro), qPrintable(erro));
    auto* outras = outro.janela->findChild<QTableWidget*>(QStringLiteral("morvaneZonas"));
    QCOMPARE(outras->rowCount(), 2);
    QCOMPARE(outras->currentRow(), 1);
    QCOMPARE(outro.areaMinima->value(), 250.0);
    // Outro desenho começa só com a zona da lei.
    Cena nova;
    nova.desenho.adicionarPoligono(retangulo(0, 0, 100, 30), QStringLiteral("QUADRAS"));
    Dialogo terceiro;
    QVERIFY2(clicarNaQuadra(nova, QPointF(50, -1), terceiro, &erro), qPrintable(erro));
    QCOMPARE(terceiro.janela->findChild<QTableWidget*>(QStringLiteral("morvaneZonas"))->rowCount(), 1);
}

QTEST_MAIN(TstDividirQuadra)
#include "tst_dividirquadra.moc"
