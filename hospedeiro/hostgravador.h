// Hospedeiro que grava tudo o que o módulo lhe pede, sobre uma QMainWindow de
// verdade (menus e paletas reais). As caixas modais não abrem: são gravadas,
// e as respostas de perguntas e seletores de arquivo vêm de filas roteirizadas.
#pragma once

#include "module/zundahost.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <deque>

struct CaixaGravada {
    enum Tipo { Aviso, Informacao, Pergunta };
    Tipo tipo = Aviso;
    QPointer<QWidget> pai;
    bool tinhaPai = false;
    QString titulo;
    QString texto;
};

struct SeletorGravado {
    bool salvar = true;
    QString titulo;
    QString nomeSugerido;
    QString filtro;
};

struct ComandoGravado {
    QStringList nomes;
    QString titulo;
    QString descricao;
    std::function<void()> acao;
};

class HostGravador : public ZundaHost {
public:
    HostGravador();
    ~HostGravador() override;

    QMainWindow janela;
    ZundaDesenho* desenho = nullptr;

    QStringList mensagens;
    QList<CaixaGravada> caixas;
    QList<SeletorGravado> seletores;
    QStringList arquivos;
    QList<QPointer<QDialog>> dialogos;
    std::vector<ComandoGravado> comandos;
    QStringList ordemIcones;
    QHash<QString, std::function<void(QPainter&, const QColor&)>> icones;
    QHash<QAction*, QString> iconesDasAcoes;
    int redesenhos = 0;

    // Respostas roteirizadas; fila vazia = cancelado / "não".
    std::deque<QString> respostasSalvar;
    std::deque<QString> respostasAbrir;
    std::deque<bool> respostasPerguntas;

    // Roda o comando digitado (sem diferença de maiúsculas). Falso se não existe.
    bool executarComando(const QString& nome);
    QMenu* menuPorTitulo(const QString& titulo) const;
    QDialog* ultimoDialogo() const;
    QString ultimaMensagem() const { return mensagens.isEmpty() ? QString() : mensagens.last(); }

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
    void gravarCaixa(CaixaGravada::Tipo tipo, QWidget* pai, const QString& titulo, const QString& texto);
};
