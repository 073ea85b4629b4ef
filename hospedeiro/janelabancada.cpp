#include "hospedeiro/janelabancada.h"

#include "hospedeiro/arquivo.h"
#include "hospedeiro/carregarmodulo.h"
#include "hospedeiro/hostbancada.h"
#include "hospedeiro/vistadesenho.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCompleter>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QStringListModel>
#include <QTimer>

namespace {

const char kTituloJanela[] = "ZundaCAD — bancada";
const char kFiltroAbrir[] = "Desenhos (*.json *.dxf);;Desenho da bancada (*.json);;DXF (*.dxf)";
const char kFiltroSalvar[] = "Desenho da bancada (*.json)";
const char kFiltroDxf[] = "DXF (*.dxf)";

QIcon amostraDeCor(const QColor& cor)
{
    QPixmap pm(14, 14);
    pm.fill(cor.isValid() ? cor : QColor(Qt::white));
    return QIcon(pm);
}

QString comSufixo(QString caminho, const QString& sufixo)
{
    if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty())
        caminho += QLatin1Char('.') + sufixo;
    return caminho;
}

} // namespace

JanelaBancada::JanelaBancada() : hostBancada(std::make_unique<HostBancada>(*this))
{
    setObjectName(QStringLiteral("janelaBancada"));
    resize(1280, 800);
    montarCentro();
    montarCamadas();
    montarMenus();
    registrarComandosProprios();
    trocarDesenho(std::make_unique<DesenhoMemoria>(), QString());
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
    completador = new QCompleter(new QStringListModel(this), this);
    completador->setCaseSensitivity(Qt::CaseInsensitive);
    linha->setCompleter(completador);
    linha->installEventFilter(this);
    linhaCmd->addWidget(linha, 1);
    coluna->addLayout(linhaCmd);
    setCentralWidget(centro);

    coordenadas = new QLabel(this);
    coordenadas->setObjectName(QStringLiteral("coordenadas"));
    statusBar()->addPermanentWidget(coordenadas);

    connect(linha, &QLineEdit::returnPressed, this, [this] {
        const QString texto = linha->text();
        linha->clear();
        executarLinha(texto);
    });
    connect(vistaDesenho, &VistaDesenho::cursorMovido, this, [this](QPointF p) {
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
        for (CamadaDesenho& c : desenhoAberto->listaCamadas)
            if (c.nome == item->text())
                c.visivel = item->checkState() == Qt::Checked;
        modificado = true;
        vistaDesenho->update();
    });
    connect(listaCamadas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        for (CamadaDesenho& c : desenhoAberto->listaCamadas) {
            if (c.nome != item->text())
                continue;
            const QColor cor = QColorDialog::getColor(c.cor, this, QStringLiteral("Cor da camada %1").arg(c.nome));
            if (cor.isValid()) {
                c.cor = cor;
                modificado = true;
                atualizarCamadas();
                vistaDesenho->update();
            }
        }
    });
}

void JanelaBancada::montarMenus()
{
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    arquivo->addAction(QStringLiteral("&Abrir..."), QKeySequence::Open, this, [this] { abrirPeloSeletor(); });
    arquivo->addAction(QStringLiteral("&Salvar"), QKeySequence::Save, this, [this] { salvarAtual(); });
    arquivo->addAction(QStringLiteral("Salvar &como..."), QKeySequence::SaveAs, this, [this] { salvarComo(false); });
    arquivo->addAction(QStringLiteral("&Exportar DXF..."), this, [this] { salvarComo(true); });
    arquivo->addSeparator();
    arquivo->addAction(QStringLiteral("Sai&r"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    editar->addAction(QStringLiteral("&Desfazer"), QKeySequence::Undo, this, [this] { desfazer(); });
    // Esc vale também com o foco na linha de comando.
    QAction* cancelar = editar->addAction(QStringLiteral("Cancelar"), this, [this] { vistaDesenho->cancelar(); });
    cancelar->setShortcut(Qt::Key_Escape);

    QMenu* exibir = menuBar()->addMenu(QStringLiteral("E&xibir"));
    exibir->addAction(QStringLiteral("&Zoom na extensão"), QKeySequence(Qt::Key_Home), this,
                      [this] { vistaDesenho->zoomExtensao(); });
}

void JanelaBancada::registrarComandosProprios()
{
    HostBancada& h = *hostBancada;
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
                       QStringLiteral("Desfaz o último lote de entidades"), [this] { desfazer(); });
}

void JanelaBancada::comandosMudaram()
{
    if (auto* modelo = qobject_cast<QStringListModel*>(completador->model()))
        modelo->setStringList(hostBancada->nomesDosComandos());
}

bool JanelaBancada::executarLinha(const QString& texto)
{
    // Enter vazio repete o último comando, como nos programas de CAD.
    const QString nome = texto.trimmed().isEmpty() ? ultimoComando : texto.trimmed();
    if (nome.isEmpty())
        return false;
    if (!hostBancada->executarComando(nome)) {
        statusBar()->showMessage(QStringLiteral("Comando desconhecido: %1").arg(nome));
        return false;
    }
    ultimoComando = nome;
    return true;
}

bool JanelaBancada::carregarPlugin(const QString& caminho, QString* erro)
{
    ZundaModule* modulo = CarregarModulo::carregar(carregador, caminho, erro);
    if (!modulo)
        return false;
    modulo->install(hostBancada.get());
    return true;
}

bool JanelaBancada::abrirDesenho(const QString& caminho, QString* erro)
{
    auto novo = std::make_unique<DesenhoMemoria>();
    if (!ArquivoDesenho::abrir(caminho, *novo, erro))
        return false;
    // DXF é importado: o desenho só ganha nome ao ser salvo no formato próprio.
    const bool dxf = QFileInfo(caminho).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0;
    trocarDesenho(std::move(novo), dxf ? QString() : caminho);
    statusBar()->showMessage(QStringLiteral("Aberto: %1").arg(QFileInfo(caminho).fileName()));
    return true;
}

bool JanelaBancada::salvarDesenho(const QString& caminho, QString* erro)
{
    if (!ArquivoDesenho::salvar(caminho, *desenhoAberto, erro))
        return false;
    if (QFileInfo(caminho).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) != 0) {
        caminhoAtual = caminho;
        modificado = false;
        atualizarTitulo();
    }
    statusBar()->showMessage(QStringLiteral("Salvo: %1").arg(caminho));
    return true;
}

void JanelaBancada::trocarDesenho(std::unique_ptr<DesenhoMemoria> novo, const QString& caminho)
{
    // Diálogos abertos e escolhas pendentes pertencem ao desenho que sai.
    hostBancada->fecharDialogos();
    vistaDesenho->definirDesenho(nullptr);
    desenhoAberto = std::move(novo);
    desenhoAberto->registrarDesfazer = true;
    desenhoAberto->aoMudar = [this] { desenhoMudou(); };
    caminhoAtual = caminho;
    modificado = false;
    vistaDesenho->definirDesenho(desenhoAberto.get());
    atualizarCamadas();
    atualizarTitulo();
}

void JanelaBancada::desenhoMudou()
{
    modificado = true;
    vistaDesenho->setCursor(desenhoAberto->escolhendo() ? Qt::CrossCursor : Qt::ArrowCursor);
    vistaDesenho->update();
    atualizarCamadas();
    // Tudo o que uma ferramenta acrescenta na mesma vez é um Ctrl+Z só.
    if (!loteAgendado) {
        loteAgendado = true;
        QTimer::singleShot(0, this, [this] {
            loteAgendado = false;
            if (desenhoAberto)
                desenhoAberto->fecharLote();
        });
    }
}

void JanelaBancada::atualizarCamadas()
{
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
    const QString nome = caminhoAtual.isEmpty() ? QStringLiteral("sem nome") : QFileInfo(caminhoAtual).fileName();
    setWindowTitle(QStringLiteral("%1 — %2").arg(nome, QString::fromUtf8(kTituloJanela)));
}

void JanelaBancada::redesenhar() { vistaDesenho->update(); }

void JanelaBancada::mostrarErro(const QString& titulo, const QString& texto) { hostBancada->aviso(this, titulo, texto); }

void JanelaBancada::abrirPeloSeletor()
{
    const QString caminho =
        hostBancada->arquivoParaAbrir(this, QStringLiteral("Abrir desenho"), QString::fromUtf8(kFiltroAbrir));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!abrirDesenho(caminho, &erro))
        mostrarErro(QStringLiteral("Abrir desenho"), erro);
}

void JanelaBancada::salvarAtual()
{
    if (caminhoAtual.isEmpty())
        return salvarComo(false);
    QString erro;
    if (!salvarDesenho(caminhoAtual, &erro))
        mostrarErro(QStringLiteral("Salvar desenho"), erro);
}

void JanelaBancada::salvarComo(bool soDxf)
{
    const QString titulo = soDxf ? QStringLiteral("Exportar DXF") : QStringLiteral("Salvar desenho");
    const QString sugestao = QFileInfo(caminhoAtual.isEmpty() ? QStringLiteral("desenho.json") : caminhoAtual)
                                 .completeBaseName()
        + (soDxf ? QStringLiteral(".dxf") : QStringLiteral(".json"));
    const QString caminho = comSufixo(hostBancada->arquivoParaSalvar(this, titulo, sugestao,
                                                                     QString::fromUtf8(soDxf ? kFiltroDxf : kFiltroSalvar)),
                                      soDxf ? QStringLiteral("dxf") : QStringLiteral("json"));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!salvarDesenho(caminho, &erro))
        mostrarErro(titulo, erro);
}

void JanelaBancada::desfazer()
{
    if (desenhoAberto->escolhendo())
        return;
    statusBar()->showMessage(desenhoAberto->desfazer() ? QStringLiteral("Desfeito.")
                                                       : QStringLiteral("Nada para desfazer."));
}

QImage JanelaBancada::capturar()
{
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

// Com a linha de comando vazia, Ctrl+Z desfaz o desenho, não o texto da linha
// (o foco mora nela, e o QLineEdit tomaria o atalho para si).
bool JanelaBancada::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == linha && evento->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Undo) && linha->text().isEmpty()) {
        evento->ignore();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void JanelaBancada::closeEvent(QCloseEvent* evento)
{
    if (modificado && !hostBancada->semCaixas) {
        const auto r = QMessageBox::question(this, QStringLiteral("Sair"),
                                             QStringLiteral("O desenho tem alterações não salvas. Salvar antes de sair?"),
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (r == QMessageBox::Cancel) {
            evento->ignore();
            return;
        }
        if (r == QMessageBox::Save) {
            salvarAtual();
            if (modificado) {
                evento->ignore();
                return;
            }
        }
    }
    hostBancada->fecharDialogos();
    evento->accept();
}
