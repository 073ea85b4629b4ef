// A REURB sobre o desenho aberto: os lotes lidos das polilinhas e rótulos, as
// peças avaliadas pelo que o desenho tem e o mapa do cadastro desenhado numa
// camada. Aqui o núcleo (reurb/reurb.h) encontra o hospedeiro.
#pragma once

#include "module/zundahost.h"
#include "reurb/reurb.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

namespace Reurb {

// Camada do mapa do cadastro; termina com MorvaneFerramentas::kSufixoMapa,
// por isso nunca aparece na lista das camadas de lotes.
inline constexpr char kCamadaMapa[] = "REURB - MAPA";

// Um lote do desenho: polilinha fechada da camada escolhida e o rótulo dentro dela.
struct ReurbLote {
    QString chave;  // "Q-A L-01", ou "L-01" sem quadra
    QString quadra;
    QString lote;   // "05", ou "SN" para lote sem rótulo
    std::vector<QPointF> pontos; // como o desenho guarda, o primeiro repetido no fim
    std::vector<double> bojos;   // paralelo a pontos; vazio = lados retos
    double area = 0.0;
    QPointF centro;
    // Lote sem rótulo: a chave que as versões anteriores davam pela ordem do
    // desenho ("L-SN01"), para achar as fichas guardadas com ela. Vazia nos rotulados.
    QString chaveAntiga;
};

// A lista de camadas e a camada pré-selecionada são as de todas as
// ferramentas (ferramentas/comum.h, com FiltroCamadas::SemMapa).

// Lotes da camada, ordenados pela chave com ordenação numérica. O lote sem
// rótulo tem a chave da sua geometria (chaveSemRotulo): outro lote
// acrescentado, apagado ou redesenhado antes dele não a muda.
std::vector<ReurbLote> reurbLotes(const ZundaDesenho& desenho, const QString& camada);
// "L-SN E512345.67 N7412345.89": o centroide de área arredondado ao centímetro.
QString chaveSemRotulo(const QPointF& centroide);
// O cadastro guardado no desenho, com as fichas de chave antiga de lote sem
// rótulo passadas para a chave nova do mesmo lote (só na memória: o desenho
// só muda na próxima gravação do cadastro).
Cadastro lerCadastro(const ZundaDesenho& desenho, const std::vector<ReurbLote>& lotes);
void migrarChaves(Cadastro& cadastro, const std::vector<ReurbLote>& lotes);
// As chaves dos lotes de todas as camadas de lotes (fora as do mapa).
QList<QString> chavesDoDesenho(const ZundaDesenho& desenho);
// O mesmo, com as camadas já listadas e os lotes de uma delas já lidos (num
// núcleo grande, ler a camada de novo dobra o tempo de abrir o cadastro).
QList<QString> chavesDoDesenho(const ZundaDesenho& desenho, const QStringList& camadas, const QString& camadaLida,
                               const std::vector<ReurbLote>& lidos);
// Os quatro campos que a planilha e os relatórios recebem.
std::vector<LoteInfo> loteInfos(const std::vector<ReurbLote>& lotes);
// As chaves, na ordem dos lotes: o que o CSV e as contagens do cadastro recebem.
QList<QString> chavesDosLotes(const std::vector<ReurbLote>& lotes);

// Salário mínimo e limite lembrados (padrões: 1621,00 e 5).
Config reurbConfig();

// Peças com o estado lido do desenho e das marcas guardadas nele.
QList<Peca> avaliarPecas(const ZundaDesenho& desenho, const QString& camadaLotes);

// Temas do mapa, na ordem do combo "Mapa por:".
enum TemaMapa { TemaSituacao = 0, TemaModalidade = 1, TemaUso = 2 };

struct CategoriaMapa {
    QString rotulo;
    QColor cor;
};

// Categoria de uma ficha no tema escolhido; repetido: a conferência do
// cadastro achou o rótulo ou o CPF (CNPJ) em outro lote ("repetido — confira").
CategoriaMapa categoriaNoMapa(const Ocupante& ocupante, TemaMapa tema, const Config& config, bool repetido = false);

// Tudo o que o mapa acrescenta à camada, na ordem em que entra no desenho.
struct Mapa {
    std::vector<ZundaHachura> hachuras; // os lotes, depois as amostras da legenda
    std::vector<ZundaTexto> textos;     // o título, depois os rótulos da legenda
};

// tituloTema: o texto do combo ("Situação do cadastro"...). A legenda vai à
// direita dos lotes e de `ocupado` (o resto do desenho), sem cobrir nada.
Mapa montarMapa(const std::vector<ReurbLote>& lotes, const Cadastro& cadastro, TemaMapa tema,
                const QString& tituloTema, const Config& config, const QRectF& ocupado = QRectF());
// O que o desenho ocupa nas camadas visíveis: polilinhas e textos (com a
// largura estimada pela altura).
QRectF areaOcupada(const ZundaDesenho& desenho);
// Esvazia "REURB - MAPA", desenha o mapa nela e avisa na linha de status.
void colorirMapa(ZundaDesenho& desenho, ZundaHost& host, const std::vector<ReurbLote>& lotes,
                 const Cadastro& cadastro, TemaMapa tema, const QString& tituloTema, const Config& config);

} // namespace Reurb
