// Partes internas da leitura dos lotes do desenho, para os testes e o benchmark.
#pragma once

#include "ferramentas/reurbdesenho.h"

namespace Reurb {

// Rótulo de lote achado entre os textos do desenho.
struct Rotulo {
    QPointF posicao;
    QString quadra;
    QString lote;
};

// Os textos que lerRotulo aceita, na ordem do desenho.
std::vector<Rotulo> rotulosDoDesenho(const ZundaDesenho& desenho);

// O mesmo que reurbLotes, testando cada rótulo contra cada lote, sem índice:
// a referência que os testes e o benchmark comparam com a versão indexada.
std::vector<ReurbLote> reurbLotesLiteral(const ZundaDesenho& desenho, const QString& camada);

} // namespace Reurb
