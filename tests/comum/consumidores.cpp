#include "comum/consumidores.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace Consumidores {

bool pulados()
{
    return qEnvironmentVariableIsSet(MORVANE_VAR_SEM_CONSUMIDORES);
}

bool converterParaPdf(const QStringList& arquivos, const QString& pastaSaida, QString* saida)
{
    return converter(arquivos, QStringLiteral("pdf"), pastaSaida, saida);
}

bool converter(const QStringList& arquivos, const QString& formato, const QString& pastaSaida, QString* saida)
{
    // Perfil próprio, nunca o do usuário; o aquecido poupa a primeira partida,
    // que no LibreOffice sem interface custa dezenas de segundos.
    QTemporaryDir temporario;
    const QString aquecido = qEnvironmentVariable(MORVANE_VAR_PERFIL_LIBREOFFICE);
    const QString perfil = aquecido.isEmpty() ? temporario.path() : aquecido;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("soffice"),
            QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), formato,
                        QStringLiteral("--outdir"), pastaSaida}
                + arquivos);
    const bool terminou = p.waitForFinished(300000);
    const QString dito = QString::fromUtf8(p.readAll());
    if (saida)
        *saida = terminou ? dito : QStringLiteral("soffice não terminou (%1): %2").arg(p.errorString(), dito);
    if (!terminou)
        p.kill();
    return terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace Consumidores
