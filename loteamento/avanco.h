// Trabalho longo do núcleo (quadro, memoriais, cadastro, plantas) avisa quanto
// já fez por uma função, sem saber de janela: quem chama mostra a barra e o
// Cancelar.
#pragma once

#include <QtGlobal>

#include <functional>

namespace Loteamento {

// Recebe quanto já foi feito de quanto; devolve falso para parar (o usuário
// cancelou). Vazia: ninguém acompanha e nada para.
using AoAvancar = std::function<bool(qint64 feito, qint64 total)>;

// Avisa e diz se continua; com a função vazia, sempre continua.
inline bool avancar(const AoAvancar& aoAvancar, qint64 feito, qint64 total)
{
    return !aoAvancar || aoAvancar(feito, total);
}

} // namespace Loteamento
