// Arquivos pelos bytes do nome: o QFile e o QDir não acham nem listam nomes
// que não são UTF-8, e os testes da gravação precisam deles.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace BytesDoDisco {

inline QByteArray ler(const QByteArray& nome)
{
    QByteArray bytes;
    const int fd = ::open(nome.constData(), O_RDONLY);
    char bloco[65536];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, bloco, sizeof bloco)) > 0;)
        bytes.append(bloco, n);
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

inline bool gravar(const QByteArray& nome, const QByteArray& bytes)
{
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Os nomes da pasta em bytes, ocultos também (um temporário que sobrou aparece).
inline QList<QByteArray> nomesEm(const QByteArray& pasta)
{
    QList<QByteArray> nomes;
    if (DIR* d = ::opendir(pasta.constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                nomes << QByteArray(e->d_name);
        ::closedir(d);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

inline QList<QByteArray> nomesEm(const QString& pasta) { return nomesEm(QFile::encodeName(pasta)); }

} // namespace BytesDoDisco
