// Núcleo de geometria plana de todo o módulo: polígonos como listas de
// vértices (QPointF, metros), a regra da polilinha fechada, área e centroide,
// distâncias, lado mais próximo, ponto no polígono e uma grade uniforme de
// caixas. Sem desenho, sem configurações, sem interface.
//
// Um lado pode ser um arco, dado pelo bojo do DXF (tan de um quarto do ângulo
// central, positivo anti-horário, 0 = reto): os polígonos com arcos são um
// Contorno (vértices e bojos paralelos) e todo cálculo que depende da forma de
// um lado (área, comprimento, distância, ponto no polígono, recorte) é exato
// no arco, sem trocá-lo por cordas. As versões só com vértices continuam as de
// sempre, bit a bit.
#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

namespace Loteamento {

inline constexpr double kPi = 3.14159265358979323846;

// Tolerâncias absolutas, em unidades do desenho.
inline constexpr double kToleranciaFechamento = 0.01; // pontas de uma polilinha fechada
inline constexpr double kCoincidente = 1e-9;          // vértices que são o mesmo

// --- Polígonos ---------------------------------------------------------------

// Polilinha lida do desenho que conta como polígono: mais de três vértices e o
// último a até 1 cm do primeiro.
bool poligonoFechado(const std::vector<QPointF>& pontos);

// Cópia aberta: tira o último vértice enquanto houver dois ou mais e ele
// repetir o primeiro (a menos de 1e-9). Um fechamento mais longo fica como
// vértice de verdade (um lado curto).
std::vector<QPointF> aberto(const std::vector<QPointF>& pontos);

// --- Lados -------------------------------------------------------------------

// Acima disto (arco de quase uma volta inteira) ou não finito, o bojo vale reto.
inline constexpr double kBojoMaximo = 1e3;

// O bojo como os cálculos o usam: 0 quando não é finito ou passa do máximo.
double bojoUtil(double bojo);
// Bojo i da lista, 0 fora dela (lista vazia ou curta = trechos retos).
double bojoDe(const std::vector<double>& bojos, std::size_t i);
// Bojo de um arco de ângulo central dado (radianos, com sinal).
double bojoDoAngulo(double anguloCentral);

// Um lado do contorno, de a para b: reto com bojo 0, arco com outro bojo.
struct Lado {
    QPointF a;
    QPointF b;
    double bojo = 0;
};

// Lado i de um polígono aberto de n vértices: do vértice i ao (i + 1) mod n.
Lado lado(const std::vector<QPointF>& aberto, std::size_t i);
// O mesmo com o bojo i (bojoDe).
Lado lado(const std::vector<QPointF>& aberto, const std::vector<double>& bojos, std::size_t i);

// Arco de verdade: bojo útil e corda maior que kCoincidente (corda nula = arco
// de raio zero, tomado como reto).
bool curvo(const Lado& lado);

struct Arco {
    QPointF centro;
    double raio = 0;
    double anguloInicial = 0;   // radianos, da ponta a vista do centro
    double anguloCentral = 0;   // radianos, com sinal (positivo anti-horário)
    double corda = 0;
    double desenvolvimento = 0; // comprimento do arco
};

// Elementos do arco; num lado reto, raio e ângulo 0 e desenvolvimento = corda.
Arco arco(const Lado& lado);

// Comprimento de verdade: a corda num lado reto, o desenvolvimento num arco.
double comprimento(const Lado& lado);
// Ponto do lado mais perto de p; num lado degenerado, a ponta a.
QPointF pontoMaisProximo(const Lado& lado, const QPointF& p);
// Distância de p ao lado (até a ponta a quando o lado tem comprimento zero).
double distancia(const Lado& lado, const QPointF& p);
// Dobro da área com sinal entre a origem e o lado: o produto vetorial
// (a − origem) × (b − origem), mais o dobro do segmento circular num arco.
double parcelaDeArea(const Lado& lado, const QPointF& origem);

// Ponto a s metros de a, medidos ao longo do lado (s limitado a [0, comprimento]).
QPointF pontoNoLado(const Lado& lado, double s);
// Direção unitária de quem anda no lado, a s metros de a.
QPointF direcaoNoLado(const Lado& lado, double s);
// Distância ao longo do lado, a partir de a, do ponto mais perto de p.
double posicaoNoLado(const Lado& lado, const QPointF& p);
// O pedaço do lado entre s0 e s1 (s1 < s0 dá o pedaço invertido).
Lado trechoDoLado(const Lado& lado, double s0, double s1);
// O lado invertido, de b para a.
Lado invertido(const Lado& lado);
// Vértices que aproximam o lado com flecha máxima dada: a ponta a e os
// intermediários, sem b. Um lado reto dá só a.
std::vector<QPointF> pontosDoLado(const Lado& lado, double flecha);

// --- Medidas do polígono (aceitam o polígono aberto ou fechado) ---------------

// Área com sinal, positiva no sentido anti-horário. Relativa ao primeiro
// vértice: em UTM os produtos x·y passam de 1e12 e perderiam os mm².
double areaComSinal(const std::vector<QPointF>& pontos);
// Área sem sinal.
double area(const std::vector<QPointF>& pontos);
// Centroide de área; média dos vértices quando o polígono é degenerado.
QPointF centroide(const std::vector<QPointF>& pontos);
// Soma dos lados, com o de fechamento.
double perimetro(const std::vector<QPointF>& pontos);
// Índice do lado mais próximo do ponto (no empate, o menor); -1 com menos de três vértices.
int ladoMaisProximo(const std::vector<QPointF>& pontos, const QPointF& ponto);

// Distância de p à polilinha aberta (os lados de um vértice ao seguinte, sem
// o de fechamento; uma polilinha fechada do desenho já repete o primeiro).
// Um vértice só: a distância a ele; vazia: o maior double.
double distanciaAPolilinha(const std::vector<QPointF>& pontos, const QPointF& p);

// Ponto dentro do polígono, pela regra par-ímpar, igual a
// QPolygonF::containsPoint(p, Qt::OddEvenFill): lados quase horizontais (y
// iguais para qFuzzyCompare) não contam, e o fechamento só conta quando o
// último vértice difere do primeiro (comparação aproximada de QPointF).
bool contem(const std::vector<QPointF>& pontos, const QPointF& p);

// --- Polígonos com arcos ------------------------------------------------------

// Vértices e bojos paralelos, como o desenho os entrega (o primeiro vértice
// pode voltar no fim). Bojos vazios: tudo reto, e toda medida dá o mesmo que
// a versão só com vértices.
struct Contorno {
    std::vector<QPointF> pontos;
    std::vector<double> bojos;
};

// Algum lado é um arco de verdade.
bool temArcos(const Contorno& contorno);
// A regra da polilinha fechada; com arcos bastam dois vértices e o repetido
// (um círculo de duas meias voltas).
bool poligonoFechado(const Contorno& contorno);
// Cópia aberta (sem o vértice repetido), com os bojos do mesmo tamanho.
Contorno aberto(const Contorno& contorno);
// Lado i do contorno aberto.
Lado lado(const Contorno& aberto, std::size_t i);
// O mesmo contorno percorrido ao contrário (aberto), bojos com sinal trocado.
Contorno invertido(const Contorno& aberto);
// Começando no vértice inicio (aberto).
Contorno girado(const Contorno& aberto, std::size_t inicio);

double areaComSinal(const Contorno& contorno);
double area(const Contorno& contorno);
QPointF centroide(const Contorno& contorno);
double perimetro(const Contorno& contorno);
int ladoMaisProximo(const Contorno& contorno, const QPointF& ponto);
// Como a versão só com vértices: os trechos de um vértice ao seguinte.
double distanciaAPolilinha(const Contorno& contorno, const QPointF& p);
// Paridade do polígono das cordas trocada em cada segmento circular que
// contém p: o mesmo que contem() quando não há arcos.
bool contem(const Contorno& contorno, const QPointF& p);
// Os vértices com os arcos trocados por cordas de flecha máxima dada, no
// mesmo formato (o vértice repetido no fim continua lá): para desenhar, e
// para um hospedeiro sem arcos.
std::vector<QPointF> poligonal(const Contorno& contorno, double flecha);
// Flecha padrão das aproximações por cordas, em unidades do desenho.
inline constexpr double kFlechaDesenho = 0.005;

// --- Caixas e grade uniforme -------------------------------------------------

struct Caixa {
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool vazia = true;
    bool sempre = false; // coordenadas não finitas: candidata em toda consulta
};

Caixa caixaDoPonto(const QPointF& p);
// Caixa fora da qual contem(pontos, p) é com certeza falso: a envolvente com
// folga para o arredondamento do cruzamento, estendida ao infinito à direita
// quando um lado quase horizontal é ignorado (a paridade quebra naquela faixa).
Caixa caixaDeBusca(const std::vector<QPointF>& pontos);
// O mesmo com os arcos inteiros dentro.
Caixa caixaDeBusca(const Contorno& contorno);

bool contem(const Caixa& caixa, const QPointF& p);
bool tocam(const Caixa& a, const Caixa& b);

// Grade uniforme sobre caixas de itens (polígonos, rótulos): cada célula
// guarda, em ordem crescente, os índices dos itens cuja caixa a toca. As
// consultas devolvem os candidatos em ordem crescente de índice, a ordem do
// desenho, para que "o primeiro achado vence" dê o mesmo que a varredura
// completa. Cerca de uma célula por item, no máximo 1025 por eixo.
struct Grade {
    double x0 = 0, y0 = 0, passo = 1;
    int colunas = 1, linhas = 1;
    std::vector<Caixa> caixas;
    std::vector<int> inicio;  // início de cada célula em indices (mais o fim)
    std::vector<int> indices; // índices dos itens, crescentes por célula
};

Grade montarGrade(std::vector<Caixa> caixas);

// Célula da grade onde o ponto cai (pontos de fora vão para a borda).
std::size_t celulaDoPonto(const Grade& grade, const QPointF& p);

// Itens cuja caixa contém p, em ordem crescente.
void candidatosNoPonto(const Grade& grade, const QPointF& p, std::vector<int>& saida);
// Itens cuja caixa toca a caixa dada, em ordem crescente, sem repetição.
void candidatosNaCaixa(const Grade& grade, const Caixa& caixa, std::vector<int>& saida);

// Grade dos lados de um contorno aberto: a caixa de cada lado (o arco
// inteiro dentro) alargada pela folga, mais a do arredondamento. Os lados a
// até `folga` de um ponto estão entre candidatosNoPonto(grade, ponto), em
// ordem crescente: o primeiro que passa é o mesmo da varredura de todos.
Grade gradeDosLados(const Contorno& aberto, double folga);

// O primeiro item, em ordem crescente, cuja caixa contém p e que aceita(i)
// aprova; -1 quando nenhum. A varredura para no primeiro aprovado.
template <typename Aceita>
int primeiroNoPonto(const Grade& grade, const QPointF& p, Aceita&& aceita)
{
    if (grade.indices.empty())
        return -1;
    const std::size_t celula = celulaDoPonto(grade, p);
    for (int k = grade.inicio[celula]; k < grade.inicio[celula + 1]; ++k) {
        const int i = grade.indices[k];
        if (contem(grade.caixas[i], p) && aceita(i))
            return i;
    }
    return -1;
}

// --- Ponto no polígono de muitos vértices ---------------------------------------

// Um arco do contorno visto pelas faixas: o lado e a caixa (com folga para o
// arredondamento) fora da qual ele não muda a resposta de contem().
struct ArcoNasFaixas {
    Lado lado;
    Caixa caixa;
};

// Os lados de um contorno em faixas horizontais, montadas uma vez para muitas
// consultas (os lotes dentro de uma quadra de cem mil vértices): cada
// consulta olha só os lados cujo intervalo de y cobre a faixa do ponto e os
// arcos cuja caixa o contém. A altura da faixa é a média da altura dos lados,
// para que cada lado caia em poucas faixas.
struct FaixasDoContorno {
    const Contorno* contorno = nullptr; // o de montarFaixas, que precisa viver mais que elas
    double y0 = 0, y1 = 0, passo = 1;   // y0, y1: o menor e o maior y dos lados com altura
    int quantas = 0;                    // faixas; 0 = nenhum lado com altura
    std::vector<int> inicio;            // início de cada faixa em lados (mais o fim)
    std::vector<int> lados;             // lado k: do vértice k ao seguinte; crescentes por faixa
    std::vector<int> semFaixa;          // lados com y não finito: vistos em toda consulta
    std::vector<ArcoNasFaixas> arcos;   // os lados curvos, na ordem do contorno
    Caixa caixa;                        // fora dela contem() é falso: caixaDeBusca com os arcos
    // Sentido do contorno, para um ponto sobre a corda de um arco: calculado
    // na primeira vez que um cai ali (raro, e custa o contorno inteiro).
    mutable int sentido = 0; // 1 área positiva, -1 negativa ou nula, 0 ainda não calculado
};

FaixasDoContorno montarFaixas(const Contorno& contorno);
FaixasDoContorno montarFaixas(const Contorno&& contorno) = delete; // as faixas apontam para ele
// O mesmo que contem(contorno, p), bit a bit, sem percorrer o contorno todo.
bool contem(const FaixasDoContorno& faixas, const QPointF& p);

} // namespace Loteamento
