#include "module/icones.h"

#include <QPainter>
#include <QPainterPath>

namespace Icones {

namespace {

// Cores de destaque: fixas, não seguem a cor do contorno.
const char* const kLaranja = "#ff9800";
const char* const kLaranjaClaro = "#ffb84d";
const char* const kAzul = "#1e88e5";
const char* const kVerde = "#43a047";
const char* const kVermelho = "#e53935";

QColor comAlfa(const char* nome, int alfa)
{
    QColor c(QString::fromLatin1(nome));
    c.setAlpha(alfa);
    return c;
}

QPen caneta(const QColor& cor, double largura, Qt::PenCapStyle ponta = Qt::SquareCap,
            Qt::PenJoinStyle juncao = Qt::BevelJoin)
{
    return QPen(QBrush(cor), largura, Qt::SolidLine, ponta, juncao);
}

// Salva o estado do pintor na entrada e o restaura na saída.
class EstadoSalvo {
public:
    explicit EstadoSalvo(QPainter& p) : m_p(p) { m_p.save(); }
    ~EstadoSalvo() { m_p.restore(); }

private:
    QPainter& m_p;
};

} // namespace

void pintarDividir(QPainter& p, const QColor& contorno)
{
    EstadoSalvo estado(p);
    p.setPen(caneta(contorno, 1.4));
    p.setBrush(comAlfa(kLaranjaClaro, 90));
    p.drawRect(QRectF(5, 7, 30, 24));
    p.setPen(caneta(QColor(QString::fromLatin1(kLaranja)), 1.4));
    p.drawLine(QPointF(5, 19), QPointF(35, 19));
    for (double x : {12.5, 20.0, 27.5})
        p.drawLine(QPointF(x, 7), QPointF(x, 31));
    p.setPen(caneta(QColor(QString::fromLatin1(kAzul)), 3, Qt::RoundCap));
    p.drawLine(QPointF(4, 35), QPointF(36, 35));
}

void pintarQuadro(QPainter& p, const QColor& contorno)
{
    EstadoSalvo estado(p);
    p.setPen(caneta(contorno, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 6, 30, 28));
    for (double y : {12.0, 18.0, 24.0})
        p.drawLine(QPointF(5, y), QPointF(35, y));
    p.drawLine(QPointF(22, 6), QPointF(22, 34));
    p.setBrush(comAlfa(kLaranjaClaro, 140));
    p.drawRect(QRectF(5, 6, 30, 6));
    const QColor azul(QString::fromLatin1(kAzul));
    p.setPen(caneta(azul, 1.6));
    p.drawLine(QPointF(25, 31), QPointF(32, 20));
    p.setBrush(azul);
    p.drawEllipse(QRectF(24.4, 19.4, 3.2, 3.2));
    p.drawEllipse(QRectF(29.4, 28.4, 3.2, 3.2));
}

void pintarMemorial(QPainter& p, const QColor& contorno)
{
    EstadoSalvo estado(p);
    p.setPen(caneta(contorno, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11, 4, 22, 28));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRect(QRectF(7, 8, 22, 28));
    p.setPen(caneta(QColor(QString::fromLatin1(kLaranja)), 1.4));
    p.setBrush(comAlfa(kLaranjaClaro, 90));
    p.drawRect(QRectF(11, 12, 14, 10));
    p.setPen(caneta(contorno, 1.2));
    p.drawLine(QPointF(11, 26), QPointF(25, 26));
    p.drawLine(QPointF(11, 30), QPointF(22, 30));
    p.setPen(caneta(QColor(QString::fromLatin1(kAzul)), 2.2, Qt::RoundCap));
    p.drawLine(QPointF(11, 22.5), QPointF(25, 22.5));
}

void pintarCadastro(QPainter& p, const QColor& contorno)
{
    EstadoSalvo estado(p);
    p.setPen(caneta(contorno, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 5, 30, 32), 3, 3, Qt::AbsoluteSize);
    p.setBrush(contorno);
    p.drawEllipse(QRectF(10.4, 11.4, 7.2, 7.2));
    QPainterPath ombros(QPointF(8, 26));
    ombros.cubicTo(QPointF(8, 20), QPointF(20, 20), QPointF(20, 26));
    ombros.closeSubpath();
    p.drawPath(ombros);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(23, 13), QPointF(31, 13));
    p.drawLine(QPointF(23, 18), QPointF(31, 18));
    p.drawLine(QPointF(9, 31), QPointF(31, 31));
}

void pintarPecas(QPainter& p, const QColor& contorno)
{
    EstadoSalvo estado(p);
    p.setPen(caneta(contorno, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7, 4, 26, 33));
    for (double y : {11.0, 18.0, 25.0, 32.0})
        p.drawLine(QPointF(17, y), QPointF(29, y));
    p.setPen(caneta(QColor(QString::fromLatin1(kVerde)), 2.2, Qt::RoundCap, Qt::RoundJoin));
    for (double y : {11.0, 18.0, 25.0}) {
        const QPointF tique[] = {QPointF(10, y), QPointF(12, y + 2), QPointF(15, y - 2.5)};
        p.drawPolyline(tique, 3);
    }
    p.setPen(caneta(QColor(QString::fromLatin1(kVermelho)), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 30, 4, 4));
}

// Uma folha com o lote em laranja, a esquina em arco, e a seta do norte em azul.
void pintarPlantas(QPainter& p, const QColor& contorno)
{
    EstadoSalvo estado(p);
    p.setPen(caneta(contorno, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 4, 28, 33));
    p.drawLine(QPointF(6, 30), QPointF(34, 30));
    QPainterPath lote(QPointF(10, 26));
    lote.lineTo(QPointF(10, 10));
    lote.lineTo(QPointF(24, 10));
    lote.lineTo(QPointF(24, 20));
    lote.quadTo(QPointF(24, 26), QPointF(18, 26));
    lote.closeSubpath();
    p.setPen(caneta(QColor(QString::fromLatin1(kLaranja)), 1.6));
    p.setBrush(comAlfa(kLaranjaClaro, 90));
    p.drawPath(lote);
    const QColor azul(QString::fromLatin1(kAzul));
    p.setPen(Qt::NoPen);
    p.setBrush(azul);
    const QPointF seta[] = {QPointF(29.5, 8), QPointF(32, 16), QPointF(29.5, 14.5), QPointF(27, 16)};
    p.drawPolygon(seta, 4);
}

std::vector<std::pair<const char*, Pintor>> pintores()
{
    return {{kDividir, &pintarDividir},
            {kCadastro, &pintarCadastro},
            {kPecas, &pintarPecas},
            {kMemorial, &pintarMemorial},
            {kQuadro, &pintarQuadro},
            {kPlantas, &pintarPlantas}};
}

} // namespace Icones
