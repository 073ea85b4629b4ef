// DOCX aos pedaços, para quem grava documentos grandes (os relatórios da
// REURB): os fragmentos acrescentados a um texto já existente e o
// pacote com o corpo entregue aos pedaços. Um relatório grande assim nunca
// existe inteiro na memória, nem como texto nem como UTF-8.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace DocxSimples {

// Recebe cada trecho do corpo, em ordem.
using Saida = std::function<void(QStringView)>;

// Como escrever(), mas `gerar` entrega o corpo a `saida` em trechos.
bool escreverGerado(const QString& caminho, const std::function<void(const Saida&)>& gerar, bool paisagem,
                    QString* erro);

// par() acrescentado ao fim de `xml`.
void anexarPar(QString& xml, QStringView texto, QStringView alinhamento, bool negrito, int tamanho,
               int espacoDepois);

// Uma tabela montada linha a linha: início (grade e cabecalho), linhas, fim.
struct FormatoTabela
{
    QList<int> larguras;
    int tamanho = 0;
    qsizetype colunas = 0;
};

void anexarInicioTabela(QString& xml, const QStringList& cabecalho, const FormatoTabela& formato);
void anexarLinha(QString& xml, const QStringList& linha, const FormatoTabela& formato);
void anexarFimTabela(QString& xml);

// tabela() acrescentada ao fim de `xml`.
void anexarTabela(QString& xml, const QStringList& cabecalho, const QList<QStringList>& linhas,
                  const QList<int>& larguras, int tamanho);

} // namespace DocxSimples
