// Passos que as cinco ferramentas repetem.
#pragma once

#include "module/zundahost.h"

namespace MorvaneFerramentas {

// O desenho aberto, ou nulo depois de avisar "Abra um desenho primeiro."
// com o título da ferramenta.
ZundaDesenho* desenhoOuAviso(ZundaHost* host, const QString& tituloFerramenta);

} // namespace MorvaneFerramentas
