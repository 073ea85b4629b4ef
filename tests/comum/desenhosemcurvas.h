// Um hospedeiro antigo, sem a extensão de arcos: repassa tudo a um
// DesenhoMemoria, mas não é um ZundaDesenhoCurvas. Os arcos que o módulo
// grava chegam aqui em cordas.
#pragma once

#include "hospedeiro/desenhomemoria.h"

class DesenhoSemCurvas : public ZundaDesenho {
public:
    explicit DesenhoSemCurvas(DesenhoMemoria& base) : d(base) {}

    std::vector<ZundaPontoCotado> pontosCotados() const override { return d.pontosCotados(); }
    int quantidadePolilinhas() const override { return d.quantidadePolilinhas(); }
    std::vector<QPointF> polilinha(int i) const override { return d.polilinha(i); }
    QString camadaDaPolilinha(int i) const override { return d.camadaDaPolilinha(i); }
    QStringList camadas() const override { return d.camadas(); }
    bool camadaVisivel(const QString& camada) const override { return d.camadaVisivel(camada); }
    QJsonObject lerDadosModulo(const QString& chave) const override { return d.lerDadosModulo(chave); }
    void gravarDadosModulo(const QString& chave, const QJsonObject& dados) override
    {
        d.gravarDadosModulo(chave, dados);
    }
    void limparCamada(const QString& camada) override { d.limparCamada(camada); }
    void criarCamada(const QString& camada, const QColor& cor) override { d.criarCamada(camada, cor); }
    void adicionarPolilinhas(const std::vector<ZundaPolilinha>& p) override { d.adicionarPolilinhas(p); }
    void adicionarTextos(const std::vector<ZundaTexto>& t) override { d.adicionarTextos(t); }
    void adicionarHachuras(const std::vector<ZundaHachura>& h) override { d.adicionarHachuras(h); }
    void inserirTabela(const QString& titulo, const QStringList& cabecalho, const std::vector<QStringList>& linhas,
                       double alturaTexto) override
    {
        d.inserirTabela(titulo, cabecalho, linhas, alturaTexto);
    }
    std::vector<ZundaTexto> textos() const override { return d.textos(); }
    std::vector<int> selecao() const override { return d.selecao(); }
    QStringList titulosDeTabelas() const override { return d.titulosDeTabelas(); }
    void mostrarPrevia(const PreviaDivisao& p) override { d.mostrarPrevia(p); }
    void limparPrevia() override { d.limparPrevia(); }
    void escolherPoligono(std::function<void(std::vector<QPointF>, QPointF)> escolhido,
                          std::function<void()> cancelado) override
    {
        d.escolherPoligono(std::move(escolhido), std::move(cancelado));
    }

private:
    DesenhoMemoria& d;
};
