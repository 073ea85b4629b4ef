// O modelo do Word da firma: um .docx escolhido pelo usuário (papel
// timbrado: cabeçalho, rodapé, logotipo, fontes, margens) que recebe o corpo
// dos nossos documentos no lugar do seu.
#pragma once

#include "docxsimples.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace ModeloWord {

// Um modelo lido e conferido: as partes do pacote como estão e o
// word/document.xml partido em volta do conteúdo do corpo.
struct Modelo
{
    QList<QPair<QString, QByteArray>> partes; // na ordem do pacote
    QString antesDoCorpo;                     // até o fim de <w:body>
    QString secao;                            // o último <w:sectPr> do corpo; vazio se não há
    QString depoisDoCorpo;                    // de </w:body> ao fim
    bool temCabecalho = false;                // a seção já aponta um cabeçalho
    bool temRodape = false;                   // e um rodapé
};

// Lê e confere o modelo com o nosso leitor de ZIP. False quando ele não
// serve, com a mensagem para o usuário em `erro` (se não nulo), que diz
// por quê e que o documento sai sem o modelo.
bool ler(const QString& caminho, Modelo* modelo, QString* erro = nullptr);

// A mensagem de ler() para o modelo, ou vazio quando ele serve: o que a
// ferramenta mostra depois de gravar um documento.
QString conferir(const QString& caminho);

// Grava o pacote do modelo com o corpo gerado no lugar do dele. Tudo o mais
// fica como está: cabeçalhos, rodapés, imagens, estilos, numeração,
// configurações, tema e a página da última seção (girada quando o formato
// pede paisagem e o modelo é retrato). O cabeçalho e a numeração do formato
// só entram onde o modelo não tem os seus; o estilo Normal, de que o corpo
// depende, entra quando falta.
bool escrever(const QString& caminho, const Modelo& modelo,
              const std::function<void(const DocxSimples::Saida&)>& gerar,
              const DocxSimples::FormatoDocumento& formato, QString* erro = nullptr);

} // namespace ModeloWord
