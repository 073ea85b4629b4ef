#include "module/configuracoes.h"

QSettings morvaneSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZundaCAD"),
                     QStringLiteral("ZundaCAD"));
}

namespace Configuracoes {

int ler(const QSettings& s, const Chave<int>& chave)
{
    return s.value(nome(chave), chave.padrao).toInt();
}

double ler(const QSettings& s, const Chave<double>& chave)
{
    return s.value(nome(chave), chave.padrao).toDouble();
}

bool ler(const QSettings& s, const Chave<bool>& chave)
{
    return s.value(nome(chave), chave.padrao).toBool();
}

QString ler(const QSettings& s, const ChaveTexto& chave)
{
    return s.value(nome(chave), QString::fromUtf8(chave.padrao)).toString();
}

QString chaveCategoria(const QString& camada)
{
    return QString::fromUtf8(kPrefixoCategoria) + camada.toLower();
}

int categoriaGuardada(const QString& camada)
{
    return morvaneSettings().value(chaveCategoria(camada), kSemCategoria).toInt();
}

} // namespace Configuracoes
