#include "ferramentas/reurbdialogo.h"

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

void ordemDeTab(const QList<QWidget*>& widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace ReurbDialogo
