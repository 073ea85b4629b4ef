// Interfaces que o ZundaCAD oferece aos módulos. O hospedeiro chama tudo na
// thread da interface; a ordem das operações segue a tabela virtual dele.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QPainter;
class QToolBar;
class QWidget;

// Valores fixados pelo hospedeiro: identificador da interface de módulos e
// número de produto deste módulo.
#define ZUNDA_MODULE_IID "br.com.zundacad.ZundaCAD.Module/1"
inline constexpr int kZundaProdutoMorvane = 4711;
inline constexpr int kZundaApiVersao = 15;

struct ZundaTexto {
    QString texto;
    QPointF posicao;
    double altura = 1.0;
    double rotacao = 0.0; // graus
    QString camada;
    QColor cor;
    qint32 alinhamentoH = 0; // 1 e 2 centralizam na posição
    qint32 alinhamentoV = 0;
};

struct ZundaHachura {
    std::vector<QPointF> contorno;
    QString camada;
    QColor cor;
};

struct ZundaPolilinha {
    std::vector<QPointF> pontos;
    QString camada;
    QColor cor;
    bool fechada = true;
};

struct PreviaDivisao {
    std::vector<std::vector<QPointF>> lotes;
    std::vector<bool> foraDaRegra;
    QStringList rotulos;
    std::vector<QPointF> posicoes;
    QPointF frenteInicio;
    QPointF frenteFim;
};

// Ponto levantado: nome e descrição, posição e cota (0 = sem cota).
struct ZundaPontoCotado {
    QString nome;
    QString descricao;
    QPointF posicao;
    double cota = 0.0;
};

class ZundaDesenho {
public:
    virtual ~ZundaDesenho() = default;

    virtual std::vector<ZundaPontoCotado> pontosCotados() const = 0;
    virtual int quantidadePolilinhas() const = 0;
    // Fechada: o primeiro vértice volta no fim.
    virtual std::vector<QPointF> polilinha(int i) const = 0;
    virtual QString camadaDaPolilinha(int i) const = 0;
    virtual QStringList camadas() const = 0;
    virtual bool camadaVisivel(const QString& camada) const = 0;
    virtual QJsonObject lerDadosModulo(const QString& chave) const = 0;
    virtual void gravarDadosModulo(const QString& chave, const QJsonObject& dados) = 0;
    virtual void limparCamada(const QString& camada) = 0;
    virtual void criarCamada(const QString& camada, const QColor& cor) = 0;
    virtual void adicionarPolilinhas(const std::vector<ZundaPolilinha>& polilinhas) = 0;
    virtual void adicionarTextos(const std::vector<ZundaTexto>& textos) = 0;
    virtual void adicionarHachuras(const std::vector<ZundaHachura>& hachuras) = 0;
    // O usuário clica depois onde a tabela fica.
    virtual void inserirTabela(const QString& titulo, const QStringList& cabecalho,
                               const std::vector<QStringList>& linhas, double alturaTexto) = 0;
    virtual std::vector<ZundaTexto> textos() const = 0;
    virtual std::vector<int> selecao() const = 0;
    virtual QStringList titulosDeTabelas() const = 0;
    virtual void mostrarPrevia(const PreviaDivisao& previa) = 0;
    virtual void limparPrevia() = 0;
    // Volta na hora; Esc chama aoCancelar.
    virtual void escolherPoligono(std::function<void(std::vector<QPointF> vertices, QPointF clique)> aoEscolher,
                                  std::function<void()> aoCancelar) = 0;
};

class ZundaHost {
public:
    virtual ~ZundaHost() = default;

    virtual QWidget* janelaPrincipal() = 0;
    virtual QMenu* menu(const QString& titulo) = 0;
    virtual QToolBar* paleta(const QString& nomeObjeto, const QString& titulo) = 0;
    virtual void aplicarIcone(QAction* acao, const QString& icone) = 0;
    virtual void mensagemStatus(const QString& texto) = 0;
    virtual ZundaDesenho* desenhoAtual() = 0;
    virtual void redesenhar() = 0;
    virtual void exibirDialogo(QDialog* dialogo) = 0;
    // Caminho completo; vazio quando o usuário cancela.
    virtual QString arquivoParaSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                      const QString& filtro) = 0;
    virtual QString arquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& filtro) = 0;
    virtual void arquivoGerado(const QString& caminho) = 0;
    virtual void aviso(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    virtual void informacao(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    virtual bool perguntar(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    virtual void registrarComando(const QStringList& nomes, const QString& titulo, const QString& descricao,
                                  std::function<void()> acao) = 0;
    virtual void registrarIcone(const QString& nome, std::function<void(QPainter&, const QColor&)> pintor) = 0;
};

class ZundaModule {
public:
    virtual ~ZundaModule() = default;
    virtual int apiVersion() const = 0;
    virtual int product() const = 0;
    virtual QString name() const = 0;
    virtual QString version() const = 0;
    virtual void install(ZundaHost* host) = 0;
};

Q_DECLARE_INTERFACE(ZundaModule, ZUNDA_MODULE_IID)
