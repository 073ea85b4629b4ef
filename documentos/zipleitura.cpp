// Leitura de pacotes ZIP na memória: listar, ler e extrair membros. Só o
// diretório central e os cabeçalhos locais são lidos; sem ZIP64, descritores,
// criptografia nem conferência de CRC. Todo deslocamento vindo do arquivo é
// conferido contra o tamanho dos dados antes de ser usado.
#include "zip.h"

#include "inflate.h"

#include <QFile>

#include <algorithm>

namespace OdsWriter {

namespace {

constexpr qint64 tamanhoFim = 22;
constexpr qint64 maiorComentario = 65535;
constexpr qint64 tamanhoCentral = 46;
constexpr qint64 tamanhoLocal = 30;
constexpr int maximoNaMemoria = 268435456; // 256 MiB
constexpr qint64 maximoExtraido = Q_INT64_C(8589934592); // 8 GiB

enum Metodo { Armazenado = 0, Deflate = 8 };

quint32 le16(const QByteArray& d, qint64 pos)
{
    return uchar(d[pos]) | (uchar(d[pos + 1]) << 8);
}

quint32 le32(const QByteArray& d, qint64 pos)
{
    return le16(d, pos) | (le16(d, pos + 2) << 16);
}

bool temAssinatura(const QByteArray& d, qint64 pos, char tipoA, char tipoB)
{
    return d[pos] == 'P' && d[pos + 1] == 'K' && d[pos + 2] == tipoA && d[pos + 3] == tipoB;
}

// Registro de fim do diretório central, procurado de trás para frente sobre
// o maior comentário possível; -1 se não há.
qint64 acharFim(const QByteArray& zip)
{
    const qint64 ultimo = zip.size() - tamanhoFim;
    const qint64 primeiro = std::max<qint64>(0, ultimo - maiorComentario);
    for (qint64 pos = ultimo; pos >= primeiro; --pos)
        if (temAssinatura(zip, pos, 5, 6))
            return pos;
    return -1;
}

// Um cabeçalho do diretório central, já conferido contra os dados.
struct Central
{
    quint32 metodo = 0;
    qint64 comprimido = 0;
    qint64 descomprimido = 0;
    qint64 local = 0;
    qint64 tamanho = 0; // do cabeçalho inteiro, com nome, extra e comentário
    QString nome;
};

bool lerCentral(const QByteArray& zip, qint64 pos, Central* c)
{
    if (pos < 0 || pos + tamanhoCentral > zip.size() || !temAssinatura(zip, pos, 1, 2))
        return false;
    const qint64 tamNome = le16(zip, pos + 28);
    if (pos + tamanhoCentral + tamNome > zip.size())
        return false;
    c->metodo = le16(zip, pos + 10);
    c->comprimido = le32(zip, pos + 20);
    c->descomprimido = le32(zip, pos + 24);
    c->local = le32(zip, pos + 42);
    c->tamanho = tamanhoCentral + tamNome + le16(zip, pos + 30) + le16(zip, pos + 32);
    c->nome = QString::fromUtf8(zip.constData() + pos + tamanhoCentral, tamNome);
    return true;
}

// Percorre o diretório central; `visitar` devolve false para parar.
// Devolve false se não há registro de fim.
template <class Visita>
bool percorrer(const QByteArray& zip, Visita visitar)
{
    const qint64 fim = acharFim(zip);
    if (fim < 0)
        return false;
    const quint32 total = le16(zip, fim + 10);
    qint64 pos = le32(zip, fim + 16);
    for (quint32 i = 0; i < total; ++i) {
        Central c;
        const bool ok = lerCentral(zip, pos, &c);
        if (!visitar(ok, c))
            break;
        pos += c.tamanho;
    }
    return true;
}

// Os bytes do membro como estão no arquivo; a mensagem de erro se o cabeçalho
// local não está lá ou os dados passam do fim.
bool dadosDoMembro(const QByteArray& zip, const Central& c, QByteArray* dados, QString* erro)
{
    if (c.local + tamanhoLocal > zip.size() || !temAssinatura(zip, c.local, 3, 4)) {
        *erro = QStringLiteral("entrada do zip corrompida: ") + c.nome;
        return false;
    }
    const qint64 inicio = c.local + tamanhoLocal + le16(zip, c.local + 26) + le16(zip, c.local + 28);
    if (inicio + c.comprimido > zip.size()) {
        *erro = QStringLiteral("entrada do zip truncada: ") + c.nome;
        return false;
    }
    *dados = QByteArray::fromRawData(zip.constData() + inicio, c.comprimido);
    return true;
}

QString naoSuportado(const QString& nome)
{
    return QStringLiteral("método de compressão não suportado em ") + nome;
}

QString falhaDescomprimir(const QString& nome)
{
    return QStringLiteral("falha ao descomprimir: ") + nome;
}

QString centralCorrompido()
{
    return QStringLiteral("diretório central corrompido");
}

void definir(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

// Parte do nome depois da última barra, aceitando "/" e "\" de qualquer sistema.
QString parteArquivo(const QString& nome)
{
    const qsizetype barra = std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\'));
    return nome.mid(barra + 1);
}

// Pastas, nomes vazios, "." e "..": nada a gravar dentro da pasta de destino.
// Um NUL no nome cortaria o caminho no sistema e o arquivo sairia com outro nome.
bool semArquivo(const QString& parte)
{
    return parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..")
        || parte.contains(QChar(u'\0'));
}

// Grava um membro já conferido; o erro vai para `erro`.
bool gravarMembro(const Central& c, const QByteArray& dados, const QString& destino, QString* erro)
{
    if (c.metodo != Armazenado && c.metodo != Deflate) {
        *erro = naoSuportado(c.nome);
        return false;
    }
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        *erro = QStringLiteral("não foi possível gravar ") + destino;
        return false;
    }
    if (c.metodo == Armazenado) {
        if (arquivo.write(dados) != dados.size()) {
            *erro = QStringLiteral("não foi possível gravar ") + destino;
            return false;
        }
        return true;
    }
    bool falhouGravar = false;
    const Inflate::Sink gravar = [&](const char* pedaco, qint64 n) {
        falhouGravar = arquivo.write(pedaco, n) != n;
        return !falhouGravar;
    };
    if (!Inflate::rawDeflateToSink(dados, gravar, maximoExtraido)) {
        *erro = falhouGravar ? QStringLiteral("não foi possível gravar ") + destino : falhaDescomprimir(c.nome);
        arquivo.remove(); // um arquivo pela metade seria tomado por inteiro
        return false;
    }
    return true;
}

} // namespace

QStringList zipEntryNames(const QByteArray& zip)
{
    QStringList nomes;
    percorrer(zip, [&](bool ok, const Central& c) {
        if (ok)
            nomes.append(c.nome);
        return ok;
    });
    return nomes;
}

QList<QPair<QString, QByteArray>> readZip(const QByteArray& zip, QString* error)
{
    QList<QPair<QString, QByteArray>> membros;
    QString erro;
    const bool achou = percorrer(zip, [&](bool ok, const Central& c) {
        if (!ok) {
            erro = centralCorrompido();
            return false;
        }
        QByteArray dados;
        if (!dadosDoMembro(zip, c, &dados, &erro))
            return false;
        if (c.metodo == Armazenado) {
            membros.append({c.nome, QByteArray(dados.constData(), dados.size())});
        } else if (c.metodo == Deflate) {
            QByteArray saida;
            if (c.descomprimido != 0) {
                saida = Inflate::rawDeflate(dados, int(std::min<qint64>(c.descomprimido, maximoNaMemoria)),
                                            maximoNaMemoria);
                if (saida.isEmpty()) {
                    erro = falhaDescomprimir(c.nome);
                    return false;
                }
            }
            membros.append({c.nome, saida});
        } else {
            erro = naoSuportado(c.nome);
            return false;
        }
        return true;
    });
    if (!achou)
        erro = QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)");
    if (!erro.isEmpty()) {
        definir(error, erro);
        return {};
    }
    return membros;
}

bool extractZipToDir(const QByteArray& zip, const QString& dir, const std::function<bool(const QString&)>& filter,
                     QStringList* writtenFiles, QString* error)
{
    QString erro;
    const bool achou = percorrer(zip, [&](bool ok, const Central& c) {
        if (!ok) {
            erro = centralCorrompido();
            return false;
        }
        // Só a parte final do nome: pastas do pacote são achatadas e nenhum
        // membro sai da pasta de destino.
        const QString parte = parteArquivo(c.nome);
        if (semArquivo(parte) || (filter && !filter(c.nome)))
            return true;
        QByteArray dados;
        if (!dadosDoMembro(zip, c, &dados, &erro))
            return false;
        const QString destino = dir + u'/' + parte;
        if (!gravarMembro(c, dados, destino, &erro))
            return false;
        if (writtenFiles)
            writtenFiles->append(destino);
        return true;
    });
    if (!achou)
        erro = QStringLiteral("arquivo .zip inválido (sem diretório central)");
    if (!erro.isEmpty()) {
        definir(error, erro);
        return false;
    }
    return true;
}

} // namespace OdsWriter
