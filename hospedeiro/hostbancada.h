// O ZundaHost de verdade da bancada: menus e paleta na janela, caixas e
// seletores do Qt (traduzidos), comandos digitados, ícones pintados pelo módulo.
#pragma once

#include "module/zundahost.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <deque>

class JanelaBancada;
class QCoreApplication;

struct ComandoBancada {
    QStringList nomes;
    QString titulo;
    QString descricao;
    std::function<void()> acao;
};

class HostBancada : public ZundaHost {
public:
    explicit HostBancada(JanelaBancada& janela);

    // Caixas e seletores do Qt com os textos do próprio Qt em português
    // (qt6-translations-l10n). Falso se a tradução não está instalada.
    static bool traduzirCaixasDoQt(QCoreApplication& app);

    // Sem caixas modais (captura e testes): as caixas vão para a saída de
    // erro e para `caixas`; os seletores respondem com `respostasArquivo`.
    bool semCaixas = false;
    QStringList caixas;
    std::deque<QString> respostasArquivo;
    std::vector<ComandoBancada> comandos;
    QList<QPointer<QDialog>> dialogos;

    // Nome digitado, sem diferença de maiúsculas. Falso se não existe.
    bool executarComando(const QString& nome);
    QStringList nomesDosComandos() const;
    void fecharDialogos();

    // ZundaHost
    QWidget* janelaPrincipal() override;
    QMenu* menu(const QString& titulo) override;
    QToolBar* paleta(const QString& nomeObjeto, const QString& titulo) override;
    void aplicarIcone(QAction* acao, const QString& icone) override;
    void mensagemStatus(const QString& texto) override;
    ZundaDesenho* desenhoAtual() override;
    void redesenhar() override;
    void exibirDialogo(QDialog* dialogo) override;
    QString arquivoParaSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                              const QString& filtro) override;
    QString arquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& filtro) override;
    void arquivoGerado(const QString& caminho) override;
    void aviso(QWidget* pai, const QString& titulo, const QString& texto) override;
    void informacao(QWidget* pai, const QString& titulo, const QString& texto) override;
    bool perguntar(QWidget* pai, const QString& titulo, const QString& texto) override;
    void registrarComando(const QStringList& nomes, const QString& titulo, const QString& descricao,
                          std::function<void()> acao) override;
    void registrarIcone(const QString& nome, std::function<void(QPainter&, const QColor&)> pintor) override;

private:
    QString proximaResposta();
    void anotarCaixa(const QString& titulo, const QString& texto);

    JanelaBancada& janela;
    QHash<QString, std::function<void(QPainter&, const QColor&)>> icones;
};
