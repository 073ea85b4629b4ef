#include "ferramentas/caixanumero.h"

#include "loteamento/textobr.h"

CaixaNumero::CaixaNumero(QWidget* pai)
    : QDoubleSpinBox(pai)
{
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (recusa.isEmpty()) {
            valorAntes = value();
            return;
        }
        const QString mensagem = recusa;
        recusa.clear();
        setValue(valorAntes);
        emit numeroRecusado(mensagem);
    });
}

void CaixaNumero::focusInEvent(QFocusEvent* evento)
{
    valorAntes = value();
    QDoubleSpinBox::focusInEvent(evento);
}

QString CaixaNumero::miolo(const QString& texto) const
{
    QStringView t(texto);
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t = t.mid(prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return t.trimmed().toString();
}

QValidator::State CaixaNumero::validate(QString& texto, int& posicao) const
{
    Q_UNUSED(posicao);
    if (!specialValueText().isEmpty() && texto == specialValueText())
        return QValidator::Acceptable;
    const QString m = miolo(texto);
    if (m.isEmpty())
        return QValidator::Intermediate;
    double v = 0.0;
    if (TextoBr::lerNumero(m, &v))
        return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    // No meio da digitação ("1.234.5" a caminho de "1.234.567"): só algarismos,
    // separadores e sinal podem entrar.
    const bool digitando = std::all_of(m.begin(), m.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-';
    });
    return digitando ? QValidator::Intermediate : QValidator::Invalid;
}

double CaixaNumero::valueFromText(const QString& texto) const
{
    if (!specialValueText().isEmpty() && texto == specialValueText())
        return minimum();
    double v = 0.0;
    return TextoBr::lerNumero(miolo(texto), &v) ? v : value();
}

void CaixaNumero::fixup(QString& texto) const
{
    const QString m = miolo(texto);
    if (m.isEmpty())
        return;
    double v = 0.0;
    QString erro;
    if (!TextoBr::lerNumero(m, &v, &erro))
        recusa = erro;
    else if (v < minimum() || v > maximum())
        recusa = QStringLiteral("%1 está fora do intervalo aceito (%2 a %3).")
                     .arg(m, locale().toString(minimum(), 'f', decimals()),
                          locale().toString(maximum(), 'f', decimals()));
}
