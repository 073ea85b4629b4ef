// Quadro de Áreas de ponta a ponta: camadas visíveis com polígonos fechados,
// categorias escolhidas nos combos, a prévia e o aviso, a tabela entregue ao
// desenho e o que fica lembrado.
#include "cena.h"
#include "comum/configuracaoisolada.h"
#include "ferramentas/quadroareas.h"
#include "ferramentas/ferramentas.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

QString tituloFerramenta() { return QStringLiteral("Quadro de Áreas"); }

struct Dialogo {
    QPointer<QDialog> janela;
    QPointer<QTableWidget> mapa, previa;
    QPointer<QLineEdit> titulo;
    QPointer<QPushButton> inserir, fechar;
    QPointer<QLabel> aviso;

    QComboBox* combo(const QString& camada) const
    {
        for (int i = 0; i < mapa->rowCount(); ++i)
            if (mapa->item(i, 0)->text() == camada)
                return qobject_cast<QComboBox*>(mapa->cellWidget(i, 2));
        return nullptr;
    }
    void escolher(const QString& camada, const QString& categoria) const
    {
        QComboBox* c = combo(camada);
        c->setCurrentIndex(c->findText(categoria));
    }
    QList<QStringList> linhasPrevia() const
    {
        QList<QStringList> linhas;
        for (int i = 0; i < previa->rowCount(); ++i)
            linhas << QStringList{previa->item(i, 0)->text(), previa->item(i, 1)->text(), previa->item(i, 2)->text()};
        return linhas;
    }
};

bool abrir(Cena& c, Dialogo& d, QString* erro)
{
    morvaneQuadroAreas(&c.host);
    QStringList faltam;
    d.janela = c.host.ultimoDialogo();
    if (!d.janela || d.janela->objectName() != QLatin1String("morvaneQuadroDialog")) {
        *erro = QStringLiteral("o diálogo não abriu");
        return false;
    }
    achar(d.janela.data(), "morvaneMapa", d.mapa, faltam);
    achar(d.janela.data(), "morvanePrevia", d.previa, faltam);
    achar(d.janela.data(), "morvaneTitulo", d.titulo, faltam);
    achar(d.janela.data(), "morvaneInserirQuadro", d.inserir, faltam);
    if (auto* botoes = d.janela->findChild<QDialogButtonBox*>())
        d.fechar = botoes->button(QDialogButtonBox::Cancel);
    for (QLabel* l : d.janela->findChildren<QLabel*>())
        if (l->styleSheet() == QStringLiteral("color:") + PluginTema::alerta() + QStringLiteral(";"))
            d.aviso = l;
    if (!d.fechar)
        faltam << QStringLiteral("Fechar");
    if (!d.aviso)
        faltam << QStringLiteral("aviso");
    *erro = faltam.join(QStringLiteral(", "));
    return faltam.isEmpty();
}

// Gleba de 100 × 100 m: seis lotes de 1.000 m², rua de 2.500, praça de 1.000,
// institucional de 500; mais uma camada oculta e uma linha aberta.
void loteamento(DesenhoMemoria& d)
{
    d.adicionarPoligono(retangulo(0, 0, 100, 100), QStringLiteral("GLEBA"));
    for (int i = 0; i < 3; ++i) {
        d.adicionarPoligono(retangulo(20 * i, 25, 20 * i + 20, 75), QStringLiteral("LOTES"));
        d.adicionarPoligono(retangulo(20 * i, 75, 20 * i + 20, 100), QStringLiteral("LOTES"));
    }
    // Os lotes de fundo são metade dos da frente: completa 6.000 com mais 1.500 de lotes.
    d.adicionarPoligono(retangulo(60, 25, 80, 100), QStringLiteral("QUADRA SEM LOTES"));
    d.adicionarPoligono(retangulo(0, 0, 100, 25), QStringLiteral("SISTEMA VIARIO"));
    d.adicionarPoligono(retangulo(80, 25, 100, 75), QStringLiteral("PRACAS"));
    d.adicionarPoligono(retangulo(80, 75, 100, 100), QStringLiteral("INSTITUCIONAL"));
    d.adicionarPoligono(retangulo(200, 200, 300, 300), QStringLiteral("OCULTA"));
    d.listaCamadas.back().visivel = false;
    ZundaPolilinha aberta;
    aberta.pontos = {{0, 0}, {50, 50}, {100, 0}, {120, 0}};
    aberta.camada = QStringLiteral("CURVAS");
    aberta.fechada = false;
    d.polilinhas.push_back(aberta);
}

} // namespace

class TstQuadroAreas : public QObject {
    Q_OBJECT

private slots:
    void alturaPelaCaixa_data();
    void alturaPelaCaixa();
    void tituloAparado();
    void init() { TesteComum::limparConfiguracoes(); }

    void semDesenho();
    void semPoligonos_data();
    void semPoligonos();
    void abreComAsCategoriasAdivinhadas();
    void escolherCategoriasEInserir();
    void lembraAsEscolhas();
    void soGlebaAvisa();
    void alturaDoTexto_data();
    void alturaDoTexto();
    void tituloEmBranco();
    void camadasQueDiferemSoNaCaixa();
    void categoriaLembradaInvalida();
    void fecharNaoGuardaNada();
    void areasComArcos();
    void rodarDeNovoAtualizaATabela();
    void cancelarNaoInsereNada();
};

void TstQuadroAreas::semDesenho()
{
    HostGravador host;
    morvaneQuadroAreas(&host);
    QCOMPARE(host.caixas.size(), 1);
    QCOMPARE(host.caixas[0].tipo, CaixaGravada::Aviso);
    QVERIFY(!host.caixas[0].tinhaPai);
    QCOMPARE(host.caixas[0].titulo, tituloFerramenta());
    QCOMPARE(host.caixas[0].texto, QStringLiteral("Abra um desenho primeiro."));
    QVERIFY(host.dialogos.isEmpty());
}

void TstQuadroAreas::semPoligonos_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("desenho vazio") << "vazio";
    QTest::newRow("só linhas abertas") << "aberta";
    QTest::newRow("polígono só em camada oculta") << "oculta";
}

void TstQuadroAreas::semPoligonos()
{
    QFETCH(QString, caso);
    Cena c;
    if (caso == QLatin1String("aberta")) {
        ZundaPolilinha aberta;
        aberta.pontos = retangulo(0, 0, 10, 10);
        aberta.camada = QStringLiteral("LOTES");
        aberta.fechada = false;
        c.desenho.polilinhas.push_back(aberta);
    } else if (caso == QLatin1String("oculta")) {
        c.desenho.adicionarPoligono(retangulo(0, 0, 10, 10), QStringLiteral("LOTES"));
        c.desenho.listaCamadas.back().visivel = false;
    }
    morvaneQuadroAreas(&c.host);
    QCOMPARE(c.host.caixas.size(), 1);
    QCOMPARE(c.host.caixas[0].tipo, CaixaGravada::Informacao);
    QVERIFY(!c.host.caixas[0].tinhaPai);
    QCOMPARE(c.host.caixas[0].titulo, tituloFerramenta());
    QCOMPARE(c.host.caixas[0].texto,
             QStringLiteral("Não há polígonos fechados nas camadas visíveis.\n\nDesenhe os lotes, ruas, áreas verdes etc. "
                            "como polilinhas fechadas, cada tipo na sua camada."));
    QVERIFY(c.host.dialogos.isEmpty());
}

void TstQuadroAreas::abreComAsCategoriasAdivinhadas()
{
    Cena c;
    loteamento(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.janela->windowTitle(), QStringLiteral("Quadro de Áreas — Loteamento & Reurb"));
    QCOMPARE(d.janela->parentWidget(), c.host.janelaPrincipal());
    QVERIFY(d.janela->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(d.janela->minimumWidth(), 520);
    QCOMPARE(d.inserir->text(), QStringLiteral("Inserir no desenho"));
    QCOMPARE(d.fechar->text(), QStringLiteral("Fechar"));
    QCOMPARE(d.titulo->text(), QStringLiteral("QUADRO DE ÁREAS"));

    // Camadas em ordem, sem a oculta e sem a da linha aberta.
    QCOMPARE(d.mapa->columnCount(), 3);
    QCOMPARE(d.mapa->horizontalHeaderItem(0)->text(), QStringLiteral("Camada"));
    QCOMPARE(d.mapa->horizontalHeaderItem(1)->text(), QStringLiteral("Polígonos"));
    QCOMPARE(d.mapa->horizontalHeaderItem(2)->text(), QStringLiteral("Entra como"));
    QVERIFY(d.mapa->verticalHeader()->isHidden());
    QCOMPARE(int(d.mapa->editTriggers()), int(QAbstractItemView::NoEditTriggers));
    QCOMPARE(d.mapa->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(d.mapa->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(d.mapa->horizontalHeader()->sectionResizeMode(2), QHeaderView::ResizeToContents);
    QCOMPARE(d.mapa->minimumHeight(), 6 * 28 + 40);
    const QStringList camadas = {"GLEBA", "INSTITUCIONAL", "LOTES", "PRACAS", "QUADRA SEM LOTES", "SISTEMA VIARIO"};
    const QStringList quantos = {"1", "1", "6", "1", "1", "1"};
    const QStringList categorias = {"Gleba (área total)", "Área institucional", "Lotes", "Área verde / lazer",
                                    "Lotes", "Sistema viário"};
    QCOMPARE(d.mapa->rowCount(), camadas.size());
    for (int i = 0; i < camadas.size(); ++i) {
        QCOMPARE(d.mapa->item(i, 0)->text(), camadas[i]);
        QCOMPARE(d.mapa->item(i, 1)->text(), quantos[i]);
        QCOMPARE(d.mapa->item(i, 1)->textAlignment(), int(Qt::AlignCenter));
        auto* combo = qobject_cast<QComboBox*>(d.mapa->cellWidget(i, 2));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), categorias[i]);
    }
    QComboBox* combo = d.combo(QStringLiteral("GLEBA"));
    QCOMPARE(combo->count(), 8);
    const QStringList nomes = {"Não entra no quadro", "Gleba (área total)", "Lotes", "Sistema viário",
                               "Área verde / lazer", "Área institucional", "APP", "Outras áreas"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(combo->itemText(i), nomes[i]);
        QCOMPARE(combo->itemData(i).toInt(), i);
    }

    QCOMPARE(d.previa->columnCount(), 3);
    QCOMPARE(d.previa->horizontalHeaderItem(0)->text(), QStringLiteral("Discriminação"));
    QCOMPARE(d.previa->horizontalHeaderItem(1)->text(), QStringLiteral("Área (m²)"));
    QCOMPARE(d.previa->horizontalHeaderItem(2)->text(), QStringLiteral("%"));
    QVERIFY(d.previa->verticalHeader()->isHidden());
    QCOMPARE(d.previa->minimumHeight(), 170);
    QCOMPARE(d.linhasPrevia(), (QList<QStringList>{{"Lotes (7 unidades)", "6.000,00", "60,00"},
                                                   {"Sistema viário", "2.500,00", "25,00"},
                                                   {"Área verde / lazer", "1.000,00", "10,00"},
                                                   {"Área institucional", "500,00", "5,00"},
                                                   {"TOTAL", "10.000,00", "100,00"}}));
    QCOMPARE(d.previa->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(d.previa->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!d.previa->item(0, 0)->font().bold());
    for (int col = 0; col < 3; ++col)
        QCOMPARE(d.previa->item(4, col)->font().weight(), QFont::Weight(700));
    QVERIFY(d.aviso->text().isEmpty());
    QVERIFY(c.desenho.tabelas.empty());
}

void TstQuadroAreas::escolherCategoriasEInserir()
{
    Cena c;
    loteamento(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.escolher(QStringLiteral("PRACAS"), QStringLiteral("Não entra no quadro"));
    d.escolher(QStringLiteral("QUADRA SEM LOTES"), QStringLiteral("Outras áreas"));
    QCOMPARE(d.linhasPrevia(), (QList<QStringList>{{"Lotes (6 unidades)", "4.500,00", "45,00"},
                                                   {"Sistema viário", "2.500,00", "25,00"},
                                                   {"Área institucional", "500,00", "5,00"},
                                                   {"Outras áreas", "1.500,00", "15,00"},
                                                   {"TOTAL", "10.000,00", "90,00"}}));
    QCOMPARE(d.aviso->text(), QStringLiteral("A soma das categorias (9.000,00 m²) é diferente da gleba (10.000,00 m²): "
                                             "diferença de 1.000,00 m², acima da tolerância de 10,00 m². Confira se "
                                             "falta alguma área ou se há sobreposição."));
    // A praça tirada do quadro não some sem aviso.
    QCOMPARE(d.janela->findChild<QLabel*>(QStringLiteral("morvaneForaDoQuadro"))->text(),
             QStringLiteral("Fora do quadro: PRACAS (1 polígono, 1.000,00 m²)."));
    // Mudar o título não refaz nada; só vale na inserção.
    d.titulo->selectAll();
    QTest::keyClicks(d.titulo, QStringLiteral("Quadro Geral"));
    d.inserir->click();

    QCOMPARE(c.desenho.tabelas.size(), std::size_t(1));
    const TabelaDesenho& t = c.desenho.tabelas[0];
    QCOMPARE(t.titulo, QStringLiteral("Quadro Geral"));
    QCOMPARE(t.cabecalho, (QStringList{"DISCRIMINAÇÃO", "ÁREA (m²)", "%"}));
    QCOMPARE(t.linhas.size(), std::size_t(5));
    QCOMPARE(t.linhas[0], (QStringList{"Lotes (6 unidades)", "4.500,00", "45,00"}));
    QCOMPARE(t.linhas[4], (QStringList{"TOTAL", "10.000,00", "90,00"}));
    // O desenho vai de 0 a 300 (a camada oculta e a linha aberta contam): 300 / 150 = 2.
    QCOMPARE(t.alturaTexto, 2.0);
    // A tabela espera o clique do usuário para ter lugar.
    QVERIFY(!t.posicionada);
    QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Quadro de Áreas — clique no desenho para posicionar a tabela"));

    QSettings s = morvaneSettings();
    QCOMPARE(s.value("MORVANE/categoria/pracas").toInt(), 0);
    QCOMPARE(s.value("MORVANE/categoria/quadra sem lotes").toInt(), 7);
    QCOMPARE(s.value("MORVANE/categoria/gleba").toInt(), 1);
    QCOMPARE(s.value("MORVANE/categoria/lotes").toInt(), 2);
    QCOMPARE(s.value("MORVANE/categoria/sistema viario").toInt(), 3);
    QCOMPARE(s.value("MORVANE/categoria/institucional").toInt(), 5);
    QVERIFY(!s.contains("MORVANE/categoria/oculta"));
    QCOMPARE(s.value("MORVANE/tituloQuadro").toString(), QStringLiteral("Quadro Geral"));
    QTRY_VERIFY(d.janela.isNull());
}

void TstQuadroAreas::lembraAsEscolhas()
{
    Cena c;
    loteamento(c.desenho);
    {
        Dialogo d;
        QString erro;
        QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
        d.escolher(QStringLiteral("PRACAS"), QStringLiteral("APP"));
        d.titulo->setText(QStringLiteral("ÁREAS"));
        d.inserir->click();
    }
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.combo(QStringLiteral("PRACAS"))->currentText(), QStringLiteral("APP"));
    QCOMPARE(d.titulo->text(), QStringLiteral("ÁREAS"));
    QCOMPARE(d.linhasPrevia().at(3), (QStringList{"APP", "1.000,00", "10,00"}));
}

void TstQuadroAreas::soGlebaAvisa()
{
    Cena c;
    loteamento(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    for (int i = 0; i < d.mapa->rowCount(); ++i)
        d.escolher(d.mapa->item(i, 0)->text(), QStringLiteral("Gleba (área total)"));
    QCOMPARE(d.linhasPrevia(), (QList<QStringList>{{"TOTAL", "20.000,00", "0,00"}}));
    d.inserir->click();
    QCOMPARE(c.host.caixas.size(), 1);
    QCOMPARE(c.host.caixas[0].tipo, CaixaGravada::Aviso);
    QCOMPARE(c.host.caixas[0].pai.data(), static_cast<QWidget*>(d.janela.data()));
    QCOMPARE(c.host.caixas[0].titulo, tituloFerramenta());
    QCOMPARE(c.host.caixas[0].texto, QStringLiteral("Nenhuma categoria escolhida — marque pelo menos uma camada."));
    QVERIFY(c.desenho.tabelas.empty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());
    QVERIFY(d.janela->isVisible());
}

// Gleba circular de raio 50 m (duas meias voltas) e um lote de 12 × 25 m com o
// canto em curva de raio 9 m: o quadro soma as áreas de verdade, não as das cordas.
void TstQuadroAreas::areasComArcos()
{
    Cena c;
    c.desenho.adicionarPoligono({{100, 50}, {0, 50}, {100, 50}}, QStringLiteral("GLEBA"), {1, 1, 0});
    c.desenho.adicionarPoligono({{20, 20}, {32, 20}, {32, 36}, {23, 45}, {20, 45}, {20, 20}}, QStringLiteral("LOTES"),
                                {0, 0, std::tan(M_PI / 8), 0, 0, 0});
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // 7.853,98 m² e 282,62 m² (300 − 81 + π·81/4).
    QCOMPARE(d.linhasPrevia(), (QList<QStringList>{{"Lotes (1 unidade)", "282,62", "3,60"},
                                                   {"TOTAL", "7.853,98", "3,60"}}));
}

// O quadro refeito depois de mudar o desenho troca a tabela anterior, no lugar dela.
void TstQuadroAreas::rodarDeNovoAtualizaATabela()
{
    Cena c;
    loteamento(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.inserir->click();
    QCOMPARE(c.desenho.tabelas.size(), std::size_t(1));
    c.desenho.tabelas[0].posicao = QPointF(400, 50);
    c.desenho.tabelas[0].posicionada = true;
    const QStringList totalAntes = c.desenho.tabelas[0].linhas.back();

    c.desenho.adicionarPoligono({{0, 300}, {10, 300}, {10, 310}, {0, 310}, {0, 300}}, QStringLiteral("LOTES"));
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.inserir->click();
    QCOMPARE(c.desenho.tabelas.size(), std::size_t(1));
    const TabelaDesenho& t = c.desenho.tabelas[0];
    QVERIFY(t.posicionada);
    QCOMPARE(t.posicao, QPointF(400, 50));
    QVERIFY(t.linhas.back() != totalAntes);
    QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Quadro de Áreas — tabela atualizada no mesmo lugar"));
}

void TstQuadroAreas::alturaDoTexto_data()
{
    QTest::addColumn<std::vector<QPointF>>("contorno");
    QTest::addColumn<double>("altura");
    QTest::newRow("3000 m de largura") << retangulo(0, 0, 3000, 100) << 20.0;
    QTest::newRow("100 m: o mínimo") << retangulo(0, 0, 100, 50) << 0.5;
    QTest::newRow("10 km: o máximo") << retangulo(0, 0, 10000, 10) << 50.0;
    QTest::newRow("mais alto que largo") << retangulo(0, 0, 10, 1000) << 6.5;
    QTest::newRow("arredonda ao meio metro") << retangulo(0, 0, 1100, 10) << 7.5;
    QTest::newRow("largura zero") << std::vector<QPointF>{{0, 0}, {0, 10}, {0, 20}} << 2.0;
}

void TstQuadroAreas::alturaDoTexto()
{
    QFETCH(std::vector<QPointF>, contorno);
    QFETCH(double, altura);
    Cena c;
    c.desenho.adicionarPoligono(contorno, QStringLiteral("LOTES"));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.inserir->click();
    QCOMPARE(c.desenho.tabelas.size(), std::size_t(1));
    QCOMPARE(c.desenho.tabelas[0].alturaTexto, altura);
}

void TstQuadroAreas::tituloEmBranco()
{
    Cena c;
    loteamento(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.titulo->setText(QStringLiteral("   "));
    d.inserir->click();
    QCOMPARE(c.desenho.tabelas.at(0).titulo, QStringLiteral("QUADRO DE ÁREAS"));
    QCOMPARE(morvaneSettings().value("MORVANE/tituloQuadro").toString(), QStringLiteral("   "));
}

void TstQuadroAreas::camadasQueDiferemSoNaCaixa()
{
    morvaneSettings().setValue("MORVANE/categoria/lotes", 7);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 10, 10), QStringLiteral("LOTES"));
    c.desenho.adicionarPoligono(retangulo(10, 0, 20, 10), QStringLiteral("Lotes"));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.mapa->rowCount(), 2);
    QCOMPARE(d.combo(QStringLiteral("LOTES"))->currentText(), QStringLiteral("Outras áreas"));
    QCOMPARE(d.combo(QStringLiteral("Lotes"))->currentText(), QStringLiteral("Outras áreas"));
    QCOMPARE(d.linhasPrevia().at(0), (QStringList{"Outras áreas", "200,00", "100,00"}));
}

void TstQuadroAreas::categoriaLembradaInvalida()
{
    morvaneSettings().setValue("MORVANE/categoria/lotes", 42);
    morvaneSettings().setValue(QStringLiteral("MORVANE/categoria/praça"), -1);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 10, 10), QStringLiteral("LOTES"));
    c.desenho.adicionarPoligono(retangulo(10, 0, 20, 10), QStringLiteral("Praça"));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.combo(QStringLiteral("LOTES"))->currentText(), QStringLiteral("Não entra no quadro"));
    QCOMPARE(d.combo(QStringLiteral("Praça"))->currentText(), QStringLiteral("Área verde / lazer"));
}

void TstQuadroAreas::fecharNaoGuardaNada()
{
    Cena c;
    loteamento(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.escolher(QStringLiteral("PRACAS"), QStringLiteral("APP"));
    d.titulo->setText(QStringLiteral("Outro"));
    d.fechar->click();
    QTRY_VERIFY(d.janela.isNull());
    QVERIFY(c.desenho.tabelas.empty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());
    QVERIFY(c.host.mensagens.isEmpty());
}

void TstQuadroAreas::alturaPelaCaixa_data()
{
    QTest::addColumn<double>("largura");
    QTest::addColumn<double>("altura");
    QTest::addColumn<double>("texto");
    QTest::newRow("3000 m") << 3000.0 << 100.0 << 20.0;
    QTest::newRow("100 m fica no mínimo") << 100.0 << 50.0 << 0.5;
    QTest::newRow("10 km fica no máximo") << 10000.0 << 10.0 << 50.0;
    QTest::newRow("o lado maior manda") << 10.0 << 3000.0 << 20.0;
    QTest::newRow("passos de 0,5") << 1000.0 << 0.0 << 6.5; // 6,67 → 6,5
    QTest::newRow("sem largura") << 0.0 << 3000.0 << 2.0;
    QTest::newRow("sem polilinhas") << -HUGE_VAL << -HUGE_VAL << 2.0;
}

void TstQuadroAreas::alturaPelaCaixa()
{
    QFETCH(double, largura);
    QFETCH(double, altura);
    QFETCH(double, texto);
    QCOMPARE(MorvaneFerramentas::alturaDoTextoDoQuadro(largura, altura), texto);
}

void TstQuadroAreas::tituloAparado()
{
    QCOMPARE(MorvaneFerramentas::tituloDoQuadro(QStringLiteral("   ")), QStringLiteral("QUADRO DE ÁREAS"));
    QCOMPARE(MorvaneFerramentas::tituloDoQuadro(QStringLiteral(" Áreas do Jardim ")), QStringLiteral("Áreas do Jardim"));
}

// Cancelar a soma no meio: prévia vazia com o aviso, nada inserido no
// desenho; mudar uma categoria calcula de novo.
void TstQuadroAreas::cancelarNaoInsereNada()
{
    Cena c;
    loteamento(c.desenho);
    bool cancelou = false;
    cancelarProgressoNoMeio(&cancelou);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QVERIFY(cancelou);
    const QString cancelado =
        QStringLiteral("Cálculo cancelado — nada foi inserido. Mude uma categoria para calcular de novo.");
    QCOMPARE(d.previa->rowCount(), 0);
    QCOMPARE(d.aviso->text(), cancelado);
    QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Quadro de Áreas — ") + cancelado);
    d.inserir->click();
    QVERIFY(c.desenho.tabelas.empty());
    QCOMPARE(c.host.caixas.size(), 1);
    QCOMPARE(c.host.caixas[0].texto, cancelado);
    QVERIFY(!d.janela.isNull());

    d.escolher(QStringLiteral("PRACAS"), QStringLiteral("Não entra no quadro"));
    QCOMPARE(d.linhasPrevia().back(), (QStringList{"TOTAL", "10.000,00", "90,00"}));
    d.inserir->click();
    QCOMPARE(c.desenho.tabelas.size(), std::size_t(1));
}

QTEST_MAIN(TstQuadroAreas)
#include "tst_quadroareas.moc"
