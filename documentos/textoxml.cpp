#include "textoxml_p.h"

#include <memory>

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

void utf8SemProibidos(QStringView texto, const std::function<void(const char*, qint64)>& saida)
{
    // Pedaços de 64 KiB: grandes para a gravação, pequenos para a memória.
    constexpr qsizetype tamanhoPedaco = 64 * 1024;
    std::unique_ptr<char[]> pedaco(new char[tamanhoPedaco]);
    char* const inicio = pedaco.get();
    char* const limite = inicio + tamanhoPedaco - 4; // cabe sempre um caractere inteiro
    char* q = inicio;
    const char16_t* s = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        if (q >= limite) {
            saida(inicio, q - inicio);
            q = inicio;
        }
        const char16_t c = s[i++];
        if (c < 0x80) {
            if (!proibido(c))
                *q++ = char(c);
        } else if (c < 0x800) {
            *q++ = char(0xC0 | (c >> 6));
            *q++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // Só o par completo passa; substituto solto some.
            if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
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
    if (q > inicio)
        saida(inicio, q - inicio);
}

QString escapado(const QString& texto)
{
    return semProibidos(texto).toHtmlEscaped();
}

} // namespace TextoXml
