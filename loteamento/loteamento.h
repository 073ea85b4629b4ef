#pragma once

// Núcleo do parcelamento: a geometria (loteamento/geometria.h), divisão da quadra em lotes,
// nomes de lotes e quadras, categorias de área e o quadro de áreas.
// Funções puras: sem desenho, sem configurações, sem interface.

#include "loteamento/avanco.h"
#include "loteamento/geometria.h"

#include <QJsonArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Loteamento {

// --- Divisão da quadra -------------------------------------------------------

// Como a quadra é dividida; os números são os que as configurações guardam.
enum class ModoDivisao {
    Quantidade = 0, // lotes de áreas iguais
    Frente = 1,
    Area = 2,
};

// O que fazer com o que sobra da fileira depois dos lotes pedidos (os números
// são os que as configurações guardam).
enum class Sobra {
    Ultimo = 0,     // vai para o último lote
    Distribuir = 1, // espalhada, um centímetro por lote
    Separado = 2,   // vira um lote de sobra, o último da fileira
};

struct Parametros {
    int ladoFrente = 0;          // lado i vai do vértice i ao i + 1
    ModoDivisao modo = ModoDivisao::Frente;
    int quantidade = 10;         // lotes por fileira, por quantidade
    double frente = 10;          // metros, pela frente
    double area = 250;           // metros quadrados, pela área
    bool duasFileiras = false;
    double areaMinima = 125;
    double frenteMinima = 5;
    Sobra sobra = Sobra::Ultimo;
    double profundidadeMinima = 0;   // 0 = sem mínimo
    // Lote de esquina (com rua em dois lados): mínimos próprios.
    double areaMinimaEsquina = 125;
    double frenteMinimaEsquina = 5;
};

struct Lote {
    std::vector<QPointF> pontos; // fechado
    std::vector<double> bojos;   // paralelo a pontos (o do último não conta); 0 = lado reto
    double area = 0;
    double frente = 0;
    int fileira = 1;             // 1 = frente, 2 = fundo
    QPointF centroide;
    bool areaOk = false;
    bool frenteOk = false;
    // Trecho do lote na rua da fileira (na da frente, só o lado da frente):
    // por quantidade e por área, centímetros inteiros, menos o último da
    // fileira, que leva o resto; a soma é a rua inteira.
    double testada = 0;
    double profundidade = 0;     // extensão do lote da rua para dentro
    bool profundidadeOk = true;
    // Marcados por conferirAcesso: rua em dois lados, e acesso à via (só a
    // fileira do fundo pode ficar sem).
    bool esquina = false;
    bool acessoOk = true;
};

// Fora da regra: abaixo de algum mínimo ou sem acesso à via.
bool foraDaRegra(const Lote& lote);

struct Resultado {
    bool ok = false;
    QString erro;
    std::vector<Lote> lotes;     // na ordem da numeração
    double areaQuadra = 0;
};

// Acima disto a divisão é recusada com uma mensagem: a prévia refaz tudo a
// cada mudança do diálogo e, com mais vértices, deixa de acompanhar (perto de
// um segundo em 100.000 vértices com duas fileiras; dezenas em um milhão).
inline constexpr int kVerticesMaximosDaQuadra = 250000;

// A quadra só com vértices: os lados são retos.
Resultado dividirQuadra(const std::vector<QPointF>& quadra, const Parametros& parametros);
// A quadra com arcos: os lotes guardam os pedaços de arco, as áreas e as frentes
// são as de verdade. Com a frente em arco (rua em curva), a divisão corre ao
// longo do arco e as divisas saem radiais, pelo centro da curva; as duas
// fileiras se separam num arco concêntrico. Sem arcos, o mesmo que a de cima.
Resultado dividirQuadra(const Contorno& quadra, const Parametros& parametros);

// Acesso à via e lotes de esquina. vias: os polígonos do sistema viário do
// desenho. Um lado de lote sobre a divisa da quadra dá para a rua quando está
// sobre o lado da frente ou encosta numa via; o lote com rua em dois lados de
// direções diferentes é de esquina (mínimos de esquina); um lote da fileira do
// fundo sem lado nenhum para a rua fica sem acesso ("sem acesso à via").
void conferirAcesso(Resultado& resultado, const Contorno& quadra, const Parametros& parametros,
                    const std::vector<Contorno>& vias);

// --- Regras do município por zona ---------------------------------------------

// Mínimos de uma zona; o padrão é o da Lei 6.766/79, art. 4º (125 m² e 5 m),
// sem profundidade mínima, e a esquina com os mesmos mínimos.
struct Zona {
    QString nome = QStringLiteral("Lei 6.766/79");
    double areaMinima = 125;
    double frenteMinima = 5;
    double profundidadeMinima = 0;
    double areaMinimaEsquina = 125;
    double frenteMinimaEsquina = 5;
};

// Os mínimos da zona nos parâmetros da divisão.
void aplicarZona(const Zona& zona, Parametros& parametros);
// As zonas em JSON (um objeto por zona, números sem localidade), e de volta:
// valores que faltam ficam no padrão, nomes vazios ou repetidos são descartados;
// sem zona nenhuma, a do padrão.
QJsonArray zonasParaJson(const std::vector<Zona>& zonas);
std::vector<Zona> zonasDeJson(const QJsonArray& json);

// Por que o lote está fora da regra ("área 110,00 m² menor que 125,00 m²",
// "sem acesso à via"), com os mínimos de esquina num lote de esquina; vazio
// quando está dentro.
QStringList motivosForaDaRegra(const Lote& lote, const Parametros& parametros);

// --- Nomes -------------------------------------------------------------------

// "Q-B L-07", ou só "L-07" com a quadra vazia.
QString nomeLote(const QString& quadra, int numero, int digitos);
// A quadra seguinte: B depois de A, AA depois de Z, 13 depois de 12.
QString proximaQuadra(const QString& ultima);

// --- Categorias de área e quadro de áreas ------------------------------------

enum Categoria {
    Nenhuma = 0,
    Gleba = 1,
    Lotes = 2,
    SistemaViario = 3,
    AreaVerde = 4,
    Institucional = 5,
    Preservacao = 6,
    Outras = 7,
};

QString nomeCategoria(Categoria categoria);
Categoria categoriaPelaCamada(const QString& camada);
// Camada das quadras ("QUADRAS", "Quadra"): fora do quadro de áreas, porque as
// quadras cobrem os lotes, mas a conferência dos memoriais soma os lotes de
// cada uma. Só vale para uma camada que não cai em categoria nenhuma: "Lotes da
// quadra A" continua de lotes.
bool camadaDeQuadras(const QString& camada);

// --- Escolha da quadra no desenho ------------------------------------------------

// Um polígono fechado do desenho como a escolha o vê.
struct PoligonoDaEscolha {
    Contorno contorno;
    int categoria = Nenhuma; // a da camada (um valor de Categoria; fora deles, nenhuma)
    bool deQuadras = false;  // camada de quadras (camadaDeQuadras)
};

// Pode ser dividido: polígono da camada de quadras ou de camada sem categoria.
bool podeSerQuadra(const PoligonoDaEscolha& poligono);

// Distância (m) até a divisa de uma quadra em que o clique ainda é "em cima
// do lado da frente", mesmo caindo na rua.
inline constexpr double kCliqueNaDivisa = 2.0;

struct EscolhaDaQuadra {
    int indice = -1;     // o polígono escolhido, ou -1
    int recusada = -1;   // sem escolha: a categoria que recusou; -1 = clique fora de tudo
    int lotesDentro = 0; // polígonos de lotes com o centroide dentro da quadra escolhida
};

// Qual polígono o clique escolhe: uma quadra com a divisa a até
// kCliqueNaDivisa do clique (a que contém o clique, senão a mais perto; no
// empate, a menor); senão o menor polígono que contém o clique, passando por
// cima dos lotes (numa quadra já dividida vale a quadra, não o lote); se esse
// tem categoria, é recusado com ela (com lote no caminho, com Lotes).
EscolhaDaQuadra escolherQuadra(const std::vector<PoligonoDaEscolha>& poligonos, QPointF clique);

struct LinhaQuadro {
    Categoria categoria = Nenhuma;
    double area = 0;
    int quantidade = 0;
};

// Camada de polígonos fechados que não entra em categoria nenhuma.
struct CamadaFora {
    QString camada;
    double area = 0;
    int quantidade = 0;
};

struct Quadro {
    std::vector<LinhaQuadro> linhas;
    double gleba = 0;
    std::vector<CamadaFora> fora; // na ordem de camadas
    bool cancelado = false;       // parado pelo aoAvancar: sem linhas nem gleba

    double somaLinhas() const;
    // Base de todas as porcentagens: a gleba, ou a soma das linhas sem gleba.
    double total() const;
};

// poligonos: pares (camada, contorno), com a área de verdade dos arcos;
// categorias é paralelo a camadas. Um polígono inteiro dentro de outro da
// mesma camada é uma ilha (o canteiro no meio do passeio): a área dele sai da
// conta em vez de entrar, e ele não conta como unidade.
// aoAvancar conta os polígonos já somados.
Quadro montarQuadro(const std::vector<std::pair<QString, Contorno>>& poligonos, const QStringList& camadas,
                    const std::vector<Categoria>& categorias, const AoAvancar& aoAvancar = {});
// O mesmo com polígonos só de vértices.
Quadro montarQuadro(const std::vector<std::pair<QString, std::vector<QPointF>>>& poligonos,
                    const QStringList& camadas, const std::vector<Categoria>& categorias);

// Conteúdo da tabela, pronto para exibir: números em pt-BR ("1.234,56").
QString numeroBr(double valor);
// Três textos por linha: o nome da categoria, a área e a porcentagem.
QStringList linhaTabela(const Quadro& quadro, const LinhaQuadro& linha);
std::vector<QStringList> linhasTabela(const Quadro& quadro);
QStringList linhaTotal(const Quadro& quadro);
// Diferença aceita entre as categorias e a gleba: 0,1 % da gleba, ao menos 10 m².
double toleranciaDoQuadro(const Quadro& quadro);
// Aviso quando as categorias diferem da gleba mais que a tolerância; vazio quando não há.
QString avisoConsistencia(const Quadro& quadro);
// "PASSEIO (3 polígonos, 1.234,56 m²); COTAS (1 polígono, 10,00 m²)"; vazio quando não há.
QString camadasForaDoQuadro(const Quadro& quadro);

} // namespace Loteamento
