// A regra única de gravar um arquivo dos documentos e do cadastro: tudo vai
// para um temporário ao lado do destino (QSaveFile), sem o buffer do Qt, cada
// escrita conferida, e o temporário só toma o lugar do anterior quando tudo
// foi gravado. Numa falha o arquivo anterior fica intacto e o erro diz o que houve.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace Gravacao {

// O temporário e o erro do sistema (errno) da primeira escrita que falhou,
// para a mensagem dizer o porquê.
struct Destino {
    explicit Destino(const QString& caminho) : arquivo(caminho) {}
    QSaveFile arquivo;
    int codigo = 0;
};

// Abre o temporário; false com "Não foi possível criar o arquivo: ...".
bool abrir(Destino& destino, QString* erro);
// Grava tudo ou devolve false (disco cheio, limite de tamanho...).
bool gravar(Destino& destino, const char* dados, qint64 tamanho);
// Põe o temporário no lugar quando nada falhou; senão o descarta e devolve
// false com "Falha ao gravar o conteúdo do arquivo: <motivo>".
bool concluir(Destino& destino, bool falhou, QString* erro);
// Abrir, gravar os bytes e concluir, de uma vez.
bool gravarArquivo(const QString& caminho, const QByteArray& bytes, QString* erro);

// O porquê de uma falha do sistema (errno) ao gravar, uma frase em
// minúsculas sem o nome do arquivo: a mesma nos documentos e no desenho da
// bancada. pasta e arquivo já como se mostram ao usuário.
QString motivo(int codigo, const QString& pasta, const QString& arquivo);

// O texto como nome de arquivo: cada caractere que o sistema de arquivos
// recusa (\ / : * ? " < > |, o Windows é o mais estrito) vira "-".
QString nomeDeArquivo(QString texto);

} // namespace Gravacao
