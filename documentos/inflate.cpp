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
// A saída é escrita por ponteiro: longe do fim do buffer as cópias vão de 16
// ou 8 bytes por vez (ou repetem uma palavra com o padrão, nas distâncias
// curtas) e podem transbordar alguns bytes sobre a folga; perto do fim tudo é
// conferido byte a byte. O laço rápido guarda acumulador e ponteiros em
// variáveis locais: escritas de bytes na saída podem apelidar qualquer memória,
// e o compilador recarregaria os campos a cada byte escrito.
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

static_assert(sizeof(Entrada) == 4, "uma entrada cabe numa palavra de 32 bits");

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

// A entrada de cada símbolo antes de saber o comprimento do seu código.
struct Modelos
{
    Entrada litComp[288];
    Entrada dist[32];
    Entrada codigos[19];
};

constexpr Modelos criarModelos()
{
    Modelos m{};
    for (int s = 0; s < 288; ++s) {
        if (s < 256)
            m.litComp[s] = {uint16_t(s), 0, Literal};
        else if (s == 256)
            m.litComp[s] = {0, 0, FimBloco};
        else if (s < 257 + 29)
            m.litComp[s] = {baseComprimento[s - 257], 0, uint8_t(ComBase | extraComprimento[s - 257])};
        else
            m.litComp[s] = {0, 0, Invalido}; // 286 e 287 existem no código fixo mas não valem
    }
    for (int s = 0; s < 32; ++s)
        m.dist[s] = s < 30 ? Entrada{baseDistancia[s], 0, uint8_t(ComBase | extraDistancia[s])} : Entrada{0, 0, Invalido};
    for (int s = 0; s < 19; ++s)
        m.codigos[s] = {uint16_t(s), 0, Literal};
    return m;
}

constexpr Modelos modelos = criarModelos();

struct Inverso8
{
    uint8_t v[256];
};

constexpr Inverso8 criarInverso8()
{
    Inverso8 t{};
    for (int i = 0; i < 256; ++i)
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b))
                t.v[i] |= uint8_t(0x80 >> b);
    return t;
}

constexpr Inverso8 inverso8 = criarInverso8();

// Os n bits de baixo de `codigo` (n <= 15) em ordem inversa.
inline uint32_t inverterBits(uint32_t codigo, int n)
{
    return ((uint32_t(inverso8.v[codigo & 0xFF]) << 8) | inverso8.v[(codigo >> 8) & 0xFF]) >> (16 - n);
}

// Monta a tabela de um código canônico a partir dos comprimentos (0 a 15).
// Conjuntos sobrecarregados são recusados; incompletos só quando o código é
// um único símbolo de 1 bit (como o zlib aceita). Entradas que nenhum código
// alcança ficam inválidas e falham ao serem usadas. Num código completo toda
// entrada da raiz e das subtabelas é escrita por algum símbolo.
bool montarTabela(const uint8_t* comps, int n, const Entrada* modelo, int raiz, bool aceitaIncompleto,
                  Entrada* tabela, int capacidade)
{
    // Quatro contagens intercaladas: somar sempre no mesmo contador encadeia
    // cada soma na anterior.
    int contas[4][16] = {};
    for (int i = 0; i < n; ++i)
        ++contas[i & 3][comps[i]];
    int conta[16];
    for (int c = 0; c < 16; ++c)
        conta[c] = contas[0][c] + contas[1][c] + contas[2][c] + contas[3][c];
    conta[0] = 0;
    int maior = 15;
    while (maior > 0 && conta[maior] == 0)
        --maior;
    const uint32_t tamRaiz = 1u << raiz;
    if (maior == 0) {
        std::fill(tabela, tabela + tamRaiz, Entrada{0, 0, Invalido});
        return true;
    }

    int sobra = 1;
    for (int c = 1; c <= 15; ++c) {
        sobra = (sobra << 1) - conta[c];
        if (sobra < 0)
            return false;
    }
    if (sobra > 0) {
        if (!(aceitaIncompleto && maior == 1))
            return false;
        std::fill(tabela, tabela + tamRaiz, Entrada{0, 0, Invalido});
    }

    // Símbolos na ordem canônica: por comprimento e, no mesmo comprimento, por valor.
    int inicio[17] = {};
    for (int c = 1; c <= 15; ++c)
        inicio[c + 1] = inicio[c] + conta[c];
    int proximo[16];
    std::copy(inicio, inicio + 16, proximo);
    uint16_t ordem[288];
    for (int s = 0; s < n; ++s)
        if (comps[s])
            ordem[proximo[comps[s]]++] = uint16_t(s);

    // Códigos até `raiz` bits: cada um ocupa todas as entradas da raiz que
    // começam por ele. Em vez de escrever cada cópia, a parte já montada
    // (códigos de até c − 1 bits nas primeiras 2^(c−1) entradas) é dobrada
    // antes de pôr os de c bits.
    uint32_t codigo = 0;
    int k = 0;
    int c = 1;
    const int ateRaiz = std::min(maior, raiz);
    for (; c <= ateRaiz; ++c, codigo <<= 1) {
        if (c > 1)
            std::memcpy(tabela + (1u << (c - 1)), tabela, sizeof(Entrada) << (c - 1));
        for (; k < inicio[c + 1]; ++k, ++codigo) {
            Entrada e = modelo[ordem[k]];
            e.bits = uint8_t(c);
            tabela[inverterBits(codigo, c)] = e;
        }
    }
    for (int w = ateRaiz; w < raiz; ++w)
        std::memcpy(tabela + (1u << w), tabela, sizeof(Entrada) << w);
    if (maior <= raiz)
        return true;

    // Códigos mais longos: na ordem canônica, os que têm o mesmo prefixo de
    // `raiz` bits vêm juntos e o último é o mais longo, que dá o tamanho da subtabela.
    uint32_t codLongo[288];
    uint8_t compLongo[288];
    uint16_t simbLongo[288];
    int nLongos = 0;
    for (; c <= maior; ++c, codigo <<= 1) {
        for (; k < inicio[c + 1]; ++k, ++codigo, ++nLongos) {
            codLongo[nLongos] = codigo;
            compLongo[nLongos] = uint8_t(c);
            simbLongo[nLongos] = ordem[k];
        }
    }
    int pos = int(tamRaiz);
    for (int i = 0; i < nLongos;) {
        const uint32_t prefixo = codLongo[i] >> (compLongo[i] - raiz);
        int j = i + 1;
        while (j < nLongos && (codLongo[j] >> (compLongo[j] - raiz)) == prefixo)
            ++j;
        const int bitsSub = compLongo[j - 1] - raiz;
        const uint32_t tam = 1u << bitsSub;
        if (pos + int(tam) > capacidade)
            return false;
        tabela[inverterBits(prefixo, raiz)] = {uint16_t(pos), uint8_t(raiz), uint8_t(Subtabela | bitsSub)};
        for (; i < j; ++i) {
            const int resto = compLongo[i] - raiz;
            Entrada e = modelo[simbLongo[i]];
            e.bits = uint8_t(resto);
            for (uint32_t t = inverterBits(codLongo[i] & ((1u << resto) - 1), resto); t < tam; t += 1u << resto)
                tabela[pos + t] = e;
        }
        pos += int(tam);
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
        montarTabela(comps, 288, modelos.litComp, raizLitComp, false, tab.litComp, capLitComp);
        std::fill(comps, comps + 32, 5);
        montarTabela(comps, 32, modelos.dist, raizDist, false, tab.dist, capDist);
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

    inline uint32_t tirar(unsigned k);
};

inline uint32_t tirarBits(uint64_t& buf, unsigned& n, unsigned k)
{
    const uint32_t v = uint32_t(buf & ((uint64_t(1) << k) - 1));
    buf >>= k;
    n -= k;
    return v;
}

inline Entrada decodificar(const Entrada* tabela, int raiz, uint64_t& buf, unsigned& n)
{
    Entrada e = tabela[buf & ((1u << raiz) - 1)];
    if (e.tipo & Subtabela) {
        buf >>= raiz;
        n -= raiz;
        e = tabela[e.valor + (buf & ((1u << (e.tipo & mascaraExtra)) - 1))];
    }
    buf >>= e.bits;
    n -= e.bits;
    return e;
}

inline uint32_t Bits::tirar(unsigned k)
{
    return tirarBits(buf, n, k);
}

inline Entrada decodificar(const Entrada* tabela, int raiz, Bits& b)
{
    return decodificar(tabela, raiz, b.buf, b.n);
}

// Folga pedida pelo caminho rápido: três literais, um comprimento de 258 e o
// transbordo das cópias de 16 em 16 bytes.
constexpr qint64 folgaRapida = 3 + 258 + 16;

// Saída na memória: um QByteArray que cresce até o máximo. A capacidade pode
// passar do máximo pela folga do caminho rápido; os bytes válidos, nunca.
struct SaidaMemoria
{
    QByteArray dados;
    uint8_t* base = nullptr;
    uint8_t* out = nullptr;
    uint8_t* fimRapido = nullptr; // out < fimRapido: cabe o caminho rápido
    qint64 cap = 0;
    qint64 max = 0;

    // A folga depois da reserva deixa o caminho rápido ir até o fim do tamanho esperado.
    SaidaMemoria(qint64 reserva, qint64 maximo) : max(maximo) { redimensionar(reserva + folgaRapida, 0); }

    void redimensionar(qint64 novaCap, qint64 pos)
    {
        dados.resize(novaCap);
        cap = novaCap;
        base = reinterpret_cast<uint8_t*>(dados.data());
        out = base + pos;
        fimRapido = base + std::max<qint64>(std::min(cap, max) - folgaRapida + 1, 0);
    }

    qint64 pos() const { return out - base; }

    // Espaço para mais k bytes dentro do máximo.
    bool garantir(qint64 k)
    {
        const qint64 p = pos();
        if (p + k > max)
            return false;
        if (cap - p >= k)
            return true;
        const qint64 nova = std::min(max, std::max({cap * 2, p + k + folgaRapida, qint64(65536)}));
        redimensionar(nova, p);
        return true;
    }

    bool terminar()
    {
        dados.resize(pos());
        if (dados.capacity() > dados.size() + dados.size() / 4 + folgaRapida)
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

// Cópia de uma repetição com folga depois do fim (pode escrever até 15 bytes
// além). Cada palavra lida já foi escrita antes: a distância é pelo menos o
// tamanho da palavra, ou a palavra é o padrão montado à parte.
inline uint8_t* copiarRapido(uint8_t* out, unsigned dist, unsigned comp)
{
    const uint8_t* src = out - dist;
    uint8_t* const fim = out + comp;
    if (dist >= 16) {
        do {
            std::memcpy(out, src, 16);
            out += 16;
            src += 16;
        } while (out < fim);
    } else if (dist >= 8) {
        do {
            std::memcpy(out, src, 8);
            out += 8;
            src += 8;
        } while (out < fim);
    } else {
        // Período curto: o padrão repetido numa palavra de 8 bytes, escrita em
        // passos múltiplos do período, fica sempre em fase.
        uint8_t padrao[8];
        for (unsigned i = 0; i < 8; ++i)
            padrao[i] = i < dist ? src[i] : padrao[i - dist];
        const unsigned passo = 8 - 8 % dist;
        do {
            std::memcpy(out, padrao, 8);
            out += passo;
        } while (out < fim);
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

enum class Parada { PertoDoFim, FimDoBloco, Erro };

// Decodifica enquanto há pelo menos 16 bytes de entrada e a folga da saída;
// cada volta lê até três literais ou uma repetição.
template <class Saida>
Parada lacoRapido(Bits& b, Saida& s, const Entrada* litComp, const Entrada* dist)
{
    uint64_t buf = b.buf;
    unsigned n = b.n;
    const uint8_t* p = b.p;
    const uint8_t* const fimEntrada = b.fim;
    uint8_t* out = s.out;
    const uint8_t* const base = s.base;
    uint8_t* const fimSaida = s.fimRapido;
    const auto encher = [&] {
        buf |= lerLe64(p) << n;
        p += (63 - n) >> 3;
        n |= 56;
    };
    Parada r = Parada::PertoDoFim;
    while (fimEntrada - p >= 16 && out < fimSaida) {
        encher();
        Entrada e = decodificar(litComp, raizLitComp, buf, n);
        if (e.tipo == Literal) {
            *out++ = uint8_t(e.valor);
            e = decodificar(litComp, raizLitComp, buf, n);
            if (e.tipo == Literal) {
                *out++ = uint8_t(e.valor);
                e = decodificar(litComp, raizLitComp, buf, n);
                if (e.tipo == Literal) {
                    *out++ = uint8_t(e.valor);
                    continue;
                }
            }
        }
        if (!(e.tipo & ComBase)) {
            r = e.tipo == FimBloco ? Parada::FimDoBloco : Parada::Erro;
            break;
        }
        encher();
        const unsigned comp = e.valor + tirarBits(buf, n, e.tipo & mascaraExtra);
        const Entrada d = decodificar(dist, raizDist, buf, n);
        if (!(d.tipo & ComBase)) {
            r = Parada::Erro;
            break;
        }
        const unsigned distancia = d.valor + tirarBits(buf, n, d.tipo & mascaraExtra);
        if (distancia > unsigned(out - base)) {
            r = Parada::Erro;
            break;
        }
        out = copiarRapido(out, distancia, comp);
    }
    b.buf = buf;
    b.n = n;
    b.p = p;
    s.out = out;
    return r;
}

template <class Saida>
bool blocoHuffman(Bits& b, Saida& s, const Entrada* litComp, const Entrada* dist)
{
    for (;;) {
        const Parada r = lacoRapido(b, s, litComp, dist);
        if (r != Parada::PertoDoFim)
            return r == Parada::FimDoBloco;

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
    if (!montarTabela(compCodigos, 19, modelos.codigos, raizCodigos, false, codigos, capCodigos))
        return false;

    uint8_t comps[maxLitComp + maxDist];
    const int total = nLit + nDist;
    int i = 0;
    while (i < total) {
        if (b.n < 14) // um código de até 7 bits e até 7 extras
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
    return montarTabela(comps, nLit, modelos.litComp, raizLitComp, true, litComp, capLitComp)
        && montarTabela(comps + nLit, nDist, modelos.dist, raizDist, true, dist, capDist);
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
