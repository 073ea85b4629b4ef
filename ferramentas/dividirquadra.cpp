// Dividir Quadra em Lotes: o usuário clica na quadra em cima da rua, ajusta a
// divisão num diálogo que não bloqueia (com a prévia no desenho a cada
// mudança) e "Aplicar" escreve os lotes e os números. Nada vai para o desenho
// nem para as configurações antes de "Aplicar".
#include "ferramentas/ferramentas.h"

#include "ferramentas/dividirquadra.h"

#include "ferramentas/caixanumero.h"
#include "ferramentas/comum.h"
#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"
#include "memorial/lotememorial.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"
#include "module/projeto.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QTableWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Loteamento::Parametros;
using Pontos = std::vector<QPointF>;

constexpr char kTitulo[] = "Dividir Quadra em Lotes";
constexpr char kCancelado[] = "Dividir Quadra — cancelado.";
constexpr char kCamadaNumeracao[] = "LOTES - NUMERAÇÃO";
// Hachura dos lotes fora da regra aplicados (modo REURB); refeita a cada Aplicar.
constexpr char kCamadaForaDaRegra[] = "LOTES - FORA DA REGRA";
constexpr char kCorForaDaRegra[] = "#e53935";
// Campos dos dados do trabalho no desenho (Projeto::lerDados).
constexpr char kCampoZonas[] = "zonasLote";
constexpr char kCampoZona[] = "zonaLote";
constexpr char kCampoReurb[] = "reurbLote";
constexpr char kCorLotes[] = "#ffb84d";
constexpr char kCorNumeracao[] = "#ffe0b2";
constexpr char kSufixoArea[] = " m²";
constexpr char kSufixoMetro[] = " m";

using Loteamento::ModoDivisao;

constexpr int kDigitosLote = 2;
constexpr int kLarguraMinima = 460;
constexpr int kMaximoQuadra = 8;

// Altura dos números: o nome mais longo ocupa 85 % da menor frente, com a
// letra estimada em 0,78 da altura; nunca maior que 0,11·√(menor área).
constexpr double kOcupacaoFrente = 0.85;
constexpr double kLarguraLetra = 0.78;
constexpr double kFatorArea = 0.11;
constexpr double kAlturaSemFrente = 3;
constexpr double kAlturaMinima = 0.4;
constexpr double kAlturaMaxima = 3;
constexpr double kSentinela = 1e300;
constexpr double kDeslocamentoTexto = 0.75;
constexpr double kFatorAlturaArea = 0.8;

using Configuracoes::kCamadaDosLotes;
using MorvaneFerramentas::u8;

// O que o diálogo lembra entre uma divisão e outra.
struct Lembrado {
    Parametros parametros;
    bool escreverArea = true;
    QString quadraProposta;
    // Do desenho: as zonas, a escolhida e o modo REURB.
    std::vector<Loteamento::Zona> zonas;
    int zona = 0;
    bool reurb = false;
};

// Estado de uma divisão, dividido pelos tratadores do diálogo.
struct Divisao {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    Loteamento::Contorno quadra; // aberta, com os bojos quando o desenho tem arcos
    Parametros parametros;
    Loteamento::Resultado resultado;
    QStringList nomes;
    std::vector<Loteamento::Contorno> vias; // sistema viário do desenho
    QStringList quadrasUsadas;              // QuadrasDoDesenho, em maiúsculas
    int lotesDentro = 0;                    // lotes já desenhados dentro da quadra

    QPointer<QDialog> dialogo;
    QPointer<QLabel> cabecalho;
    QPointer<QLabel> resumo;
    QPointer<QPushButton> trocarFrente;
    QPointer<QPushButton> inverter;
    QPointer<QButtonGroup> modos;
    QPointer<QDoubleSpinBox> frente;
    QPointer<QSpinBox> quantidade;
    QPointer<QDoubleSpinBox> area;
    QPointer<QCheckBox> duasFileiras;
    QPointer<QLineEdit> nomeQuadra;
    QPointer<QSpinBox> inicio;
    QPointer<QCheckBox> escreverArea;
    QPointer<QDoubleSpinBox> areaMinima;
    QPointer<QDoubleSpinBox> frenteMinima;
    QPointer<QComboBox> sobra;
    QPointer<QTableWidget> zonas;
    QPointer<QPushButton> novaZona;
    QPointer<QPushButton> removerZona;
    QPointer<QCheckBox> reurb;
    QPointer<QLabel> aviso;
    QPointer<QDialogButtonBox> botoes;
    QPointer<QPushButton> aplicar;
};

// Os mínimos da zona padrão de um desenho sem zonas vêm da configuração global.
std::vector<Loteamento::Zona> zonasDoDesenho(const QJsonObject& dados, const Parametros& global)
{
    const QJsonValue guardadas = dados.value(QLatin1String(kCampoZonas));
    if (guardadas.isArray())
        return Loteamento::zonasDeJson(guardadas.toArray());
    Loteamento::Zona padrao;
    padrao.areaMinima = global.areaMinima;
    padrao.frenteMinima = global.frenteMinima;
    return {padrao};
}

Lembrado lerLembrado(const ZundaDesenho& desenho, const QStringList& quadrasUsadas)
{
    using namespace Configuracoes;
    const QSettings s = morvaneSettings();
    Lembrado l;
    l.parametros.modo = MorvaneFerramentas::modoLembrado(ler(s, kModo));
    l.parametros.frente = ler(s, kFrente);
    l.parametros.quantidade = ler(s, kQuantidade);
    l.parametros.area = ler(s, kArea);
    l.parametros.duasFileiras = ler(s, kDuasFileiras);
    l.parametros.areaMinima = ler(s, kAreaMinima);
    l.parametros.frenteMinima = ler(s, kFrenteMinima);
    l.parametros.sobra = MorvaneFerramentas::sobraLembrada(ler(s, kSobra));
    l.escreverArea = ler(s, kEscreverArea);
    const QJsonObject dados = Projeto::lerDados(desenho);
    // A última quadra guardada neste desenho; a global (de outro trabalho) só
    // semeia um desenho que ainda não tem quadra nenhuma.
    const QJsonValue guardada = dados.value(Projeto::campo(kUltimaQuadra));
    const QString ultima = guardada.isString() ? guardada.toString()
                           : quadrasUsadas.isEmpty() ? Projeto::texto(dados, kUltimaQuadra)
                                                     : QString();
    l.quadraProposta = MorvaneFerramentas::quadraProposta(quadrasUsadas, ultima);
    l.zonas = zonasDoDesenho(dados, l.parametros);
    const QString zona = dados.value(QLatin1String(kCampoZona)).toString();
    for (std::size_t i = 0; i < l.zonas.size(); ++i)
        if (l.zonas[i].nome == zona)
            l.zona = int(i);
    l.reurb = dados.value(QLatin1String(kCampoReurb)).toBool(false);
    return l;
}

std::vector<Loteamento::Zona> zonasDaTabela(const Divisao& d);
int zonaAtual(const Divisao& d);

void gravarLembrado(const Divisao& d)
{
    using namespace Configuracoes;
    QSettings s = morvaneSettings();
    gravar(s, kModo, int(d.parametros.modo));
    gravar(s, kFrente, d.parametros.frente);
    gravar(s, kQuantidade, d.parametros.quantidade);
    gravar(s, kArea, d.parametros.area);
    gravar(s, kDuasFileiras, d.parametros.duasFileiras);
    gravar(s, kAreaMinima, d.parametros.areaMinima);
    gravar(s, kFrenteMinima, d.parametros.frenteMinima);
    gravar(s, kSobra, int(d.parametros.sobra));
    gravar(s, kEscreverArea, d.escreverArea->isChecked());

    // Zonas, a escolhida, o modo REURB e a última quadra ficam no desenho.
    QJsonObject dados = Projeto::lerDados(*d.desenho);
    const std::vector<Loteamento::Zona> zonas = zonasDaTabela(d);
    dados.insert(QLatin1String(kCampoZonas), Loteamento::zonasParaJson(zonas));
    dados.insert(QLatin1String(kCampoZona), zonas[std::size_t(zonaAtual(d))].nome);
    dados.insert(QLatin1String(kCampoReurb), d.reurb->isChecked());
    const QString quadra = d.nomeQuadra->text().trimmed();
    if (!quadra.isEmpty())
        Projeto::definir(dados, kUltimaQuadra, quadra);
    Projeto::gravarDados(*d.desenho, dados);
}

// Lê "12.5" e "12,5" do mesmo jeito (a regra única dos números).
QDoubleSpinBox* caixaDecimal(const char* nome, double minimo, double maximo, const char* sufixo, double valor)
{
    auto* caixa = new CaixaNumero;
    caixa->setObjectName(nome);
    caixa->setRange(minimo, maximo);
    caixa->setDecimals(2);
    caixa->setSuffix(u8(sufixo));
    caixa->setValue(valor);
    return caixa;
}

QSpinBox* caixaInteira(const char* nome, int minimo, int maximo, int valor)
{
    auto* caixa = new QSpinBox;
    caixa->setObjectName(nome);
    caixa->setRange(minimo, maximo);
    caixa->setValue(valor);
    return caixa;
}

QRadioButton* opcaoModo(Divisao& d, const char* texto, const char* nome, ModoDivisao modo, ModoDivisao lembrado)
{
    auto* opcao = new QRadioButton(u8(texto));
    opcao->setObjectName(nome);
    opcao->setChecked(modo == lembrado);
    d.modos->addButton(opcao, int(modo)); // o id do botão é o número guardado
    return opcao;
}

QGroupBox* grupoComoDividir(Divisao& d, const Lembrado& l)
{
    auto* grupo = new QGroupBox(QStringLiteral("Como dividir"));
    auto* grade = new QGridLayout(grupo);
    d.modos = new QButtonGroup(grupo);
    d.modos->setExclusive(true);
    const ModoDivisao modo = l.parametros.modo;
    d.frente = caixaDecimal("morvaneFrente", 1, 10000, kSufixoMetro, l.parametros.frente);
    d.quantidade = caixaInteira("morvaneQuantidade", 1, 999, l.parametros.quantidade);
    d.quantidade->setSuffix(QStringLiteral(" por fileira"));
    d.area = caixaDecimal("morvaneArea", 1, 1000000000, kSufixoArea, l.parametros.area);
    grade->addWidget(opcaoModo(d, "Pela frente do lote", "morvanePorFrente", ModoDivisao::Frente, modo), 0, 0);
    grade->addWidget(d.frente, 0, 1);
    grade->addWidget(opcaoModo(d, "Pela quantidade de lotes (áreas iguais)", "morvanePorQuantidade",
                               ModoDivisao::Quantidade, modo),
                     1, 0);
    grade->addWidget(d.quantidade, 1, 1);
    grade->addWidget(opcaoModo(d, "Pela área do lote", "morvanePorArea", ModoDivisao::Area, modo), 2, 0);
    grade->addWidget(d.area, 2, 1);
    d.duasFileiras = new QCheckBox(u8("Duas fileiras — lotes de fundo a fundo (quadra com rua dos dois lados)"));
    d.duasFileiras->setObjectName(QStringLiteral("morvaneDuasFileiras"));
    d.duasFileiras->setChecked(l.parametros.duasFileiras);
    grade->addWidget(d.duasFileiras, 3, 0, 1, 2);
    // Na ordem de Loteamento::Sobra (o índice é o número guardado).
    d.sobra = new QComboBox;
    d.sobra->setObjectName(QStringLiteral("morvaneSobra"));
    d.sobra->addItems({u8("A sobra vai para o último lote"), u8("Espalhar a sobra, 1 cm por lote"),
                       u8("A sobra vira um lote à parte")});
    d.sobra->setCurrentIndex(int(l.parametros.sobra));
    grade->addWidget(new QLabel(u8("Sobra:")), 4, 0);
    grade->addWidget(d.sobra, 4, 1);
    return grupo;
}

QGroupBox* grupoNumeracao(Divisao& d, const Lembrado& l)
{
    auto* grupo = new QGroupBox(QStringLiteral("Numeração"));
    auto* form = new QFormLayout(grupo);
    d.nomeQuadra = new QLineEdit;
    d.nomeQuadra->setObjectName(QStringLiteral("morvaneQuadra"));
    d.nomeQuadra->setPlaceholderText(QStringLiteral("vazio = só o número do lote"));
    d.nomeQuadra->setMaxLength(kMaximoQuadra);
    d.nomeQuadra->setText(l.quadraProposta);
    form->addRow(QStringLiteral("Quadra:"), d.nomeQuadra);
    d.inicio = caixaInteira("morvaneInicio", 1, 9999, 1);
    form->addRow(QStringLiteral("Primeiro lote:"), d.inicio);
    d.escreverArea = new QCheckBox(u8("Escrever a área dentro de cada lote"));
    d.escreverArea->setObjectName(QStringLiteral("morvaneEscreverArea"));
    d.escreverArea->setChecked(l.escreverArea);
    form->addRow(d.escreverArea);
    return grupo;
}

QPushButton* botaoLado(const char* texto, const char* nome, const char* dica)
{
    auto* botao = new QPushButton(u8(texto));
    botao->setObjectName(nome);
    botao->setToolTip(u8(dica));
    return botao;
}

// --- Tabela de zonas ----------------------------------------------------------------

enum ColunaZona { ColNome, ColArea, ColFrente, ColProfundidade, ColAreaEsquina, ColFrenteEsquina, ColunasZona };

QDoubleSpinBox* celulaZona(const Divisao& d, int linha, int coluna)
{
    return d.zonas ? qobject_cast<QDoubleSpinBox*>(d.zonas->cellWidget(linha, coluna)) : nullptr;
}

void linhaDeZona(Divisao& d, int linha, const Loteamento::Zona& z)
{
    d.zonas->insertRow(linha);
    d.zonas->setItem(linha, ColNome, new QTableWidgetItem(z.nome));
    const struct {
        int coluna;
        double valor;
        const char* sufixo;
    } numeros[] = {{ColArea, z.areaMinima, kSufixoArea},
                   {ColFrente, z.frenteMinima, kSufixoMetro},
                   {ColProfundidade, z.profundidadeMinima, kSufixoMetro},
                   {ColAreaEsquina, z.areaMinimaEsquina, kSufixoArea},
                   {ColFrenteEsquina, z.frenteMinimaEsquina, kSufixoMetro}};
    for (const auto& n : numeros) {
        auto* caixa = new CaixaNumero;
        caixa->setRange(0, n.coluna == ColArea || n.coluna == ColAreaEsquina ? 1000000000 : 10000);
        caixa->setDecimals(2);
        caixa->setSuffix(u8(n.sufixo));
        caixa->setValue(n.valor);
        caixa->setFrame(false);
        d.zonas->setCellWidget(linha, n.coluna, caixa);
    }
}

std::vector<Loteamento::Zona> zonasDaTabela(const Divisao& d)
{
    std::vector<Loteamento::Zona> zonas;
    for (int i = 0; d.zonas && i < d.zonas->rowCount(); ++i) {
        Loteamento::Zona z;
        const QTableWidgetItem* nome = d.zonas->item(i, ColNome);
        z.nome = nome ? nome->text().trimmed() : QString();
        if (z.nome.isEmpty())
            z.nome = u8("Zona %1").arg(i + 1);
        z.areaMinima = celulaZona(d, i, ColArea)->value();
        z.frenteMinima = celulaZona(d, i, ColFrente)->value();
        z.profundidadeMinima = celulaZona(d, i, ColProfundidade)->value();
        z.areaMinimaEsquina = celulaZona(d, i, ColAreaEsquina)->value();
        z.frenteMinimaEsquina = celulaZona(d, i, ColFrenteEsquina)->value();
        zonas.push_back(z);
    }
    if (zonas.empty())
        zonas.push_back(Loteamento::Zona{});
    return zonas;
}

int zonaAtual(const Divisao& d)
{
    const int linha = d.zonas ? d.zonas->currentRow() : 0;
    return linha >= 0 && d.zonas && linha < d.zonas->rowCount() ? linha : 0;
}

QGroupBox* grupoRegra(Divisao& d, const Lembrado& l)
{
    auto* grupo = new QGroupBox(u8("Regra mínima do lote"));
    auto* form = new QFormLayout(grupo);
    const Loteamento::Zona& zona = l.zonas[std::size_t(l.zona)];
    d.areaMinima = caixaDecimal("morvaneAreaMinima", 0, 1000000000, kSufixoArea, zona.areaMinima);
    form->addRow(u8("Área mínima:"), d.areaMinima);
    d.frenteMinima = caixaDecimal("morvaneFrenteMinima", 0, 10000, kSufixoMetro, zona.frenteMinima);
    form->addRow(u8("Frente mínima:"), d.frenteMinima);

    // Uma linha por zona; a selecionada é a que vale para esta quadra.
    d.zonas = new QTableWidget(0, ColunasZona);
    d.zonas->setObjectName(QStringLiteral("morvaneZonas"));
    d.zonas->setHorizontalHeaderLabels({u8("Zona"), u8("Área mín."), u8("Frente mín."), u8("Prof. mín."),
                                        u8("Área esquina"), u8("Frente esquina")});
    d.zonas->setSelectionBehavior(QAbstractItemView::SelectRows);
    d.zonas->setSelectionMode(QAbstractItemView::SingleSelection);
    d.zonas->verticalHeader()->setVisible(false);
    d.zonas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (std::size_t i = 0; i < l.zonas.size(); ++i)
        linhaDeZona(d, int(i), l.zonas[i]);
    d.zonas->setCurrentCell(l.zona, ColNome);
    form->addRow(d.zonas);
    auto* botoes = new QHBoxLayout;
    d.novaZona = botaoLado("Nova zona", "morvaneNovaZona", "Acrescenta uma zona com os mínimos da Lei 6.766/79");
    d.removerZona = botaoLado("Remover zona", "morvaneRemoverZona", "Tira a zona selecionada da tabela");
    botoes->addWidget(d.novaZona);
    botoes->addWidget(d.removerZona);
    botoes->addStretch();
    form->addRow(botoes);

    // Texto curto: o diálogo fica estreito para não cobrir a quadra; a lei vai na dica.
    d.reurb = new QCheckBox(u8("REURB — aceita lotes fora da regra e marca cada um"));
    d.reurb->setToolTip(u8("Lei 13.465/2017, art. 11, § 1º: na REURB a regra do município pode ser dispensada; "
                           "os lotes fora dela ficam hachurados e na conferência dos memoriais"));
    d.reurb->setObjectName(QStringLiteral("morvaneReurb"));
    d.reurb->setChecked(l.reurb);
    form->addRow(d.reurb);
    auto* nota = new QLabel(u8("Lei 6.766/79: 125 m² e 5 m. Ajuste para a lei do município — fica salvo."));
    nota->setWordWrap(true);
    nota->setStyleSheet(MorvaneFerramentas::estiloCor(PluginTema::nota()));
    form->addRow(nota);
    return grupo;
}

void montarWidgets(Divisao& d, const Lembrado& l)
{
    d.dialogo = new QDialog(d.host->janelaPrincipal());
    d.dialogo->setAttribute(Qt::WA_DeleteOnClose);
    d.dialogo->setObjectName(QStringLiteral("morvaneDividirDialog"));
    d.dialogo->setWindowTitle(MorvaneFerramentas::tituloJanela(u8(kTitulo)));
    d.dialogo->setMinimumWidth(kLarguraMinima);
    auto* layout = new QVBoxLayout(d.dialogo);

    d.cabecalho = new QLabel;
    d.cabecalho->setWordWrap(true);
    layout->addWidget(d.cabecalho);

    auto* botoes = new QHBoxLayout;
    d.trocarFrente = botaoLado("Trocar o lado da frente  ⟳", "morvaneTrocarFrente",
                               "A frente (rua) aparece em azul no desenho, com a seta no sentido da numeração");
    d.inverter = botaoLado("Inverter o sentido  ⇄", "morvaneInverter", "Numera a partir da outra ponta da frente");
    botoes->addWidget(d.trocarFrente);
    botoes->addWidget(d.inverter);
    botoes->addStretch();
    layout->addLayout(botoes);

    layout->addWidget(grupoComoDividir(d, l));
    layout->addWidget(grupoNumeracao(d, l));
    layout->addWidget(grupoRegra(d, l));

    d.aviso = new QLabel;
    d.aviso->setObjectName(QStringLiteral("morvaneAviso"));
    d.aviso->setWordWrap(true);
    d.aviso->setStyleSheet(MorvaneFerramentas::estiloCor(PluginTema::alerta()));
    d.aviso->setVisible(false);
    layout->addWidget(d.aviso);

    d.resumo = new QLabel;
    d.resumo->setObjectName(QStringLiteral("morvaneResumo"));
    d.resumo->setWordWrap(true);
    layout->addWidget(d.resumo);

    d.botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    d.aplicar = d.botoes->button(QDialogButtonBox::Ok);
    d.aplicar->setText(QStringLiteral("Aplicar"));
    d.aplicar->setObjectName(QStringLiteral("morvaneAplicar"));
    d.botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    layout->addWidget(d.botoes);
}

QString numero(double valor) { return TextoBr::numero(valor); }

using Loteamento::foraDaRegra;

// Quantos lotes listar pelo nome no resumo; o resto vira "…".
constexpr int kListados = 8;

// "L-06, L-07 e mais 3": os lotes da lista, pelo rótulo curto.
QString listaDeLotes(const Divisao& d, const std::vector<int>& indices)
{
    QStringList nomes;
    for (std::size_t i = 0; i < indices.size() && int(i) < kListados; ++i)
        nomes << MorvaneFerramentas::rotuloCurto(d.inicio->value() + indices[i]);
    QString texto = nomes.join(QStringLiteral(", "));
    if (int(indices.size()) > kListados)
        texto += u8(" e mais %1").arg(indices.size() - kListados);
    return texto;
}

QString resumoDaDivisao(const Divisao& d)
{
    const QString corErro = MorvaneFerramentas::abrirCor(PluginTema::erro());
    if (!d.resultado.ok)
        return corErro + d.resultado.erro.toHtmlEscaped() + QStringLiteral("</span>");
    const auto& lotes = d.resultado.lotes;
    const auto [menorArea, maiorArea] = std::minmax_element(
        lotes.begin(), lotes.end(), [](const auto& a, const auto& b) { return a.area < b.area; });
    const auto [menorFrente, maiorFrente] = std::minmax_element(
        lotes.begin(), lotes.end(), [](const auto& a, const auto& b) { return a.frente < b.frente; });
    QString texto = u8("<b>%1 lote(s)</b> · área de %2 a %3 m² · frente de %4 a %5 m")
                        .arg(lotes.size())
                        .arg(numero(menorArea->area), numero(maiorArea->area), numero(menorFrente->frente),
                             numero(maiorFrente->frente));
    const int fora = MorvaneFerramentas::lotesForaDaRegra(d.resultado.lotes);
    if (fora == 0)
        return texto;
    texto += QStringLiteral("<br>") + corErro
             + u8("<b>%1 lote(s) fora da regra</b> (em vermelho no desenho) — área menor que %2 m² ou frente "
                  "menor que %3 m.</span>")
                   .arg(fora)
                   .arg(numero(d.parametros.areaMinima), numero(d.parametros.frenteMinima));
    // Os motivos que a frase acima não diz, cada um com os lotes.
    std::vector<int> semAcesso, rasos, esquinas;
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        if (!lotes[i].acessoOk)
            semAcesso.push_back(int(i));
        if (!lotes[i].profundidadeOk)
            rasos.push_back(int(i));
        if (lotes[i].esquina && (!lotes[i].areaOk || !lotes[i].frenteOk))
            esquinas.push_back(int(i));
    }
    if (!semAcesso.empty())
        texto += QStringLiteral("<br>") + corErro + u8("Sem acesso à via: %1.</span>").arg(listaDeLotes(d, semAcesso));
    if (!rasos.empty())
        texto += QStringLiteral("<br>") + corErro
                 + u8("Profundidade menor que %1 m: %2.</span>")
                       .arg(numero(d.parametros.profundidadeMinima), listaDeLotes(d, rasos));
    if (!esquinas.empty())
        texto += QStringLiteral("<br>") + corErro
                 + u8("Esquina abaixo de %1 m² ou %2 m: %3.</span>")
                       .arg(numero(d.parametros.areaMinimaEsquina), numero(d.parametros.frenteMinimaEsquina),
                            listaDeLotes(d, esquinas));
    texto += QStringLiteral("<br>")
             + (d.reurb->isChecked()
                    ? u8("Modo REURB: os lotes fora da regra são aplicados e marcados na camada \"%1\".")
                          .arg(u8(kCamadaForaDaRegra))
                    : u8("Corrija a divisão ou marque REURB para aplicar."));
    return texto;
}

// Os avisos que não impedem Aplicar: quadra já dividida e nome já usado.
QString avisoDaQuadra(const Divisao& d)
{
    QStringList avisos;
    if (d.lotesDentro > 0)
        avisos << u8("Esta quadra já tem %1 lote(s) desenhado(s); Aplicar escreve os novos por cima.")
                      .arg(d.lotesDentro);
    const QString quadra = d.nomeQuadra->text().trimmed().toUpper();
    if (!quadra.isEmpty() && d.quadrasUsadas.contains(quadra))
        avisos << u8("A quadra %1 já existe no desenho: os nomes dos lotes vão se repetir.").arg(quadra);
    return avisos.join(QStringLiteral("\n"));
}

Loteamento::Lado ladoDaFrente(const Divisao& d)
{
    return Loteamento::lado(d.quadra, std::size_t(d.parametros.ladoFrente) % d.quadra.pontos.size());
}

// Os bojos que vão para o desenho: nenhum num lote todo reto, como sempre foi.
std::vector<double> bojosParaODesenho(const Loteamento::Lote& lote)
{
    return Loteamento::temArcos({lote.pontos, lote.bojos}) ? lote.bojos : std::vector<double>();
}

// Os mínimos da zona escolhida nos parâmetros; os dois campos de cima
// mostram e editam a área e a frente dela.
void lerZona(Divisao& d)
{
    const std::vector<Loteamento::Zona> zonas = zonasDaTabela(d);
    Loteamento::Zona zona = zonas[std::size_t(zonaAtual(d))];
    zona.areaMinima = d.areaMinima->value();
    zona.frenteMinima = d.frenteMinima->value();
    Loteamento::aplicarZona(zona, d.parametros);
}

void atualizar(Divisao& d)
{
    if (!d.dialogo)
        return;
    Parametros& p = d.parametros;
    p.modo = ModoDivisao(d.modos->checkedId());
    p.frente = d.frente->value();
    p.quantidade = d.quantidade->value();
    p.area = d.area->value();
    p.duasFileiras = d.duasFileiras->isChecked();
    p.sobra = MorvaneFerramentas::sobraLembrada(d.sobra->currentIndex());
    lerZona(d);
    d.frente->setEnabled(p.modo == ModoDivisao::Frente);
    d.quantidade->setEnabled(p.modo == ModoDivisao::Quantidade);
    d.area->setEnabled(p.modo == ModoDivisao::Area);
    d.removerZona->setEnabled(d.zonas->rowCount() > 1);

    // Frente reta: QLineF::length (hypot) e não Loteamento::comprimento: numa
    // frente de exatamente x,xx5 m as duas contas diferem no último bit e
    // arredondariam o centímetro para lados opostos. Em arco, o desenvolvimento.
    const Loteamento::Lado frente = ladoDaFrente(d);
    const double comprimentoFrente =
        Loteamento::curvo(frente) ? Loteamento::comprimento(frente) : QLineF(frente.a, frente.b).length();
    d.cabecalho->setText(u8("Quadra: <b>%1 m²</b> · frente: lado %2 de %3 (<b>%4 m</b>) — em azul no desenho.")
                             .arg(numero(Loteamento::area(d.quadra)))
                             .arg(p.ladoFrente + 1)
                             .arg(d.quadra.pontos.size())
                             .arg(numero(comprimentoFrente)));

    d.resultado = Loteamento::dividirQuadra(d.quadra, p);
    if (d.resultado.ok)
        Loteamento::conferirAcesso(d.resultado, d.quadra, p, d.vias);
    d.nomes.clear();
    PreviaDivisao previa;
    std::vector<std::vector<double>> bojos;
    if (d.resultado.ok) {
        const int primeiro = d.inicio->value();
        for (std::size_t i = 0; i < d.resultado.lotes.size(); ++i) {
            const Loteamento::Lote& lote = d.resultado.lotes[i];
            previa.lotes.push_back(lote.pontos);
            bojos.push_back(bojosParaODesenho(lote));
            previa.foraDaRegra.push_back(foraDaRegra(lote));
            previa.rotulos << MorvaneFerramentas::rotuloCurto(primeiro + int(i));
            previa.posicoes.push_back(lote.centroide);
            d.nomes << Loteamento::nomeLote(d.nomeQuadra->text(), primeiro + int(i), kDigitosLote);
        }
    }
    previa.frenteInicio = frente.a;
    previa.frenteFim = frente.b;
    d.resumo->setText(resumoDaDivisao(d));
    const QString aviso = avisoDaQuadra(d);
    d.aviso->setText(aviso);
    d.aviso->setVisible(!aviso.isEmpty());
    // Fora da regra só vai para o desenho no modo REURB.
    const bool dentroDaRegra = MorvaneFerramentas::lotesForaDaRegra(d.resultado.lotes) == 0;
    d.aplicar->setEnabled(d.resultado.ok && (dentroDaRegra || d.reurb->isChecked()));
    MorvaneFerramentas::mostrarPrevia(*d.desenho, previa, bojos);
}

ZundaTexto textoDoLote(const QString& texto, QPointF posicao, double altura, double angulo)
{
    ZundaTexto t;
    t.texto = texto;
    t.posicao = posicao;
    t.altura = altura;
    t.rotacao = angulo;
    t.camada = u8(kCamadaNumeracao);
    t.cor = QColor(kCorNumeracao);
    t.alinhamentoH = 1;
    t.alinhamentoV = 2;
    return t;
}

// --- Lotes fora da regra no desenho -----------------------------------------------

QJsonArray pontosEmJson(const std::vector<QPointF>& pontos)
{
    QJsonArray json;
    for (const QPointF& p : pontos)
        json << p.x() << p.y();
    return json;
}

std::vector<QPointF> pontosDeJson(const QJsonArray& json)
{
    std::vector<QPointF> pontos;
    for (qsizetype i = 0; i + 1 < json.size(); i += 2)
        pontos.emplace_back(json[i].toDouble(), json[i + 1].toDouble());
    return pontos;
}

// A lista dos lotes fora da regra no desenho: as marcas de outras quadras
// ficam; as desta quadra (pelo nome ou por cair dentro dela) dão lugar às de
// agora, então uma quadra corrigida perde a hachura. A camada é refeita com a
// lista inteira. Devolve as linhas "Q-B L-01: área ..." dos lotes de agora.
QStringList marcarForaDaRegra(Divisao& d)
{
    QJsonObject dados = Projeto::lerDados(*d.desenho);
    const QString quadra = d.nomeQuadra->text().trimmed().toUpper();
    QJsonArray lista;
    for (const QJsonValue& v : dados.value(QLatin1String(Projeto::kLotesForaDaRegra)).toArray()) {
        const QJsonObject o = v.toObject();
        const std::vector<QPointF> pontos = pontosDeJson(o.value(QStringLiteral("pontos")).toArray());
        const bool destaQuadra = (!quadra.isEmpty() && o.value(QStringLiteral("quadra")).toString() == quadra)
                                 || (!pontos.empty() && Loteamento::contem(d.quadra, Loteamento::centroide(pontos)));
        if (!destaQuadra)
            lista.append(o);
    }
    QStringList linhas;
    for (std::size_t i = 0; i < d.resultado.lotes.size(); ++i) {
        const Loteamento::Lote& lote = d.resultado.lotes[i];
        const QStringList motivos = Loteamento::motivosForaDaRegra(lote, d.parametros);
        if (motivos.isEmpty())
            continue;
        const QString nome = int(i) < d.nomes.size() ? d.nomes[int(i)] : QString();
        const std::vector<QPointF> contorno =
            Loteamento::poligonal({lote.pontos, bojosParaODesenho(lote)}, Loteamento::kFlechaDesenho);
        lista.append(QJsonObject{{QStringLiteral("lote"), nome},
                                 {QStringLiteral("quadra"), quadra},
                                 {QStringLiteral("motivos"), QJsonArray::fromStringList(motivos)},
                                 {QStringLiteral("pontos"), pontosEmJson(contorno)}});
        linhas << nome + QStringLiteral(": ") + motivos.join(QStringLiteral("; "));
    }
    if (lista.isEmpty())
        dados.remove(QLatin1String(Projeto::kLotesForaDaRegra));
    else
        dados.insert(QLatin1String(Projeto::kLotesForaDaRegra), lista);
    Projeto::gravarDados(*d.desenho, dados);

    const QString camada = u8(kCamadaForaDaRegra);
    if (d.desenho->camadas().contains(camada))
        d.desenho->limparCamada(camada);
    if (lista.isEmpty())
        return linhas;
    d.desenho->criarCamada(camada, QColor(kCorForaDaRegra));
    std::vector<ZundaHachura> hachuras;
    for (const QJsonValue& v : lista)
        hachuras.push_back({pontosDeJson(v.toObject().value(QStringLiteral("pontos")).toArray()), camada,
                            QColor(kCorForaDaRegra)});
    d.desenho->adicionarHachuras(hachuras);
    return linhas;
}

void aplicar(Divisao& d)
{
    if (!d.dialogo || !d.resultado.ok || d.resultado.lotes.empty() || !d.aplicar->isEnabled())
        return;
    ZundaDesenho* desenho = d.desenho;
    desenho->criarCamada(u8(kCamadaDosLotes), QColor(kCorLotes));
    desenho->criarCamada(u8(kCamadaNumeracao), QColor(kCorNumeracao));

    const double h = MorvaneFerramentas::alturaDosNumeros(d.resultado.lotes, d.nomes);
    const Loteamento::Lado frente = ladoDaFrente(d);
    const bool comArea = d.escreverArea->isChecked();

    std::vector<ZundaPolilinhaCurva> contornos;
    std::vector<ZundaTexto> textos;
    for (std::size_t i = 0; i < d.resultado.lotes.size(); ++i) {
        const Loteamento::Lote& lote = d.resultado.lotes[i];
        ZundaPolilinhaCurva pl;
        pl.pontos = lote.pontos;
        pl.bojos = bojosParaODesenho(lote);
        pl.camada = u8(kCamadaDosLotes);
        pl.cor = QColor(kCorLotes);
        contornos.push_back(pl);
        const double angulo = MorvaneFerramentas::anguloNaFrente(frente, lote.centroide);
        const double rad = angulo * M_PI / 180;
        const QPointF paraCima(-std::sin(rad), std::cos(rad));
        const QString nome = int(i) < d.nomes.size() ? d.nomes[int(i)] : QString();
        const QPointF deslocamento = comArea ? kDeslocamentoTexto * h * paraCima : QPointF();
        textos.push_back(textoDoLote(nome, lote.centroide + deslocamento, h, angulo));
        if (comArea)
            textos.push_back(textoDoLote(numero(lote.area) + u8(kSufixoArea), lote.centroide - deslocamento,
                                         kFatorAlturaArea * h, angulo));
    }
    desenho->limparPrevia();
    MorvaneFerramentas::adicionarPolilinhas(*desenho, contornos);
    desenho->adicionarTextos(textos);
    const QStringList foraDaRegraAplicados = marcarForaDaRegra(d);
    d.host->redesenhar();
    gravarLembrado(d);

    const QString quadra = d.nomeQuadra->text().trimmed();
    const int fora = MorvaneFerramentas::lotesForaDaRegra(d.resultado.lotes);
    d.host->mensagemStatus(
        u8("Dividir Quadra%1 — %2 lote(s) na camada LOTES (números em \"LOTES - NUMERAÇÃO\").%3 Ctrl+Z desfaz.")
            .arg(quadra.isEmpty() ? QString() : QStringLiteral(" ") + quadra,
                 QString::number(d.resultado.lotes.size()),
                 fora > 0 ? u8(" Atenção: %1 lote(s) fora da regra mínima.").arg(fora) : QString()));
    if (!foraDaRegraAplicados.isEmpty())
        d.host->informacao(d.dialogo, u8(kTitulo),
                           u8("Lotes fora da regra, marcados na camada \"%1\":\n").arg(u8(kCamadaForaDaRegra))
                               + foraDaRegraAplicados.join(QStringLiteral("\n")));
    d.dialogo->accept();
}

void trocarFrente(Divisao& d)
{
    d.parametros.ladoFrente = MorvaneFerramentas::ladoSeguinte(d.parametros.ladoFrente, int(d.quadra.pontos.size()));
    atualizar(d);
}

// A numeração começa na outra ponta da mesma frente.
void inverterSentido(Divisao& d)
{
    d.quadra = Loteamento::invertido(d.quadra);
    d.parametros.ladoFrente = MorvaneFerramentas::ladoInvertido(d.parametros.ladoFrente, int(d.quadra.pontos.size()));
    atualizar(d);
}

// Os dois campos de cima e a linha da zona escolhida andam juntos.
void mostrarZona(Divisao& d)
{
    const QSignalBlocker a(d.areaMinima), f(d.frenteMinima);
    d.areaMinima->setValue(celulaZona(d, zonaAtual(d), ColArea)->value());
    d.frenteMinima->setValue(celulaZona(d, zonaAtual(d), ColFrente)->value());
}

void conectarCelulas(const std::shared_ptr<Divisao>& d, int linha)
{
    for (int coluna = ColArea; coluna < ColunasZona; ++coluna)
        QObject::connect(celulaZona(*d, linha, coluna), &QDoubleSpinBox::valueChanged, d->dialogo.data(), [d] {
            mostrarZona(*d);
            atualizar(*d);
        });
}

void conectarZonas(const std::shared_ptr<Divisao>& d)
{
    QDialog* dialogo = d->dialogo;
    for (int linha = 0; linha < d->zonas->rowCount(); ++linha)
        conectarCelulas(d, linha);
    QObject::connect(d->zonas, &QTableWidget::currentCellChanged, dialogo, [d] {
        mostrarZona(*d);
        atualizar(*d);
    });
    for (QDoubleSpinBox* caixa : {d->areaMinima.data(), d->frenteMinima.data()})
        QObject::connect(caixa, &QDoubleSpinBox::valueChanged, dialogo, [d, caixa] {
            QDoubleSpinBox* celula =
                celulaZona(*d, zonaAtual(*d), caixa == d->areaMinima.data() ? ColArea : ColFrente);
            const QSignalBlocker bloqueio(celula);
            celula->setValue(caixa->value());
            atualizar(*d);
        });
    QObject::connect(d->novaZona, &QPushButton::clicked, dialogo, [d] {
        const int linha = d->zonas->rowCount();
        Loteamento::Zona zona;
        zona.nome = u8("Zona %1").arg(linha + 1);
        linhaDeZona(*d, linha, zona);
        conectarCelulas(d, linha);
        d->zonas->setCurrentCell(linha, ColNome);
    });
    QObject::connect(d->removerZona, &QPushButton::clicked, dialogo, [d] {
        if (d->zonas->rowCount() > 1)
            d->zonas->removeRow(zonaAtual(*d));
        mostrarZona(*d);
        atualizar(*d);
    });
}

void conectar(const std::shared_ptr<Divisao>& d)
{
    QDialog* dialogo = d->dialogo;
    auto atualizarTudo = [d] { atualizar(*d); };
    QObject::connect(d->modos, &QButtonGroup::idClicked, dialogo, atualizarTudo);
    for (QDoubleSpinBox* caixa : {d->frente.data(), d->area.data()})
        QObject::connect(caixa, &QDoubleSpinBox::valueChanged, dialogo, atualizarTudo);
    for (QSpinBox* caixa : {d->quantidade.data(), d->inicio.data()})
        QObject::connect(caixa, &QSpinBox::valueChanged, dialogo, atualizarTudo);
    QObject::connect(d->duasFileiras, &QCheckBox::toggled, dialogo, atualizarTudo);
    QObject::connect(d->reurb, &QCheckBox::toggled, dialogo, atualizarTudo);
    QObject::connect(d->sobra, &QComboBox::currentIndexChanged, dialogo, atualizarTudo);
    QObject::connect(d->nomeQuadra, &QLineEdit::textChanged, dialogo, atualizarTudo);
    conectarZonas(d);
    QObject::connect(d->trocarFrente, &QPushButton::clicked, dialogo, [d] { trocarFrente(*d); });
    QObject::connect(d->inverter, &QPushButton::clicked, dialogo, [d] { inverterSentido(*d); });

    QObject::connect(d->botoes, &QDialogButtonBox::accepted, dialogo, [d] { aplicar(*d); });
    QObject::connect(d->botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    ZundaHost* host = d->host;
    ZundaDesenho* desenho = d->desenho;
    QObject::connect(dialogo, &QDialog::rejected, dialogo, [host] { host->mensagemStatus(u8(kCancelado)); });
    QObject::connect(dialogo, &QDialog::finished, dialogo, [desenho] { desenho->limparPrevia(); });
}

// Os polígonos do desenho como a escolha os vê, e o do hospedeiro no fim
// quando não está entre eles (uma entidade que o desenho não lista).
std::vector<Loteamento::PoligonoDaEscolha> poligonosParaEscolha(const ZundaDesenho& desenho,
                                                                         const Loteamento::Contorno& doHospedeiro)
{
    // Categoria e camada de quadras uma vez por camada: a categoria guardada
    // vem das configurações, e um desenho de cidade tem milhares de polígonos
    // em poucas camadas.
    QHash<QString, std::pair<int, bool>> daCamada;
    std::vector<Loteamento::PoligonoDaEscolha> lista;
    bool achou = false;
    for (auto& [camada, contorno] :
         MorvaneFerramentas::poligonosFechados(desenho, MorvaneFerramentas::FiltroCamadas::Visiveis)) {
        auto it = daCamada.constFind(camada);
        if (it == daCamada.constEnd())
            it = daCamada.insert(camada, {MorvaneFerramentas::categoriaDaCamada(camada),
                                          Loteamento::camadaDeQuadras(camada)});
        achou = achou || contorno.pontos == doHospedeiro.pontos;
        lista.push_back({std::move(contorno), it->first, it->second});
    }
    if (!achou && Loteamento::poligonoFechado(doHospedeiro.pontos))
        lista.push_back({doHospedeiro, Loteamento::Nenhuma, false});
    return lista;
}

QStringList textosDoDesenho(const ZundaDesenho& desenho)
{
    QStringList textos;
    for (const ZundaTexto& t : MorvaneFerramentas::textosDoDesenho(desenho))
        textos << t.texto;
    return textos;
}

// bojos: paralelos aos vértices como o desenho os entrega (vazios = tudo reto).
void aoEscolherQuadra(ZundaHost* host, ZundaDesenho* desenho, const Pontos& vertices, const std::vector<double>& bojos,
                      QPointF clique)
{
    using namespace MorvaneFerramentas;
    const std::vector<Loteamento::PoligonoDaEscolha> poligonos = poligonosParaEscolha(*desenho, {vertices, bojos});
    const Loteamento::EscolhaDaQuadra escolha = Loteamento::escolherQuadra(poligonos, clique);
    if (escolha.indice < 0) {
        if (escolha.recusada > 0)
            host->mensagemStatus(u8("Dividir Quadra — ") + recusaDaCategoria(escolha.recusada));
        else if (!Loteamento::poligonoFechado(vertices))
            host->mensagemStatus(
                u8("Dividir Quadra — a linha clicada não está fechada. Clique numa quadra (polígono fechado)."));
        else
            host->mensagemStatus(u8("Dividir Quadra — o clique ficou fora de todos os polígonos. Clique numa quadra."));
        return;
    }
    const Loteamento::Contorno& escolhida = poligonos[std::size_t(escolha.indice)].contorno;
    auto d = std::make_shared<Divisao>();
    d->host = host;
    d->desenho = desenho;
    d->quadra.pontos.assign(escolhida.pontos.begin(), escolhida.pontos.end() - 1);
    if (!escolhida.bojos.empty()) {
        // O bojo do vértice repetido no fim não conta.
        d->quadra.bojos = escolhida.bojos;
        d->quadra.bojos.resize(d->quadra.pontos.size(), 0.0);
    }
    for (const Loteamento::PoligonoDaEscolha& p : poligonos)
        if (p.categoria == Loteamento::SistemaViario)
            d->vias.push_back(p.contorno);
    d->lotesDentro = escolha.lotesDentro;
    d->quadrasUsadas = quadrasDoDesenho(textosDoDesenho(*desenho));
    const Lembrado lembrado = lerLembrado(*desenho, d->quadrasUsadas);
    d->parametros = lembrado.parametros;
    d->parametros.ladoFrente = std::max(0, Loteamento::ladoMaisProximo(d->quadra, clique));
    montarWidgets(*d, lembrado);
    conectar(d);
    atualizar(*d);
    host->exibirDialogo(d->dialogo);
}

} // namespace

void morvaneDividirQuadra(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, u8(kTitulo));
    if (!desenho)
        return;
    host->mensagemStatus(u8("Dividir Quadra em Lotes — clique na quadra, EM CIMA DO LADO DA FRENTE (a rua); Esc cancela"));
    MorvaneFerramentas::escolherPoligono(
        *desenho,
        [host, desenho](std::vector<QPointF> vertices, std::vector<double> bojos, QPointF clique) {
            aoEscolherQuadra(host, desenho, vertices, bojos, clique);
        },
        [host] { host->mensagemStatus(u8(kCancelado)); });
}

// --- Decisões sem widgets ------------------------------------------------------

namespace MorvaneFerramentas {

Loteamento::ModoDivisao modoLembrado(int guardado)
{
    return ModoDivisao(std::clamp(guardado, int(ModoDivisao::Quantidade), int(ModoDivisao::Area)));
}

QString rotuloCurto(int numeroLote)
{
    return QStringLiteral("L-%1").arg(numeroLote, kDigitosLote, 10, QChar('0'));
}

int lotesForaDaRegra(const std::vector<Loteamento::Lote>& lotes)
{
    return int(std::count_if(lotes.begin(), lotes.end(), foraDaRegra));
}

Loteamento::Sobra sobraLembrada(int guardada)
{
    return Loteamento::Sobra(std::clamp(guardada, int(Loteamento::Sobra::Ultimo), int(Loteamento::Sobra::Separado)));
}

QString recusaDaCategoria(int categoria)
{
    QString nome;
    switch (categoria) {
    case Loteamento::Gleba: nome = u8("GLEBA"); break;
    case Loteamento::Lotes: nome = u8("LOTE"); break;
    case Loteamento::SistemaViario: nome = u8("SISTEMA VIÁRIO"); break;
    case Loteamento::AreaVerde: nome = u8("ÁREA VERDE"); break;
    case Loteamento::Institucional: nome = u8("ÁREA INSTITUCIONAL"); break;
    case Loteamento::Preservacao: nome = u8("APP"); break;
    case Loteamento::Outras: nome = u8("OUTRAS ÁREAS"); break;
    default: return QString();
    }
    return u8("Esta área é %1; clique numa quadra.").arg(nome);
}

QStringList quadrasDoDesenho(const QStringList& textos)
{
    // O conjunto ao lado da lista: uma cidade tem milhares de quadras, e
    // procurar cada rótulo na lista custava segundos.
    QStringList quadras;
    QSet<QString> vistas;
    for (const QString& texto : textos) {
        const QString quadra = LoteMemorial::quadraNoTexto(texto);
        if (!quadra.isEmpty() && !vistas.contains(quadra)) {
            vistas.insert(quadra);
            quadras << quadra;
        }
    }
    return quadras;
}

// Ordem das quadras: números pelo valor e antes das letras; letras pelo
// tamanho (Z antes de AA) e depois em ordem.
static bool quadraAntes(const QString& a, const QString& b)
{
    bool na = false, nb = false;
    const qint64 va = a.toLongLong(&na), vb = b.toLongLong(&nb);
    if (na != nb)
        return na;
    if (na)
        return va < vb;
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

QString quadraProposta(const QStringList& usadas, const QString& lembrada)
{
    QStringList todas = usadas;
    const QString guardada = lembrada.trimmed().toUpper();
    if (!guardada.isEmpty() && !todas.contains(guardada))
        todas << guardada;
    if (todas.isEmpty())
        return Loteamento::proximaQuadra(QString());
    // A maior na ordem das letras: as numéricas só valem sem nenhuma de letras.
    QStringList letras, numeros;
    for (const QString& q : todas) {
        bool numero = false;
        q.toLongLong(&numero);
        (numero ? numeros : letras) << q;
    }
    QStringList& base = letras.isEmpty() ? numeros : letras;
    std::sort(base.begin(), base.end(), quadraAntes);
    QString proxima = Loteamento::proximaQuadra(base.last());
    while (todas.contains(proxima))
        proxima = Loteamento::proximaQuadra(proxima);
    return proxima;
}

int ladoSeguinte(int lado, int n)
{
    return (lado + 1) % n;
}

int ladoInvertido(int lado, int n)
{
    return (2 * n - lado - 2) % n;
}

double alturaDosNumeros(const std::vector<Loteamento::Lote>& lotes, const QStringList& nomes)
{
    double menorArea = kSentinela;
    double menorFrente = kSentinela;
    for (const Loteamento::Lote& lote : lotes) {
        menorArea = std::min(menorArea, lote.area);
        menorFrente = std::min(menorFrente, lote.frente);
    }
    int maisLongo = 1;
    for (const QString& nome : nomes)
        maisLongo = std::max(maisLongo, int(nome.size()));
    const double pelaFrente =
        menorFrente < kSentinela / 10 ? menorFrente * kOcupacaoFrente / (maisLongo * kLarguraLetra) : kAlturaSemFrente;
    const double h = std::min(pelaFrente, kFatorArea * std::sqrt(menorArea));
    return std::clamp(h, kAlturaMinima, kAlturaMaxima);
}

double anguloNaFrente(const Loteamento::Lado& frente, QPointF ponto)
{
    if (!Loteamento::curvo(frente))
        return anguloDaFrente(frente.a, frente.b);
    const QPointF raio = ponto - Loteamento::arco(frente).centro;
    if (std::hypot(raio.x(), raio.y()) <= Loteamento::kCoincidente)
        return anguloDaFrente(frente.a, frente.b);
    return anguloDaFrente(ponto, ponto + QPointF(-raio.y(), raio.x()));
}

double anguloDaFrente(QPointF inicio, QPointF fim)
{
    double graus = std::atan2(fim.y() - inicio.y(), fim.x() - inicio.x()) * 180 / M_PI;
    if (graus > 90)
        graus -= 180;
    else if (graus <= -90)
        graus += 180;
    return graus;
}

} // namespace MorvaneFerramentas
