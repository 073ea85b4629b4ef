// Desenho em memória que faz o papel do ZundaCAD nos testes e na bancada:
// guarda camadas e entidades em campos públicos para o teste conferir.
#pragma once

#include "module/zundahost.h"

#include <QHash>
#include <QMap>

#include <optional>

struct CamadaDesenho {
    QString nome;
    QColor cor;
    bool visivel = true;
};

// As camadas em ordem, com um índice por nome: com milhares de camadas, achar
// a de cada entidade ao abrir e a cada repintura não pode varrer a lista. O
// acesso que pode mudar um nome (não constante) descarta o índice, que se
// refaz na próxima busca; push_back o mantém.
class ListaCamadas {
public:
    ListaCamadas() = default;
    ListaCamadas(std::vector<CamadaDesenho> v) : itens(std::move(v)) {} // NOLINT: troca direta por vetor

    // A primeira com o nome (como a varredura achava); nula se não há.
    const CamadaDesenho* procurar(const QString& nome) const;

    void push_back(CamadaDesenho c);
    void clear() { itens.clear(), mexer(); }
    size_t size() const { return itens.size(); }
    bool empty() const { return itens.empty(); }
    operator const std::vector<CamadaDesenho>&() const { return itens; } // NOLINT: leitura como vetor

    auto begin() const { return itens.cbegin(); }
    auto end() const { return itens.cend(); }
    const CamadaDesenho& operator[](size_t i) const { return itens[i]; }
    const CamadaDesenho& back() const { return itens.back(); }
    const CamadaDesenho& front() const { return itens.front(); }

    auto begin() { return mexer(), itens.begin(); }
    auto end() { return mexer(), itens.end(); }
    CamadaDesenho& operator[](size_t i) { return mexer(), itens[i]; }
    CamadaDesenho& back() { return mexer(), itens.back(); }
    CamadaDesenho& front() { return mexer(), itens.front(); }
    template <typename... A> auto insert(A&&... a) { return mexer(), itens.insert(std::forward<A>(a)...); }
    template <typename... A> auto erase(A&&... a) { return mexer(), itens.erase(std::forward<A>(a)...); }

    // Muda a cada acesso que pode alterar uma camada (cor, visibilidade): a
    // vista guarda a pintura enquanto ele não muda.
    quint64 geracao() const { return mudancas; }

private:
    void mexer() { sujo = true, ++mudancas; }

    std::vector<CamadaDesenho> itens;
    mutable QHash<QString, size_t> indice;
    mutable bool sujo = true;
    quint64 mudancas = 0;
};

struct TabelaDesenho {
    QString titulo;
    QStringList cabecalho;
    std::vector<QStringList> linhas;
    double alturaTexto = 0;
    // Canto superior esquerdo; a bancada só a desenha depois do clique.
    QPointF posicao;
    bool posicionada = false;
};

// O que desfazer e refazer guardam: entidades, camadas e os dados do módulo,
// que são parte do documento como as entidades. `revisao` identifica o estado
// (a janela compara com o do último salvamento).
struct ConteudoDesenho {
    ListaCamadas listaCamadas;
    std::vector<ZundaPolilinhaCurva> polilinhas;
    std::vector<ZundaTexto> listaTextos;
    std::vector<ZundaPontoCotado> pontos;
    std::vector<ZundaHachura> hachuras;
    std::vector<TabelaDesenho> tabelas;
    QMap<QString, QJsonObject> dadosModulo;
    quint64 revisao = 0;
};

class DesenhoMemoria : public ZundaDesenho, public ZundaDesenhoCurvas {
public:
    // Conteúdo, à vista dos testes. As polilinhas guardam bojos (vazios = retas).
    ListaCamadas listaCamadas;
    std::vector<ZundaPolilinhaCurva> polilinhas;
    std::vector<ZundaTexto> listaTextos;
    std::vector<ZundaPontoCotado> pontos;
    std::vector<ZundaHachura> hachuras;
    std::vector<TabelaDesenho> tabelas;
    QMap<QString, QJsonObject> dadosModulo;
    std::vector<int> selecionados;
    // O que o arquivo JSON trazia e esta versão não conhece (de um formato
    // mais novo): volta ao arquivo ao salvar. Só a leitura o troca.
    QJsonObject desconhecidoDoArquivo;

    // Prévia da divisão: a atual e quantas vezes foi trocada ou limpa.
    std::optional<PreviaDivisao> previa;
    std::vector<std::vector<double>> bojosDaPrevia; // paralelo a previa->lotes; vazio = retos
    int previasMostradas = 0;
    int previasLimpas = 0;

    // Escolha interativa em andamento (escolherPoligono ou escolherPoligonoCurvo).
    std::function<void(std::vector<QPointF>, QPointF)> aoEscolher;
    std::function<void(std::vector<QPointF>, std::vector<double>, QPointF)> aoEscolherCurvo;
    std::function<void()> aoCancelar;

    // Atalhos para montar desenhos de teste.
    void adicionarPoligono(const std::vector<QPointF>& pontos, const QString& camada,
                           const std::vector<double>& bojos = {});
    void adicionarTexto(const QString& texto, QPointF posicao, const QString& camada = QString());
    const CamadaDesenho* camada(const QString& nome) const;

    // Simula o clique do usuário durante escolherPoligono: entrega a polilinha
    // sob o clique (ou a mais próxima). Falso se não havia escolha pendente.
    bool clicar(QPointF clique);
    // Entrega exatamente estes vértices (e bojos), como se o usuário clicasse neles.
    bool escolher(const std::vector<QPointF>& vertices, QPointF clique, const std::vector<double>& bojos = {});
    bool cancelarEscolha();
    bool escolhendo() const { return aoEscolher || aoEscolherCurvo; }

    // Desfazer por lote (a bancada liga): a primeira alteração depois de
    // fecharLote() guarda o estado anterior; desfazer() volta a ele e
    // refazer() ao que foi desfeito. Gravações seguidas do mesmo campo dos
    // dados do módulo (o cadastro grava a cada tecla) são um passo só.
    bool registrarDesfazer = false;
    void fecharLote() { loteAberto = false; }
    bool loteEmAberto() const { return loteAberto; }
    bool desfazer();
    bool refazer();
    int lotesParaDesfazer() const { return static_cast<int>(historico.size()); }
    int lotesParaRefazer() const { return static_cast<int>(refeitos.size()); }
    // Muda a cada alteração do documento e volta ao valor antigo no desfazer.
    quint64 revisao() const { return revisaoAtual; }
    // Chamado depois de cada mudança visível (a vista redesenha).
    std::function<void()> aoMudar;

    // ZundaDesenho
    std::vector<ZundaPontoCotado> pontosCotados() const override;
    int quantidadePolilinhas() const override;
    std::vector<QPointF> polilinha(int i) const override;
    QString camadaDaPolilinha(int i) const override;
    QStringList camadas() const override;
    bool camadaVisivel(const QString& camada) const override;
    QJsonObject lerDadosModulo(const QString& chave) const override;
    void gravarDadosModulo(const QString& chave, const QJsonObject& dados) override;
    void limparCamada(const QString& camada) override;
    void criarCamada(const QString& camada, const QColor& cor) override;
    void adicionarPolilinhas(const std::vector<ZundaPolilinha>& novas) override;
    void adicionarTextos(const std::vector<ZundaTexto>& novos) override;
    void adicionarHachuras(const std::vector<ZundaHachura>& novas) override;
    void inserirTabela(const QString& titulo, const QStringList& cabecalho, const std::vector<QStringList>& linhas,
                       double alturaTexto) override;
    std::vector<ZundaTexto> textos() const override;
    std::vector<int> selecao() const override;
    QStringList titulosDeTabelas() const override;
    void mostrarPrevia(const PreviaDivisao& p) override;
    void limparPrevia() override;
    void escolherPoligono(std::function<void(std::vector<QPointF>, QPointF)> escolhido,
                          std::function<void()> cancelado) override;

    // ZundaDesenhoCurvas
    std::vector<double> bojosDaPolilinha(int i) const override;
    void adicionarPolilinhasCurvas(const std::vector<ZundaPolilinhaCurva>& novas) override;
    void mostrarPreviaCurva(const PreviaDivisao& p, const std::vector<std::vector<double>>& bojosDosLotes) override;
    void escolherPoligonoCurvo(std::function<void(std::vector<QPointF>, std::vector<double>, QPointF)> escolhido,
                               std::function<void()> cancelado) override;

private:
    void garantirCamada(const QString& nome);
    // `campo`: caminho da folha dos dados do módulo que muda; vazio, outra alteração.
    void antesDeAlterar(const QString& campo = QString());
    void avisarMudanca();
    ConteudoDesenho conteudo() const;
    void restaurar(ConteudoDesenho&& c);

    std::vector<ConteudoDesenho> historico;
    std::vector<ConteudoDesenho> refeitos;
    bool loteAberto = false;
    QString ultimoCampo;
    quint64 revisaoAtual = 0;
    quint64 ultimaRevisao = 0;
};
