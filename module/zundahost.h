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
    // Dados do módulo (cadastro, peças, dados do trabalho) são parte do
    // documento: o hospedeiro os salva com o desenho, marca o desenho como
    // alterado a cada gravação que muda algo e a desfaz e refaz como qualquer
    // entidade. O módulo grava a cada edição; gravações seguidas do mesmo campo
    // podem ser um passo só do desfazer.
    virtual QJsonObject lerDadosModulo(const QString& chave) const = 0;
    virtual void gravarDadosModulo(const QString& chave, const QJsonObject& dados) = 0;
    virtual void limparCamada(const QString& camada) = 0;
    virtual void criarCamada(const QString& camada, const QColor& cor) = 0;
    virtual void adicionarPolilinhas(const std::vector<ZundaPolilinha>& polilinhas) = 0;
    virtual void adicionarTextos(const std::vector<ZundaTexto>& textos) = 0;
    virtual void adicionarHachuras(const std::vector<ZundaHachura>& hachuras) = 0;
    // O usuário clica depois onde a tabela fica. Um hospedeiro pode trocar no
    // lugar uma tabela de mesmo título (então não há clique); o módulo
    // confere por titulosDeTabelas() e serve aos dois.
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

// --- Extensão opcional: polilinhas com arcos ----------------------------------
//
// Um hospedeiro cujos desenhos guardam arcos faz o desenho implementar também
// ZundaDesenhoCurvas; o módulo a procura com desenhoComCurvas() e, sem ela,
// trabalha só com vértices, como sempre.
//
// Convenção do DXF: um bojo por vértice, paralelo aos pontos, para o trecho
// que sai dele até o seguinte: tan(ângulo central / 4), positivo no sentido
// anti-horário, 0 = reto. Numa polilinha fechada o primeiro vértice volta no
// fim; o bojo do penúltimo é o do fechamento e o do último não conta. Lista
// vazia = tudo reto; um bojo que falta, não é finito ou passa de 1e3 (arco de
// quase uma volta) vale reto.

struct ZundaPolilinhaCurva : ZundaPolilinha {
    std::vector<double> bojos;

    ZundaPolilinhaCurva() = default;
    // Uma polilinha reta vira curva sem bojos: as listas de polilinhas do
    // desenho aceitam as duas.
    ZundaPolilinhaCurva(const ZundaPolilinha& reta, std::vector<double> bojosDoTrecho = {})
        : ZundaPolilinha(reta), bojos(std::move(bojosDoTrecho))
    {
    }
};

class ZundaDesenhoCurvas {
public:
    virtual ~ZundaDesenhoCurvas() = default;

    // Paralelo a polilinha(i) de ZundaDesenho (com o vértice repetido de uma
    // fechada); vazio quando a polilinha é toda reta.
    virtual std::vector<double> bojosDaPolilinha(int i) const = 0;
    virtual void adicionarPolilinhasCurvas(const std::vector<ZundaPolilinhaCurva>& polilinhas) = 0;
    // A prévia com os bojos de cada lote (paralelo a previa.lotes).
    virtual void mostrarPreviaCurva(const PreviaDivisao& previa,
                                    const std::vector<std::vector<double>>& bojosDosLotes) = 0;
    // Como escolherPoligono, entregando também os bojos do polígono escolhido.
    virtual void escolherPoligonoCurvo(
        std::function<void(std::vector<QPointF> vertices, std::vector<double> bojos, QPointF clique)> aoEscolher,
        std::function<void()> aoCancelar) = 0;
};

// A extensão de arcos do desenho, ou nulo num hospedeiro que não a tem.
inline ZundaDesenhoCurvas* desenhoComCurvas(ZundaDesenho* desenho)
{
    return dynamic_cast<ZundaDesenhoCurvas*>(desenho);
}
inline const ZundaDesenhoCurvas* desenhoComCurvas(const ZundaDesenho* desenho)
{
    return dynamic_cast<const ZundaDesenhoCurvas*>(desenho);
}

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
