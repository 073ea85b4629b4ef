#include "ferramentas/reurbdialogo.h"

#include <QPushButton>

namespace ReurbDialogo {

QPushButton* botao(const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void ordemDeTab(const QList<QWidget*>& widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace ReurbDialogo
