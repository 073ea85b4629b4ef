// Decisões dos Memoriais dos Lotes que não precisam de widget nem de desenho.
#pragma once

#include "loteamento/loteamento.h"
#include "memorial/conferencia.h"
#include "memorial/lotememorial.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace MorvaneFerramentas {

// "Memoriais dos lotes - Jardim A-B.docx": o nome do loteamento aparado, sem
// os caracteres que o sistema de arquivos recusa (\ / : * ? " < > |).
QString nomeSugeridoMemoriais(const QString& loteamento);

// A planilha ao lado do Word: "x.docx" → "x.xlsx".
QString caminhoDaPlanilha(const QString& caminhoWord);

// A área vizinha que a categoria de uma camada dá (viário, área verde,
// institucional, APP), com o nome que vai para o memorial; falso para as
// outras categorias, cujos polígonos não confrontam.
bool areaDaCategoria(Loteamento::Categoria categoria, LoteMemorial::AreaVizinha& area);

// Texto do desenho que LoteMemorial::lerRotulo aceita, onde ele está.
struct RotuloDeLote {
    QString texto;
    QPointF posicao;
};

// O rótulo de cada lote, na ordem dos lotes: entre os rótulos dentro dele
// (Loteamento::contem, com os arcos), na ordem do desenho, o que a precedência
// de LoteMemorial::rotuloSubstitui deixa; vazio quando nenhum cai dentro.
QStringList rotulosDosLotes(const std::vector<Loteamento::Contorno>& lotes, const std::vector<RotuloDeLote>& rotulos);

// O resumo da conferência em texto puro: "Conferência: nenhuma divergência",
// ou "Conferência: 4 divergência(s) (Divisa comum: 1, Rótulo: 3)" seguida de
// até `maximo` linhas "· LOTE 01 — QUADRA A, lado direito: ..." e, quando
// sobram, "… e mais 1 na aba Conferência da planilha Excel".
QStringList resumoDaConferencia(const LoteMemorial::Conferencia& conferencia, int maximo);

// O confrontante digitado, aparado; em branco, o padrão da geração ("terceiros").
QString confrontanteDigitado(const QString& digitado);

// Arcos que a opção "Reconhecer curvas desenhadas como segmentos" achou.
struct CurvasReconhecidas {
    std::vector<int> porLote; // paralelo aos lotes
    int nasAreas = 0;
};

// Troca em cada lote e área as cordas que formam um arco pelo arco
// (Loteamento::reconhecerCurvas); lotes e áreas sem arco achado ficam intactos.
CurvasReconhecidas reconhecerCurvas(std::vector<LoteMemorial::LoteEntrada>& lotes,
                                    std::vector<LoteMemorial::AreaVizinha>& areas);

// A linha do resumo: "3 curva(s) reconhecida(s) nos segmentos: LOTE 01 — QUADRA A (1), LOTE 02 — QUADRA A (2)",
// com ", 1 nas áreas vizinhas" quando há; "nenhuma curva reconhecida nos segmentos" sem nenhuma. Texto puro.
QString resumoDasCurvas(const std::vector<LoteMemorial::LoteEntrada>& lotes, const CurvasReconhecidas& curvas);

} // namespace MorvaneFerramentas
