#include "hospedeiro/tracopixel.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace TracoPixel {

namespace {

bool formatoDireto(QImage::Format f)
{
    // Pixel opaco 0xffRRGGBB é o mesmo valor nos três.
    return f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 || f == QImage::Format_RGB32;
}

// Um pixel é do recorte quando o centro dele cai dentro, como no QPainter.
void limitesDoRecorte(const QRectF& r, Alvo& a)
{
    a.x0 = std::max(a.x0, int(std::ceil(r.left() - 0.5)));
    a.y0 = std::max(a.y0, int(std::ceil(r.top() - 0.5)));
    a.x1 = std::min(a.x1, int(std::ceil(r.right() - 0.5)) - 1);
    a.y1 = std::min(a.y1, int(std::ceil(r.bottom() - 0.5)) - 1);
}

// Ponto fixo 16.16: o deslocamento à direita arredonda para baixo também nos
// negativos, sem chamar floor a cada pixel.
constexpr double kUm = 65536.0;
// Ponta além disto (em pixels) está longe de qualquer imagem: o traço fica de
// fora, e o laço e o ponto fixo ficam limitados.
constexpr double kLonge = 1e6;

inline void escrever(const Alvo& a, qint64 x, qint64 y, QRgb cor)
{
    const qint64 px = x >> 16;
    const qint64 py = y >> 16;
    if (px < a.x0 || px > a.x1 || py < a.y0 || py > a.y1)
        return;
    reinterpret_cast<QRgb*>(a.pixels + py * a.bytesPorLinha)[px] = cor;
}

inline bool perto(QPointF p) { return std::fabs(p.x()) < kLonge && std::fabs(p.y()) < kLonge; }

} // namespace

Alvo alvoDoPintor(const QPainter& p)
{
    Alvo a;
    QPaintDevice* dispositivo = p.device();
    if (!dispositivo || dispositivo->devType() != QInternal::Image)
        return a;
    auto* imagem = static_cast<QImage*>(dispositivo);
    const QTransform t = p.deviceTransform();
    if (!formatoDireto(imagem->format()) || t.type() > QTransform::TxScale || p.opacity() < 1.0
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return a;
    a.x1 = imagem->width() - 1;
    a.y1 = imagem->height() - 1;
    if (p.hasClipping()) {
        const QRegion recorte = p.clipRegion();
        if (recorte.rectCount() > 1)
            return a;
        limitesDoRecorte(t.mapRect(QRectF(recorte.boundingRect())), a);
    }
    a.paraImagem = {t.m11(), t.m22(), t.dx(), t.dy()};
    a.bytesPorLinha = imagem->bytesPerLine();
    // constBits: o pintor já escreve neste mesmo buffer; bits() poderia
    // desanexar a imagem e deixar o pintor e este traço em buffers diferentes.
    a.pixels = const_cast<uchar*>(imagem->constBits());
    return a;
}

void linha(const Alvo& alvo, QPointF a, QPointF b, QRgb cor)
{
    const QPointF de = alvo.paraImagem(a);
    const QPointF ate = alvo.paraImagem(b);
    if (!perto(de) || !perto(ate))
        return;
    // Passo de no máximo um pixel no eixo mais longo; os dois pixels das pontas entram.
    const double dx = ate.x() - de.x(), dy = ate.y() - de.y();
    const int n = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    qint64 x = qint64(de.x() * kUm), y = qint64(de.y() * kUm);
    const qint64 sx = n > 0 ? qint64(dx / n * kUm) : 0, sy = n > 0 ? qint64(dy / n * kUm) : 0;
    for (int i = 0; i <= n; ++i, x += sx, y += sy)
        escrever(alvo, x, y, cor);
}

void ponto(const Alvo& alvo, QPointF p, QRgb cor)
{
    const QPointF q = alvo.paraImagem(p);
    if (perto(q))
        escrever(alvo, qint64(q.x() * kUm), qint64(q.y() * kUm), cor);
}

} // namespace TracoPixel
