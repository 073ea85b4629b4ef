// Gravação de pacotes ZIP com membros armazenados (método 0), como os
// documentos do Office pedem: cabeçalhos locais, diretório central e registro
// final, sem descritores, extras, comentários nem ZIP64. Os bytes vão direto
// para um arquivo temporário, sem montar o pacote na memória, e ele só entra
// no lugar do antigo quando foi todo gravado.
#include "zip.h"
#include "zip_p.h"

#include "crc32.h"
#include "gravacao.h"
#include "textoxml.h"

#include <QDateTime>
#include <QtEndian>


namespace OdsWriter {

QString mensagemLimiteZip()
{
    return QStringLiteral("O pacote passa dos limites do formato ZIP "
                          "(4 GiB no total e 65.535 membros).");
}

static void poe16(char*& p, quint32 v)
{
    qToLittleEndian(quint16(v), p);
    p += 2;
}

static void poe32(char*& p, quint32 v)
{
    qToLittleEndian(v, p);
    p += 4;
}

// O DOS guarda segundos em passos de dois.
static GravadorZip::Carimbo carimboAgora()
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime t = agora.time();
    const QDate d = agora.date();
    return {quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)),
            quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day())};
}

GravadorZip::GravadorZip(const QString& caminho)
    : destino(caminho)
{
}

bool GravadorZip::abrir(QString* erro)
{
    if (!Gravacao::abrir(destino, erro))
        return false;
    dos = carimboAgora();
    return true;
}

void GravadorZip::gravar(const char* dados, qint64 tamanho)
{
    if (falhou || tamanho <= 0)
        return;
    if (!Gravacao::gravar(destino, dados, tamanho))
        falhou = true;
    posicao += tamanho;
}

// O trecho igual nos dois cabeçalhos: flags e método zero (armazenado), hora,
// data, CRC, os dois tamanhos iguais, tamanho do nome e extra vazio.
void GravadorZip::poeComum(char*& p, const Membro& m) const
{
    poe16(p, 0);
    poe16(p, 0);
    poe16(p, dos.hora);
    poe16(p, dos.data);
    poe32(p, m.crc);
    poe32(p, quint32(m.tamanho));
    poe32(p, quint32(m.tamanho));
    poe16(p, quint32(m.nome.size()));
    poe16(p, 0);
}

// Cabeçalho local (30 bytes) + nome.
void GravadorZip::gravarLocal(const Membro& m)
{
    char cab[30];
    char* p = cab;
    poe32(p, 0x04034B50);
    poe16(p, 20);
    poeComum(p, m);
    gravar(cab, sizeof cab);
    gravar(m.nome.constData(), m.nome.size());
}

// Cabeçalho do diretório central (46 bytes) + nome.
void GravadorZip::gravarCentral(const Membro& m)
{
    char cab[46];
    char* p = cab;
    poe32(p, 0x02014B50);
    poe16(p, 20);
    poe16(p, 20);
    poeComum(p, m);
    poe16(p, 0);
    poe16(p, 0);
    poe16(p, 0);
    poe32(p, 0);
    poe32(p, quint32(m.inicio));
    gravar(cab, sizeof cab);
    gravar(m.nome.constData(), m.nome.size());
}

// Registro de fim do diretório central (22 bytes).
void GravadorZip::gravarFim(qint64 inicioCentral)
{
    char fim[22];
    char* p = fim;
    poe32(p, 0x06054B50);
    poe16(p, 0);
    poe16(p, 0);
    poe16(p, quint32(membros.size()));
    poe16(p, quint32(membros.size()));
    poe32(p, quint32(posicao - inicioCentral));
    poe32(p, quint32(inicioCentral));
    poe16(p, 0);
    gravar(fim, sizeof fim);
}

quint32 GravadorZip::membro(const QString& nome, const QByteArray& dados)
{
    membros.append({nome.toUtf8(), posicao, crc32(dados.constData(), dados.size()), dados.size()});
    gravarLocal(membros.last());
    gravar(dados.constData(), dados.size());
    return membros.last().crc;
}

void GravadorZip::abrirMembro(const QString& nome)
{
    membros.append({nome.toUtf8(), posicao, 0, 0});
    gravarLocal(membros.last());
}

void GravadorZip::escrever(const char* dados, qint64 tamanho)
{
    Membro& m = membros.last();
    m.crc = crc32(dados, tamanho, m.crc);
    m.tamanho += tamanho;
    gravar(dados, tamanho);
}

// Unidades de texto convertidas por vez: o pedaço em UTF-8 fica em 48 KiB.
static constexpr qsizetype unidadesPorPedaco = 16 * 1024;

void GravadorZip::escreverTexto(QStringView texto)
{
    if (!utf8)
        utf8.reset(new char[3 * unidadesPorPedaco]);
    while (!texto.isEmpty()) {
        qsizetype n = qMin(texto.size(), unidadesPorPedaco);
        if (n < texto.size() && QChar::isHighSurrogate(texto.at(n - 1).unicode()))
            --n; // o par substituto fica inteiro no próximo pedaço
        escrever(utf8.get(), TextoXml::utf8SemProibidos(texto.first(n), utf8.get()));
        texto = texto.sliced(n);
    }
}

// O CRC e os tamanhos só se conhecem agora: volta ao cabeçalho local e os põe.
void GravadorZip::fecharMembro()
{
    const Membro& m = membros.last();
    char campos[12];
    char* p = campos;
    poe32(p, m.crc);
    poe32(p, quint32(m.tamanho));
    poe32(p, quint32(m.tamanho));
    if (falhou || !destino.arquivo.seek(m.inicio + 14) || !Gravacao::gravar(destino, campos, sizeof campos)
        || !destino.arquivo.seek(posicao))
        falhou = true;
}

// Sem ZIP64 só cabem 65.535 membros, nomes de até 65.535 bytes e
// deslocamentos e tamanhos de 32 bits; acima disso o pacote sairia corrompido.
bool GravadorZip::cabeNoZip() const
{
    if (membros.size() > 0xFFFF)
        return false;
    qint64 central = 22;
    for (const Membro& m : membros) {
        if (m.nome.size() > 0xFFFF)
            return false;
        central += 46 + m.nome.size();
    }
    return posicao + central <= qint64(0xFFFFFFFF);
}

bool GravadorZip::concluir(QString* erro)
{
    if (!cabeNoZip()) {
        destino.arquivo.cancelWriting();
        if (erro)
            *erro = mensagemLimiteZip();
        return false;
    }
    const qint64 inicioCentral = posicao;
    for (const Membro& m : membros)
        gravarCentral(m);
    gravarFim(inicioCentral);
    return Gravacao::concluir(destino, falhou, erro);
}

bool writeEntries(const QString& path, QList<ZipEntry>& entries, QString* error)
{
    // Tamanhos conhecidos de antemão: o limite se confere antes de abrir o arquivo.
    qint64 total = 22;
    bool nomeLongo = false;
    for (const ZipEntry& e : entries) {
        const qint64 nome = e.name.toUtf8().size();
        nomeLongo |= nome > 0xFFFF;
        total += 30 + 46 + 2 * nome + e.data.size();
    }
    if (entries.size() > 0xFFFF || nomeLongo || total > qint64(0xFFFFFFFF)) {
        if (error)
            *error = mensagemLimiteZip();
        return false;
    }
    GravadorZip zip(path);
    if (!zip.abrir(error))
        return false;
    for (ZipEntry& e : entries) {
        e.localHeaderOffset = quint32(zip.posicaoAtual());
        e.crc = zip.membro(e.name, e.data);
    }
    return zip.concluir(error);
}

bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries, QString* error)
{
    static const QString mimetype = QStringLiteral("mimetype");
    QList<ZipEntry> lista;
    lista.reserve(entries.size());
    for (const auto& par : entries)
        if (par.first == mimetype)
            lista.append({par.first, par.second});
    for (const auto& par : entries)
        if (par.first != mimetype)
            lista.append({par.first, par.second});
    return writeEntries(path, lista, error);
}

} // namespace OdsWriter
