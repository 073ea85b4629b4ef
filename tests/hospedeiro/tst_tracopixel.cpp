// Traço direto nos pixels: só onde o pintor deixa, no mesmo lugar que o
// QPainter traçaria (a um pixel), dentro do recorte e na escala da tela.
#include "exemplos/cidade.h"
#include "hospedeiro/pintura.h"
#include "hospedeiro/tracopixel.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <functional>

namespace {

const QRgb kFundo = qRgb(0x1f, 0x23, 0x28);
const QRgb kTinta = qRgb(0xff, 0xd5, 0x4f);

QImage imagemVazia(QImage::Format formato = QImage::Format_RGB32, int lado = 40)
{
    QImage imagem(lado, lado, formato);
    imagem.fill(kFundo);
    return imagem;
}

// Cada pixel pintado de a tem um pintado em b a até um pixel.
bool cobertoAUmPixel(const QImage& a, const QImage& b)
{
    const QRgb fundoA = a.pixel(0, 0), fundoB = b.pixel(0, 0);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == fundoA)
                continue;
            bool achou = false;
            for (int dy = -1; dy <= 1 && !achou; ++dy)
                for (int dx = -1; dx <= 1 && !achou; ++dx)
                    achou = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) != fundoB;
            if (!achou)
                return false;
        }
    return true;
}

int pintados(const QImage& imagem)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            n += imagem.pixel(x, y) != kFundo ? 1 : 0;
    return n;
}

} // namespace

class TstTracoPixel : public QObject {
    Q_OBJECT
private slots:
    void soOndeOPintorDeixa_data();
    void soOndeOPintorDeixa();
    void mesmoTracoDoPintor();
    void recorteEEscalaDaTela();
    void coordenadaAbsurdaNaoEscreve();
    void cidadeDiretaComoPeloPintor();
};

void TstTracoPixel::soOndeOPintorDeixa_data()
{
    using Preparo = std::function<void(QPainter&)>;
    QTest::addColumn<int>("formato");
    QTest::addColumn<Preparo>("preparo");
    QTest::addColumn<bool>("direto");
    const Preparo nada = [](QPainter&) {};
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << nada << true;
    QTest::newRow("ARGB32 pré-multiplicado") << int(QImage::Format_ARGB32_Premultiplied) << nada << true;
    QTest::newRow("deslocado e ampliado") << int(QImage::Format_RGB32) << Preparo([](QPainter& p) {
        p.translate(3, 4);
        p.scale(2, 2);
    }) << true;
    QTest::newRow("recorte retangular") << int(QImage::Format_RGB32)
                                        << Preparo([](QPainter& p) { p.setClipRect(5, 5, 10, 10); }) << true;
    QTest::newRow("outro formato (16 bits)") << int(QImage::Format_RGB16) << nada << false;
    QTest::newRow("girado") << int(QImage::Format_RGB32) << Preparo([](QPainter& p) { p.rotate(30); }) << false;
    QTest::newRow("meio transparente") << int(QImage::Format_RGB32)
                                       << Preparo([](QPainter& p) { p.setOpacity(0.5); }) << false;
    QTest::newRow("outra composição") << int(QImage::Format_RGB32) << Preparo([](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
    }) << false;
    QTest::newRow("recorte de dois retângulos") << int(QImage::Format_RGB32) << Preparo([](QPainter& p) {
        p.setClipRegion(QRegion(0, 0, 5, 5) + QRegion(20, 20, 5, 5));
    }) << false;
}

void TstTracoPixel::soOndeOPintorDeixa()
{
    QFETCH(int, formato);
    QFETCH(std::function<void(QPainter&)>, preparo);
    QFETCH(bool, direto);
    QImage imagem = imagemVazia(QImage::Format(formato));
    QPainter p(&imagem);
    preparo(p);
    QCOMPARE(TracoPixel::alvoDoPintor(p).valido(), direto);
}

// Segmentos curtos em coordenadas quebradas, em todas as direções: os
// pixels do traço direto e os do QPainter sem suavização ficam a um pixel.
void TstTracoPixel::mesmoTracoDoPintor()
{
    const std::vector<QLineF> segmentos{{2.3, 3.7, 9.1, 4.2},   {10.5, 2.5, 10.5, 9.5}, {12.2, 12.9, 18.8, 17.1},
                                        {30.7, 5.2, 24.1, 11.6}, {5.0, 30.0, 5.0, 30.0}, {20.4, 33.3, 37.6, 21.9}};
    QImage direta = imagemVazia();
    QImage peloPintor = imagemVazia();
    {
        QPainter p(&direta);
        const TracoPixel::Alvo alvo = TracoPixel::alvoDoPintor(p);
        QVERIFY(alvo.valido());
        for (const QLineF& s : segmentos)
            TracoPixel::linha(alvo, s.p1(), s.p2(), kTinta);
    }
    {
        QPainter p(&peloPintor);
        p.setPen(QPen(QColor::fromRgb(kTinta), 0));
        for (const QLineF& s : segmentos)
            p.drawLine(s);
    }
    QVERIFY(cobertoAUmPixel(direta, peloPintor));
    QVERIFY(cobertoAUmPixel(peloPintor, direta));
    // As pontas entram: o ponto isolado também aparece.
    QCOMPARE(direta.pixel(5, 30), kTinta);
    QCOMPARE(direta.pixel(2, 3), kTinta);
    QCOMPARE(direta.pixel(9, 4), kTinta);
}

// Uma faixa recortada (o pan da vista) e a tela de densidade 2: o traço
// fica nos pixels do recorte, em pixels do dispositivo.
void TstTracoPixel::recorteEEscalaDaTela()
{
    QImage faixa = imagemVazia();
    {
        QPainter p(&faixa);
        p.setClipRect(10, 0, 20, 40);
        TracoPixel::linha(TracoPixel::alvoDoPintor(p), QPointF(0.5, 5.5), QPointF(39.5, 5.5), kTinta);
    }
    for (int x = 0; x < 40; ++x)
        QCOMPARE(faixa.pixel(x, 5) == kTinta, x >= 10 && x < 30);
    QCOMPARE(pintados(faixa), 20);

    QImage dupla = imagemVazia();
    dupla.setDevicePixelRatio(2);
    {
        QPainter p(&dupla);
        TracoPixel::linha(TracoPixel::alvoDoPintor(p), QPointF(1, 1), QPointF(5, 1), kTinta);
    }
    for (int x = 0; x < 40; ++x)
        QCOMPARE(dupla.pixel(x, 2) == kTinta, x >= 2 && x <= 10);
    QCOMPARE(pintados(dupla), 9);
}

// Uma coordenada de um desenho estragado não trava a tela nem escreve fora.
void TstTracoPixel::coordenadaAbsurdaNaoEscreve()
{
    QImage imagem = imagemVazia();
    {
        QPainter p(&imagem);
        const TracoPixel::Alvo alvo = TracoPixel::alvoDoPintor(p);
        TracoPixel::linha(alvo, QPointF(1e15, 3), QPointF(-1e15, 3), kTinta);
        TracoPixel::linha(alvo, QPointF(qQNaN(), 3), QPointF(5, 3), kTinta);
        TracoPixel::ponto(alvo, QPointF(-1e300, 1e300), kTinta);
        TracoPixel::linha(alvo, QPointF(-50, 20), QPointF(-10, 20), kTinta);
    }
    QCOMPARE(pintados(imagem), 0);
}

// A cidade vista de longe (lotes de poucos pixels): numa imagem o traço vai
// direto; num pixmap, pelo QPainter. As duas telas mostram os mesmos lotes.
void TstTracoPixel::cidadeDiretaComoPeloPintor()
{
    DesenhoMemoria d;
    Cidade::Parametros parametros;
    parametros.lotes = 4 * Cidade::kLotesPorQuadra;
    parametros.bytesNota = 0;
    Cidade::gerar(d, parametros);
    Enquadramento e;
    e.tela = QSizeF(200, 200);
    e.enquadrar(PinturaDesenho::extensao(d));
    e.escala = 0.4; // lote de 12 × 30 m em 5 × 12 pixels
    QImage direta(200, 200, QImage::Format_RGB32);
    direta.fill(kFundo);
    QPixmap pixmap(200, 200);
    pixmap.fill(QColor::fromRgb(kFundo));
    {
        QPainter p(&direta);
        PinturaDesenho::pintarDesenho(p, d, e);
    }
    {
        QPainter p(&pixmap);
        QVERIFY(!TracoPixel::alvoDoPintor(p).valido());
        PinturaDesenho::pintarDesenho(p, d, e);
    }
    const QImage peloPintor = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(pintados(direta) > 2000);
    QVERIFY(cobertoAUmPixel(direta, peloPintor));
    QVERIFY(cobertoAUmPixel(peloPintor, direta));
}

QTEST_MAIN(TstTracoPixel)
#include "tst_tracopixel.moc"
