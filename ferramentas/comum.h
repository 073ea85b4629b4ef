// Passos que as cinco ferramentas repetem: título, aviso sem desenho, cores em
// texto rico, a lista de camadas com polígonos e a camada pré-selecionada, a
// categoria de uma camada e a extensão do arquivo escolhido.
#pragma once

#include "loteamento/geometria.h"
#include "module/zundahost.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace MorvaneFerramentas {

// Fim do título de toda janela de diálogo do módulo.
inline constexpr char kSufixoTitulo[] = " — Loteamento & Reurb";

// Camadas terminadas assim (com caixa) guardam o mapa do cadastro.
inline constexpr char kSufixoMapa[] = " - MAPA";

// Literais do código-fonte (UTF-8) em QString.
inline QString u8(const char* texto) { return QString::fromUtf8(texto); }

// Folha de estilo "color:#rrggbb;" de um rótulo.
QString estiloCor(const QString& cor);
// Começo de um trecho colorido em texto rico; fecha com "</span>".
QString abrirCor(const QString& cor);
// Uma cor fixa (as da situação e da REURB) como um texto do diálogo a pinta:
// ajustada para se ler sobre o fundo do tema (PluginTema::legivel).
QString corLegivel(const char* cor);

// "Memoriais dos Lotes" vira "Memoriais dos Lotes — Loteamento & Reurb".
QString tituloJanela(const QString& tituloFerramenta);

// O desenho aberto, ou nulo depois de avisar "Abra um desenho primeiro."
// com o título da ferramenta.
ZundaDesenho* desenhoOuAviso(ZundaHost* host, const QString& tituloFerramenta);

// --- Polilinhas com arcos -----------------------------------------------------

// A polilinha i com os bojos, quando o hospedeiro tem arcos (sem eles, bojos vazios).
Loteamento::Contorno contornoDaPolilinha(const ZundaDesenho& desenho, int i);

// Os textos do desenho, com UTF-16 inválido consertado (surrogate solto vira
// U+FFFD): um rótulo vindo de um arquivo estragado ainda é lido como rótulo.
std::vector<ZundaTexto> textosDoDesenho(const ZundaDesenho& desenho);
QString semSurrogateSolto(const QString& texto);
// Grava as polilinhas com os arcos; num hospedeiro sem arcos, os arcos viram
// cordas (Loteamento::poligonal) e o desenho fica o mais perto possível.
void adicionarPolilinhas(ZundaDesenho& desenho, const std::vector<ZundaPolilinhaCurva>& polilinhas);
// Escolha de um polígono com os bojos dele; num hospedeiro sem arcos, bojos vazios.
void escolherPoligono(ZundaDesenho& desenho,
                      std::function<void(std::vector<QPointF> vertices, std::vector<double> bojos, QPointF clique)>
                          aoEscolher,
                      std::function<void()> aoCancelar);
// A prévia da divisão com os bojos dos lotes (paralelo a previa.lotes), do mesmo jeito.
void mostrarPrevia(ZundaDesenho& desenho, PreviaDivisao previa, const std::vector<std::vector<double>>& bojosDosLotes);

// --- Camadas com polígonos -----------------------------------------------------

// (camada, vértices e bojos como o desenho guarda), na ordem do desenho.
using Poligonos = std::vector<std::pair<QString, Loteamento::Contorno>>;

// Que camadas a lista de uma ferramenta oferece.
enum class FiltroCamadas {
    Todas,    // Memoriais dos Lotes
    Visiveis, // Quadro de Áreas: só as camadas visíveis
    SemMapa,  // Cadastro e Peças: as camadas do mapa nunca são de lotes
};

// As polilinhas que contam como polígono (Loteamento::poligonoFechado, com arcos) nas
// camadas que o filtro deixa.
Poligonos poligonosFechados(const ZundaDesenho& desenho, FiltroCamadas filtro);
// As camadas distintas dos polígonos (comparação exata, com caixa), em ordem
// de QString::localeAwareCompare.
QStringList camadasDosPoligonos(const Poligonos& poligonos);
// As duas juntas: a lista de camadas de uma ferramenta.
QStringList camadasDePoligonos(const ZundaDesenho& desenho, FiltroCamadas filtro);
// As camadas de polígonos de todo o desenho (Memoriais e Plantas), ou vazia
// depois de avisar que não há polígono e como fazê-los.
QStringList camadasDosLotesOuAviso(ZundaHost* host, const ZundaDesenho& desenho, const QString& tituloFerramenta);
bool camadaDeMapa(const QString& camada);

// Índice da camada a pré-selecionar: a lembrada (comparada com a caixa
// pedida: os Memoriais ignoram a caixa, a REURB não), senão a primeira que o
// nome diz ser de lotes (Loteamento::categoriaPelaCamada), senão 0.
int camadaPreSelecionada(const QStringList& camadas, const QString& lembrada, Qt::CaseSensitivity caixa);
// O mesmo com a camada lembrada em "MORVANE/mem/camada".
int camadaDeLotes(const QStringList& camadas, Qt::CaseSensitivity caixa);

// --- Categoria de uma camada ---------------------------------------------------

// A categoria guardada pelo Quadro de Áreas (um valor de Loteamento::Categoria,
// que pode estar fora da lista se foi mexido à mão); negativa ou ausente, a
// que o nome da camada sugere.
int categoriaEscolhida(int guardada, const QString& camada);
// O mesmo com a categoria guardada nas configurações.
int categoriaDaCamada(const QString& camada);

// --- Arquivos ------------------------------------------------------------------

// O caminho com a extensão (".docx") acrescentada quando não termina nela,
// sem diferença de caixa: "a.DOCX" fica como está.
QString comExtensao(const QString& caminho, const char* extensao);

} // namespace MorvaneFerramentas
