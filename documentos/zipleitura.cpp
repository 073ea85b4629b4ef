// Leitura de pacotes ZIP na memória: listar, ler e extrair membros. Só o
// diretório central e os cabeçalhos locais são lidos; sem ZIP64, descritores,
// criptografia nem conferência de CRC. Todo deslocamento vindo do arquivo é
// conferido contra o tamanho dos dados antes de ser usado.
//
// Um pacote pode vir de qualquer lugar (um modelo do Word escolhido pelo
// usuário): antes de descomprimir ou gravar qualquer coisa, todos os membros
// a ler são conferidos, e dois membros cujos bytes se sobrepõem recusam o
// pacote (assim um arquivo pequeno não vira milhares de membros grandes); o
// que readZip guarda na memória tem um teto somado; e a extração abre cada
// arquivo sem seguir links simbólicos, nem o da própria pasta de destino.
//
// Dois membros com o mesmo nome recusam o pacote em vez de um apagar o outro,
// também quando o nome só muda em maiúsculas e minúsculas: o OPC dos
// documentos do Office compara nomes de partes sem distinguir caixa (o Word
// e o Excel tomam um pelo outro), e no Windows e no macOS seriam um arquivo só.
#include "zip.h"

#include "inflate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace OdsWriter {

namespace {

constexpr qint64 tamanhoFim = 22;
constexpr qint64 maiorComentario = 65535;
constexpr qint64 tamanhoCentral = 46;
constexpr qint64 tamanhoLocal = 30;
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

// Um membro a ler, já conferido: o cabeçalho central, os bytes como estão no
// arquivo e o trecho do arquivo que ocupa, do cabeçalho local ao fim dos dados.
struct Conferido
{
    Central c;
    QByteArray dados;
    qint64 inicio = 0;
    qint64 fim = 0;
};

// Os bytes do membro; a mensagem de erro se o cabeçalho local não está lá ou
// os dados passam do fim.
bool dadosDoMembro(const QByteArray& zip, Conferido* m, QString* erro)
{
    const Central& c = m->c;
    if (c.local + tamanhoLocal > zip.size() || !temAssinatura(zip, c.local, 3, 4)) {
        *erro = QStringLiteral("entrada do zip corrompida: ") + c.nome;
        return false;
    }
    const qint64 inicio = c.local + tamanhoLocal + le16(zip, c.local + 26) + le16(zip, c.local + 28);
    if (inicio + c.comprimido > zip.size()) {
        *erro = QStringLiteral("entrada do zip truncada: ") + c.nome;
        return false;
    }
    m->dados = QByteArray::fromRawData(zip.constData() + inicio, c.comprimido);
    m->inicio = c.local;
    m->fim = inicio + c.comprimido;
    return true;
}

// Dois membros que dividem bytes (o mesmo cabeçalho local, ou um cabeçalho
// dentro dos dados de outro): a mensagem com os dois nomes, ou vazio.
QString sobreposicao(const QList<Conferido>& membros)
{
    std::vector<qsizetype> ordem(size_t(membros.size()));
    for (qsizetype i = 0; i < membros.size(); ++i)
        ordem[size_t(i)] = i;
    std::stable_sort(ordem.begin(), ordem.end(),
              [&](qsizetype a, qsizetype b) { return membros[a].inicio < membros[b].inicio; });
    qsizetype maisLongo = -1; // o membro que vai mais longe entre os já vistos
    for (qsizetype i : ordem) {
        if (maisLongo >= 0 && membros[i].inicio < membros[maisLongo].fim)
            return QStringLiteral("entradas do zip sobrepostas: %1 e %2")
                .arg(membros[maisLongo].c.nome, membros[i].c.nome);
        if (maisLongo < 0 || membros[i].fim > membros[maisLongo].fim)
            maisLongo = i;
    }
    return {};
}

// A chave de um membro: o nome inteiro na leitura, a parte final na extração
// (que achata as pastas).
using ChaveDoMembro = QString (*)(const QString&);

QString nomeInteiro(const QString& nome) { return nome; }

// Dois membros que dariam no mesmo nome (sem distinguir maiúsculas): a
// mensagem com os nomes, ou vazio.
QString repetido(const QList<Conferido>& membros, ChaveDoMembro chave)
{
    QHash<QString, qsizetype> vistos;
    for (qsizetype i = 0; i < membros.size(); ++i) {
        const QString& nome = membros[i].c.nome;
        const QString dobrado = chave(nome).toCaseFolded();
        const auto onde = vistos.constFind(dobrado);
        if (onde == vistos.cend()) {
            vistos.insert(dobrado, i);
            continue;
        }
        const QString& antes = membros[*onde].c.nome;
        if (antes == nome)
            return QStringLiteral("entrada do zip repetida: ") + nome;
        if (antes.toCaseFolded() == nome.toCaseFolded())
            return QStringLiteral("entradas do zip com o mesmo nome, só com maiúsculas e minúsculas trocadas: %1 e %2")
                .arg(antes, nome);
        return QStringLiteral("entradas do zip iriam para o mesmo arquivo: %1 e %2").arg(antes, nome);
    }
    return {};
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

// Confere o diretório central e, dos membros que `usar` aceita, o cabeçalho
// local, o fim dos dados, a sobreposição e os nomes repetidos (pela `chave`),
// antes de qualquer byte ser descomprimido ou gravado. False se não há
// registro de fim; um pacote quebrado deixa a mensagem em `erro`.
template <class Usar>
bool conferirMembros(const QByteArray& zip, Usar usar, ChaveDoMembro chave, QList<Conferido>* membros, QString* erro)
{
    const bool achou = percorrer(zip, [&](bool ok, const Central& c) {
        if (!ok) {
            *erro = centralCorrompido();
            return false;
        }
        if (!usar(c))
            return true;
        Conferido m{c, {}, 0, 0};
        if (!dadosDoMembro(zip, &m, erro))
            return false;
        membros->append(m);
        return true;
    });
    if (achou && erro->isEmpty())
        *erro = sobreposicao(*membros);
    if (achou && erro->isEmpty())
        *erro = repetido(*membros, chave);
    return achou;
}

QString alemDoTeto(const QString& nome)
{
    return QStringLiteral("conteúdo do zip passa de %1 MiB na memória em ").arg(maximoLidoNaMemoria >> 20) + nome;
}

// Os bytes descomprimidos de um membro, sem passar de `restante` bytes.
bool descomprimir(const Conferido& m, qint64 restante, QByteArray* saida, QString* erro)
{
    const Central& c = m.c;
    if (c.metodo == Armazenado) {
        if (m.dados.size() > restante) {
            *erro = alemDoTeto(c.nome);
            return false;
        }
        *saida = QByteArray(m.dados.constData(), m.dados.size());
        return true;
    }
    if (c.metodo != Deflate) {
        *erro = naoSuportado(c.nome);
        return false;
    }
    if (c.descomprimido == 0) // nada a descomprimir, como o tamanho diz
        return true;
    if (c.descomprimido > restante) {
        *erro = alemDoTeto(c.nome);
        return false;
    }
    // Um tamanho mentiroso não passa do que resta: o fluxo para no teto.
    *saida = Inflate::rawDeflate(m.dados, int(c.descomprimido), int(restante));
    if (saida->isEmpty()) {
        *erro = falhaDescomprimir(c.nome);
        return false;
    }
    return true;
}

QString naoGravou(const QString& destino)
{
    return QStringLiteral("não foi possível gravar ") + destino;
}

QString linkSimbolico(const QString& caminho)
{
    return QStringLiteral("link simbólico no destino, nada gravado através dele: ") + caminho;
}

#ifdef Q_OS_UNIX
// A pasta de destino, aberta na primeira gravação sem seguir um link
// simbólico no seu último nome; os arquivos são abertos relativos a ela, e
// trocar a pasta por um link depois de aberta não muda onde se grava.
struct PastaDestino
{
    QString caminho;
    int fd = -1;
    PastaDestino(const QString& c) : caminho(QDir::cleanPath(c)) {}
    PastaDestino(const PastaDestino&) = delete;
    PastaDestino& operator=(const PastaDestino&) = delete;
    ~PastaDestino()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool abrirPasta(PastaDestino& pasta, const QString& destino, QString* erro)
{
    if (pasta.fd >= 0)
        return true;
    pasta.fd = ::open(QFile::encodeName(pasta.caminho).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (pasta.fd >= 0)
        return true;
    *erro = QFileInfo(pasta.caminho).isSymLink() ? linkSimbolico(pasta.caminho) : naoGravou(destino);
    return false;
}

// Abre o arquivo para gravar sem seguir link simbólico (O_NOFOLLOW) e só se
// for um arquivo comum de um nome só: um link físico levaria os bytes a
// outro nome, um FIFO travaria a gravação (O_NONBLOCK a faz falhar).
bool abrirArquivo(const PastaDestino& pasta, const QString& parte, const QString& destino, QFile* arquivo,
                  QString* erro)
{
    const int fd = ::openat(pasta.fd, QFile::encodeName(parte).constData(),
                            O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        *erro = errno == ELOOP ? linkSimbolico(destino) : naoGravou(destino);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || ::ftruncate(fd, 0) != 0
        || !arquivo->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *erro = naoGravou(destino);
        return false;
    }
    return true;
}

void removerArquivo(const PastaDestino& pasta, const QString& parte, const QString&)
{
    ::unlinkat(pasta.fd, QFile::encodeName(parte).constData(), 0);
}
#else
// Sem openat: confere o link antes de abrir (resta a corrida entre os dois passos).
struct PastaDestino
{
    QString caminho;
    PastaDestino(const QString& c) : caminho(QDir::cleanPath(c)) {}
};

bool abrirPasta(PastaDestino& pasta, const QString& destino, QString* erro)
{
    if (!QFileInfo(pasta.caminho).isSymLink())
        return true;
    *erro = linkSimbolico(pasta.caminho);
    Q_UNUSED(destino);
    return false;
}

bool abrirArquivo(const PastaDestino&, const QString&, const QString& destino, QFile* arquivo, QString* erro)
{
    if (QFileInfo(destino).isSymLink()) {
        *erro = linkSimbolico(destino);
        return false;
    }
    arquivo->setFileName(destino);
    if (!arquivo->open(QIODevice::WriteOnly)) {
        *erro = naoGravou(destino);
        return false;
    }
    return true;
}

void removerArquivo(const PastaDestino&, const QString&, const QString& destino)
{
    QFile::remove(destino);
}
#endif

// Grava um membro já conferido na pasta; um arquivo pela metade é removido.
bool gravarMembro(PastaDestino& pasta, const Conferido& m, const QString& parte, const QString& destino,
                  QString* erro)
{
    const Central& c = m.c;
    if (c.metodo != Armazenado && c.metodo != Deflate) {
        *erro = naoSuportado(c.nome);
        return false;
    }
    if (!abrirPasta(pasta, destino, erro))
        return false;
    QFile arquivo;
    if (!abrirArquivo(pasta, parte, destino, &arquivo, erro))
        return false;
    bool falhouGravar = false;
    const Inflate::Sink gravar = [&](const char* pedaco, qint64 n) {
        falhouGravar = arquivo.write(pedaco, n) != n;
        return !falhouGravar;
    };
    const bool ok = c.metodo == Armazenado ? gravar(m.dados.constData(), m.dados.size())
                                           : Inflate::rawDeflateToSink(m.dados, gravar, maximoExtraido);
    if (!ok) {
        *erro = falhouGravar ? naoGravou(destino) : falhaDescomprimir(c.nome);
        arquivo.close();
        removerArquivo(pasta, parte, destino); // um arquivo pela metade seria tomado por inteiro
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
    QList<Conferido> conferidos;
    QString erro;
    if (!conferirMembros(zip, [](const Central&) { return true; }, nomeInteiro, &conferidos, &erro))
        erro = QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)");
    QList<QPair<QString, QByteArray>> membros;
    qint64 naMemoria = 0;
    for (qsizetype i = 0; i < conferidos.size() && erro.isEmpty(); ++i) {
        QByteArray saida;
        if (descomprimir(conferidos[i], maximoLidoNaMemoria - naMemoria, &saida, &erro)) {
            naMemoria += saida.size();
            membros.append({conferidos[i].c.nome, saida});
        }
    }
    if (!erro.isEmpty()) {
        definir(error, erro);
        return {};
    }
    return membros;
}

bool extractZipToDir(const QByteArray& zip, const QString& dir, const std::function<bool(const QString&)>& filter,
                     QStringList* writtenFiles, QString* error)
{
    // Só a parte final do nome: pastas do pacote são achatadas e nenhum
    // membro sai da pasta de destino.
    const auto aGravar = [&](const Central& c) {
        return !semArquivo(parteArquivo(c.nome)) && (!filter || filter(c.nome));
    };
    QList<Conferido> conferidos;
    QString erro;
    if (!conferirMembros(zip, aGravar, parteArquivo, &conferidos, &erro))
        erro = QStringLiteral("arquivo .zip inválido (sem diretório central)");
    PastaDestino pasta(dir);
    for (qsizetype i = 0; i < conferidos.size() && erro.isEmpty(); ++i) {
        const QString parte = parteArquivo(conferidos[i].c.nome);
        const QString destino = dir + u'/' + parte;
        if (gravarMembro(pasta, conferidos[i], parte, destino, &erro) && writtenFiles)
            writtenFiles->append(destino);
    }
    if (!erro.isEmpty()) {
        definir(error, erro);
        return false;
    }
    return true;
}

} // namespace OdsWriter
