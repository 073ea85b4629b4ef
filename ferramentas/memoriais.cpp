#include "ferramentas/ferramentas.h"

#include "ferramentas/comum.h"

void morvaneMemoriais(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, QStringLiteral("Memoriais dos Lotes"));
    if (!desenho)
        return;
}
