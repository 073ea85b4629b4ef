// Gravação de pacotes ZIP com membros armazenados (método 0), como os
// documentos do Office pedem: cabeçalhos locais, diretório central e registro
// final, sem descritores, extras, comentários nem ZIP64. Os bytes vão direto
// para um arquivo temporário, sem montar o pacote na memória, e ele só entra
// no lugar do antigo quando foi todo gravado.
#include "odswriter.h"
#include "textoxml.h"
#include "zip_p.h"

#include <QDateTime>
#include <QtEndian>

#include <cstring>

// Dobras do CRC com PCLMULQDQ: só x86-64, escolhidas em tempo de execução.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MORVANE_CRC_CLMUL 1
#include <immintrin.h>
#endif

namespace OdsWriter {

// Tabela do CRC-32 e mais 15 derivadas dela, para processar 16 bytes por
// passo (slicing-by-16) onde não há dobras: o resultado é o do algoritmo byte a byte.
static quint32 crc32Table[16][256];
static bool crc32TableReady = false;

static void prepararTabelaCrc()
{
    if (crc32TableReady)
        return;
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        crc32Table[0][i] = c;
    }
    for (int t = 1; t < 16; ++t)
        for (int i = 0; i < 256; ++i)
            crc32Table[t][i] = (crc32Table[t - 1][i] >> 8) ^ crc32Table[0][crc32Table[t - 1][i] & 0xFF];
    crc32TableReady = true;
}

static inline quint32 lerLe32(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    v = qFromLittleEndian(v);
#endif
    return v;
}

#ifdef MORVANE_CRC_CLMUL
// CRC-32 por dobras com multiplicação sem vai-um (PCLMULQDQ): quatro blocos de
// 16 bytes dobrados em paralelo a cada 64 bytes, depois um bloco por vez,
// redução de 128 para 64 bits e redução de Barrett para 32. As constantes são
// potências de x módulo o polinômio 0x104C11DB7, na forma refletida. Recebe o
// estado já invertido; `tamanho` >= 64 e múltiplo de 16.
#define MORVANE_ALVO_CLMUL __attribute__((target("pclmul,sse4.1")))

MORVANE_ALVO_CLMUL static inline __m128i ler(const uchar* q)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// Leva x 128 bits adiante (k = x^(n+64) e x^n mod P) e soma o bloco seguinte.
MORVANE_ALVO_CLMUL static inline __m128i dobrar(__m128i x, __m128i k, __m128i proximo)
{
    const __m128i baixo = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i alto = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(alto, baixo), proximo);
}

MORVANE_ALVO_CLMUL static quint32 crc32Dobras(const uchar* p, qint64 tamanho, quint32 crc)
{
    __m128i x1 = _mm_xor_si128(ler(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = ler(p + 16), x3 = ler(p + 32), x4 = ler(p + 48);
    p += 64;
    tamanho -= 64;
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    while (tamanho >= 64) {
        x1 = dobrar(x1, k1k2, ler(p));
        x2 = dobrar(x2, k1k2, ler(p + 16));
        x3 = dobrar(x3, k1k2, ler(p + 32));
        x4 = dobrar(x4, k1k2, ler(p + 48));
        p += 64;
        tamanho -= 64;
    }
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    x1 = dobrar(x1, k3k4, x2);
    x1 = dobrar(x1, k3k4, x3);
    x1 = dobrar(x1, k3k4, x4);
    while (tamanho >= 16) {
        x1 = dobrar(x1, k3k4, ler(p));
        p += 16;
        tamanho -= 16;
    }
    // 128 -> 64 bits.
    const __m128i mascara = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mascara), k5, 0x00), x2);
    // Barrett: 64 -> 32 bits.
    const __m128i poli = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, mascara), poli, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, mascara), poli, 0x00);
    return quint32(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

static bool temDobras()
{
    static const bool tem = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return tem;
}
#endif

quint32 crc32(const char* dados, qint64 tamanho, quint32 crc)
{
    prepararTabelaCrc();
    const auto& T = crc32Table;
    auto p = reinterpret_cast<const uchar*>(dados);
    crc = ~crc;
#ifdef MORVANE_CRC_CLMUL
    if (tamanho >= 64 && temDobras()) {
        const qint64 bloco = tamanho & ~qint64(15);
        crc = crc32Dobras(p, bloco, crc);
        p += bloco;
        tamanho -= bloco;
    }
#endif
    while (tamanho >= 16) {
        const quint32 a = lerLe32(p) ^ crc, b = lerLe32(p + 4), c = lerLe32(p + 8), d = lerLe32(p + 12);
        crc = T[15][a & 0xFF] ^ T[14][(a >> 8) & 0xFF] ^ T[13][(a >> 16) & 0xFF] ^ T[12][a >> 24]
            ^ T[11][b & 0xFF] ^ T[10][(b >> 8) & 0xFF] ^ T[9][(b >> 16) & 0xFF] ^ T[8][b >> 24]
            ^ T[7][c & 0xFF] ^ T[6][(c >> 8) & 0xFF] ^ T[5][(c >> 16) & 0xFF] ^ T[4][c >> 24]
            ^ T[3][d & 0xFF] ^ T[2][(d >> 8) & 0xFF] ^ T[1][(d >> 16) & 0xFF] ^ T[0][d >> 24];
        p += 16;
        tamanho -= 16;
    }
    while (tamanho-- > 0)
        crc = T[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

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
    : arquivo(caminho)
{
}

bool GravadorZip::abrir(QString* erro)
{
    if (!arquivo.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar o arquivo: %1").arg(arquivo.errorString());
        return false;
    }
    dos = carimboAgora();
    return true;
}

void GravadorZip::gravar(const char* dados, qint64 tamanho)
{
    if (falhou || tamanho <= 0)
        return;
    if (arquivo.write(dados, tamanho) != tamanho)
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
    if (falhou || !arquivo.seek(m.inicio + 14) || arquivo.write(campos, sizeof campos) != qint64(sizeof campos)
        || !arquivo.seek(posicao))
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
        arquivo.cancelWriting();
        if (erro)
            *erro = mensagemLimiteZip();
        return false;
    }
    const qint64 inicioCentral = posicao;
    for (const Membro& m : membros)
        gravarCentral(m);
    gravarFim(inicioCentral);
    if (falhou || !arquivo.commit()) {
        arquivo.cancelWriting();
        if (erro)
            *erro = QStringLiteral("Falha ao gravar o conteúdo do arquivo.");
        return false;
    }
    return true;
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
