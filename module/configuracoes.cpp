#include "module/configuracoes.h"

QSettings morvaneSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZundaCAD"),
                     QStringLiteral("ZundaCAD"));
}
