#include "hospedeiro/carregarmodulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace CarregarModulo {

namespace {

// Campos que todo módulo declara nos metadados (o arquivo .json do plug-in).
constexpr const char* kIdentidade[] = {"nome", "produto"};

QString nomeDoArquivo() { return QStringLiteral(MORVANE_NOME_PLUGIN); }

} // namespace

QStringList pastasDoPlugin()
{
    const QDir executavel(QCoreApplication::applicationDirPath());
    return {executavel.absolutePath(), executavel.absoluteFilePath(QStringLiteral("../plugins")),
            executavel.absoluteFilePath(QStringLiteral("../lib/zundacad/modulos"))};
}

QString caminhoPadrao()
{
    const QStringList pastas = pastasDoPlugin();
    for (const QString& pasta : pastas) {
        const QFileInfo candidato(QDir(pasta).filePath(nomeDoArquivo()));
        if (candidato.isFile())
            return candidato.canonicalFilePath();
    }
    return QDir(pastas.constFirst()).filePath(nomeDoArquivo());
}

ZundaModule* carregar(QPluginLoader& carregador, const QString& caminho, QString* erro)
{
    auto falhar = [&](const QString& motivo) -> ZundaModule* {
        if (erro)
            *erro = QStringLiteral("Não foi possível carregar o plug-in %1: %2").arg(caminho, motivo);
        return nullptr;
    };
    // O QPluginLoader procuraria um nome relativo nas pastas de bibliotecas do
    // sistema; quem digita um caminho relativo quer o da pasta de trabalho.
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile())
        return falhar(QStringLiteral("o arquivo não existe."));
    carregador.setFileName(arquivo.absoluteFilePath());
    const QJsonObject metadados = carregador.metaData();
    const QString iid = metadados.value(QLatin1String("IID")).toString();
    if (iid.isEmpty())
        return falhar(QStringLiteral("não é um plug-in do Qt (%1).").arg(carregador.errorString()));
    if (iid != QLatin1String(ZUNDA_MODULE_IID))
        return falhar(QStringLiteral("a interface é %1, e a bancada espera %2.").arg(iid, QLatin1String(ZUNDA_MODULE_IID)));
    const QJsonObject identidade = metadados.value(QLatin1String("MetaData")).toObject();
    for (const char* campo : kIdentidade)
        if (identidade.value(QLatin1String(campo)).toString().trimmed().isEmpty())
            return falhar(QStringLiteral("os metadados não dizem o %1 do módulo; a biblioteca não foi carregada.")
                              .arg(QLatin1String(campo)));
    auto* modulo = qobject_cast<ZundaModule*>(carregador.instance());
    if (!modulo)
        return falhar(carregador.errorString());
    return modulo;
}

} // namespace CarregarModulo
