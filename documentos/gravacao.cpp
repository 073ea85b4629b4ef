#include "gravacao.h"

namespace Gravacao {

bool abrir(QSaveFile& arquivo, QString* erro)
{
    // Sem o buffer do Qt: com ele, o documento menor que o buffer só ia ao
    // disco no commit, e um disco cheio ali passava por gravação completa
    // (o arquivo truncado tomava o lugar do anterior).
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    if (erro)
        *erro = QStringLiteral("Não foi possível criar o arquivo: %1").arg(arquivo.errorString());
    return false;
}

bool gravar(QSaveFile& arquivo, const char* dados, qint64 tamanho)
{
    return tamanho <= 0 || arquivo.write(dados, tamanho) == tamanho;
}

bool concluir(QSaveFile& arquivo, bool falhou, QString* erro)
{
    if (!falhou && arquivo.commit())
        return true;
    arquivo.cancelWriting();
    if (erro)
        *erro = QStringLiteral("Falha ao gravar o conteúdo do arquivo.");
    return false;
}

bool gravarArquivo(const QString& caminho, const QByteArray& bytes, QString* erro)
{
    QSaveFile arquivo(caminho);
    if (!abrir(arquivo, erro))
        return false;
    return concluir(arquivo, !gravar(arquivo, bytes.constData(), bytes.size()), erro);
}

QString nomeDeArquivo(QString texto)
{
    for (QChar proibido : QStringLiteral("\\/:*?\"<>|"))
        texto.replace(proibido, QLatin1Char('-'));
    return texto;
}

} // namespace Gravacao
