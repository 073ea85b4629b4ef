// O arquivo do desenho no sistema: o nome em bytes, a leitura e a gravação.
//
// No Linux um nome de arquivo é uma sequência de bytes, não de caracteres; o
// Qt o decodifica como UTF-8 e um byte que não é UTF-8 vira U+FFFD, que não
// volta ao byte original. Aqui o nome viaja como QString em que cada byte
// estranho é um substituto solitário U+DC80..U+DCFF (o "surrogateescape" do
// Python) e só estas funções o convertem de volta para abrir e gravar.
//
// A gravação nunca destrói o arquivo antigo numa falha (tudo vai antes a um
// temporário ao lado), diz o porquê em português, e mantém permissões, dono,
// ACL e links físicos: quando a troca pelo temporário os perderia, o conteúdo
// é copiado por cima do arquivo no mesmo lugar, depois que o temporário deu certo.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QFile;

namespace ArquivoSistema {

// Bytes do sistema -> QString, cada byte fora do UTF-8 como U+DC80 + byte.
QString nomeDoSistema(const QByteArray& bytes);
// O inverso: os mesmos bytes de volta.
QByteArray nomeParaOSistema(const QString& caminho);
// Para mostrar ao usuário: cada byte estranho como U+FFFD.
QString paraMostrar(const QString& caminho);
// Só o nome do arquivo, para mostrar.
QString nomeCurto(const QString& caminho);
// Um caminho decodificado pelo Qt (seletor de arquivos, QFileInfo), com
// U+FFFD no lugar dos bytes: quando ele não existe, cada parte com U+FFFD é
// procurada na sua pasta e trocada pelo nome de bytes que o Qt mostraria
// assim (se houver um só). Caminhos sem U+FFFD voltam como vieram.
QString caminhoReal(const QString& caminho);

struct Situacao {
    bool existe = false;
    bool arquivoComum = false;
    QDateTime modificado;
    qint64 tamanho = -1;
};
Situacao situacao(const QString& caminho);

// Abre para ler; falso com o motivo em `erro`.
bool abrirParaLer(const QString& caminho, QFile& arquivo, QString* erro);
bool remover(const QString& caminho);

// Grava `bytes` em `caminho`. Falso com o motivo (uma frase em minúsculas,
// sem o nome do arquivo, que quem chama já diz) e o arquivo antigo intacto.
bool gravar(const QString& caminho, const QByteArray& bytes, QString* erro);

// O motivo de uma falha do sistema (errno) ao gravar em `caminho`.
QString motivo(int codigo, const QString& caminho);

} // namespace ArquivoSistema
