#include "gravacao.h"

#include <QFileInfo>

#include <cerrno>

namespace Gravacao {

bool abrir(Destino& destino, QString* erro)
{
    // Sem o buffer do Qt: com ele, o documento menor que o buffer só ia ao
    // disco no commit, e um disco cheio ali passava por gravação completa
    // (o arquivo truncado tomava o lugar do anterior).
    if (destino.arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    if (erro)
        *erro = QStringLiteral("Não foi possível criar o arquivo: %1").arg(destino.arquivo.errorString());
    return false;
}

bool gravar(Destino& destino, const char* dados, qint64 tamanho)
{
    if (tamanho <= 0)
        return true;
    errno = 0;
    if (destino.arquivo.write(dados, tamanho) == tamanho)
        return true;
    // Sem buffer, a escrita que falhou é a do sistema: o errno é dela.
    if (destino.codigo == 0)
        destino.codigo = errno;
    return false;
}

bool concluir(Destino& destino, bool falhou, QString* erro)
{
    QSaveFile& arquivo = destino.arquivo;
    if (!falhou && arquivo.commit())
        return true;
    // O errno da escrita; sem ele (a troca pelo temporário falhou), o texto do Qt.
    const QFileInfo info(arquivo.fileName());
    const QString porque = destino.codigo != 0 ? motivo(destino.codigo, info.absolutePath(), info.absoluteFilePath())
                                               : arquivo.errorString();
    arquivo.cancelWriting();
    if (erro)
        *erro = porque.isEmpty() ? QStringLiteral("Falha ao gravar o conteúdo do arquivo.")
                                 : QStringLiteral("Falha ao gravar o conteúdo do arquivo: %1").arg(porque);
    return false;
}

bool gravarArquivo(const QString& caminho, const QByteArray& bytes, QString* erro)
{
    Destino destino(caminho);
    if (!abrir(destino, erro))
        return false;
    return concluir(destino, !gravar(destino, bytes.constData(), bytes.size()), erro);
}

QString motivo(int codigo, const QString& pasta, const QString& arquivo)
{
    switch (codigo) {
    case ENOENT:
        return QStringLiteral("a pasta %1 não existe.").arg(pasta);
    case ENOTDIR:
        return QStringLiteral("%1 não é uma pasta.").arg(pasta);
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para gravar na pasta %1.").arg(pasta);
    case EROFS:
        return QStringLiteral("o disco de %1 é somente leitura.").arg(pasta);
    case ENOSPC:
        return QStringLiteral("o disco está cheio.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário acabou.");
#endif
    case EFBIG:
        return QStringLiteral("o arquivo passaria do tamanho máximo que o sistema permite.");
    case EISDIR:
        return QStringLiteral("%1 é uma pasta.").arg(arquivo);
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco.");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é comprido demais para o sistema.");
    default:
        // O texto do sistema; o Qt traduz alguns.
        return qt_error_string(codigo);
    }
}

QString nomeDeArquivo(QString texto)
{
    for (QChar proibido : QStringLiteral("\\/:*?\"<>|"))
        texto.replace(proibido, QLatin1Char('-'));
    return texto;
}

} // namespace Gravacao
