#include "hospedeiro/escolha.h"

#include "hospedeiro/pintura.h"
#include "loteamento/geometria.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Sem bojos, as medidas do contorno dão o mesmo que as só com vértices.
Loteamento::Contorno contorno(const DesenhoMemoria& d, int i) { return {d.polilinha(i), d.bojosDaPolilinha(i)}; }

} // namespace

namespace EscolhaDesenho {

int polilinhaNoClique(const DesenhoMemoria& d, QPointF clique, double tolerancia, double folga, bool soFechadas)
{
    // Cada contorno é copiado uma vez só, e guardado enquanto pode vencer:
    // a menor distância só diminui, então quem já passou dela mais a folga
    // sai da disputa. Uma quadra de um milhão de vértices custa uma cópia.
    struct Candidata {
        int indice;
        double distancia;
        Loteamento::Contorno contorno;
    };
    std::vector<Candidata> candidatas;
    double menor = std::numeric_limits<double>::max();
    auto foraDaFolga = [&](const Candidata& c) { return c.distancia > menor + folga; };
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        if (!d.camadaVisivel(d.camadaDaPolilinha(i)))
            continue;
        // Pelo contorno de verdade: perto de um arco conta a distância ao arco,
        // e um círculo de dois meios arcos também é polígono.
        Loteamento::Contorno c = contorno(d, i);
        if (c.pontos.empty() || (soFechadas && !Loteamento::poligonoFechado(c)))
            continue;
        const double dist = Loteamento::distanciaAPolilinha(c, clique);
        if ((tolerancia >= 0 && dist > tolerancia) || (folga >= 0 && dist > menor + folga))
            continue;
        if (dist < menor) {
            menor = dist;
            candidatas.erase(std::remove_if(candidatas.begin(), candidatas.end(), foraDaFolga), candidatas.end());
        }
        candidatas.push_back({i, dist, std::move(c)});
    }
    candidatas.erase(std::remove_if(candidatas.begin(), candidatas.end(), foraDaFolga), candidatas.end());
    // Uma só na folga: ela, sem medir mais nada.
    if (candidatas.size() == 1)
        return candidatas.front().indice;
    int escolhida = -1;
    std::size_t melhor = 0;
    bool escolhidaContem = false;
    std::optional<double> menorArea; // a da escolhida, medida só quando desempata
    for (std::size_t k = 0; k < candidatas.size(); ++k) {
        const Candidata& c = candidatas[k];
        // Clique por dentro da barriga de um arco de esquina ainda é dentro do lote.
        const bool dentro = Loteamento::contem(c.contorno, clique);
        bool vence = escolhida < 0 || (dentro && !escolhidaContem);
        std::optional<double> area;
        if (!vence && dentro == escolhidaContem) {
            if (!menorArea)
                menorArea = Loteamento::area(candidatas[melhor].contorno);
            area = Loteamento::area(c.contorno);
            vence = *area < *menorArea;
        }
        if (vence) {
            escolhida = c.indice;
            melhor = k;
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
