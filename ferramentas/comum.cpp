#include "ferramentas/comum.h"

#include "loteamento/loteamento.h"
#include "module/configuracoes.h"

#include <QLineF>

namespace MorvaneFerramentas {

// Distância até a qual o último vértice ainda fecha a polilinha.
static constexpr char kPrefixoCategoria[] = "MORVANE/categoria/";
// Lida de uma chave ausente: nenhuma categoria escolhida ainda.
static constexpr int kSemCategoria = -1;

QString tituloJanela(const QString& tituloFerramenta)
{
    return tituloFerramenta + QString::fromUtf8(kSufixoTitulo);
}

QString estiloCor(const QString& cor)
{
    return QStringLiteral("color:") + cor + QStringLiteral(";");
}

QString abrirCor(const QString& cor)
{
    return QStringLiteral("<span style='color:") + cor + QStringLiteral("'>");
}

ZundaDesenho* desenhoOuAviso(ZundaHost* host, const QString& tituloFerramenta)
{
    ZundaDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        host->aviso(nullptr, tituloFerramenta, QStringLiteral("Abra um desenho primeiro."));
    return desenho;
}

QString chaveCategoria(const QString& camada)
{
    return QString::fromUtf8(kPrefixoCategoria) + camada.toLower();
}

int categoriaDaCamada(const QString& camada)
{
    const int guardada = morvaneSettings().value(chaveCategoria(camada), kSemCategoria).toInt();
    return guardada < 0 ? int(Loteamento::categoriaPelaCamada(camada)) : guardada;
}


} // namespace MorvaneFerramentas
