// Núcleo de geometria plana de todo o módulo: polígonos como listas de
// vértices (QPointF, metros), a regra da polilinha fechada, área e centroide,
// distâncias, lado mais próximo, ponto no polígono e uma grade uniforme de
// caixas. Sem desenho, sem configurações, sem interface.
//
// Todo cálculo que depende da forma de um lado (área, comprimento, distância,
// cruzamento do raio) passa pelas funções de um Lado: é o único lugar que
// muda quando um lado puder ser um arco.
#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

namespace Loteamento {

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

// Um lado do contorno, de a para b (hoje sempre um segmento reto).
struct Lado {
    QPointF a;
    QPointF b;
};

// Lado i de um polígono aberto de n vértices: do vértice i ao (i + 1) mod n.
Lado lado(const std::vector<QPointF>& aberto, std::size_t i);

double comprimento(const Lado& lado);
// Ponto do lado mais perto de p; num lado degenerado, a ponta a.
QPointF pontoMaisProximo(const Lado& lado, const QPointF& p);
// Distância de p ao lado (até a ponta a quando o lado tem comprimento zero).
double distancia(const Lado& lado, const QPointF& p);
// Produto vetorial (a − origem) × (b − origem): a parcela do lado no dobro da
// área com sinal, relativa à origem.
double parcelaDeArea(const Lado& lado, const QPointF& origem);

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

} // namespace Loteamento
