// O decodificador DEFLATE contra o zlib: fluxos de todos os níveis e
// estratégias, repetições no limite da janela, saídas maiores que o buffer do
// fluxo e fluxos quebrados de propósito.
#include "fluxodeflate.h"

#include <documentos/inflate.h>

#include <QRandomGenerator>
#include <QTest>

#include <zlib.h>

using namespace FluxoDeflate;

namespace {

constexpr qint64 pedacoFluxo = 4 * 1024 * 1024;

struct Coletor
{
    QByteArray dados;
    QList<qint64> pedacos;
};

bool decodificarFluxo(const QByteArray& fluxo, qint64 maximo, Coletor* c)
{
    return Inflate::rawDeflateToSink(
        fluxo,
        [c](const char* p, qint64 n) {
            c->dados.append(p, n);
            c->pedacos.append(n);
            return true;
        },
        maximo);
}

QByteArray repetitivo(qint64 tamanho)
{
    QByteArray b;
    QRandomGenerator g(3);
    while (b.size() < tamanho)
        b += QByteArray("linha ") + QByteArray::number(g.bounded(50)) + QByteArray(int(g.bounded(40)), 'x') + '\n';
    return b.left(tamanho);
}

} // namespace

class TstInflate : public QObject
{
    Q_OBJECT

private slots:
    void igualAoZlib_data();
    void igualAoZlib();
    void repeticoesNoLimiteDaJanela();
    void fluxoAlemDoBuffer();
    void maximoRespeitado_data();
    void maximoRespeitado();
    void tamanhoEsperadoMentiroso();
    void fluxosInvalidos_data();
    void fluxosInvalidos();
    void truncadoEmQualquerByte();
    void corrompidoComoOZlib();
    void sinkQueRecusa();
};

void TstInflate::igualAoZlib_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("estrategia");

    const QList<QPair<const char*, QByteArray>> entradas = {
        {"vazio", QByteArray()},
        {"um byte", QByteArray("a")},
        {"xml", xmlDePlanilha(300000)},
        {"aleatorio", aleatorio(100000, 1)},
        {"zeros", QByteArray(1 << 20, '\0')},
        {"misto", binarioMisto(400000, 2)},
    };
    for (const auto& [nome, dados] : entradas)
        for (int nivel = 0; nivel <= 9; ++nivel)
            QTest::addRow("%s, nível %d", nome, nivel) << dados << nivel << int(Z_DEFAULT_STRATEGY);
    // Blocos só com o código fixo, só Huffman (sem repetições) e repetições de distância 1.
    for (const auto& [nome, dados] : entradas) {
        QTest::addRow("%s, código fixo", nome) << dados << 6 << int(Z_FIXED);
        QTest::addRow("%s, só Huffman", nome) << dados << 6 << int(Z_HUFFMAN_ONLY);
        QTest::addRow("%s, RLE", nome) << dados << 6 << int(Z_RLE);
    }
}

void TstInflate::igualAoZlib()
{
    QFETCH(QByteArray, dados);
    QFETCH(int, nivel);
    QFETCH(int, estrategia);
    const QByteArray fluxo = comprimir(dados, nivel, estrategia);
    QVERIFY(!fluxo.isEmpty());
    QByteArray referencia;
    QVERIFY(descomprimirZlib(fluxo, &referencia, dados.size()));
    QCOMPARE(referencia, dados);

    QCOMPARE(Inflate::rawDeflate(fluxo, int(dados.size()), int(dados.size())), dados);
    // O tamanho esperado é só uma reserva: errado para menos ou para mais, o resultado é o mesmo.
    QCOMPARE(Inflate::rawDeflate(fluxo, 0, int(dados.size()) + 10), dados);
    QCOMPARE(Inflate::rawDeflate(fluxo, int(dados.size()) * 3 + 100, int(dados.size()) * 3 + 100), dados);
    Coletor c;
    QVERIFY(decodificarFluxo(fluxo, dados.size(), &c));
    QCOMPARE(c.dados, dados);
}

// O zlib não repete de 32.768 bytes atrás; o escritor de bits, sim.
void TstInflate::repeticoesNoLimiteDaJanela()
{
    const QByteArray inicio = aleatorio(32768, 9);
    EscritorBits e;
    e.bloco(true, 1);
    for (char c : inicio)
        e.literalFixo(uchar(c));
    e.repeticaoFixa(258, 32768);
    e.repeticaoFixa(3, 32768);
    e.repeticaoFixa(10, 1);
    e.fimFixo();
    const QByteArray fluxo = e.resultado();

    QByteArray esperado = inicio;
    for (int i = 0; i < 258 + 3 + 10; ++i)
        esperado += esperado.at(esperado.size() - (i < 261 ? 32768 : 1));
    QByteArray referencia;
    QVERIFY(descomprimirZlib(fluxo, &referencia, 1 << 20));
    QCOMPARE(referencia, esperado);
    QCOMPARE(Inflate::rawDeflate(fluxo, 0, 1 << 20), esperado);
    Coletor c;
    QVERIFY(decodificarFluxo(fluxo, 1 << 20, &c));
    QCOMPARE(c.dados, esperado);
}

// 11 MiB: dois pedaços inteiros de 4 MiB e o resto, e as repetições que
// atravessam cada entrega ainda acham a janela.
void TstInflate::fluxoAlemDoBuffer()
{
    const QByteArray dados = binarioMisto(11 * 1024 * 1024 + 12345, 5);
    for (int nivel : {1, 9}) {
        const QByteArray fluxo = comprimir(dados, nivel);
        Coletor c;
        QVERIFY(decodificarFluxo(fluxo, dados.size(), &c));
        QCOMPARE(c.dados.size(), dados.size());
        QVERIFY(c.dados == dados);
        QCOMPARE(c.pedacos, (QList<qint64>{pedacoFluxo, pedacoFluxo, dados.size() - 2 * pedacoFluxo}));
        QVERIFY(Inflate::rawDeflate(fluxo, 1000, int(dados.size())) == dados);
    }
    // A sobra final pode passar de 4 MiB: só se entrega quando o buffer passa da janela também.
    const QByteArray doze = binarioMisto(12 * 1024 * 1024 + 100, 6);
    Coletor c;
    QVERIFY(decodificarFluxo(comprimir(doze, 6), doze.size(), &c));
    QVERIFY(c.dados == doze);
    QCOMPARE(c.pedacos, (QList<qint64>{pedacoFluxo, pedacoFluxo, pedacoFluxo + 100}));
}

void TstInflate::maximoRespeitado_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<int>("nivel");
    QTest::addRow("armazenado") << aleatorio(70000, 4) << 0;
    QTest::addRow("código fixo") << repetitivo(70000) << 1;
    QTest::addRow("dinâmico") << repetitivo(6 * 1024 * 1024) << 9;
    QTest::addRow("bomba de zeros") << QByteArray(5 * 1024 * 1024, '\0') << 9;
}

void TstInflate::maximoRespeitado()
{
    QFETCH(QByteArray, dados);
    QFETCH(int, nivel);
    const QByteArray fluxo = comprimir(dados, nivel);
    const qint64 n = dados.size();
    for (qint64 maximo : {qint64(0), qint64(1), n / 2, n - 1}) {
        QVERIFY(Inflate::rawDeflate(fluxo, int(n), int(maximo)).isEmpty());
        Coletor c;
        QVERIFY(!decodificarFluxo(fluxo, maximo, &c));
        QVERIFY(c.dados.size() <= maximo);
    }
    QVERIFY(Inflate::rawDeflate(fluxo, int(n), int(n)) == dados);
}

void TstInflate::tamanhoEsperadoMentiroso()
{
    const QByteArray fluxo = comprimir("abc", 6);
    QCOMPARE(Inflate::rawDeflate(fluxo, 268435456, 268435456), QByteArray("abc"));
    QCOMPARE(Inflate::rawDeflate(fluxo, -5, 10), QByteArray("abc"));
    QVERIFY(Inflate::rawDeflate(fluxo, 3, -1).isEmpty());
}

void TstInflate::fluxosInvalidos_data()
{
    QTest::addColumn<QByteArray>("fluxo");

    QTest::addRow("entrada vazia") << QByteArray();
    {
        EscritorBits e;
        e.bloco(true, 3);
        QTest::addRow("tipo de bloco 3") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 0);
        e.alinhar();
        e.bits(5, 16);
        e.bits(5, 16); // deveria ser o complemento
        e.bytes("abcde");
        QTest::addRow("LEN e NLEN não batem") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 0);
        e.alinhar();
        e.bits(10, 16);
        e.bits(~10u, 16);
        e.bytes("abc");
        QTest::addRow("bloco armazenado curto") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 1);
        e.literalFixo('a');
        e.repeticaoFixa(3, 2);
        e.fimFixo();
        QTest::addRow("distância além da saída") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 1);
        e.literalFixo('a');
        e.literalFixo(257);
        e.distanciaFixa(30);
        e.fimFixo();
        QTest::addRow("código de distância 30") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 1);
        e.literalFixo('a');
        e.literalFixo(286);
        e.distanciaFixa(0);
        e.fimFixo();
        QTest::addRow("símbolo de comprimento 286") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 1);
        e.literalFixo('a');
        QTest::addRow("sem fim de bloco") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(false, 1);
        e.literalFixo('a');
        e.fimFixo();
        QTest::addRow("sem bloco final") << e.resultado();
    }
    {
        EscritorBits e;
        e.bloco(true, 2);
        e.bits(30, 5); // HLIT: 287 códigos
        e.bits(0, 5);
        e.bits(15, 4);
        QTest::addRow("HLIT acima de 286") << e.resultado() + QByteArray(40, '\xFF');
    }
    {
        EscritorBits e;
        e.bloco(true, 2);
        e.bits(0, 5);
        e.bits(30, 5); // HDIST: 31 códigos
        e.bits(15, 4);
        QTest::addRow("HDIST acima de 30") << e.resultado() + QByteArray(40, '\xFF');
    }
    {
        // Código dos comprimentos: três símbolos de 1 bit (sobrecarregado).
        EscritorBits e;
        e.bloco(true, 2);
        e.bits(0, 5);
        e.bits(0, 5);
        e.bits(0, 4); // 4 comprimentos: para 16, 17, 18 e 0
        for (int i = 0; i < 3; ++i)
            e.bits(1, 3);
        e.bits(0, 3);
        QTest::addRow("código sobrecarregado") << e.resultado() + QByteArray(60, '\0');
    }
    {
        // Código dos comprimentos: 0 e 18 com 1 bit; o primeiro símbolo é um 16 inexistente.
        // Com o 16 também presente (2 bits) o código fica 16:2, 18:2, 0:1.
        EscritorBits e;
        e.bloco(true, 2);
        e.bits(0, 5);
        e.bits(0, 5);
        e.bits(0, 4);
        e.bits(2, 3); // 16
        e.bits(0, 3); // 17
        e.bits(2, 3); // 18
        e.bits(1, 3); // 0
        e.codigo(2, 2); // 16 sem comprimento anterior
        e.bits(0, 2);
        QTest::addRow("repetição sem anterior") << e.resultado() + QByteArray(60, '\0');
    }
    {
        // Comprimentos todos zero (o 18 repetido): falta o fim de bloco.
        EscritorBits e;
        e.bloco(true, 2);
        e.bits(0, 5);
        e.bits(0, 5);
        e.bits(0, 4);
        e.bits(0, 3); // 16
        e.bits(0, 3); // 17
        e.bits(1, 3); // 18
        e.bits(1, 3); // 0
        e.codigo(1, 1); // 18: 138 zeros
        e.bits(127, 7);
        e.codigo(1, 1); // 18: 120 zeros
        e.bits(109, 7);
        QTest::addRow("sem comprimento do fim de bloco") << e.resultado() + QByteArray(60, '\0');
    }
}

void TstInflate::fluxosInvalidos()
{
    QFETCH(QByteArray, fluxo);
    QByteArray referencia;
    QVERIFY(!descomprimirZlib(fluxo, &referencia, 1 << 20));
    QVERIFY(Inflate::rawDeflate(fluxo, 100, 1 << 20).isEmpty());
    Coletor c;
    QVERIFY(!decodificarFluxo(fluxo, 1 << 20, &c));
}

void TstInflate::truncadoEmQualquerByte()
{
    for (int estrategia : {int(Z_DEFAULT_STRATEGY), int(Z_FIXED)}) {
        const QByteArray dados = xmlDePlanilha(20000) + aleatorio(3000, 8);
        const QByteArray fluxo = comprimir(dados, 6, estrategia);
        for (qsizetype n = 0; n < fluxo.size(); ++n) {
            const QByteArray parte = fluxo.left(n);
            QVERIFY2(Inflate::rawDeflate(parte, int(dados.size()), int(dados.size())).isEmpty(),
                     qPrintable(QString::number(n)));
            Coletor c;
            QVERIFY(!decodificarFluxo(parte, dados.size(), &c));
        }
    }
}

// Um fluxo com bytes trocados ao acaso: o zlib e o nosso concordam no veredito e na saída.
void TstInflate::corrompidoComoOZlib()
{
    const QByteArray dados = xmlDePlanilha(30000) + binarioMisto(20000, 3);
    const QByteArray original = comprimir(dados, 6);
    QRandomGenerator g(11);
    for (int rodada = 0; rodada < 3000; ++rodada) {
        QByteArray fluxo = original;
        const int trocas = 1 + int(g.bounded(4));
        for (int i = 0; i < trocas; ++i)
            fluxo[g.bounded(int(fluxo.size()))] = char(g.generate());
        QByteArray referencia;
        const bool zlibAceita = descomprimirZlib(fluxo, &referencia, 1 << 20);
        const QByteArray nosso = Inflate::rawDeflate(fluxo, int(dados.size()), 1 << 20);
        QCOMPARE(!nosso.isEmpty(), zlibAceita && !referencia.isEmpty());
        if (zlibAceita)
            QVERIFY(nosso == referencia);
        Coletor c;
        QCOMPARE(decodificarFluxo(fluxo, 1 << 20, &c), zlibAceita);
        if (zlibAceita)
            QVERIFY(c.dados == referencia);
    }
}

void TstInflate::sinkQueRecusa()
{
    const QByteArray dados = repetitivo(9 * 1024 * 1024);
    const QByteArray fluxo = comprimir(dados, 6);
    int chamadas = 0;
    QVERIFY(!Inflate::rawDeflateToSink(
        fluxo, [&](const char*, qint64) { return ++chamadas < 2; }, dados.size()));
    QCOMPARE(chamadas, 2);
    QVERIFY(!Inflate::rawDeflateToSink(fluxo, Inflate::Sink(), dados.size()));
}

QTEST_GUILESS_MAIN(TstInflate)
#include "tst_inflate.moc"
