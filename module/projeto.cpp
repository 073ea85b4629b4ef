#include "module/projeto.h"

#include "module/zundahost.h"

namespace Projeto {

namespace {
constexpr char kPrefixoGlobal[] = "MORVANE/";
}

QString campo(const Configuracoes::ChaveTexto& chave)
{
    QString nome = Configuracoes::nome(chave);
    if (nome.startsWith(QLatin1String(kPrefixoGlobal)))
        nome.remove(0, int(sizeof kPrefixoGlobal) - 1);
    return nome;
}

QJsonObject lerDados(const ZundaDesenho& desenho) { return desenho.lerDadosModulo(QString::fromUtf8(kDados)); }

void gravarDados(ZundaDesenho& desenho, const QJsonObject& dados)
{
    if (dados != lerDados(desenho))
        desenho.gravarDadosModulo(QString::fromUtf8(kDados), dados);
}

QString texto(const QJsonObject& dados, const Configuracoes::ChaveTexto& chave)
{
    const QJsonValue valor = dados.value(campo(chave));
    return valor.isString() ? valor.toString() : Configuracoes::ler(chave);
}

void definir(QJsonObject& dados, const Configuracoes::ChaveTexto& chave, const QString& valor)
{
    dados.insert(campo(chave), valor);
    Configuracoes::gravar(chave, valor);
}

QString ler(const ZundaDesenho& desenho, const Configuracoes::ChaveTexto& chave)
{
    return texto(lerDados(desenho), chave);
}

void gravar(ZundaDesenho& desenho, const Configuracoes::ChaveTexto& chave, const QString& valor)
{
    QJsonObject dados = lerDados(desenho);
    definir(dados, chave, valor);
    gravarDados(desenho, dados);
}

} // namespace Projeto
