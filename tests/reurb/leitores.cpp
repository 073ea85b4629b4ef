#include "leitores.h"

#include <QJsonDocument>
#include <QProcess>

// Rodada do programa com a saída padrão; falha com o que ele disse no erro padrão.
static bool rodar(const QString& programa, const QStringList& argumentos, int limiteMs, QByteArray* saida,
                  QString* erro)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(limiteMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QStringLiteral("%1 falhou (%2): %3")
                    .arg(programa, p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        p.kill();
        return false;
    }
    if (saida)
        *saida = p.readAllStandardOutput();
    return true;
}

QJsonObject lerComPython(const QString& script, const QString& arquivo, QString* erro)
{
    QByteArray saida;
    if (!rodar(QStringLiteral(MORVANE_PYTHON), {QStringLiteral(REURB_SCRIPTS "/") + script, arquivo}, 120000,
               &saida, erro))
        return {};
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(saida, &falha);
    if (!doc.isObject())
        *erro = falha.errorString();
    return doc.object();
}
