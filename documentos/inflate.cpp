// Decodificador DEFLATE cru (RFC 1951): blocos armazenados, Huffman fixo e
// Huffman dinâmico.
//
// Os códigos de Huffman são lidos por tabela: os primeiros bits (10 para
// literais/comprimentos, 8 para distâncias) indexam a tabela raiz; códigos
// mais longos apontam para uma subtabela. Cada entrada já traz a base do
// comprimento ou da distância e quantos bits extras seguem. Os bits de entrada
// ficam num acumulador de 64 bits, recarregado 8 bytes por vez enquanto há
// folga na entrada e byte a byte perto do fim (com zeros depois do fim,
// contados para saber se a decodificação passou do último bit de verdade).
// A saída é escrita por ponteiro: longe do fim do buffer as cópias vão de 8
// em 8 bytes e podem transbordar alguns bytes sobre a folga; perto do fim tudo
// é conferido byte a byte.
#include "inflate.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Inflate {

namespace {

// Uma entrada de tabela de decodificação (4 bytes).
struct Entrada
{
    uint16_t valor; // literal, base do comprimento/distância ou início da subtabela
    uint8_t bits;   // bits que o código ocupa (na subtabela, além dos da raiz)
    uint8_t tipo;   // um dos tipos abaixo | bits extras (ou bits da subtabela)
};

enum : uint8_t {
    Invalido = 0x00,
    Literal = 0x10,
    ComBase = 0x20, // comprimento ou distância: base + bits extras
    FimBloco = 0x40,
    Subtabela = 0x80,
};
constexpr uint8_t mascaraExtra = 0x0F;

constexpr int raizLitComp = 10;
constexpr int raizDist = 8;
constexpr int raizCodigos = 7;
// Bem acima do pior caso de códigos válidos (1332 e 592 entradas).
constexpr int capLitComp = 2048;
constexpr int capDist = 1024;
constexpr int capCodigos = 1 << raizCodigos;

constexpr int maxLitComp = 286;
constexpr int maxDist = 30;

constexpr uint16_t baseComprimento[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t extraComprimento[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t baseDistancia[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t extraDistancia[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

Entrada modeloLitComp(int s)
{
    if (s < 256)
        return {uint16_t(s), 0, Literal};
    if (s == 256)
        return {0, 0, FimBloco};
    if (s < 257 + 29)
        return {baseComprimento[s - 257], 0, uint8_t(ComBase | extraComprimento[s - 257])};
    return {0, 0, Invalido}; // 286 e 287 existem no código fixo mas não valem
}

Entrada modeloDist(int s)
{
    if (s < 30)
        return {baseDistancia[s], 0, uint8_t(ComBase | extraDistancia[s])};
    return {0, 0, Invalido};
}

Entrada modeloCodigo(int s)
{
    return {uint16_t(s), 0, Literal};
}

uint32_t inverterBits(uint32_t codigo, int n)
{
    uint32_t r = 0;
    for (int i = 0; i < n; ++i, codigo >>= 1)
        r = (r << 1) | (codigo & 1);
    return r;
}

// Monta a tabela de um código canônico a partir dos comprimentos (0 a 15).
// Conjuntos sobrecarregados são recusados; incompletos só quando o código é
// um único símbolo de 1 bit (como o zlib aceita). Entradas que nenhum código
// alcança ficam inválidas e falham ao serem usadas.
template <class Modelo>
bool montarTabela(const uint8_t* comps, int n, Modelo modelo, int raiz, bool aceitaIncompleto, Entrada* tabela,
                  int capacidade)
{
    int conta[16] = {};
    for (int i = 0; i < n; ++i)
        ++conta[comps[i]];
    conta[0] = 0;
    int maior = 0;
    for (int c = 15; c > 0 && maior == 0; --c)
        if (conta[c])
            maior = c;
    const int tamRaiz = 1 << raiz;
    std::fill(tabela, tabela + tamRaiz, Entrada{0, 0, Invalido});
    if (maior == 0)
        return true;

    int sobra = 1;
    for (int c = 1; c <= 15; ++c) {
        sobra = (sobra << 1) - conta[c];
        if (sobra < 0)
            return false;
    }
    if (sobra > 0 && !(aceitaIncompleto && maior == 1))
        return false;

    uint32_t proximo[16] = {};
    uint32_t codigo = 0;
    for (int c = 1; c <= 15; ++c) {
        codigo = (codigo + conta[c - 1]) << 1;
        proximo[c] = codigo;
    }

    // Primeira passada: tamanho de cada subtabela (o código mais longo do prefixo).
    uint8_t bitsSub[1 << raizLitComp] = {};
    if (maior > raiz) {
        uint32_t p[16];
        std::memcpy(p, proximo, sizeof p);
        for (int s = 0; s < n; ++s) {
            const int c = comps[s];
            if (c == 0)
                continue;
            const uint32_t cod = p[c]++;
            if (c > raiz) {
                const uint32_t prefixo = inverterBits(cod, c) & (tamRaiz - 1);
                bitsSub[prefixo] = uint8_t(std::max<int>(bitsSub[prefixo], c - raiz));
            }
        }
        int pos = tamRaiz;
        for (int prefixo = 0; prefixo < tamRaiz; ++prefixo) {
            if (!bitsSub[prefixo])
                continue;
            const int tam = 1 << bitsSub[prefixo];
            if (pos + tam > capacidade)
                return false;
            tabela[prefixo] = {uint16_t(pos), uint8_t(raiz), uint8_t(Subtabela | bitsSub[prefixo])};
            std::fill(tabela + pos, tabela + pos + tam, Entrada{0, 0, Invalido});
            pos += tam;
        }
    }

    // Segunda passada: cada código ocupa todas as entradas que começam por ele.
    for (int s = 0; s < n; ++s) {
        const int c = comps[s];
        if (c == 0)
            continue;
        const uint32_t invertido = inverterBits(proximo[c]++, c);
        Entrada e = modelo(s);
        if (c <= raiz) {
            e.bits = uint8_t(c);
            for (uint32_t i = invertido; i < uint32_t(tamRaiz); i += 1u << c)
                tabela[i] = e;
        } else {
            const Entrada& ponte = tabela[invertido & (tamRaiz - 1)];
            const int sub = ponte.tipo & mascaraExtra;
            e.bits = uint8_t(c - raiz);
            for (uint32_t i = invertido >> raiz; i < (1u << sub); i += 1u << (c - raiz))
                tabela[ponte.valor + i] = e;
        }
    }
    return true;
}

struct TabelasFixas
{
    Entrada litComp[capLitComp];
    Entrada dist[capDist];
};

// Construídas uma vez por processo, no primeiro uso.
const TabelasFixas& tabelasFixas()
{
    static const TabelasFixas* t = [] {
        static TabelasFixas tab;
        uint8_t comps[288];
        std::fill(comps, comps + 144, 8);
        std::fill(comps + 144, comps + 256, 9);
        std::fill(comps + 256, comps + 280, 7);
        std::fill(comps + 280, comps + 288, 8);
        montarTabela(comps, 288, modeloLitComp, raizLitComp, false, tab.litComp, capLitComp);
        std::fill(comps, comps + 32, 5);
        montarTabela(comps, 32, modeloDist, raizDist, false, tab.dist, capDist);
        return &tab;
    }();
    return *t;
}

inline uint64_t lerLe64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
}

// Acumulador de bits, o menos significativo primeiro.
struct Bits
{
    const uint8_t* p;
    const uint8_t* fim;
    uint64_t buf = 0;
    unsigned n = 0;     // bits válidos em buf (os de cima podem repetir o próximo byte)
    unsigned zeros = 0; // bytes zero postos depois do fim da entrada

    // Pelo menos 56 bits; exige 8 bytes de entrada.
    inline void encherRapido()
    {
        buf |= lerLe64(p) << n;
        p += (63 - n) >> 3;
        n |= 56;
    }

    inline void encher()
    {
        if (fim - p >= 8) {
            encherRapido();
            return;
        }
        while (n <= 56) {
            if (p < fim)
                buf |= uint64_t(*p++) << n;
            else
                ++zeros;
            n += 8;
        }
    }

    // Os zeros postos ficam no alto do acumulador: se foram lidos, a entrada acabou antes.
    bool passouDoFim() const { return 8u * zeros > n; }

    inline uint32_t tirar(unsigned k)
    {
        const uint32_t v = uint32_t(buf & ((uint64_t(1) << k) - 1));
        buf >>= k;
        n -= k;
        return v;
    }
};

inline Entrada decodificar(const Entrada* tabela, int raiz, Bits& b)
{
    Entrada e = tabela[b.buf & ((1u << raiz) - 1)];
    if (e.tipo & Subtabela) {
        b.buf >>= raiz;
        b.n -= raiz;
        e = tabela[e.valor + (b.buf & ((1u << (e.tipo & mascaraExtra)) - 1))];
    }
    b.buf >>= e.bits;
    b.n -= e.bits;
    return e;
}

// Folga pedida pelo caminho rápido: três literais, um comprimento de 258 e o
// transbordo das cópias de 8 em 8 bytes.
constexpr qint64 folgaRapida = 3 + 258 + 16;

// Saída na memória: um QByteArray que cresce até o máximo.
struct SaidaMemoria
{
    QByteArray dados;
    uint8_t* base = nullptr;
    uint8_t* out = nullptr;
    uint8_t* fimRapido = nullptr; // out < fimRapido: cabe o caminho rápido
    qint64 cap = 0;
    qint64 max = 0;

    SaidaMemoria(qint64 reserva, qint64 maximo) : max(maximo) { redimensionar(reserva, 0); }

    void redimensionar(qint64 novaCap, qint64 pos)
    {
        dados.resize(novaCap);
        cap = novaCap;
        base = reinterpret_cast<uint8_t*>(dados.data());
        out = base + pos;
        fimRapido = base + std::max<qint64>(cap - folgaRapida + 1, 0);
    }

    qint64 pos() const { return out - base; }

    // Espaço para mais k bytes dentro do máximo.
    bool garantir(qint64 k)
    {
        const qint64 p = pos();
        if (cap - p >= k)
            return true;
        if (p + k > max)
            return false;
        const qint64 nova = std::min(max, std::max({cap * 2, p + k + folgaRapida, qint64(65536)}));
        redimensionar(nova, p);
        return true;
    }

    bool terminar()
    {
        dados.resize(pos());
        if (dados.capacity() > dados.size() + dados.size() / 4)
            dados.squeeze();
        return true;
    }
};

// Guarda a janela de 32 KiB e entrega o resto em pedaços de 4 MiB: os mesmos
// pedaços de quem entregasse tudo menos a janela sempre que o buffer passasse
// de 4 MiB + 32 KiB − 1 bytes.
constexpr qint64 janela = 32768;
constexpr qint64 pedacoFluxo = 4 * 1024 * 1024;
constexpr qint64 limiarFluxo = pedacoFluxo + janela;

struct SaidaFluxo
{
    const Sink& sink;
    QByteArray dados;
    uint8_t* base;
    uint8_t* out;
    uint8_t* fimRapido = nullptr;
    qint64 cap;
    qint64 entregue = 0;
    qint64 max;

    // `plausivel`: teto da saída do fluxo; membros pequenos não pedem o buffer inteiro.
    SaidaFluxo(const Sink& s, qint64 maximo, qint64 plausivel)
        : sink(s),
          dados(std::min(limiarFluxo, plausivel) + 65536 + folgaRapida, Qt::Uninitialized),
          cap(dados.size()),
          max(maximo)
    {
        base = reinterpret_cast<uint8_t*>(dados.data());
        out = base;
        atualizarLimite();
    }

    qint64 pos() const { return out - base; }

    // O caminho rápido para antes do limiar (a entrega fica para garantir) e
    // antes do máximo.
    void atualizarLimite()
    {
        const qint64 limite = std::min(limiarFluxo - 1, std::min(cap, max - entregue) - folgaRapida);
        fimRapido = base + std::max<qint64>(limite + 1, 0);
    }

    bool entregar()
    {
        if (!sink(reinterpret_cast<const char*>(base), pedacoFluxo))
            return false;
        const qint64 resto = pos() - pedacoFluxo;
        std::memmove(base, base + pedacoFluxo, size_t(resto));
        out = base + resto;
        entregue += pedacoFluxo;
        atualizarLimite();
        return true;
    }

    bool garantir(qint64 k)
    {
        if (pos() >= limiarFluxo && !entregar())
            return false;
        return entregue + pos() + k <= max && pos() + k <= cap;
    }

    bool terminar()
    {
        if (pos() >= limiarFluxo && !entregar())
            return false;
        return pos() == 0 || sink(reinterpret_cast<const char*>(base), pos());
    }
};

// Cópia de uma repetição com folga depois do fim (pode escrever até 7 bytes além).
inline uint8_t* copiarRapido(uint8_t* out, unsigned dist, unsigned comp)
{
    const uint8_t* src = out - dist;
    uint8_t* fim = out + comp;
    if (dist >= 8) {
        do {
            std::memcpy(out, src, 8);
            out += 8;
            src += 8;
        } while (out < fim);
    } else if (dist == 1) {
        std::memset(out, *src, comp);
    } else {
        do
            *out++ = *src++;
        while (out < fim);
    }
    return fim;
}

template <class Saida>
bool blocoArmazenado(Bits& b, Saida& s)
{
    // Descarta até o limite de byte e devolve à entrada os bytes inteiros que
    // estão no acumulador.
    b.tirar(b.n & 7);
    const unsigned noAcumulador = b.n >> 3;
    if (noAcumulador < b.zeros)
        return false;
    b.p -= noAcumulador - b.zeros;
    b.buf = 0;
    b.n = 0;
    b.zeros = 0;
    if (b.fim - b.p < 4)
        return false;
    const unsigned len = b.p[0] | (b.p[1] << 8);
    const unsigned nlen = b.p[2] | (b.p[3] << 8);
    b.p += 4;
    if (len != (~nlen & 0xFFFFu) || b.fim - b.p < qint64(len))
        return false;
    if (!s.garantir(len))
        return false;
    std::memcpy(s.out, b.p, len);
    s.out += len;
    b.p += len;
    return true;
}

template <class Saida>
bool blocoHuffman(Bits& b, Saida& s, const Entrada* litComp, const Entrada* dist)
{
    for (;;) {
        if (b.fim - b.p >= 16 && s.out < s.fimRapido) {
            b.encherRapido();
            Entrada e = decodificar(litComp, raizLitComp, b);
            if (e.tipo == Literal) {
                *s.out++ = uint8_t(e.valor);
                e = decodificar(litComp, raizLitComp, b);
                if (e.tipo == Literal) {
                    *s.out++ = uint8_t(e.valor);
                    e = decodificar(litComp, raizLitComp, b);
                    if (e.tipo == Literal) {
                        *s.out++ = uint8_t(e.valor);
                        continue;
                    }
                }
            }
            if (e.tipo & ComBase) {
                b.encherRapido();
                const unsigned comp = e.valor + b.tirar(e.tipo & mascaraExtra);
                const Entrada d = decodificar(dist, raizDist, b);
                if (!(d.tipo & ComBase))
                    return false;
                const unsigned distancia = d.valor + b.tirar(d.tipo & mascaraExtra);
                if (distancia > s.pos())
                    return false;
                s.out = copiarRapido(s.out, distancia, comp);
                continue;
            }
            return e.tipo == FimBloco;
        }

        // Perto do fim da entrada ou da saída: tudo conferido.
        b.encher();
        if (b.passouDoFim())
            return false;
        const Entrada e = decodificar(litComp, raizLitComp, b);
        if (e.tipo == Literal) {
            if (!s.garantir(1))
                return false;
            *s.out++ = uint8_t(e.valor);
            continue;
        }
        if (!(e.tipo & ComBase))
            return e.tipo == FimBloco;
        b.encher();
        if (b.passouDoFim())
            return false;
        const unsigned comp = e.valor + b.tirar(e.tipo & mascaraExtra);
        const Entrada d = decodificar(dist, raizDist, b);
        if (!(d.tipo & ComBase))
            return false;
        const unsigned distancia = d.valor + b.tirar(d.tipo & mascaraExtra);
        if (!s.garantir(comp) || distancia > s.pos())
            return false;
        const uint8_t* src = s.out - distancia;
        for (unsigned i = 0; i < comp; ++i)
            *s.out++ = *src++;
    }
}

// Cabeçalho de um bloco dinâmico: os comprimentos dos dois códigos, eles mesmos
// codificados pelo código dos comprimentos.
bool lerTabelasDinamicas(Bits& b, Entrada* litComp, Entrada* dist)
{
    static constexpr uint8_t ordem[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    b.encher();
    const int nLit = int(b.tirar(5)) + 257;
    const int nDist = int(b.tirar(5)) + 1;
    const int nCod = int(b.tirar(4)) + 4;
    if (nLit > maxLitComp || nDist > maxDist)
        return false;
    uint8_t compCodigos[19] = {};
    for (int i = 0; i < nCod; ++i) {
        b.encher();
        compCodigos[ordem[i]] = uint8_t(b.tirar(3));
    }
    if (b.passouDoFim())
        return false;
    Entrada codigos[capCodigos];
    if (!montarTabela(compCodigos, 19, modeloCodigo, raizCodigos, false, codigos, capCodigos))
        return false;

    uint8_t comps[maxLitComp + maxDist];
    const int total = nLit + nDist;
    int i = 0;
    while (i < total) {
        b.encher();
        if (b.passouDoFim())
            return false;
        const Entrada e = decodificar(codigos, raizCodigos, b);
        if (e.tipo != Literal)
            return false;
        if (e.valor < 16) {
            comps[i++] = uint8_t(e.valor);
            continue;
        }
        uint8_t valor = 0;
        int repete;
        if (e.valor == 16) {
            if (i == 0)
                return false;
            valor = comps[i - 1];
            repete = 3 + int(b.tirar(2));
        } else if (e.valor == 17) {
            repete = 3 + int(b.tirar(3));
        } else {
            repete = 11 + int(b.tirar(7));
        }
        if (i + repete > total)
            return false;
        std::fill(comps + i, comps + i + repete, valor);
        i += repete;
    }
    if (comps[256] == 0) // sem fim de bloco
        return false;
    return montarTabela(comps, nLit, modeloLitComp, raizLitComp, true, litComp, capLitComp)
        && montarTabela(comps + nLit, nDist, modeloDist, raizDist, true, dist, capDist);
}

template <class Saida>
bool decodificarTudo(const QByteArray& compressed, Saida& s)
{
    Bits b;
    b.p = reinterpret_cast<const uint8_t*>(compressed.constData());
    b.fim = b.p + compressed.size();
    const TabelasFixas& fixas = tabelasFixas();
    Entrada litComp[capLitComp];
    Entrada dist[capDist];
    bool final = false;
    while (!final) {
        b.encher();
        if (b.passouDoFim())
            return false;
        final = b.tirar(1);
        const unsigned tipo = b.tirar(2);
        bool ok = false;
        if (tipo == 0)
            ok = blocoArmazenado(b, s);
        else if (tipo == 1)
            ok = blocoHuffman(b, s, fixas.litComp, fixas.dist);
        else if (tipo == 2)
            ok = lerTabelasDinamicas(b, litComp, dist) && blocoHuffman(b, s, litComp, dist);
        if (!ok)
            return false;
    }
    return !b.passouDoFim() && s.terminar();
}

} // namespace

// Nenhum fluxo válido expande mais que 1032 vezes (258 bytes por 2 bits).
static qint64 saidaPlausivel(const QByteArray& compressed)
{
    return qint64(compressed.size()) * 1032 + 1024;
}

QByteArray rawDeflate(const QByteArray& compressed, int expectedSize, int maxSize)
{
    if (maxSize < 0)
        return {};
    // Um tamanho esperado mentiroso não reserva memória à toa.
    const qint64 plausivel = saidaPlausivel(compressed);
    const qint64 reserva = std::min<qint64>({qint64(std::max(expectedSize, 0)), qint64(maxSize), plausivel});
    SaidaMemoria saida(reserva, maxSize);
    if (!decodificarTudo(compressed, saida))
        return {};
    return saida.dados;
}

bool rawDeflateToSink(const QByteArray& compressed, const Sink& sink, qint64 maxSize)
{
    if (maxSize < 0 || !sink)
        return false;
    SaidaFluxo saida(sink, maxSize, saidaPlausivel(compressed));
    return decodificarTudo(compressed, saida);
}

} // namespace Inflate
