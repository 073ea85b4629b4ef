// Fragmentos WordprocessingML (parágrafo, tabela, quebra de página) e o pacote
// DOCX que os embrulha. Tamanhos de fonte em meios pontos; espaços em twips.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace DocxSimples {

// Parágrafo; cada quebra de linha do texto vira uma quebra manual.
QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho,
            int espacoDepois);

// Tabela com bordas simples, cabeçalho sombreado e um parágrafo vazio depois.
// Colunas sem largura dada ficam com 1500 twips na grade.
QString tabela(const QStringList& cabecalho, const QList<QStringList>& linhas,
               const QList<int>& larguras, int tamanho);

QString quebraPagina();

// Grava o pacote com o corpo dado, em A4 retrato ou paisagem.
bool escrever(const QString& caminho, const QString& corpo, bool paisagem,
              QString* erro = nullptr);

} // namespace DocxSimples
