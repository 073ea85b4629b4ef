#include "consumidor.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace Consumidor {

QJsonObject python(const QString& script, const QStringList& argumentos, const QByteArray& entrada, QString* erro)
{
    QProcess p;
    p.start(QStringLiteral(MORVANE_PYTHON),
            QStringList{QStringLiteral(DOCUMENTOS_SCRIPTS) + u'/' + script} + argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (erro)
        *erro = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

int unzipTeste(const QString& caminho, QString* saida)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), caminho});
    p.waitForFinished(60000);
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace Consumidor
