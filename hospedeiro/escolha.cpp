#include "hospedeiro/escolha.h"

#include "hospedeiro/pintura.h"
#include "loteamento/geometria.h"

#include <algorithm>
#include <limits>

namespace {

// Sem bojos, as medidas do contorno dão o mesmo que as só com vértices.
Loteamento::Contorno contorno(const DesenhoMemoria& d, int i) { return {d.polilinha(i), d.bojosDaPolilinha(i)}; }

} // namespace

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
        // Pelo contorno de verdade: perto de um arco conta a distância ao arco,
        // e um círculo de dois meios arcos também é polígono.
        const Loteamento::Contorno c = contorno(d, i);
        if (c.pontos.empty() || (soFechadas && !Loteamento::poligonoFechado(c)))
            continue;
        const double dist = Loteamento::distanciaAPolilinha(c, clique);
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
        // Clique por dentro da barriga de um arco de esquina ainda é dentro do lote.
        const Loteamento::Contorno pts = contorno(d, c.indice);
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

int poligonoQueContem(const DesenhoMemoria& d, QPointF clique)
{
    int escolhido = -1;
    double menorArea = std::numeric_limits<double>::max();
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        const Loteamento::Contorno c = contorno(d, i);
        if (c.pontos.empty() || !Loteamento::poligonoFechado(c) || !Loteamento::contem(c, clique))
            continue;
        const double area = Loteamento::area(c);
        if (area < menorArea) {
            menorArea = area;
            escolhido = i;
        }
    }
    return escolhido;
}

std::vector<int> polilinhasNaCaixa(const DesenhoMemoria& d, const QRectF& caixa)
{
    std::vector<int> dentro;
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        // O arco inteiro dentro da janela, não só os vértices.
        const std::vector<QPointF> pts = PinturaDesenho::tracado(d.polilinhas[static_cast<size_t>(i)],
                                                                 Loteamento::kFlechaDesenho);
        if (!pts.empty() && std::all_of(pts.begin(), pts.end(), [&caixa](QPointF p) { return caixa.contains(p); }))
            dentro.push_back(i);
    }
    return dentro;
}

} // namespace EscolhaDesenho
