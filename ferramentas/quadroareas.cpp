#include "ferramentas/ferramentas.h"

#include "ferramentas/comum.h"

void morvaneQuadroAreas(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, QStringLiteral("Quadro de Áreas"));
    if (!desenho)
        return;
}
