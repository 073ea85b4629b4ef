#include "ferramentas/reurbdialogo.h"

#include <QMessageBox>
#include <QPushButton>

namespace ReurbDialogo {

QPushButton* botao(const QString& texto, const char* nomeObjeto)
{
    auto* b = new QPushButton(texto);
    if (nomeObjeto)
        b->setObjectName(QString::fromUtf8(nomeObjeto));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

bool confirmar(QWidget* pai, const QString& titulo, const QString& texto)
{
    QMessageBox caixa(QMessageBox::Warning, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
    caixa.setObjectName(QStringLiteral("reurbConfirmacao"));
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim, apagar"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    caixa.setDefaultButton(QMessageBox::No);
    caixa.setEscapeButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

void ordemDeTab(const QList<QWidget*>& widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace ReurbDialogo
