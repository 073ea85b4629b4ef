#include "hospedeiro/carregarmodulo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace CarregarModulo {

QString caminhoPadrao()
{
    const QString pasta = QCoreApplication::applicationDirPath();
    const QString nome = QFileInfo(QStringLiteral(MORVANE_PLUGIN_PADRAO)).fileName();
    for (const QString& c : {pasta + QLatin1Char('/') + nome, pasta + QStringLiteral("/../plugins/") + nome})
        if (QFileInfo::exists(c))
            return QFileInfo(c).canonicalFilePath();
    return QStringLiteral(MORVANE_PLUGIN_PADRAO);
}

ZundaModule* carregar(QPluginLoader& carregador, const QString& caminho, QString* erro)
{
    auto falhar = [&](const QString& motivo) -> ZundaModule* {
        if (erro)
            *erro = QStringLiteral("Não foi possível carregar o plug-in %1: %2").arg(caminho, motivo);
        return nullptr;
    };
    if (!QFileInfo(caminho).isFile())
        return falhar(QStringLiteral("o arquivo não existe."));
    carregador.setFileName(caminho);
    const QString iid = carregador.metaData().value(QLatin1String("IID")).toString();
    if (iid.isEmpty())
        return falhar(QStringLiteral("não é um plug-in do Qt (%1).").arg(carregador.errorString()));
    if (iid != QLatin1String(ZUNDA_MODULE_IID))
        return falhar(QStringLiteral("a interface é %1, e a bancada espera %2.").arg(iid, QLatin1String(ZUNDA_MODULE_IID)));
    auto* modulo = qobject_cast<ZundaModule*>(carregador.instance());
    if (!modulo)
        return falhar(carregador.errorString());
    return modulo;
}

} // namespace CarregarModulo
