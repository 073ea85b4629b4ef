// Dividir Quadra em Lotes: o usuário clica na quadra em cima da rua, ajusta a
// divisão num diálogo que não bloqueia (com a prévia no desenho a cada
// mudança) e "Aplicar" escreve os lotes e os números. Nada vai para o desenho
// nem para as configurações antes de "Aplicar".
#include "ferramentas/ferramentas.h"

#include "ferramentas/dividirquadra.h"

#include "ferramentas/comum.h"
#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
    QString ultimaQuadra;
};

// Estado de uma divisão, dividido pelos tratadores do diálogo.
struct Divisao {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    Loteamento::Contorno quadra; // aberta, com os bojos quando o desenho tem arcos
    Parametros parametros;
    Loteamento::Resultado resultado;
    QStringList nomes;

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
    QPointer<QDialogButtonBox> botoes;
    QPointer<QPushButton> aplicar;
};

Lembrado lerLembrado()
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
    l.escreverArea = ler(s, kEscreverArea);
    l.ultimaQuadra = ler(s, kUltimaQuadra);
    return l;
}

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
    gravar(s, kEscreverArea, d.escreverArea->isChecked());
    const QString quadra = d.nomeQuadra->text().trimmed();
    if (!quadra.isEmpty())
        gravar(s, kUltimaQuadra, quadra);
}

QDoubleSpinBox* caixaDecimal(const char* nome, double minimo, double maximo, const char* sufixo, double valor)
{
    auto* caixa = new QDoubleSpinBox;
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
    d.nomeQuadra->setText(Loteamento::proximaQuadra(l.ultimaQuadra));
    form->addRow(QStringLiteral("Quadra:"), d.nomeQuadra);
    d.inicio = caixaInteira("morvaneInicio", 1, 9999, 1);
    form->addRow(QStringLiteral("Primeiro lote:"), d.inicio);
    d.escreverArea = new QCheckBox(u8("Escrever a área dentro de cada lote"));
    d.escreverArea->setObjectName(QStringLiteral("morvaneEscreverArea"));
    d.escreverArea->setChecked(l.escreverArea);
    form->addRow(d.escreverArea);
    return grupo;
}

QGroupBox* grupoRegra(Divisao& d, const Lembrado& l)
{
    auto* grupo = new QGroupBox(u8("Regra mínima do lote"));
    auto* form = new QFormLayout(grupo);
    d.areaMinima = caixaDecimal("morvaneAreaMinima", 0, 1000000000, kSufixoArea, l.parametros.areaMinima);
    form->addRow(u8("Área mínima:"), d.areaMinima);
    d.frenteMinima = caixaDecimal("morvaneFrenteMinima", 0, 10000, kSufixoMetro, l.parametros.frenteMinima);
    form->addRow(u8("Frente mínima:"), d.frenteMinima);
    auto* nota = new QLabel(u8("Lei 6.766/79: 125 m² e 5 m. Ajuste para a lei do município — fica salvo."));
    nota->setWordWrap(true);
    nota->setStyleSheet(MorvaneFerramentas::estiloCor(PluginTema::nota()));
    form->addRow(nota);
    return grupo;
}

QPushButton* botaoLado(const char* texto, const char* nome, const char* dica)
{
    auto* botao = new QPushButton(u8(texto));
    botao->setObjectName(nome);
    botao->setToolTip(u8(dica));
    return botao;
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

bool foraDaRegra(const Loteamento::Lote& l) { return !l.areaOk || !l.frenteOk; }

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
    if (const int fora = MorvaneFerramentas::lotesForaDaRegra(d.resultado.lotes))
        texto += QStringLiteral("<br>") + corErro
                 + u8("<b>%1 lote(s) fora da regra</b> (em vermelho no desenho) — área menor que %2 m² ou frente "
                      "menor que %3 m.</span>")
                       .arg(fora)
                       .arg(numero(d.parametros.areaMinima), numero(d.parametros.frenteMinima));
    return texto;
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
    p.areaMinima = d.areaMinima->value();
    p.frenteMinima = d.frenteMinima->value();
    d.frente->setEnabled(p.modo == ModoDivisao::Frente);
    d.quantidade->setEnabled(p.modo == ModoDivisao::Quantidade);
    d.area->setEnabled(p.modo == ModoDivisao::Area);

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
    d.aplicar->setEnabled(d.resultado.ok);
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

void aplicar(Divisao& d)
{
    if (!d.dialogo || !d.resultado.ok || d.resultado.lotes.empty())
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
    d.host->redesenhar();
    gravarLembrado(d);

    const QString quadra = d.nomeQuadra->text().trimmed();
    const int fora = MorvaneFerramentas::lotesForaDaRegra(d.resultado.lotes);
    d.host->mensagemStatus(
        u8("Dividir Quadra%1 — %2 lote(s) na camada LOTES (números em \"LOTES - NUMERAÇÃO\").%3 Ctrl+Z desfaz.")
            .arg(quadra.isEmpty() ? QString() : QStringLiteral(" ") + quadra,
                 QString::number(d.resultado.lotes.size()),
                 fora > 0 ? u8(" Atenção: %1 lote(s) fora da regra mínima.").arg(fora) : QString()));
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

void conectar(const std::shared_ptr<Divisao>& d)
{
    QDialog* dialogo = d->dialogo;
    auto atualizarTudo = [d] { atualizar(*d); };
    QObject::connect(d->modos, &QButtonGroup::idClicked, dialogo, atualizarTudo);
    for (QDoubleSpinBox* caixa : {d->frente.data(), d->area.data(), d->areaMinima.data(), d->frenteMinima.data()})
        QObject::connect(caixa, &QDoubleSpinBox::valueChanged, dialogo, atualizarTudo);
    for (QSpinBox* caixa : {d->quantidade.data(), d->inicio.data()})
        QObject::connect(caixa, &QSpinBox::valueChanged, dialogo, atualizarTudo);
    QObject::connect(d->duasFileiras, &QCheckBox::toggled, dialogo, atualizarTudo);
    QObject::connect(d->nomeQuadra, &QLineEdit::textChanged, dialogo, atualizarTudo);
    QObject::connect(d->trocarFrente, &QPushButton::clicked, dialogo, [d] { trocarFrente(*d); });
    QObject::connect(d->inverter, &QPushButton::clicked, dialogo, [d] { inverterSentido(*d); });

    QObject::connect(d->botoes, &QDialogButtonBox::accepted, dialogo, [d] { aplicar(*d); });
    QObject::connect(d->botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    ZundaHost* host = d->host;
    ZundaDesenho* desenho = d->desenho;
    QObject::connect(dialogo, &QDialog::rejected, dialogo, [host] { host->mensagemStatus(u8(kCancelado)); });
    QObject::connect(dialogo, &QDialog::finished, dialogo, [desenho] { desenho->limparPrevia(); });
}

// bojos: paralelos aos vértices como o desenho os entrega (vazios = tudo reto).
void aoEscolherQuadra(ZundaHost* host, ZundaDesenho* desenho, const Pontos& vertices, const std::vector<double>& bojos,
                      QPointF clique)
{
    if (!Loteamento::poligonoFechado(vertices)) {
        host->mensagemStatus(
            u8("Dividir Quadra — a linha clicada não está fechada. Clique numa quadra (polígono fechado)."));
        return;
    }
    auto d = std::make_shared<Divisao>();
    d->host = host;
    d->desenho = desenho;
    d->quadra.pontos.assign(vertices.begin(), vertices.end() - 1);
    if (!bojos.empty()) {
        // O bojo do vértice repetido no fim não conta.
        d->quadra.bojos = bojos;
        d->quadra.bojos.resize(d->quadra.pontos.size(), 0.0);
    }
    const Lembrado lembrado = lerLembrado();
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
