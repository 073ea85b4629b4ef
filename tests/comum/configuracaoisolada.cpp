#include "comum/configuracaoisolada.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

QTemporaryDir& pasta()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/morvane-teste-XXXXXX"));
    return dir;
}

void isolarConfiguracoes()
{
    const QByteArray caminho = QFile::encodeName(pasta().path());
    qputenv("XDG_CONFIG_HOME", caminho);
    qputenv("HOME", caminho);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta().path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta().path());
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(isolarConfiguracoes)

namespace TesteComum {

QString pastaConfiguracoes() { return pasta().path(); }

void limparConfiguracoes()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZundaCAD"), QStringLiteral("ZundaCAD"));
    s.clear();
    s.sync();
}

} // namespace TesteComum
