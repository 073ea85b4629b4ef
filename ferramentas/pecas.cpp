#include "ferramentas/ferramentas.h"

#include "ferramentas/comum.h"

void morvanePecas(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, QStringLiteral("Peças da REURB"));
    if (!desenho)
        return;
}
