#include "hospedeiro/arquivosistema.h"

#include "documentos/gravacao.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace ArquivoSistema {

namespace {

constexpr char16_t kPrimeiroEscape = 0xDC80;
constexpr char16_t kUltimoEscape = 0xDCFF;

bool ehEscape(QChar c) { return c.unicode() >= kPrimeiroEscape && c.unicode() <= kUltimoEscape; }

// Comprimento da sequência UTF-8 válida que começa em `i` (0 se não há).
int sequenciaValida(const QByteArray& d, qsizetype i, char32_t* ponto)
{
    const uchar b = uchar(d[i]);
    int n = 0;
    char32_t cp = 0;
    char32_t menor = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 2, cp = b & 0x1F, menor = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, menor = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, menor = 0x10000;
    }
    if (n == 0 || i + n > d.size())
        return 0;
    for (int k = 1; k < n; ++k) {
        const uchar c = uchar(d[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Formas longas, substitutos (o CESU-8) e além do Unicode não são UTF-8.
    if (cp < menor || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *ponto = cp;
    return n;
}

} // namespace

QString nomeDoSistema(const QByteArray& bytes)
{
    QString nome;
    nome.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar b = uchar(bytes[i]);
        char32_t ponto = 0;
        const int n = b < 0x80 ? 1 : sequenciaValida(bytes, i, &ponto);
        if (b < 0x80)
            nome += QChar(b);
        else if (n > 0)
            nome += QStringView(QChar::fromUcs4(ponto));
        else
            nome += QChar(char16_t(0xDC00 + b));
        i += n > 0 ? n : 1;
    }
    return nome;
}

QByteArray nomeParaOSistema(const QString& caminho)
{
    QByteArray bytes;
    bytes.reserve(caminho.size());
    for (qsizetype i = 0; i < caminho.size(); ++i) {
        const QChar c = caminho.at(i);
        if (ehEscape(c))
            bytes += char(c.unicode() - 0xDC00);
        else if (c.isHighSurrogate() && i + 1 < caminho.size() && caminho.at(i + 1).isLowSurrogate())
            bytes += QStringView(caminho).mid(i++, 2).toUtf8();
        else
            bytes += QStringView(&c, 1).toUtf8(); // um substituto perdido sai como U+FFFD
    }
    return bytes;
}

QString paraMostrar(const QString& caminho)
{
    QString texto = caminho;
    for (QChar& c : texto)
        if (ehEscape(c))
            c = QChar::ReplacementCharacter;
    return texto;
}

QString nomeCurto(const QString& caminho) { return paraMostrar(QFileInfo(caminho).fileName()); }

#ifdef Q_OS_LINUX

namespace {

bool falha(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
    return false;
}

QString somenteLeitura() { return QStringLiteral("o arquivo é somente leitura."); }

QByteArray pastaDe(const QByteArray& alvo)
{
    const qsizetype barra = alvo.lastIndexOf('/');
    return barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : alvo.left(barra);
}

// Grava tudo a partir da posição atual; 0 ou o errno da falha.
int escreverTudo(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qint64 resta = bytes.size();
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, size_t(resta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        p += n;
        resta -= n;
    }
    return 0;
}

// Conclui a gravação de `fd` (no disco e fechado); 0 ou o errno.
int concluir(int fd, int codigo)
{
    if (codigo == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        codigo = errno;
    if (::close(fd) != 0 && codigo == 0)
        codigo = errno;
    return codigo;
}

// Temporário novo ao lado do alvo. `modo` 0666 dá as permissões que um
// arquivo novo teria (a umask vale no O_CREAT); 0600 guarda o conteúdo de um
// arquivo existente só para o dono até as permissões dele serem copiadas.
int criarTemporario(const QByteArray& alvo, mode_t modo, QByteArray* nome)
{
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        *nome = alvo + ".salvando-" + QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16);
        const int fd = ::open(nome->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Atributos estendidos (ACL, user.*) que um arquivo novo não herdaria; o
// rótulo do SELinux não conta: o arquivo novo na mesma pasta recebe o mesmo.
bool temAtributosProprios(const QByteArray& alvo)
{
    const ssize_t tamanho = ::listxattr(alvo.constData(), nullptr, 0);
    if (tamanho <= 0)
        return false;
    QByteArray nomes(tamanho, '\0');
    const ssize_t lido = ::listxattr(alvo.constData(), nomes.data(), size_t(nomes.size()));
    for (const QByteArray& nome : nomes.left(std::max<ssize_t>(lido, 0)).split('\0'))
        if (!nome.isEmpty() && nome != "security.selinux")
            return true;
    return false;
}

void sincronizarPasta(const QByteArray& pasta)
{
    const int fd = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Um dispositivo ou FIFO não se troca por um arquivo: recebe os bytes direto.
bool gravarDireto(const QByteArray& alvo, const QByteArray& bytes, const QString& caminho, QString* erro)
{
    const int fd = ::open(alvo.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return falha(erro, motivo(errno, caminho));
    const int codigo = escreverTudo(fd, bytes);
    ::close(fd);
    return codigo == 0 || falha(erro, motivo(codigo, caminho));
}

// Copia por cima do arquivo, que guarda o seu inode (os outros links físicos
// veem o conteúdo novo), o dono e as permissões. Só depois do temporário
// pronto; o espaço é reservado antes de tocar no conteúdo, e numa falha no
// meio o temporário fica, com o conteúdo inteiro.
bool copiarPorCima(const QByteArray& alvo, const QByteArray& temporario, const QByteArray& bytes,
                   const QString& caminho, QString* erro)
{
    const int fd = ::open(alvo.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        const int codigo = errno;
        ::unlink(temporario.constData());
        return falha(erro, codigo == EACCES ? somenteLeitura() : motivo(codigo, caminho));
    }
    const int reserva = ::posix_fallocate(fd, 0, off_t(bytes.size()));
    if (reserva == ENOSPC || reserva == EFBIG || reserva == EDQUOT) {
        ::close(fd);
        ::unlink(temporario.constData());
        return falha(erro, motivo(reserva, caminho));
    }
    int codigo = escreverTudo(fd, bytes);
    if (codigo == 0 && ::ftruncate(fd, off_t(bytes.size())) != 0)
        codigo = errno;
    codigo = concluir(fd, codigo);
    if (codigo != 0)
        return falha(erro, motivo(codigo, caminho)
                               + QStringLiteral(" O arquivo ficou incompleto; o conteúdo inteiro está em %1.")
                                     .arg(paraMostrar(nomeDoSistema(temporario))));
    ::unlink(temporario.constData());
    return true;
}

} // namespace

QString motivo(int codigo, const QString& caminho)
{
    const QFileInfo info(caminho);
    return Gravacao::motivo(codigo, paraMostrar(info.absolutePath()), paraMostrar(info.absoluteFilePath()));
}

QString caminhoReal(const QString& caminho)
{
    if (!caminho.contains(QChar::ReplacementCharacter) || situacao(caminho).existe)
        return caminho;
    const QStringList partes = caminho.split(u'/');
    QStringList feitas;
    for (const QString& parte : partes) {
        QString achada = parte;
        if (parte.contains(QChar::ReplacementCharacter)) {
            const QString pasta = feitas.isEmpty() ? QStringLiteral(".")
                : feitas == QStringList{QString()} ? QStringLiteral("/")
                                                   : feitas.join(u'/');
            int vistas = 0;
            if (DIR* d = ::opendir(nomeParaOSistema(pasta).constData())) {
                while (const dirent* e = ::readdir(d)) {
                    if (QString::fromUtf8(e->d_name) == parte) {
                        achada = nomeDoSistema(QByteArray(e->d_name));
                        ++vistas;
                    }
                }
                ::closedir(d);
            }
            if (vistas != 1) // nenhum, ou ambíguo: fica como o Qt deu
                return caminho;
        }
        feitas << achada;
    }
    return feitas.join(u'/');
}

Situacao situacao(const QString& caminho)
{
    Situacao s;
    struct stat st;
    if (caminho.isEmpty() || ::stat(nomeParaOSistema(caminho).constData(), &st) != 0)
        return s;
    s.existe = true;
    s.arquivoComum = S_ISREG(st.st_mode);
    s.modificado = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    s.tamanho = st.st_size;
    return s;
}

bool abrirParaLer(const QString& caminho, QFile& arquivo, QString* erro)
{
    const int fd = ::open(nomeParaOSistema(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return falha(erro, qt_error_string(errno));
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return falha(erro, arquivo.errorString());
    }
    return true;
}

bool remover(const QString& caminho) { return ::unlink(nomeParaOSistema(caminho).constData()) == 0; }

bool gravar(const QString& caminho, const QByteArray& bytes, QString* erro)
{
    QByteArray alvo = nomeParaOSistema(caminho);
    // Por um link simbólico grava-se no arquivo para onde ele aponta; o link fica.
    if (char* real = ::realpath(alvo.constData(), nullptr)) {
        alvo = real;
        std::free(real);
    }
    struct stat antes;
    const bool existe = ::stat(alvo.constData(), &antes) == 0;
    if (existe && S_ISDIR(antes.st_mode))
        return falha(erro, motivo(EISDIR, caminho));
    // Com os direitos efetivos, os mesmos que a abertura usaria.
    if (existe && ::faccessat(AT_FDCWD, alvo.constData(), W_OK, AT_EACCESS) != 0)
        return falha(erro, errno == EROFS ? motivo(EROFS, caminho) : somenteLeitura());
    if (existe && !S_ISREG(antes.st_mode))
        return gravarDireto(alvo, bytes, caminho, erro);

    QByteArray temporario;
    const int fd = criarTemporario(alvo, existe ? 0600 : 0666, &temporario);
    if (fd < 0)
        return falha(erro, motivo(errno, caminho));
    int codigo = escreverTudo(fd, bytes);
    bool noLugar = false;
    if (codigo == 0 && existe) {
        // Dono antes das permissões: trocar o dono apaga setuid e setgid.
        const bool donoMantido = ::fchown(fd, antes.st_uid, antes.st_gid) == 0;
        ::fchmod(fd, antes.st_mode & 07777);
        noLugar = !donoMantido || antes.st_nlink > 1 || temAtributosProprios(alvo);
    }
    codigo = concluir(fd, codigo);
    if (codigo != 0) {
        ::unlink(temporario.constData());
        return falha(erro, motivo(codigo, caminho));
    }
    if (noLugar)
        return copiarPorCima(alvo, temporario, bytes, caminho, erro);
    if (::rename(temporario.constData(), alvo.constData()) != 0) {
        codigo = errno;
        ::unlink(temporario.constData());
        return falha(erro, motivo(codigo, caminho));
    }
    sincronizarPasta(pastaDe(alvo));
    return true;
}

#else // fora do Linux: os nomes do Qt e o QSaveFile, com o texto do sistema

QString motivo(int codigo, const QString&) { return qt_error_string(codigo); }

QString caminhoReal(const QString& caminho) { return caminho; }

Situacao situacao(const QString& caminho)
{
    const QFileInfo info(caminho);
    Situacao s;
    s.existe = info.exists();
    s.arquivoComum = info.isFile();
    s.modificado = s.existe ? info.lastModified() : QDateTime();
    s.tamanho = s.existe ? info.size() : -1;
    return s;
}

bool abrirParaLer(const QString& caminho, QFile& arquivo, QString* erro)
{
    arquivo.setFileName(caminho);
    if (arquivo.open(QIODevice::ReadOnly))
        return true;
    if (erro)
        *erro = arquivo.errorString();
    return false;
}

bool remover(const QString& caminho) { return QFile::remove(caminho); }

bool gravar(const QString& caminho, const QByteArray& bytes, QString* erro)
{
    QSaveFile f(caminho);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (erro)
        *erro = f.errorString();
    return false;
}

#endif

} // namespace ArquivoSistema
