// Comparação de pacotes ZIP gravados com a referência guardada: o carimbo de
// hora zerado e, quando diferem, onde está a primeira diferença.
#pragma once

#include <QByteArray>
#include <QString>

namespace PacoteZip {

// Zera hora e data DOS dos cabeçalhos locais e centrais.
QByteArray semCarimbo(QByteArray zip);

// SHA-256 em hexadecimal de semCarimbo(zip).
QByteArray sha256SemCarimbo(const QByteArray& zip);

// Vazio quando iguais; senão o primeiro membro que difere, o deslocamento
// dentro dele e o trecho em volta nos dois lados (ou a lista de membros,
// quando ela mesma difere).
QString primeiraDiferenca(const QByteArray& obtido, const QByteArray& esperado);

} // namespace PacoteZip
