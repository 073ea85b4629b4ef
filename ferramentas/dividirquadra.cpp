#include "ferramentas/ferramentas.h"

#include "ferramentas/comum.h"

void morvaneDividirQuadra(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, QStringLiteral("Dividir Quadra em Lotes"));
    if (!desenho)
        return;
}
