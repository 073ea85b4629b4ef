// Pasta de trabalho XLSX mínima: textos em linha, números e datas com cinco
// estilos fixos, largura de coluna fixa.
#pragma once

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

} // namespace XlsxSimples
