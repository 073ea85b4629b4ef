#include "ferramentas/comum.h"

namespace MorvaneFerramentas {

ZundaDesenho* desenhoOuAviso(ZundaHost* host, const QString& tituloFerramenta)
{
    ZundaDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        host->aviso(nullptr, tituloFerramenta, QStringLiteral("Abra um desenho primeiro."));
    return desenho;
}

} // namespace MorvaneFerramentas
