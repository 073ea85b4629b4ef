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
//
// Um lado em arco (bojo do DXF) é sondado ao longo do arco, com a normal de
// cada sonda perpendicular à tangente ali; para a frente e a classificação dos
// lados vale a normal da corda, que é a do meio do arco. Sem arcos, toda conta
// é a de antes, bit a bit.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"

#include "loteamento/geometria.h"

#include <QLineF>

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
    Loteamento::Lado lado; // com o bojo
    bool curva = false;    // arco de verdade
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

// O nome de rua de menor nota à frente da sonda, entre os que "aceita"
// admite; empate fica com o primeiro.
template <typename Aceita>
static int buscarNomeDeRua(const Contexto& ctx, Aresta& ar, const Sonda& sonda, Aceita&& aceita)
{
    double melhor = 1e300;
    int escolhido = -1;
    for (int t : textosAFrente(ctx, ar, sonda.afastamento)) {
        if (!aceita(t))
            continue;
        const QPointF v = ctx.ruas[t].posicao - sonda.p;
        const double ao_longo = QPointF::dotProduct(v, sonda.normal);
        const double ao_lado = std::abs(QPointF::dotProduct(v, sonda.u));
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
            if (!ctx.ruas[t].texto.isEmpty() && contem(a, ctx.ruas[t].posicao)) {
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
static int nomeNaAreaViaria(const Contexto& ctx, int area, Aresta& ar, const Sonda& sonda)
{
    const std::vector<int>& dentro = textosDentroDaArea(ctx, area);
    if (dentro.empty())
        return buscarNomeDeRua(ctx, ar, sonda, qualquerTexto);
    if (dentro.size() == 1)
        return dentro.front();
    const std::vector<char>& mascara = ctx.areas[area].dentro;
    const int t = buscarNomeDeRua(ctx, ar, sonda, [&](int x) { return mascara[x] != 0; });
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
    int lote = -1; // índice de entrada do lote achado
};

static Achado confrontanteDaSonda(const Contexto& ctx, int i, Aresta& ar, const Sonda& sonda, int& ultimoVizinho,
                                  QString& nomeUltimoVizinho)
{
    LoteTrabalho& lote = ctx.lotes[i];
    const QPointF p = sonda.p;
    const int j = Loteamento::primeiroNoPonto(ctx.gradeLotes, p, [&](int k) {
        return k != i && contem(ctx.lotes[k], p);
    });
    if (j >= 0) {
        // Sondas seguidas costumam achar o mesmo vizinho: o nome fica guardado.
        if (j != ultimoVizinho) {
            ultimoVizinho = j;
            nomeUltimoVizinho = nomeDoVizinho(ctx.lotes[j], lote);
            if (std::find(lote.vizinhos.begin(), lote.vizinhos.end(), j) == lote.vizinhos.end())
                lote.vizinhos.push_back(j);
        }
        return {nomeUltimoVizinho, false, j};
    }

    Achado achado;
    const int m = Loteamento::primeiroNoPonto(ctx.gradeAreas, p, [&](int k) {
        if (!contem(ctx.areas[k], p))
            return false;
        const AreaVizinha& area = ctx.entradasAreas[k];
        achado = {area.nome, area.viaria};
        if (area.viaria) {
            const int t = nomeNaAreaViaria(ctx, k, ar, sonda);
            if (t >= 0)
                achado.nome = ctx.ruas[t].texto;
        }
        return !achado.nome.isEmpty();
    });
    if (m >= 0)
        return achado;

    const int t = buscarNomeDeRua(ctx, ar, sonda, qualquerTexto);
    if (t >= 0)
        return {ctx.ruas[t].texto, true};
    return {ctx.opcoes.padrao, false};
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

static void sondarAresta(const Contexto& ctx, int i, Aresta& ar)
{
    const double L = ar.comprimento;
    if (!(L >= kCoincidente))
        return;
    const int n = static_cast<int>(std::clamp(std::ceil(kSondasPorMetro * L), kMinSondas, kMaxSondas));
    const double s = L / n;
    const double d = std::min(0.05 * L + 0.02, kAfastamentoMaximo);
    const double raio = ar.curva ? Loteamento::arco(ar.lado).raio : 0.0;
    int ultimoVizinho = -1;
    QString nomeUltimoVizinho;
    for (int j = 0; j < n; ++j) {
        const Sonda sonda = sondaEm(ar, (j + 0.5) * s, d);
        const Achado achado = confrontanteDaSonda(ctx, i, ar, sonda, ultimoVizinho, nomeUltimoVizinho);
        if (achado.rua)
            ar.testada += s;
        // Dois lotes de mesmo nome (sem rótulo, chave repetida) ficam em trechos separados.
        if (!ar.trechos.empty() && ar.trechos.back().confrontante == achado.nome
            && ar.trechos.back().vizinho == achado.lote)
            ar.trechos.back().comprimento += s;
        else
            ar.trechos.push_back({s, achado.nome, raio, achado.lote});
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

// Um lado em formação e o arco do seu último trecho, quando é um arco.
struct Acumulador {
    Lado lado;
    Loteamento::Arco arco;
};

// Trechos seguidos com o mesmo confrontante se juntam quando ambos são retos
// ou quando são o mesmo arco (mesmo centro e raio) partido por um vértice.
static bool mesmaCurva(const Loteamento::Arco& a, const Loteamento::Arco& b)
{
    const double tolerancia = 1e-6 * (1 + a.raio);
    return std::abs(a.raio - b.raio) <= tolerancia && QLineF(a.centro, b.centro).length() <= tolerancia;
}

static void acrescentarTrecho(Acumulador& acum, const Trecho& t, const Loteamento::Arco& arco)
{
    std::vector<Trecho>& trechos = acum.lado.trechos;
    const bool junta = !trechos.empty() && trechos.back().confrontante == t.confrontante
                       && trechos.back().vizinho == t.vizinho && (trechos.back().raio == 0) == (t.raio == 0)
                       && (t.raio == 0 || mesmaCurva(acum.arco, arco));
    if (junta)
        trechos.back().comprimento += t.comprimento;
    else
        trechos.push_back(t);
    acum.arco = arco;
}

// Anda para trás a partir da frente (anti-horário) e inverte os trechos de
// cada aresta: cada lado fica na ordem de quem olha da rua.
static std::vector<Lado> lados(const LoteTrabalho& l, int f)
{
    std::array<Acumulador, 4> acum;
    for (size_t k = 0; k < acum.size(); ++k)
        acum[k].lado.nome = QString::fromUtf8(kLados[k]);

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
        acum[lado].lado.comprimento += ar.comprimento;
        const Loteamento::Arco arco = ar.curva ? Loteamento::arco(ar.lado) : Loteamento::Arco();
        for (auto t = ar.trechos.rbegin(); t != ar.trechos.rend(); ++t)
            acrescentarTrecho(acum[lado], *t, arco);
    }
    std::vector<Lado> r;
    for (Acumulador& a : acum)
        if (a.lado.comprimento > kCoincidente)
            r.push_back(std::move(a.lado));
    return r;
}

static Curva curvaDa(const Aresta& ar)
{
    if (!ar.curva)
        return {};
    const Loteamento::Arco c = Loteamento::arco(ar.lado);
    return {c.raio, c.desenvolvimento, c.corda, std::abs(c.anguloCentral) * (180.0 / kPi)};
}

// V1 é o início da frente; as linhas seguem no sentido horário. O azimute é
// o da corda (de um vértice ao seguinte, como as coordenadas dão); a
// distância, o comprimento do lado: num arco, o desenvolvimento.
static std::vector<Vertice> vertices(const LoteTrabalho& l, int f)
{
    const int n = static_cast<int>(l.arestas.size());
    std::vector<Vertice> r;
    for (int k = 1; k <= n; ++k) {
        const Aresta& ar = l.arestas[(f - 1 + k) % n];
        double azimute = std::atan2(ar.b.x() - ar.a.x(), ar.b.y() - ar.a.y()) * (180.0 / kPi);
        if (azimute < 0)
            azimute += 360;
        r.push_back({QStringLiteral("V%1").arg(k), ar.a.x(), ar.a.y(), azimute, ar.comprimento, curvaDa(ar)});
    }
    return r;
}

static Memorial montarMemorial(const LoteTrabalho& l)
{
    Memorial m;
    m.quadra = l.rotulo.lido ? l.rotulo.quadra : QString();
    m.lote = l.rotulo.lido ? l.rotulo.lote : QString();
    m.area = l.arcos ? Loteamento::area(l.contorno) : Loteamento::area(l.contorno.pontos);
    for (const Aresta& ar : l.arestas)
        m.perimetro += ar.comprimento;
    const int f = l.frente >= 0 ? l.frente : arestaMaisLonga(l);
    m.lados = lados(l, f);
    m.vertices = vertices(l, f);
    m.titulo = tituloDoLote(m.quadra, m.lote);
    return m;
}

QString tituloDoLote(const QString& quadra, const QString& lote)
{
    if (lote.isEmpty())
        return QStringLiteral("LOTE SEM NÚMERO");
    return QStringLiteral("LOTE ") + lote + (quadra.isEmpty() ? QString() : QStringLiteral(" — QUADRA ") + quadra);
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
        trabalhoAreas.push_back(prepararArea(a));

    Contexto ctx{trabalho, trabalhoAreas, areas, ruas, opcoes, Loteamento::montarGrade(caixas(trabalho)),
                 Loteamento::montarGrade(caixas(trabalhoAreas))};

    for (size_t i = 0; i < trabalho.size(); ++i) {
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
        for (Lado& lado : ordenados.back().lados)
            for (Trecho& t : lado.trechos)
                if (t.vizinho >= 0)
                    t.vizinho = posicao[static_cast<size_t>(t.vizinho)];
    }
    return ordenados;
}

} // namespace LoteMemorial
