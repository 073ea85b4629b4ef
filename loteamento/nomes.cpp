#include "loteamento/loteamento.h"

namespace Loteamento {

QString nomeLote(const QString& quadra, int numero, int digitos)
{
    const QString lote = QStringLiteral("L-%1").arg(numero, digitos, 10, QLatin1Char('0'));
    const QString q = quadra.trimmed();
    if (q.isEmpty())
        return lote;
    return QStringLiteral("Q-%1 %2").arg(q, lote);
}

QString proximaQuadra(const QString& ultima)
{
    QString t = ultima.trimmed().toUpper();
    if (t.isEmpty())
        return QStringLiteral("A");
    bool numero = false;
    const int valor = t.toInt(&numero);
    // Em 64 bits: depois de 2147483647 vem 2147483648, não um estouro.
    if (numero)
        return QString::number(qint64(valor) + 1);
    // Odômetro: Z volta para A e vai um para a casa da esquerda.
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const char16_t codigo = t.at(i).unicode();
        if (codigo <= u'Y') {
            t[i] = QChar(char16_t(codigo + 1));
            return t;
        }
        t[i] = QLatin1Char('A');
    }
    return QLatin1Char('A') + t;
}

} // namespace Loteamento
