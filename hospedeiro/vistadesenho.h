// A área de desenho da bancada: pinta o desenho e a prévia, faz pan (botão
// do meio), zoom (roda, em torno do cursor), escolha de polígono, posição de
// tabela e seleção por clique e por janela.
#pragma once

#include "hospedeiro/pintura.h"

#include <QWidget>

class VistaDesenho : public QWidget {
    Q_OBJECT

public:
    explicit VistaDesenho(QWidget* pai = nullptr);

    void definirDesenho(DesenhoMemoria* desenho);
    void zoomExtensao();
    const Enquadramento& enquadramento() const { return enq; }

    // Um clique esquerdo em coordenadas do desenho, como o do mouse.
    void clicarNoDesenho(QPointF ponto, bool somarSelecao = false);
    // Esc: cancela a escolha, a tabela pendente ou a seleção.
    void cancelar();
    // Tabelas que esperam o clique vão para a direita do desenho (captura).
    void posicionarTabelasPendentes();
    // Onde está, na vista, o polígono da última escolha; vazio sem escolha.
    QRect areaDaEscolha() const;

signals:
    void cursorMovido(QPointF ponto);
    void mensagem(const QString& texto);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    TabelaDesenho* tabelaPendente() const;
    void escolherNoClique(QPointF ponto);
    void selecionarNoClique(QPointF ponto, bool somar);

    DesenhoMemoria* desenho = nullptr;
    Enquadramento enq;
    bool enquadrado = false;
    bool arrastando = false;
    QPoint ultimoArrasto;
    bool emCaixa = false;
    QPoint inicioCaixa;
    QPoint fimCaixa;
    QPoint cursor;
    QRectF caixaDaEscolha; // em unidades do desenho
};
