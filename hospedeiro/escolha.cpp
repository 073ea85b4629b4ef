#include "hospedeiro/escolha.h"

#include "loteamento/geometria.h"

#include <algorithm>
#include <limits>

namespace EscolhaDesenho {

int polilinhaNoClique(const DesenhoMemoria& d, QPointF clique, double tolerancia, double folga, bool soFechadas)
{
    struct Candidata {
        int indice;
        double distancia;
    };
    std::vector<Candidata> candidatas;
    double menor = std::numeric_limits<double>::max();
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        const std::vector<QPointF> pts = d.polilinha(i);
        if (pts.empty() || (soFechadas && !Loteamento::poligonoFechado(pts)))
            continue;
        const double dist = Loteamento::distanciaAPolilinha(pts, clique);
        if (tolerancia >= 0 && dist > tolerancia)
            continue;
        candidatas.push_back({i, dist});
        menor = std::min(menor, dist);
    }
    int escolhida = -1;
    double menorArea = std::numeric_limits<double>::max();
    bool escolhidaContem = false;
    for (const Candidata& c : candidatas) {
        if (c.distancia > menor + folga)
            continue;
        const std::vector<QPointF> pts = d.polilinha(c.indice);
        const bool dentro = Loteamento::contem(pts, clique);
        const double area = Loteamento::area(pts);
        if (escolhida < 0 || (dentro && !escolhidaContem) || (dentro == escolhidaContem && area < menorArea)) {
            escolhida = c.indice;
            escolhidaContem = dentro;
            menorArea = area;
        }
    }
    return escolhida;
}

std::vector<int> polilinhasNaCaixa(const DesenhoMemoria& d, const QRectF& caixa)
{
    std::vector<int> dentro;
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        const std::vector<QPointF> pts = d.polilinha(i);
        if (!pts.empty() && std::all_of(pts.begin(), pts.end(), [&caixa](QPointF p) { return caixa.contains(p); }))
            dentro.push_back(i);
    }
    return dentro;
}

} // namespace EscolhaDesenho
