#include "loteamento/textobr.h"

namespace TextoBr {

const QLocale& br()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString numero(double valor, int casas)
{
    return br().toString(valor, 'f', casas);
}

QString dataPorExtenso(const QDate& data)
{
    return br().toString(data, QStringLiteral("dd 'de' MMMM 'de' yyyy"));
}

QString localEData(const QString& municipio, const QDate& data)
{
    const QString texto = dataPorExtenso(data);
    return municipio.isEmpty() ? texto : municipio + QStringLiteral(", ") + texto;
}

QString dobrar(const QString& texto, Marcas marcas)
{
    QString t = texto.toLower().normalized(QString::NormalizationForm_D);
    if (marcas == Marcas::Diacriticas)
        t.removeIf([](QChar c) { return c.unicode() >= 0x0300 && c.unicode() <= 0x036F; });
    else
        t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return t.simplified();
}

} // namespace TextoBr
