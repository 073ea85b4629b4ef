#include "sintetico.h"

#include <algorithm>
#include <cmath>

using namespace LoteMemorial;

// Ruas horizontais são áreas viárias com o nome escrito dentro; as verticais
// só têm o nome escrito, para exercitar também a busca por texto à frente.
LoteamentoSintetico loteamentoSintetico(int quantidadeDeLotes)
{
    constexpr double e0 = 331250.0, n0 = 7389400.0; // SIRGAS 2000 / UTM 23S
    constexpr double frente = 10, fundo = 25, rua = 12;
    constexpr int porFileira = 10;
    constexpr double largura = porFileira * frente, altura = 2 * fundo;

    const int quadras = (quantidadeDeLotes + 2 * porFileira - 1) / (2 * porFileira);
    const int colunas = std::max(1, static_cast<int>(std::ceil(std::sqrt(quadras))));
    const int linhas = (quadras + colunas - 1) / colunas;

    LoteamentoSintetico s;
    for (int q = 0; q < quadras; ++q) {
        const double x = e0 + (q % colunas) * (largura + rua);
        const double y = n0 + (q / colunas) * (altura + rua);
        for (int k = 0; k < 2 * porFileira; ++k) {
            const int fileira = k / porFileira;
            const double xa = x + (k % porFileira) * frente, ya = y + fileira * fundo;
            LoteEntrada l;
            l.pontos = {{xa, ya}, {xa + frente, ya}, {xa + frente, ya + fundo}, {xa, ya + fundo}};
            // Metade desenhada no sentido horário, alguns com o primeiro vértice repetido.
            if (k % 2)
                std::reverse(l.pontos.begin(), l.pontos.end());
            if (k % 3 == 0)
                l.pontos.push_back(l.pontos.front());
            if ((q * 20 + k) % 37 != 5)
                l.rotulo = QStringLiteral("Lote %1 Qd %2").arg(k + 1).arg(q + 1);
            s.lotes.push_back(l);
        }
    }

    const double xmin = e0 - rua, xmax = e0 + colunas * (largura + rua);
    for (int r = 0; r <= linhas; ++r) {
        const double y = n0 - rua + r * (altura + rua);
        s.areas.push_back({{{xmin, y}, {xmax, y}, {xmax, y + rua}, {xmin, y + rua}}, QStringLiteral("Sistema Viário"), true});
        s.ruas.push_back({QStringLiteral("Rua %1").arg(r + 1), QPointF((xmin + xmax) / 2, y + rua / 2)});
    }
    for (int c = 0; c <= colunas; ++c) {
        const double x = e0 - rua + c * (largura + rua) + rua / 2;
        for (int r = 0; r < linhas; ++r)
            s.ruas.push_back({QStringLiteral("Avenida %1").arg(c + 1), QPointF(x, n0 + r * (altura + rua) + altura / 2)});
    }
    // Uma área verde no lugar de um trecho da última rua vertical.
    s.areas.push_back({{{xmax - rua, n0}, {xmax, n0}, {xmax, n0 + altura}, {xmax - rua, n0 + altura}},
                       QStringLiteral("Área Verde"), false});
    return s;
}
