// A janela da bancada: desenho, painel de camadas, linha de comando, barra de
// estado e os menus do módulo carregado.
#pragma once

#include "hospedeiro/desenhomemoria.h"

#include <QDateTime>
#include <QMainWindow>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTimer>

#include <deque>
#include <memory>

class HostBancada;
class QCompleter;
class QLabel;
class QLineEdit;
class QListWidget;
class VistaDesenho;

class JanelaBancada : public QMainWindow {
    Q_OBJECT

public:
    JanelaBancada();
    ~JanelaBancada() override;

    HostBancada& host() { return *hostBancada; }
    DesenhoMemoria* desenho() { return desenhoAberto.get(); }
    VistaDesenho* vista() { return vistaDesenho; }
    QLineEdit* linhaDeComando() { return linha; }

    bool carregarPlugin(const QString& caminho, QString* erro);
    bool abrirDesenho(const QString& caminho, QString* erro);
    bool salvarDesenho(const QString& caminho, QString* erro);
    // O que a linha de comando faz com o texto digitado.
    bool executarLinha(const QString& texto);
    // Caixa de aviso, ou a saída de erro quando não há quem a feche.
    void mostrarErro(const QString& titulo, const QString& texto);
    // Na barra de estado e no fim do painel de mensagens, que guarda as últimas.
    void anotarMensagem(const QString& texto);
    // A janela e os diálogos abertos sobre ela, numa imagem só.
    QImage capturar();

    void redesenhar();
    void comandosMudaram();

    // Alterado desde que foi aberto ou salvo (entidades, camadas ou dados do módulo).
    bool modificado() const;
    // Sem caixas (testes), as respostas à pergunta "Salvar antes?"; sem
    // resposta, Cancelar: o trabalho fica.
    std::deque<QMessageBox::StandardButton> respostasSalvar;
    // Cópia automática do desenho alterado: ao lado do arquivo, ou na pasta
    // de dados da bancada para um desenho sem nome.
    QString caminhoDaCopia() const;
    bool gravarCopia();
    // Pergunta se abre a cópia automática de `caminho` (vazio: a do desenho sem nome).
    void oferecerCopia(const QString& caminho);
    // O arquivo do desenho mudou no disco desde que foi aberto ou salvo aqui.
    bool mudouNoDisco() const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarMenus();
    void montarCentro();
    void montarCamadas();
    void montarMensagens();
    void registrarComandosProprios();
    void trocarDesenho(std::unique_ptr<DesenhoMemoria> novo, const QString& caminho);
    void desenhoMudou();
    void atualizarCamadas();
    void atualizarTitulo();
    void abrirPeloSeletor();
    void novoDesenho();
    bool salvarAtual();
    bool salvarComo(bool soDxf);
    // Desfaz ou refaz um passo; os diálogos abertos que leem dados do módulo
    // fecham quando o passo os mudou, para não gravarem de volta o que saiu.
    void voltarPasso(bool refazer);
    // Antes de trocar ou fechar um desenho alterado: Salvar, Descartar ou Cancelar.
    bool podeDescartar(const QString& titulo);
    void apagarCopia();

    std::unique_ptr<DesenhoMemoria> desenhoAberto;
    std::unique_ptr<HostBancada> hostBancada;
    QPluginLoader carregador;
    QString caminhoAtual;
    QString ultimoComando;
    quint64 revisaoSalva = 0;
    // Data e tamanho do arquivo quando foi lido ou gravado por esta janela.
    QDateTime momentoNoDisco;
    qint64 tamanhoNoDisco = -1;
    void anotarArquivo();
    // Cor e visibilidade das camadas não passam pelo desfazer.
    bool alteradoForaDoHistorico = false;
    bool loteAgendado = false;
    QTimer relogioCopia;
    VistaDesenho* vistaDesenho = nullptr;
    QLineEdit* linha = nullptr;
    QCompleter* completador = nullptr;
    QListWidget* listaCamadas = nullptr;
    QListWidget* listaMensagens = nullptr;
    QLabel* coordenadas = nullptr;
};
