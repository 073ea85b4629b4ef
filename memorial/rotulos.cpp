// Rótulos de lote e nomes de rua: os textos soltos do desenho viram dados.
// As expressões trabalham sobre o texto dobrado (minúsculo, sem acento), com
// \b, \s e \d ASCII, por isso não levam opção alguma.
#include "memorial/lotememorial.h"
#include "loteamento/textobr.h"

#include <QRegularExpression>

namespace LoteMemorial {

bool lerRotulo(const QString& rotulo, QString* quadra, QString* lote)
{
    // nº, n°, "-", "." e ":" entre a palavra e o número são pulados.
    static const QRegularExpression reLote(
        QStringLiteral("(?:\\blote|\\blt\\.?|\\bl)\\s*[-.:\u00ba\u00b0n]*\\s*(\\d+[a-z]?)\\b"));
    static const QRegularExpression reQuadra(
        QStringLiteral("(?:\\bquadra|\\bqd\\.?|\\bq)\\s*[-.:\u00ba\u00b0n]*\\s*([a-z0-9]{1,4})\\b"));

    const QString t = TextoBr::dobrar(rotulo);
    const QRegularExpressionMatch mLote = reLote.match(t);
    if (!mLote.hasMatch())
        return false;
    if (lote) {
        const QString numero = mLote.captured(1).toUpper();
        bool ok = false;
        const int valor = numero.toInt(&ok, 10);
        *lote = ok ? QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')) : numero;
    }
    if (quadra) {
        const QRegularExpressionMatch mQuadra = reQuadra.match(t);
        *quadra = mQuadra.hasMatch() ? mQuadra.captured(1).toUpper() : QString();
    }
    return true;
}

bool rotuloSubstitui(bool loteJaTemRotulo, const QString& quadraDoNovo)
{
    return !loteJaTemRotulo || !quadraDoNovo.isEmpty();
}

bool pareceNomeDeRua(const QString& texto)
{
    // "Rua" sozinho não é nome: a palavra-chave precisa de espaço e mais algo.
    static const QRegularExpression re(QStringLiteral(
        "^(rua|r\\.|av\\.?|avenida|travessa|tv\\.|alameda|al\\.|estrada|rodovia|viela|praca|via|marginal)\\s+\\S"));
    return re.match(TextoBr::dobrar(texto)).hasMatch();
}

} // namespace LoteMemorial
