#include "fluxodeflate.h"

#include <documentos/zip.h>
#include <documentos/xlsxsimples.h>

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zlib.h>

namespace FluxoDeflate {

QByteArray comprimir(const QByteArray& dados, int nivel, int estrategia)
{
    z_stream z = {};
    if (deflateInit2(&z, nivel, Z_DEFLATED, -15, 9, estrategia) != Z_OK)
        return {};
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return r == Z_STREAM_END ? saida : QByteArray();
}

bool descomprimirZlib(const QByteArray& fluxo, QByteArray* saida, qint64 maximo)
{
    z_stream z = {};
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    saida->clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(fluxo.constData()));
    z.avail_in = uInt(fluxo.size());
    char pedaco[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(pedaco);
        z.avail_out = sizeof pedaco;
        r = inflate(&z, Z_NO_FLUSH);
        saida->append(pedaco, qsizetype(sizeof pedaco - z.avail_out));
        if (saida->size() > maximo)
            r = Z_DATA_ERROR;
        if (r == Z_BUF_ERROR && z.avail_in == 0)
            break;
        if (r == Z_BUF_ERROR)
            r = Z_OK;
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

QByteArray aleatorio(qint64 tamanho, quint32 semente)
{
    QRandomGenerator g(semente);
    QByteArray b(tamanho, Qt::Uninitialized);
    for (qint64 i = 0; i < tamanho; ++i)
        b[i] = char(g.generate() & 0xFF);
    return b;
}

// O maior membro de uma pasta XLSX de verdade: a planilha com linhas variadas.
QByteArray xmlDePlanilha(qint64 tamanhoMinimo)
{
    XlsxSimples::Aba aba;
    aba.nome = QStringLiteral("Cadastro");
    aba.cabecalho = {QStringLiteral("Lote"), QStringLiteral("Ocupante"), QStringLiteral("Área (m²)"),
                     QStringLiteral("Visita"), QStringLiteral("Moradores")};
    QRandomGenerator g(7);
    // Cada linha tem perto de 420 bytes de XML.
    const qint64 linhas = tamanhoMinimo / 400 + 1;
    for (qint64 i = 0; i < linhas; ++i)
        aba.linhas.append({QStringLiteral("Q%1-L%2").arg(i / 40 + 1).arg(i % 40 + 1),
                           QStringLiteral("Ocupante %1 da Silva & Filhos").arg(g.bounded(100000)),
                           g.bounded(10000.0), QDate(2020, 1, 1).addDays(g.bounded(1500)),
                           int(g.bounded(12))});
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.xlsx"));
    if (!XlsxSimples::escrever(caminho, {aba}))
        return {};
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    QByteArray xml = OdsWriter::readZip(f.readAll()).value(5).second;
    if (xml.isEmpty())
        return {};
    while (xml.size() < tamanhoMinimo)
        xml += xml;
    return xml.left(tamanhoMinimo);
}

// Blocos alternados: aleatório, texto repetido, zeros e uma rampa.
QByteArray binarioMisto(qint64 tamanho, quint32 semente)
{
    QRandomGenerator g(semente);
    QByteArray b;
    b.reserve(tamanho);
    while (b.size() < tamanho) {
        const int n = 1024 + int(g.bounded(16384));
        switch (g.bounded(4)) {
        case 0:
            b += aleatorio(n, g.generate());
            break;
        case 1:
            for (int feito = 0; feito < n; feito += 32)
                b += QByteArray("<c r=\"A1\" s=\"2\"><v>") + QByteArray::number(g.bounded(1000)) + "</v></c>";
            break;
        case 2:
            b += QByteArray(n, '\0');
            break;
        default:
            for (int i = 0; i < n; ++i)
                b += char((i * 7 + int(semente)) & 0xFF);
        }
    }
    return b.left(tamanho);
}

void EscritorBits::bits(quint32 valor, int quantos)
{
    acumulador |= quint64(valor & ((quint64(1) << quantos) - 1)) << n;
    n += quantos;
    while (n >= 8) {
        saida += char(acumulador & 0xFF);
        acumulador >>= 8;
        n -= 8;
    }
}

void EscritorBits::codigo(quint32 valor, int quantos)
{
    quint32 invertido = 0;
    for (int i = 0; i < quantos; ++i)
        invertido |= ((valor >> i) & 1) << (quantos - 1 - i);
    bits(invertido, quantos);
}

void EscritorBits::alinhar()
{
    if (n > 0)
        bits(0, 8 - n);
}

void EscritorBits::bytes(const QByteArray& b)
{
    for (char c : b)
        bits(uchar(c), 8);
}

void EscritorBits::bloco(bool final, int tipo)
{
    bits(final ? 1 : 0, 1);
    bits(quint32(tipo), 2);
}

void EscritorBits::literalFixo(int s)
{
    if (s < 144)
        codigo(quint32(0x30 + s), 8);
    else if (s < 256)
        codigo(quint32(0x190 + s - 144), 9);
    else if (s < 280)
        codigo(quint32(s - 256), 7);
    else
        codigo(quint32(0xC0 + s - 280), 8);
}

void EscritorBits::distanciaFixa(int s)
{
    codigo(quint32(s), 5);
}

void EscritorBits::repeticaoFixa(int comprimento, int distancia)
{
    static const int baseC[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extraC[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int baseD[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                  193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int c = 28;
    while (baseC[c] > comprimento)
        --c;
    literalFixo(257 + c);
    bits(quint32(comprimento - baseC[c]), extraC[c]);
    int d = 29;
    while (baseD[d] > distancia)
        --d;
    distanciaFixa(d);
    bits(quint32(distancia - baseD[d]), d < 4 ? 0 : d / 2 - 1);
}

QByteArray EscritorBits::resultado()
{
    alinhar();
    return saida;
}

} // namespace FluxoDeflate
