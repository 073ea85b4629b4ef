// Pasta de trabalho XLSX mínima: textos em linha (sem tabela de textos
// compartilhados) e números. Há duas entradas: abas de valores, que já saem
// com os cinco estilos fixos e a largura de coluna fixa, e abas de células
// com formato próprio (estilos, larguras, cabeçalho congelado).
#pragma once

#include "loteamento/avanco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace XlsxSimples {

// Uma planilha: cabeçalho em negrito na linha 1, dados a partir da linha 2.
struct Aba
{
    QString nome;
    QStringList cabecalho;
    QList<QVariantList> linhas;
};

// Grava as abas na ordem dada; em falha devolve false e preenche `erro`.
bool escrever(const QString& caminho, const QList<Aba>& abas, QString* erro = nullptr);

// Um estilo de célula (<xf> de cellXfs): formato numérico e fonte.
struct EstiloCelula
{
    int formatoNumero = 0; // 0 é General; os próprios começam em 164
    bool negrito = false;
};

// Um formato numérico próprio (<numFmt>).
struct FormatoNumero
{
    int id = 164;
    QString codigo;
};

// Como a pasta se grava: estilos (o índice de cada um é o `estilo` das
// células), casas decimais dos números e ordem das partes.
struct FormatoPasta
{
    QList<FormatoNumero> formatosNumero;
    QList<EstiloCelula> estilos;
    int casasDecimais = 6;
    // Estilos antes das abas no pacote e com a relação rId1; senão, depois
    // delas, com o número seguinte ao da última aba.
    bool estilosAntesDasAbas = true;
};

// Colunas de `primeira` a `ultima` (1 = A) com a largura dada, em caracteres.
struct LarguraColunas
{
    int primeira = 1;
    int ultima = 1;
    double largura = 0;
};

// Uma célula com o estilo escolhido por quem chama; a vazia não se grava, mas
// o texto vazio sim.
struct Celula
{
    enum Tipo { Vazia, Texto, Numero };
    Tipo tipo = Vazia;
    QString texto;
    double numero = 0;
    int estilo = 0;
};

// Uma planilha de células: cada linha da lista é uma linha da aba, a partir
// da 1, e cada célula da linha uma coluna, a partir da A.
struct AbaDeCelulas
{
    QString nome;
    QList<LarguraColunas> larguras;
    // Primeira linha fixa no alto ao rolar.
    bool congelarPrimeiraLinha = false;
    QList<QList<Celula>> linhas;
};

// aoAvancar recebe as linhas gravadas de todas as abas e o total. Parado por
// ele, devolve false sem tocar no arquivo que já havia no caminho (o
// temporário é descartado) e sem mexer em `erro`.
bool escreverCelulas(const QString& caminho, const QList<AbaDeCelulas>& abas, const FormatoPasta& formato,
                     QString* erro = nullptr, const Loteamento::AoAvancar& aoAvancar = {});

} // namespace XlsxSimples
