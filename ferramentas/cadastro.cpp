// Cadastro de Ocupantes: a lista dos lotes do desenho e a ficha de cada um,
// gravada no desenho a cada mudança. A equipe digita rápido, campo após campo:
// o Enter só termina a edição, e a recarga depois de gravar devolve o cursor
// e o foco a quem os tinha.
#include "ferramentas/ferramentas.h"

#include "ferramentas/cadastro.h"
#include "ferramentas/cadastro_p.h"
#include "ferramentas/caixanumero.h"
#include "ferramentas/comum.h"
#include "ferramentas/progresso.h"
#include "ferramentas/reurbdialogo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "loteamento/textobr.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

namespace CadastroOcupantes {

namespace {

// Placeholder shown in both CPF fields while they are empty; lerFicha stores whatever
// Reurb::formatarCpf makes of the typed text, not this mask.
constexpr char kPlaceholderCpf[] = "000.000.000-00";
// Text shown by spin boxes at their minimum, so a zero renda, moradores, ano or área reads as "not
// filled". It is also one of the modality texts measured when sizing the columns.
constexpr char kSemValor[] = "—";
// Column whose item carries the lot key in Qt::UserRole and the lot's position in kPapelLote. It
// is the same column as ColLote, and chaveAtual and salvarFicha read both values from it.
constexpr int kColunaChave = 0;
// Posição do lote em Estado::lotes, ao lado da chave: dois lotes podem ter o
// mesmo rótulo, e cada linha mostra a área do seu.
constexpr int kPapelLote = Qt::UserRole + 1;

// Column order of the table. TotalColunas sizes the width arrays, and ColModalidade is also the
// count of leading columns (Lote, Área, Ocupante) that largurasPeloConteudo measures by their
// longest text.
enum Coluna { ColLote, ColArea, ColOcupante, ColModalidade, ColSituacao, TotalColunas };

QString titulo() { return QString::fromUtf8(kTitulo); }

// Buttons created by construirLgpd and construirRodape and owned by the dialog's layouts.
// construirDialogo returns them only so ordenarTab and conectar can reach them.
struct Botoes {
    QPushButton* apagarPessoais;
    QPushButton* importar;
    QPushButton* modelo;
    QPushButton* excel;
    QPushButton* colorir;
    QPushButton* fechar;
};

// --- Construção -----------------------------------------------------------------

QLineEdit* criarCampoTexto(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromUtf8(nome));
    return e;
}

// Editável, com a primeira opção vazia; o Enter não acrescenta o texto à lista.
QComboBox* criarCombo(const char* nome, const QList<QString>& lista)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromUtf8(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // An empty first item lets the combo go back to blank, which matches an empty field in the
    // stored ficha.
    c->addItem(QString());
    c->addItems(lista);
    return c;
}

// Range starts at 0 and 0 shows kSemValor, so zero means "no value". For example, moradores goes
// from — up to 99, and desde up to the year 2100.
QSpinBox* criarInteiro(const char* nome, int maximo)
{
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromUtf8(nome));
    s->setRange(0, maximo);
    s->setSpecialValueText(QString::fromUtf8(kSemValor));
    return s;
}

// "1500.50", "1.500,50" e "1,500.50" são o mesmo valor (CaixaNumero).
CaixaNumero* criarDecimal(const char* nome, double minimo, double maximo, int casas)
{
    auto* s = new CaixaNumero;
    s->setObjectName(QString::fromUtf8(nome));
    s->setRange(minimo, maximo);
    s->setDecimals(casas);
    // With the dialog's Brazilian locale, the grouping separator makes 1621 display as "1.621,00".
    s->setGroupSeparatorShown(true);
    return s;
}

// An empty dica sets an empty tooltip, so buttons without a hint show none.
QPushButton* botao(const QString& texto, const char* nome, const QString& dica = QString())
{
    QPushButton* b = ReurbDialogo::botao(texto, nome);
    b->setToolTip(dica);
    return b;
}

// Fills the caller's campo and selo through the reference parameters and returns the row layout.
// The selo is rich text because seloCpf returns an HTML span.
QLayout* linhaCpf(QLineEdit*& campo, QLabel*& selo, const char* nome, const char* nomeSelo)
{
    campo = criarCampoTexto(nome);
    campo->setPlaceholderText(QString::fromUtf8(kPlaceholderCpf));
    selo = new QLabel;
    selo->setObjectName(QString::fromUtf8(nomeSelo));
    selo->setTextFormat(Qt::RichText);
    auto* linha = new QHBoxLayout;
    linha->addWidget(campo, 1);
    linha->addWidget(selo);
    return linha;
}

QHBoxLayout* construirTopo(Estado& e, const QStringList& camadas)
{
    // Config is read once to seed the limit and the salary. Later edits persist through
    // salvarLimites (see conectar).
    const Reurb::Config config = Reurb::reurbConfig();
    e.camada = new QComboBox;
    e.camada->setObjectName(QStringLiteral("reurbCamada"));
    e.camada->addItems(camadas);
    // camadaDeLotes picks the starting layer by index from the polygon layers that were passed in,
    // matching names case-sensitively.
    e.camada->setCurrentIndex(MorvaneFerramentas::camadaDeLotes(camadas, Qt::CaseSensitive));
    e.busca = criarCampoTexto("reurbBusca");
    e.busca->setPlaceholderText(QStringLiteral("procurar lote ou ocupante..."));
    e.busca->setClearButtonEnabled(true);
    // The income limit is expressed in minimum salaries, from 0.5 to 50 with one decimal. The
    // modality of each row depends on it together with the salary.
    e.limite = criarDecimal("reurbLimite", 0.5, 50, 1);
    e.limite->setSuffix(QStringLiteral(" salários"));
    e.limite->setValue(config.limite);
    e.salario = criarDecimal("reurbSalario", 1, 100000, 2);
    e.salario->setPrefix(QStringLiteral("R$ "));
    e.salario->setValue(config.salario);
    e.salario->setToolTip(QStringLiteral("Salário mínimo vigente (2026: R$ 1.621,00). O limite de renda da REURB-S é o "
                                         "que o município definir — confira a lei municipal."));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Lotes:")));
    topo->addWidget(e.camada);
    topo->addWidget(e.busca, 1);
    topo->addSpacing(12);
    topo->addWidget(new QLabel(QStringLiteral("REURB-S até")));
    topo->addWidget(e.limite);
    topo->addWidget(new QLabel(QStringLiteral("de")));
    topo->addWidget(e.salario);
    return topo;
}

QTableWidget* construirTabela()
{
    auto* t = new QTableWidget(0, TotalColunas);
    t->setObjectName(QStringLiteral("reurbTabela"));
    t->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Área (m²)"), QStringLiteral("Ocupante"),
                                  QStringLiteral("Modalidade"), QStringLiteral("Situação")});
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->horizontalHeader()->setStretchLastSection(true);
    // Initial widths of the first four columns; Situação stretches to fill. dimensionarPelaFonte
    // replaces all of them once the rows are filled.
    const int larguras[] = {95, 80, 190, 80};
    for (int c = 0; c < 4; ++c)
        t->setColumnWidth(c, larguras[c]);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection keeps chaveAtual pointing at exactly one lot, the current row.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only. All editing goes through the ficha, which saves into the cadastro and
    // refreshes the row.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false); // o Tab sai da tabela e vai para a ficha
    return t;
}

// O que a CRF declara de cada beneficiário (art. 41 da Lei 13.465/2017).
void construirQualificacao(QFormLayout* form, Ficha& f)
{
    auto* titulo = new QLabel(QStringLiteral("<b>Qualificação para a CRF</b>"));
    titulo->setTextFormat(Qt::RichText);
    form->addRow(titulo);
    // Pessoa decides, in carregarFicha, whether CNPJ or CPF and estado civil are enabled.
    f.pessoa = criarCombo("reurbPessoa", Reurb::tiposDePessoa());
    form->addRow(QStringLiteral("Pessoa:"), f.pessoa);
    f.cnpj = criarCampoTexto("reurbCnpj");
    f.cnpj->setPlaceholderText(QStringLiteral("00.000.000/0000-00"));
    f.seloCnpj = new QLabel;
    f.seloCnpj->setObjectName(QStringLiteral("reurbSeloCnpj"));
    f.seloCnpj->setTextFormat(Qt::RichText);
    auto* linhaCnpj = new QHBoxLayout;
    linhaCnpj->addWidget(f.cnpj, 1);
    linhaCnpj->addWidget(f.seloCnpj);
    form->addRow(QStringLiteral("CNPJ (pessoa jurídica):"), linhaCnpj);
    f.nacionalidade = criarCampoTexto("reurbNacionalidade");
    form->addRow(QStringLiteral("Nacionalidade:"), f.nacionalidade);
    f.nascimento = criarCampoTexto("reurbNascimento");
    f.nascimento->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    form->addRow(QStringLiteral("Data de nascimento:"), f.nascimento);
    f.filiacao = criarCampoTexto("reurbFiliacao");
    form->addRow(QStringLiteral("Filiação:"), f.filiacao);
    f.regimeBens = criarCombo("reurbRegimeBens", Reurb::regimesDeBens());
    form->addRow(QStringLiteral("Regime de bens:"), f.regimeBens);
    f.dataCasamento = criarCampoTexto("reurbDataCasamento");
    f.dataCasamento->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    form->addRow(QStringLiteral("Data do casamento / união:"), f.dataCasamento);
    f.direitoReal = criarCombo("reurbDireitoReal", Reurb::direitosReais());
    form->addRow(QStringLiteral("Direito real outorgado:"), f.direitoReal);
    f.declaraSemImovel = criarCombo("reurbDeclaraSemImovel", Reurb::simNao());
    form->addRow(QStringLiteral("Declara não ter outro imóvel urbano ou rural:"), f.declaraSemImovel);
    f.declaraSemLegitimacao = criarCombo("reurbDeclaraSemLegitimacao", Reurb::simNao());
    form->addRow(QStringLiteral("Declara não ter recebido legitimação antes:"), f.declaraSemLegitimacao);
}

// Rows appear in the same order as the ficha part of ordenarTab, so Tab walks down the form as
// displayed.
QFormLayout* construirFormulario(Ficha& f)
{
    auto* form = new QFormLayout;
    f.titular = criarCampoTexto("reurbTitular");
    form->addRow(QStringLiteral("Ocupante (titular):"), f.titular);
    form->addRow(QStringLiteral("CPF:"), linhaCpf(f.cpf, f.seloCpf, "reurbCpf", "reurbSeloCpf"));
    f.rg = criarCampoTexto("reurbRg");
    form->addRow(QStringLiteral("RG:"), f.rg);
    f.estadoCivil = criarCombo("reurbEstadoCivil", Reurb::estadosCivis());
    form->addRow(QStringLiteral("Estado civil:"), f.estadoCivil);
    f.conjuge = criarCampoTexto("reurbConjuge");
    form->addRow(QStringLiteral("Cônjuge / companheiro(a):"), f.conjuge);
    form->addRow(QStringLiteral("CPF do cônjuge:"), linhaCpf(f.cpfConjuge, f.seloCpfConjuge, "reurbCpfConjuge", "reurbSeloCpfConjuge"));
    f.profissao = criarCampoTexto("reurbProfissao");
    form->addRow(QStringLiteral("Profissão:"), f.profissao);
    f.telefone = criarCampoTexto("reurbTelefone");
    form->addRow(QStringLiteral("Telefone:"), f.telefone);
    f.renda = criarDecimal("reurbRenda", 0, 10000000, 2);
    f.renda->setPrefix(QStringLiteral("R$ "));
    f.renda->setSpecialValueText(QString::fromUtf8(kSemValor));
    form->addRow(QStringLiteral("Renda familiar mensal:"), f.renda);
    f.moradores = criarInteiro("reurbMoradores", 99);
    form->addRow(QStringLiteral("Moradores:"), f.moradores);

    // Street and house number share one row; the number field is capped at 90 px.
    f.endereco = criarCampoTexto("reurbEndereco");
    f.numero = criarCampoTexto("reurbNumero");
    f.numero->setMaximumWidth(90);
    auto* endereco = new QHBoxLayout;
    endereco->addWidget(f.endereco, 1);
    endereco->addWidget(new QLabel(QStringLiteral("nº")));
    endereco->addWidget(f.numero);
    form->addRow(QStringLiteral("Endereço:"), endereco);

    // Year the occupation began, from 0 to 2100; 0 displays as kSemValor.
    f.desde = criarInteiro("reurbDesde", 2100);
    form->addRow(QStringLiteral("Ocupa desde (ano):"), f.desde);
    f.uso = criarCombo("reurbUso", Reurb::usos());
    form->addRow(QStringLiteral("Uso:"), f.uso);
    f.padrao = criarCombo("reurbPadrao", Reurb::padroes());
    form->addRow(QStringLiteral("Padrão construtivo:"), f.padrao);
    f.areaConstruida = criarDecimal("reurbAreaConstruida", 0, 1000000, 2);
    f.areaConstruida->setSuffix(QStringLiteral(" m²"));
    f.areaConstruida->setSpecialValueText(QString::fromUtf8(kSemValor));
    form->addRow(QStringLiteral("Área construída:"), f.areaConstruida);
    f.documento = criarCombo("reurbDocumento", Reurb::documentos());
    form->addRow(QStringLiteral("Documento da posse:"), f.documento);
    f.situacao = criarCombo("reurbSituacao", Reurb::situacoes());
    form->addRow(QStringLiteral("Situação da visita:"), f.situacao);
    f.obs = new QPlainTextEdit;
    f.obs->setObjectName(QStringLiteral("reurbObs"));
    f.obs->setFixedHeight(56);
    f.obs->setTabChangesFocus(true); // o Tab segue o formulário, não vira caractere
    form->addRow(QStringLiteral("Observações:"), f.obs);
    // The qualification block is appended after Observações, which is why the tab order goes from
    // f.obs to f.pessoa.
    construirQualificacao(form, f);
    return form;
}

QGroupBox* construirFicha(Estado& e)
{
    e.grupoFicha = new QGroupBox(QStringLiteral("Ficha do lote"));
    auto* layout = new QVBoxLayout(e.grupoFicha);
    // The long form scrolls inside the group. NoFocus keeps the scroll area itself out of the Tab
    // chain.
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    auto* conteudo = new QWidget;
    conteudo->setLayout(construirFormulario(e.ficha));
    rolagem->setWidget(conteudo);
    layout->addWidget(rolagem, 1);
    // Both pending-item labels sit below the scroll area, so they stay visible whatever part of
    // the form is scrolled into view.
    e.pendencias = new QLabel;
    e.pendencias->setObjectName(QStringLiteral("reurbPendencias"));
    e.pendencias->setWordWrap(true);
    e.pendencias->setTextFormat(Qt::RichText);
    layout->addWidget(e.pendencias);
    e.pendenciasCrf = new QLabel;
    e.pendenciasCrf->setObjectName(QStringLiteral("reurbPendenciasCrf"));
    e.pendenciasCrf->setWordWrap(true);
    layout->addWidget(e.pendenciasCrf);
    return e.grupoFicha;
}

QHBoxLayout* construirLgpd(Botoes& b)
{
    // The warning label uses the pending color, made legible against the current theme.
    auto* aviso = new QLabel(QStringLiteral(
        "<span style='color:%1'>⚠ LGPD:</span> o cadastro (CPF, renda, telefone) fica dentro do arquivo do "
        "desenho. Antes de mandar o desenho a terceiros, guarde o Excel e apague os dados pessoais.")
                                 .arg(MorvaneFerramentas::corLegivel(Reurb::kCorPendente)));
    aviso->setObjectName(QStringLiteral("reurbAvisoLgpd"));
    aviso->setWordWrap(true);
    aviso->setTextFormat(Qt::RichText);
    b.apagarPessoais = botao(QStringLiteral("Apagar dados pessoais do desenho..."), "reurbApagarPessoais");
    auto* linha = new QHBoxLayout;
    linha->addWidget(aviso, 1);
    linha->addWidget(b.apagarPessoais);
    return linha;
}

QHBoxLayout* construirRodape(Estado& e, Botoes& b)
{
    b.importar = botao(QStringLiteral("Importar CSV do campo..."), "reurbImportar",
                       QStringLiteral("Planilha da equipe de campo (CSV com ; ou ,): uma linha por lote, coluna Lote "
                                      "(ex.: Q-A L-01) e as colunas da ficha — os nomes das colunas são reconhecidos "
                                      "(nome, CPF, estado civil, renda...)"));
    b.modelo = botao(QStringLiteral("Planilha para o campo (CSV)..."), "reurbModelo",
                     QStringLiteral("CSV com todos os lotes e as colunas da ficha (já preenchidas com o que existe) "
                                    "para a equipe completar e devolver"));
    b.excel = botao(QStringLiteral("Excel..."), "reurbExcel");
    e.tema = new QComboBox;
    e.tema->setObjectName(QStringLiteral("reurbTema"));
    e.tema->addItems({QStringLiteral("Situação do cadastro"), QStringLiteral("Modalidade (S/E)"), QStringLiteral("Uso")});
    b.colorir = botao(QStringLiteral("Colorir mapa"), "reurbColorir");
    // The close button is created without an object name; conectar wires it to accept.
    b.fechar = botao(QStringLiteral("Fechar"), nullptr);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(b.importar);
    rodape->addWidget(b.modelo);
    rodape->addWidget(b.excel);
    rodape->addSpacing(16);
    rodape->addWidget(new QLabel(QStringLiteral("Mapa por:")));
    rodape->addWidget(e.tema);
    rodape->addWidget(b.colorir);
    rodape->addStretch();
    rodape->addWidget(b.fechar);
    return rodape;
}

// Sets the Tab chain in visual order: the top bar, the table, every ficha field, then the footer.
// It needs all the widgets, so construirDialogo calls it last.
void ordenarTab(const Estado& e, const Botoes& b)
{
    const Ficha& f = e.ficha;
    ReurbDialogo::ordemDeTab({e.camada,      e.busca,         e.limite,      e.salario,        e.tabela,
                              f.titular,     f.cpf,           f.rg,          f.estadoCivil,    f.conjuge,
                              f.cpfConjuge,  f.profissao,     f.telefone,    f.renda,          f.moradores,
                              f.endereco,    f.numero,        f.desde,       f.uso,            f.padrao,
                              f.areaConstruida, f.documento,  f.situacao,    f.obs,            f.pessoa,
                              f.cnpj,        f.nacionalidade, f.nascimento,  f.filiacao,       f.regimeBens,
                              f.dataCasamento, f.direitoReal, f.declaraSemImovel, f.declaraSemLegitimacao,
                              b.apagarPessoais,
                              b.importar,    b.modelo,        b.excel,       e.tema,           b.colorir,
                              b.fechar});
}

Botoes construirDialogo(Estado& e, const QStringList& camadas)
{
    // The dialog is parented to the main window and deleted on close. The Estado holds raw
    // pointers to its widgets, which only the connected lambdas use after that.
    e.dialogo = new QDialog(e.host->janelaPrincipal());
    e.dialogo->setAttribute(Qt::WA_DeleteOnClose);
    e.dialogo->setObjectName(QStringLiteral("reurbCadastroDialog"));
    e.dialogo->setWindowTitle(MorvaneFerramentas::tituloJanela(titulo()));
    // This minimum size is also the lower bound used by dimensionarPelaFonte.
    e.dialogo->setMinimumSize(1080, 700);
    // Renda, salário e áreas digitados e mostrados como no Brasil ("1.621,00").
    e.dialogo->setLocale(TextoBr::br());

    // Zero-initialized until construirLgpd and construirRodape fill in the button pointers.
    Botoes b{};
    auto* layout = new QVBoxLayout(e.dialogo);
    layout->addLayout(construirTopo(e, camadas));
    e.divisor = new QSplitter(Qt::Horizontal);
    e.tabela = construirTabela();
    e.divisor->addWidget(e.tabela);
    e.divisor->addWidget(construirFicha(e));
    // A 3:2 split between table and ficha is only the starting ratio; dimensionarPelaFonte sets
    // exact sizes at opening.
    e.divisor->setStretchFactor(0, 3);
    e.divisor->setStretchFactor(1, 2);
    layout->addWidget(e.divisor, 1);
    e.resumo = new QLabel;
    e.resumo->setObjectName(QStringLiteral("reurbResumo"));
    e.resumo->setWordWrap(true);
    e.resumo->setTextFormat(Qt::RichText);
    layout->addWidget(e.resumo);
    // Hidden until reconferir finds fichas whose lot is no longer in the drawing.
    e.semLote = new QLabel;
    e.semLote->setObjectName(QStringLiteral("reurbFichasSemLote"));
    e.semLote->setWordWrap(true);
    e.semLote->setTextFormat(Qt::RichText);
    e.semLote->hide();
    layout->addWidget(e.semLote);
    layout->addLayout(construirLgpd(b));
    layout->addLayout(construirRodape(e, b));
    ordenarTab(e, b);
    return b;
}

// --- Larguras pela fonte -------------------------------------------------------------

// Largura de coluna que mostra o texto inteiro: o texto na fonte da tabela e
// a margem que o estilo põe de cada lado da célula, mais a linha da grade.
int larguraDaCelula(const QTableWidget* t, const QString& texto)
{
    // Example: a focus-frame margin of 2 gives margem 3, so a 100 px text needs 100 + 6 + 1 = 107
    // px.
    const int margem = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    return t->fontMetrics().horizontalAdvance(texto) + 2 * margem + 1;
}

// As colunas medidas pelo que mostram, na fonte de quem abre (uma fonte do
// sistema maior não corta "não cadastrado" em "nã"). Lote, área e ocupante:
// o texto de mais letras; modalidade e situação, que se repetem muito: cada
// texto diferente, medido uma vez. Ocupante e situação têm teto; o resto do
// texto longo fica na dica da célula.
std::array<int, TotalColunas> largurasPeloConteudo(const QTableWidget* t)
{
    // Each column starts at its header's size hint, so no column ends up narrower than its header.
    std::array<int, TotalColunas> larguras{};
    std::array<int, TotalColunas> cabecalhos{};
    for (int c = 0; c < TotalColunas; ++c)
        larguras[size_t(c)] = cabecalhos[size_t(c)] = t->horizontalHeader()->sectionSizeHint(c);
    // Indexed by column 0..2. It keeps the text with the most characters rather than the widest in
    // pixels, so only one string per column is measured.
    std::array<QString, ColModalidade> maisLongo;
    // Index 0 holds modality texts and index 1 situation texts. They are seeded with the values a
    // row can show, so the width fits even before such a row exists.
    QSet<QString> repetidos[2] = {{QString::fromUtf8(kSemValor), Reurb::nomeModalidade(Reurb::ReurbS),
                                   Reurb::nomeModalidade(Reurb::ReurbE)},
                                  {QStringLiteral("não cadastrado"), QStringLiteral("lote vago"),
                                   QStringLiteral("completo")}};
    for (int r = 0; r < t->rowCount(); ++r) {
        for (int c = 0; c < ColModalidade; ++c) {
            const QTableWidgetItem* item = t->item(r, c);
            // Example: "Q-A L-01" (8 chars) replaces "L-1" (3 chars). Ties keep the first text
            // found.
            if (item && item->text().size() > maisLongo[size_t(c)].size())
                maisLongo[size_t(c)] = item->text();
        }
        for (int c : {ColModalidade, ColSituacao})
            if (const QTableWidgetItem* item = t->item(r, c))
                repetidos[c - ColModalidade].insert(item->text());
    }
    for (int c = 0; c < ColModalidade; ++c)
        larguras[size_t(c)] = std::max(larguras[size_t(c)], larguraDaCelula(t, maisLongo[size_t(c)]));
    for (int c : {ColModalidade, ColSituacao})
        for (const QString& texto : repetidos[c - ColModalidade])
            larguras[size_t(c)] = std::max(larguras[size_t(c)], larguraDaCelula(t, texto));
    // The cap is 60 average characters. Example: 7 px per character gives 420 px.
    const int teto = 60 * t->fontMetrics().averageCharWidth();
    for (int c : {ColOcupante, ColSituacao})
        larguras[size_t(c)] = std::min(larguras[size_t(c)], std::max(teto, cabecalhos[size_t(c)]));
    return larguras;
}

// Na abertura: as colunas pela fonte, a tabela com a largura que elas pedem
// e o diálogo com a tabela e a ficha lado a lado, sem passar da tela.
void dimensionarPelaFonte(Estado& e)
{
    QTableWidget* t = e.tabela;
    const std::array<int, TotalColunas> larguras = largurasPeloConteudo(t);
    // Starting width: the frame on both sides plus room for the vertical scroll bar. The column
    // widths are then added one by one.
    int tabela = 2 * t->frameWidth() + t->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < TotalColunas; ++c) {
        t->setColumnWidth(c, larguras[size_t(c)]);
        tabela += larguras[size_t(c)];
    }
    const QMargins margens = e.dialogo->layout()->contentsMargins();
    const int ficha = e.grupoFicha->sizeHint().width();
    // Dialog width wanted: table, splitter handle, the ficha's preferred width and the layout's
    // side margins.
    int largura = tabela + e.divisor->handleWidth() + ficha + margens.left() + margens.right();
    const int tela = e.dialogo->screen()->availableGeometry().width();
    // Upper bound is max(screen, minimum), so clamp always has lo ≤ hi. Example: minimum 1080 and
    // screen 1920 turn a wanted 2400 into 1920. With a 1000 px screen the result is 1080.
    largura = std::clamp(largura, e.dialogo->minimumWidth(), std::max(tela, e.dialogo->minimumWidth()));
    e.dialogo->resize(largura, std::max(e.dialogo->height(), e.dialogo->minimumHeight()));
    // Activating the layout now makes the splitter's width reflect the resize before setSizes
    // reads it.
    e.dialogo->layout()->activate();
    // A tabela fica com o que pede; a ficha, que rola, com o resto.
    const int total = e.divisor->width() - e.divisor->handleWidth();
    // Example: total 1400 and table 900 give {900, 500}. Total 800 gives {800, 0}, and the ficha
    // then scrolls.
    e.divisor->setSizes({std::min(tabela, total), std::max(0, total - tabela)});
}

// --- Tabela e ficha ----------------------------------------------------------------

const Reurb::Ocupante& fichaDe(const Estado& e, const QString& chave)
{
    // Lots without a ficha, and the empty key, get this shared empty Ocupante. The reference
    // returned for a real entry lives in e.cadastro and is valid only until that map changes.
    static const Reurb::Ocupante vazia;
    const auto it = e.cadastro.find(chave);
    return it != e.cadastro.end() ? it->second : vazia;
}

// A cor legível de cada situação, calculada uma vez por preenchimento: o
// contraste pede potências, e em 100 mil linhas pesava mais que os itens.
using CoresLegiveis = QHash<QRgb, QColor>;

// Looks up by the color's rgba. On a miss it computes PluginTema::legivel once and stores it in
// the caller's cache.
QColor corLegivel(CoresLegiveis& cores, const QColor& cor)
{
    auto it = cores.constFind(cor.rgba());
    if (it == cores.constEnd())
        it = cores.insert(cor.rgba(), PluginTema::legivel(cor));
    return *it;
}

void preencherLinha(const Estado& e, int linha, size_t indice, CoresLegiveis& cores)
{
    // indice is a position in e.lotes, not a table row. Callers pass it from the visible list or
    // from kPapelLote after a bounds check.
    const Reurb::ReurbLote& lote = e.lotes[indice];
    const Reurb::Ocupante& o = fichaDe(e, lote.chave);
    auto* chave = new QTableWidgetItem(lote.chave);
    // The key goes into the item's data as well as its text; chaveAtual reads the data. kPapelLote
    // distinguishes two lots that share a label.
    chave->setData(Qt::UserRole, lote.chave);
    chave->setData(kPapelLote, qulonglong(indice));
    e.tabela->setItem(linha, ColLote, chave);
    auto* area = new QTableWidgetItem(TextoBr::numero(lote.area, 2));
    area->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e.tabela->setItem(linha, ColArea, area);
    e.tabela->setItem(linha, ColOcupante, new QTableWidgetItem(o.titular));
    e.tabela->setItem(linha, ColModalidade,
                      new QTableWidgetItem(Reurb::nomeModalidade(Reurb::modalidade(o, configDaTela(e)))));
    // The situation takes the latest conferência into account, so repeated CPFs or keys change the
    // text and color.
    const Reurb::SituacaoLote s = Reurb::situacaoConferida(lote.chave, o, e.conferencia);
    auto* situacao = new QTableWidgetItem(s.texto);
    situacao->setToolTip(s.texto);
    situacao->setForeground(corLegivel(cores, s.cor));
    e.tabela->setItem(linha, ColSituacao, situacao);
}

void atualizarResumo(const Estado& e)
{
    const Reurb::ContagemCadastro contagem =
        Reurb::contarCadastro(Reurb::chavesDosLotes(e.lotes), e.cadastro, configDaTela(e), &e.conferencia);
    e.resumo->setText(MorvaneFerramentas::resumoDoCadastro(int(e.lotes.size()), contagem));
}

// O texto só é reescrito quando muda o que fica guardado: um espaço no fim
// (antes da próxima palavra) e o cursor de quem está digitando sobrevivem.
void mostrarTexto(QLineEdit* campo, const QString& valor)
{
    // Example: the field holds "João " while the stored value is "João". They compare equal, so
    // the trailing space the user just typed is kept.
    if (campo->text().trimmed() != valor)
        campo->setText(valor);
}

void mostrarTexto(QComboBox* combo, const QString& valor)
{
    if (combo->currentText().trimmed() != valor)
        combo->setCurrentText(valor);
}

void mostrarTexto(QPlainTextEdit* campo, const QString& valor)
{
    if (campo->toPlainText().trimmed() != valor)
        campo->setPlainText(valor);
}

// setValue reformata o texto mesmo sem mudança: "8" viraria "8,00" no meio da digitação.
template <typename Caixa, typename Valor>
void mostrarNumero(Caixa* caixa, Valor valor)
{
    if (caixa->value() != valor)
        caixa->setValue(valor);
}

// Called by carregarFicha with e.carregando set. Signals fired by these setters then reach
// salvarFicha and return without saving.
void mostrarFicha(Ficha& f, const Reurb::Ocupante& o)
{
    mostrarTexto(f.titular, o.titular);
    mostrarTexto(f.cpf, o.cpf);
    mostrarTexto(f.rg, o.rg);
    mostrarTexto(f.estadoCivil, o.estadoCivil);
    mostrarTexto(f.conjuge, o.conjuge);
    mostrarTexto(f.cpfConjuge, o.cpfConjuge);
    mostrarTexto(f.profissao, o.profissao);
    mostrarTexto(f.telefone, o.telefone);
    mostrarNumero(f.renda, o.renda);
    mostrarNumero(f.moradores, o.moradores);
    mostrarTexto(f.endereco, o.endereco);
    mostrarTexto(f.numero, o.numero);
    mostrarNumero(f.desde, o.ocupaDesde);
    mostrarTexto(f.uso, o.uso);
    mostrarTexto(f.padrao, o.padrao);
    mostrarNumero(f.areaConstruida, o.areaConstruida);
    mostrarTexto(f.documento, o.documento);
    mostrarTexto(f.situacao, o.situacao);
    mostrarTexto(f.obs, o.obs);
    mostrarTexto(f.pessoa, o.pessoa);
    mostrarTexto(f.cnpj, o.cnpj);
    mostrarTexto(f.nacionalidade, o.nacionalidade);
    mostrarTexto(f.nascimento, o.nascimento);
    mostrarTexto(f.filiacao, o.filiacao);
    mostrarTexto(f.regimeBens, o.regimeBens);
    mostrarTexto(f.dataCasamento, o.dataCasamento);
    mostrarTexto(f.direitoReal, o.direitoReal);
    mostrarTexto(f.declaraSemImovel, o.declaraSemImovel);
    mostrarTexto(f.declaraSemLegitimacao, o.declaraSemLegitimacao);
}

void lerFicha(const Ficha& f, Reurb::Ocupante& o)
{
    // Text is trimmed and CPFs go through formatarCpf, so what is stored can differ from what was
    // typed. recarregarFicha then shows the stored form.
    o.titular = f.titular->text().trimmed();
    o.cpf = Reurb::formatarCpf(f.cpf->text());
    o.rg = f.rg->text().trimmed();
    o.estadoCivil = f.estadoCivil->currentText().trimmed();
    o.conjuge = f.conjuge->text().trimmed();
    o.cpfConjuge = Reurb::formatarCpf(f.cpfConjuge->text());
    o.profissao = f.profissao->text().trimmed();
    o.telefone = f.telefone->text().trimmed();
    // Spin box values are stored as they are, so 0 (shown as kSemValor) is saved as 0.
    o.renda = f.renda->value();
    o.moradores = f.moradores->value();
    o.endereco = f.endereco->text().trimmed();
    o.numero = f.numero->text().trimmed();
    o.ocupaDesde = f.desde->value();
    o.uso = f.uso->currentText().trimmed();
    o.padrao = f.padrao->currentText().trimmed();
    o.areaConstruida = f.areaConstruida->value();
    o.documento = f.documento->currentText().trimmed();
    o.situacao = f.situacao->currentText().trimmed();
    o.obs = f.obs->toPlainText().trimmed();
    // Os campos novos passam pelas regras da ficha (CNPJ e datas formatados).
    const auto definir = [&o](const char* chave, const QString& texto) { Reurb::definirTexto(o, chave, texto); };
    definir("pessoa", f.pessoa->currentText());
    definir("cnpj", f.cnpj->text());
    definir("nacionalidade", f.nacionalidade->text());
    definir("nascimento", f.nascimento->text());
    definir("filiacao", f.filiacao->text());
    definir("regimeBens", f.regimeBens->currentText());
    definir("dataCasamento", f.dataCasamento->text());
    definir("direitoReal", f.direitoReal->currentText());
    definir("declaraSemImovel", f.declaraSemImovel->currentText());
    definir("declaraSemLegitimacao", f.declaraSemLegitimacao->currentText());
}

// Depois de gravar: a ficha recarregada mostra o CPF formatado, os selos e o
// cônjuge liberado; cursor e foco voltam para onde estavam.
void recarregarFicha(Estado& e)
{
    Ficha& f = e.ficha;
    // Cursor positions are saved because carregarFicha may rewrite the CPF and observation texts,
    // which would move the cursors.
    const int cursorCpf = f.cpf->cursorPosition();
    const int cursorCpfConjuge = f.cpfConjuge->cursorPosition();
    const int cursorObs = f.obs->textCursor().position();
    // QPointer turns null if the focused widget is destroyed before the reload, so focus is
    // restored only when it still exists.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    carregarFicha(e);
    f.cpf->setCursorPosition(cursorCpf);
    f.cpfConjuge->setCursorPosition(cursorCpfConjuge);
    QTextCursor c = f.obs->textCursor();
    // Clamped to the new text length. Example: the cursor was at 40 but the trimmed text now has
    // 35 characters, so it goes to 35.
    c.setPosition(std::min(cursorObs, int(f.obs->toPlainText().size())));
    f.obs->setTextCursor(c);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

void salvarFicha(const EstadoPtr& e)
{
    // Skips saves caused by the code itself filling the widgets (mostrarFicha, mostrarLinhas).
    if (e->carregando)
        return;
    const QString chave = chaveAtual(*e);
    // No current row, for example after a search with no results, means there is nothing to save
    // into.
    if (chave.isEmpty())
        return;
    // operator[] creates the entry on first edit, so a lot without a ficha gets one as soon as any
    // field changes.
    lerFicha(e->ficha, e->cadastro[chave]);
    // The whole cadastro is serialized to JSON and written into the drawing on every change.
    gravarNoDesenho(*e);
    // Um CPF mudado aqui pode repetir (ou deixar de repetir) o de outra linha.
    if (reconferir(*e)) {
        mostrarLinhas(*e);
        atualizarResumo(*e);
        // Deferred with a zero-delay timer so the reload runs after the current signal handler
        // returns. Using the table as context drops the call if the table is destroyed first.
        QTimer::singleShot(0, e->tabela, [e] { recarregarFicha(*e); });
        return;
    }
    // When the warnings did not change, only the current row is refreshed. Its lot is found
    // through kPapelLote because filtered rows do not line up with positions in e.lotes.
    const int linha = e->tabela->currentRow();
    const size_t indice = e->tabela->item(linha, kColunaChave)->data(kPapelLote).toULongLong();
    CoresLegiveis cores;
    if (indice < e->lotes.size())
        preencherLinha(*e, linha, indice, cores);
    atualizarResumo(*e);
    QTimer::singleShot(0, e->tabela, [e] { recarregarFicha(*e); });
}

void trocarCamada(Estado& e)
{
    // The chosen layer is saved in the settings before the lots are re-read from it.
    Configuracoes::gravar(Configuracoes::kCamadaLotes, e.camada->currentText());
    e.lotes = Reurb::reurbLotes(*e.desenho, e.camada->currentText());
    // migrarChaves runs on the new lot list before the table is filled, so the rows show the
    // fichas under their current keys.
    Reurb::migrarChaves(e.cadastro, e.lotes);
    preencherTabela(e);
    carregarFicha(e);
}

// --- Conexões ---------------------------------------------------------------------

void conectarFicha(const EstadoPtr& e)
{
    // Line edits save on editingFinished (Enter or leaving the field). Combos, spin boxes and
    // observations save on every change, so each keystroke in Observações rewrites the drawing.
    QDialog* d = e->dialogo;
    const Ficha& f = e->ficha;
    auto salvar = [e] { salvarFicha(e); };
    for (QLineEdit* campo : {f.titular, f.cpf, f.rg, f.conjuge, f.cpfConjuge, f.profissao, f.telefone, f.endereco,
                             f.numero, f.cnpj, f.nacionalidade, f.nascimento, f.filiacao, f.dataCasamento})
        QObject::connect(campo, &QLineEdit::editingFinished, d, salvar);
    for (QComboBox* combo : {f.estadoCivil, f.uso, f.padrao, f.documento, f.situacao, f.pessoa, f.regimeBens,
                             f.direitoReal, f.declaraSemImovel, f.declaraSemLegitimacao})
        QObject::connect(combo, &QComboBox::currentTextChanged, d, salvar);
    for (CaixaNumero* s : {f.renda, f.areaConstruida})
        QObject::connect(s, &QDoubleSpinBox::valueChanged, d, salvar);
    for (QSpinBox* s : {f.moradores, f.desde})
        QObject::connect(s, &QSpinBox::valueChanged, d, salvar);
    QObject::connect(f.obs, &QPlainTextEdit::textChanged, d, salvar);
}

void conectar(const EstadoPtr& e, const Botoes& b)
{
    QDialog* d = e->dialogo;
    conectarFicha(e);
    // The guard ignores the row changes that mostrarLinhas causes while rebuilding. Its final
    // setCurrentCell runs after the flag is cleared and can load the ficha through this
    // connection.
    QObject::connect(e->tabela, &QTableWidget::currentCellChanged, d, [e] {
        if (!e->carregando)
            carregarFicha(*e);
    });
    // A busca não muda o cadastro: a conferência e o resumo ficam como estão.
    QObject::connect(e->busca, &QLineEdit::textChanged, d, [e] { mostrarLinhas(*e); });
    // Limit and salary change every row's modality, so the table is refilled after the values are
    // saved.
    for (CaixaNumero* s : {e->limite, e->salario})
        QObject::connect(s, &QDoubleSpinBox::editingFinished, d, [e] {
            salvarLimites(*e);
            preencherTabela(*e);
        });
    QObject::connect(e->camada, &QComboBox::currentIndexChanged, d, [e] { trocarCamada(*e); });
    // A rejected number is only reported in the status bar; the box keeps its previous value.
    for (CaixaNumero* s : {e->limite, e->salario, e->ficha.renda, e->ficha.areaConstruida})
        QObject::connect(s, &CaixaNumero::numeroRecusado, d,
                         [e](const QString& mensagem) { e->host->mensagemStatus(QStringLiteral("Cadastro — ") + mensagem); });
    QObject::connect(b.apagarPessoais, &QPushButton::clicked, d, [e] { apagarDadosPessoais(*e); });
    QObject::connect(b.importar, &QPushButton::clicked, d, [e] { importarCampo(*e); });
    QObject::connect(b.modelo, &QPushButton::clicked, d, [e] { exportarCampo(*e); });
    QObject::connect(b.excel, &QPushButton::clicked, d, [e] { exportarExcel(*e); });
    QObject::connect(b.colorir, &QPushButton::clicked, d, [e] { colorirMapa(*e); });
    QObject::connect(b.fechar, &QPushButton::clicked, d, &QDialog::accept);
    // The limits are saved again when the dialog closes, however it was closed.
    QObject::connect(d, &QDialog::finished, d, [e] { salvarLimites(*e); });
}

} // namespace

// --- Partes divididas com as ações ----------------------------------------------------

QString chaveAtual(const Estado& e)
{
    // Returns the key stored in the item's data, or an empty string when there is no current row
    // or no item.
    const int linha = e.tabela->currentRow();
    const QTableWidgetItem* item = linha >= 0 ? e.tabela->item(linha, kColunaChave) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Braces follow Config's member order: salary first, then limit.
Reurb::Config configDaTela(const Estado& e) { return {e.salario->value(), e.limite->value()}; }

void gravarNoDesenho(const Estado& e)
{
    e.desenho->gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro), Reurb::paraJson(e.cadastro));
}

bool reconferir(Estado& e)
{
    // Only the warnings are compared to decide whether visible rows need redrawing. The orphan
    // label is updated every time, and hidden when the text is empty.
    Reurb::Conferencia nova = Reurb::conferir(Reurb::chavesDosLotes(e.lotes), e.cadastro);
    const bool mudou = nova.avisos != e.conferencia.avisos;
    e.conferencia = std::move(nova);
    const QString orfas = MorvaneFerramentas::textoFichasSemLote(Reurb::fichasSemLote(e.cadastro, e.chavesDoDesenho));
    e.semLote->setText(orfas);
    e.semLote->setVisible(!orfas.isEmpty());
    return mudou;
}

// Returns false when the user cancels during the row fill; the summary is then left untouched.
bool preencherTabela(Estado& e, const Loteamento::AoAvancar& aoAvancar)
{
    reconferir(e);
    if (!mostrarLinhas(e, aoAvancar))
        return false;
    atualizarResumo(e);
    return true;
}

bool mostrarLinhas(Estado& e, const Loteamento::AoAvancar& aoAvancar)
{
    // The current key is captured before the rows are cleared, so the same lot can be selected
    // again afterwards.
    const QString lembrada = chaveAtual(e);
    const QString filtro = e.busca->text().trimmed();
    std::vector<size_t> visiveis;
    visiveis.reserve(e.lotes.size());
    for (size_t i = 0; i < e.lotes.size(); ++i) {
        const Reurb::ReurbLote& lote = e.lotes[i];
        if (MorvaneFerramentas::loteNaBusca(lote.chave, fichaDe(e, lote.chave).titular, filtro))
            visiveis.push_back(i);
    }

    // Setting carregando suppresses saving and ficha loading while items are replaced.
    e.carregando = true;
    // Uma tecla da busca refaz a tabela inteira: sem redesenhar linha a linha.
    e.tabela->setUpdatesEnabled(false);
    // Dropping to zero rows deletes every old item before the new row count is set.
    e.tabela->setRowCount(0);
    e.tabela->setRowCount(int(visiveis.size()));
    // Chaves repetidas (dois lotes com o mesmo rótulo): fica a primeira linha.
    int alvo = -1;
    CoresLegiveis cores;
    const qint64 total = qint64(visiveis.size());
    for (int linha = 0; linha < int(visiveis.size()); ++linha) {
        // On cancel, updates and the flag are restored and false is returned, leaving the table
        // partly filled.
        if (!Loteamento::avancar(aoAvancar, linha, total)) {
            e.tabela->setUpdatesEnabled(true);
            e.carregando = false;
            return false;
        }
        const size_t indice = visiveis[size_t(linha)];
        preencherLinha(e, linha, indice, cores);
        // Example: visible keys A, B, B with lembrada = B give alvo 1, so the first matching row
        // wins.
        if (alvo < 0 && e.lotes[indice].chave == lembrada)
            alvo = linha;
    }
    e.tabela->setUpdatesEnabled(true);
    e.carregando = false;
    // If the remembered lot is filtered out or gone, alvo stays −1 and the first row becomes
    // current.
    if (e.tabela->rowCount() > 0)
        e.tabela->setCurrentCell(std::max(alvo, 0), kColunaChave);
    else
        carregarFicha(e); // nada na busca: a ficha fica vazia e travada
    return true;
}

void carregarFicha(Estado& e)
{
    const QString chave = chaveAtual(e);
    e.grupoFicha->setTitle(chave.isEmpty() ? QStringLiteral("Ficha do lote") : QStringLiteral("Ficha do lote ") + chave);
    // With no current key, the whole ficha is disabled so nothing can be typed into a lot-less
    // form.
    e.grupoFicha->setEnabled(!chave.isEmpty());
    const Reurb::Ocupante& o = fichaDe(e, chave);
    e.carregando = true;
    mostrarFicha(e.ficha, o);
    e.carregando = false;

    // Returns a copy of the list of other lots that share this lot's CPF, or an empty list.
    const auto repetidos = [&](const std::map<QString, QList<QString>>& mapa) {
        const auto it = mapa.find(chave);
        return it != mapa.end() ? it->second : QList<QString>();
    };
    e.ficha.seloCpf->setText(MorvaneFerramentas::seloCpf(o.cpf, repetidos(e.conferencia.cpfRepetido)));
    e.ficha.seloCpfConjuge->setText(
        MorvaneFerramentas::seloCpf(o.cpfConjuge, repetidos(e.conferencia.cpfConjugeRepetido)));
    // Pessoa jurídica: CNPJ no lugar do CPF, sem estado civil nem cônjuge.
    const bool juridica = Reurb::pessoaJuridica(o);
    // Example: a legal entity disables every spouse field whatever the civil status. A natural
    // person enables them only when Reurb::casado accepts the status.
    const bool casado = !juridica && Reurb::casado(o.estadoCivil);
    e.ficha.conjuge->setEnabled(casado);
    e.ficha.cpfConjuge->setEnabled(casado);
    e.ficha.regimeBens->setEnabled(casado);
    e.ficha.dataCasamento->setEnabled(casado);
    e.ficha.cnpj->setEnabled(juridica);
    e.ficha.cpf->setEnabled(!juridica);
    e.ficha.estadoCivil->setEnabled(!juridica);
    e.ficha.seloCnpj->setText(MorvaneFerramentas::seloCnpj(o.cnpj));
    const Reurb::SituacaoLote s = Reurb::situacaoConferida(chave, o, e.conferencia);
    // The situation text is HTML-escaped because it goes inside rich text, in the same legible
    // color as the row.
    e.pendencias->setText(QStringLiteral("<span style='color:%1'><b>%2</b></span>")
                              .arg(PluginTema::legivel(s.cor).name(), s.texto.toHtmlEscaped()));
    e.pendenciasCrf->setText(MorvaneFerramentas::textoPendenciasCrf(o, configDaTela(e)));
}

} // namespace CadastroOcupantes

void morvaneCadastro(ZundaHost* host)
{
    using namespace CadastroOcupantes;
    // desenhoOuAviso returns null when there is no drawing, and the tool then stops.
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, titulo());
    if (!desenho)
        return;
    const QStringList camadas =
        MorvaneFerramentas::camadasDePoligonos(*desenho, MorvaneFerramentas::FiltroCamadas::SemMapa);
    // Without any polygon layer the tool explains how to create lots and returns before building
    // the dialog.
    if (camadas.isEmpty()) {
        host->informacao(nullptr, titulo(),
                         QStringLiteral("Não há lotes (polígonos fechados) no desenho.\n\nUse Dividir Quadra em Lotes "
                                        "ou desenhe os lotes como polilinhas fechadas, com o rótulo dentro (ex.: Q-A "
                                        "L-01)."));
        return;
    }
    // Shared ownership: every connected lambda holds a copy, so the state lives as long as the
    // dialog's connections.
    auto e = std::make_shared<Estado>();
    e->host = host;
    e->desenho = desenho;
    const Botoes botoes = construirDialogo(*e, camadas);
    // The cadastro is read from the drawing's module data after the widgets exist; conectar then
    // wires them to it.
    e->cadastro = Reurb::deJson(desenho->lerDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro)));
    conectar(e, botoes);
    e->lotes = Reurb::reurbLotes(*desenho, e->camada->currentText());
    // Keys of all lots in the drawing, used by reconferir to list fichas with no lot.
    e->chavesDoDesenho = Reurb::chavesDoDesenho(*desenho, camadas, e->camada->currentText(), e->lotes);
    Reurb::migrarChaves(e->cadastro, e->lotes);
    {
        // Num núcleo de dezenas de milhares de lotes a tabela demora: a barra
        // aparece e o Cancelar desiste de abrir, sem mudar nada no desenho.
        MorvaneFerramentas::Progresso progresso(host->janelaPrincipal(), QStringLiteral("Abrindo o cadastro..."));
        // The progress object lives only in this block, so its bar closes before the dialog is
        // shown.
        if (!preencherTabela(*e, progresso.aoAvancar())) {
            // Deleting the dialog also removes its connections and the copies of e they held.
            delete e->dialogo;
            host->mensagemStatus(QStringLiteral("Cadastro — abertura cancelada."));
            return;
        }
    }
    // Loads the ficha for the selected row and sets its title, badges and enabled fields.
    carregarFicha(*e);
    // Sizing comes after filling because the column widths measure the rows' contents.
    dimensionarPelaFonte(*e);
    host->exibirDialogo(e->dialogo);
}

// --- Decisões sem widgets ------------------------------------------------------

namespace MorvaneFerramentas {

QString seloCpf(const QString& cpf, const QList<QString>& repetidoEm)
{
    // Checks run in order: empty → no badge; invalid → "inválido" even if the CPF is also
    // repeated; repeated → the list of lots; otherwise "válido".
    if (cpf.trimmed().isEmpty())
        return QString();
    if (!Reurb::cpfValido(cpf))
        return QStringLiteral("<span style='color:%1'>✖ inválido</span>").arg(MorvaneFerramentas::corLegivel(Reurb::kCorErro));
    if (!repetidoEm.isEmpty())
        return QStringLiteral("<span style='color:%1'>✖ repetido em %2</span>")
            .arg(MorvaneFerramentas::corLegivel(Reurb::kCorErro), repetidoEm.join(QStringLiteral(", ")).toHtmlEscaped());
    return QStringLiteral("<span style='color:%1'>✔ válido</span>").arg(MorvaneFerramentas::corLegivel(Reurb::kCorOk));
}

QString seloCnpj(const QString& cnpj)
{
    // An empty CNPJ shows no badge; otherwise the badge is valid or invalid depending on
    // Reurb::cnpjValido alone.
    if (cnpj.trimmed().isEmpty())
        return QString();
    if (Reurb::cnpjValido(cnpj))
        return QStringLiteral("<span style='color:%1'>✔ válido</span>").arg(MorvaneFerramentas::corLegivel(Reurb::kCorOk));
    return QStringLiteral("<span style='color:%1'>✖ inválido</span>").arg(MorvaneFerramentas::corLegivel(Reurb::kCorErro));
}

QString textoPendenciasCrf(const Reurb::Ocupante& o, const Reurb::Config& config)
{
    // Empty fichas and vacant lots never list CRF pending items.
    if (Reurb::vazio(o) || Reurb::loteVagoEmQualquerEscrita(o))
        return QString();
    const QList<QString> falta = Reurb::pendenciasParaCrf(o, config);
    return falta.isEmpty() ? QString() : QStringLiteral("Para a listagem da CRF falta: ") + falta.join(QStringLiteral(", "));
}

QString textoFichasSemLote(const QList<QString>& chaves)
{
    // An empty list gives an empty string, which makes reconferir hide the label.
    if (chaves.isEmpty())
        return QString();
    return QStringLiteral("<span style='color:%1'>⚠ %2 ficha(s) sem lote no desenho (guardadas, não apagadas): "
                          "%3</span>")
        .arg(MorvaneFerramentas::corLegivel(Reurb::kCorErro))
        .arg(chaves.size())
        .arg(chaves.join(QStringLiteral(", ")).toHtmlEscaped());
}

bool loteNaBusca(const QString& chave, const QString& titular, const QString& busca)
{
    // An empty search matches every lot. Otherwise it is a case-insensitive substring test on key
    // or holder, e.g. "l-01" matches "Q-A L-01".
    return busca.isEmpty() || chave.contains(busca, Qt::CaseInsensitive) || titular.contains(busca, Qt::CaseInsensitive);
}

QString resumoDoCadastro(int lotes, const Reurb::ContagemCadastro& c)
{
    // Each single-argument arg fills the lowest remaining placeholder, %1 to %7 in turn. The last
    // call, with two arguments, fills %8 and %9 with the OK and pending colors.
    return QStringLiteral("<b>%1 lotes</b> · <span style='color:%8'><b>%2 completos</b></span> · "
                          "<span style='color:%9'>%3 com pendência</span> · %4 não cadastrados · "
                          "%5 vagos · REURB-S: %6 · REURB-E: %7")
        .arg(lotes)
        .arg(c.completos)
        .arg(c.comPendencia)
        .arg(c.naoCadastrados)
        .arg(c.vagos)
        .arg(c.reurbS)
        .arg(c.reurbE)
        .arg(MorvaneFerramentas::corLegivel(Reurb::kCorOk), MorvaneFerramentas::corLegivel(Reurb::kCorPendente));
}

} // namespace MorvaneFerramentas
