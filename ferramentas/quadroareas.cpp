// Quadro de Áreas: cada camada visível com polígonos fechados entra numa
// categoria; a tabela se refaz a cada escolha e vai para o desenho, onde o
// usuário clica a posição. Os polígonos são lidos uma vez, ao abrir.
#include "ferramentas/ferramentas.h"

#include "ferramentas/quadroareas.h"

#include "ferramentas/comum.h"
#include "ferramentas/progresso.h"
#include "loteamento/loteamento.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Loteamento::Categoria;
using MorvaneFerramentas::Poligonos;

constexpr char kTitulo[] = "Quadro de Áreas";
constexpr char kCalculoCancelado[] = "Cálculo cancelado — nada foi inserido. Mude uma categoria para calcular de novo.";
constexpr int kLarguraMinima = 520;
constexpr int kAlturaPorLinha = 28;
constexpr int kAlturaExtra = 40;
constexpr int kAlturaMaximaMapa = 300;
constexpr int kAlturaMinimaPrevia = 170;
constexpr int kColunas = 3; // nome da linha ou camada, número, categoria ou %
constexpr int kColunaCategoria = 2;
constexpr int kPesoNegrito = 700;

// Altura do texto da tabela: 1/150 do tamanho do desenho, em passos de 0,5.
constexpr double kFracaoDoDesenho = 150;
constexpr double kPassoAltura = 0.5;
constexpr double kAlturaMinima = 0.5;
constexpr double kAlturaMaxima = 50;
constexpr double kAlturaSemDesenho = 2;

using MorvaneFerramentas::u8;

struct QuadroAreas {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    Poligonos poligonos;
    QStringList camadas;
    std::vector<QStringList> linhas;
    QStringList total;
    bool cancelado = false; // o último cálculo foi cancelado: nada a inserir

    QPointer<QDialog> dialogo;
    QPointer<QTableWidget> mapa;
    std::vector<QPointer<QComboBox>> categorias; // uma por camada, na ordem de `camadas`
    QPointer<QLineEdit> titulo;
    QPointer<QTableWidget> previa;
    QPointer<QLabel> aviso;
    QPointer<QLabel> fora; // camadas que não entram no quadro, com as áreas
    QPointer<QDialogButtonBox> botoes;
};

// Polígonos fechados das camadas visíveis, na ordem do desenho.
void lerPoligonos(ZundaDesenho* desenho, QuadroAreas& q)
{
    q.poligonos = MorvaneFerramentas::poligonosFechados(*desenho, MorvaneFerramentas::FiltroCamadas::Visiveis);
    q.camadas = MorvaneFerramentas::camadasDosPoligonos(q.poligonos);
}

QComboBox* comboCategoria(const QString& camada)
{
    auto* combo = new QComboBox;
    for (int c = Loteamento::Nenhuma; c <= Loteamento::Outras; ++c)
        combo->addItem(Loteamento::nomeCategoria(Categoria(c)), c);
    combo->setCurrentIndex(std::max(0, combo->findData(MorvaneFerramentas::categoriaDaCamada(camada))));
    return combo;
}

// Quantos polígonos tem cada camada, numa passada.
QHash<QString, int> poligonosPorCamada(const Poligonos& poligonos)
{
    QHash<QString, int> quantos;
    for (const auto& p : poligonos)
        ++quantos[p.first];
    return quantos;
}

QTableWidget* tabelaDeCamadas(QuadroAreas& q)
{
    auto* mapa = new QTableWidget(int(q.camadas.size()), kColunas);
    mapa->setObjectName(QStringLiteral("morvaneMapa"));
    mapa->setHorizontalHeaderLabels({QStringLiteral("Camada"), QStringLiteral("Polígonos"), QStringLiteral("Entra como")});
    mapa->verticalHeader()->hide();
    mapa->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    mapa->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    mapa->horizontalHeader()->setSectionResizeMode(kColunaCategoria, QHeaderView::ResizeToContents);
    mapa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mapa->setSelectionMode(QAbstractItemView::NoSelection);
    const QHash<QString, int> quantos = poligonosPorCamada(q.poligonos);
    for (int linha = 0; linha < q.camadas.size(); ++linha) {
        const QString& camada = q.camadas[linha];
        mapa->setItem(linha, 0, new QTableWidgetItem(camada));
        auto* contagem = new QTableWidgetItem(QString::number(quantos.value(camada)));
        contagem->setTextAlignment(Qt::AlignCenter);
        mapa->setItem(linha, 1, contagem);
        QComboBox* combo = comboCategoria(camada);
        mapa->setCellWidget(linha, kColunaCategoria, combo);
        q.categorias.emplace_back(combo);
    }
    mapa->setMinimumHeight(std::min(kAlturaPorLinha * int(q.camadas.size()) + kAlturaExtra, kAlturaMaximaMapa));
    return mapa;
}

// Colunas do quadro: a discriminação de cada item (lotes, sistema viário,
// áreas públicas), a área e o percentual da gleba.
QStringList cabecalhoDaPrevia() { return {u8("Discriminação"), u8("Área (m²)"), QStringLiteral("%")}; }
// No desenho, em maiúsculas como o título do quadro.
QStringList cabecalhoDoQuadro() { return {u8("DISCRIMINAÇÃO"), u8("ÁREA (m²)"), QStringLiteral("%")}; }

QTableWidget* tabelaPrevia()
{
    auto* previa = new QTableWidget(0, kColunas);
    previa->setObjectName(QStringLiteral("morvanePrevia"));
    previa->setHorizontalHeaderLabels(cabecalhoDaPrevia());
    previa->verticalHeader()->hide();
    previa->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    previa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previa->setMinimumHeight(kAlturaMinimaPrevia);
    return previa;
}

void montarWidgets(QuadroAreas& q)
{
    q.dialogo = new QDialog(q.host->janelaPrincipal());
    q.dialogo->setAttribute(Qt::WA_DeleteOnClose);
    q.dialogo->setObjectName(QStringLiteral("morvaneQuadroDialog"));
    q.dialogo->setWindowTitle(MorvaneFerramentas::tituloJanela(u8(kTitulo)));
    q.dialogo->setMinimumWidth(kLarguraMinima);
    auto* layout = new QVBoxLayout(q.dialogo);

    auto* explicacao = new QLabel(u8("Cada camada com polígonos fechados entra numa categoria. A <b>Gleba</b> é a área "
                                     "total (base dos %); sem ela, o total é a soma das categorias."));
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    q.mapa = tabelaDeCamadas(q);
    layout->addWidget(q.mapa);

    auto* linhaTitulo = new QHBoxLayout;
    linhaTitulo->addWidget(new QLabel(u8("Título:")));
    q.titulo = new QLineEdit(Configuracoes::ler(Configuracoes::kTituloQuadro));
    q.titulo->setObjectName(QStringLiteral("morvaneTitulo"));
    linhaTitulo->addWidget(q.titulo);
    layout->addLayout(linhaTitulo);

    q.previa = tabelaPrevia();
    layout->addWidget(q.previa);

    q.aviso = new QLabel;
    q.aviso->setWordWrap(true);
    q.aviso->setStyleSheet(MorvaneFerramentas::estiloCor(PluginTema::alerta()));
    layout->addWidget(q.aviso);

    q.fora = new QLabel;
    q.fora->setObjectName(QStringLiteral("morvaneForaDoQuadro"));
    q.fora->setWordWrap(true);
    layout->addWidget(q.fora);

    q.botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* inserir = q.botoes->button(QDialogButtonBox::Ok);
    inserir->setText(QStringLiteral("Inserir no desenho"));
    inserir->setObjectName(QStringLiteral("morvaneInserirQuadro"));
    q.botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Fechar"));
    layout->addWidget(q.botoes);
}

std::vector<Categoria> categoriasEscolhidas(const QuadroAreas& q)
{
    std::vector<Categoria> escolhidas;
    for (const QPointer<QComboBox>& combo : q.categorias)
        escolhidas.push_back(combo ? Categoria(combo->currentData().toInt()) : Loteamento::Nenhuma);
    return escolhidas;
}

void preencherLinha(QTableWidget* tabela, int linha, const QStringList& textos, bool negrito)
{
    for (int coluna = 0; coluna < kColunas; ++coluna) {
        auto* item = new QTableWidgetItem(textos.value(coluna));
        if (coluna > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (negrito) {
            QFont fonte = item->font();
            fonte.setWeight(QFont::Weight(kPesoNegrito));
            item->setFont(fonte);
        }
        tabela->setItem(linha, coluna, item);
    }
}

void atualizar(QuadroAreas& q)
{
    if (!q.dialogo)
        return;
    Loteamento::Quadro quadro;
    {
        MorvaneFerramentas::Progresso progresso(q.dialogo, u8("Somando as áreas…"));
        quadro = Loteamento::montarQuadro(q.poligonos, q.camadas, categoriasEscolhidas(q), progresso.aoAvancar());
    }
    q.cancelado = quadro.cancelado;
    if (q.cancelado) {
        // Nada pela metade na prévia: vazia, e o aviso diz como refazer.
        q.linhas.clear();
        q.total.clear();
        q.previa->setRowCount(0);
        q.aviso->setText(u8(kCalculoCancelado));
        q.fora->clear();
        q.host->mensagemStatus(u8("Quadro de Áreas — ") + u8(kCalculoCancelado));
        return;
    }
    q.linhas = Loteamento::linhasTabela(quadro);
    q.total = Loteamento::linhaTotal(quadro);
    q.previa->setRowCount(int(q.linhas.size()) + 1);
    for (std::size_t i = 0; i < q.linhas.size(); ++i)
        preencherLinha(q.previa, int(i), q.linhas[i], false);
    preencherLinha(q.previa, int(q.linhas.size()), q.total, true);
    q.aviso->setText(Loteamento::avisoConsistencia(quadro));
    const QString fora = Loteamento::camadasForaDoQuadro(quadro);
    q.fora->setText(fora.isEmpty() ? QString() : u8("Fora do quadro: ") + fora + QStringLiteral("."));
}

// Caixa de todas as polilinhas, não só dos polígonos do quadro.
double alturaDoTexto(ZundaDesenho* desenho)
{
    double xMin = HUGE_VAL, yMin = HUGE_VAL, xMax = -HUGE_VAL, yMax = -HUGE_VAL;
    for (int i = 0; i < desenho->quantidadePolilinhas(); ++i) {
        // Com os arcos inteiros: a caixa de um arco passa das pontas.
        const Loteamento::Contorno contorno = MorvaneFerramentas::contornoDaPolilinha(*desenho, i);
        for (const QPointF& p : Loteamento::poligonal(contorno, Loteamento::kFlechaDesenho)) {
            xMin = std::min(xMin, p.x());
            xMax = std::max(xMax, p.x());
            yMin = std::min(yMin, p.y());
            yMax = std::max(yMax, p.y());
        }
    }
    return MorvaneFerramentas::alturaDoTextoDoQuadro(xMax - xMin, yMax - yMin);
}

void inserir(QuadroAreas& q)
{
    if (!q.dialogo)
        return;
    if (q.cancelado) {
        q.host->aviso(q.dialogo, u8(kTitulo), u8(kCalculoCancelado));
        return;
    }
    if (q.linhas.empty()) {
        q.host->aviso(q.dialogo, u8(kTitulo), u8("Nenhuma categoria escolhida — marque pelo menos uma camada."));
        return;
    }
    {
        QSettings s = morvaneSettings();
        const std::vector<Categoria> escolhidas = categoriasEscolhidas(q);
        for (int i = 0; i < q.camadas.size(); ++i)
            s.setValue(Configuracoes::chaveCategoria(q.camadas[i]), int(escolhidas[std::size_t(i)]));
        Configuracoes::gravar(s, Configuracoes::kTituloQuadro, q.titulo->text());
    }
    const double altura = alturaDoTexto(q.desenho);
    const QString titulo = MorvaneFerramentas::tituloDoQuadro(q.titulo->text());
    std::vector<QStringList> linhas = q.linhas;
    linhas.push_back(q.total);
    // O diálogo fecha antes: o desenho espera o clique que posiciona a tabela.
    ZundaHost* host = q.host;
    ZundaDesenho* desenho = q.desenho;
    q.dialogo->accept();
    const auto quantasComOTitulo = [desenho, &titulo] { return desenho->titulosDeTabelas().count(titulo); };
    const qsizetype antes = quantasComOTitulo();
    desenho->inserirTabela(titulo, cabecalhoDoQuadro(), linhas, altura);
    // Sem tabela nova, o hospedeiro atualizou a anterior no lugar dela.
    host->mensagemStatus(antes > 0 && quantasComOTitulo() == antes
                             ? u8("Quadro de Áreas — tabela atualizada no mesmo lugar")
                             : u8("Quadro de Áreas — clique no desenho para posicionar a tabela"));
}

void conectar(const std::shared_ptr<QuadroAreas>& q)
{
    QDialog* dialogo = q->dialogo;
    for (const QPointer<QComboBox>& combo : q->categorias)
        QObject::connect(combo, &QComboBox::currentIndexChanged, dialogo, [q] { atualizar(*q); });
    QObject::connect(q->botoes, &QDialogButtonBox::accepted, dialogo, [q] { inserir(*q); });
    QObject::connect(q->botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
}

} // namespace

void morvaneQuadroAreas(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, u8(kTitulo));
    if (!desenho)
        return;
    auto q = std::make_shared<QuadroAreas>();
    q->host = host;
    q->desenho = desenho;
    lerPoligonos(desenho, *q);
    if (q->camadas.isEmpty()) {
        host->informacao(nullptr, u8(kTitulo),
                         u8("Não há polígonos fechados nas camadas visíveis.\n\nDesenhe os lotes, ruas, áreas verdes "
                            "etc. como polilinhas fechadas, cada tipo na sua camada."));
        return;
    }
    montarWidgets(*q);
    conectar(q);
    atualizar(*q);
    host->exibirDialogo(q->dialogo);
}

// --- Decisões sem widgets ------------------------------------------------------

namespace MorvaneFerramentas {

double alturaDoTextoDoQuadro(double largura, double altura)
{
    if (!(largura > 0))
        return kAlturaSemDesenho;
    const double h = std::round(std::max(largura, altura) / kFracaoDoDesenho / kPassoAltura) * kPassoAltura;
    return std::clamp(h, kAlturaMinima, kAlturaMaxima);
}

QString tituloDoQuadro(const QString& digitado)
{
    const QString titulo = digitado.trimmed();
    return titulo.isEmpty() ? QString::fromUtf8(Configuracoes::kTituloQuadro.padrao) : titulo;
}

} // namespace MorvaneFerramentas
