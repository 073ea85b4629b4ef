// Rótulos de lote e nomes de rua: os textos soltos do desenho viram dados.
// As expressões trabalham sobre o texto dobrado (minúsculo, sem acento), com
// \b, \s e \d ASCII, por isso não levam opção alguma.
#include "memorial/lotememorial.h"
#include "loteamento/textobr.h"

#include <QRegularExpression>

namespace LoteMemorial {

// Entre a palavra-chave e o código: separadores ("-", ".", ":", espaços) e,
// se houver, a marca de número ("nº", "n°", "n.º", "no. 5", "n. 5", "número").
// A letra n sozinha não é marca: "Q-N L-02" e "Quadra N Lote 02" são a quadra N.
// Por isso "n." e "no." só contam antes de um algarismo ("Qd. N. Lt. 02").
static QString entrePalavraECodigo()
{
    return QStringLiteral("[-.:\\s]*(?:(?:n\\.?\\s*[\u00ba\u00b0]|no?\\.(?=\\s*\\d)|numero\\b)[-.:\\s]*)?");
}

// O código da quadra ("b", "12", "c12"), no texto dobrado.
static const QRegularExpression& reQuadra()
{
    static const QRegularExpression re(QStringLiteral("(?:\\bquadra|\\bqd\\.?|\\bq)") + entrePalavraECodigo()
                                       + QStringLiteral("([a-z0-9]{1,4})\\b"));
    return re;
}

static QString quadraNoDobrado(const QString& dobrado)
{
    const QRegularExpressionMatch m = reQuadra().match(dobrado);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

bool lerRotulo(const QString& rotulo, QString* quadra, QString* lote)
{
    static const QRegularExpression reLote(QStringLiteral("(?:\\blote|\\blt\\.?|\\bl)") + entrePalavraECodigo()
                                           + QStringLiteral("(\\d+[a-z]?)\\b"));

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
    if (quadra)
        *quadra = quadraNoDobrado(t);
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

QString quadraDoNome(const QString& texto)
{
    return lerRotulo(texto) ? QString() : quadraNoTexto(texto);
}

QString quadraNoTexto(const QString& texto)
{
    // Toda forma de quadra começa por q, e dobrar não cria um q: os textos
    // sem q (cotas, nomes de rua), que numa cidade são centenas de milhares,
    // nem passam pela expressão.
    if (!texto.contains(QLatin1Char('q'), Qt::CaseInsensitive))
        return QString();
    return quadraNoDobrado(TextoBr::dobrar(texto));
}

bool podeNomearPoligono(const QString& texto)
{
    static const QRegularExpression palavra(QStringLiteral("[a-z]{3,}"));
    static const QRegularExpression medida(QStringLiteral("\\bm[2\u00b2]|\\d\\s*m\\b|^\\s*a\\s*="));
    // "LOTE ??", "Lotes 1 a 5": rótulo de lote mal escrito continua sendo de lote.
    static const QRegularExpression palavraDeLote(QStringLiteral("\\b(lotes?|lt)\\b"));
    const QString t = TextoBr::dobrar(texto);
    // "QD N" tem palavra curta, mas é nome de quadra.
    const bool temNome = palavra.match(t).hasMatch() || !quadraDoNome(texto).isEmpty();
    return temNome && !medida.match(t).hasMatch() && !palavraDeLote.match(t).hasMatch() && !lerRotulo(texto);
}

QString tituloDoPoligono(const QString& nome)
{
    return nome.simplified().toUpper();
}

} // namespace LoteMemorial
