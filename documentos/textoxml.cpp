#include "textoxml_p.h"

namespace TextoXml {

static bool proibido(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

QString semProibidos(const QString& texto)
{
    const qsizetype n = texto.size();
    // O caso comum (texto limpo) não copia nada.
    qsizetype i = 0;
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        if (proibido(c.unicode()) || c.isSurrogate())
            break;
    }
    if (i == n)
        return texto;
    QString limpo;
    limpo.reserve(n);
    limpo.append(texto.constData(), i);
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            limpo.append(c);
            limpo.append(texto.at(++i));
        } else if (!proibido(c.unicode()) && !c.isSurrogate()) {
            limpo.append(c);
        }
    }
    return limpo;
}

QString escapado(const QString& texto)
{
    return semProibidos(texto).toHtmlEscaped();
}

} // namespace TextoXml
