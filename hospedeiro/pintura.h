// Como a bancada desenha: enquadramento (desenho ↔ tela), extensão, tabelas,
// entidades e a prévia da divisão. Funções livres para a vista e a captura.
#pragma once

#include "hospedeiro/desenhomemoria.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// y do desenho cresce para o norte; o da tela, para baixo.
struct Enquadramento {
    QPointF centro;
    double escala = 1.0; // pixels por unidade do desenho
    QSizeF tela;

    QPointF paraTela(QPointF p) const
    {
        return {tela.width() / 2 + (p.x() - centro.x()) * escala, tela.height() / 2 - (p.y() - centro.y()) * escala};
    }
    QPointF paraMundo(QPointF t) const
    {
        return {centro.x() + (t.x() - tela.width() / 2) / escala, centro.y() - (t.y() - tela.height() / 2) / escala};
    }
    // Centraliza o retângulo do desenho com uma margem.
    void enquadrar(const QRectF& caixa);
};

// A tabela em linhas e textos, em unidades do desenho: a tela e o DXF usam a mesma.
struct GradeTabela {
    std::vector<QLineF> linhas;
    std::vector<ZundaTexto> textos;
};

namespace PinturaDesenho {

inline constexpr char kFundo[] = "#1f2328";
inline constexpr char kCorSelecao[] = "#ffeb3b";

// Cor própria da entidade, ou a da camada, ou branco.
QColor corDaEntidade(const DesenhoMemoria& d, const QString& camada, const QColor& cor);
// Tamanho da tabela em unidades do desenho (título, cabeçalho e linhas).
QSizeF tamanhoTabela(const TabelaDesenho& t);
// Caixa de tudo que aparece; vazia quando o desenho não tem nada.
QRectF extensao(const DesenhoMemoria& d);

// Os vértices que a tela liga: o primeiro de volta no fim quando fechada, e
// os arcos em cordas de flecha dada (unidades do desenho). Sem bojos, os
// próprios vértices.
std::vector<QPointF> emCordas(std::vector<QPointF> pontos, std::vector<double> bojos, bool fechada, double flecha);
std::vector<QPointF> tracado(const ZundaPolilinhaCurva& polilinha, double flecha);

// O desenho todo: pintarEstatico (hachuras, polilinhas, textos, pontos, o que
// a vista guarda em cache) e pintarPorCima (tabelas e seleção). Só o que cai
// no recorte do pintor (ou na janela dele) é desenhado, e o que na tela é
// menor que um pixel fica de fora.
void pintarDesenho(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e);
void pintarEstatico(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e);
void pintarPorCima(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e);
GradeTabela gradeDaTabela(const TabelaDesenho& t, QPointF canto);
void pintarTabela(QPainter& p, const TabelaDesenho& t, QPointF canto, const QColor& cor, const Enquadramento& e);
// bojosDosLotes paralelo a previa.lotes (vazio ou curto: lotes retos).
void pintarPrevia(QPainter& p, const PreviaDivisao& previa, const std::vector<std::vector<double>>& bojosDosLotes,
                  const Enquadramento& e);

} // namespace PinturaDesenho
