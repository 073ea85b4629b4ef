/*
 * Implements the recording host on a real QMainWindow: menus and toolbars are really created on
 * `janela`, while everything else the module asks for is appended to public lists or counters.
 * Message boxes are never shown; each call is stored as a CaixaGravada. File choosers and
 * questions are recorded first, then answered from the front of their scripted deque, or with an
 * empty string or false when it is empty. Registered commands keep their registration order and
 * are looked up case-insensitively by executarComando. Dialogs are tracked through QPointer, so
 * ones already destroyed read as null and are skipped by ultimoDialogo and the destructor.
 */
#include "hospedeiro/hostgravador.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

HostGravador::HostGravador() = default;

// Deleting the data of a null QPointer is deleting nullptr, a no-op, so dialogs the module already
// destroyed are skipped.
HostGravador::~HostGravador()
{
    // Diálogos ainda abertos morrem antes da janela e do desenho.
    for (const QPointer<QDialog>& d : dialogos)
        delete d.data();
}

// The first match in registration order wins: with names {"ZOOM", "ZE"}, typing "ze" compares
// equal to "ZE", runs that action and returns true, and a later command reusing "ZE" is never
// reached.
bool HostGravador::executarComando(const QString& nome)
{
    for (const ComandoGravado& c : comandos) {
        for (const QString& n : c.nomes) {
            if (n.compare(nome, Qt::CaseInsensitive) == 0) {
                c.acao();
                return true;
            }
        }
    }
    return false;
}

QMenu* HostGravador::menuPorTitulo(const QString& titulo) const
{
    // Only direct child menus of the menu bar are searched, and the title must match exactly, so
    // "&Arquivo" does not match "Arquivo".
    for (QMenu* m : janela.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (m->title() == titulo)
            return m;
    return nullptr;
}

QDialog* HostGravador::ultimoDialogo() const
{
    // Walks from the newest entry backwards, skipping entries whose dialog has been destroyed.
    for (auto it = dialogos.crbegin(); it != dialogos.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

QWidget* HostGravador::janelaPrincipal() { return &janela; }

QMenu* HostGravador::menu(const QString& titulo)
{
    // Reusing a menu with the same title makes repeated calls share one menu instead of adding
    // duplicates.
    if (QMenu* existente = menuPorTitulo(titulo))
        return existente;
    return janela.menuBar()->addMenu(titulo);
}

QToolBar* HostGravador::paleta(const QString& nomeObjeto, const QString& titulo)
{
    // The toolbar is found by object name; the title is used only when a new one is created.
    if (auto* existente = janela.findChild<QToolBar*>(nomeObjeto))
        return existente;
    QToolBar* barra = janela.addToolBar(titulo);
    barra->setObjectName(nomeObjeto);
    return barra;
}

// Nothing is painted; only the action-to-icon mapping is kept, and a later call for the same
// action replaces it.
void HostGravador::aplicarIcone(QAction* acao, const QString& icone) { iconesDasAcoes.insert(acao, icone); }

void HostGravador::mensagemStatus(const QString& texto) { mensagens << texto; }

ZundaDesenho* HostGravador::desenhoAtual() { return desenho; }

void HostGravador::redesenhar() { ++redesenhos; }

void HostGravador::exibirDialogo(QDialog* dialogo)
{
    dialogos << QPointer<QDialog>(dialogo);
    dialogo->show();
}

QString HostGravador::arquivoParaSalvar(QWidget*, const QString& titulo, const QString& nomeSugerido,
                                        const QString& filtro)
{
    // Recorded before the queue is checked, so a chooser answered as cancelled still appears in
    // `seletores`.
    seletores << SeletorGravado{true, titulo, nomeSugerido, filtro};
    if (respostasSalvar.empty())
        return {};
    QString r = respostasSalvar.front();
    respostasSalvar.pop_front();
    return r;
}

QString HostGravador::arquivoParaAbrir(QWidget*, const QString& titulo, const QString& filtro)
{
    seletores << SeletorGravado{false, titulo, QString(), filtro};
    if (respostasAbrir.empty())
        return {};
    QString r = respostasAbrir.front();
    respostasAbrir.pop_front();
    return r;
}

void HostGravador::arquivoGerado(const QString& caminho) { arquivos << caminho; }

void HostGravador::aviso(QWidget* pai, const QString& titulo, const QString& texto)
{
    gravarCaixa(CaixaGravada::Aviso, pai, titulo, texto);
}

void HostGravador::informacao(QWidget* pai, const QString& titulo, const QString& texto)
{
    gravarCaixa(CaixaGravada::Informacao, pai, titulo, texto);
}

bool HostGravador::perguntar(QWidget* pai, const QString& titulo, const QString& texto)
{
    gravarCaixa(CaixaGravada::Pergunta, pai, titulo, texto);
    // An empty queue answers "no".
    if (respostasPerguntas.empty())
        return false;
    const bool r = respostasPerguntas.front();
    respostasPerguntas.pop_front();
    return r;
}

void HostGravador::registrarComando(const QStringList& nomes, const QString& titulo, const QString& descricao,
                                    std::function<void()> acao)
{
    comandos.push_back({nomes, titulo, descricao, std::move(acao)});
}

void HostGravador::registrarIcone(const QString& nome, std::function<void(QPainter&, const QColor&)> pintor)
{
    // `ordemIcones` keeps every registration, repeats included, while `icones` keeps only the last
    // painter per name.
    ordemIcones << nome;
    icones.insert(nome, std::move(pintor));
}

void HostGravador::gravarCaixa(CaixaGravada::Tipo tipo, QWidget* pai, const QString& titulo, const QString& texto)
{
    // `tinhaPai` is stored apart from the QPointer because the pointer turns null if the parent
    // dies, which would look like "no parent given".
    caixas << CaixaGravada{tipo, QPointer<QWidget>(pai), pai != nullptr, titulo, texto};
}
