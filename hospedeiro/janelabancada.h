// A janela da bancada: desenho, painel de camadas, linha de comando, barra de
// estado e os menus do módulo carregado.
#pragma once

#include "hospedeiro/desenhomemoria.h"

#include <QMainWindow>
#include <QPluginLoader>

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
    // A janela e os diálogos abertos sobre ela, numa imagem só.
    QImage capturar();

    void redesenhar();
    void comandosMudaram();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarMenus();
    void montarCentro();
    void montarCamadas();
    void registrarComandosProprios();
    void trocarDesenho(std::unique_ptr<DesenhoMemoria> novo, const QString& caminho);
    void desenhoMudou();
    void atualizarCamadas();
    void atualizarTitulo();
    void abrirPeloSeletor();
    void salvarAtual();
    void salvarComo(bool soDxf);
    void desfazer();

    std::unique_ptr<DesenhoMemoria> desenhoAberto;
    std::unique_ptr<HostBancada> hostBancada;
    QPluginLoader carregador;
    QString caminhoAtual;
    QString ultimoComando;
    bool modificado = false;
    bool loteAgendado = false;
    VistaDesenho* vistaDesenho = nullptr;
    QLineEdit* linha = nullptr;
    QCompleter* completador = nullptr;
    QListWidget* listaCamadas = nullptr;
    QLabel* coordenadas = nullptr;
};
