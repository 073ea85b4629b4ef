// Ícones desenhados em 40 × 40: o contorno segue a cor pedida, os destaques
// não, e o pintor volta ao estado em que estava.
#include "module/icones.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

QImage pintar(const Icones::Pintor& pintor, const QColor& contorno)
{
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    pintor(p, contorno);
    return img;
}

Icones::Pintor pintorPorNome(const QString& nome)
{
    for (const auto& [n, pintor] : Icones::pintores())
        if (nome == QLatin1String(n))
            return pintor;
    return {};
}

} // namespace

class TstIcones : public QObject {
    Q_OBJECT

private slots:
    void destaquesEContorno_data()
    {
        QTest::addColumn<QString>("icone");
        QTest::addColumn<QPoint>("destaque");
        QTest::addColumn<QColor>("corDestaque");
        QTest::addColumn<QPoint>("contorno");
        QTest::newRow("dividir: rua azul, borda da quadra") << "morvanedividir" << QPoint(20, 35) << QColor("#1e88e5") << QPoint(5, 24);
        QTest::newRow("dividir: divisa laranja entre lotes") << "morvanedividir" << QPoint(20, 13) << QColor("#ff9800") << QPoint(35, 24);
        QTest::newRow("memorial: lote laranja") << "morvanememorial" << QPoint(18, 12) << QColor("#ff9800") << QPoint(33, 6);
        QTest::newRow("quadro: ponto do %, grade") << "morvanequadro" << QPoint(26, 21) << QColor("#1e88e5") << QPoint(14, 34);
        QTest::newRow("memorial: rua azul, página de trás") << "morvanememorial" << QPoint(18, 22) << QColor("#1e88e5") << QPoint(33, 6);
        QTest::newRow("peças: tique verde, borda") << "morvanepecas" << QPoint(12, 13) << QColor("#43a047") << QPoint(7, 20);
        QTest::newRow("plantas: seta do norte azul, folha") << "morvaneplantas" << QPoint(29, 12) << QColor("#1e88e5") << QPoint(34, 20);
        QTest::newRow("plantas: lote laranja") << "morvaneplantas" << QPoint(10, 18) << QColor("#ff9800") << QPoint(20, 30);
        QTest::newRow("peças: pendência vermelha") << "morvanepecas" << QPoint(10, 32) << QColor("#e53935") << QPoint(33, 20);
    }

    void destaquesEContorno()
    {
        QFETCH(QString, icone);
        QFETCH(QPoint, destaque);
        QFETCH(QColor, corDestaque);
        QFETCH(QPoint, contorno);
        const Icones::Pintor pintor = pintorPorNome(icone);
        QVERIFY(pintor);
        const QImage preto = pintar(pintor, Qt::black);
        const QImage branco = pintar(pintor, Qt::white);
        // O contorno acompanha a cor pedida...
        QCOMPARE(QColor(preto.pixel(contorno)).rgb(), QColor(Qt::black).rgb());
        QCOMPARE(QColor(branco.pixel(contorno)).rgb(), QColor(Qt::white).rgb());
        // ...e o destaque fica igual nas duas.
        QCOMPARE(preto.pixel(destaque), branco.pixel(destaque));
        QCOMPARE(QColor(preto.pixel(destaque)).rgb(), corDestaque.rgb());
    }

    // A pessoa do cartão (cabeça e ombros) é pintada na cor do contorno.
    void cadastroNaCorDoContorno()
    {
        const Icones::Pintor pintor = pintorPorNome(QStringLiteral("morvanecadastro"));
        for (const QColor cor : {QColor(Qt::black), QColor(Qt::white)}) {
            const QImage img = pintar(pintor, cor);
            QCOMPARE(QColor(img.pixel(14, 15)).rgb(), cor.rgb());
            QCOMPARE(QColor(img.pixel(14, 24)).rgb(), cor.rgb());
            QCOMPARE(QColor(img.pixel(27, 18)).rgb(), cor.rgb());
        }
    }

    void estadoRestaurado()
    {
        for (const auto& [nome, pintor] : Icones::pintores()) {
            QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&img);
            const QPen caneta(Qt::magenta, 7);
            const QBrush pincel(Qt::cyan);
            p.setPen(caneta);
            p.setBrush(pincel);
            p.translate(3, 4);
            const QTransform transformacao = p.transform();
            pintor(p, Qt::black);
            QVERIFY2(p.pen() == caneta, nome);
            QVERIFY2(p.brush() == pincel, nome);
            QVERIFY2(p.transform() == transformacao, nome);
        }
    }
};

QTEST_MAIN(TstIcones)
#include "tst_icones.moc"
