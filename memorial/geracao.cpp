// Geração dos memoriais: cada aresta de cada lote é sondada por pontos logo
// do lado de fora, e o primeiro lote ou área achado em cada sonda diz QUEM
// confronta ali. Onde duas sondas seguidas acham donos diferentes, a divisa
// é achada por bisseção e levada até a aresta pelo lado do vizinho; os
// comprimentos são os das peças da aresta entre divisas, nunca contagens de
// sondas. Cada peça tem um nome só (o do lote, da área, ou o nome de rua que
// mais sondas dela acham), e a parte da aresta que dá para a rua decide a frente.
//
// Os números saem ao centímetro: cada aresta arredonda o seu comprimento (a
// distância da tabela), as peças repartem esse valor pelo maior resto, e
// trechos, lados e perímetro são somas dessas peças, de modo que o texto, a
// tabela e a planilha fecham entre si.
//
// A ordem de entrada manda: cada sonda fica com o PRIMEIRO lote (depois a
// primeira área) que a contém. Para não testar todos os lotes em toda sonda,
// a grade uniforme do núcleo de geometria entrega os polígonos cuja caixa
// contém a sonda, em ordem crescente; a varredura para no primeiro que contém
// a sonda de fato, o que dá o mesmo resultado da varredura completa.
//
// Um lado em arco (bojo do DXF) é sondado ao longo do arco, com a normal de
// cada sonda perpendicular à tangente ali, e as peças medidas no arco; para a
// frente e a classificação dos lados vale a normal da corda, que é a do meio do arco.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"

#include "loteamento/geometria.h"
#include "loteamento/textobr.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace LoteMemorial {

using Loteamento::kPi;

using Loteamento::kCoincidente;
static constexpr double kSondasPorMetro = 4.0;
static constexpr double kMinSondas = 4;
static constexpr double kMaxSondas = 400;
static constexpr double kAfastamentoMaximo = 0.15;
static constexpr double kPesoLateral = 0.15;
static constexpr double kAlinhamento = 0.7;
static constexpr int kPassadas = 3;
// Nome de rua fora de polígono viário: o texto tem de estar a no máximo
// 15 m da linha da sonda (a normal que sai do lado), medidos de lado; um
// nome 30 m ao lado é de outra rua, do outro lado de uma esquina.
static constexpr double kAlcanceLateral = 15.0;
static constexpr double kSemLimite = 1e300;
// A divisa entre dois confrontantes numa aresta: bisseção até 1e-6 m na
// linha das sondas, depois o lado do vizinho levado até a aresta, se ele
// não for quase paralelo a ela (seno < 0,1) nem cair a mais de 1,5 m.
static constexpr double kPrecisaoDaDivisa = 1e-6;
static constexpr double kFolgaDaDivisa = 1e-3;
static constexpr double kSenoMinimoDaDivisa = 0.1;
static constexpr double kAlcanceDaDivisa = 1.5;
// Passo com que se olha através de um passeio sem nome até a rua.
static constexpr double kPassoDaVisada = 0.25;

// Rótulo lido de um lote.
struct Leitura {
    QString quadra;
    QString lote;
    bool lido = false;
};

// Quem está do outro lado num ponto: o primeiro lote (que não seja o
// próprio), senão a primeira área com nome ou viária, senão nada.
struct Dono {
    enum Tipo { Nada, Lote, Area };
    Tipo tipo = Nada;
    int indice = -1;
    bool operator==(const Dono& o) const { return tipo == o.tipo && indice == o.indice; }
};

// Parte de uma aresta com um só confrontante, de "inicio" a "fim" metros do
// começo dela (num arco, medidos no arco).
struct Peca {
    double inicio = 0;
    double fim = 0;
    Dono dono;
    QString nome;
    bool rua = false;
};

struct Aresta {
    Loteamento::Lado lado; // com o bojo
    bool curva = false;    // arco de verdade
    QPointF a;
    QPointF b;
    QPointF u;      // direção unitária de a para b
    QPointF normal; // normal unitária para fora (à esquerda, lote horário)
    double comprimento = 0;
    std::vector<Peca> pecas;     // de a para b
    double testada = 0;          // parte do comprimento voltada para a rua
    std::optional<std::vector<int>> textosAFrente; // nomes de rua ao alcance, calculado só se preciso
};

struct LoteTrabalho {
    Leitura rotulo;
    QString nome; // polígono que não é lote: o nome dele, e o rótulo não é lido
    Especie especie = Especie::Lote;
    Loteamento::Contorno contorno; // aberto, horário, bojos do mesmo tamanho
    bool arcos = false;
    std::vector<Aresta> arestas;
    std::vector<int> vizinhos;
    int frente = -1;
    bool soConfrontante = false;
};

struct AreaTrabalho {
    Loteamento::Contorno contorno; // aberto
    bool arcos = false;
    std::optional<std::vector<int>> textosDentro; // nomes de rua dentro, calculado só se preciso
    std::vector<char> dentro;                     // o mesmo, indexado pelo texto
};

// Polígono de lote ou de área: só com arcos a conta passa pelo Contorno.
template <typename Trabalho>
static bool contem(const Trabalho& t, const QPointF& p)
{
    return t.arcos ? Loteamento::contem(t.contorno, p) : Loteamento::contem(t.contorno.pontos, p);
}

template <typename Trabalho>
static Loteamento::Caixa caixaDe(const Trabalho& t)
{
    return t.arcos ? Loteamento::caixaDeBusca(t.contorno) : Loteamento::caixaDeBusca(t.contorno.pontos);
}

template <typename Trabalho>
static std::vector<Loteamento::Caixa> caixas(const std::vector<Trabalho>& trabalhos)
{
    std::vector<Loteamento::Caixa> r;
    for (const Trabalho& t : trabalhos)
        r.push_back(caixaDe(t));
    return r;
}

static LoteTrabalho prepararLote(const LoteEntrada& entrada)
{
    LoteTrabalho l;
    l.nome = entrada.nome;
    l.especie = entrada.especie;
    if (l.nome.isEmpty())
        l.rotulo.lido = lerRotulo(entrada.rotulo, &l.rotulo.quadra, &l.rotulo.lote);
    l.contorno = Loteamento::aberto(Loteamento::Contorno{entrada.pontos, entrada.bojos});
    l.arcos = Loteamento::temArcos(l.contorno);
    // Todo lote fica horário: a normal à esquerda de cada aresta aponta para
    // fora. Invertido, cada bojo vai com o seu lado e troca de sinal.
    if (Loteamento::areaComSinal(l.contorno) > 0)
        l.contorno = Loteamento::invertido(l.contorno);
    l.soConfrontante = entrada.soConfrontante;
    return l;
}

static AreaTrabalho prepararArea(const AreaVizinha& entrada)
{
    AreaTrabalho a;
    a.contorno = Loteamento::aberto(Loteamento::Contorno{entrada.pontos, entrada.bojos});
    a.arcos = Loteamento::temArcos(a.contorno);
    return a;
}

static Aresta novaAresta(const Loteamento::Lado& lado)
{
    Aresta ar;
    ar.lado = lado;
    ar.curva = Loteamento::curvo(lado);
    ar.a = lado.a;
    ar.b = lado.b;
    ar.comprimento = Loteamento::comprimento(lado);
    if (ar.curva) {
        // A direção da corda: a tangente no meio do arco.
        const double corda = QLineF(ar.a, ar.b).length();
        ar.u = (ar.b - ar.a) / corda;
        ar.normal = QPointF(-ar.u.y(), ar.u.x());
    } else if (ar.comprimento >= kCoincidente) {
        ar.u = (ar.b - ar.a) / ar.comprimento;
        ar.normal = QPointF(-ar.u.y(), ar.u.x());
    }
    return ar;
}

// Tudo o que a busca de confrontantes consulta, montado uma vez por chamada.
struct Contexto {
    std::vector<LoteTrabalho>& lotes;
    std::vector<AreaTrabalho>& areas;
    const std::vector<AreaVizinha>& entradasAreas;
    const std::vector<NomeRua>& ruas;
    const Opcoes& opcoes;
    Loteamento::Grade gradeLotes;
    Loteamento::Grade gradeAreas;
    std::vector<char> naViaria = {}; // por nome de rua: escrito dentro de alguma área viária
};

// Uma sonda: o ponto logo fora do lado, a direção de quem anda no lado ali
// e a normal para fora.
struct Sonda {
    QPointF p;
    QPointF u;
    QPointF normal;
    double afastamento = 0;
};

// Nomes de rua que podem ficar à frente de alguma sonda da aresta; a folga
// de 1 mm cobre o arredondamento, e a conta exata é refeita em cada sonda.
// Num arco a normal gira: todos os nomes ficam para a conta exata.
static const std::vector<int>& textosAFrente(const Contexto& ctx, Aresta& ar, double afastamento)
{
    if (!ar.textosAFrente) {
        std::vector<int> r;
        for (size_t t = 0; t < ctx.ruas.size(); ++t) {
            if (ctx.ruas[t].texto.isEmpty())
                continue;
            const double frente = QPointF::dotProduct(ctx.ruas[t].posicao - ar.a, ar.normal) - afastamento;
            if (ar.curva || (frente > -1e-3 && frente <= ctx.opcoes.distanciaMaxima + 1e-3))
                r.push_back(static_cast<int>(t));
        }
        ar.textosAFrente = std::move(r);
    }
    return *ar.textosAFrente;
}

// O nome de rua de menor nota à frente da sonda e a no máximo "lateral"
// metros da linha dela, entre os que "aceita" admite; empate fica com o primeiro.
template <typename Aceita>
static int buscarNomeDeRua(const Contexto& ctx, Aresta& ar, const Sonda& sonda, double lateral, Aceita&& aceita)
{
    double melhor = 1e300;
    int escolhido = -1;
    for (int t : textosAFrente(ctx, ar, sonda.afastamento)) {
        if (!aceita(t))
            continue;
        const QPointF v = ctx.ruas[t].posicao - sonda.p;
        const double ao_longo = QPointF::dotProduct(v, sonda.normal);
        const double ao_lado = std::abs(QPointF::dotProduct(v, sonda.u));
        if (ao_longo <= 0 || ao_longo > ctx.opcoes.distanciaMaxima || ao_lado > lateral)
            continue;
        const double nota = ao_longo + kPesoLateral * ao_lado;
        if (nota < melhor) {
            melhor = nota;
            escolhido = t;
        }
    }
    return escolhido;
}

static const std::vector<int>& textosDentroDaArea(const Contexto& ctx, int area)
{
    AreaTrabalho& a = ctx.areas[area];
    if (!a.textosDentro) {
        std::vector<int> r;
        a.dentro.assign(ctx.ruas.size(), 0);
        for (size_t t = 0; t < ctx.ruas.size(); ++t) {
            if (!ctx.ruas[t].texto.isEmpty() && contem(a, ctx.ruas[t].posicao)) {
                r.push_back(static_cast<int>(t));
                a.dentro[t] = 1;
            }
        }
        a.textosDentro = std::move(r);
    }
    return *a.textosDentro;
}

static QString nomeDoVizinho(const LoteTrabalho& vizinho, const LoteTrabalho& lote)
{
    if (!vizinho.nome.isEmpty())
        return vizinho.nome;
    if (!vizinho.rotulo.lido)
        return QStringLiteral("lote sem número");
    QString nome = QStringLiteral("lote ") + vizinho.rotulo.lote;
    if (!vizinho.rotulo.quadra.isEmpty() && vizinho.rotulo.quadra != lote.rotulo.quadra)
        nome += QStringLiteral(" da quadra ") + vizinho.rotulo.quadra;
    return nome;
}

static Dono donoDoPonto(const Contexto& ctx, int i, const QPointF& p)
{
    const int j = Loteamento::primeiroNoPonto(ctx.gradeLotes, p, [&](int k) {
        return k != i && contem(ctx.lotes[k], p);
    });
    if (j >= 0)
        return {Dono::Lote, j};
    const int m = Loteamento::primeiroNoPonto(ctx.gradeAreas, p, [&](int k) {
        const AreaVizinha& area = ctx.entradasAreas[k];
        return (area.viaria || !area.nome.isEmpty()) && contem(ctx.areas[k], p);
    });
    if (m >= 0)
        return {Dono::Area, m};
    return {};
}

// A sonda a "ao" metros do início da aresta, afastada d para fora.
static Sonda sondaEm(const Aresta& ar, double ao, double d)
{
    if (!ar.curva)
        return {ar.a + ao * ar.u + d * ar.normal, ar.u, ar.normal, d};
    const QPointF u = Loteamento::direcaoNoLado(ar.lado, ao);
    const QPointF normal(-u.y(), u.x());
    return {Loteamento::pontoNoLado(ar.lado, ao) + d * normal, u, normal, d};
}

static const Loteamento::Contorno* contornoDo(const Contexto& ctx, const Dono& dono)
{
    if (dono.tipo == Dono::Lote)
        return &ctx.lotes[dono.indice].contorno;
    if (dono.tipo == Dono::Area)
        return &ctx.areas[dono.indice].contorno;
    return nullptr;
}

// A divisa de verdade perto de t, onde a sonda (afastada d) trocou de dono:
// o lado do vizinho que cruza a linha das sondas ali termina no vértice que
// fica entre a aresta e essa linha (projetado na aresta) ou segue até cruzar
// a aresta. Sem lado que sirva (quase paralelo, longe demais), fica t.
static double divisaNaAresta(const Contexto& ctx, const Aresta& ar, double t, double d, const Dono& antes,
                             const Dono& depois)
{
    double melhor = t;
    double folgaMelhor = kFolgaDaDivisa;
    for (const Dono& dono : {antes, depois}) {
        const Loteamento::Contorno* c = contornoDo(ctx, dono);
        if (!c)
            continue;
        for (size_t k = 0; k < c->pontos.size(); ++k) {
            const Loteamento::Lado lado = Loteamento::lado(*c, k);
            if (Loteamento::curvo(lado))
                continue;
            const QPointF p = lado.a - ar.a;
            const QPointF q = lado.b - ar.a;
            const double pa = QPointF::dotProduct(p, ar.u), pn = QPointF::dotProduct(p, ar.normal);
            const double qa = QPointF::dotProduct(q, ar.u), qn = QPointF::dotProduct(q, ar.normal);
            if ((pn - d) * (qn - d) > 0 || pn == qn)
                continue;
            const double cruza = pa + (d - pn) / (qn - pn) * (qa - pa);
            const double folga = std::abs(cruza - t);
            if (folga >= folgaMelhor)
                continue;
            // A ponta do lado do vizinho que fica do lado da aresta.
            const bool pPerto = pn < qn;
            const double na = pPerto ? pa : qa, nn = pPerto ? pn : qn;
            double divisa = 0;
            if (nn >= 0) {
                divisa = na;
            } else {
                const double seno = std::abs(qn - pn) / std::hypot(qa - pa, qn - pn);
                if (seno < kSenoMinimoDaDivisa)
                    continue;
                divisa = pa + (0 - pn) / (qn - pn) * (qa - pa);
            }
            if (std::abs(divisa - t) > kAlcanceDaDivisa)
                continue;
            melhor = divisa;
            folgaMelhor = folga;
        }
    }
    return std::clamp(melhor, 0.0, ar.comprimento);
}

// Entre duas sondas de donos diferentes, a troca achada por bisseção na
// linha das sondas e levada para a aresta pela divisa do vizinho.
static double fronteira(const Contexto& ctx, int i, const Aresta& ar, double t0, double t1, double d,
                        const Dono& antes, const Dono& depois)
{
    while (t1 - t0 > kPrecisaoDaDivisa) {
        const double meio = 0.5 * (t0 + t1);
        if (donoDoPonto(ctx, i, sondaEm(ar, meio, d).p) == antes)
            t0 = meio;
        else
            t1 = meio;
    }
    const double t = 0.5 * (t0 + t1);
    return ar.curva ? t : divisaNaAresta(ctx, ar, t, d, antes, depois);
}

// O nome de rua que mais sondas da peça acham (por comprimento; empate fica
// com o achado primeiro); a peça mais curta que o passo usa o seu meio.
template <typename Aceita>
static int maisAchado(const Contexto& ctx, Aresta& ar, const Peca& peca, double s, double d, double lateral,
                      Aceita&& aceita)
{
    std::vector<std::pair<int, int>> votos; // texto, sondas
    auto votar = [&](double ao) {
        const int t = buscarNomeDeRua(ctx, ar, sondaEm(ar, ao, d), lateral, aceita);
        if (t < 0)
            return;
        auto v = std::find_if(votos.begin(), votos.end(), [t](const auto& x) { return x.first == t; });
        if (v == votos.end())
            votos.push_back({t, 1});
        else
            ++v->second;
    };
    int sondas = 0;
    for (int j = std::max(0, static_cast<int>(std::ceil(peca.inicio / s - 0.5))); (j + 0.5) * s < peca.fim; ++j) {
        votar((j + 0.5) * s);
        ++sondas;
    }
    if (sondas == 0)
        votar(0.5 * (peca.inicio + peca.fim));
    int escolhido = -1, mais = 0;
    for (const auto& [t, n] : votos) {
        if (n > mais) {
            mais = n;
            escolhido = t;
        }
    }
    return escolhido;
}

// Olha da sonda para fora, ao longo da normal, até a primeira área viária
// com nome escrito dentro (através de um passeio sem nome ou do vão entre o
// lote e a rua), sem atravessar lote nem área de outro tipo. "area" é a área
// viária em que a sonda já está (-1 fora de todas).
static int nomeAlem(const Contexto& ctx, int i, int area, Aresta& ar, const Sonda& sonda)
{
    for (double ao = kPassoDaVisada; ao <= ctx.opcoes.distanciaMaxima; ao += kPassoDaVisada) {
        const QPointF p = sonda.p + ao * sonda.normal;
        if (contem(ctx.lotes[i], p))
            return -1;
        const Dono dono = donoDoPonto(ctx, i, p);
        if (dono.tipo == Dono::Lote)
            return -1;
        if (dono.tipo != Dono::Area || dono.indice == area)
            continue;
        if (!ctx.entradasAreas[dono.indice].viaria)
            return -1;
        const std::vector<int>& dentro = textosDentroDaArea(ctx, dono.indice);
        if (dentro.empty())
            continue;
        const std::vector<char>& mascara = ctx.areas[dono.indice].dentro;
        const int t = buscarNomeDeRua(ctx, ar, sonda, kSemLimite, [&](int x) { return mascara[x] != 0; });
        return t >= 0 ? t : dentro.front();
    }
    return -1;
}

// Fora de polígono viário: o nome de uma área viária que a linha da sonda
// alcança, senão um nome escrito fora de toda área viária a até
// kAlcanceLateral da linha da sonda. Um nome escrito dentro de uma rua só
// nomeia quem olha para ela: nunca o de uma rua ao lado, depois da esquina.
static int nomeSemPoligono(const Contexto& ctx, int i, int area, Aresta& ar, const Peca& peca, double s, double d)
{
    const int alem = nomeAlem(ctx, i, area, ar, sondaEm(ar, 0.5 * (peca.inicio + peca.fim), d));
    if (alem >= 0)
        return alem;
    return maisAchado(ctx, ar, peca, s, d, kAlcanceLateral, [&](int x) { return ctx.naViaria[x] == 0; });
}

// Nome de rua de uma peça dentro de uma área viária: um nome escrito dentro
// dela vale sempre; com vários (o sistema viário num polígono só), o que as
// sondas acham à frente, e o primeiro quando nenhum está. Sem nome dentro
// (o passeio), olha além dela.
static int nomeNaAreaViaria(const Contexto& ctx, int i, int area, Aresta& ar, const Peca& peca, double s, double d)
{
    const std::vector<int>& dentro = textosDentroDaArea(ctx, area);
    if (dentro.size() == 1)
        return dentro.front();
    if (!dentro.empty()) {
        const std::vector<char>& mascara = ctx.areas[area].dentro;
        const int t = maisAchado(ctx, ar, peca, s, d, kSemLimite, [&](int x) { return mascara[x] != 0; });
        return t >= 0 ? t : dentro.front();
    }
    return nomeSemPoligono(ctx, i, area, ar, peca, s, d);
}

// Nome da peça e se ela conta como testada.
static void nomearPeca(const Contexto& ctx, int i, Aresta& ar, Peca& peca, double s, double d)
{
    const LoteTrabalho& lote = ctx.lotes[i];
    peca.rua = false;
    if (peca.dono.tipo == Dono::Lote) {
        peca.nome = nomeDoVizinho(ctx.lotes[peca.dono.indice], lote);
        return;
    }
    int t = -1;
    if (peca.dono.tipo == Dono::Area) {
        const AreaVizinha& area = ctx.entradasAreas[peca.dono.indice];
        peca.nome = area.nome;
        if (area.viaria) {
            peca.rua = true;
            t = nomeNaAreaViaria(ctx, i, peca.dono.indice, ar, peca, s, d);
        }
    } else {
        t = nomeSemPoligono(ctx, i, -1, ar, peca, s, d);
        peca.rua = t >= 0;
    }
    if (t >= 0)
        peca.nome = ctx.ruas[t].texto;
    if (peca.nome.isEmpty()) {
        peca.nome = ctx.opcoes.padrao;
        peca.rua = false;
    }
}

// As sondas dizem quem está do outro lado; as peças vão de uma divisa exata
// à seguinte, e o comprimento de cada uma é medido na própria aresta.
static void sondarAresta(const Contexto& ctx, int i, Aresta& ar)
{
    const double L = ar.comprimento;
    if (!(L >= kCoincidente))
        return;
    const int n = static_cast<int>(std::clamp(std::ceil(kSondasPorMetro * L), kMinSondas, kMaxSondas));
    const double s = L / n;
    const double d = std::min(0.05 * L + 0.02, kAfastamentoMaximo);
    LoteTrabalho& lote = ctx.lotes[i];
    std::vector<Dono> donos(n);
    for (int j = 0; j < n; ++j) {
        donos[j] = donoDoPonto(ctx, i, sondaEm(ar, (j + 0.5) * s, d).p);
        if (donos[j].tipo == Dono::Lote
            && std::find(lote.vizinhos.begin(), lote.vizinhos.end(), donos[j].indice) == lote.vizinhos.end())
            lote.vizinhos.push_back(donos[j].indice);
    }
    double inicio = 0;
    for (int j = 0; j < n; ++j) {
        if (j + 1 < n && donos[j + 1] == donos[j])
            continue;
        double fim = j + 1 == n ? L : fronteira(ctx, i, ar, (j + 0.5) * s, (j + 1.5) * s, d, donos[j], donos[j + 1]);
        fim = std::clamp(fim, inicio, L);
        // Uma peça que a divisa exata anulou some; a vizinha do mesmo dono se junta.
        if (fim - inicio < kCoincidente)
            continue;
        if (!ar.pecas.empty() && ar.pecas.back().dono == donos[j])
            ar.pecas.back().fim = fim;
        else
            ar.pecas.push_back({inicio, fim, donos[j], QString(), false});
        inicio = fim;
    }
    if (!ar.pecas.empty())
        ar.pecas.back().fim = L;
    for (Peca& peca : ar.pecas) {
        nomearPeca(ctx, i, ar, peca, s, d);
        if (peca.rua)
            ar.testada += peca.fim - peca.inicio;
    }
}

static std::vector<int> candidatas(const LoteTrabalho& lote)
{
    std::vector<int> r;
    for (size_t k = 0; k < lote.arestas.size(); ++k)
        if (lote.arestas[k].testada > 0.5 * lote.arestas[k].comprimento)
            r.push_back(static_cast<int>(k));
    return r;
}

// Frente única direto; as demais seguem o vizinho já decidido que dá para a
// mesma rua, e na última passada a candidata mais curta.
static void decidirFrentes(std::vector<LoteTrabalho>& lotes)
{
    std::vector<std::vector<int>> cand;
    for (LoteTrabalho& l : lotes) {
        cand.push_back(candidatas(l));
        if (cand.back().size() == 1)
            l.frente = cand.back().front();
    }
    for (int passada = 0; passada < kPassadas; ++passada) {
        for (size_t i = 0; i < lotes.size(); ++i) {
            LoteTrabalho& l = lotes[i];
            if (l.frente >= 0 || cand[i].empty())
                continue;
            double melhor = -2;
            int escolhida = -1;
            for (int v : l.vizinhos) {
                const LoteTrabalho& viz = lotes[v];
                if (viz.frente < 0)
                    continue;
                const QPointF nf = viz.arestas[viz.frente].normal;
                for (int c : cand[i]) {
                    const double produto = QPointF::dotProduct(l.arestas[c].normal, nf);
                    if (produto > melhor) {
                        melhor = produto;
                        escolhida = c;
                    }
                }
            }
            if (escolhida >= 0 && melhor > kAlinhamento) {
                l.frente = escolhida;
            } else if (passada == kPassadas - 1) {
                int curta = cand[i].front();
                for (int c : cand[i])
                    if (l.arestas[c].comprimento < l.arestas[curta].comprimento)
                        curta = c;
                l.frente = curta;
            }
        }
    }
}

static int arestaMaisLonga(const LoteTrabalho& l)
{
    int r = 0;
    for (size_t k = 1; k < l.arestas.size(); ++k)
        if (l.arestas[k].comprimento > l.arestas[r].comprimento)
            r = static_cast<int>(k);
    return r;
}

// Um lado em formação, em centímetros inteiros (somados sem erro), e o arco
// do seu último trecho, quando é um arco.
struct Acumulador {
    Lado lado;
    long long centimetros = 0;
    std::vector<long long> trechos; // paralelo a lado.trechos
    Loteamento::Arco arco;
};

// Trechos seguidos com o mesmo confrontante se juntam quando ambos são retos
// ou quando são o mesmo arco (mesmo centro e raio) partido por um vértice.
static bool mesmaCurva(const Loteamento::Arco& a, const Loteamento::Arco& b)
{
    const double tolerancia = 1e-6 * (1 + a.raio);
    return std::abs(a.raio - b.raio) <= tolerancia && QLineF(a.centro, b.centro).length() <= tolerancia;
}

static void acrescentarTrecho(Acumulador& acum, const Trecho& t, long long cm, const Loteamento::Arco& arco)
{
    std::vector<Trecho>& trechos = acum.lado.trechos;
    // Dois lotes de mesmo nome (sem rótulo, chave repetida) ficam em trechos separados.
    const bool junta = !trechos.empty() && trechos.back().confrontante == t.confrontante
                       && trechos.back().vizinho == t.vizinho && (trechos.back().raio == 0) == (t.raio == 0)
                       && (t.raio == 0 || mesmaCurva(acum.arco, arco));
    if (junta) {
        acum.trechos.back() += cm;
    } else {
        trechos.push_back(t);
        acum.trechos.push_back(cm);
    }
    acum.arco = arco;
}

// A distância impressa de cada aresta: o seu comprimento ao centímetro.
// Cada aresta arredonda sozinha, para que a divisa comum a dois lotes saia
// igual nos dois memoriais; o perímetro é a soma delas.
static std::vector<long long> centimetrosDasArestas(const LoteTrabalho& l)
{
    std::vector<long long> r;
    for (const Aresta& ar : l.arestas)
        r.push_back(ar.comprimento < kCoincidente ? 0 : centimetros(ar.comprimento));
    return r;
}

// As peças de uma aresta repartem a distância impressa dela pelo maior resto.
static std::vector<long long> centimetrosDasPecas(const Aresta& ar, long long total)
{
    std::vector<double> exatos;
    for (const Peca& p : ar.pecas)
        exatos.push_back(p.fim - p.inicio);
    return repartirCentimetros(exatos, total);
}

// O lado (índice em kLados) de uma aresta pela sua normal e a da frente.
static int ladoDaAresta(const QPointF& nf, const QPointF& ne)
{
    const double produto = QPointF::dotProduct(nf, ne);
    if (produto > kAlinhamento)
        return 0;
    if (produto < -kAlinhamento)
        return 2;
    return nf.x() * ne.y() - nf.y() * ne.x() > 0 ? 1 : 3;
}

// Anda para trás a partir da frente (anti-horário) e inverte as peças de
// cada aresta: cada lado fica na ordem de quem olha da rua. Trechos, lados e
// perímetro somam as mesmas peças em centímetros.
static std::vector<Lado> lados(const LoteTrabalho& l, int f, const std::vector<long long>& cmArestas)
{
    std::array<Acumulador, 4> acum;
    for (size_t k = 0; k < acum.size(); ++k)
        acum[k].lado.nome = QString::fromUtf8(kLados[k]);

    const int n = static_cast<int>(l.arestas.size());
    const QPointF nf = l.arestas[f].normal;
    for (int k = 0; k < n; ++k) {
        const int e = ((f - k) % n + n) % n;
        const Aresta& ar = l.arestas[e];
        if (ar.comprimento < kCoincidente)
            continue;
        const int lado = k == 0 ? 0 : ladoDaAresta(nf, ar.normal);
        acum[lado].centimetros += cmArestas[e];
        const Loteamento::Arco arco = ar.curva ? Loteamento::arco(ar.lado) : Loteamento::Arco();
        const double raio = ar.curva ? arco.raio : 0.0;
        const std::vector<long long> cm = centimetrosDasPecas(ar, cmArestas[e]);
        for (size_t p = ar.pecas.size(); p-- > 0;) {
            // Uma peça que não chega a um centímetro impresso não vira trecho.
            if (cm[p] == 0)
                continue;
            const Dono& dono = ar.pecas[p].dono;
            const int vizinho = dono.tipo == Dono::Lote ? dono.indice : -1;
            acrescentarTrecho(acum[lado], Trecho{0, ar.pecas[p].nome, raio, vizinho}, cm[p], arco);
        }
    }
    std::vector<Lado> r;
    for (Acumulador& a : acum) {
        if (a.centimetros == 0)
            continue;
        a.lado.comprimento = a.centimetros / 100.0;
        for (size_t t = 0; t < a.trechos.size(); ++t)
            a.lado.trechos[t].comprimento = a.trechos[t] / 100.0;
        r.push_back(std::move(a.lado));
    }
    return r;
}

static Curva curvaDa(const Aresta& ar, double desenvolvimento)
{
    if (!ar.curva)
        return {};
    const Loteamento::Arco c = Loteamento::arco(ar.lado);
    return {c.raio, desenvolvimento, c.corda, std::abs(c.anguloCentral) * (180.0 / kPi)};
}

// Os confrontantes de uma aresta, do começo ao fim, com as peças de mesmo
// confrontante seguidas juntas; os centímetros são os que os lados usam.
static std::vector<Trecho> trechosDaAresta(const Aresta& ar, long long cmAresta)
{
    const double raio = ar.curva ? Loteamento::arco(ar.lado).raio : 0.0;
    const std::vector<long long> cm = centimetrosDasPecas(ar, cmAresta);
    std::vector<Trecho> r;
    std::vector<long long> centimetrosDosTrechos;
    for (size_t p = 0; p < ar.pecas.size(); ++p) {
        if (cm[p] == 0)
            continue;
        const Dono& dono = ar.pecas[p].dono;
        const int vizinho = dono.tipo == Dono::Lote ? dono.indice : -1;
        if (!r.empty() && r.back().confrontante == ar.pecas[p].nome && r.back().vizinho == vizinho) {
            centimetrosDosTrechos.back() += cm[p];
            continue;
        }
        r.push_back(Trecho{0, ar.pecas[p].nome, raio, vizinho});
        centimetrosDosTrechos.push_back(cm[p]);
    }
    for (size_t t = 0; t < r.size(); ++t)
        r[t].comprimento = centimetrosDosTrechos[t] / 100.0;
    return r;
}

// V1 é o início da frente; as linhas seguem no sentido horário. O azimute é
// o da corda (de um vértice ao seguinte, como as coordenadas dão); a
// distância, o comprimento do lado ao centímetro: num arco, o desenvolvimento.
static std::vector<Vertice> vertices(const LoteTrabalho& l, int f, const std::vector<long long>& cmArestas)
{
    const int n = static_cast<int>(l.arestas.size());
    std::vector<Vertice> r;
    for (int k = 1; k <= n; ++k) {
        const int e = (f - 1 + k) % n;
        const Aresta& ar = l.arestas[e];
        double azimute = std::atan2(ar.b.x() - ar.a.x(), ar.b.y() - ar.a.y()) * (180.0 / kPi);
        if (azimute < 0)
            azimute += 360;
        const double distancia = cmArestas[e] / 100.0;
        r.push_back({QStringLiteral("V%1").arg(k), ar.a.x(), ar.a.y(), azimute, distancia, curvaDa(ar, distancia)});
        if (ar.comprimento >= kCoincidente) {
            r.back().lado = QString::fromUtf8(kLados[e == f ? 0 : ladoDaAresta(l.arestas[f].normal, ar.normal)]);
            r.back().trechos = trechosDaAresta(ar, cmArestas[e]);
        }
    }
    return r;
}

// Os comprimentos do memorial já vêm ao centímetro (o que o texto, a tabela e
// a planilha imprimem); a área fica exata.
static Memorial montarMemorial(const LoteTrabalho& l)
{
    Memorial m;
    m.quadra = l.rotulo.lido ? l.rotulo.quadra : QString();
    m.lote = l.rotulo.lido ? l.rotulo.lote : QString();
    m.area = l.arcos ? Loteamento::area(l.contorno) : Loteamento::area(l.contorno.pontos);
    const std::vector<long long> cm = centimetrosDasArestas(l);
    long long perimetro = 0;
    for (long long c : cm)
        perimetro += c;
    m.perimetro = perimetro / 100.0;
    const int f = l.frente >= 0 ? l.frente : arestaMaisLonga(l);
    m.lados = lados(l, f, cm);
    m.vertices = vertices(l, f, cm);
    m.nome = l.nome;
    m.especie = l.especie;
    m.titulo = l.nome.isEmpty() && l.especie == Especie::Lote ? tituloDoLote(m.quadra, m.lote)
                                                               : tituloDaEspecie(l.especie, l.nome);
    return m;
}

QString tituloDoLote(const QString& quadra, const QString& lote)
{
    if (lote.isEmpty())
        return QStringLiteral("LOTE SEM NÚMERO");
    return QStringLiteral("LOTE ") + lote + (quadra.isEmpty() ? QString() : QStringLiteral(" — QUADRA ") + quadra);
}

QString tituloDaEspecie(Especie especie, const QString& nome)
{
    if (especie != Especie::Gleba)
        return tituloDoPoligono(nome);
    // "Gleba Santa Rita" → "PERÍMETRO DA GLEBA SANTA RITA"; outro nome fica no texto.
    static const QString gleba = QStringLiteral("gleba");
    const QString n = nome.simplified();
    const bool comGleba = TextoBr::dobrar(n).startsWith(gleba) && n.size() > gleba.size();
    return QStringLiteral("PERÍMETRO DA GLEBA") + (comGleba ? QStringLiteral(" ") + tituloDoPoligono(n.mid(int(gleba.size()))) : QString());
}

// Mais curto primeiro; no mesmo tamanho, por unidade UTF-16: "2" < "10".
static bool chaveMenor(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::vector<Memorial> gerar(const std::vector<LoteEntrada>& lotes, const std::vector<AreaVizinha>& areas,
                            const std::vector<NomeRua>& ruas, const Opcoes& opcoes,
                            const Loteamento::AoAvancar& aoAvancar)
{
    // Duas voltas pelos lotes: a sonda das arestas e a montagem dos memoriais.
    const qint64 passos = 2 * qint64(lotes.size());
    std::vector<LoteTrabalho> trabalho;
    trabalho.reserve(lotes.size());
    for (const LoteEntrada& e : lotes)
        trabalho.push_back(prepararLote(e));
    std::vector<AreaTrabalho> trabalhoAreas;
    for (const AreaVizinha& a : areas)
        trabalhoAreas.push_back(prepararArea(a));

    Contexto ctx{trabalho, trabalhoAreas, areas, ruas, opcoes, Loteamento::montarGrade(caixas(trabalho)),
                 Loteamento::montarGrade(caixas(trabalhoAreas))};
    for (const NomeRua& rua : ruas) {
        const int a = Loteamento::primeiroNoPonto(ctx.gradeAreas, rua.posicao, [&](int k) {
            return areas[k].viaria && contem(trabalhoAreas[k], rua.posicao);
        });
        ctx.naViaria.push_back(a >= 0);
    }

    for (size_t i = 0; i < trabalho.size(); ++i) {
        if (!Loteamento::avancar(aoAvancar, qint64(i), passos))
            return {};
        LoteTrabalho& l = trabalho[i];
        const size_t n = l.contorno.pontos.size();
        if (n <= 2)
            continue;
        for (size_t k = 0; k < n; ++k) {
            l.arestas.push_back(novaAresta(Loteamento::lado(l.contorno, k)));
            sondarAresta(ctx, static_cast<int>(i), l.arestas.back());
        }
    }
    decidirFrentes(trabalho);

    std::vector<Memorial> r;
    std::vector<int> entrada; // o lote de entrada de cada memorial
    for (size_t i = 0; i < trabalho.size(); ++i) {
        if (!Loteamento::avancar(aoAvancar, qint64(trabalho.size() + i), passos))
            return {};
        const LoteTrabalho& l = trabalho[i];
        if (l.contorno.pontos.size() > 2 && !l.soConfrontante) {
            r.push_back(montarMemorial(l));
            entrada.push_back(static_cast<int>(i));
        }
    }
    std::vector<size_t> ordem(r.size());
    for (size_t k = 0; k < ordem.size(); ++k)
        ordem[k] = k;
    std::stable_sort(ordem.begin(), ordem.end(), [&r](size_t a, size_t b) {
        if (r[a].quadra != r[b].quadra)
            return chaveMenor(r[a].quadra, r[b].quadra);
        return chaveMenor(r[a].lote, r[b].lote);
    });
    // O vizinho passa de índice de entrada a índice na lista devolvida.
    std::vector<int> posicao(trabalho.size(), -1);
    for (size_t k = 0; k < ordem.size(); ++k)
        posicao[static_cast<size_t>(entrada[ordem[k]])] = static_cast<int>(k);
    std::vector<Memorial> ordenados;
    ordenados.reserve(r.size());
    for (size_t k : ordem) {
        ordenados.push_back(std::move(r[k]));
        auto renumerar = [&posicao](std::vector<Trecho>& trechos) {
            for (Trecho& t : trechos)
                if (t.vizinho >= 0)
                    t.vizinho = posicao[static_cast<size_t>(t.vizinho)];
        };
        for (Lado& lado : ordenados.back().lados)
            renumerar(lado.trechos);
        for (Vertice& v : ordenados.back().vertices)
            renumerar(v.trechos);
    }
    return ordenados;
}

} // namespace LoteMemorial
