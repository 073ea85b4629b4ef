// Peças da REURB: a lista do art. 35 com o estado de cada peça, as marcas
// das peças feitas fora do desenho (guardadas nele) e os três documentos do Word.
#include "ferramentas/ferramentas.h"

#include "ferramentas/pecas.h"

#include "ferramentas/comum.h"
#include "ferramentas/modelowordlinha.h"
#include "ferramentas/reurbdesenho.h"
#include "ferramentas/reurbdialogo.h"
#include "loteamento/textobr.h"
#include "module/configuracoes.h"
#include "module/projeto.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr char kTitulo[] = "Peças da REURB";
constexpr char kFiltroWord[] = "Documento do Word (*.docx)";
// Registro guardado em linhas, mostrado numa linha só.
constexpr char kSeparadorRegistro[] = " | ";
constexpr int kColunaSituacao = 1;

using Gerador = bool (*)(const QString&, const std::vector<Reurb::LoteInfo>&, const Reurb::Cadastro&,
                         const Reurb::Config&, const Reurb::Cabecalho&, QString*);

struct EstadoPecas {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    QDialog* dialogo = nullptr;
    QLineEdit* nucleo = nullptr;
    QLineEdit* municipio = nullptr;
    QLineEdit* responsavel = nullptr;
    QLineEdit* registro = nullptr;
    QComboBox* camada = nullptr;
    QTableWidget* tabela = nullptr;
    QLabel* comoFazer = nullptr; // o texto inteiro da peça escolhida
    QLabel* resumo = nullptr;
    QList<Reurb::Peca> pecas; // da última avaliação; o relatório usa esta
    bool atualizando = false;
};
using Estado = std::shared_ptr<EstadoPecas>;

struct Botoes {
    QPushButton* crf;
    QPushButton* fichas;
    QPushButton* relatorio;
    QPushButton* cadastro;
    QPushButton* quadro;
    QPushButton* memoriais;
    QPushButton* fechar;
};

QString titulo() { return QString::fromUtf8(kTitulo); }

QString comDocx(const QString& caminho) { return MorvaneFerramentas::comExtensao(caminho, ".docx"); }

// O valor é o do desenho (Projeto); sem ele, o da configuração global.
QLineEdit* campo(const ZundaDesenho& desenho, const char* nome, const Configuracoes::ChaveTexto& chave,
                 const QString& placeholder = QString())
{
    auto* e = new QLineEdit(Projeto::ler(desenho, chave));
    e->setObjectName(QString::fromUtf8(nome));
    e->setPlaceholderText(placeholder);
    return e;
}

QGroupBox* construirDados(EstadoPecas& e, const QStringList& camadas)
{
    auto* grupo = new QGroupBox(QStringLiteral("Dados (os mesmos dos Memoriais dos Lotes)"));
    auto* grade = new QGridLayout(grupo);
    e.nucleo = campo(*e.desenho, "reurbNucleo", Configuracoes::kLoteamento, QStringLiteral("ex.: Núcleo Vila Nova"));
    e.municipio = campo(*e.desenho, "reurbMunicipio", Configuracoes::kMunicipio, QStringLiteral("ex.: Itapeva/SP"));
    e.responsavel = campo(*e.desenho, "reurbResponsavel", Configuracoes::kResponsavel);
    e.registro = campo(*e.desenho, "reurbRegistro", Configuracoes::kRegistro,
                       QStringLiteral("ex.: Engenheiro Agrimensor | CREA-SP 000000"));
    e.registro->setText(MorvaneFerramentas::registroNaTela(e.registro->text()));
    e.camada = new QComboBox;
    e.camada->setObjectName(QStringLiteral("reurbPecasCamada"));
    e.camada->addItems(camadas);
    e.camada->setCurrentIndex(MorvaneFerramentas::camadaDeLotes(camadas, Qt::CaseSensitive));

    grade->addWidget(new QLabel(QStringLiteral("Núcleo:")), 0, 0);
    grade->addWidget(e.nucleo, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Município/UF:")), 0, 2);
    grade->addWidget(e.municipio, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Responsável técnico:")), 1, 0);
    grade->addWidget(e.responsavel, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Título e registro:")), 1, 2);
    grade->addWidget(e.registro, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Camada dos lotes:")), 2, 0);
    grade->addWidget(e.camada, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Modelo do Word:")), 3, 0);
    grade->addWidget(MorvaneFerramentas::linhaModeloWord(e.host), 3, 1, 1, 3);
    return grupo;
}

QTableWidget* construirTabela()
{
    auto* t = new QTableWidget(0, 4);
    t->setObjectName(QStringLiteral("reurbPecasTabela"));
    t->setHorizontalHeaderLabels({QStringLiteral("Peça do projeto (art. 35 da Lei 13.465/2017)"),
                                  QStringLiteral("Situação"), QStringLiteral("No desenho"),
                                  QStringLiteral("Como fazer")});
    t->verticalHeader()->hide();
    QHeaderView* h = t->horizontalHeader();
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    h->setSectionResizeMode(kColunaSituacao, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(2, QHeaderView::Interactive);
    h->setSectionResizeMode(3, QHeaderView::Interactive);
    t->setColumnWidth(2, 220);
    t->setColumnWidth(3, 230);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uma linha por peça, para as onze caberem à vista; o texto inteiro fica
    // na dica e no quadro de baixo.
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideRight);
    t->setTabKeyNavigation(false);
    return t;
}

Botoes construirDialogo(EstadoPecas& e, const QStringList& camadas)
{
    e.dialogo = new QDialog(e.host->janelaPrincipal());
    e.dialogo->setAttribute(Qt::WA_DeleteOnClose);
    e.dialogo->setObjectName(QStringLiteral("reurbPecasDialog"));
    e.dialogo->setWindowTitle(MorvaneFerramentas::tituloJanela(titulo()));
    e.dialogo->setMinimumSize(980, 640);
    auto* layout = new QVBoxLayout(e.dialogo);
    layout->addWidget(construirDados(e, camadas));
    e.tabela = construirTabela();
    layout->addWidget(e.tabela, 1);
    e.comoFazer = new QLabel;
    e.comoFazer->setObjectName(QStringLiteral("reurbComoFazer"));
    e.comoFazer->setWordWrap(true);
    layout->addWidget(e.comoFazer);
    e.resumo = new QLabel;
    e.resumo->setObjectName(QStringLiteral("reurbPecasResumo"));
    e.resumo->setWordWrap(true);
    e.resumo->setTextFormat(Qt::RichText);
    layout->addWidget(e.resumo);

    Botoes b{ReurbDialogo::botao(QStringLiteral("Listagem de ocupantes para a CRF (Word)..."), "reurbCrf"),
             ReurbDialogo::botao(QStringLiteral("Fichas cadastrais (Word)..."), "reurbFichas"),
             ReurbDialogo::botao(QStringLiteral("Relatório das peças (Word)..."), "reurbRelatorio"),
             ReurbDialogo::botao(QStringLiteral("Cadastro de Ocupantes"), "reurbAbrirCadastro"),
             ReurbDialogo::botao(QStringLiteral("Quadro de Áreas")),
             ReurbDialogo::botao(QStringLiteral("Memoriais dos Lotes")),
             ReurbDialogo::botao(QStringLiteral("Fechar"))};
    auto* documentos = new QHBoxLayout;
    documentos->addWidget(b.crf);
    documentos->addWidget(b.fichas);
    documentos->addWidget(b.relatorio);
    documentos->addStretch();
    layout->addLayout(documentos);
    auto* ferramentas = new QHBoxLayout;
    ferramentas->addWidget(b.cadastro);
    ferramentas->addWidget(b.quadro);
    ferramentas->addWidget(b.memoriais);
    ferramentas->addStretch();
    ferramentas->addWidget(b.fechar);
    layout->addLayout(ferramentas);

    ReurbDialogo::ordemDeTab({e.nucleo, e.municipio, e.responsavel, e.registro, e.camada, e.tabela, b.crf, b.fichas,
                              b.relatorio, b.cadastro, b.quadro, b.memoriais, b.fechar});
    return b;
}

QTableWidgetItem* itemComDica(const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    item->setToolTip(texto);
    return item;
}

void mostrarComoFazer(EstadoPecas& e)
{
    const int linha = e.tabela->currentRow();
    e.comoFazer->setText(linha >= 0 && linha < e.pecas.size()
                             ? QStringLiteral("<b>%1</b> — %2").arg(e.pecas[linha].titulo.toHtmlEscaped(),
                                                                    e.pecas[linha].comoFazer.toHtmlEscaped())
                             : QString());
}

QTableWidgetItem* itemSituacao(const Reurb::Peca& p)
{
    auto* item = new QTableWidgetItem(MorvaneFerramentas::textoSituacao(p));
    item->setForeground(QColor(MorvaneFerramentas::corLegivel(p.pronta       ? Reurb::kCorOk
                                                              : p.encontrada ? Reurb::kCorReurbE
                                                                             : Reurb::kCorPendente)));
    QFont fonte = item->font();
    fonte.setWeight(QFont::Bold);
    item->setFont(fonte);
    if (p.automatica) {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    } else {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(p.pronta ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(QStringLiteral("Marque quando esta peça estiver pronta"));
    }
    return item;
}

void atualizarPecas(EstadoPecas& e)
{
    e.pecas = Reurb::avaliarPecas(*e.desenho, e.camada->currentText());
    e.atualizando = true;
    e.tabela->setRowCount(int(e.pecas.size()));
    int prontas = 0;
    for (int n = 0; n < e.pecas.size(); ++n) {
        const Reurb::Peca& p = e.pecas[n];
        e.tabela->setItem(n, 0, new QTableWidgetItem(QStringLiteral("%1. %2").arg(n + 1).arg(p.titulo)));
        e.tabela->setItem(n, kColunaSituacao, itemSituacao(p));
        e.tabela->setItem(n, 2, itemComDica(MorvaneFerramentas::textoNoDesenho(p)));
        e.tabela->setItem(n, 3, itemComDica(p.comoFazer));
        prontas += p.pronta ? 1 : 0;
    }
    e.tabela->resizeRowsToContents();
    e.atualizando = false;
    e.resumo->setText(QStringLiteral("<b>%1 de %2 peças prontas.</b> As marcadas com caixa são documentos à parte: "
                                     "marque quando estiverem prontos (fica salvo no desenho).")
                          .arg(prontas)
                          .arg(e.pecas.size()));
}

void marcarPeca(const Estado& e, QTableWidgetItem* item)
{
    if (e->atualizando || item->column() != kColunaSituacao || item->row() >= e->pecas.size())
        return;
    const Reurb::Peca& p = e->pecas[item->row()];
    if (p.automatica)
        return;
    const QString chaveDados = QString::fromUtf8(Reurb::kDadosPecas);
    QJsonObject marcas = e->desenho->lerDadosModulo(chaveDados);
    marcas[p.chave] = item->checkState() == Qt::Checked;
    e->desenho->gravarDadosModulo(chaveDados, marcas);
    // Refazer a tabela dentro do aviso de mudança de um item dela não é seguro.
    QTimer::singleShot(0, e->tabela, [e] { atualizarPecas(*e); });
}

// Os dados do cabeçalho ficam no desenho (e semeiam o próximo desenho novo).
void salvarDados(const EstadoPecas& e)
{
    using namespace Configuracoes;
    QJsonObject dados = Projeto::lerDados(*e.desenho);
    Projeto::definir(dados, kLoteamento, e.nucleo->text());
    Projeto::definir(dados, kMunicipio, e.municipio->text());
    Projeto::definir(dados, kResponsavel, e.responsavel->text());
    Projeto::definir(dados, kRegistro, MorvaneFerramentas::registroGuardado(e.registro->text()));
    Projeto::gravarDados(*e.desenho, dados);
    if (!e.camada->currentText().isEmpty())
        gravar(kCamadaLotes, e.camada->currentText());
}

Reurb::Cabecalho lerCabecalho(const EstadoPecas& e)
{
    Reurb::Cabecalho c;
    c.nucleo = e.nucleo->text().trimmed();
    c.municipio = e.municipio->text().trimmed();
    c.responsavel = e.responsavel->text().trimmed();
    c.registro = MorvaneFerramentas::registroDoCabecalho(e.registro->text());
    c.localData = TextoBr::localEData(c.municipio, QDate::currentDate());
    c.modeloWord = MorvaneFerramentas::modeloWordEscolhido();
    return c;
}

void documentoGerado(const EstadoPecas& e, const QString& mensagem, const QString& caminho)
{
    e.host->mensagemStatus(mensagem + QDir::toNativeSeparators(caminho));
    e.host->arquivoGerado(caminho);
    MorvaneFerramentas::avisarSeModeloNaoServiu(e.host, e.dialogo, titulo());
}

void falhaAoSalvar(const EstadoPecas& e, const QString& erro)
{
    e.host->aviso(e.dialogo, titulo(), QStringLiteral("Não foi possível salvar:\n") + erro);
}

// Listagem e fichas: os lotes da camada, o arquivo, o cabeçalho e o cadastro do desenho.
void gerarDocumento(const EstadoPecas& e, const QString& tituloDoc, const QString& sugerido, Gerador gerador)
{
    salvarDados(e);
    const std::vector<Reurb::ReurbLote> lotes = Reurb::reurbLotes(*e.desenho, e.camada->currentText());
    if (lotes.empty()) {
        e.host->informacao(e.dialogo, titulo(), QStringLiteral("Não há lotes na camada escolhida."));
        return;
    }
    const std::vector<Reurb::LoteInfo> infos = Reurb::loteInfos(lotes);
    QString caminho = e.host->arquivoParaSalvar(e.dialogo, tituloDoc, sugerido, QString::fromUtf8(kFiltroWord));
    if (caminho.isEmpty())
        return;
    caminho = comDocx(caminho);
    const Reurb::Cadastro cadastro = Reurb::lerCadastro(*e.desenho, lotes);
    QString erro;
    if (gerador(caminho, infos, cadastro, Reurb::reurbConfig(), lerCabecalho(e), &erro))
        documentoGerado(e, QStringLiteral("REURB — %1 salva em ").arg(tituloDoc.toLower()), caminho);
    else
        falhaAoSalvar(e, erro);
}

void gerarRelatorio(const EstadoPecas& e)
{
    salvarDados(e);
    QString caminho = e.host->arquivoParaSalvar(e.dialogo, QStringLiteral("Relatório das peças"),
                                                QStringLiteral("Pecas da REURB.docx"), QString::fromUtf8(kFiltroWord));
    if (caminho.isEmpty())
        return;
    caminho = comDocx(caminho);
    QString erro;
    if (Reurb::relatorioPecas(caminho, e.pecas, lerCabecalho(e), &erro))
        documentoGerado(e, QStringLiteral("REURB — relatório das peças salvo em "), caminho);
    else
        falhaAoSalvar(e, erro);
}

// Guarda o formulário, fecha este diálogo e abre a outra ferramenta.
void passarPara(QPushButton* b, const Estado& e, void (*ferramenta)(ZundaHost*))
{
    QObject::connect(b, &QPushButton::clicked, e->dialogo, [e, ferramenta] {
        salvarDados(*e);
        ZundaHost* host = e->host;
        e->dialogo->close();
        ferramenta(host);
    });
}

void conectar(const Estado& e, const Botoes& b)
{
    QDialog* d = e->dialogo;
    QObject::connect(e->tabela, &QTableWidget::itemChanged, d, [e](QTableWidgetItem* item) { marcarPeca(e, item); });
    QObject::connect(e->camada, &QComboBox::currentIndexChanged, d, [e] { atualizarPecas(*e); });
    QObject::connect(e->tabela, &QTableWidget::currentCellChanged, d, [e] { mostrarComoFazer(*e); });
    QObject::connect(b.crf, &QPushButton::clicked, d, [e] {
        gerarDocumento(*e, QStringLiteral("Listagem de ocupantes"), QStringLiteral("Listagem de ocupantes - CRF.docx"),
                       Reurb::listagemCrf);
    });
    QObject::connect(b.fichas, &QPushButton::clicked, d, [e] {
        gerarDocumento(*e, QStringLiteral("Fichas cadastrais"), QStringLiteral("Fichas cadastrais.docx"),
                       Reurb::fichas);
    });
    QObject::connect(b.relatorio, &QPushButton::clicked, d, [e] { gerarRelatorio(*e); });
    passarPara(b.cadastro, e, morvaneCadastro);
    passarPara(b.quadro, e, morvaneQuadroAreas);
    passarPara(b.memoriais, e, morvaneMemoriais);
    QObject::connect(b.fechar, &QPushButton::clicked, d, &QDialog::close);
    QObject::connect(d, &QDialog::finished, d, [e] { salvarDados(*e); });
}

} // namespace

void morvanePecas(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, titulo());
    if (!desenho)
        return;
    auto e = std::make_shared<EstadoPecas>();
    e->host = host;
    e->desenho = desenho;
    const Botoes botoes =
        construirDialogo(*e, MorvaneFerramentas::camadasDePoligonos(*desenho, MorvaneFerramentas::FiltroCamadas::SemMapa));
    conectar(e, botoes);
    atualizarPecas(*e);
    host->exibirDialogo(e->dialogo);
}

// --- Decisões sem widgets ------------------------------------------------------

namespace MorvaneFerramentas {

QString registroNaTela(const QString& guardado)
{
    return QString(guardado).replace(u'\n', QString::fromUtf8(kSeparadorRegistro));
}

QString registroGuardado(const QString& tela)
{
    QStringList partes = tela.split(u'|');
    for (QString& p : partes)
        p = p.trimmed();
    return partes.join(u'\n');
}

QString registroDoCabecalho(const QString& tela)
{
    QStringList linhas = registroGuardado(tela).split(u'\n');
    for (QString& l : linhas)
        l = l.trimmed();
    return linhas.join(u'\n');
}

QString textoSituacao(const Reurb::Peca& peca)
{
    if (peca.pronta)
        return QStringLiteral("✔ pronto");
    return peca.encontrada ? QStringLiteral("encontrado no desenho — confira") : QStringLiteral("pendente");
}

QString textoNoDesenho(const Reurb::Peca& peca)
{
    return peca.automatica || !peca.noDesenho.isEmpty() ? peca.noDesenho
                                                        : QStringLiteral("(marque quando estiver pronto)");
}

} // namespace MorvaneFerramentas
