#include "loteamento/textobr.h"

#include <algorithm>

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

namespace TextoBr {

static bool algarismo(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

static bool separador(QChar c)
{
    return c == u'.' || c == u',';
}

static bool recusar(QString* erro, const QString& texto, const char* motivo)
{
    if (erro)
        *erro = QStringLiteral("«%1» não é um número claro: %2.").arg(texto.trimmed(), QString::fromUtf8(motivo));
    return false;
}

// Grupos de milhar: o primeiro com 1 a 3 algarismos, os outros com 3.
static bool gruposDeMilhar(const QList<QStringView>& grupos)
{
    if (grupos.isEmpty() || grupos[0].isEmpty() || grupos[0].size() > 3)
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3)
            return false;
    return true;
}

static bool soZeros(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'0'; });
}

bool lerNumero(const QString& texto, double* valor, QString* erro)
{
    // O miolo: do primeiro algarismo (ou sinal, ou separador antes de um
    // algarismo) ao último algarismo; fora dele não pode haver algarismo.
    qsizetype inicio = -1;
    qsizetype fim = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (algarismo(texto[i])) {
            if (inicio < 0)
                inicio = i;
            fim = i + 1;
        }
    }
    if (inicio < 0)
        return recusar(erro, texto, "não há algarismos");
    for (qsizetype i = inicio; i < fim; ++i)
        if (!algarismo(texto[i]) && !separador(texto[i]))
            return recusar(erro, texto, "há letras ou espaços entre os algarismos");
    if (inicio > 0 && separador(texto[inicio - 1]))
        --inicio; // ",5" e ".5"
    bool negativo = false;
    if (inicio > 0 && texto[inicio - 1] == u'-') {
        negativo = true;
        --inicio;
    }
    const QStringView miolo = QStringView(texto).mid(inicio + (negativo ? 1 : 0), fim - inicio - (negativo ? 1 : 0));

    const qsizetype pontos = miolo.count(u'.');
    const qsizetype virgulas = miolo.count(u',');
    QString inteira;
    QStringView decimal;
    auto juntar = [&](QStringView parte, QChar milhar) {
        const QList<QStringView> grupos = parte.split(milhar);
        if (grupos.size() > 1 && !gruposDeMilhar(grupos))
            return false;
        for (QStringView g : grupos)
            inteira += g;
        return true;
    };
    if (pontos > 0 && virgulas > 0) {
        // Os dois: o último a aparecer é o decimal, e só pode aparecer uma vez.
        const qsizetype ultimoPonto = miolo.lastIndexOf(u'.');
        const qsizetype ultimaVirgula = miolo.lastIndexOf(u',');
        const QChar dec = ultimoPonto > ultimaVirgula ? QChar(u'.') : QChar(u',');
        const QChar milhar = dec == u'.' ? QChar(u',') : QChar(u'.');
        if (miolo.count(dec) > 1)
            return recusar(erro, texto, "o separador decimal aparece mais de uma vez");
        const qsizetype p = miolo.lastIndexOf(dec);
        if (!juntar(miolo.left(p), milhar))
            return recusar(erro, texto, "os grupos de milhar não têm três algarismos");
        decimal = miolo.mid(p + 1);
    } else if (pontos + virgulas > 1) {
        // Um separador só, repetido: só pode ser milhar ("1.500.000").
        const QChar sep = pontos > 0 ? QChar(u'.') : QChar(u',');
        if (!juntar(miolo, sep))
            return recusar(erro, texto, "separadores repetidos sem grupos de milhar");
    } else if (pontos == 1) {
        const qsizetype p = miolo.indexOf(u'.');
        const QStringView antes = miolo.left(p);
        const QStringView depois = miolo.mid(p + 1);
        // "1.500" é milhar; "0.500" e ".500" não têm o que agrupar.
        if (depois.size() == 3 && !antes.isEmpty() && !soZeros(antes) && antes.size() <= 3) {
            inteira = antes.toString() + depois.toString();
        } else {
            inteira = antes.toString();
            decimal = depois;
        }
    } else if (virgulas == 1) {
        const qsizetype p = miolo.indexOf(u',');
        inteira = miolo.left(p).toString();
        decimal = miolo.mid(p + 1);
    } else {
        inteira = miolo.toString();
    }
    QString c = negativo ? QStringLiteral("-") : QString();
    c += inteira.isEmpty() ? QStringLiteral("0") : inteira;
    if (!decimal.isEmpty())
        c += u'.' + decimal.toString();
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok)
        return recusar(erro, texto, "não foi possível ler");
    if (valor)
        *valor = v;
    return true;
}

} // namespace TextoBr
