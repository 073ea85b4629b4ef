// Cadastro de Ocupantes pelo hospedeiro substituto, como a equipe da REURB
// trabalha: digitar fichas, conferir CPF e renda, procurar, apagar dados
// pessoais, trocar CSV com o campo, Excel e o mapa.
#include "desenhos.h"

#include "comum/configuracaoisolada.h"
#include "comum/consumidores.h"
#include "ferramentas/cadastro.h"
#include "ferramentas/ferramentas.h"
#include "hospedeiro/hostgravador.h"
#include "module/configuracoes.h"
#include "ferramentas/reurbdesenho.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <QtTest>

using namespace DesenhosTeste;

namespace {

const QString kLotes = QStringLiteral("LOTES");

template <typename T = QWidget>
T* filho(QWidget* pai, const char* nome)
{
    T* w = pai ? pai->findChild<T*>(QString::fromUtf8(nome)) : nullptr;
    if (!w)
        qWarning("sem widget %s", nome);
    return w;
}

Reurb::Ocupante ana()
{
    Reurb::Ocupante o;
    o.titular = QStringLiteral("Ana Souza");
    o.cpf = QStringLiteral("123.456.789-09");
    o.rg = QStringLiteral("12.345.678-9");
    o.estadoCivil = QStringLiteral("Solteiro(a)");
    o.profissao = QStringLiteral("Costureira");
    o.telefone = QStringLiteral("(15) 99999-0000");
    o.renda = 8105;
    o.moradores = 3;
    o.uso = QStringLiteral("Residencial");
    o.obs = QStringLiteral("muro caído");
    return o;
}

// LOTES: Q-A L-01 (Ana, completa), Q-A L-02 (vago), Q-A L-03 (sem ficha),
// Q-B L-02 (Mariana, com pendência); "Outros": Q-C L-01 (Joana).
void montarDesenho(DesenhoMemoria& d)
{
    lote(d, 0, 0, QStringLiteral("Q-A L-01"));
    lote(d, 10, 0, QStringLiteral("Q-A L-02"));
    d.adicionarPoligono(retangulo(20, 0, 12.5, 10), kLotes);
    d.adicionarTexto(QStringLiteral("Q-A L-03"), QPointF(25, 5));
    lote(d, 0, 20, QStringLiteral("Q-B L-2"));
    lote(d, 0, 50, QStringLiteral("Q-C L-01"), QStringLiteral("Outros"));
    Reurb::Cadastro c;
    c[QStringLiteral("Q-A L-01")] = ana();
    c[QStringLiteral("Q-A L-02")].situacao = QStringLiteral("Lote vago");
    c[QStringLiteral("Q-B L-02")].titular = QStringLiteral("MARIANA Lima");
    c[QStringLiteral("Q-C L-01")].titular = QStringLiteral("Joana");
    d.gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro), Reurb::paraJson(c));
}

QStringList coluna(QTableWidget* t, int c)
{
    QStringList textos;
    for (int r = 0; r < t->rowCount(); ++r)
        textos << t->item(r, c)->text();
    return textos;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Uma tecla; as acentuadas vão pelo texto do evento, como de um teclado ABNT.
void tecla(QWidget* w, QChar c)
{
    if (c.unicode() < 0x80)
        QTest::keyClicks(w, QString(c));
    else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Digita como gente: uma tecla por vez, com o laço de eventos girando entre elas.
void digitar(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        tecla(w, c);
        QCoreApplication::processEvents();
    }
}

void trocarTexto(QWidget* w, const QString& texto)
{
    QTest::keySequence(w, QKeySequence::SelectAll);
    for (QChar c : texto)
        tecla(w, c);
    QTest::keyClick(w, Qt::Key_Return);
}

// Responde à confirmação do próprio módulo quando ela abrir (ela é modal), e
// guarda o texto e o botão padrão que mostrou.
struct Confirmacao {
    bool abriu = false;
    QString texto;
    QString padrao;
};

std::shared_ptr<Confirmacao> responderConfirmacao(bool sim)
{
    auto r = std::make_shared<Confirmacao>();
    QTimer::singleShot(0, [r, sim] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || caixa->objectName() != QLatin1String("reurbConfirmacao"))
            return;
        r->abriu = true;
        r->texto = caixa->text();
        r->padrao = caixa->defaultButton()->text();
        if (sim)
            caixa->button(QMessageBox::Yes)->click();
        else
            QTest::keyClick(caixa, Qt::Key_Return); // o Enter fica com a resposta padrão
    });
    return r;
}

// A prévia aberta pela importação (o último diálogo que a ferramenta mostrou).
QDialog* previaAberta(HostGravador& host)
{
    QDialog* d = host.ultimoDialogo();
    return d && d->objectName() == QLatin1String("reurbPreviaCsv") ? d : nullptr;
}

} // namespace

class TstCadastro : public QObject {
    Q_OBJECT
private slots:
    void seloCpf_data();
    void seloCpf();
    void busca_data();
    void busca();
    void init();
    void cleanup();

    void semDesenhoOuSemPoligonos();
    void abreComOsLotesEAsFichas();
    void formularioCompleto();
    void cpfComSelo_data();
    void cpfComSelo();
    void casadoLiberaConjuge();
    void rendaNoLimiteESalarioComEnter();
    void numeroDigitado_data();
    void numeroDigitado();
    void procurarNaoMudaResumo();
    void trocarCamada();
    void apagarDadosPessoais();
    void exportarCampoEImportarDeVolta();
    void importarPlanilhasDoCampo_data();
    void importarPlanilhasDoCampo();
    void importarComProblema_data();
    void importarComProblema();
    void exportarExcel();
    void csvQueNaoGravaDeixaOAnterior();
    void fichasGravadasAntesAbremIguais();
    void cpfRepetidoNasDuasFichas();
    void qualificacaoDoBeneficiario();
    void mapaNosTresTemas();
    void digitacaoRapidaGuardaCursorEEspaco();
    void enterNaoApertaBotao();
    void ordemDeTabDeCimaParaBaixo();
    void dadosSobrevivemAReabrir();
    void cadastroComTiposErrados();
    void lotesComOMesmoRotulo();
    void situacaoCabeNaColuna_data();
    void situacaoCabeNaColuna();
    void cancelarAbertura();
    void cancelarPlanilha();
    void cancelarImportacao();

private:
    QDialog* abrir();
    QTableWidget* tabela() { return filho<QTableWidget>(dialogo, "reurbTabela"); }
    void selecionar(const QString& chave);
    Reurb::Cadastro cadastroNoDesenho() const;

    std::unique_ptr<HostGravador> host;
    std::unique_ptr<DesenhoMemoria> desenho;
    QPointer<QDialog> dialogo;
    QTemporaryDir pasta;
};

void TstCadastro::init()
{
    TesteComum::limparConfiguracoes();
    host = std::make_unique<HostGravador>();
    desenho = std::make_unique<DesenhoMemoria>();
    montarDesenho(*desenho);
    host->desenho = desenho.get();
}

void TstCadastro::cleanup()
{
    host.reset();
    desenho.reset();
}

QDialog* TstCadastro::abrir()
{
    morvaneCadastro(host.get());
    dialogo = host->ultimoDialogo();
    if (dialogo && dialogo->objectName() != QLatin1String("reurbCadastroDialog"))
        dialogo = nullptr;
    if (dialogo) {
        dialogo->activateWindow();
        if (!QTest::qWaitForWindowActive(dialogo))
            qWarning("diálogo não ficou ativo");
    }
    return dialogo;
}

void TstCadastro::selecionar(const QString& chave)
{
    QTableWidget* t = tabela();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->data(Qt::UserRole).toString() == chave)
            t->setCurrentCell(r, 2);
}

Reurb::Cadastro TstCadastro::cadastroNoDesenho() const
{
    return Reurb::deJson(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)));
}

void TstCadastro::semDesenhoOuSemPoligonos()
{
    host->desenho = nullptr;
    morvaneCadastro(host.get());
    DesenhoMemoria vazio;
    polilinhaCrua(vazio, {QPointF(0, 0), QPointF(1, 1), QPointF(2, 0)}, kLotes);
    host->desenho = &vazio;
    morvaneCadastro(host.get());
    QVERIFY(!host->ultimoDialogo());
    QCOMPARE(host->caixas.size(), 2);
    QCOMPARE(host->caixas[0].tipo, CaixaGravada::Aviso);
    QCOMPARE(host->caixas[0].texto, QStringLiteral("Abra um desenho primeiro."));
    QCOMPARE(host->caixas[1].tipo, CaixaGravada::Informacao);
    QVERIFY(!host->caixas[1].tinhaPai);
    QCOMPARE(host->caixas[1].titulo, QStringLiteral("Cadastro de Ocupantes"));
    QCOMPARE(host->caixas[1].texto,
             QStringLiteral("Não há lotes (polígonos fechados) no desenho.\n\nUse Dividir Quadra em Lotes ou desenhe "
                            "os lotes como polilinhas fechadas, com o rótulo dentro (ex.: Q-A L-01)."));
}

void TstCadastro::abreComOsLotesEAsFichas()
{
    QVERIFY(abrir());
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Cadastro de Ocupantes — Loteamento & Reurb"));
    QCOMPARE(dialogo->minimumSize(), QSize(1080, 700));
    QCOMPARE(dialogo->parentWidget(), host->janelaPrincipal());
    QVERIFY(dialogo->testAttribute(Qt::WA_DeleteOnClose));

    auto* camada = filho<QComboBox>(dialogo, "reurbCamada");
    QCOMPARE(camada->count(), 2);
    QCOMPARE(camada->currentText(), kLotes);
    auto* busca = filho<QLineEdit>(dialogo, "reurbBusca");
    QCOMPARE(busca->placeholderText(), QStringLiteral("procurar lote ou ocupante..."));
    QVERIFY(busca->isClearButtonEnabled());
    auto* limite = filho<QDoubleSpinBox>(dialogo, "reurbLimite");
    QCOMPARE(limite->minimum(), 0.5);
    QCOMPARE(limite->maximum(), 50.0);
    QCOMPARE(limite->decimals(), 1);
    QCOMPARE(limite->text(), QStringLiteral("5,0 salários"));
    auto* salario = filho<QDoubleSpinBox>(dialogo, "reurbSalario");
    QCOMPARE(salario->minimum(), 1.0);
    QCOMPARE(salario->maximum(), 100000.0);
    QCOMPARE(salario->text(), QStringLiteral("R$ 1.621,00"));
    QVERIFY(salario->toolTip().startsWith(QStringLiteral("Salário mínimo vigente (2026: R$ 1.621,00).")));

    QTableWidget* t = tabela();
    QStringList cabecalho;
    for (int c = 0; c < t->columnCount(); ++c)
        cabecalho << t->horizontalHeaderItem(c)->text();
    QCOMPARE(cabecalho, (QStringList{"Lote", "Área (m²)", "Ocupante", "Modalidade", "Situação"}));
    QVERIFY(t->verticalHeader()->isHidden());
    QCOMPARE(coluna(t, 0), (QStringList{"Q-A L-01", "Q-A L-02", "Q-A L-03", "Q-B L-02"}));
    QCOMPARE(coluna(t, 1), (QStringList{"100,00", "100,00", "125,00", "100,00"}));
    QCOMPARE(t->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(coluna(t, 2), (QStringList{"Ana Souza", "", "", "MARIANA Lima"}));
    QCOMPARE(coluna(t, 3), (QStringList{"REURB-S", "—", "—", "—"}));
    QCOMPARE(coluna(t, 4),
             (QStringList{"completo", "lote vago", "não cadastrado", "falta: CPF, estado civil, renda familiar, uso"}));
    QCOMPARE(t->item(1, 4)->foreground().color(), QColor("#81655b"));
    QCOMPARE(t->item(2, 4)->foreground().color(), QColor("#6b6b6b"));
    QCOMPARE(t->item(3, 4)->foreground().color(), QColor("#9f5900"));

    QCOMPARE(t->currentRow(), 0);
    auto* grupo = filho<QLineEdit>(dialogo, "reurbTitular")->parentWidget();
    while (grupo && !qobject_cast<QGroupBox*>(grupo))
        grupo = grupo->parentWidget();
    QVERIFY(grupo);
    QCOMPARE(static_cast<QGroupBox*>(grupo)->title(), QStringLiteral("Ficha do lote Q-A L-01"));
    QCOMPARE(filho<QLabel>(dialogo, "reurbPendencias")->text(),
             QStringLiteral("<span style='color:#317534'><b>completo</b></span>"));
    // Completa para o cadastro, ainda sem a qualificação que a CRF declara.
    QCOMPARE(filho<QLabel>(dialogo, "reurbPendenciasCrf")->text(),
             QStringLiteral("Para a listagem da CRF falta: nacionalidade, data de nascimento, filiação, direito real"));
    QCOMPARE(filho<QLabel>(dialogo, "reurbResumo")->text(),
             QStringLiteral("<b>4 lotes</b> · <span style='color:#317534'><b>1 completos</b></span> · <span "
                            "style='color:#9f5900'>1 com pendência</span> · 1 não cadastrados · 1 vagos · REURB-S: 1 "
                            "· REURB-E: 0"));
    QVERIFY(filho<QLabel>(dialogo, "reurbAvisoLgpd")->text().startsWith(
        QStringLiteral("<span style='color:#9f5900'>⚠ LGPD:</span> o cadastro (CPF, renda, telefone)")));
    QCOMPARE(filho<QPushButton>(dialogo, "reurbApagarPessoais")->text(),
             QStringLiteral("Apagar dados pessoais do desenho..."));
    QCOMPARE(filho<QPushButton>(dialogo, "reurbImportar")->text(), QStringLiteral("Importar CSV do campo..."));
    QCOMPARE(filho<QPushButton>(dialogo, "reurbModelo")->text(), QStringLiteral("Planilha para o campo (CSV)..."));
    QCOMPARE(filho<QPushButton>(dialogo, "reurbExcel")->text(), QStringLiteral("Excel..."));
    QCOMPARE(filho<QPushButton>(dialogo, "reurbColorir")->text(), QStringLiteral("Colorir mapa"));
    auto* tema = filho<QComboBox>(dialogo, "reurbTema");
    QCOMPARE(tema->count(), 3);
    QCOMPARE(tema->itemText(1), QStringLiteral("Modalidade (S/E)"));

    // Selecionar outro lote carrega a ficha dele, sem gravar nada.
    const QJsonObject antes = desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro));
    selecionar(QStringLiteral("Q-A L-03"));
    QCOMPARE(static_cast<QGroupBox*>(grupo)->title(), QStringLiteral("Ficha do lote Q-A L-03"));
    QCOMPARE(filho<QLineEdit>(dialogo, "reurbTitular")->text(), QString());
    QCOMPARE(filho<QDoubleSpinBox>(dialogo, "reurbRenda")->text(), QStringLiteral("—"));
    QCOMPARE(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), antes);
}

void TstCadastro::formularioCompleto()
{
    QVERIFY(abrir());
    for (const char* nome : {"reurbEstadoCivil", "reurbUso", "reurbPadrao", "reurbDocumento", "reurbSituacao"}) {
        auto* c = filho<QComboBox>(dialogo, nome);
        QVERIFY(c->isEditable());
        QCOMPARE(c->itemText(0), QString());
    }
    QCOMPARE(filho<QComboBox>(dialogo, "reurbUso")->count(), 7);
    QCOMPARE(filho<QComboBox>(dialogo, "reurbSituacao")->itemText(2), QStringLiteral("Ausente — voltar"));
    auto* renda = filho<QDoubleSpinBox>(dialogo, "reurbRenda");
    QCOMPARE(renda->maximum(), 10000000.0);
    QCOMPARE(renda->prefix(), QStringLiteral("R$ "));
    QCOMPARE(renda->text(), QStringLiteral("R$ 8.105,00"));
    QCOMPARE(filho<QSpinBox>(dialogo, "reurbMoradores")->maximum(), 99);
    QCOMPARE(filho<QSpinBox>(dialogo, "reurbDesde")->maximum(), 2100);
    QCOMPARE(filho<QSpinBox>(dialogo, "reurbDesde")->text(), QStringLiteral("—"));
    QCOMPARE(filho<QDoubleSpinBox>(dialogo, "reurbAreaConstruida")->suffix(), QStringLiteral(" m²"));
    QCOMPARE(filho<QLineEdit>(dialogo, "reurbNumero")->maximumWidth(), 90);
    QCOMPARE(filho<QPlainTextEdit>(dialogo, "reurbObs")->height(), 56);
    QCOMPARE(filho<QPlainTextEdit>(dialogo, "reurbObs")->toPlainText(), QStringLiteral("muro caído"));
    QCOMPARE(filho<QLineEdit>(dialogo, "reurbCpfConjuge")->placeholderText(), QStringLiteral("000.000.000-00"));

    // Cada campo digitado vai para a ficha guardada no desenho.
    selecionar(QStringLiteral("Q-A L-03"));
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("  Pedro Alves "));
    trocarTexto(filho(dialogo, "reurbRg"), QStringLiteral("RG 1"));
    trocarTexto(filho(dialogo, "reurbProfissao"), QStringLiteral("Pedreiro"));
    trocarTexto(filho(dialogo, "reurbTelefone"), QStringLiteral("15 3333-0000"));
    trocarTexto(filho(dialogo, "reurbRenda"), QStringLiteral("2.500,50"));
    trocarTexto(filho(dialogo, "reurbMoradores"), QStringLiteral("4"));
    trocarTexto(filho(dialogo, "reurbEndereco"), QStringLiteral("Rua das Flores"));
    trocarTexto(filho(dialogo, "reurbNumero"), QStringLiteral("12A"));
    trocarTexto(filho(dialogo, "reurbDesde"), QStringLiteral("1998"));
    filho<QComboBox>(dialogo, "reurbUso")->setCurrentText(QStringLiteral("Comercial"));
    filho<QComboBox>(dialogo, "reurbPadrao")->setCurrentText(QStringLiteral("Alvenaria"));
    trocarTexto(filho(dialogo, "reurbAreaConstruida"), QStringLiteral("85,5"));
    filho<QComboBox>(dialogo, "reurbDocumento")->setCurrentText(QStringLiteral("Recibo"));
    filho<QComboBox>(dialogo, "reurbSituacao")->setCurrentText(QStringLiteral("Cadastrado"));
    QCoreApplication::processEvents();

    const Reurb::Ocupante o = cadastroNoDesenho()[QStringLiteral("Q-A L-03")];
    QCOMPARE(o.titular, QStringLiteral("Pedro Alves"));
    QCOMPARE(o.rg, QStringLiteral("RG 1"));
    QCOMPARE(o.profissao, QStringLiteral("Pedreiro"));
    QCOMPARE(o.telefone, QStringLiteral("15 3333-0000"));
    QCOMPARE(o.renda, 2500.5);
    QCOMPARE(o.moradores, 4);
    QCOMPARE(o.endereco, QStringLiteral("Rua das Flores"));
    QCOMPARE(o.numero, QStringLiteral("12A"));
    QCOMPARE(o.ocupaDesde, 1998);
    QCOMPARE(o.uso, QStringLiteral("Comercial"));
    QCOMPARE(o.padrao, QStringLiteral("Alvenaria"));
    QCOMPARE(o.areaConstruida, 85.5);
    QCOMPARE(o.documento, QStringLiteral("Recibo"));
    QCOMPARE(o.situacao, QStringLiteral("Cadastrado"));
    QCOMPARE(tabela()->item(2, 2)->text(), QStringLiteral("Pedro Alves"));
    QCOMPARE(tabela()->item(2, 3)->text(), QStringLiteral("REURB-S"));
    QCOMPARE(tabela()->item(2, 4)->text(), QStringLiteral("falta: CPF, estado civil"));
    QCOMPARE(filho<QLabel>(dialogo, "reurbPendencias")->text(),
             QStringLiteral("<span style='color:#9f5900'><b>falta: CPF, estado civil</b></span>"));
    // As outras fichas não mudam.
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-01")].obs, QStringLiteral("muro caído"));
}

void TstCadastro::cpfComSelo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("selo");
    QTest::newRow("onze algarismos") << "12345678909" << "123.456.789-09"
                                     << "<span style='color:#317534'>✔ válido</span>";
    QTest::newRow("dígito errado") << "123.456.789-00" << "123.456.789-00"
                                   << "<span style='color:#cd1e1a'>✖ inválido</span>";
    QTest::newRow("incompleto") << " 1234 " << "1234" << "<span style='color:#cd1e1a'>✖ inválido</span>";
    QTest::newRow("vazio") << "" << "" << "";
}

void TstCadastro::cpfComSelo()
{
    QFETCH(QString, digitado);
    QFETCH(QString, guardado);
    QFETCH(QString, selo);
    QVERIFY(abrir());
    auto* cpf = filho<QLineEdit>(dialogo, "reurbCpf");
    auto* rotulo = filho<QLabel>(dialogo, "reurbSeloCpf");
    QCOMPARE(rotulo->text(), QStringLiteral("<span style='color:#317534'>✔ válido</span>"));
    cpf->setFocus();
    cpf->clear();
    QTest::keyClicks(cpf, digitado);
    QTest::keyClick(cpf, Qt::Key_Return);
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-01")].cpf, guardado);
    QTRY_COMPARE(cpf->text().trimmed(), guardado); // na volta seguinte do laço de eventos
    QTRY_COMPARE(rotulo->text(), selo);
    QCOMPARE(QApplication::focusWidget(), cpf);
}

void TstCadastro::casadoLiberaConjuge()
{
    QVERIFY(abrir());
    auto* conjuge = filho<QLineEdit>(dialogo, "reurbConjuge");
    auto* cpfConjuge = filho<QLineEdit>(dialogo, "reurbCpfConjuge");
    QVERIFY(!conjuge->isEnabled());
    filho<QComboBox>(dialogo, "reurbEstadoCivil")->setCurrentText(QStringLiteral("Casado(a)"));
    QTRY_VERIFY(conjuge->isEnabled());
    QVERIFY(cpfConjuge->isEnabled());
    trocarTexto(conjuge, QStringLiteral("José Souza"));
    trocarTexto(cpfConjuge, QStringLiteral("52998224725"));
    QTRY_COMPARE(cpfConjuge->text(), QStringLiteral("529.982.247-25"));
    filho<QComboBox>(dialogo, "reurbEstadoCivil")->setCurrentText(QStringLiteral("Solteiro(a)"));
    QTRY_VERIFY(!conjuge->isEnabled());
    QVERIFY(!cpfConjuge->isEnabled());
    QCOMPARE(conjuge->text(), QStringLiteral("José Souza"));
    const Reurb::Ocupante o = cadastroNoDesenho()[QStringLiteral("Q-A L-01")];
    QCOMPARE(o.conjuge, QStringLiteral("José Souza"));
    QCOMPARE(o.cpfConjuge, QStringLiteral("529.982.247-25"));
    QCOMPARE(o.estadoCivil, QStringLiteral("Solteiro(a)"));
}

void TstCadastro::rendaNoLimiteESalarioComEnter()
{
    QVERIFY(abrir());
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-S")); // 8.105,00 = 5 × 1.621,00
    auto* renda = filho<QDoubleSpinBox>(dialogo, "reurbRenda");
    trocarTexto(renda, QStringLiteral("8105,01"));
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-E"));
    trocarTexto(renda, QStringLiteral("8105,00"));
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-S"));

    auto* salario = filho<QDoubleSpinBox>(dialogo, "reurbSalario");
    salario->stepBy(-200); // só mexer, sem terminar a edição, não muda nada
    QCOMPARE(salario->value(), 1421.0);
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-S"));
    QVERIFY(!morvaneSettings().contains(QStringLiteral("MORVANE/reurb/salario")));

    salario->setFocus();
    trocarTexto(salario, QStringLiteral("1500,00"));
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-E")); // 8.105,00 > 7.500,00
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/reurb/salario")).toDouble(), 1500.0);
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/reurb/limite")).toDouble(), 5.0);
    QVERIFY(filho<QLabel>(dialogo, "reurbResumo")->text().endsWith(QStringLiteral("REURB-S: 0 · REURB-E: 1")));

    // O limite também vale ao fechar, e volta na próxima abertura.
    filho<QDoubleSpinBox>(dialogo, "reurbLimite")->setValue(6.0);
    dialogo->close();
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/reurb/limite")).toDouble(), 6.0);
    QTRY_VERIFY(!dialogo);
    QVERIFY(abrir());
    QCOMPARE(filho<QDoubleSpinBox>(dialogo, "reurbLimite")->value(), 6.0);
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-S")); // 8.105,00 ≤ 9.000,00
}

void TstCadastro::numeroDigitado_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<double>("guardado");
    QTest::addColumn<QString>("mensagem"); // vazia: aceito sem aviso
    QTest::newRow("renda com ponto decimal") << "reurbRenda" << "1500.50" << 1500.5 << "";
    QTest::newRow("renda com vírgula decimal") << "reurbRenda" << "1500,50" << 1500.5 << "";
    QTest::newRow("renda no formato do Brasil") << "reurbRenda" << "1.500,50" << 1500.5 << "";
    QTest::newRow("renda no formato inglês") << "reurbRenda" << "1,500.50" << 1500.5 << "";
    QTest::newRow("renda com ponto de milhar") << "reurbRenda" << "1.500" << 1500.0 << "";
    QTest::newRow("renda ambígua fica como estava")
        << "reurbRenda" << "1.50.0" << 8105.0
        << "Cadastro — «1.50.0» não é um número claro: separadores repetidos sem grupos de milhar.";
    QTest::newRow("área construída com ponto") << "reurbAreaConstruida" << "85.5" << 85.5 << "";
}

void TstCadastro::numeroDigitado()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(double, guardado);
    QFETCH(QString, mensagem);
    QVERIFY(abrir());
    auto* caixa = filho<QDoubleSpinBox>(dialogo, campo.toUtf8().constData());
    caixa->setFocus();
    QTest::keySequence(caixa, QKeySequence::SelectAll);
    digitar(caixa, digitado);
    QTest::keyClick(caixa, Qt::Key_Return);
    QCoreApplication::processEvents();
    const Reurb::Ocupante o = cadastroNoDesenho()[QStringLiteral("Q-A L-01")];
    QCOMPARE(campo == QLatin1String("reurbRenda") ? o.renda : o.areaConstruida, guardado);
    QCOMPARE(caixa->value(), guardado);
    QCOMPARE(host->mensagens.isEmpty() ? QString() : host->ultimaMensagem(), mensagem);
    // 1.500,50 é REURB-S; o ponto lido como decimal não vira 150.050,00.
    if (campo == QLatin1String("reurbRenda"))
        QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-S"));
}

void TstCadastro::procurarNaoMudaResumo()
{
    QVERIFY(abrir());
    const QString resumo = filho<QLabel>(dialogo, "reurbResumo")->text();
    auto* busca = filho<QLineEdit>(dialogo, "reurbBusca");
    selecionar(QStringLiteral("Q-B L-02"));
    QTest::keyClicks(busca, QStringLiteral("ana"));
    QCOMPARE(coluna(tabela(), 0), (QStringList{"Q-A L-01", "Q-B L-02"}));
    QCOMPARE(tabela()->currentRow(), 1); // o lote escolhido continua escolhido
    QCOMPARE(filho<QLabel>(dialogo, "reurbResumo")->text(), resumo);
    busca->setText(QStringLiteral("  q-a l-0 "));
    QCOMPARE(coluna(tabela(), 0), (QStringList{"Q-A L-01", "Q-A L-02", "Q-A L-03"}));
    // O lote escolhido saiu da busca: a primeira linha e a ficha dela.
    QCOMPARE(tabela()->currentRow(), 0);
    QCOMPARE(filho<QLineEdit>(dialogo, "reurbTitular")->text(), QStringLiteral("Ana Souza"));
    busca->setText(QStringLiteral("ninguém"));
    QCOMPARE(tabela()->rowCount(), 0);
    // Sem linha, a ficha fica vazia e nada é gravado.
    const QJsonObject antes = desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro));
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("Fantasma"));
    QCOMPARE(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), antes);
    busca->clear();
    QCOMPARE(tabela()->rowCount(), 4);
}

void TstCadastro::trocarCamada()
{
    QVERIFY(abrir());
    filho<QComboBox>(dialogo, "reurbCamada")->setCurrentText(QStringLiteral("Outros"));
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/mem/camada")).toString(), QStringLiteral("Outros"));
    QCOMPARE(coluna(tabela(), 0), QStringList{"Q-C L-01"});
    QCOMPARE(coluna(tabela(), 2), QStringList{"Joana"});
    QVERIFY(filho<QLabel>(dialogo, "reurbResumo")->text().startsWith(QStringLiteral("<b>1 lotes</b>")));
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("Joana Dias"));
    const Reurb::Cadastro c = cadastroNoDesenho();
    QCOMPARE(c.at(QStringLiteral("Q-C L-01")).titular, QStringLiteral("Joana Dias"));
    QCOMPARE(c.at(QStringLiteral("Q-A L-01")).titular, QStringLiteral("Ana Souza")); // a outra camada fica
    QCOMPARE(c.size(), size_t(4));
}

void TstCadastro::apagarDadosPessoais()
{
    QVERIFY(abrir());
    auto* apagar = filho<QPushButton>(dialogo, "reurbApagarPessoais");
    // Um Enter distraído responde "Não": é a resposta padrão.
    auto resposta = responderConfirmacao(false);
    apagar->click();
    QVERIFY(resposta->abriu);
    QCOMPARE(resposta->padrao, QStringLiteral("Não"));
    QVERIFY(resposta->texto.startsWith(
        QStringLiteral("Apagar CPF, RG, telefone, renda, profissão, cônjuge e observações de TODOS os lotes")));
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-01")].cpf, QStringLiteral("123.456.789-09"));

    resposta = responderConfirmacao(true);
    apagar->click();
    QVERIFY(resposta->abriu);
    const Reurb::Cadastro c = cadastroNoDesenho();
    QCOMPARE(c.size(), size_t(4));
    const Reurb::Ocupante& o = c.at(QStringLiteral("Q-A L-01"));
    QCOMPARE(o.titular, QStringLiteral("Ana Souza"));
    QCOMPARE(o.uso, QStringLiteral("Residencial"));
    QCOMPARE(o.estadoCivil, QStringLiteral("Solteiro(a)"));
    QCOMPARE(o.moradores, 3);
    QVERIFY(o.cpf.isEmpty() && o.rg.isEmpty() && o.telefone.isEmpty() && o.profissao.isEmpty() && o.obs.isEmpty());
    QCOMPARE(o.renda, 0.0);
    QCOMPARE(c.at(QStringLiteral("Q-C L-01")).titular, QStringLiteral("Joana"));
    QCOMPARE(filho<QLineEdit>(dialogo, "reurbCpf")->text(), QString());
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("—"));
    QCOMPARE(host->ultimaMensagem(),
             QStringLiteral("Cadastro — dados pessoais apagados deste desenho (salve o desenho para gravar)."));

    // Cadastro vazio: nem pergunta.
    dialogo->close();
    desenho->dadosModulo.clear();
    QVERIFY(abrir());
    resposta = responderConfirmacao(true);
    filho<QPushButton>(dialogo, "reurbApagarPessoais")->click();
    QCoreApplication::processEvents();
    QVERIFY(!resposta->abriu);
    QVERIFY(host->caixas.isEmpty());
}

void TstCadastro::exportarCampoEImportarDeVolta()
{
    QVERIFY(abrir());
    const QString caminho = pasta.filePath(QStringLiteral("campo"));
    host->respostasSalvar = {caminho};
    filho<QPushButton>(dialogo, "reurbModelo")->click();
    QCOMPARE(host->seletores.last().titulo, QStringLiteral("Planilha para o campo"));
    QCOMPARE(host->seletores.last().nomeSugerido, QStringLiteral("cadastro de ocupantes - campo.csv"));
    QCOMPARE(host->seletores.last().filtro, QStringLiteral("CSV (*.csv)"));
    QVERIFY(QFileInfo::exists(caminho)); // sem extensão acrescentada
    QCOMPARE(host->ultimaMensagem(),
             QStringLiteral("Cadastro — planilha para o campo salva em ") + QDir::toNativeSeparators(caminho));
    const QByteArray bytes = lerArquivo(caminho);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "Lote;Ocupante (titular);CPF;"));
    const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 5); // cabeçalho e os quatro lotes da camada, também os filtrados
    QVERIFY(linhas[1].startsWith(QStringLiteral("Q-A L-01;Ana Souza;123.456.789-09;12.345.678-9;Solteiro(a);;;"
                                                "Costureira;(15) 99999-0000;8.105,00;3;")));

    // O campo devolve a planilha editada: a renda muda, um lote novo aparece.
    QString texto = QString::fromUtf8(bytes.mid(3));
    texto.replace(QStringLiteral("8.105,00"), QStringLiteral("9.000,00"));
    texto += QStringLiteral("Q-Z L-99;Fulano") + QString(28, u';') + u'\n';
    QVERIFY(gravarArquivo(caminho, "\xEF\xBB\xBF" + texto.toUtf8()));
    desenho->dadosModulo.clear();
    dialogo->close();
    QVERIFY(abrir());
    host->respostasAbrir = {caminho};
    filho<QPushButton>(dialogo, "reurbImportar")->click();
    QCOMPARE(host->seletores.last().titulo, QStringLiteral("Importar cadastro do campo"));
    QCOMPARE(host->seletores.last().filtro, QStringLiteral("CSV (*.csv *.txt)"));
    // Antes de aplicar, a prévia: nada mudou no desenho.
    QDialog* previa = previaAberta(*host);
    QVERIFY(previa);
    QVERIFY(cadastroNoDesenho().empty());
    QCOMPARE(filho<QLabel>(previa, "reurbPreviaResumo")->text(),
             QStringLiteral("3 lote(s) novo(s) · 0 alterado(s) · 1 sem mudança · 1 não achado(s) no desenho · "
                            "0 linha(s) recusada(s)"));
    auto* linhasPrevia = filho<QTableWidget>(previa, "reurbPreviaTabela");
    QCOMPARE(linhasPrevia->rowCount(), 5);
    QCOMPARE(linhasPrevia->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(linhasPrevia->item(0, 2)->text(), QStringLiteral("novo"));
    QVERIFY(linhasPrevia->item(0, 3)->text().contains(QStringLiteral("Renda familiar (R$): — → 9.000,00")));
    QCOMPARE(linhasPrevia->item(4, 1)->text(), QStringLiteral("Q-Z L-99"));
    QCOMPARE(linhasPrevia->item(4, 2)->text(), QStringLiteral("lote não achado no desenho"));
    filho<QPushButton>(previa, "reurbPreviaAplicar")->click();
    Reurb::Ocupante esperada = ana();
    esperada.renda = 9000;
    const Reurb::Cadastro c = cadastroNoDesenho();
    QCOMPARE(Reurb::paraJson({{QStringLiteral("Q-A L-01"), c.at(QStringLiteral("Q-A L-01"))}}),
             Reurb::paraJson({{QStringLiteral("Q-A L-01"), esperada}}));
    QCOMPARE(c.at(QStringLiteral("Q-A L-02")).situacao, QStringLiteral("Lote vago"));
    QCOMPARE(c.count(QStringLiteral("Q-Z L-99")), size_t(0)); // nunca criado
    QCOMPARE(host->ultimaMensagem(),
             QStringLiteral("Cadastro — 0 lote(s) alterado(s) e 3 novo(s) de campo; não achei no desenho: Q-Z L-99"));
    QCOMPARE(tabela()->item(0, 3)->text(), QStringLiteral("REURB-E"));

    // A planilha que acabou de sair volta sem mudança nenhuma: não há o que aplicar.
    host->respostasSalvar = {caminho};
    filho<QPushButton>(dialogo, "reurbModelo")->click();
    const QJsonObject antes = desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro));
    host->respostasAbrir = {caminho};
    filho<QPushButton>(dialogo, "reurbImportar")->click();
    previa = previaAberta(*host);
    QVERIFY(previa);
    QCOMPARE(filho<QLabel>(previa, "reurbPreviaResumo")->text(),
             QStringLiteral("0 lote(s) novo(s) · 0 alterado(s) · 4 sem mudança · 0 não achado(s) no desenho · "
                            "0 linha(s) recusada(s)"));
    QVERIFY(!filho<QPushButton>(previa, "reurbPreviaAplicar")->isEnabled());
    filho<QPushButton>(previa, "reurbPreviaCancelar")->click();
    QCOMPARE(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), antes);
}

void TstCadastro::importarPlanilhasDoCampo_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titular01");
    QTest::addColumn<QString>("campo02");
    QTest::addColumn<QString>("valor02");
    QTest::newRow("Excel: BOM, ponto e vírgula, CRLF")
        << "reurb_campo_excel_bom_ponto_e_virgula_crlf.csv"
        << "Cadastro — 2 lote(s) alterado(s) e 0 novo(s) de reurb_campo_excel_bom_ponto_e_virgula_crlf.csv; não "
           "achei no desenho: Q-B L-01"
        << "Maria da Silva" << "renda" << "2.500,00"; // "2.500": ponto sozinho e três algarismos é milhar
    QTest::newRow("vírgula e decimais entre aspas")
        << "reurb_campo_virgula_decimal_entre_aspas.csv"
        << "Cadastro — 2 lote(s) alterado(s) e 0 novo(s) de reurb_campo_virgula_decimal_entre_aspas.csv." << "Maria"
        << "titular" << "Souza, João";
    QTest::newRow("Latin-1, colunas fora de ordem")
        << "reurb_campo_latin1_colunas_extras_fora_de_ordem.csv"
        << "Cadastro — 2 lote(s) alterado(s) e 0 novo(s) de reurb_campo_latin1_colunas_extras_fora_de_ordem.csv; "
           "não achei no desenho: Q-Z L-99"
        << "Maria Conceição" << "situacao" << "Ausente - voltar";
}

void TstCadastro::importarPlanilhasDoCampo()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, mensagem);
    QFETCH(QString, titular01);
    QFETCH(QString, campo02);
    QFETCH(QString, valor02);
    QVERIFY(abrir());
    host->respostasAbrir = {QStringLiteral(MORVANE_DADOS_TESTE) + u'/' + arquivo};
    filho<QPushButton>(dialogo, "reurbImportar")->click();
    QVERIFY(previaAberta(*host));
    filho<QPushButton>(previaAberta(*host), "reurbPreviaAplicar")->click();
    QCOMPARE(host->ultimaMensagem(), mensagem);
    const Reurb::Cadastro c = cadastroNoDesenho();
    QCOMPARE(c.at(QStringLiteral("Q-A L-01")).titular, titular01);
    const QJsonObject lote02 = Reurb::paraJson(c)[QStringLiteral("lotes")].toObject()[QStringLiteral("Q-A L-02")].toObject();
    QCOMPARE(lote02[campo02].toString(), valor02);
    QCOMPARE(tabela()->item(0, 2)->text(), titular01);
    QCOMPARE(filho<QLineEdit>(dialogo, "reurbTitular")->text(), titular01);
    // Os lotes não achados já estavam na prévia: nenhuma caixa a mais.
    QVERIFY(host->caixas.isEmpty());
}

void TstCadastro::importarComProblema_data()
{
    QTest::addColumn<QByteArray>("conteudo"); // vazio: o arquivo não existe
    QTest::addColumn<QString>("aviso");
    const QString semColuna = QStringLiteral(
        "Não achei a coluna do lote (Lote, Quadra/Lote ou Identificação) na primeira linha do arquivo.");
    QTest::newRow("sem coluna do lote") << QByteArray("Nome;CPF\nAna;123\n") << semColuna;
    QTest::newRow("só o cabeçalho") << QByteArray("Lote;Nome\n") << semColuna;
    QTest::newRow("não abre") << QByteArray() << QStringLiteral("Não foi possível abrir o arquivo.");
}

void TstCadastro::importarComProblema()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, aviso);
    QVERIFY(abrir());
    const QJsonObject antes = desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro));
    const QString caminho = pasta.filePath(QStringLiteral("ruim.csv"));
    QFile::remove(caminho);
    if (!conteudo.isEmpty())
        QVERIFY(gravarArquivo(caminho, conteudo));
    filho<QPushButton>(dialogo, "reurbImportar")->click(); // cancelado: nada
    QVERIFY(host->caixas.isEmpty());
    host->respostasAbrir = {caminho};
    filho<QPushButton>(dialogo, "reurbImportar")->click();
    QCOMPARE(host->caixas.size(), 1);
    QCOMPARE(host->caixas[0].tipo, CaixaGravada::Aviso);
    QCOMPARE(host->caixas[0].titulo, QStringLiteral("Cadastro de Ocupantes"));
    QCOMPARE(host->caixas[0].texto, aviso);
    QCOMPARE(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), antes);
    QVERIFY(host->mensagens.isEmpty());
}

void TstCadastro::exportarExcel()
{
    QVERIFY(abrir());
    const QString caminho = pasta.filePath(QStringLiteral("cadastro"));
    host->respostasSalvar = {caminho, pasta.filePath(QStringLiteral("não existe/cadastro.xlsx"))};
    filho<QPushButton>(dialogo, "reurbExcel")->click();
    QCOMPARE(host->seletores.last().titulo, QStringLiteral("Salvar cadastro"));
    QCOMPARE(host->seletores.last().nomeSugerido, QStringLiteral("Cadastro de ocupantes.xlsx"));
    QCOMPARE(host->seletores.last().filtro, QStringLiteral("Planilha do Excel (*.xlsx)"));
    QCOMPARE(host->arquivos, QStringList{caminho + ".xlsx"});
    QCOMPARE(host->ultimaMensagem(),
             QStringLiteral("Cadastro — planilha salva em ") + QDir::toNativeSeparators(caminho + ".xlsx"));

    filho<QPushButton>(dialogo, "reurbExcel")->click();
    QCOMPARE(host->caixas.size(), 1);
    QCOMPARE(host->caixas[0].tipo, CaixaGravada::Aviso);
    QVERIFY(host->caixas[0].texto.startsWith(QStringLiteral("Não foi possível salvar:\n")));
    QCOMPARE(host->arquivos.size(), 1);

    // CSV que não grava: aviso com o caminho, e o cadastro fica intacto.
    const QString ruim = pasta.filePath(QStringLiteral("não existe/campo.csv"));
    host->respostasSalvar = {ruim};
    filho<QPushButton>(dialogo, "reurbModelo")->click();
    QVERIFY(host->caixas.last().texto.startsWith(QStringLiteral("Não foi possível salvar:\n") + ruim
                                                  + QStringLiteral("\nNão foi possível criar o arquivo: ")));

    // A planilha gravada acima, lida pelo openpyxl.
    MORVANE_SO_COM_CONSUMIDORES();
    QProcess python;
    python.start(QStringLiteral(MORVANE_PYTHON),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(ws.title)\n"
                                 "for row in ws.iter_rows(values_only=True):\n"
                                 "    print('|'.join('' if v is None else str(v) for v in row))\n"),
                  caminho + ".xlsx"});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList linhas = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 1 + 1 + 4);
    QCOMPARE(linhas[0], QStringLiteral("Cadastro de ocupantes"));
    QCOMPARE(linhas[1].split(u'|').size(), 35);
    QVERIFY(linhas[2].startsWith(QStringLiteral("A|01|Q-A L-01|100.0|Ana Souza|123.456.789-09|")));
    QVERIFY(linhas[2].endsWith(QStringLiteral("|REURB-S|")));
    QVERIFY(linhas[4].startsWith(QStringLiteral("A|03|Q-A L-03|125.0|")));
}

// O disco enche no meio da gravação (aqui, o limite de tamanho de arquivo do
// processo): o aviso diz que falhou e a planilha anterior fica inteira.
void TstCadastro::csvQueNaoGravaDeixaOAnterior()
{
    QVERIFY(abrir());
    const QString caminho = pasta.filePath(QStringLiteral("anterior.csv"));
    QVERIFY(gravarArquivo(caminho, "planilha de ontem\n"));
    host->respostasSalvar = {caminho};
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original;
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit pequeno = original;
        pequeno.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &pequeno);
        filho<QPushButton>(dialogo, "reurbModelo")->click();
        setrlimit(RLIMIT_FSIZE, &original);
    }
    QCOMPARE(host->caixas.size(), 1);
    QCOMPARE(host->caixas[0].tipo, CaixaGravada::Aviso);
    QCOMPARE(host->caixas[0].texto, QStringLiteral("Não foi possível salvar:\n") + caminho
                                        + QStringLiteral("\nFalha ao gravar o conteúdo do arquivo: o arquivo passaria do tamanho máximo que "
                                                         "o sistema permite."));
    QCOMPARE(lerArquivo(caminho), QByteArray("planilha de ontem\n"));
    QVERIFY(host->mensagens.isEmpty()); // nenhum "salva em"
    QCOMPARE(QDir(pasta.path()).entryList({QStringLiteral("anterior*")}, QDir::Files),
             QStringList{QStringLiteral("anterior.csv")});
}

// O cadastro como a versão anterior o guardava (lotes sem rótulo por ordem do
// desenho, "L-SN01"...) abre com cada ficha no seu lote, os campos iguais, a
// ficha sem lote listada, e o desenho só muda quando alguém edita.
void TstCadastro::fichasGravadasAntesAbremIguais()
{
    QFile arquivo(QStringLiteral(MORVANE_DADOS_TESTE) + QStringLiteral("/reurb_cadastro_chaves_pela_ordem_do_desenho.json"));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QJsonObject guardado = QJsonDocument::fromJson(arquivo.readAll()).object();
    DesenhoMemoria d;
    lote(d, 0, 0, QString());                  // era L-SN01
    lote(d, 20, 0, QStringLiteral("Q-A L-01"));
    d.adicionarPoligono(retangulo(40, 0, 12.5, 10), kLotes); // era L-SN02
    d.gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro), guardado);
    host->desenho = &d;
    QVERIFY(abrir());
    QCOMPARE(coluna(tabela(), 0), (QStringList{"L-SN E5.00 N5.00", "L-SN E46.25 N5.00", "Q-A L-01"}));
    QCOMPARE(coluna(tabela(), 2), (QStringList{"Rita Alves", "Clube Esperança", "Ana Souza"}));
    QCOMPARE(coluna(tabela(), 1), (QStringList{"100,00", "125,00", "100,00"}));
    QCOMPARE(filho<QLabel>(dialogo, "reurbFichasSemLote")->text(),
             QStringLiteral("<span style='color:#cd1e1a'>⚠ 1 ficha(s) sem lote no desenho (guardadas, não apagadas): "
                            "Q-Z L-99</span>"));
    // Os campos das fichas são os mesmos, cada uma na chave nova do seu lote.
    QJsonObject lotes = guardado[QStringLiteral("lotes")].toObject();
    QCOMPARE(d.lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), guardado); // só abrir não grava
    selecionar(QStringLiteral("Q-A L-01"));
    trocarTexto(filho(dialogo, "reurbTelefone"), QStringLiteral("(15) 98888-0000"));
    const QJsonObject gravado = d.lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro))[QStringLiteral("lotes")].toObject();
    QJsonObject esperado = lotes;
    esperado.insert(QStringLiteral("L-SN E5.00 N5.00"), lotes.take(QStringLiteral("L-SN01")));
    esperado.remove(QStringLiteral("L-SN01"));
    esperado.insert(QStringLiteral("L-SN E46.25 N5.00"), esperado.take(QStringLiteral("L-SN02")));
    QJsonObject ana = esperado[QStringLiteral("Q-A L-01")].toObject();
    ana[QStringLiteral("telefone")] = QStringLiteral("(15) 98888-0000");
    esperado[QStringLiteral("Q-A L-01")] = ana;
    QCOMPARE(gravado, esperado);
    dialogo->close();
}

// O mesmo CPF em duas fichas (titular numa, cônjuge na outra) aparece nas duas.
void TstCadastro::cpfRepetidoNasDuasFichas()
{
    QVERIFY(abrir());
    selecionar(QStringLiteral("Q-B L-02"));
    filho<QComboBox>(dialogo, "reurbEstadoCivil")->setCurrentText(QStringLiteral("Casado(a)"));
    QTRY_VERIFY(filho<QLineEdit>(dialogo, "reurbCpfConjuge")->isEnabled());
    trocarTexto(filho(dialogo, "reurbConjuge"), QStringLiteral("Ana Souza"));
    trocarTexto(filho(dialogo, "reurbCpfConjuge"), QStringLiteral("12345678909"));
    QTRY_COMPARE(filho<QLabel>(dialogo, "reurbSeloCpfConjuge")->text(),
                 QStringLiteral("<span style='color:#cd1e1a'>✖ repetido em Q-A L-01</span>"));
    QCOMPARE(tabela()->item(3, 4)->text(),
             QStringLiteral("falta: CPF, renda familiar, uso · confira: CPF do cônjuge repetido em Q-A L-01"));
    QCOMPARE(tabela()->item(0, 4)->text(), QStringLiteral("confira: CPF repetido em Q-B L-02"));
    QCOMPARE(tabela()->item(0, 4)->foreground().color(), QColor("#cd1e1a"));
    selecionar(QStringLiteral("Q-A L-01"));
    QCOMPARE(filho<QLabel>(dialogo, "reurbSeloCpf")->text(),
             QStringLiteral("<span style='color:#cd1e1a'>✖ repetido em Q-B L-02</span>"));
    QVERIFY(filho<QLabel>(dialogo, "reurbResumo")->text().contains(QStringLiteral("<b>0 completos</b>")));
}

// A qualificação que a CRF pede vai para a ficha; a pessoa jurídica troca o CPF pelo CNPJ.
void TstCadastro::qualificacaoDoBeneficiario()
{
    QVERIFY(abrir());
    trocarTexto(filho(dialogo, "reurbNacionalidade"), QStringLiteral("brasileira"));
    trocarTexto(filho(dialogo, "reurbNascimento"), QStringLiteral("1980-02-01"));
    trocarTexto(filho(dialogo, "reurbFiliacao"), QStringLiteral("Rosa Souza e Pedro Souza"));
    filho<QComboBox>(dialogo, "reurbDireitoReal")->setCurrentText(QStringLiteral("Legitimação fundiária"));
    filho<QComboBox>(dialogo, "reurbDeclaraSemImovel")->setCurrentText(QStringLiteral("Sim"));
    filho<QComboBox>(dialogo, "reurbDeclaraSemLegitimacao")->setCurrentText(QStringLiteral("Sim"));
    QCoreApplication::processEvents();
    Reurb::Ocupante o = cadastroNoDesenho()[QStringLiteral("Q-A L-01")];
    QCOMPARE(o.nacionalidade, QStringLiteral("brasileira"));
    QCOMPARE(o.nascimento, QStringLiteral("01/02/1980"));
    QCOMPARE(o.filiacao, QStringLiteral("Rosa Souza e Pedro Souza"));
    QCOMPARE(o.direitoReal, QStringLiteral("Legitimação fundiária"));
    QCOMPARE(o.declaraSemImovel, QStringLiteral("Sim"));
    QTRY_COMPARE(filho<QLineEdit>(dialogo, "reurbNascimento")->text(), QStringLiteral("01/02/1980"));
    QVERIFY(!filho<QLineEdit>(dialogo, "reurbCnpj")->isEnabled());

    selecionar(QStringLiteral("Q-A L-03"));
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("Associação de Moradores"));
    filho<QComboBox>(dialogo, "reurbPessoa")->setCurrentText(QStringLiteral("Jurídica"));
    QTRY_VERIFY(filho<QLineEdit>(dialogo, "reurbCnpj")->isEnabled());
    QVERIFY(!filho<QLineEdit>(dialogo, "reurbCpf")->isEnabled());
    trocarTexto(filho(dialogo, "reurbCnpj"), QStringLiteral("11222333000181"));
    QTRY_COMPARE(filho<QLineEdit>(dialogo, "reurbCnpj")->text(), QStringLiteral("11.222.333/0001-81"));
    QTRY_COMPARE(filho<QLabel>(dialogo, "reurbSeloCnpj")->text(),
                 QStringLiteral("<span style='color:#317534'>✔ válido</span>"));
    QCOMPARE(tabela()->item(2, 4)->text(), QStringLiteral("falta: renda familiar, uso"));
}

void TstCadastro::mapaNosTresTemas()
{
    QVERIFY(abrir());
    auto* tema = filho<QComboBox>(dialogo, "reurbTema");
    auto* colorir = filho<QPushButton>(dialogo, "reurbColorir");
    const QString camada = QStringLiteral("REURB - MAPA");
    auto textosDoMapa = [&] {
        QStringList t;
        for (const ZundaTexto& z : desenho->listaTextos)
            if (z.camada == camada)
                t << z.texto;
        return t;
    };
    auto hachurasDoMapa = [&] {
        std::vector<ZundaHachura> h;
        for (const ZundaHachura& z : desenho->hachuras)
            if (z.camada == camada)
                h.push_back(z);
        return h;
    };

    colorir->click();
    QCOMPARE(textosDoMapa(),
             (QStringList{"SITUAÇÃO DO CADASTRO", "completo", "lote vago", "não cadastrado", "com pendência"}));
    std::vector<ZundaHachura> h = hachurasDoMapa();
    QCOMPARE(h.size(), size_t(4 + 4));
    QCOMPARE(h[0].cor, QColor(0x43, 0xa0, 0x47, 140));
    QCOMPARE(h[0].contorno, retangulo(0, 0, 10, 10));
    // Lotes de 0 a 32,5 × 0 a 30: u = 0,54; legenda em x = 32,5 + 1,625.
    const ZundaTexto& titulo = *std::find_if(desenho->listaTextos.begin(), desenho->listaTextos.end(),
                                             [&](const ZundaTexto& z) { return z.camada == camada; });
    QCOMPARE(titulo.posicao, QPointF(32.5 + 3 * 32.5 / 60, 30));
    QCOMPARE(host->ultimaMensagem(), QStringLiteral("Cadastro — mapa por situação do cadastro na camada REURB - MAPA."));

    tema->setCurrentIndex(1);
    colorir->click();
    QCOMPARE(textosDoMapa(), (QStringList{"MODALIDADE (S/E)", "REURB-S", "sem renda informada"}));
    tema->setCurrentIndex(2);
    colorir->click();
    QCOMPARE(textosDoMapa(), (QStringList{"USO", "Residencial", "não informado"}));
    h = hachurasDoMapa();
    QCOMPARE(h.size(), size_t(4 + 2));
    QCOMPARE(h[4].cor, QColor("#42a5f5"));
    QCOMPARE(h[5].cor, QColor("#9e9e9e"));
    QCOMPARE(desenho->camadas().count(camada), 1);
    QCOMPARE(host->ultimaMensagem(), QStringLiteral("Cadastro — mapa por uso na camada REURB - MAPA."));
    // A camada do mapa não vira camada de lotes na próxima abertura.
    dialogo->close();
    QVERIFY(abrir());
    QCOMPARE(filho<QComboBox>(dialogo, "reurbCamada")->count(), 2);
}

void TstCadastro::digitacaoRapidaGuardaCursorEEspaco()
{
    QVERIFY(abrir());
    selecionar(QStringLiteral("Q-A L-03"));
    auto* obs = filho<QPlainTextEdit>(dialogo, "reurbObs");
    obs->setFocus();
    QCOMPARE(QApplication::focusWidget(), obs);
    digitar(obs, QStringLiteral("mora com a avó "));
    QCOMPARE(obs->toPlainText(), QStringLiteral("mora com a avó "));
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-03")].obs, QStringLiteral("mora com a avó"));
    // Corrige no meio: o cursor fica onde estava.
    QTextCursor c = obs->textCursor();
    c.setPosition(4);
    obs->setTextCursor(c);
    digitar(obs, QStringLiteral(" só"));
    QCOMPARE(obs->toPlainText(), QStringLiteral("mora só com a avó "));
    QCOMPARE(obs->textCursor().position(), 7);
    QCOMPARE(QApplication::focusWidget(), obs);
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-03")].obs, QStringLiteral("mora só com a avó"));

    // Combos editáveis gravam a cada tecla e também não perdem o espaço.
    auto* uso = filho<QComboBox>(dialogo, "reurbUso");
    uso->setFocus();
    digitar(uso, QStringLiteral("Horta comunitária"));
    QCOMPARE(uso->currentText(), QStringLiteral("Horta comunitária"));
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-03")].uso, QStringLiteral("Horta comunitária"));
    QCOMPARE(uso->count(), 7); // o texto livre não vira opção da lista

    // A renda digitada tecla a tecla não é reformatada no meio.
    auto* renda = filho<QDoubleSpinBox>(dialogo, "reurbRenda");
    renda->setFocus();
    QTest::keySequence(renda, QKeySequence::SelectAll);
    digitar(renda, QStringLiteral("1250,5"));
    QCOMPARE(renda->value(), 1250.5);
    QCOMPARE(cadastroNoDesenho()[QStringLiteral("Q-A L-03")].renda, 1250.5);
}

void TstCadastro::enterNaoApertaBotao()
{
    QVERIFY(abrir());
    for (QPushButton* b : dialogo->findChildren<QPushButton*>()) {
        QVERIFY2(!b->autoDefault(), qPrintable(b->text()));
        QVERIFY2(!b->isDefault(), qPrintable(b->text()));
    }
    QList<QWidget*> campos;
    for (QLineEdit* e : dialogo->findChildren<QLineEdit*>())
        campos << e;
    for (QAbstractSpinBox* s : dialogo->findChildren<QAbstractSpinBox*>())
        campos << s;
    QVERIFY(campos.size() >= 9 + 4 + 2);
    for (QWidget* w : campos) {
        if (!w->isEnabled())
            continue;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        QCoreApplication::processEvents();
        QVERIFY2(dialogo && dialogo->isVisible(), qPrintable(w->objectName()));
    }
    QVERIFY(host->seletores.isEmpty());
    QVERIFY(host->caixas.isEmpty());
}

// Tab de verdade, do primeiro campo ao último: a tabela não prende o Tab, e
// os campos do cônjuge (desligados para quem é solteiro) são pulados.
void TstCadastro::ordemDeTabDeCimaParaBaixo()
{
    QVERIFY(abrir());
    const QStringList esperada{"reurbCamada", "reurbBusca", "reurbLimite", "reurbSalario", "reurbTabela",
                               "reurbTitular", "reurbCpf", "reurbRg", "reurbEstadoCivil", "reurbProfissao",
                               "reurbTelefone", "reurbRenda", "reurbMoradores", "reurbEndereco", "reurbNumero",
                               "reurbDesde", "reurbUso", "reurbPadrao", "reurbAreaConstruida", "reurbDocumento",
                               "reurbSituacao", "reurbObs", "reurbPessoa", "reurbNacionalidade", "reurbNascimento",
                               "reurbFiliacao", "reurbDireitoReal", "reurbDeclaraSemImovel",
                               "reurbDeclaraSemLegitimacao", "reurbApagarPessoais", "reurbImportar", "reurbModelo",
                               "reurbExcel", "reurbTema", "reurbColorir"};
    filho(dialogo, "reurbCamada")->setFocus();
    QStringList vista;
    for (int i = 0; i < esperada.size(); ++i) {
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        vista << foco->objectName();
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    QCOMPARE(vista, esperada);
    QCOMPARE(host->caixas.size(), 0);
}

void TstCadastro::dadosSobrevivemAReabrir()
{
    QVERIFY(abrir());
    selecionar(QStringLiteral("Q-A L-03"));
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("Rita"));
    for (QPushButton* b : dialogo->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Fechar"))
            b->click();
    QTRY_VERIFY(!dialogo);
    QVERIFY(abrir());
    QCOMPARE(coluna(tabela(), 2), (QStringList{"Ana Souza", "", "Rita", "MARIANA Lima"}));
    selecionar(QStringLiteral("Q-A L-01"));
    QCOMPARE(filho<QPlainTextEdit>(dialogo, "reurbObs")->toPlainText(), QStringLiteral("muro caído"));
}

void TstCadastro::cadastroComTiposErrados()
{
    desenho->gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro),
                               QJsonDocument::fromJson(R"({"v": "x", "lotes": {"Q-A L-01": [1, 2],
                                   "Q-A L-03": {"titular": 7, "renda": "1.000,00"}}})").object());
    QVERIFY(abrir());
    QCOMPARE(coluna(tabela(), 2), (QStringList{"", "", "", ""}));
    QCOMPARE(coluna(tabela(), 3), (QStringList{"—", "—", "REURB-S", "—"}));
    desenho->gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro), QJsonObject{{"lotes", 5}});
    dialogo->close();
    QVERIFY(abrir());
    QCOMPARE(tabela()->rowCount(), 4);
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("Ana"));
    QCOMPARE(cadastroNoDesenho().size(), size_t(1));
}

// Dois lotes com o mesmo rótulo dividem a ficha, mas cada linha mostra a área
// do seu lote, e refazer a tabela não pula para a outra linha.
void TstCadastro::lotesComOMesmoRotulo()
{
    DesenhoMemoria repetido;
    lote(repetido, 0, 0, QStringLiteral("Q-D L-01"));
    repetido.adicionarPoligono(retangulo(10, 0, 12.5, 10), kLotes);
    repetido.adicionarTexto(QStringLiteral("Q-D L-01"), QPointF(15, 5));
    host->desenho = &repetido;
    QVERIFY(abrir());
    QTableWidget* t = tabela();
    QCOMPARE(coluna(t, 0), (QStringList{"Q-D L-01", "Q-D L-01"}));
    const QStringList areas = coluna(t, 1);
    QCOMPARE(QSet<QString>(areas.begin(), areas.end()), (QSet<QString>{"100,00", "125,00"}));

    QCOMPARE(t->currentRow(), 0);
    filho<QLineEdit>(dialogo, "reurbBusca")->setText(QStringLiteral("q-d"));
    QCOMPARE(t->currentRow(), 0);

    t->setCurrentCell(1, 2);
    trocarTexto(filho(dialogo, "reurbTitular"), QStringLiteral("Rita"));
    QCOMPARE(t->item(1, 2)->text(), QStringLiteral("Rita"));
    QCOMPARE(coluna(t, 1), areas);
}

void TstCadastro::seloCpf_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("selo");
    QTest::newRow("vazio") << "   " << "";
    QTest::newRow("válido") << "123.456.789-09" << "<span style='color:#317534'>✔ válido</span>";
    QTest::newRow("inválido") << "111.111.111-11" << "<span style='color:#cd1e1a'>✖ inválido</span>";
}

void TstCadastro::seloCpf()
{
    QFETCH(QString, cpf);
    QFETCH(QString, selo);
    QCOMPARE(MorvaneFerramentas::seloCpf(cpf), selo);
}

void TstCadastro::busca_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<bool>("fica");
    QTest::newRow("vazia") << "" << true;
    QTest::newRow("pela chave, sem caixa") << "q-a l-0" << true;
    QTest::newRow("pelo titular") << "SILVA" << true;
    QTest::newRow("nada") << "Souza" << false;
}

void TstCadastro::busca()
{
    QFETCH(QString, busca);
    QFETCH(bool, fica);
    QCOMPARE(MorvaneFerramentas::loteNaBusca(QStringLiteral("Q-A L-01"), QStringLiteral("Ana Silva"), busca), fica);
}


void TstCadastro::situacaoCabeNaColuna_data()
{
    QTest::addColumn<double>("escala");
    QTest::newRow("fonte do sistema") << 1.0;
    QTest::newRow("fonte uma vez e meia maior") << 1.5;
    QTest::newRow("fonte duas vezes maior") << 2.0;
}

// "não cadastrado" não vira "nã": com a fonte do sistema maior, o texto de
// cada célula da Situação cabe na largura da coluna, fora as margens da célula.
void TstCadastro::situacaoCabeNaColuna()
{
    QFETCH(double, escala);
    const QFont original = QApplication::font();
    QFont maior = original;
    maior.setPointSizeF(original.pointSizeF() * escala);
    QApplication::setFont(maior);
    const auto restaurar = qScopeGuard([&] { QApplication::setFont(original); });
    QVERIFY(abrir());
    QVERIFY(QTest::qWaitForWindowExposed(dialogo));
    QTableWidget* t = tabela();
    QCOMPARE(t->font().pointSizeF(), maior.pointSizeF());
    const int margem = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    QCOMPARE(coluna(t, 4),
             (QStringList{"completo", "lote vago", "não cadastrado", "falta: CPF, estado civil, renda familiar, uso"}));
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString texto = t->item(r, 4)->text();
        QVERIFY2(t->fontMetrics().horizontalAdvance(texto) <= t->columnWidth(4) - margem,
                 qPrintable(QStringLiteral("%1: %2 > %3 - %4 (diálogo %5)")
                                .arg(texto)
                                .arg(t->fontMetrics().horizontalAdvance(texto))
                                .arg(t->columnWidth(4))
                                .arg(margem)
                                .arg(dialogo->width())));
    }
    // O cabeçalho também se lê inteiro.
    QVERIFY(t->columnWidth(4) >= t->horizontalHeader()->sectionSizeHint(4));
}

// Aperta o Cancelar da barra assim que o trabalho longo atender os eventos.
static void cancelarQuandoAbrir(QWidget* janela, bool* achou)
{
    QTimer::singleShot(0, janela, [janela, achou] {
        auto* barra = janela->findChild<QProgressDialog*>(QStringLiteral("morvaneProgresso"));
        *achou = barra != nullptr;
        if (barra)
            barra->cancel();
    });
}

// Abrir um núcleo grande mostra a barra; o Cancelar desiste de abrir e nada
// muda no desenho.
void TstCadastro::cancelarAbertura()
{
    const QJsonObject antes = desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro));
    bool achou = false;
    cancelarQuandoAbrir(host->janelaPrincipal(), &achou);
    morvaneCadastro(host.get());
    QVERIFY(achou);
    QVERIFY(!host->ultimoDialogo());
    QCOMPARE(host->ultimaMensagem(), QStringLiteral("Cadastro — abertura cancelada."));
    QCOMPARE(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), antes);
    QVERIFY(host->janelaPrincipal()->findChildren<QProgressDialog*>().isEmpty());
    // Sem Cancelar, abre inteiro.
    QVERIFY(abrir());
    QCOMPARE(tabela()->rowCount(), 4);
}

void TstCadastro::cancelarPlanilha()
{
    QVERIFY(abrir());
    const QString caminho = pasta.filePath(QStringLiteral("cancelada.xlsx"));
    host->respostasSalvar = {caminho};
    bool achou = false;
    cancelarQuandoAbrir(dialogo, &achou);
    filho<QPushButton>(dialogo, "reurbExcel")->click();
    QVERIFY(achou);
    QVERIFY(!QFile::exists(caminho));
    QVERIFY(host->caixas.isEmpty());
    QVERIFY(host->arquivos.isEmpty());
    QCOMPARE(host->ultimaMensagem(), QStringLiteral("Cadastro — planilha não gravada (cancelado)."));
}

void TstCadastro::cancelarImportacao()
{
    QVERIFY(abrir());
    const QJsonObject antes = desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro));
    const QString caminho = pasta.filePath(QStringLiteral("campo cancelado.csv"));
    QVERIFY(gravarArquivo(caminho, "Lote;Ocupante\nQ-A L-03;Rita\n"));
    host->respostasAbrir = {caminho};
    bool achou = false;
    cancelarQuandoAbrir(dialogo, &achou);
    filho<QPushButton>(dialogo, "reurbImportar")->click();
    QVERIFY(achou);
    QCOMPARE(host->ultimoDialogo(), dialogo.data()); // nenhuma prévia
    QVERIFY(host->caixas.isEmpty());
    QCOMPARE(host->ultimaMensagem(), QStringLiteral("Cadastro — importação cancelada; nada mudou."));
    QCOMPARE(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)), antes);
    QCOMPARE(coluna(tabela(), 2).value(2), QString());
}

QTEST_MAIN(TstCadastro)
#include "tst_cadastro.moc"
