/*
 * Prepares UTF-16 text for XML by dropping the code units XML 1.0 forbids (controls other than
 * tab, LF and CR, U+FFFE, U+FFFF) and any surrogate without its partner. The result can be a
 * cleaned QString, UTF-8 bytes in a caller's buffer, or text escaped for `&`, `<`, `>` and `"`.
 * `proibido` is the shared per-unit test, and each caller handles surrogate pairing itself.
 */
#include "textoxml.h"

namespace TextoXml {

static bool proibido(char16_t c)
{
    // Only checks single code units; surrogates are not tested here, so callers check them
    // separately.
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
    // Every unit before `i` passed the scan, so that prefix is copied in one block.
    limpo.append(texto.constData(), i);
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        // A complete pair is kept whole, while a lone high or low surrogate is dropped; for
        // example "a", U+D800, "b" becomes "ab".
        if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            limpo.append(c);
            limpo.append(texto.at(++i));
        } else if (!proibido(c.unicode()) && !c.isSurrogate()) {
            limpo.append(c);
        }
    }
    return limpo;
}

qsizetype utf8SemProibidos(QStringView texto, char* destino)
{
    char* q = destino;
    const char16_t* s = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = s[i++];
        // ASCII is the only range here that can hold forbidden controls; the two-byte range below
        // never does.
        if (c < 0x80) {
            if (!proibido(c))
                *q++ = char(c);
        } else if (c < 0x800) {
            *q++ = char(0xC0 | (c >> 6));
            *q++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // Só o par completo passa; substituto solto some.
            if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
                // A pair becomes four bytes; for example U+1F600 gives F0 9F 98 80.
                const char32_t u = QChar::surrogateToUcs4(c, s[i++]);
                *q++ = char(0xF0 | (u >> 18));
                *q++ = char(0x80 | ((u >> 12) & 0x3F));
                *q++ = char(0x80 | ((u >> 6) & 0x3F));
                *q++ = char(0x80 | (u & 0x3F));
            }
        } else if (!proibido(c)) {
            *q++ = char(0xE0 | (c >> 12));
            *q++ = char(0x80 | ((c >> 6) & 0x3F));
            *q++ = char(0x80 | (c & 0x3F));
        }
    }
    // At most three bytes per input unit, since a four-byte pair consumes two units.
    return q - destino;
}

// Numa só passada: os proibidos somem e &, <, > e aspas viram entidades,
// como semProibidos seguido de toHtmlEscaped.
void anexarEscapado(QString& xml, QStringView texto)
{
    const char16_t* s = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    // Flushes the clean run [inicio, i) and then the replacement; an empty replacement simply
    // deletes unit `i`.
    const auto trocar = [&](qsizetype i, QStringView por) {
        xml.append(QStringView(s + inicio, i - inicio));
        xml.append(por);
        inicio = i + 1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        // Units above '>' and below the surrogates need nothing, so they stay in the pending run;
        // U+FFFE and U+FFFF lie above this range and fall through to the checks.
        if (c > u'>' && c < 0xD800)
            continue;
        switch (c) {
        case u'&': trocar(i, u"&amp;"); continue;
        case u'<': trocar(i, u"&lt;"); continue;
        case u'>': trocar(i, u"&gt;"); continue;
        case u'"': trocar(i, u"&quot;"); continue;
        default: break;
        }
        // Skipping the low half leaves both halves of the pair in the pending run.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i;
        else if (proibido(c) || QChar::isSurrogate(c))
            trocar(i, QStringView());
    }
    // Flushes whatever clean run is left after the last replacement.
    xml.append(QStringView(s + inicio, n - inicio));
}

QString escapado(const QString& texto)
{
    QString xml;
    xml.reserve(texto.size());
    anexarEscapado(xml, texto);
    return xml;
}

} // namespace TextoXml
