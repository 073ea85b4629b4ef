// Traço de um pixel escrito direto na imagem em que o pintor desenha. Na
// extensão de uma cidade são meio milhão de traços de poucos pixels, e o
// QPainter gasta num só a preparação de cada um; aqui cada pixel é uma escrita.
#pragma once

#include <QPointF>
#include <QRgb>

class QPainter;

namespace TracoPixel {

// Escala e deslocamento das coordenadas do pintor para os pixels da imagem.
struct ParaImagem {
    double sx = 1, sy = 1, dx = 0, dy = 0;
    QPointF operator()(QPointF p) const { return {p.x() * sx + dx, p.y() * sy + dy}; }
};

// Onde escrever: os pixels da imagem, o recorte do pintor e a transformação
// dele para a imagem. Vazio (pixels nulo) quando o pintor não deixa: outro
// dispositivo, outro formato, rotação, opacidade, composição ou recorte que
// não é um retângulo; aí quem chama desenha pelo QPainter.
struct Alvo {
    uchar* pixels = nullptr;
    qsizetype bytesPorLinha = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // pixels permitidos, inclusive
    ParaImagem paraImagem;
    bool valido() const { return pixels != nullptr; }
};

Alvo alvoDoPintor(const QPainter& p);

// Cor que pode ir direto: opaca (sem mistura com o fundo).
inline bool corDireta(QRgb cor) { return qAlpha(cor) == 255; }

// a e b nas coordenadas do pintor; os dois pixels das pontas entram.
void linha(const Alvo& alvo, QPointF a, QPointF b, QRgb cor);
void ponto(const Alvo& alvo, QPointF p, QRgb cor);

} // namespace TracoPixel
