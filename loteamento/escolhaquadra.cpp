// Escolha da quadra pelo clique: o hospedeiro entrega a polilinha mais perto,
// seja ela qual for; aqui vale a quadra em cuja divisa o usuário clicou, ou o
// polígono que contém o clique, e as áreas de outras categorias são recusadas.
#include "loteamento/loteamento.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Loteamento {

namespace {

bool ehLote(const PoligonoDaEscolha& p)
{
    return !p.deQuadras && p.categoria == Lotes;
}

// Em cima da divisa de uma quadra (mesmo do lado da rua): essa quadra.
// Dentro/fora e a área só decidem entre duas ou mais perto do clique, e só
// então são medidos: cada um custa o contorno inteiro de uma quadra grande.
int quadraNaDivisa(const std::vector<PoligonoDaEscolha>& poligonos, QPointF clique)
{
    std::vector<std::pair<int, double>> perto; // (polígono, distância), na ordem do desenho
    for (std::size_t i = 0; i < poligonos.size(); ++i) {
        const PoligonoDaEscolha& p = poligonos[i];
        if (!podeSerQuadra(p))
            continue;
        const double d = distanciaAPolilinha(p.contorno, clique);
        if (!(d > kCliqueNaDivisa))
            perto.emplace_back(int(i), d);
    }
    if (perto.size() <= 1)
        return perto.empty() ? -1 : perto.front().first;
    auto contorno = [&poligonos](int i) -> const Contorno& { return poligonos[std::size_t(i)].contorno; };
    int escolhido = -1;
    bool melhorContem = false;
    double melhorDistancia = std::numeric_limits<double>::max();
    std::optional<double> melhorArea;
    for (const auto& [i, d] : perto) {
        const bool dentro = contem(contorno(i), clique);
        std::optional<double> a;
        bool melhor = escolhido < 0 || (dentro && !melhorContem) || (dentro == melhorContem && d < melhorDistancia);
        if (!melhor && dentro == melhorContem && d == melhorDistancia) {
            a = area(contorno(i));
            if (!melhorArea)
                melhorArea = area(contorno(escolhido));
            melhor = *a < *melhorArea;
        }
        if (melhor) {
            escolhido = i;
            melhorContem = dentro;
            melhorDistancia = d;
            melhorArea = a;
        }
    }
    return escolhido;
}

// Lotes com o centroide dentro da quadra. As faixas da quadra, montadas uma
// vez: o ponto no polígono de uma quadra grande custaria os vértices todos a
// cada lote. A caixa delas antes: numa cidade, quase todos os lotes ficam fora.
int lotesDentro(const std::vector<PoligonoDaEscolha>& poligonos, const Contorno& quadra)
{
    if (std::none_of(poligonos.begin(), poligonos.end(), ehLote))
        return 0;
    const FaixasDoContorno faixas = montarFaixas(quadra);
    int dentro = 0;
    for (const PoligonoDaEscolha& p : poligonos) {
        if (!ehLote(p))
            continue;
        const QPointF c = centroide(p.contorno);
        if (contem(faixas.caixa, c) && contem(faixas, c))
            ++dentro;
    }
    return dentro;
}

} // namespace

bool podeSerQuadra(const PoligonoDaEscolha& poligono)
{
    const bool temCategoria = poligono.categoria > Nenhuma && poligono.categoria <= Outras;
    return poligono.deQuadras || !temCategoria;
}

EscolhaDaQuadra escolherQuadra(const std::vector<PoligonoDaEscolha>& poligonos, QPointF clique)
{
    EscolhaDaQuadra e;
    e.indice = quadraNaDivisa(poligonos, clique);
    if (e.indice < 0) {
        // Do menor polígono que contém o clique para fora, passando pelos lotes.
        std::vector<std::pair<double, int>> porArea;
        for (std::size_t i = 0; i < poligonos.size(); ++i)
            if (contem(poligonos[i].contorno, clique))
                porArea.emplace_back(area(poligonos[i].contorno), int(i));
        std::sort(porArea.begin(), porArea.end());
        bool passouPorLote = false;
        for (const auto& [a, i] : porArea) {
            const PoligonoDaEscolha& p = poligonos[std::size_t(i)];
            if (ehLote(p)) {
                passouPorLote = true;
                continue;
            }
            if (!podeSerQuadra(p)) {
                e.recusada = passouPorLote ? int(Lotes) : p.categoria;
                return e;
            }
            e.indice = i;
            break;
        }
        if (e.indice < 0) {
            e.recusada = passouPorLote ? int(Lotes) : -1;
            return e;
        }
    }
    e.lotesDentro = lotesDentro(poligonos, poligonos[std::size_t(e.indice)].contorno);
    return e;
}

} // namespace Loteamento
