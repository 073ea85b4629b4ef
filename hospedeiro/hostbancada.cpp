#include "hospedeiro/hostbancada.h"

#include "hospedeiro/janelabancada.h"
#include "hospedeiro/vistadesenho.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTextStream>
#include <QToolBar>

namespace {

constexpr int kMargemDialogo = 12;

// Nome de ícone do próprio hospedeiro que o módulo usa no "Sobre".
const char kIconeInfo[] = "infoblock";

QIcon iconePintado(const std::function<void(QPainter&, const QColor&)>& pintor, const QColor& cor)
{
    QIcon icone;
    for (int lado : {16, 24, 32}) {
        QPixmap pm(lado, lado);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // O módulo pinta num quadrado de 40 × 40.
        p.scale(lado / 40.0, lado / 40.0);
        pintor(p, cor);
        p.end();
        icone.addPixmap(pm);
    }
    return icone;
}

// O canto da vista (direita ou esquerda, em cima ou embaixo) onde o diálogo
// cobre menos da área a evitar (o polígono escolhido e a sua prévia).
QPoint cantoLivre(const QSize& vista, const QSize& dialogo, const QRect& evitar)
{
    const int direita = std::max(0, vista.width() - dialogo.width() - kMargemDialogo);
    const int embaixo = std::max(0, vista.height() - dialogo.height() - kMargemDialogo);
    QPoint melhor(direita, kMargemDialogo);
    qint64 menorSobra = -1;
    for (const QPoint& canto : {QPoint(direita, kMargemDialogo), QPoint(kMargemDialogo, kMargemDialogo),
                                QPoint(direita, embaixo), QPoint(kMargemDialogo, embaixo)}) {
        const QRect comum = QRect(canto, dialogo).intersected(evitar);
        const qint64 sobra = comum.isEmpty() ? 0 : qint64(comum.width()) * comum.height();
        if (menorSobra < 0 || sobra < menorSobra) {
            menorSobra = sobra;
            melhor = canto;
        }
    }
    return melhor;
}

QFileDialog::Options opcoesSeletor()
{
    // O seletor do Qt, não o nativo: os textos vêm da tradução do Qt.
    return QFileDialog::DontUseNativeDialog;
}

} // namespace

HostBancada::HostBancada(JanelaBancada& j) : janela(j) {}

bool HostBancada::traduzirCaixasDoQt(QCoreApplication& app)
{
    auto* tradutor = new QTranslator(&app);
    if (tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(tradutor))
        return true;
    delete tradutor;
    return false;
}

bool HostBancada::executarComando(const QString& nome)
{
    const QString limpo = nome.trimmed();
    for (const ComandoBancada& c : comandos) {
        for (const QString& n : c.nomes) {
            if (n.compare(limpo, Qt::CaseInsensitive) == 0) {
                c.acao();
                return true;
            }
        }
    }
    return false;
}

QStringList HostBancada::nomesDosComandos() const
{
    QStringList nomes;
    for (const ComandoBancada& c : comandos)
        nomes << c.nomes;
    return nomes;
}

void HostBancada::fecharDialogos()
{
    for (const QPointer<QDialog>& d : dialogos)
        delete d.data();
    dialogos.clear();
}

QWidget* HostBancada::janelaPrincipal() { return &janela; }

QMenu* HostBancada::menu(const QString& titulo)
{
    for (QMenu* m : janela.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (m->title() == titulo)
            return m;
    return janela.menuBar()->addMenu(titulo);
}

QToolBar* HostBancada::paleta(const QString& nomeObjeto, const QString& titulo)
{
    if (auto* existente = janela.findChild<QToolBar*>(nomeObjeto))
        return existente;
    QToolBar* barra = janela.addToolBar(titulo);
    barra->setObjectName(nomeObjeto);
    barra->setIconSize(QSize(24, 24));
    return barra;
}

void HostBancada::aplicarIcone(QAction* acao, const QString& icone)
{
    if (!acao)
        return;
    const auto it = icones.constFind(icone);
    if (it != icones.constEnd())
        acao->setIcon(iconePintado(it.value(), janela.palette().color(QPalette::WindowText)));
    else if (icone == QLatin1String(kIconeInfo))
        acao->setIcon(janela.style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

void HostBancada::mensagemStatus(const QString& texto) { janela.anotarMensagem(texto); }

ZundaDesenho* HostBancada::desenhoAtual() { return janela.desenho(); }

void HostBancada::redesenhar() { janela.redesenhar(); }

void HostBancada::exibirDialogo(QDialog* dialogo)
{
    if (!dialogo)
        return;
    dialogos << QPointer<QDialog>(dialogo);
    // Num canto da área de desenho, ao lado e não em cima do polígono
    // escolhido: a prévia que o diálogo mostra fica à vista.
    VistaDesenho* vista = janela.vista();
    dialogo->adjustSize();
    dialogo->move(vista->mapToGlobal(cantoLivre(vista->size(), dialogo->frameGeometry().size(), vista->areaDaEscolha())));
    dialogo->show();
    dialogo->raise();
}

QString HostBancada::proximaResposta()
{
    if (respostasArquivo.empty())
        return {};
    QString r = respostasArquivo.front();
    respostasArquivo.pop_front();
    return r;
}

QString HostBancada::arquivoParaSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                       const QString& filtro)
{
    if (semCaixas)
        return proximaResposta();
    return QFileDialog::getSaveFileName(pai ? pai : &janela, titulo, nomeSugerido, filtro, nullptr, opcoesSeletor());
}

QString HostBancada::arquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& filtro)
{
    if (semCaixas)
        return proximaResposta();
    return QFileDialog::getOpenFileName(pai ? pai : &janela, titulo, QString(), filtro, nullptr, opcoesSeletor());
}

void HostBancada::arquivoGerado(const QString& caminho)
{
    janela.anotarMensagem(QStringLiteral("Arquivo gerado: %1").arg(caminho));
}

void HostBancada::anotarCaixa(const QString& titulo, const QString& texto)
{
    caixas << titulo + QStringLiteral(": ") + texto;
    QTextStream(stderr) << titulo << ": " << texto << "\n";
}

void HostBancada::aviso(QWidget* pai, const QString& titulo, const QString& texto)
{
    if (semCaixas)
        return anotarCaixa(titulo, texto);
    QMessageBox::warning(pai ? pai : &janela, titulo, texto);
}

void HostBancada::informacao(QWidget* pai, const QString& titulo, const QString& texto)
{
    if (semCaixas)
        return anotarCaixa(titulo, texto);
    QMessageBox::information(pai ? pai : &janela, titulo, texto);
}

bool HostBancada::perguntar(QWidget* pai, const QString& titulo, const QString& texto)
{
    // Sem ninguém para responder, "não" é o lado seguro.
    if (semCaixas) {
        anotarCaixa(titulo, texto);
        return false;
    }
    return QMessageBox::question(pai ? pai : &janela, titulo, texto) == QMessageBox::Yes;
}

void HostBancada::registrarComando(const QStringList& nomes, const QString& titulo, const QString& descricao,
                                   std::function<void()> acao)
{
    comandos.push_back({nomes, titulo, descricao, std::move(acao)});
    janela.comandosMudaram();
}

void HostBancada::registrarIcone(const QString& nome, std::function<void(QPainter&, const QColor&)> pintor)
{
    icones.insert(nome, std::move(pintor));
}
