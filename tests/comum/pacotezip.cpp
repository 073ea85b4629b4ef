#include "pacotezip.h"

#include <QCryptographicHash>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace PacoteZip {

static quint16 le16(const QByteArray& zip, qsizetype p)
{
    return qFromLittleEndian<quint16>(zip.constData() + p);
}

static quint32 le32(const QByteArray& zip, qsizetype p)
{
    return qFromLittleEndian<quint32>(zip.constData() + p);
}

QByteArray semCarimbo(QByteArray zip)
{
    qsizetype p = 0;
    while (p + 30 <= zip.size() && le32(zip, p) == 0x04034B50) {
        std::memset(zip.data() + p + 10, 0, 4);
        p += 30 + le16(zip, p + 26) + le16(zip, p + 28) + le32(zip, p + 18);
    }
    while (p + 46 <= zip.size() && le32(zip, p) == 0x02014B50) {
        std::memset(zip.data() + p + 12, 0, 4);
        p += 46 + le16(zip, p + 28) + le16(zip, p + 30) + le16(zip, p + 32);
    }
    return zip;
}

QByteArray sha256SemCarimbo(const QByteArray& zip)
{
    return QCryptographicHash::hash(semCarimbo(zip), QCryptographicHash::Sha256).toHex();
}

// Um trecho do pacote: um membro (cabeçalho local com o nome, depois os
// dados) ou o diretório central com o registro final.
struct Trecho
{
    QString nome;
    QByteArray cabecalho;
    QByteArray bytes;
};

// Os membros armazenados em ordem e, por último, tudo o que vem depois deles.
static QList<Trecho> trechos(const QByteArray& zip)
{
    QList<Trecho> r;
    qsizetype p = 0;
    while (p + 30 <= zip.size() && le32(zip, p) == 0x04034B50) {
        const qsizetype nome = le16(zip, p + 26);
        const qsizetype dados = p + 30 + nome + le16(zip, p + 28);
        const qsizetype fim = std::min<qsizetype>(zip.size(), dados + le32(zip, p + 18));
        r.append({QString::fromUtf8(zip.mid(p + 30, nome)), zip.mid(p, dados - p), zip.mid(dados, fim - dados)});
        p = fim;
    }
    r.append({QStringLiteral("(diretório central)"), {}, zip.mid(p)});
    return r;
}

// Uns 60 bytes em volta de `pos`, com os bytes de controle à vista.
static QString contexto(const QByteArray& bytes, qsizetype pos)
{
    const qsizetype inicio = std::max<qsizetype>(0, pos - 60);
    QString r = QString::fromUtf8(bytes.mid(inicio, pos - inicio)) + QStringLiteral("⟦")
                + QString::fromUtf8(bytes.mid(pos, 60)) + QStringLiteral("⟧");
    r.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return r;
}

QString primeiraDiferenca(const QByteArray& obtido, const QByteArray& esperado)
{
    const QByteArray a = semCarimbo(obtido), b = semCarimbo(esperado);
    if (a == b)
        return {};
    const QList<Trecho> ta = trechos(a), tb = trechos(b);
    for (qsizetype i = 0; i < std::min(ta.size(), tb.size()); ++i) {
        const Trecho& x = ta.at(i);
        const Trecho& y = tb.at(i);
        if (x.nome != y.nome)
            return QStringLiteral("membro %1 é \"%2\", esperado \"%3\"").arg(i + 1).arg(x.nome, y.nome);
        if (x.bytes == y.bytes) {
            if (x.cabecalho != y.cabecalho)
                return QStringLiteral("cabeçalho local de \"%1\" difere:\n  obtido:   %2\n  esperado: %3")
                    .arg(x.nome, QString::fromLatin1(x.cabecalho.toHex(' ')), QString::fromLatin1(y.cabecalho.toHex(' ')));
            continue;
        }
        const qsizetype n = std::min(x.bytes.size(), y.bytes.size());
        qsizetype k = 0;
        while (k < n && x.bytes.at(k) == y.bytes.at(k))
            ++k;
        return QStringLiteral("\"%1\" difere no byte %2 (%3 bytes, esperados %4)\n  obtido:   %5\n  esperado: %6")
            .arg(x.nome)
            .arg(k)
            .arg(x.bytes.size())
            .arg(y.bytes.size())
            .arg(contexto(x.bytes, k), contexto(y.bytes, k));
    }
    return QStringLiteral("%1 membros, esperados %2").arg(ta.size() - 1).arg(tb.size() - 1);
}

} // namespace PacoteZip
