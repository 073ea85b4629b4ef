/*
 * Main window of the bench: it builds the drawing view with a command line, the layer and message
 * docks and the menus, and owns both the open DesenhoMemoria and the HostBancada through which
 * modules and the window's own commands act. Open, new, save and close go through podeDescartar
 * and trocarDesenho, which reset together the saved revision, the disk stamp and the open dialogs.
 * The drawing counts as modified when its revision differs from `revisaoSalva` or when a change
 * bypassed the undo history. A timer writes an autosave copy beside the file or in the application
 * data folder; saving or discarding removes it, and opening offers it when it is newer.
 */
#include "hospedeiro/janelabancada.h"

#include "hospedeiro/arquivo.h"
#include "hospedeiro/arquivosistema.h"
#include "hospedeiro/carregarmodulo.h"
#include "hospedeiro/hostbancada.h"
#include "hospedeiro/temabancada.h"
#include "hospedeiro/vistadesenho.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCompleter>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QTime>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringListModel>

namespace {

const char kTituloJanela[] = "ZundaCAD — bancada";
const char kFiltroAbrir[] =
    "Desenhos (*.json *.dxf *.geojson);;Desenho da bancada (*.json);;DXF (*.dxf);;GeoJSON (*.geojson)";
const char kFiltroSalvar[] = "Desenho da bancada (*.json)";
const char kFiltroDxf[] = "DXF (*.dxf);;GeoJSON (*.geojson)";
// Appended to the drawing's complete base name: "/obras/lote.json" gets the copy
// "/obras/lote.autosalvo.json" in the same folder.
const char kSufixoCopia[] = ".autosalvo.json";
// Base name of the copy for a drawing that has no file yet, kept in the application data folder.
const char kCopiaSemNome[] = "sem-nome";
constexpr int kMinutosEntreCopias = 3;
// The message dock drops its oldest entries beyond this count.
constexpr int kMensagensGuardadas = 200;
const char kPerguntaSalvar[] = "O desenho tem alterações não salvas. Salvar antes?";

QIcon amostraDeCor(const QColor& cor)
{
    QPixmap pm(14, 14);
    // An invalid colour shows as a white swatch.
    pm.fill(cor.isValid() ? cor : QColor(Qt::white));
    return QIcon(pm);
}

QString comSufixo(QString caminho, const QString& sufixo)
{
    // A suffix is added only when the name has none: "planta" becomes "planta.json", while
    // "planta.dxf" stays as typed; an empty (cancelled) answer stays empty so callers can detect
    // it.
    if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty())
        caminho += QLatin1Char('.') + sufixo;
    return caminho;
}

} // namespace

// The order matters: the host must exist before registrarComandosProprios, and the view and layer
// list must exist before trocarDesenho uses them.
JanelaBancada::JanelaBancada() : hostBancada(std::make_unique<HostBancada>(*this))
{
    setObjectName(QStringLiteral("janelaBancada"));
    resize(1280, 800);
    montarCentro();
    montarCamadas();
    montarMensagens();
    montarMenus();
    registrarComandosProprios();
    trocarDesenho(std::make_unique<DesenhoMemoria>(), QString());
    // 3 minutes times 60 times 1000 gives an interval of 180000 ms.
    relogioCopia.setInterval(kMinutosEntreCopias * 60 * 1000);
    connect(&relogioCopia, &QTimer::timeout, this, [this] { gravarCopia(); });
    relogioCopia.start();
    statusBar()->showMessage(QStringLiteral("Pronto. Digite um comando embaixo (Tab completa)."));
}

JanelaBancada::~JanelaBancada()
{
    // Os diálogos das ferramentas guardam o desenho: morrem antes dele.
    hostBancada->fecharDialogos();
}

void JanelaBancada::montarCentro()
{
    auto* centro = new QWidget(this);
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    vistaDesenho = new VistaDesenho(centro);
    coluna->addWidget(vistaDesenho, 1);

    auto* linhaCmd = new QHBoxLayout;
    linhaCmd->setContentsMargins(4, 0, 4, 2);
    linhaCmd->addWidget(new QLabel(QStringLiteral("Comando:"), centro));
    linha = new QLineEdit(centro);
    linha->setObjectName(QStringLiteral("linhaDeComando"));
    linha->setPlaceholderText(QStringLiteral("LOTE, QAREAS, MEMLOTES, CADASTRO, PECASREURB, ABRIR, SALVAR, ZOOM, DESFAZER..."));
    // The completion model starts empty; comandosMudaram fills it with the host's command names.
    completador = new QCompleter(new QStringListModel(this), this);
    completador->setCaseSensitivity(Qt::CaseInsensitive);
    linha->setCompleter(completador);
    // The filter lets undo and redo shortcuts reach the window while the line is empty; see
    // eventFilter.
    linha->installEventFilter(this);
    linhaCmd->addWidget(linha, 1);
    coluna->addLayout(linhaCmd);
    setCentralWidget(centro);

    coordenadas = new QLabel(this);
    coordenadas->setObjectName(QStringLiteral("coordenadas"));
    statusBar()->addPermanentWidget(coordenadas);

    connect(linha, &QLineEdit::returnPressed, this, [this] {
        // The line is cleared before the command runs, and a blank Enter reaches executarLinha as
        // empty text, which repeats the last command.
        const QString texto = linha->text();
        linha->clear();
        executarLinha(texto);
    });
    connect(vistaDesenho, &VistaDesenho::cursorMovido, this, [this](QPointF p) {
        // Three decimals each: the point (1234.5, 67.25) shows as "E 1234.500  N 67.250".
        coordenadas->setText(QStringLiteral("E %1  N %2").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3));
    });
    connect(vistaDesenho, &VistaDesenho::mensagem, this, [this](const QString& t) { statusBar()->showMessage(t); });
}

void JanelaBancada::montarCamadas()
{
    auto* doca = new QDockWidget(QStringLiteral("Camadas"), this);
    doca->setObjectName(QStringLiteral("docaCamadas"));
    listaCamadas = new QListWidget(doca);
    listaCamadas->setObjectName(QStringLiteral("painelCamadas"));
    listaCamadas->setToolTip(QStringLiteral("Marque para mostrar; clique duas vezes para trocar a cor"));
    doca->setWidget(listaCamadas);
    addDockWidget(Qt::LeftDockWidgetArea, doca);

    connect(listaCamadas, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Layers are matched by name, so every layer sharing that name changes. Visibility is not
        // part of the undo history, which is why the flag below marks the drawing modified.
        for (CamadaDesenho& c : desenhoAberto->listaCamadas)
            if (c.nome == item->text())
                c.visivel = item->checkState() == Qt::Checked;
        alteradoForaDoHistorico = true;
        vistaDesenho->update();
    });
    connect(listaCamadas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        for (CamadaDesenho& c : desenhoAberto->listaCamadas) {
            if (c.nome != item->text())
                continue;
            const QColor cor = QColorDialog::getColor(c.cor, this, QStringLiteral("Cor da camada %1").arg(c.nome));
            // A cancelled colour dialog returns an invalid colour and changes nothing; the list is
            // rebuilt so the swatch shows the new colour.
            if (cor.isValid()) {
                c.cor = cor;
                alteradoForaDoHistorico = true;
                atualizarCamadas();
                vistaDesenho->update();
            }
        }
    });
}

void JanelaBancada::montarMensagens()
{
    auto* doca = new QDockWidget(QStringLiteral("Mensagens"), this);
    doca->setObjectName(QStringLiteral("docaMensagens"));
    listaMensagens = new QListWidget(doca);
    listaMensagens->setObjectName(QStringLiteral("painelMensagens"));
    listaMensagens->setWordWrap(true);
    doca->setWidget(listaMensagens);
    addDockWidget(Qt::LeftDockWidgetArea, doca);
}

void JanelaBancada::anotarMensagem(const QString& texto)
{
    statusBar()->showMessage(texto);
    // An empty text only clears the status bar; no dock entry is added.
    if (texto.isEmpty())
        return;
    auto* item = new QListWidgetItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + texto, listaMensagens);
    item->setToolTip(texto);
    // When the count goes past 200, entries are removed from the top until exactly 200 remain.
    while (listaMensagens->count() > kMensagensGuardadas)
        delete listaMensagens->takeItem(0);
    listaMensagens->scrollToBottom();
}

void JanelaBancada::montarMenus()
{
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    arquivo->addAction(QStringLiteral("&Novo"), QKeySequence::New, this, [this] { novoDesenho(); });
    arquivo->addAction(QStringLiteral("&Abrir..."), QKeySequence::Open, this, [this] { abrirPeloSeletor(); });
    arquivo->addAction(QStringLiteral("&Salvar"), QKeySequence::Save, this, [this] { salvarAtual(); });
    arquivo->addAction(QStringLiteral("Salvar &como..."), QKeySequence::SaveAs, this, [this] { salvarComo(false); });
    arquivo->addAction(QStringLiteral("&Exportar DXF..."), this, [this] { salvarComo(true); });
    arquivo->addSeparator();
    // Ctrl+Q escrito: nem todo tema da plataforma dá um atalho a QKeySequence::Quit.
    arquivo->addAction(QStringLiteral("Sai&r"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    editar->addAction(QStringLiteral("&Desfazer"), QKeySequence::Undo, this, [this] { voltarPasso(false); });
    QAction* refazer = editar->addAction(QStringLiteral("&Refazer"), this, [this] { voltarPasso(true); });
    // The same two combinations are let through by eventFilter when the command line is empty.
    refazer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Esc vale também com o foco na linha de comando.
    QAction* cancelar = editar->addAction(QStringLiteral("Cancelar"), this, [this] { vistaDesenho->cancelar(); });
    cancelar->setShortcut(Qt::Key_Escape);

    QMenu* exibir = menuBar()->addMenu(QStringLiteral("E&xibir"));
    exibir->addAction(QStringLiteral("&Zoom na extensão"), QKeySequence(Qt::Key_Home), this,
                      [this] { vistaDesenho->zoomExtensao(); });
    QAction* temaEscuro = exibir->addAction(QStringLiteral("Tema &escuro"));
    temaEscuro->setObjectName(QStringLiteral("acaoTemaEscuro"));
    temaEscuro->setCheckable(true);
    // The initial check state comes from the application property; toggling applies the theme to
    // the whole application and stores the choice through TemaBancada::lembrar.
    temaEscuro->setChecked(qApp->property("zundacadEscuro").toBool());
    connect(temaEscuro, &QAction::toggled, this, [this](bool escuro) {
        TemaBancada::aplicar(*qApp, escuro);
        TemaBancada::lembrar(escuro);
        statusBar()->showMessage(QStringLiteral("Tema %1; as ferramentas abertas pegam o tema quando reabertas.")
                                     .arg(escuro ? QStringLiteral("escuro") : QStringLiteral("claro")));
    });
}

void JanelaBancada::registrarComandosProprios()
{
    HostBancada& h = *hostBancada;
    // The window's own commands go through the same host as module commands, so they share lookup,
    // completion and the command line; extra names in a list are aliases.
    h.registrarComando({QStringLiteral("ABRIR")}, QStringLiteral("Abrir"), QStringLiteral("Abre um desenho (JSON ou DXF)"),
                       [this] { abrirPeloSeletor(); });
    h.registrarComando({QStringLiteral("SALVAR")}, QStringLiteral("Salvar"), QStringLiteral("Salva o desenho"),
                       [this] { salvarAtual(); });
    h.registrarComando({QStringLiteral("SALVARCOMO")}, QStringLiteral("Salvar como"),
                       QStringLiteral("Salva o desenho com outro nome"), [this] { salvarComo(false); });
    h.registrarComando({QStringLiteral("EXPORTARDXF"), QStringLiteral("DXFOUT")}, QStringLiteral("Exportar DXF"),
                       QStringLiteral("Grava uma cópia em DXF"), [this] { salvarComo(true); });
    h.registrarComando({QStringLiteral("ZOOM"), QStringLiteral("ZE"), QStringLiteral("EXTENSAO")},
                       QStringLiteral("Zoom na extensão"), QStringLiteral("Mostra o desenho inteiro"),
                       [this] { vistaDesenho->zoomExtensao(); });
    h.registrarComando({QStringLiteral("DESFAZER"), QStringLiteral("U")}, QStringLiteral("Desfazer"),
                       QStringLiteral("Desfaz a última alteração"), [this] { voltarPasso(false); });
    h.registrarComando({QStringLiteral("REFAZER"), QStringLiteral("REDO")}, QStringLiteral("Refazer"),
                       QStringLiteral("Refaz o que foi desfeito"), [this] { voltarPasso(true); });
}

void JanelaBancada::comandosMudaram()
{
    // If the completer's model is not the QStringListModel set up in montarCentro, nothing is
    // updated.
    if (auto* modelo = qobject_cast<QStringListModel*>(completador->model()))
        modelo->setStringList(hostBancada->nomesDosComandos());
}

bool JanelaBancada::executarLinha(const QString& texto)
{
    // Enter vazio repete o último comando, como nos programas de CAD.
    const QString nome = texto.trimmed().isEmpty() ? ultimoComando : texto.trimmed();
    // With no previous command, a blank line returns false without any message.
    if (nome.isEmpty())
        return false;
    if (!hostBancada->executarComando(nome)) {
        statusBar()->showMessage(QStringLiteral("Comando desconhecido: %1").arg(nome));
        return false;
    }
    // Only a command that was found is remembered, so an unknown name does not replace the one
    // that Enter repeats.
    ultimoComando = nome;
    return true;
}

bool JanelaBancada::carregarPlugin(const QString& caminho, QString* erro)
{
    ZundaModule* modulo = CarregarModulo::carregar(carregador, caminho, erro);
    if (!modulo)
        return false;
    // The module receives the window's host and registers its menus, commands and icons through
    // it.
    modulo->install(hostBancada.get());
    return true;
}

bool JanelaBancada::abrirDesenho(const QString& caminho, QString* erro)
{
    // Loading goes into a fresh drawing, so a failed open leaves the current drawing untouched.
    auto novo = std::make_unique<DesenhoMemoria>();
    QString aviso;
    if (!ArquivoDesenho::abrir(caminho, *novo, erro, &aviso))
        return false;
    // A warning from the reader is shown, but opening still goes ahead.
    if (!aviso.isEmpty())
        mostrarErro(QStringLiteral("Abrir desenho"), aviso);
    // DXF e GeoJSON são importados: o desenho só ganha nome ao ser salvo no formato próprio.
    const bool importado = !ArquivoDesenho::formatoProprio(caminho);
    trocarDesenho(std::move(novo), importado ? QString() : caminho);
    statusBar()->showMessage(QStringLiteral("Aberto: %1").arg(ArquivoSistema::nomeCurto(caminho)));
    // Only a file in the native format can have an autosave copy beside it to offer.
    if (!importado)
        oferecerCopia(caminho);
    return true;
}

bool JanelaBancada::salvarDesenho(const QString& caminho, QString* erro)
{
    // Outro programa gravou por cima desde a abertura: só com a palavra do usuário.
    if (caminho == caminhoAtual && mudouNoDisco()
        && !hostBancada->perguntar(this, QStringLiteral("Salvar desenho"),
                                   QStringLiteral("%1 foi alterado por outro programa depois que foi aberto aqui. "
                                                  "Substituir pelo desenho desta janela?")
                                       .arg(ArquivoSistema::nomeCurto(caminho)))) {
        // `erro` may be null, so the message is written only when the caller asked for it.
        if (erro)
            *erro = QStringLiteral("%1 foi alterado por outro programa; nada foi gravado.")
                        .arg(ArquivoSistema::nomeCurto(caminho));
        return false;
    }
    QString aviso;
    // On failure the path, disk stamp and saved revision all stay as they were.
    if (!ArquivoDesenho::salvar(caminho, *desenhoAberto, erro, &aviso))
        return false;
    if (!aviso.isEmpty())
        mostrarErro(QStringLiteral("Salvar desenho"), aviso);
    // Only the native format adopts the path and clears the modified state; a DXF export writes
    // the file but the drawing keeps its name and stays modified. apagarCopia runs before
    // caminhoAtual changes, so it removes the copy of the old path: an unnamed drawing saved as
    // "a.json" loses "sem-nome.autosalvo.json".
    if (ArquivoDesenho::formatoProprio(caminho)) {
        apagarCopia();
        caminhoAtual = caminho;
        // The stamp of the file just written becomes the base that mudouNoDisco compares against
        // on the next save.
        anotarArquivo();
        revisaoSalva = desenhoAberto->revisao();
        alteradoForaDoHistorico = false;
        atualizarTitulo();
    }
    statusBar()->showMessage(QStringLiteral("Salvo: %1").arg(ArquivoSistema::paraMostrar(caminho)));
    return true;
}

void JanelaBancada::trocarDesenho(std::unique_ptr<DesenhoMemoria> novo, const QString& caminho)
{
    // Diálogos abertos e escolhas pendentes pertencem ao desenho que sai.
    hostBancada->fecharDialogos();
    // The view lets go of the old drawing before the move destroys it, so it never points at a
    // freed drawing.
    vistaDesenho->definirDesenho(nullptr);
    desenhoAberto = std::move(novo);
    // Undo recording is turned on and every change is routed to desenhoMudou.
    desenhoAberto->registrarDesfazer = true;
    desenhoAberto->aoMudar = [this] { desenhoMudou(); };
    caminhoAtual = caminho;
    anotarArquivo();
    // Taking the new drawing's current revision as saved makes it start unmodified.
    revisaoSalva = desenhoAberto->revisao();
    alteradoForaDoHistorico = false;
    vistaDesenho->definirDesenho(desenhoAberto.get());
    atualizarCamadas();
    atualizarTitulo();
}

void JanelaBancada::desenhoMudou()
{
    // Cross cursor while the drawing is waiting for the user to pick.
    vistaDesenho->setCursor(desenhoAberto->escolhendo() ? Qt::CrossCursor : Qt::ArrowCursor);
    vistaDesenho->update();
    atualizarCamadas();
    // Tudo o que uma ferramenta acrescenta na mesma vez é um Ctrl+Z só.
    if (!loteAgendado) {
        loteAgendado = true;
        // A zero-delay single shot runs once control is back in the event loop; `loteAgendado`
        // keeps it to one timer per turn, however many changes arrive.
        QTimer::singleShot(0, this, [this] {
            loteAgendado = false;
            if (desenhoAberto)
                desenhoAberto->fecharLote();
        });
    }
}

void JanelaBancada::atualizarCamadas()
{
    // Signals are blocked so that rebuilding the list does not fire itemChanged and mark the
    // drawing modified.
    const QSignalBlocker bloqueio(listaCamadas);
    listaCamadas->clear();
    for (const CamadaDesenho& c : desenhoAberto->listaCamadas) {
        auto* item = new QListWidgetItem(amostraDeCor(c.cor), c.nome, listaCamadas);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(c.visivel ? Qt::Checked : Qt::Unchecked);
    }
}

void JanelaBancada::atualizarTitulo()
{
    const QString nome =
        caminhoAtual.isEmpty() ? QStringLiteral("sem nome") : ArquivoSistema::nomeCurto(caminhoAtual);
    // For example "lote.json — ZundaCAD — bancada", or "sem nome — ..." before a first save.
    setWindowTitle(QStringLiteral("%1 — %2").arg(nome, QString::fromUtf8(kTituloJanela)));
}

void JanelaBancada::redesenhar() { vistaDesenho->update(); }

// Errors go through the host, so in semCaixas mode they are recorded instead of shown.
void JanelaBancada::mostrarErro(const QString& titulo, const QString& texto) { hostBancada->aviso(this, titulo, texto); }

void JanelaBancada::anotarArquivo()
{
    const ArquivoSistema::Situacao s = ArquivoSistema::situacao(caminhoAtual);
    momentoNoDisco = s.modificado;
    tamanhoNoDisco = s.tamanho;
}

bool JanelaBancada::mudouNoDisco() const
{
    // No path or no valid stamp counts as unchanged.
    if (caminhoAtual.isEmpty() || !momentoNoDisco.isValid())
        return false;
    const ArquivoSistema::Situacao s = ArquivoSistema::situacao(caminhoAtual);
    // A file that has gone counts as unchanged; otherwise any difference in time or in size counts
    // as a change by another program.
    return s.existe && (s.modificado != momentoNoDisco || s.tamanho != tamanhoNoDisco);
}

bool JanelaBancada::modificado() const
{
    return alteradoForaDoHistorico || desenhoAberto->revisao() != revisaoSalva;
}

void JanelaBancada::abrirPeloSeletor()
{
    // The discard question comes before the chooser, so cancelling it never opens the chooser.
    if (!podeDescartar(QStringLiteral("Abrir desenho")))
        return;
    // O seletor dá o nome decodificado pelo Qt: volta aos bytes que estão no disco.
    const QString caminho = ArquivoSistema::caminhoReal(
        hostBancada->arquivoParaAbrir(this, QStringLiteral("Abrir desenho"), QString::fromUtf8(kFiltroAbrir)));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!abrirDesenho(caminho, &erro))
        mostrarErro(QStringLiteral("Abrir desenho"), erro);
}

void JanelaBancada::novoDesenho()
{
    if (!podeDescartar(QStringLiteral("Novo desenho")))
        return;
    trocarDesenho(std::make_unique<DesenhoMemoria>(), QString());
    statusBar()->showMessage(QStringLiteral("Desenho novo."));
}

bool JanelaBancada::salvarAtual()
{
    if (caminhoAtual.isEmpty())
        return salvarComo(false);
    QString erro;
    if (salvarDesenho(caminhoAtual, &erro))
        return true;
    mostrarErro(QStringLiteral("Salvar desenho"), erro);
    return false;
}

bool JanelaBancada::salvarComo(bool soDxf)
{
    const QString titulo = soDxf ? QStringLiteral("Exportar DXF") : QStringLiteral("Salvar desenho");
    // The suggestion keeps the complete base name: "/x/lote.b.json" suggests "lote.b.dxf" for
    // export, and an unnamed drawing suggests "desenho.json" or "desenho.dxf".
    const QString sugestao = QFileInfo(caminhoAtual.isEmpty() ? QStringLiteral("desenho.json") : caminhoAtual)
                                 .completeBaseName()
        + (soDxf ? QStringLiteral(".dxf") : QStringLiteral(".json"));
    const QString caminho = ArquivoSistema::caminhoReal(
        comSufixo(hostBancada->arquivoParaSalvar(this, titulo, sugestao, QString::fromUtf8(soDxf ? kFiltroDxf : kFiltroSalvar)),
                  soDxf ? QStringLiteral("dxf") : QStringLiteral("json")));
    // An empty path means the chooser was cancelled.
    if (caminho.isEmpty())
        return false;
    QString erro;
    if (salvarDesenho(caminho, &erro))
        return true;
    mostrarErro(titulo, erro);
    return false;
}

void JanelaBancada::voltarPasso(bool refazer)
{
    // Undo and redo are refused while a pick is pending.
    if (desenhoAberto->escolhendo())
        return;
    // Module data is copied before the step because undo can restore data that open tool dialogs
    // still hold; if it changed, those dialogs are closed.
    const QMap<QString, QJsonObject> dadosAntes = desenhoAberto->dadosModulo;
    const bool feito = refazer ? desenhoAberto->refazer() : desenhoAberto->desfazer();
    if (!feito) {
        statusBar()->showMessage(refazer ? QStringLiteral("Nada para refazer.") : QStringLiteral("Nada para desfazer."));
        return;
    }
    const bool dadosMudaram = dadosAntes != desenhoAberto->dadosModulo;
    if (dadosMudaram)
        hostBancada->fecharDialogos();
    const QString feitoTexto = refazer ? QStringLiteral("Refeito.") : QStringLiteral("Desfeito.");
    statusBar()->showMessage(dadosMudaram ? feitoTexto + QStringLiteral(" Os dados do módulo voltaram; reabra a ferramenta.")
                                          : feitoTexto);
}

bool JanelaBancada::podeDescartar(const QString& titulo)
{
    // Fechar ou trocar sem nada a perder: a cópia automática não serve mais.
    if (!modificado()) {
        apagarCopia();
        return true;
    }
    // Cancel is the default: in semCaixas mode with the window's own answer queue empty, the
    // question is recorded and the answer is Cancel, so nothing is discarded.
    QMessageBox::StandardButton r = QMessageBox::Cancel;
    if (hostBancada->semCaixas) {
        hostBancada->caixas << titulo + QStringLiteral(": ") + QString::fromUtf8(kPerguntaSalvar);
        if (!respostasSalvar.empty()) {
            r = respostasSalvar.front();
            respostasSalvar.pop_front();
        }
    } else {
        r = QMessageBox::question(this, titulo, QString::fromUtf8(kPerguntaSalvar),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    }
    if (r == QMessageBox::Save)
        return salvarAtual() && !modificado();
    if (r == QMessageBox::Discard) {
        apagarCopia();
        return true;
    }
    return false;
}

QString JanelaBancada::caminhoDaCopia() const
{
    if (!caminhoAtual.isEmpty()) {
        const QFileInfo info(caminhoAtual);
        return info.dir().filePath(info.completeBaseName() + QString::fromUtf8(kSufixoCopia));
    }
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Without a writable application data folder the path is empty, and copying and removing the
    // copy are both skipped.
    return pasta.isEmpty() ? QString() : QDir(pasta).filePath(QString::fromUtf8(kCopiaSemNome) + QString::fromUtf8(kSufixoCopia));
}

bool JanelaBancada::gravarCopia()
{
    const QString copia = caminhoDaCopia();
    // Nothing is written while the drawing is unmodified.
    if (!modificado() || copia.isEmpty())
        return false;
    // Só a pasta da bancada é criada; a do arquivo já existe (e pode ter um nome que o Qt não grava).
    if (caminhoAtual.isEmpty())
        QDir().mkpath(QFileInfo(copia).path());
    QString erro;
    // Failures go only to the status bar, since this runs from the timer with nobody waiting for
    // an answer.
    if (ArquivoDesenho::salvar(copia, *desenhoAberto, &erro))
        return true;
    statusBar()->showMessage(QStringLiteral("Cópia automática não gravada: %1").arg(erro));
    return false;
}

void JanelaBancada::apagarCopia()
{
    const QString copia = caminhoDaCopia();
    if (!copia.isEmpty())
        ArquivoSistema::remover(copia);
}

// Uma cópia mais nova que o arquivo (ou a de um desenho sem nome) é o que
// sobrou de uma sessão que não fechou.
void JanelaBancada::oferecerCopia(const QString& caminho)
{
    const QString copia = caminhoDaCopia();
    const ArquivoSistema::Situacao daCopia = ArquivoSistema::situacao(copia);
    // The copy is offered only if it exists and, for a named file, its modification time is
    // strictly later than the file's; a copy that is equal or older is ignored.
    if (!daCopia.existe || (!caminho.isEmpty() && daCopia.modificado <= ArquivoSistema::situacao(caminho).modificado))
        return;
    const QString deQue = caminho.isEmpty() ? QStringLiteral("um desenho sem nome")
                                            : QStringLiteral("%1, mais nova que o arquivo")
                                                  .arg(ArquivoSistema::nomeCurto(caminho));
    const QString pergunta = QStringLiteral("Há uma cópia automática de %1, de %2: a bancada fechou sem salvar. "
                                            "Abrir a cópia? (O arquivo só muda quando você salvar.)")
                                 .arg(deQue, QLocale().toString(daCopia.modificado, QLocale::ShortFormat));
    // Declining keeps the copy on disk and the drawing as it was opened.
    if (!hostBancada->perguntar(this, QStringLiteral("Recuperar desenho"), pergunta))
        return;
    auto recuperado = std::make_unique<DesenhoMemoria>();
    QString erro;
    if (!ArquivoDesenho::abrir(copia, *recuperado, &erro)) {
        mostrarErro(QStringLiteral("Recuperar desenho"), erro);
        return;
    }
    // The recovered drawing keeps the original path, so saving overwrites the file; trocarDesenho
    // resets the saved revision, so the flag is what keeps it marked modified.
    trocarDesenho(std::move(recuperado), caminho);
    alteradoForaDoHistorico = true;
    statusBar()->showMessage(QStringLiteral("Cópia automática aberta; salve para ficar com ela."));
}

QImage JanelaBancada::capturar()
{
    // grab renders only this window; each visible tool dialog is painted in afterwards at its
    // offset from the window's origin.
    QImage imagem = grab().toImage();
    QPainter p(&imagem);
    const QPoint origem = mapToGlobal(QPoint(0, 0));
    for (const QPointer<QDialog>& d : hostBancada->dialogos) {
        if (!d || !d->isVisible())
            continue;
        QPoint canto = d->mapToGlobal(QPoint(0, 0)) - origem;
        // Diálogo fora da janela entra inteiro pela borda mais próxima.
        canto.setX(std::clamp(canto.x(), 0, std::max(0, imagem.width() - d->width())));
        canto.setY(std::clamp(canto.y(), 0, std::max(0, imagem.height() - d->height())));
        p.drawPixmap(canto, d->grab());
    }
    return imagem;
}

namespace {

bool ehDesfazerOuRefazer(const QKeyEvent* tecla)
{
    const QKeyCombination combinacao = tecla->keyCombination();
    // Standard undo and redo, plus Ctrl+Y and Ctrl+Shift+Z, the extra shortcuts given to the Redo
    // action.
    return tecla->matches(QKeySequence::Undo) || tecla->matches(QKeySequence::Redo)
        || combinacao == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
        || combinacao == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

} // namespace

// Com a linha de comando vazia, Ctrl+Z e Ctrl+Y valem para o desenho, não para
// o texto da linha (o foco mora nela, e o QLineEdit tomaria o atalho para si).
bool JanelaBancada::eventFilter(QObject* objeto, QEvent* evento)
{
    // Ignoring ShortcutOverride and consuming it keeps the line edit from claiming the key, so it
    // reaches the window's actions; with text typed, the line keeps its own undo.
    if (objeto == linha && evento->type() == QEvent::ShortcutOverride
        && linha->text().isEmpty() && ehDesfazerOuRefazer(static_cast<QKeyEvent*>(evento))) {
        evento->ignore();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void JanelaBancada::closeEvent(QCloseEvent* evento)
{
    // Closing is refused when the user cancels or the save did not leave the drawing unmodified.
    if (!podeDescartar(QStringLiteral("Sair"))) {
        evento->ignore();
        return;
    }
    // Tool dialogs are closed before the window is allowed to close.
    hostBancada->fecharDialogos();
    evento->accept();
}
