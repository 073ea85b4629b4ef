// Passos que as cinco ferramentas repetem.
#pragma once

#include "module/zundahost.h"

#include <QString>

#include <vector>

namespace MorvaneFerramentas {

// Fim do título de toda janela de diálogo do módulo.
inline constexpr char kSufixoTitulo[] = " — Loteamento & Reurb";

// Camada onde Dividir Quadra escreve os lotes; os memoriais a procuram primeiro.
inline constexpr char kCamadaLotes[] = "LOTES";

// Literais do código-fonte (UTF-8) em QString.
inline QString u8(const char* texto) { return QString::fromUtf8(texto); }

// Folha de estilo "color:#rrggbb;" de um rótulo.
QString estiloCor(const QString& cor);
// Começo de um trecho colorido em texto rico; fecha com "</span>".
QString abrirCor(const QString& cor);

// "Memoriais dos Lotes" vira "Memoriais dos Lotes — Loteamento & Reurb".
QString tituloJanela(const QString& tituloFerramenta);

// O desenho aberto, ou nulo depois de avisar "Abra um desenho primeiro."
// com o título da ferramenta.
ZundaDesenho* desenhoOuAviso(ZundaHost* host, const QString& tituloFerramenta);

// Chave da categoria que o Quadro de Áreas guardou para a camada: sem
// diferença de caixa, "Lotes" e "LOTES" dividem a mesma.
QString chaveCategoria(const QString& camada);
// A categoria guardada para a camada (um valor de Loteamento::Categoria, que
// pode estar fora da lista se foi mexido à mão); sem ela, a que o nome sugere.
int categoriaDaCamada(const QString& camada);


} // namespace MorvaneFerramentas
