// Fragmentos WordprocessingML (parágrafo, tabela, quebra de página) e o pacote
// DOCX que os embrulha. Tamanhos de fonte em meios pontos; espaços em twips.
// Os fragmentos vêm prontos (par, tabela) ou acrescentados a um texto já
// existente (anexar...), e o corpo pode ir ao pacote aos pedaços: um relatório
// grande assim nunca existe inteiro na memória, nem como texto nem como UTF-8.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace DocxSimples {

// O que acontece com as quebras de linha de um texto dentro de um parágrafo.
enum class Quebras {
    Manuais, // cada linha num trecho, separadas por <w:br/>
    NoTexto, // um trecho só, com as quebras dentro do <w:t>
};

// Parágrafo; cada quebra de linha do texto vira uma quebra manual.
QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho,
            int espacoDepois);

// Tabela com bordas simples, cabeçalho sombreado e um parágrafo vazio depois.
// Colunas sem largura dada ficam com 1500 twips na grade.
QString tabela(const QStringList& cabecalho, const QList<QStringList>& linhas,
               const QList<int>& larguras, int tamanho);

QString quebraPagina();

// Página do documento e espaçamento padrão dos parágrafos (word/styles.xml).
struct FormatoDocumento
{
    bool paisagem = false;
    // Entrelinha em 240 avos de linha: 276 é 1,15; 300 é 1,25.
    int entrelinha = 276;
    // Linha do alto de cada página (word/header1.xml), centrada, 9 pt e
    // sublinhada; vazio, sem cabeçalho.
    QString cabecalho = {};
    // "Página X de Y" no pé de cada página (word/footer1.xml), pelos campos
    // PAGE e NUMPAGES, que o Word e o LibreOffice calculam ao paginar.
    bool numerarPaginas = false;
    // Modelo do Word da firma (.docx): o corpo entra nele, com o cabeçalho,
    // o rodapé, as imagens e os estilos dele (documentos/modeloword.h). Vazio,
    // ou um modelo que não se lê, dá o documento simples.
    QString modelo = {};
};

// Cabeçalho de documento: as partes não vazias, aparadas, unidas por " — ".
QString linhaDeCabecalho(const QStringList& partes);

// Grava o pacote com o corpo dado, em A4 retrato ou paisagem.
bool escrever(const QString& caminho, const QString& corpo, bool paisagem,
              QString* erro = nullptr);
bool escrever(const QString& caminho, const QString& corpo, const FormatoDocumento& formato,
              QString* erro = nullptr);

// Recebe cada trecho do corpo, em ordem.
using Saida = std::function<void(QStringView)>;

// Como escrever(), mas `gerar` entrega o corpo a `saida` em trechos.
bool escreverGerado(const QString& caminho, const std::function<void(const Saida&)>& gerar, bool paisagem,
                    QString* erro);
bool escreverGerado(const QString& caminho, const std::function<void(const Saida&)>& gerar,
                    const FormatoDocumento& formato, QString* erro);

// Onde o parágrafo pode cair na paginação; Word e LibreOffice respeitam os dois.
struct Paginacao
{
    // <w:keepNext/>: na mesma página que o que vem depois.
    bool comOSeguinte = false;
    // <w:pageBreakBefore/>: começa uma página. Ao contrário de um parágrafo só
    // com a quebra, não deixa linha vazia nem página em branco quando o
    // anterior acaba rente ao fim da página.
    bool novaPagina = false;
};

// par() acrescentado ao fim de `xml`; com Quebras::NoTexto o texto fica num trecho só.
void anexarPar(QString& xml, QStringView texto, QStringView alinhamento, bool negrito, int tamanho,
               int espacoDepois, Quebras quebras = Quebras::Manuais, Paginacao paginacao = {});

// Uma tabela montada linha a linha: início (grade e cabecalho), linhas, fim.
// O padrão é o dos relatórios: toda a largura da página, margem nas células,
// cabeçalho sombreado que se repete a cada página, linhas que não se partem.
struct FormatoTabela
{
    QList<int> larguras;
    int tamanho = 0;
    qsizetype colunas = 0;
    // Toda a largura do texto; senão, a largura que as colunas pedem.
    bool larguraTotal = true;
    // <w:jc> da tabela na página; vazio, nenhum.
    QString alinhamento = {};
    // Margem à esquerda e à direita dentro das células, em twips; 0, nenhuma.
    int margemCelula = 70;
    // Cabeçalho repetido no alto de cada página e linhas inteiras numa página só.
    bool linhasPresas = true;
    // Fundo das células do cabeçalho; vazio, nenhum.
    QString fundoCabecalho = QStringLiteral("E7ECEF");
    // <w:jc> do parágrafo de cada célula; vazio, o padrão (à esquerda).
    QString alinhamentoCelulas = {};
    Quebras quebras = Quebras::Manuais;
    // A tabela toda na página do que vem depois (<w:keepNext/> em cada
    // célula): é assim que Word e LibreOffice levam uma tabela junto.
    bool presaAoSeguinte = false;
};

void anexarInicioTabela(QString& xml, const QStringList& cabecalho, const FormatoTabela& formato);
void anexarLinha(QString& xml, const QStringList& linha, const FormatoTabela& formato);
// </w:tbl> só.
void anexarFechoTabela(QString& xml);
// </w:tbl> e um parágrafo de 6 pt: duas tabelas seguidas não se colam.
void anexarFimTabela(QString& xml);

// tabela() acrescentada ao fim de `xml`.
void anexarTabela(QString& xml, const QStringList& cabecalho, const QList<QStringList>& linhas,
                  const QList<int>& larguras, int tamanho);

} // namespace DocxSimples
