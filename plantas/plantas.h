// Plantas dos lotes: uma folha A4 por lote, desenhada em vetor com o QPainter
// e gravada em PDF/A-1b pelo QPdfWriter do Qt. Todo número impresso sai dos
// dados do memorial (LoteMemorial::Memorial) pelas mesmas funções que
// formatam o memorial, para a planta e o memorial nunca discordarem; a
// geometria (os arcos para o traço, o croqui de situação) vem dos mesmos
// contornos que a geração recebeu. Sem janela, sem desenho do hospedeiro.
#pragma once

#include "loteamento/avanco.h"
#include "loteamento/geometria.h"
#include "memorial/lotememorial.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace Plantas {

// Escalas normalizadas, da maior para a menor; a planta usa a maior que cabe.
inline constexpr int kEscalas[] = {100, 200, 250, 500, 1000};

// O denominador da maior escala de kEscalas em que `extensao` (metros) cabe em
// `quadro` (milímetros). Lote maior que o quadro a 1:1000 segue a mesma série
// nas décadas seguintes (1:2000, 1:2500, 1:5000, 1:10000...): a folha sai,
// numa escala que ainda é das normalizadas.
int escolherEscala(QSizeF extensao, QSizeF quadro);

// O croqui de situação: todos os lotes (com a quadra de cada um, lida do
// rótulo) e as áreas vizinhas, uma vez para todas as folhas.
// Os arcos já vão em cordas (o croqui não tem escala) e cada polígono leva a
// sua caixa, para a folha só desenhar o que cai na janela dela.
struct Situacao {
    std::vector<Loteamento::Contorno> lotes;
    std::vector<QRectF> caixasLotes; // paralelo a lotes
    std::vector<QString> quadras;    // paralelo a lotes
    std::vector<Loteamento::Contorno> areas;
    std::vector<QRectF> caixasAreas; // paralelo a areas
    std::vector<bool> viarias;       // paralelo a areas
};

Situacao montarSituacao(const std::vector<LoteMemorial::LoteEntrada>& lotes,
                        const std::vector<LoteMemorial::AreaVizinha>& areas);

// Uma folha: o memorial e o contorno do lote na ordem dos vértices dele (V1
// primeiro, sentido horário), com o bojo de cada lado para o traço do arco.
struct Folha {
    LoteMemorial::Memorial memorial;
    Loteamento::Contorno contorno; // aberto; pontos = (e, n) dos vértices
    std::vector<QPointF> cordas;   // o contorno com os arcos em cordas: centro, caixa e croqui
    QString chave;                 // "Q-A L-01": o nome do arquivo do lote
    int escala = 0;                // denominador escolhido
};

// O contorno do memorial: os pontos dos vértices e, em cada lado em arco, o
// bojo do lado desenhado (o sinal pelo sentido em que o lote o percorre),
// achado entre os `lotes` que a geração recebeu. Lado sem par achado fica
// com o bojo que o ângulo central da curva dá, para fora do lote.
Loteamento::Contorno contornoDoMemorial(const LoteMemorial::Memorial& memorial,
                                        const std::vector<LoteMemorial::LoteEntrada>& lotes);

// "Q-A L-01", "L-01" ou, num polígono sem número, o título; sem os
// caracteres que o sistema de arquivos recusa.
QString chaveDoMemorial(const LoteMemorial::Memorial& memorial);

// Uma folha por memorial, na ordem deles; chaves repetidas ganham " (2)"...
std::vector<Folha> montarFolhas(const std::vector<LoteMemorial::Memorial>& memoriais,
                                const std::vector<LoteMemorial::LoteEntrada>& lotes);

// Página ----------------------------------------------------------------------

// A4 retrato, em milímetros.
inline constexpr double kLarguraPagina = 210;
inline constexpr double kAlturaPagina = 297;

// O quadro do desenho do lote na folha (milímetros, origem no alto à
// esquerda) e a parte dele que o lote pode ocupar, deixando a margem dos
// nomes de vértice, das medidas e dos confrontantes.
QRectF quadroDoDesenho();
QSizeF areaUtilDoDesenho();

// Desenha a folha no pintor, que tem `pontosPorMm` unidades por milímetro.
void desenharFolha(QPainter& pintor, double pontosPorMm, const Folha& folha, const Situacao& situacao,
                   const LoteMemorial::Cabecalho& cabecalho);

// PDF -------------------------------------------------------------------------

struct Resultado {
    bool ok = false;
    bool cancelado = false;
    QString erro;         // por que não gravou, em português
    QStringList arquivos; // os gravados, inteiros
};

// Todas as folhas num PDF só, uma página por folha. O arquivo vai inteiro
// ou não vai: grava num temporário ao lado e só no fim toma o lugar do
// antigo; falha ou Cancelar deixam o antigo como estava.
Resultado escreverPdf(const QString& caminho, const std::vector<Folha>& folhas, const Situacao& situacao,
                      const LoteMemorial::Cabecalho& cabecalho, const Loteamento::AoAvancar& aoAvancar = {});

// Um PDF por folha na pasta (criada quando falta), com o nome da chave
// ("Q-A L-01.pdf"), cada um inteiro como em escreverPdf. O Cancelar e a
// falha param ali: os já gravados ficam, o do meio não.
Resultado escreverPdfPorLote(const QString& pasta, const std::vector<Folha>& folhas, const Situacao& situacao,
                             const LoteMemorial::Cabecalho& cabecalho, const Loteamento::AoAvancar& aoAvancar = {});

} // namespace Plantas
