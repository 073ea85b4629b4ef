// A regra única de gravar um arquivo dos documentos e do cadastro: tudo vai
// para um temporário ao lado do destino (QSaveFile), sem o buffer do Qt, cada
// escrita conferida, e o temporário só toma o lugar do anterior quando tudo
// foi gravado. Numa falha o arquivo anterior fica intacto e o erro diz o que houve.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace Gravacao {

// Abre o temporário; false com "Não foi possível criar o arquivo: ...".
bool abrir(QSaveFile& arquivo, QString* erro);
// Grava tudo ou devolve false (disco cheio, limite de tamanho...).
bool gravar(QSaveFile& arquivo, const char* dados, qint64 tamanho);
// Põe o temporário no lugar quando nada falhou; senão o descarta e devolve
// false com "Falha ao gravar o conteúdo do arquivo.".
bool concluir(QSaveFile& arquivo, bool falhou, QString* erro);
// Abrir, gravar os bytes e concluir, de uma vez.
bool gravarArquivo(const QString& caminho, const QByteArray& bytes, QString* erro);

// O texto como nome de arquivo: cada caractere que o sistema de arquivos
// recusa (\ / : * ? " < > |, o Windows é o mais estrito) vira "-".
QString nomeDeArquivo(QString texto);

} // namespace Gravacao
