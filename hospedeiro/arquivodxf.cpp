#include "hospedeiro/arquivo.h"

namespace ArquivoDesenho {

bool deDxf(const QString&, DesenhoLido&, QString* erro)
{
    if (erro)
        *erro = QStringLiteral("DXF ainda não.");
    return false;
}

QByteArray paraDxf(const DesenhoMemoria&, QString* erro)
{
    if (erro)
        *erro = QStringLiteral("DXF ainda não.");
    return {};
}

} // namespace ArquivoDesenho
