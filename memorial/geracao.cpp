// Geração dos memoriais por amostragem: cada aresta de cada lote é sondada
// por pontos logo do lado de fora; o primeiro lote, área ou nome de rua achado
// em cada sonda nomeia o confrontante daquele trecho, e a parte da aresta que
// dá para a rua decide a frente.
//
// A ordem de entrada manda: cada sonda fica com o PRIMEIRO lote (depois a
// primeira área) que a contém. Para não testar todos os lotes em toda sonda,
// a grade uniforme do núcleo de geometria entrega os polígonos cuja caixa
// contém a sonda, em ordem crescente; a varredura para no primeiro que contém
// a sonda de fato, o que dá o mesmo resultado da varredura completa.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"

#include "loteamento/geometria.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace LoteMemorial {

using Loteamento::kCoincidente;
static constexpr double kSondasPorMetro = 4.0;
static constexpr double kMinSondas = 4;
static constexpr double kMaxSondas = 400;
static constexpr double kAfastamentoMaximo = 0.15;
static constexpr double kPesoLateral = 0.15;
static constexpr double kAlinhamento = 0.7;
static constexpr int kPassadas = 3;
static constexpr double kPi = 3.141592653589793;

// Rótulo lido de um lote.
struct Leitura {
    QString quadra;
    QString lote;
    bool lido = false;
};

struct Aresta {
    QPointF a;
    QPointF b;
    QPointF u;      // direção unitária de a para b
    QPointF normal; // normal unitária para fora (à esquerda, lote horário)
    double comprimento = 0;
    std::vector<Trecho> trechos; // de a para b
    double testada = 0;          // parte do comprimento voltada para a rua
    std::optional<std::vector<int>> textosAFrente; // nomes de rua ao alcance, calculado só se preciso
};

struct LoteTrabalho {
    Leitura rotulo;
    std::vector<QPointF> pontos; // aberto, horário
    std::vector<Aresta> arestas;
    std::vector<int> vizinhos;
    int frente = -1;
    bool soConfrontante = false;
};

struct AreaTrabalho {
    std::vector<QPointF> pontos; // aberto
    std::optional<std::vector<int>> textosDentro; // nomes de rua dentro, calculado só se preciso
    std::vector<char> dentro;                     // o mesmo, indexado pelo texto
};

static std::vector<Loteamento::Caixa> caixasDosLotes(const std::vector<LoteTrabalho>& lotes)
{
    std::vector<Loteamento::Caixa> r;
    for (const LoteTrabalho& l : lotes)
        r.push_back(Loteamento::caixaDeBusca(l.pontos));
    return r;
}

static std::vector<Loteamento::Caixa> caixasDasAreas(const std::vector<AreaTrabalho>& areas)
{
    std::vector<Loteamento::Caixa> r;
    for (const AreaTrabalho& a : areas)
        r.push_back(Loteamento::caixaDeBusca(a.pontos));
    return r;
}

static LoteTrabalho prepararLote(const LoteEntrada& entrada)
{
    LoteTrabalho l;
    l.rotulo.lido = lerRotulo(entrada.rotulo, &l.rotulo.quadra, &l.rotulo.lote);
    l.pontos = Loteamento::aberto(entrada.pontos);
    // Todo lote fica horário: a normal à esquerda de cada aresta aponta para fora.
    if (Loteamento::areaComSinal(l.pontos) > 0)
        std::reverse(l.pontos.begin(), l.pontos.end());
    l.soConfrontante = entrada.soConfrontante;
    return l;
}

static Aresta novaAresta(const Loteamento::Lado& lado)
{
    Aresta ar;
    ar.a = lado.a;
    ar.b = lado.b;
    ar.comprimento = Loteamento::comprimento(lado);
    if (ar.comprimento >= kCoincidente) {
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
};

// Nomes de rua que podem ficar à frente de alguma sonda da aresta; a folga
// de 1 mm cobre o arredondamento, e a conta exata é refeita em cada sonda.
static const std::vector<int>& textosAFrente(const Contexto& ctx, Aresta& ar, double afastamento)
{
    if (!ar.textosAFrente) {
        std::vector<int> r;
        for (size_t t = 0; t < ctx.ruas.size(); ++t) {
            if (ctx.ruas[t].texto.isEmpty())
                continue;
            const double frente = QPointF::dotProduct(ctx.ruas[t].posicao - ar.a, ar.normal) - afastamento;
            if (frente > -1e-3 && frente <= ctx.opcoes.distanciaMaxima + 1e-3)
                r.push_back(static_cast<int>(t));
        }
        ar.textosAFrente = std::move(r);
    }
    return *ar.textosAFrente;
}

// O nome de rua de menor nota à frente da sonda, entre os que "aceita"
// admite; empate fica com o primeiro.
template <typename Aceita>
static int buscarNomeDeRua(const Contexto& ctx, Aresta& ar, double afastamento, QPointF p, Aceita&& aceita)
{
    double melhor = 1e300;
    int escolhido = -1;
    for (int t : textosAFrente(ctx, ar, afastamento)) {
        if (!aceita(t))
            continue;
        const QPointF v = ctx.ruas[t].posicao - p;
        const double ao_longo = QPointF::dotProduct(v, ar.normal);
        const double ao_lado = std::abs(QPointF::dotProduct(v, ar.u));
        if (ao_longo <= 0 || ao_longo > ctx.opcoes.distanciaMaxima)
            continue;
        const double nota = ao_longo + kPesoLateral * ao_lado;
        if (nota < melhor) {
            melhor = nota;
            escolhido = t;
        }
    }
    return escolhido;
}

static bool qualquerTexto(int)
{
    return true;
}

static const std::vector<int>& textosDentroDaArea(const Contexto& ctx, int area)
{
    AreaTrabalho& a = ctx.areas[area];
    if (!a.textosDentro) {
        std::vector<int> r;
        a.dentro.assign(ctx.ruas.size(), 0);
        for (size_t t = 0; t < ctx.ruas.size(); ++t) {
            if (!ctx.ruas[t].texto.isEmpty() && Loteamento::contem(a.pontos, ctx.ruas[t].posicao)) {
                r.push_back(static_cast<int>(t));
                a.dentro[t] = 1;
            }
        }
        a.textosDentro = std::move(r);
    }
    return *a.textosDentro;
}

// Nome de rua para uma sonda dentro de uma área viária. Um sistema viário
// desenhado num polígono só guarda o nome de todas as ruas: vale o nome de
// dentro que está à frente da sonda, e o primeiro só quando nenhum está.
static int nomeNaAreaViaria(const Contexto& ctx, int area, Aresta& ar, double afastamento, QPointF p)
{
    const std::vector<int>& dentro = textosDentroDaArea(ctx, area);
    if (dentro.empty())
        return buscarNomeDeRua(ctx, ar, afastamento, p, qualquerTexto);
    if (dentro.size() == 1)
        return dentro.front();
    const std::vector<char>& mascara = ctx.areas[area].dentro;
    const int t = buscarNomeDeRua(ctx, ar, afastamento, p, [&](int x) { return mascara[x] != 0; });
    return t >= 0 ? t : dentro.front();
}

static QString nomeDoVizinho(const LoteTrabalho& vizinho, const LoteTrabalho& lote)
{
    if (!vizinho.rotulo.lido)
        return QStringLiteral("lote sem número");
    QString nome = QStringLiteral("lote ") + vizinho.rotulo.lote;
    if (!vizinho.rotulo.quadra.isEmpty() && vizinho.rotulo.quadra != lote.rotulo.quadra)
        nome += QStringLiteral(" da quadra ") + vizinho.rotulo.quadra;
    return nome;
}

// Confrontante de uma sonda e se ela conta como testada.
struct Achado {
    QString nome;
    bool rua = false;
};

static Achado confrontanteDaSonda(const Contexto& ctx, int i, Aresta& ar, double afastamento, QPointF p,
                                  int& ultimoVizinho, QString& nomeUltimoVizinho)
{
    LoteTrabalho& lote = ctx.lotes[i];
    const int j = Loteamento::primeiroNoPonto(ctx.gradeLotes, p, [&](int k) {
        return k != i && Loteamento::contem(ctx.lotes[k].pontos, p);
    });
    if (j >= 0) {
        // Sondas seguidas costumam achar o mesmo vizinho: o nome fica guardado.
        if (j != ultimoVizinho) {
            ultimoVizinho = j;
            nomeUltimoVizinho = nomeDoVizinho(ctx.lotes[j], lote);
            if (std::find(lote.vizinhos.begin(), lote.vizinhos.end(), j) == lote.vizinhos.end())
                lote.vizinhos.push_back(j);
        }
        return {nomeUltimoVizinho, false};
    }

    Achado achado;
    const int m = Loteamento::primeiroNoPonto(ctx.gradeAreas, p, [&](int k) {
        if (!Loteamento::contem(ctx.areas[k].pontos, p))
            return false;
        const AreaVizinha& area = ctx.entradasAreas[k];
        achado = {area.nome, area.viaria};
        if (area.viaria) {
            const int t = nomeNaAreaViaria(ctx, k, ar, afastamento, p);
            if (t >= 0)
                achado.nome = ctx.ruas[t].texto;
        }
        return !achado.nome.isEmpty();
    });
    if (m >= 0)
        return achado;

    const int t = buscarNomeDeRua(ctx, ar, afastamento, p, qualquerTexto);
    if (t >= 0)
        return {ctx.ruas[t].texto, true};
    return {ctx.opcoes.padrao, false};
}

static void sondarAresta(const Contexto& ctx, int i, Aresta& ar)
{
    const double L = ar.comprimento;
    if (!(L >= kCoincidente))
        return;
    const int n = static_cast<int>(std::clamp(std::ceil(kSondasPorMetro * L), kMinSondas, kMaxSondas));
    const double s = L / n;
    const double d = std::min(0.05 * L + 0.02, kAfastamentoMaximo);
    int ultimoVizinho = -1;
    QString nomeUltimoVizinho;
    for (int j = 0; j < n; ++j) {
        const QPointF p = ar.a + (j + 0.5) * s * ar.u + d * ar.normal;
        const Achado achado = confrontanteDaSonda(ctx, i, ar, d, p, ultimoVizinho, nomeUltimoVizinho);
        if (achado.rua)
            ar.testada += s;
        if (!ar.trechos.empty() && ar.trechos.back().confrontante == achado.nome)
            ar.trechos.back().comprimento += s;
        else
            ar.trechos.push_back({s, achado.nome});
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

static void acrescentarTrecho(Lado& lado, const Trecho& t)
{
    if (!lado.trechos.empty() && lado.trechos.back().confrontante == t.confrontante)
        lado.trechos.back().comprimento += t.comprimento;
    else
        lado.trechos.push_back(t);
}

// Anda para trás a partir da frente (anti-horário) e inverte os trechos de
// cada aresta: cada lado fica na ordem de quem olha da rua.
static std::vector<Lado> lados(const LoteTrabalho& l, int f)
{
    std::array<Lado, 4> acum;
    for (size_t k = 0; k < acum.size(); ++k)
        acum[k].nome = QString::fromUtf8(kLados[k]);

    const int n = static_cast<int>(l.arestas.size());
    const QPointF nf = l.arestas[f].normal;
    for (int k = 0; k < n; ++k) {
        const Aresta& ar = l.arestas[((f - k) % n + n) % n];
        if (ar.comprimento < kCoincidente)
            continue;
        int lado = 0;
        if (k > 0) {
            const QPointF ne = ar.normal;
            const double produto = QPointF::dotProduct(nf, ne);
            if (produto > kAlinhamento)
                lado = 0;
            else if (produto < -kAlinhamento)
                lado = 2;
            else
                lado = nf.x() * ne.y() - nf.y() * ne.x() > 0 ? 1 : 3;
        }
        acum[lado].comprimento += ar.comprimento;
        for (auto t = ar.trechos.rbegin(); t != ar.trechos.rend(); ++t)
            acrescentarTrecho(acum[lado], *t);
    }
    std::vector<Lado> r;
    for (Lado& lado : acum)
        if (lado.comprimento > kCoincidente)
            r.push_back(std::move(lado));
    return r;
}

// V1 é o início da frente; as linhas seguem no sentido horário.
static std::vector<Vertice> vertices(const LoteTrabalho& l, int f)
{
    const int n = static_cast<int>(l.arestas.size());
    std::vector<Vertice> r;
    for (int k = 1; k <= n; ++k) {
        const Aresta& ar = l.arestas[(f - 1 + k) % n];
        double azimute = std::atan2(ar.b.x() - ar.a.x(), ar.b.y() - ar.a.y()) * (180.0 / kPi);
        if (azimute < 0)
            azimute += 360;
        r.push_back({QStringLiteral("V%1").arg(k), ar.a.x(), ar.a.y(), azimute, ar.comprimento});
    }
    return r;
}

static Memorial montarMemorial(const LoteTrabalho& l)
{
    Memorial m;
    m.quadra = l.rotulo.lido ? l.rotulo.quadra : QString();
    m.lote = l.rotulo.lido ? l.rotulo.lote : QString();
    m.area = Loteamento::area(l.pontos);
    for (const Aresta& ar : l.arestas)
        m.perimetro += ar.comprimento;
    const int f = l.frente >= 0 ? l.frente : arestaMaisLonga(l);
    m.lados = lados(l, f);
    m.vertices = vertices(l, f);
    if (m.lote.isEmpty())
        m.titulo = QStringLiteral("LOTE SEM NÚMERO");
    else
        m.titulo = QStringLiteral("LOTE ") + m.lote
                   + (m.quadra.isEmpty() ? QString() : QStringLiteral(" — QUADRA ") + m.quadra);
    return m;
}

// Mais curto primeiro; no mesmo tamanho, por unidade UTF-16: "2" < "10".
static bool chaveMenor(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::vector<Memorial> gerar(const std::vector<LoteEntrada>& lotes, const std::vector<AreaVizinha>& areas,
                            const std::vector<NomeRua>& ruas, const Opcoes& opcoes)
{
    std::vector<LoteTrabalho> trabalho;
    trabalho.reserve(lotes.size());
    for (const LoteEntrada& e : lotes)
        trabalho.push_back(prepararLote(e));
    std::vector<AreaTrabalho> trabalhoAreas;
    for (const AreaVizinha& a : areas)
        trabalhoAreas.push_back({Loteamento::aberto(a.pontos), std::nullopt, {}});

    Contexto ctx{trabalho, trabalhoAreas, areas, ruas, opcoes,
                 Loteamento::montarGrade(caixasDosLotes(trabalho)),
                 Loteamento::montarGrade(caixasDasAreas(trabalhoAreas))};

    for (size_t i = 0; i < trabalho.size(); ++i) {
        LoteTrabalho& l = trabalho[i];
        const size_t n = l.pontos.size();
        if (n <= 2)
            continue;
        for (size_t k = 0; k < n; ++k) {
            l.arestas.push_back(novaAresta(Loteamento::lado(l.pontos, k)));
            sondarAresta(ctx, static_cast<int>(i), l.arestas.back());
        }
    }
    decidirFrentes(trabalho);

    std::vector<Memorial> r;
    for (const LoteTrabalho& l : trabalho)
        if (l.pontos.size() > 2 && !l.soConfrontante)
            r.push_back(montarMemorial(l));
    std::stable_sort(r.begin(), r.end(), [](const Memorial& a, const Memorial& b) {
        if (a.quadra != b.quadra)
            return chaveMenor(a.quadra, b.quadra);
        return chaveMenor(a.lote, b.lote);
    });
    return r;
}

} // namespace LoteMemorial
