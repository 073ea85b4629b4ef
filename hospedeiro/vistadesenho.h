// A área de desenho da bancada: pinta o desenho e a prévia, faz pan (botão
// do meio), zoom (roda, em torno do cursor), escolha de polígono, posição de
// tabela e seleção por clique e por janela.
#pragma once

#include "hospedeiro/pintura.h"

#include <QImage>
#include <QWidget>

// O que a camada estática guardada pela vista pintou: mudou qualquer um
// (revisão, camadas, vetores trocados ou de outro tamanho), pinta de novo.
struct MarcaDesenho {
    const DesenhoMemoria* desenho = nullptr;
    quint64 revisao = 0;
    quint64 camadas = 0;
    const void* dados[4] = {};
    size_t tamanhos[4] = {};
    static MarcaDesenho de(const DesenhoMemoria& d);
    bool operator==(const MarcaDesenho& outra) const;
};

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
    // Zoom da roda (passos de 1,25×) em torno do ponto da tela, e o pan do
    // botão do meio, em pixels.
    void ampliar(QPointF naTela, double passos);
    void deslocar(QPoint delta);
    // Quantas vezes a camada estática foi pintada inteira e por faixas (pan).
    int pinturasInteiras() const { return inteiras; }
    int pinturasPorFaixas() const { return porFaixas; }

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
    void atualizarEstatico();
    bool deslocarEstatico(QImage& nova);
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
    // Hachuras, polilinhas, textos e pontos já pintados: a repintura sem
    // mudança só copia a imagem; o pan copia a parte que continua à vista.
    QImage estatico;
    MarcaDesenho marcaEstatico;
    Enquadramento enqEstatico;
    int inteiras = 0;
    int porFaixas = 0;
};
