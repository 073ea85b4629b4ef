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

// A área vizinha que a categoria de uma camada dá, com o nome que vai para o
// memorial: o viário é "Sistema Viário" e recebe os nomes de rua; área verde,
// institucional e APP levam o nome escrito dentro delas ("Área Verde 01"),
// ou o da categoria quando não há; outras áreas e camadas sem categoria só
// confrontam quando têm nome escrito dentro. Falso para gleba e lotes.
bool areaDaCategoria(Loteamento::Categoria categoria, const QString& nomeDentro, LoteMemorial::AreaVizinha& area);

// Texto do desenho, onde ele está (rótulos de lote, nomes de área).
struct RotuloDeLote {
    QString texto;
    QPointF posicao;
};

// Um texto que pode nomear uma área: a regra de LoteMemorial::podeNomearPoligono,
// a mesma que titula um polígono de camada que não é de lotes.
bool pareceNomeDeArea(const QString& texto);

// O nome escrito dentro de cada área, na ordem das áreas: o primeiro texto,
// na ordem do desenho, que pareceNomeDeArea aceita; vazio quando não há.
QStringList nomesDasAreas(const std::vector<Loteamento::Contorno>& areas, const std::vector<RotuloDeLote>& textos);

// O rótulo de cada lote, na ordem dos lotes: entre os rótulos dentro dele
// (Loteamento::contem, com os arcos), na ordem do desenho, o que a precedência
// de LoteMemorial::rotuloSubstitui deixa; vazio quando nenhum cai dentro.
QStringList rotulosDosLotes(const std::vector<Loteamento::Contorno>& lotes, const std::vector<RotuloDeLote>& rotulos);

// Texto do desenho que pareceNomeDeArea aceita, onde ele está.
struct TextoDeNome {
    QString texto;
    QPointF posicao;
    bool nomeDeRua = false; // LoteMemorial::pareceNomeDeRua: só nomeia polígono do viário
    QString quadra = {};    // LoteMemorial::quadraDoNome: "QUADRA B" → "B"
};

// Polígono de uma camada que não é de lotes, que pode ser dono de textos de nome.
struct PoligonoNomeavel {
    Loteamento::Contorno contorno;
    bool viario = false; // da categoria Sistema viário: aceita nome de rua
};

// O nome de cada polígono, na ordem dada: cada texto é do menor polígono que o
// contém (o "QUADRA B" é da quadra, não da gleba em volta; o "ÁREA VERDE 01",
// da área verde); entre os seus, vale o mais perto do centroide, e o primeiro
// na ordem do desenho no empate. Um nome de quadra só vale para o polígono
// cujos rótulos de lote dentro (`rotulos`) são todos daquela quadra: sem as
// quadras desenhadas, o "QUADRA A" não titula a gleba que tem as quadras A, B
// e C. Vazio para o polígono sem texto seu.
QStringList nomesDosPoligonos(const std::vector<PoligonoNomeavel>& poligonos, const std::vector<TextoDeNome>& textos,
                              const std::vector<RotuloDeLote>& rotulos);

// Nome do polígono que não é lote e não tem texto de nome dentro: "Polígono 3",
// pela ordem no desenho entre os polígonos fechados da camada (a mesma com ou
// sem "Só os selecionados").
QString nomeNeutro(int ordem);

// A espécie dos memoriais de uma camada escolhida: a das quadras quando a
// camada é de quadras, senão a da categoria (gleba, área verde, ...).
LoteMemorial::Especie especieDaCamada(Loteamento::Categoria categoria, bool deQuadras);

// O nome do polígono sem texto de nome: "Gleba" (a segunda, "Gleba 2") na
// camada da gleba, o nome neutro nas outras.
QString nomeSemTexto(LoteMemorial::Especie especie, int ordem);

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
