// Lotes do desenho: camadas com polígonos, camada pré-selecionada, chaves,
// precedência dos rótulos, "SN01" e a ordenação numérica.
#include "desenhos.h"

#include "comum/configuracaoisolada.h"
#include "comum/desenhosemcurvas.h"
#include "module/configuracoes.h"
#include "loteamento/loteamento.h"
#include "ferramentas/comum.h"
#include "ferramentas/lotes_p.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Reurb;
using namespace DesenhosTeste;
using namespace MorvaneFerramentas;

static QStringList chaves(const std::vector<ReurbLote>& lotes)
{
    QStringList c;
    for (const ReurbLote& l : lotes)
        c << l.chave;
    return c;
}

class TstLotes : public QObject {
    Q_OBJECT
private slots:
    void preSelecaoPelaLista_data();
    void preSelecaoPelaLista();
    void categoriaEscolhida_data();
    void categoriaEscolhida();
    void extensao_data();
    void extensao();
    void init() { TesteComum::limparConfiguracoes(); }

    void quadradoDezPorDez();
    void poligonoFechado_data();
    void poligonoFechado();
    void camadasDePoligonosSemMapa();
    void camadaPreSelecionada_data();
    void camadaPreSelecionada();
    void semRotuloGanhaSN();
    void contadorSNPassaDeCem();
    void rotuloComSurrogateSolto_data();
    void rotuloComSurrogateSolto();
    void chaveSemRotuloNaoMudaComAOrdem_data();
    void chaveSemRotuloNaoMudaComAOrdem();
    void fichaDeChaveAntigaAchaOLote();
    void rotuloComQuadraVence_data();
    void rotuloComQuadraVence();
    void ordemNumerica();
    void camadaDifereSoNaCaixa();
    void desenhoSemPolilinhas();
    void loteInfosCopiaQuatroCampos();
    void configPadraoELembrada();
    void gradeIgualAoLiteral_data();
    void gradeIgualAoLiteral();
    void quadraNNaoViraQuadraL();
    void loteComCantoEmArco_data();
    void loteComCantoEmArco();
    void hospedeiroSemArcosRecebeCordas();
};

void TstLotes::quadradoDezPorDez()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QStringLiteral("Q-A L-01"));
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    QCOMPARE(lotes.size(), size_t(1));
    QCOMPARE(lotes[0].chave, QStringLiteral("Q-A L-01"));
    QCOMPARE(lotes[0].quadra, QStringLiteral("A"));
    QCOMPARE(lotes[0].lote, QStringLiteral("01"));
    QCOMPARE(lotes[0].area, 100.0);
    QCOMPARE(lotes[0].centro, QPointF(5, 5));
    QCOMPARE(lotes[0].pontos, retangulo(0, 0, 10, 10));
}

void TstLotes::poligonoFechado_data()
{
    QTest::addColumn<std::vector<QPointF>>("pontos");
    QTest::addColumn<bool>("fechado");
    const QPointF a(0, 0), b(10, 0), c(10, 10);
    QTest::newRow("três pontos") << std::vector<QPointF>{a, b, a} << false;
    QTest::newRow("pontas a 0,02") << std::vector<QPointF>{a, b, c, QPointF(0.02, 0)} << false;
    QTest::newRow("pontas a 0,01") << std::vector<QPointF>{a, b, c, QPointF(0.01, 0)} << true;
    QTest::newRow("triângulo fechado") << std::vector<QPointF>{a, b, c, a} << true;
}

void TstLotes::poligonoFechado()
{
    QFETCH(std::vector<QPointF>, pontos);
    QFETCH(bool, fechado);
    DesenhoMemoria d;
    polilinhaCrua(d, pontos, QStringLiteral("LOTES"));
    QCOMPARE(Loteamento::poligonoFechado(pontos), fechado);
    QCOMPARE(camadasDePoligonos(d, FiltroCamadas::SemMapa), fechado ? QStringList{QStringLiteral("LOTES")} : QStringList());
    QCOMPARE(reurbLotes(d, QStringLiteral("LOTES")).size(), size_t(fechado ? 1 : 0));
}

void TstLotes::camadasDePoligonosSemMapa()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QString(), QStringLiteral("Quadras"));
    lote(d, 0, 0, QString(), QStringLiteral("LOTES - MAPA"));
    lote(d, 0, 0, QString(), QStringLiteral("LOTES"));
    lote(d, 20, 0, QString(), QStringLiteral("LOTES"));
    polilinhaCrua(d, {QPointF(0, 0), QPointF(5, 5)}, QStringLiteral("Aberta"));
    const QStringList camadas = camadasDePoligonos(d, FiltroCamadas::SemMapa);
    QCOMPARE(camadas, (QStringList{QStringLiteral("LOTES"), QStringLiteral("Quadras")}));
    QCOMPARE(camadaDeLotes(camadas, Qt::CaseSensitive), 0);
}

void TstLotes::camadaPreSelecionada_data()
{
    QTest::addColumn<QStringList>("camadas");
    QTest::addColumn<QString>("lembrada"); // vazio: sem configuração
    QTest::addColumn<int>("indice");
    const QStringList tres{QStringLiteral("Gleba"), QStringLiteral("Lotes da quadra"), QStringLiteral("Meus lotes")};
    QTest::newRow("padrão LOTES ausente, primeira de lotes") << tres << QString() << 1;
    QTest::newRow("lembrada presente") << tres << QStringLiteral("Meus lotes") << 2;
    QTest::newRow("lembrada com outra caixa") << tres << QStringLiteral("meus lotes") << 1;
    QTest::newRow("nenhuma de lotes") << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QString() << 0;
    QTest::newRow("lista vazia") << QStringList() << QStringLiteral("LOTES") << 0;
    QTest::newRow("LOTES padrão") << QStringList{QStringLiteral("Gleba"), QStringLiteral("LOTES")} << QString() << 1;
}

void TstLotes::camadaPreSelecionada()
{
    QFETCH(QStringList, camadas);
    QFETCH(QString, lembrada);
    QFETCH(int, indice);
    if (!lembrada.isEmpty())
        morvaneSettings().setValue(Configuracoes::nome(Configuracoes::kCamadaLotes), lembrada);
    QCOMPARE(camadaDeLotes(camadas, Qt::CaseSensitive), indice);
}

// Um rótulo de arquivo estragado (UTF-16 com um surrogate sem par) ainda é
// rótulo: a ficha do lote não some atrás de um "L-SN".
void TstLotes::rotuloComSurrogateSolto_data()
{
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("alto no fim") << QStringLiteral("Q-A L-01") + QChar(0xD83D);
    QTest::newRow("baixo no meio") << QStringLiteral("Q-A ") + QChar(0xDE00) + QStringLiteral(" L-01");
}

void TstLotes::rotuloComSurrogateSolto()
{
    QFETCH(QString, rotulo);
    QCOMPARE(semSurrogateSolto(rotulo).count(QChar::ReplacementCharacter), 1);
    DesenhoMemoria d;
    lote(d, 0, 0, rotulo);
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    QCOMPARE(chaves(lotes), QStringList{QStringLiteral("Q-A L-01")});
}

void TstLotes::semRotuloGanhaSN()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QString());
    lote(d, 20, 0, QStringLiteral("L-3"));
    lote(d, 40, 0, QString());
    // Um texto que não é rótulo não conta.
    d.adicionarTexto(QStringLiteral("Rua das Flores"), QPointF(45, 5));
    for (int vez = 0; vez < 2; ++vez) {
        const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
        QCOMPARE(chaves(lotes), (QStringList{"L-03", "L-SN E5.00 N5.00", "L-SN E45.00 N5.00"}));
        QCOMPARE(lotes[1].centro, QPointF(5, 5));
        QCOMPARE(lotes[1].quadra, QString());
        QCOMPARE(lotes[1].lote, QStringLiteral("SN"));
        // A chave das versões anteriores, pela ordem do desenho, fica ao lado.
        QCOMPARE(lotes[1].chaveAntiga, QStringLiteral("L-SN01"));
        QCOMPARE(lotes[2].chaveAntiga, QStringLiteral("L-SN02"));
        QCOMPARE(lotes[0].chaveAntiga, QString());
    }
}

void TstLotes::contadorSNPassaDeCem()
{
    DesenhoMemoria d;
    for (int i = 0; i < 100; ++i)
        lote(d, 20.0 * i, 0, QString());
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    QCOMPARE(lotes.size(), size_t(100));
    QStringList antigas;
    for (const ReurbLote& l : lotes)
        antigas << l.chaveAntiga;
    QVERIFY(antigas.contains(QStringLiteral("L-SN01")));
    QVERIFY(antigas.contains(QStringLiteral("L-SN99")));
    QVERIFY(antigas.contains(QStringLiteral("L-SN100")));
    QCOMPARE(QSet<QString>(antigas.begin(), antigas.end()).size(), 100);
}

void TstLotes::chaveSemRotuloNaoMudaComAOrdem_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::newRow("lote sem rótulo acrescentado antes") << "antes";
    QTest::newRow("lote do meio apagado") << "apagar";
    QTest::newRow("ordem do desenho invertida") << "inverter";
}

// Inserir, apagar ou reordenar outros lotes nunca move a ficha de um lote sem rótulo.
void TstLotes::chaveSemRotuloNaoMudaComAOrdem()
{
    QFETCH(QString, mudanca);
    // Lotes sem rótulo de formas e tamanhos diferentes.
    const std::vector<std::vector<QPointF>> formas = {
        retangulo(0, 0, 10, 10),
        {{20, 0}, {32, 0}, {30, 9}, {21, 11}, {20, 0}},
        {{40, 0}, {52, 0}, {52, 12}, {40, 12}, {40, 0}},
    };
    DesenhoMemoria d;
    for (const auto& f : formas)
        d.adicionarPoligono(f, QStringLiteral("LOTES"));
    std::map<QString, QPointF> antes;
    for (const ReurbLote& l : reurbLotes(d, QStringLiteral("LOTES")))
        antes[l.chave] = l.centro;

    DesenhoMemoria outro;
    if (mudanca == QLatin1String("antes"))
        outro.adicionarPoligono(retangulo(-30, 0, 10, 10), QStringLiteral("LOTES"));
    for (size_t i = 0; i < formas.size(); ++i) {
        const size_t j = mudanca == QLatin1String("inverter") ? formas.size() - 1 - i : i;
        if (mudanca == QLatin1String("apagar") && j == 1)
            continue;
        outro.adicionarPoligono(formas[j], QStringLiteral("LOTES"));
    }
    for (const ReurbLote& l : reurbLotes(outro, QStringLiteral("LOTES"))) {
        if (l.centro.x() < -5)
            continue; // o lote novo
        QVERIFY2(antes.count(l.chave), qPrintable(l.chave));
        QCOMPARE(antes.at(l.chave), l.centro);
    }
}

// A ficha guardada com a chave antiga ("L-SN02") acha o seu lote; a chave
// nova, já com ficha, não é sobrescrita.
void TstLotes::fichaDeChaveAntigaAchaOLote()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QString());
    lote(d, 20, 0, QStringLiteral("L-1"));
    lote(d, 40, 0, QString());
    Cadastro c;
    c[QStringLiteral("L-SN02")].titular = QStringLiteral("Rita");
    c[QStringLiteral("L-01")].titular = QStringLiteral("Ana");
    c[QStringLiteral("L-SN01")].titular = QStringLiteral("Velha");
    c[QStringLiteral("L-SN E5.00 N5.00")].titular = QStringLiteral("Nova");
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro), paraJson(c));
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    const Cadastro lido = lerCadastro(d, lotes);
    QCOMPARE(lido.at(QStringLiteral("L-SN E45.00 N5.00")).titular, QStringLiteral("Rita"));
    QCOMPARE(lido.count(QStringLiteral("L-SN02")), size_t(0));
    QCOMPARE(lido.at(QStringLiteral("L-SN E5.00 N5.00")).titular, QStringLiteral("Nova"));
    QCOMPARE(lido.at(QStringLiteral("L-SN01")).titular, QStringLiteral("Velha")); // guardada, não apagada
    QCOMPARE(lido.at(QStringLiteral("L-01")).titular, QStringLiteral("Ana"));
    QCOMPARE(fichasSemLote(lido, chavesDosLotes(lotes)), QList<QString>{QStringLiteral("L-SN01")});
}

void TstLotes::rotuloComQuadraVence_data()
{
    QTest::addColumn<QStringList>("rotulos"); // na ordem do desenho, todos dentro do lote
    QTest::addColumn<QString>("chave");
    QTest::newRow("sem quadra antes") << QStringList{"L-5", "Q-2 L-7"} << "Q-2 L-07";
    QTest::newRow("sem quadra depois") << QStringList{"Q-2 L-7", "L-5"} << "Q-2 L-07";
    QTest::newRow("duas com quadra: a última") << QStringList{"Q-2 L-7", "Q-3 L-8"} << "Q-3 L-08";
    QTest::newRow("duas sem quadra: a primeira") << QStringList{"L-5", "L-6"} << "L-05";
    QTest::newRow("texto que não é rótulo") << QStringList{"Casa", "lote 12"} << "L-12";
}

void TstLotes::rotuloComQuadraVence()
{
    QFETCH(QStringList, rotulos);
    QFETCH(QString, chave);
    DesenhoMemoria d;
    lote(d, 0, 0, QString());
    for (int i = 0; i < rotulos.size(); ++i)
        d.adicionarTexto(rotulos[i], QPointF(2 + i, 3 + i));
    d.adicionarTexto(QStringLiteral("Q-9 L-99"), QPointF(15, 5)); // fora do lote
    QCOMPARE(chaves(reurbLotes(d, QStringLiteral("LOTES"))), QStringList{chave});
}

void TstLotes::ordemNumerica()
{
    DesenhoMemoria d;
    const QStringList rotulos{"Q-1 L-10", "Q-1 L-2", "L-3", "Q-10 L-1", "Q-9 L-1", "Q-2 L-100", "Q-2 L-99",
                              "q-b l-1", "Q-A L-2"};
    for (int i = 0; i < rotulos.size(); ++i)
        lote(d, 20.0 * i, 0, rotulos[i]);
    QCOMPARE(chaves(reurbLotes(d, QStringLiteral("LOTES"))),
             (QStringList{"L-03", "Q-1 L-02", "Q-1 L-10", "Q-2 L-99", "Q-2 L-100", "Q-9 L-01", "Q-10 L-01",
                          "Q-A L-02", "Q-B L-01"}));
}

void TstLotes::camadaDifereSoNaCaixa()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QStringLiteral("L-1"), QStringLiteral("Lotes"));
    QVERIFY(reurbLotes(d, QStringLiteral("LOTES")).empty());
    QCOMPARE(reurbLotes(d, QStringLiteral("Lotes")).size(), size_t(1));
}

void TstLotes::desenhoSemPolilinhas()
{
    DesenhoMemoria d;
    d.adicionarTexto(QStringLiteral("Q-A L-01"), QPointF(1, 1));
    QVERIFY(camadasDePoligonos(d, FiltroCamadas::SemMapa).isEmpty());
    QVERIFY(reurbLotes(d, QStringLiteral("LOTES")).empty());
    QVERIFY(reurbLotes(d, QString()).empty());
}

void TstLotes::loteInfosCopiaQuatroCampos()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QStringLiteral("Q-B L-2"));
    d.adicionarPoligono(retangulo(20, 0, 12.5, 20), QStringLiteral("LOTES"));
    const std::vector<ReurbLote> lotes = reurbLotes(d, QStringLiteral("LOTES"));
    const std::vector<LoteInfo> infos = loteInfos(lotes);
    QCOMPARE(infos.size(), lotes.size());
    for (size_t i = 0; i < infos.size(); ++i) {
        QCOMPARE(infos[i].chave, lotes[i].chave);
        QCOMPARE(infos[i].quadra, lotes[i].quadra);
        QCOMPARE(infos[i].lote, lotes[i].lote);
        QCOMPARE(infos[i].area, lotes[i].area);
    }
    QCOMPARE(infos[0].area, 250.0);
}

void TstLotes::configPadraoELembrada()
{
    Config c = reurbConfig();
    QCOMPARE(c.salario, 1621.0);
    QCOMPARE(c.limite, 5.0);
    morvaneSettings().setValue(Configuracoes::nome(Configuracoes::kSalario), 1500.0);
    morvaneSettings().setValue(Configuracoes::nome(Configuracoes::kLimite), QStringLiteral("abc"));
    c = reurbConfig();
    QCOMPARE(c.salario, 1500.0);
    QCOMPARE(c.limite, 0.0);
}

void TstLotes::gradeIgualAoLiteral_data()
{
    QTest::addColumn<quint32>("semente");
    QTest::addColumn<QPointF>("origem");
    QTest::newRow("perto da origem") << quint32(1) << QPointF(0, 0);
    QTest::newRow("coordenadas UTM") << quint32(2) << QPointF(712345.678, 7412345.321);
    QTest::newRow("outra semente, UTM") << quint32(3) << QPointF(350000.25, 9650000.75);
}

// Lotes em grade (com lados comuns), alguns losangos e uma gleba por cima de
// todos; rótulos soltos, nos vértices e sobre os lados comuns.
void TstLotes::gradeIgualAoLiteral()
{
    QFETCH(quint32, semente);
    QFETCH(QPointF, origem);
    QRandomGenerator aleatorio(semente);
    DesenhoMemoria d;
    const int lado = 20;
    for (int i = 0; i < lado; ++i)
        for (int j = 0; j < lado; ++j) {
            const QPointF p = origem + QPointF(12.5 * i, 30.0 * j);
            d.adicionarPoligono(retangulo(p.x(), p.y(), 12.5, 30), QStringLiteral("LOTES"));
        }
    for (int k = 0; k < 30; ++k) {
        const QPointF c = origem + QPointF(aleatorio.bounded(250.0), aleatorio.bounded(600.0));
        d.adicionarPoligono({c + QPointF(0, -8), c + QPointF(6, 0), c + QPointF(0, 8), c + QPointF(-6, 0),
                             c + QPointF(0, -8)},
                            QStringLiteral("LOTES"));
    }
    d.adicionarPoligono(retangulo(origem.x() - 5, origem.y() - 5, 260, 610), QStringLiteral("LOTES"));

    auto rotuloAleatorio = [&] {
        const int n = int(aleatorio.bounded(120)) + 1;
        if (aleatorio.bounded(3) == 0)
            return QStringLiteral("L-%1").arg(n);
        return QStringLiteral("Q-%1 L-%2").arg(QChar(u'A' + aleatorio.bounded(4))).arg(n);
    };
    for (int k = 0; k < 700; ++k)
        d.adicionarTexto(rotuloAleatorio(),
                         origem + QPointF(aleatorio.bounded(270.0) - 10, aleatorio.bounded(630.0) - 10));
    for (int k = 0; k < 80; ++k) {
        const double x = 12.5 * aleatorio.bounded(lado + 1), y = 30.0 * aleatorio.bounded(lado + 1);
        d.adicionarTexto(rotuloAleatorio(), origem + QPointF(x, y));                     // vértice
        d.adicionarTexto(rotuloAleatorio(), origem + QPointF(x, y + aleatorio.bounded(30.0))); // lado comum
    }

    const std::vector<ReurbLote> rapido = reurbLotes(d, QStringLiteral("LOTES"));
    const std::vector<ReurbLote> literal = reurbLotesLiteral(d, QStringLiteral("LOTES"));
    QCOMPARE(rapido.size(), size_t(lado * lado + 31));
    QCOMPARE(rapido.size(), literal.size());
    int comRotulo = 0;
    for (size_t i = 0; i < rapido.size(); ++i) {
        QCOMPARE(rapido[i].chave, literal[i].chave);
        QCOMPARE(rapido[i].quadra, literal[i].quadra);
        QCOMPARE(rapido[i].lote, literal[i].lote);
        QCOMPARE(rapido[i].pontos, literal[i].pontos);
        QCOMPARE(rapido[i].area, literal[i].area);
        QCOMPARE(rapido[i].centro, literal[i].centro);
        comRotulo += rapido[i].lote.startsWith(QLatin1String("SN")) ? 0 : 1;
    }
    QVERIFY(comRotulo > lado * lado / 2); // a comparação não é entre listas sem rótulo
}

void TstLotes::preSelecaoPelaLista_data()
{
    QTest::addColumn<QStringList>("camadas");
    QTest::addColumn<QString>("lembrada");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<int>("indice");
    const QStringList camadas{"Quadras", "lotes", "LOTES novos"};
    QTest::newRow("lembrada exata") << camadas << "LOTES novos" << false << 2;
    QTest::newRow("caixa diferente, REURB: pelo nome") << camadas << "Lotes" << false << 1;
    QTest::newRow("caixa diferente, memoriais: a lembrada") << QStringList{"Lotes A", "LOTES"} << "lotes" << true << 1;
    QTest::newRow("nada de lotes: a primeira") << QStringList{"Quadras", "Ruas"} << "LOTES" << false << 0;
    QTest::newRow("lista vazia") << QStringList{} << "LOTES" << true << 0;
}

void TstLotes::preSelecaoPelaLista()
{
    QFETCH(QStringList, camadas);
    QFETCH(QString, lembrada);
    QFETCH(bool, semCaixa);
    QFETCH(int, indice);
    QCOMPARE(MorvaneFerramentas::camadaPreSelecionada(camadas, lembrada, semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive),
             indice);
}

void TstLotes::categoriaEscolhida_data()
{
    QTest::addColumn<int>("guardada");
    QTest::addColumn<QString>("camada");
    QTest::addColumn<int>("categoria");
    QTest::newRow("guardada vence o nome") << int(Loteamento::SistemaViario) << "LOTES" << int(Loteamento::SistemaViario);
    QTest::newRow("nenhuma guardada: pelo nome") << -1 << "LOTES" << int(Loteamento::Lotes);
    QTest::newRow("fora da lista fica") << 42 << "LOTES" << 42;
    QTest::newRow("Nenhuma guardada é escolha") << int(Loteamento::Nenhuma) << "Área verde" << int(Loteamento::Nenhuma);
}

void TstLotes::categoriaEscolhida()
{
    QFETCH(int, guardada);
    QFETCH(QString, camada);
    QFETCH(int, categoria);
    QCOMPARE(MorvaneFerramentas::categoriaEscolhida(guardada, camada), categoria);
}

void TstLotes::extensao_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("comExtensao");
    QTest::newRow("sem extensão") << "/tmp/Memoriais" << "/tmp/Memoriais.docx";
    QTest::newRow("maiúscula fica") << "/tmp/a.DOCX" << "/tmp/a.DOCX";
    QTest::newRow("outra extensão ganha a certa") << "/tmp/a.doc" << "/tmp/a.doc.docx";
}

void TstLotes::extensao()
{
    QFETCH(QString, caminho);
    QFETCH(QString, comExtensao);
    QCOMPARE(MorvaneFerramentas::comExtensao(caminho, ".docx"), comExtensao);
}


// A letra N é quadra, não marca de número: a quadra N não colide com a L.
void TstLotes::quadraNNaoViraQuadraL()
{
    DesenhoMemoria d;
    lote(d, 0, 0, QStringLiteral("Q-N L-02"));
    lote(d, 20, 0, QStringLiteral("Quadra L Lote 02"));
    lote(d, 40, 0, QStringLiteral("QD N LT 03"));
    QCOMPARE(chaves(reurbLotes(d, QStringLiteral("LOTES"))), (QStringList{"Q-L L-02", "Q-N L-02", "Q-N L-03"}));
}

// Lote 12 × 25 com o canto em curva de raio 9 m; o rótulo fica entre a corda e o arco.
static void loteDeEsquina(DesenhoMemoria& d)
{
    d.adicionarPoligono({{0, 0}, {12, 0}, {12, 16}, {3, 25}, {0, 25}, {0, 0}}, QStringLiteral("LOTES"),
                        {0, 0, std::tan(M_PI / 8), 0, 0, 0});
    d.adicionarTexto(QStringLiteral("Q-A L-01"), QPointF(10, 21.5));
}

void TstLotes::loteComCantoEmArco_data()
{
    QTest::addColumn<bool>("comArcos");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<double>("area");
    // Sem a extensão o hospedeiro só dá a corda: o rótulo fica de fora e a área é a do polígono das cordas.
    QTest::newRow("hospedeiro com arcos") << true << QStringLiteral("Q-A L-01") << 300 - 81 + M_PI * 81 / 4;
    QTest::newRow("hospedeiro sem arcos") << false << QStringLiteral("L-SN E5.53 N11.02") << 300 - 81 + 40.5;
}

void TstLotes::loteComCantoEmArco()
{
    QFETCH(bool, comArcos);
    QFETCH(QString, chave);
    QFETCH(double, area);
    DesenhoMemoria d;
    loteDeEsquina(d);
    DesenhoSemCurvas antigo(d);
    const ZundaDesenho& desenho = comArcos ? static_cast<const ZundaDesenho&>(d) : antigo;
    const std::vector<ReurbLote> lotes = reurbLotes(desenho, QStringLiteral("LOTES"));
    QCOMPARE(lotes.size(), size_t(1));
    QCOMPARE(lotes[0].chave, chave);
    QVERIFY2(std::fabs(lotes[0].area - area) < 1e-6, qPrintable(QString::number(lotes[0].area, 'f', 9)));
    // O mapa pinta o lote inteiro: com arcos, a hachura segue a curva em cordas finas.
    const Mapa m = montarMapa(lotes, {}, TemaSituacao, QStringLiteral("Situação"), reurbConfig());
    const std::vector<QPointF>& contorno = m.hachuras.front().contorno;
    QVERIFY(std::fabs(Loteamento::area(contorno) - area) < 0.005 * 9 * M_PI / 2);
    QCOMPARE(contorno.size() > lotes[0].pontos.size(), comArcos);
}

void TstLotes::hospedeiroSemArcosRecebeCordas()
{
    DesenhoMemoria d;
    DesenhoSemCurvas antigo(d);
    ZundaPolilinhaCurva arco;
    arco.pontos = {{0, 0}, {10, 0}, {0, 0}};
    arco.bojos = {1, 1, 0};
    arco.camada = QStringLiteral("LOTES");
    ZundaPolilinha reta;
    reta.pontos = {{0, 0}, {5, 0}, {5, 5}, {0, 0}};
    reta.camada = QStringLiteral("LOTES");

    MorvaneFerramentas::adicionarPolilinhas(antigo, {arco, reta});
    QCOMPARE(d.polilinhas.size(), size_t(2));
    QVERIFY(d.polilinhas[0].bojos.empty());
    QVERIFY(d.polilinhas[0].pontos.size() > 20);
    QVERIFY(std::fabs(Loteamento::area(d.polilinhas[0].pontos) - M_PI * 25) < 0.005 * 10 * M_PI);
    QCOMPARE(d.polilinhas[1].pontos, reta.pontos);

    // Com a extensão os bojos passam como estão, e voltam na leitura.
    MorvaneFerramentas::adicionarPolilinhas(d, {arco});
    QCOMPARE(d.polilinhas[2].pontos, arco.pontos);
    QCOMPARE(MorvaneFerramentas::contornoDaPolilinha(d, 2).bojos, arco.bojos);
    QVERIFY(MorvaneFerramentas::contornoDaPolilinha(antigo, 2).bojos.empty());
    QVERIFY(std::fabs(Loteamento::area(MorvaneFerramentas::contornoDaPolilinha(d, 2)) - M_PI * 25) < 1e-9);

    // A prévia também: cordas no antigo, bojos no novo.
    PreviaDivisao previa;
    previa.lotes = {arco.pontos};
    MorvaneFerramentas::mostrarPrevia(antigo, previa, {arco.bojos});
    QVERIFY(d.previa->lotes[0].size() > 20);
    QVERIFY(d.bojosDaPrevia.empty());
    MorvaneFerramentas::mostrarPrevia(d, previa, {arco.bojos});
    QCOMPARE(d.previa->lotes[0], arco.pontos);
    QCOMPARE(d.bojosDaPrevia, std::vector<std::vector<double>>{arco.bojos});
}

QTEST_GUILESS_MAIN(TstLotes)
#include "tst_lotes.moc"
