#include "ferramentas/ferramentas.h"

#include "ferramentas/comum.h"

void morvaneCadastro(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, QStringLiteral("Cadastro de Ocupantes"));
    if (!desenho)
        return;
}
