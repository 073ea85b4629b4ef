#include "loteamento/loteamento.h"
#include "loteamento/geometria_p.h"
#include "loteamento/textobr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

// Divisão da quadra em lotes por frente, por quantidade (áreas iguais) ou por
// área, numa fileira ou em duas de fundo a fundo. A numeração serpenteia: a
// fileira da frente vai de P para Q e a do fundo volta de Q para P.
//
// Frente reta: cortes perpendiculares à frente (semiplanos d = u). Frente em
// arco (rua em curva): cortes radiais, retas pelo centro da curva, contados
// pelo ângulo em volta dele; as duas fileiras se separam num arco concêntrico,
// para que o fundo dos lotes acompanhe a rua. Os arcos da quadra são cortados
// no ponto exato e ficam arcos nos lotes.

namespace Loteamento {

namespace {

// Lado de lote que conta como frente: dentro de uns 45° da direção da rua.
constexpr double kCossenoFrente = 0.7;
// Folga angular nas pontas da fileira em curva: o corte da ponta não rasga um
// lado radial da quadra que cai exatamente sobre ele.
constexpr double kFolgaAngular = 1e-7;
// Um lote em curva é a interseção de dois semiplanos pelo centro: só vale com
// menos de meia volta.
constexpr double kMeiaVolta = kPi - 1e-6;
// Frente em arco com flecha menor que isto (metros) é dividida como reta: o
// centro ficaria a quilômetros e as retas radiais, paralelas na prática.
constexpr double kFlechaMinimaCurva = 1e-3;
// Passos das bissecções (os 80 do recorte por área levam qualquer intervalo
// de levantamento abaixo da precisão do double).
constexpr int kPassosBisseccao = 80;
// Amostras ao longo de um arco do lote para achar o trecho que é frente: o
// teste da tangente troca no máximo uma vez a cada 45° de arco.
constexpr int kAmostrasArco = 16;

struct Fileira {
    Contorno poligono; // aberto
    int numero = 1;
    bool invertida = false;
};

// O que todas as fileiras compartilham: a quadra, a frente e a tolerância de borda.
struct Contexto {
    const Contorno* quadra = nullptr;
    Grade lados; // os lados da quadra, para achar os perto de um ponto sem varrer todos
    QPointF u;      // direção da frente, de P para Q (num arco, a da corda)
    QPointF normal; // profundidade: da rua para dentro da quadra
    QPointF inicioFrente, fimFrente; // P e Q
    double tolerancia = 0;

    // Frente em arco: centro e raio da curva, a direção do centro ao meio do
    // arco (ângulo zero), o sentido de P para Q (+1 anti-horário) e o sinal da
    // profundidade (−1 quando a quadra fica do lado de dentro do círculo).
    bool emCurva = false;
    QPointF centro;
    double raio = 0;
    QPointF bissetriz;
    double sentido = 1;
    double sinalProfundidade = 1;
};

double produto(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double cruz(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double norma(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

QPointF girar(const QPointF& v, double angulo)
{
    const double c = std::cos(angulo), s = std::sin(angulo);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

// O segmento circular de um arco: o arco e a corda de volta.
Contorno segmentoCircular(const Lado& l)
{
    return Contorno{{l.a, l.b}, {l.bojo, 0}};
}

// O sentido (±1) em que o segmento circular soma à área com sinal.
double sinalDoSegmento(const Contorno& segmento)
{
    return areaComSinal(segmento) < 0 ? -1 : 1;
}

// --- Frente em arco: ângulos em volta do centro ------------------------------------

// Ângulo do ponto visto do centro, a partir do meio do arco da frente,
// crescendo no sentido da numeração da fileira.
double anguloPolar(const Contexto& ctx, double sentido, const QPointF& p)
{
    const QPointF v = p - ctx.centro;
    return sentido * std::atan2(cruz(ctx.bissetriz, v), produto(ctx.bissetriz, v));
}

// Normal da reta radial no ângulo dado, apontando para os ângulos maiores:
// d · (p − centro) ≤ 0 fica antes da reta.
QPointF normalRadial(const Contexto& ctx, double sentido, double angulo)
{
    const QPointF e = girar(ctx.bissetriz, sentido * angulo);
    return sentido * QPointF(-e.y(), e.x());
}

// A parte do contorno antes (ou depois) da reta radial no ângulo dado.
Contorno cortarNoAngulo(const Contexto& ctx, double sentido, const Contorno& contorno, double angulo, bool antes)
{
    const QPointF d = normalRadial(ctx, sentido, angulo);
    return recortar(contorno, d, produto(d, ctx.centro), antes);
}

// O ângulo entre lo e hi em que areaAntes (a área da fileira entre lo e o
// ângulo) chega ao alvo. Regula falsi com o passo de Illinois: a área cresce
// com o ângulo e é lisa entre os vértices, então bastam umas dez áreas, contra
// as 80 da bissecção (a prévia refaz tudo a cada tecla). Para quando a área
// erra por até `tolerancia`.
template <typename AreaAntes>
double anguloPorArea(double lo, double hi, double alvo, double tolerancia, AreaAntes&& areaAntes)
{
    auto excesso = [&](double angulo) { return areaAntes(angulo) - alvo; };
    double flo = -alvo;
    double fhi = excesso(hi);
    if (fhi <= 0)
        return hi;
    int lado = 0;
    for (int passo = 0; passo < kPassosBisseccao; ++passo) {
        double m = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(m > lo && m < hi))
            m = (lo + hi) / 2;
        if (!(m > lo && m < hi))
            break; // intervalo do tamanho de um ulp
        const double fm = excesso(m);
        if (std::fabs(fm) <= tolerancia)
            return m;
        if (fm < 0) {
            lo = m;
            flo = fm;
            if (lado < 0)
                fhi /= 2;
            lado = -1;
        } else {
            hi = m;
            fhi = fm;
            if (lado > 0)
                flo /= 2;
            lado = 1;
        }
    }
    return (lo + hi) / 2;
}

// Os pontos de ângulo extremo de um lado: o começo e, num arco, os pontos de
// tangência das retas que saem do centro (entre eles o ângulo anda num
// sentido só).
template <typename Incluir>
void pontosDeAnguloExtremo(const Contexto& ctx, const Lado& l, Incluir&& incluir)
{
    incluir(l.a);
    if (!curvo(l))
        return;
    const Arco k = arco(l);
    const QPointF dc = k.centro - ctx.centro;
    const double d = norma(dc);
    if (d <= k.raio)
        return; // centro dentro do círculo do arco: o ângulo anda sempre no mesmo sentido
    const double base = std::atan2(dc.y(), dc.x());
    const double abertura = std::asin(k.raio / d);
    const double alcance = std::sqrt(d * d - k.raio * k.raio);
    for (double ang : {base + abertura, base - abertura}) {
        const QPointF q = ctx.centro + alcance * QPointF(std::cos(ang), std::sin(ang));
        if (distancia(l, q) <= 1e-7 * (1 + k.raio))
            incluir(q);
    }
}

// Menor e maior ângulo da fileira, com os arcos.
void extensaoAngular(const Contexto& ctx, double sentido, const Contorno& fileira, double* minimo, double* maximo)
{
    double lo = 1e300, hi = -1e300;
    auto incluir = [&](const QPointF& p) {
        if (norma(p - ctx.centro) <= kCoincidente)
            return; // o próprio centro não tem ângulo
        const double a = anguloPolar(ctx, sentido, p);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    };
    for (std::size_t i = 0; i < fileira.pontos.size(); ++i)
        pontosDeAnguloExtremo(ctx, lado(fileira, i), incluir);
    *minimo = lo;
    *maximo = hi;
}

// Menor e maior distância da fileira ao centro, com os arcos.
void extensaoRadial(const Contexto& ctx, const Contorno& fileira, double* minimo, double* maximo)
{
    double lo = 1e300, hi = 0;
    auto incluir = [&](const QPointF& p) {
        const double r = norma(p - ctx.centro);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    };
    for (std::size_t i = 0; i < fileira.pontos.size(); ++i) {
        const Lado l = lado(fileira, i);
        incluir(l.a);
        incluir(pontoMaisProximo(l, ctx.centro));
        if (!curvo(l))
            continue;
        const Arco k = arco(l);
        const QPointF dc = k.centro - ctx.centro;
        const double d = norma(dc);
        if (d <= kCoincidente)
            continue; // concêntrico: as pontas bastam
        const QPointF longe = k.centro + dc * (k.raio / d);
        if (distancia(l, longe) <= 1e-7 * (1 + k.raio))
            incluir(longe);
    }
    *minimo = lo;
    *maximo = hi;
}

// --- Duas fileiras em curva: o círculo que divide a área --------------------------

// Área dentro do círculo de raio r (centro na origem) do lado reto de A a B,
// pela fórmula polar da área: ½·min(ρ, r)² dθ ao longo do lado. Somada em
// todos os lados, dá a área com sinal do contorno dentro do círculo.
double areaPolarDaCorda(const QPointF& A, const QPointF& B, double r)
{
    const QPointF D = B - A;
    const double a = produto(D, D), b = produto(A, D), c = produto(A, A) - r * r;
    double t[4] = {0, 0, 0, 1};
    int k = 1;
    const double discriminante = b * b - a * c;
    if (a > 0 && discriminante > 0) {
        // Raízes sem cancelamento: q/a e c/q.
        const double q = -(b + std::copysign(std::sqrt(discriminante), b));
        double t1 = q / a, t2 = q != 0 ? c / q : t1;
        if (t1 > t2)
            std::swap(t1, t2);
        for (double ti : {t1, t2})
            if (ti > 0 && ti < 1)
                t[k++] = ti;
    }
    t[k++] = 1;
    double soma = 0;
    QPointF p = A;
    for (int i = 1; i < k; ++i) {
        const QPointF q = i + 1 == k ? B : A + D * t[i];
        const QPointF meio = (p + q) / 2;
        if (produto(meio, meio) <= r * r)
            soma += cruz(p, q) / 2;
        else
            soma += r * r / 2 * std::atan2(cruz(p, q), produto(p, q));
        p = q;
    }
    return soma;
}

// A área dentro de círculos concêntricos de um contorno, para a bissecção do
// raio: o lado que já está todo dentro (ou todo fora) do intervalo que resta
// entra numa soma e sai da lista, e cada passo percorre só os lados que o
// intervalo ainda corta, não o contorno inteiro.
struct AreaNoCirculo {
    const Contorno* contorno = nullptr;
    QPointF centro;
    std::vector<std::size_t> cortados; // lados que o intervalo ainda corta
    std::vector<double> rmin, rmax;
    double dentro = 0; // área com sinal dos lados todos dentro
    double angulo = 0; // ângulo varrido pelos lados todos fora
    bool valida = true; // falso: um segmento de arco contém o centro
};

// Arco com o centro no centro da curva da frente: ρ constante ao longo dele.
bool concentrico(const Arco& k, const QPointF& centro)
{
    return norma(k.centro - centro) <= 1e-9 * (1 + k.raio);
}

// Área com sinal do lado i dentro do círculo de raio r.
double areaPolarDoLado(const AreaNoCirculo& a, std::size_t i, double r)
{
    const Lado l = lado(*a.contorno, i);
    const double corda = areaPolarDaCorda(l.a - a.centro, l.b - a.centro, r);
    if (!curvo(l))
        return corda;
    const Arco k = arco(l);
    if (concentrico(k, a.centro))
        return std::pow(std::min(k.raio, r), 2) / 2 * k.anguloCentral;
    // O arco é a corda mais o segmento circular entre os dois, com sinal.
    const Contorno segmento = segmentoCircular(l);
    return corda + sinalDoSegmento(segmento) * area(recortarPorCirculo(segmento, a.centro, r, true));
}

AreaNoCirculo montarAreaNoCirculo(const Contexto& ctx, const Contorno& contorno)
{
    AreaNoCirculo a;
    a.contorno = &contorno;
    a.centro = ctx.centro;
    const std::size_t n = contorno.pontos.size();
    a.rmin.resize(n);
    a.rmax.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(contorno, i);
        a.rmin[i] = distancia(l, ctx.centro);
        a.rmax[i] = std::max(norma(l.a - ctx.centro), norma(l.b - ctx.centro));
        if (curvo(l)) {
            // Arcos ficam sempre na lista (são poucos): o segmento pode ir além das pontas.
            a.rmax[i] = 1e300;
            a.rmin[i] = 0;
            if (!concentrico(arco(l), ctx.centro) && contem(segmentoCircular(l), ctx.centro))
                a.valida = false;
        }
        a.cortados.push_back(i);
    }
    return a;
}

// Tira da lista os lados todos dentro de lo ou todos fora de hi.
void estreitar(AreaNoCirculo& a, double lo, double hi)
{
    std::size_t fica = 0;
    for (std::size_t i : a.cortados) {
        if (a.rmax[i] <= lo) {
            a.dentro += areaPolarDoLado(a, i, a.rmax[i]);
        } else if (a.rmin[i] >= hi) {
            const Lado l = lado(*a.contorno, i);
            const QPointF p = l.a - a.centro, q = l.b - a.centro;
            a.angulo += std::atan2(cruz(p, q), produto(p, q));
        } else {
            a.cortados[fica++] = i;
        }
    }
    a.cortados.resize(fica);
}

double areaDentro(const AreaNoCirculo& a, double r)
{
    double soma = a.dentro + r * r / 2 * a.angulo;
    for (std::size_t i : a.cortados)
        soma += areaPolarDoLado(a, i, r);
    return std::fabs(soma);
}

// Bissecção de 80 passos do nível entre lo e hi em que a área medida chega
// ao alvo; depois de cada passo a medida larga os lados que o intervalo que
// resta não corta mais.
template <typename Medida>
double nivelEstreitando(Medida& medida, double lo, double hi, double alvo)
{
    for (int passo = 0; passo < kPassosBisseccao; ++passo) {
        const double m = (lo + hi) / 2;
        (alvo > areaAte(medida, m) ? lo : hi) = m;
        estreitar(medida, lo, hi);
    }
    return (lo + hi) / 2;
}

double areaAte(const AreaNoCirculo& a, double r)
{
    return a.valida ? areaDentro(a, r) : area(recortarPorCirculo(*a.contorno, a.centro, r, true));
}

// O raio do círculo concêntrico à frente que deixa `alvo` de área do lado de
// dentro, entre lo e hi.
double raioPorArea(const Contexto& ctx, const Contorno& contorno, double lo, double hi, double alvo)
{
    AreaNoCirculo a = montarAreaNoCirculo(ctx, contorno);
    return nivelEstreitando(a, lo, hi, alvo);
}

// --- Duas fileiras retas: o nível que divide a área -------------------------------

// A área abaixo de níveis d · p = c (d unitário) de um contorno, para a
// bissecção da divisa entre as fileiras. Cada lado soma o triângulo da parte
// abaixo do nível com um ponto o da reta do nível, ½·(a − o) × (b − o): as
// voltas pela reta não somam nada. Num lado todo abaixo isso é linear em c,
// e os lados todos abaixo viram duas somas; os todos acima não contam. Um
// perfil de área ao longo da profundidade percorreria, a cada nível, todos os
// vértices de um fundo levantado ponto a ponto.
struct AreaAbaixo {
    const Contorno* contorno = nullptr;
    QPointF d;
    std::vector<std::size_t> cortados;
    std::vector<double> lo, hi;
    double cruzes = 0; // Σ a × b dos lados todos abaixo
    QPointF passos;    // Σ (b − a) dos lados todos abaixo
};

double areaAbaixoDoLado(const AreaAbaixo& a, std::size_t i, double c)
{
    const Lado l = lado(*a.contorno, i);
    const QPointF o = a.d * c;
    const double ta = produto(a.d, l.a) - c, tb = produto(a.d, l.b) - c;
    double soma = 0;
    if (ta <= 0 || tb <= 0) {
        QPointF p = l.a, q = l.b;
        if (ta > 0 || tb > 0) {
            const QPointF x = l.a + (l.b - l.a) * (ta / (ta - tb));
            (ta > 0 ? p : q) = x;
        }
        soma = cruz(p - o, q - o) / 2;
    }
    if (!curvo(l))
        return soma;
    const Contorno segmento = segmentoCircular(l);
    return soma + sinalDoSegmento(segmento) * area(recortar(segmento, a.d, c, true));
}

AreaAbaixo montarAreaAbaixo(const Contorno& contorno, const QPointF& d)
{
    AreaAbaixo a;
    a.contorno = &contorno;
    a.d = d;
    const std::size_t n = contorno.pontos.size();
    a.lo.resize(n);
    a.hi.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(contorno, i);
        a.lo[i] = std::min(produto(d, l.a), produto(d, l.b));
        a.hi[i] = std::max(produto(d, l.a), produto(d, l.b));
        if (curvo(l)) {
            // Arcos ficam sempre na lista (são poucos): o segmento vai além das pontas.
            a.lo[i] = -1e300;
            a.hi[i] = 1e300;
        }
        a.cortados.push_back(i);
    }
    return a;
}

void estreitar(AreaAbaixo& a, double lo, double hi)
{
    std::size_t fica = 0;
    for (std::size_t i : a.cortados) {
        if (a.hi[i] <= lo) {
            const Lado l = lado(*a.contorno, i);
            a.cruzes += cruz(l.a, l.b);
            a.passos += l.b - l.a;
        } else if (a.lo[i] < hi) {
            a.cortados[fica++] = i;
        }
    }
    a.cortados.resize(fica);
}

double areaAte(const AreaAbaixo& a, double c)
{
    double soma = (a.cruzes - c * cruz(a.d, a.passos)) / 2;
    for (std::size_t i : a.cortados)
        soma += areaAbaixoDoLado(a, i, c);
    return std::fabs(soma);
}

// O nível da divisa entre as fileiras retas: metade da área de cada lado.
double nivelPorArea(const Contorno& contorno, const QPointF& d, double alvo)
{
    double lo = 0, hi = 0;
    extensao(contorno, d, &lo, &hi);
    AreaAbaixo a = montarAreaAbaixo(contorno, d);
    return nivelEstreitando(a, lo, hi, alvo);
}

// --- Frente do lote -------------------------------------------------------------

// Direção da rua no ponto: a da frente reta, ou a tangente do círculo
// concêntrico à curva da frente.
QPointF direcaoDaRua(const Contexto& ctx, const QPointF& p)
{
    if (!ctx.emCurva)
        return ctx.u;
    const QPointF v = p - ctx.centro;
    const double r = norma(v);
    return r > kCoincidente ? QPointF(-v.y() / r, v.x() / r) : ctx.u;
}

// Profundidade do ponto, crescendo da rua para dentro da quadra.
double profundidade(const Contexto& ctx, const QPointF& p)
{
    return ctx.emCurva ? ctx.sinalProfundidade * norma(p - ctx.centro) : produto(p, ctx.normal);
}

bool ladoDaRua(const Contexto& ctx, const Fileira& fileira, double meio, const QPointF& p)
{
    const double prof = profundidade(ctx, p);
    return fileira.numero == 1 ? prof <= meio : prof >= meio;
}

// Um lado do lote só é frente se estiver inteiro sobre um mesmo lado da
// quadra; com arco (no lote ou na quadra) o meio também precisa estar, senão
// uma corda entre dois pontos de um arco passaria por frente.
bool sobreLadoDaQuadra(const Contexto& ctx, const Lado& peca)
{
    const Contorno& q = *ctx.quadra;
    const double tol = ctx.tolerancia;
    std::vector<int> perto;
    candidatosNoPonto(ctx.lados, peca.a, perto);
    for (int i : perto) {
        const Lado l = lado(q, std::size_t(i));
        if (distancia(l, peca.a) > tol || distancia(l, peca.b) > tol)
            continue;
        if ((curvo(l) || curvo(peca)) && distancia(l, pontoNoLado(peca, comprimento(peca) / 2)) > tol)
            continue;
        return true;
    }
    return false;
}

// Quanto do arco satisfaz o teste: amostras ao longo dele e, onde o teste
// troca de valor, a troca achada por bissecção.
template <typename Teste>
double comprimentoOnde(const Lado& l, Teste&& vale)
{
    const double comp = comprimento(l);
    double soma = 0;
    double s0 = 0;
    bool v0 = vale(0.0);
    for (int i = 1; i <= kAmostrasArco; ++i) {
        const double s1 = comp * i / kAmostrasArco;
        const bool v1 = vale(s1);
        if (v0 == v1) {
            if (v0)
                soma += s1 - s0;
        } else {
            double lo = s0, hi = s1;
            for (int passo = 0; passo < kPassosBisseccao; ++passo) {
                const double m = (lo + hi) / 2;
                if (m <= lo || m >= hi)
                    break;
                (vale(m) == v0 ? lo : hi) = m;
            }
            const double troca = (lo + hi) / 2;
            soma += v0 ? troca - s0 : s1 - troca;
        }
        s0 = s1;
        v0 = v1;
    }
    return soma;
}

// Frente do lote: os lados sobre a quadra, do lado da rua da fileira, na
// direção da rua (|cos| ≥ 0,7). Num arco o teste vale ponto a ponto pela
// tangente: a curva de esquina conta até onde ainda encara a rua da frente,
// o mesmo que a regra daria ao arco desenhado em cordas curtas.
double frenteDoLote(const Contexto& ctx, const Fileira& fileira, double meio, const Contorno& peca)
{
    double soma = 0;
    const std::size_t n = peca.pontos.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(peca, i);
        const QPointF& a = l.a;
        const QPointF& b = l.b;
        const double len = comprimento(l);
        if (len < kCoincidente)
            continue;
        if (!curvo(l)) {
            const QPointF meioDoLado = (a + b) / 2;
            if (std::fabs(produto(b - a, direcaoDaRua(ctx, meioDoLado)) / len) < kCossenoFrente)
                continue;
            if (!ladoDaRua(ctx, fileira, meio, meioDoLado) || !sobreLadoDaQuadra(ctx, l))
                continue;
            soma += len;
            continue;
        }
        if (!sobreLadoDaQuadra(ctx, l))
            continue;
        soma += comprimentoOnde(l, [&](double s) {
            const QPointF p = pontoNoLado(l, s);
            return std::fabs(produto(direcaoNoLado(l, s), direcaoDaRua(ctx, p))) >= kCossenoFrente
                   && ladoDaRua(ctx, fileira, meio, p);
        });
    }
    return soma;
}

// --- Perfil de área de uma fileira reta ------------------------------------------

// Área da fileira antes de cada nível ao longo de D, exata: entre dois níveis
// de vértice a largura do corte é linear, então a área é quadrática e o nível
// de uma área sai da fórmula, sem bissecção (a prévia refaz tudo a cada
// tecla, com até mil cortes por fileira). Só para fileiras sem arcos.
struct PerfilDeArea {
    std::vector<double> niveis;      // crescentes, sem repetição
    std::vector<double> areas;       // área antes de cada nível
    std::vector<double> largura;     // largura no começo do intervalo i
    std::vector<double> inclinacao;  // quanto a largura cresce por metro no intervalo i
};

PerfilDeArea montarPerfil(const std::vector<QPointF>& poligono, const QPointF& d)
{
    PerfilDeArea perfil;
    const std::size_t n = poligono.size();
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i)
        t[i] = produto(poligono[i], d);
    perfil.niveis = t;
    std::sort(perfil.niveis.begin(), perfil.niveis.end());
    perfil.niveis.erase(std::unique(perfil.niveis.begin(), perfil.niveis.end()), perfil.niveis.end());
    const QPointF e(-d.y(), d.x());
    perfil.areas.assign(1, 0.0);
    // Varredura: cada lado entra no intervalo do seu nível menor e sai depois
    // do maior; a soma de um intervalo percorre só os lados ativos, em ordem
    // de índice, como a soma sobre todos (os outros não somam nada).
    const std::size_t intervalos = perfil.niveis.size() > 0 ? perfil.niveis.size() - 1 : 0;
    std::vector<std::vector<std::size_t>> entram(intervalos + 1), saem(intervalos + 1);
    auto posicao = [&perfil](double nivel) {
        return std::size_t(std::lower_bound(perfil.niveis.begin(), perfil.niveis.end(), nivel) - perfil.niveis.begin());
    };
    for (std::size_t j = 0; j < n; ++j) {
        const double ta = t[j], tb = t[(j + 1) % n];
        if (ta == tb)
            continue;
        entram[posicao(std::min(ta, tb))].push_back(j);
        saem[posicao(std::max(ta, tb))].push_back(j);
    }
    std::set<std::size_t> ativos;
    for (std::size_t i = 0; i + 1 < perfil.niveis.size(); ++i) {
        for (std::size_t j : saem[i])
            ativos.erase(j);
        for (std::size_t j : entram[i])
            ativos.insert(j);
        const double t0 = perfil.niveis[i], t1 = perfil.niveis[i + 1];
        const double meio = (t0 + t1) / 2, h = t1 - t0;
        // Cada lado que atravessa o intervalo entra com a coordenada do
        // cruzamento, com o sinal do sentido em que sobe: a soma é a largura.
        double valor = 0, inclinacao = 0;
        for (std::size_t j : ativos) {
            const std::size_t k = (j + 1) % n;
            const double ta = t[j], tb = t[k];
            if (ta == tb || meio < std::min(ta, tb) || meio > std::max(ta, tb))
                continue;
            const double va = produto(poligono[j], e), vb = produto(poligono[k], e);
            const double sinal = tb > ta ? 1 : -1;
            const double taxa = (vb - va) / (tb - ta);
            valor += sinal * (va + taxa * (meio - ta));
            inclinacao += sinal * taxa;
        }
        if (valor < 0) {
            valor = -valor;
            inclinacao = -inclinacao;
        }
        const double w0 = std::max(0.0, valor - inclinacao * h / 2);
        perfil.largura.push_back(w0);
        perfil.inclinacao.push_back(inclinacao);
        perfil.areas.push_back(perfil.areas.back() + valor * h);
    }
    return perfil;
}

double areaAte(const PerfilDeArea& perfil, double nivel)
{
    if (perfil.largura.empty() || nivel <= perfil.niveis.front())
        return 0;
    if (nivel >= perfil.niveis.back())
        return perfil.areas.back();
    const std::size_t i =
        std::size_t(std::upper_bound(perfil.niveis.begin(), perfil.niveis.end(), nivel) - perfil.niveis.begin()) - 1;
    const double x = nivel - perfil.niveis[i];
    return perfil.areas[i] + perfil.largura[i] * x + perfil.inclinacao[i] * x * x / 2;
}

double nivelDaArea(const PerfilDeArea& perfil, double alvo)
{
    if (perfil.largura.empty() || alvo <= 0)
        return perfil.niveis.empty() ? 0 : perfil.niveis.front();
    if (alvo >= perfil.areas.back())
        return perfil.niveis.back();
    std::size_t i =
        std::size_t(std::upper_bound(perfil.areas.begin(), perfil.areas.end(), alvo) - perfil.areas.begin()) - 1;
    i = std::min(i, perfil.largura.size() - 1);
    const double resto = alvo - perfil.areas[i];
    const double w = perfil.largura[i], k = perfil.inclinacao[i];
    // Raiz de k·x²/2 + w·x = resto na forma que não perde dígitos com k pequeno.
    const double denominador = w + std::sqrt(std::max(0.0, w * w + 2 * k * resto));
    const double h = perfil.niveis[i + 1] - perfil.niveis[i];
    const double x = denominador > 0 ? 2 * resto / denominador : h;
    return perfil.niveis[i] + std::clamp(x, 0.0, h);
}

// Área abaixo de um nível num contorno com arcos: o perfil das cordas mais,
// para cada arco, a parte do seu segmento circular (entre a corda e o arco)
// abaixo do nível, com o sinal do bojo. Troca o recorte do contorno inteiro a
// cada passo da bissecção pelo do segmento de cada arco que o nível corta.
struct PerfilComArcos {
    PerfilDeArea cordas;
    double sinalCordas = 1;
    struct Segmento {
        Contorno contorno; // o arco e a corda de volta
        double sinal = 1;
        double minimo = 0, maximo = 0, area = 0;
    };
    std::vector<Segmento> segmentos;
    QPointF direcao;
};

PerfilComArcos montarPerfilComArcos(const Contorno& poligono, const QPointF& d)
{
    PerfilComArcos p;
    p.direcao = d;
    p.cordas = montarPerfil(poligono.pontos, d);
    p.sinalCordas = areaComSinal(poligono.pontos) < 0 ? -1 : 1;
    for (std::size_t i = 0; i < poligono.pontos.size(); ++i) {
        const Lado l = lado(poligono, i);
        if (!curvo(l))
            continue;
        PerfilComArcos::Segmento s;
        s.contorno = segmentoCircular(l);
        s.sinal = sinalDoSegmento(s.contorno);
        s.area = area(s.contorno);
        extensao(s.contorno, d, &s.minimo, &s.maximo);
        p.segmentos.push_back(std::move(s));
    }
    return p;
}

double areaAte(const PerfilComArcos& p, double nivel)
{
    double soma = p.sinalCordas * areaAte(p.cordas, nivel);
    for (const PerfilComArcos::Segmento& s : p.segmentos) {
        if (nivel <= s.minimo)
            continue;
        soma += s.sinal * (nivel >= s.maximo ? s.area : area(recortar(s.contorno, p.direcao, nivel, true)));
    }
    return std::fabs(soma);
}

// O nível em que a área abaixo chega ao alvo, entre lo e hi (bissecção).
double nivelDaArea(const PerfilComArcos& p, double lo, double hi, double alvo)
{
    return bisseccaoPorArea(lo, hi, alvo, [&p](double m) { return areaAte(p, m); });
}

// --- Cortes ---------------------------------------------------------------------

// Contagem em double e só depois em int: NaN ou valores enormes não viram comportamento indefinido.
int contagem(double k)
{
    return k >= double(INT_MAX) ? INT_MAX : int(k);
}

// O que o modo pede de uma fileira: quantos lotes e a medida de cada um, uma
// área (por quantidade e por área) ou uma frente.
struct Pedido {
    int lotes = 1;
    bool porArea = true;
    double medida = 0;
    ModoDivisao modo = ModoDivisao::Frente;
};

bool pedidoDaFileira(const Parametros& p, double areaFileira, double extensaoDaFrente, Pedido& pedido, QString& erro)
{
    if (p.modo == ModoDivisao::Quantidade) {
        if (p.quantidade < 1) {
            erro = QStringLiteral("Informe a quantidade de lotes.");
            return false;
        }
        pedido = {p.quantidade, true, areaFileira / p.quantidade, p.modo};
        return true;
    }
    const bool porArea = p.modo == ModoDivisao::Area;
    const double medida = porArea ? p.area : p.frente;
    if (!(medida > 1e-6)) {
        erro = porArea ? QStringLiteral("Informe a área do lote.") : QStringLiteral("Informe a frente do lote.");
        return false;
    }
    const double k = std::floor((porArea ? areaFileira : extensaoDaFrente) / medida + 1e-9);
    if (!(k >= 1)) {
        erro = porArea ? QStringLiteral("A área pedida é maior que a quadra.")
                       : QStringLiteral("A frente pedida é maior que a quadra.");
        return false;
    }
    pedido = {contagem(k), porArea, medida, p.modo};
    return true;
}

// A fileira como uma régua: níveis ao longo de D (reta) ou ângulos em volta do
// centro (curva), com a escala em metros da rua por unidade de nível.
struct Regua {
    double inicio = 0, fim = 0;       // a fileira inteira
    double rua0 = 0, rua1 = 0;        // o trecho que é rua: a testada dos lotes
    double origem = 0;                // de onde os centímetros são contados
    double escala = 1;
    double area = 0;                  // da fileira
    std::function<double(double de, double area)> proximoPorArea;
};

enum class Arredondar { Baixo, Cima, Perto };

// O nível com a distância até a origem em centímetros inteiros.
double emCentimetros(const Regua& r, double nivel, Arredondar como)
{
    const double cm = (nivel - r.origem) * r.escala * 100;
    const double inteiro = como == Arredondar::Baixo ? std::floor(cm + 1e-6)
                           : como == Arredondar::Cima ? std::ceil(cm - 1e-6)
                                                      : std::round(cm);
    return r.origem + inteiro / (100 * r.escala);
}

// Os cortes dentro da fileira. Pela frente, os passos são a frente pedida;
// por quantidade e por área, cada lote sai do corte anterior com a área pedida
// e a frente em centímetros inteiros (para baixo por quantidade, para que o
// último fique com o resto; para cima por área, para que nenhum fique abaixo
// do pedido). Distribuir: os cortes exatos, cada um levado ao centímetro mais
// perto, e o resto fica espalhado. Separado: um corte a mais, e o que sobra
// depois dele (ao menos 1 cm) é um lote.
std::vector<double> planejarCortes(const Regua& r, const Pedido& pedido, Sobra sobra)
{
    std::vector<double> cortes;
    const double centimetro = 0.01 / r.escala;
    const bool centimetros = pedido.porArea;
    auto exato = [&](double de) {
        return pedido.porArea ? r.proximoPorArea(de, pedido.medida) : de + pedido.medida / r.escala;
    };
    if (sobra == Sobra::Distribuir) {
        // Os lotes pedidos dividem a fileira inteira em partes iguais.
        double anterior = r.inicio;
        const double passo = (r.fim - r.inicio) / pedido.lotes;
        const double parte = r.area / pedido.lotes;
        for (int j = 1; j < pedido.lotes; ++j) {
            const double corte = pedido.porArea ? r.proximoPorArea(anterior, parte) : r.inicio + j * passo;
            anterior = corte;
            const double c = emCentimetros(r, corte, Arredondar::Perto);
            if (c > (cortes.empty() ? r.inicio : cortes.back()) && c < r.fim)
                cortes.push_back(c);
        }
        return cortes;
    }
    const int pedidos = sobra == Sobra::Separado ? pedido.lotes : pedido.lotes - 1;
    const Arredondar como = pedido.modo == ModoDivisao::Area ? Arredondar::Cima : Arredondar::Baixo;
    double anterior = r.inicio;
    for (int j = 1; j <= pedidos; ++j) {
        double c = exato(anterior);
        if (centimetros)
            c = emCentimetros(r, c, como);
        if (!(c > anterior) || !(c < r.fim))
            break;
        cortes.push_back(c);
        anterior = c;
    }
    if (sobra == Sobra::Separado && int(cortes.size()) == pedidos && r.fim - cortes.back() < centimetro)
        cortes.pop_back();
    return cortes;
}

// Um lote ainda sem medidas: o contorno e o trecho de rua que lhe cabe.
struct Peca {
    Contorno contorno;
    double testada = 0;
};

double testadaEntre(const Regua& r, double de, double ate)
{
    return (std::clamp(ate, r.rua0, r.rua1) - std::clamp(de, r.rua0, r.rua1)) * r.escala;
}

// Os itens de cada faixa entre cortes crescentes (a faixa j vai do corte
// j − 1 ao j; a primeira e a última abertas), pela extensão [lo, hi] de cada
// item com a folga: a lista de cada faixa, crescente.
std::vector<std::vector<std::size_t>> itensPorFaixa(const std::vector<double>& lo, const std::vector<double>& hi,
                                                    double folga, const std::vector<double>& cortes)
{
    std::vector<std::vector<std::size_t>> faixas(cortes.size() + 1);
    for (std::size_t i = 0; i < lo.size(); ++i) {
        const std::size_t de = std::size_t(std::lower_bound(cortes.begin(), cortes.end(), lo[i] - folga) - cortes.begin());
        const std::size_t ate = std::size_t(std::upper_bound(cortes.begin(), cortes.end(), hi[i] + folga) - cortes.begin());
        for (std::size_t j = de; j <= ate && j < faixas.size(); ++j)
            faixas[j].push_back(i);
    }
    return faixas;
}

// Os lados de cada faixa entre cortes perpendiculares a d.
std::vector<std::vector<std::size_t>> ladosPorFaixa(const Contorno& poligono, const QPointF& d,
                                                    const std::vector<double>& cortes)
{
    const std::size_t n = poligono.pontos.size();
    std::vector<double> lo(n), hi(n);
    double maior = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(poligono, i);
        if (curvo(l)) {
            extensao(segmentoCircular(l), d, &lo[i], &hi[i]);
        } else {
            lo[i] = std::min(produto(l.a, d), produto(l.b, d));
            hi[i] = std::max(produto(l.a, d), produto(l.b, d));
        }
        maior = std::max({maior, std::fabs(lo[i]), std::fabs(hi[i])});
    }
    return itensPorFaixa(lo, hi, 1e-9 * (1 + maior), cortes);
}

// O contorno com cada trecho de lados que não toca a faixa trocado pela corda
// das pontas: o trecho fica todo de um lado só da faixa, e o recorte da faixa
// dá o mesmo lote sem percorrer os milhares de vértices de fora dela.
Contorno reduzidoAFaixa(const Contorno& poligono, const std::vector<std::size_t>& tocam)
{
    const std::size_t n = poligono.pontos.size();
    if (tocam.size() == n)
        return poligono;
    Contorno r;
    for (std::size_t m = 0; m < tocam.size(); ++m) {
        const std::size_t i = tocam[m];
        const std::size_t seguinte = tocam[(m + 1) % tocam.size()];
        r.pontos.push_back(poligono.pontos[i]);
        r.bojos.push_back(bojoDe(poligono.bojos, i));
        if (seguinte != (i + 1) % n) {
            r.pontos.push_back(poligono.pontos[(i + 1) % n]);
            r.bojos.push_back(0);
        }
    }
    return r;
}

// Frente reta: faixas entre cortes perpendiculares à frente.
bool pecasRetas(const Contexto& ctx, const Fileira& fileira, const Parametros& p, std::vector<Peca>& pecas,
                QString& erro)
{
    const QPointF direcao = fileira.invertida ? -ctx.u : ctx.u;
    const Contorno& poligono = fileira.poligono;
    Regua regua;
    extensao(poligono, direcao, &regua.inicio, &regua.fim);
    Pedido pedido;
    // O perfil só serve aos cortes por área; pela frente os cortes são passos fixos.
    const bool porArea = p.modo != ModoDivisao::Frente;
    const bool comPerfil = !temArcos(poligono) && porArea;
    PerfilDeArea perfil;
    PerfilComArcos perfilComArcos;
    if (comPerfil)
        perfil = montarPerfil(poligono.pontos, direcao);
    else if (porArea)
        perfilComArcos = montarPerfilComArcos(poligono, direcao);
    const double areaFileira = comPerfil ? perfil.areas.back() : area(poligono);
    if (!pedidoDaFileira(p, areaFileira, regua.fim - regua.inicio, pedido, erro))
        return false;
    // A testada da fileira da frente é o lado da frente; a do fundo, a fileira toda.
    regua.rua0 = regua.inicio;
    regua.rua1 = regua.fim;
    if (fileira.numero == 1) {
        regua.rua0 = produto(ctx.inicioFrente, direcao);
        regua.rua1 = produto(ctx.fimFrente, direcao);
    }
    regua.origem = pedido.porArea ? regua.rua0 : regua.inicio;
    regua.area = areaFileira;
    if (comPerfil)
        regua.proximoPorArea = [&perfil](double de, double a) { return nivelDaArea(perfil, areaAte(perfil, de) + a); };
    else
        regua.proximoPorArea = [&](double de, double a) {
            return nivelDaArea(perfilComArcos, regua.inicio, regua.fim, areaAte(perfilComArcos, de) + a);
        };
    const std::vector<double> cortes = planejarCortes(regua, pedido, p.sobra);
    const std::size_t k = cortes.size() + 1;
    const std::vector<std::vector<std::size_t>> faixas = ladosPorFaixa(poligono, direcao, cortes);
    for (std::size_t j = 0; j < k; ++j) {
        Peca peca{reduzidoAFaixa(poligono, faixas[j]), 0};
        if (j > 0)
            peca.contorno = recortar(peca.contorno, direcao, cortes[j - 1], false);
        if (j < k - 1)
            peca.contorno = recortar(peca.contorno, direcao, cortes[j], true);
        peca.testada = testadaEntre(regua, j > 0 ? cortes[j - 1] : regua.inicio, j < k - 1 ? cortes[j] : regua.fim);
        pecas.push_back(std::move(peca));
    }
    return true;
}

// --- Fileira em curva: os lados por setor angular ---------------------------------

// Perto do centro o ângulo de um ponto não se mede bem: um lado que chega a
// esta fração do raio da curva conta em todos os setores.
constexpr double kPertoDoCentro = 1e-2;
// Folga em radianos ao pôr um lado num setor: um lado que só encosta no
// corte conta dos dois lados dele.
constexpr double kFolgaDosSetores = 1e-9;
// Lados por setor no índice angular, em média: setores menores tornam cada
// área mais barata, mais setores pesam nos lados longos, que estão em todos.
constexpr std::size_t kLadosPorSetor = 16;
constexpr std::size_t kSetoresMaximos = 1 << 14;

// A faixa de ângulos de cada lado da fileira. Com a fileira dentro de meia
// volta o ângulo é contínuo ao longo do contorno, e um trecho de lados fora
// da fatia (a, b) fica todo antes de a ou todo depois de b, dentro de meia
// volta: do lado de fora de uma das retas radiais, e a corda também. Sem isso
// (fileira de meia volta ou mais), todos os lados contam em toda parte e o
// recorte é o do contorno inteiro.
struct FaixasAngulares {
    std::vector<double> lo, hi;
    bool indexadas = false; // falso: todos os lados em toda parte
};

FaixasAngulares faixasAngulares(const Contexto& ctx, double sentido, const Contorno& fileira, double amin, double amax)
{
    const std::size_t n = fileira.pontos.size();
    FaixasAngulares f;
    f.lo.assign(n, amin - 1);
    f.hi.assign(n, amax + 1);
    if (!(amax - amin < kMeiaVolta))
        return f;
    f.indexadas = true;
    const double perto = kPertoDoCentro * ctx.raio;
    std::vector<double> angulos(n);
    std::vector<bool> pertos(n);
    for (std::size_t i = 0; i < n; ++i) {
        pertos[i] = norma(fileira.pontos[i] - ctx.centro) <= perto;
        angulos[i] = pertos[i] ? 0 : anguloPolar(ctx, sentido, fileira.pontos[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (pertos[i] || pertos[j])
            continue;
        f.lo[i] = std::min(angulos[i], angulos[j]);
        f.hi[i] = std::max(angulos[i], angulos[j]);
        const Lado l = lado(fileira, i);
        if (curvo(l))
            pontosDeAnguloExtremo(ctx, l, [&](const QPointF& p) {
                const double a = anguloPolar(ctx, sentido, p);
                f.lo[i] = std::min(f.lo[i], a);
                f.hi[i] = std::max(f.hi[i], a);
            });
    }
    return f;
}

// A fileira dividida em setores de ângulo igual, com os lados de cada um e a
// área de cada setor calculada na primeira vez em que a busca passa por ele:
// a área de uma fatia recorta só os lados dos setores que ela cobre.
struct Setores {
    const Contexto* ctx = nullptr;
    double sentido = 1;
    const Contorno* fileira = nullptr;
    std::vector<double> limites; // entre os setores, crescentes
    std::vector<std::vector<std::size_t>> lados;
    std::vector<double> areas; // NaN: ainda não calculada
};

Setores montarSetores(const Contexto& ctx, double sentido, const Contorno& fileira, const FaixasAngulares& faixas,
                      double amin, double amax)
{
    Setores s;
    s.ctx = &ctx;
    s.sentido = sentido;
    s.fileira = &fileira;
    const std::size_t quantos =
        faixas.indexadas ? std::clamp<std::size_t>(fileira.pontos.size() / kLadosPorSetor, 1, kSetoresMaximos) : 1;
    for (std::size_t j = 1; j < quantos; ++j)
        s.limites.push_back(amin + (amax - amin) * double(j) / double(quantos));
    s.lados = itensPorFaixa(faixas.lo, faixas.hi, kFolgaDosSetores, s.limites);
    s.areas.assign(quantos, std::nan(""));
    return s;
}

std::size_t setorDoAngulo(const Setores& s, double angulo)
{
    return std::size_t(std::upper_bound(s.limites.begin(), s.limites.end(), angulo) - s.limites.begin());
}

// A fileira reduzida aos lados dos setores de `de` a `ate`.
Contorno fileiraNosSetores(const Setores& s, std::size_t de, std::size_t ate)
{
    if (de == ate)
        return reduzidoAFaixa(*s.fileira, s.lados[de]);
    std::vector<std::size_t> tocam;
    for (std::size_t j = de; j <= ate; ++j)
        tocam.insert(tocam.end(), s.lados[j].begin(), s.lados[j].end());
    std::sort(tocam.begin(), tocam.end());
    tocam.erase(std::unique(tocam.begin(), tocam.end()), tocam.end());
    return reduzidoAFaixa(*s.fileira, tocam);
}

// A parte da fileira entre os ângulos de e ate (de < ate, menos de meia volta).
Contorno fatia(const Contexto& ctx, double sentido, const Contorno& contorno, double de, double ate)
{
    return cortarNoAngulo(ctx, sentido, cortarNoAngulo(ctx, sentido, contorno, de, false), ate, true);
}

double areaDoSetor(Setores& s, std::size_t j)
{
    if (std::isnan(s.areas[j])) {
        const double de = s.limites[j - 1], ate = s.limites[j];
        s.areas[j] = area(fatia(*s.ctx, s.sentido, fileiraNosSetores(s, j, j), de, ate));
    }
    return s.areas[j];
}

// O ângulo depois de `inicio` em que a fatia da fileira tem a área alvo, até
// `fim`: soma os setores inteiros até o que passa do alvo e procura só nele.
double anguloDaArea(Setores& s, double inicio, double fim, double alvo)
{
    const Contexto& ctx = *s.ctx;
    double lo = inicio, resta = alvo;
    std::size_t j = setorDoAngulo(s, inicio);
    for (; j < s.limites.size() && s.limites[j] < fim; ++j) {
        const double comeco = j > 0 ? s.limites[j - 1] : -1e300;
        const double a = lo > comeco ? area(fatia(ctx, s.sentido, fileiraNosSetores(s, j, j), lo, s.limites[j]))
                                     : areaDoSetor(s, j);
        if (a >= resta)
            break;
        resta -= a;
        lo = s.limites[j];
    }
    const double hi = j < s.limites.size() && s.limites[j] < fim ? s.limites[j] : fim;
    const Contorno resto = cortarNoAngulo(ctx, s.sentido, fileiraNosSetores(s, setorDoAngulo(s, lo), j), lo, false);
    return anguloPorArea(lo, hi, resta, 1e-13 * alvo,
                         [&](double angulo) { return area(cortarNoAngulo(ctx, s.sentido, resto, angulo, true)); });
}

// Frente em arco: fatias entre retas radiais. Pela frente, o passo é a frente
// medida no arco da rua da fileira; por área e por quantidade, cada corte é
// achado no ângulo (anguloDaArea) até a fatia ter a área pedida. Cada fatia
// recorta só os lados que caem nela, como as faixas da frente reta.
bool pecasEmCurva(const Contexto& ctx, const Fileira& fileira, const Parametros& p, std::vector<Peca>& pecas,
                  QString& erro)
{
    const double sentido = fileira.invertida ? -ctx.sentido : ctx.sentido;
    const Contorno& poligono = fileira.poligono;
    double amin = 0, amax = 0;
    extensaoAngular(ctx, sentido, poligono, &amin, &amax);
    const double areaFileira = area(poligono);

    // O arco da rua desta fileira: o da frente, ou o raio do fundo na fileira de trás.
    double rlo = 0, rhi = 0;
    extensaoRadial(ctx, poligono, &rlo, &rhi);
    double raio = ctx.raio;
    if (fileira.numero == 2)
        raio = ctx.sinalProfundidade < 0 ? rlo : rhi;
    if (!(raio > 1e-6))
        raio = ctx.raio;
    Pedido pedido;
    if (!pedidoDaFileira(p, areaFileira, (amax - amin) * raio, pedido, erro))
        return false;
    Regua regua;
    regua.inicio = amin;
    regua.fim = amax;
    regua.escala = raio;
    regua.rua0 = amin;
    regua.rua1 = amax;
    if (fileira.numero == 1) {
        regua.rua0 = anguloPolar(ctx, sentido, ctx.inicioFrente);
        regua.rua1 = anguloPolar(ctx, sentido, ctx.fimFrente);
    }
    regua.origem = pedido.porArea ? regua.rua0 : regua.inicio;
    regua.area = areaFileira;
    const FaixasAngulares faixas = faixasAngulares(ctx, sentido, poligono, amin, amax);
    Setores setores;
    if (pedido.porArea)
        setores = montarSetores(ctx, sentido, poligono, faixas, amin, amax);
    // Corte seguinte por área: a fatia do resto (o que fica depois do corte
    // anterior) com a área alvo.
    regua.proximoPorArea = [&](double de, double alvo) {
        const double inicio = std::max(de, amin - kFolgaAngular);
        return anguloDaArea(setores, inicio, std::min(amax, inicio + kMeiaVolta), alvo);
    };
    std::vector<double> limites{amin - kFolgaAngular};
    for (double corte : planejarCortes(regua, pedido, p.sobra))
        limites.push_back(corte);
    limites.push_back(amax + kFolgaAngular);
    if (limites.size() == 2) {
        pecas.push_back({poligono, testadaEntre(regua, amin, amax)});
        return true;
    }
    for (std::size_t j = 0; j + 1 < limites.size(); ++j) {
        if (limites[j + 1] - limites[j] >= kMeiaVolta - 1e-6) {
            erro = QStringLiteral("Os lotes passariam de meia volta na curva da frente.");
            return false;
        }
    }
    // Cada lote é a fatia entre dois limites (menos de meia volta: a interseção
    // dos dois semiplanos é a cunha certa), recortada dos lados que a tocam.
    const std::vector<double> cortes(limites.begin() + 1, limites.end() - 1);
    const std::vector<std::vector<std::size_t>> ladosDaFatia = itensPorFaixa(faixas.lo, faixas.hi, kFolgaDosSetores, cortes);
    for (std::size_t j = 0; j + 1 < limites.size(); ++j) {
        const Contorno reduzido = reduzidoAFaixa(poligono, ladosDaFatia[j]);
        const double de = j == 0 ? amin : limites[j];
        const double ate = j + 2 == limites.size() ? amax : limites[j + 1];
        pecas.push_back({fatia(ctx, sentido, reduzido, limites[j], limites[j + 1]), testadaEntre(regua, de, ate)});
    }
    return true;
}

bool dividirFileira(const Contexto& ctx, const Fileira& fileira, const Parametros& p, Resultado& r)
{
    std::vector<Peca> pecas;
    const bool ok = ctx.emCurva ? pecasEmCurva(ctx, fileira, p, pecas, r.erro)
                                : pecasRetas(ctx, fileira, p, pecas, r.erro);
    if (!ok)
        return false;

    double meio = 0;
    if (ctx.emCurva) {
        double rlo = 0, rhi = 0;
        extensaoRadial(ctx, fileira.poligono, &rlo, &rhi);
        meio = ctx.sinalProfundidade * (rlo + rhi) / 2;
    } else {
        double nmin = 0, nmax = 0;
        extensao(fileira.poligono, ctx.normal, &nmin, &nmax);
        meio = (nmin + nmax) / 2;
    }

    for (Peca& pecaComTestada : pecas) {
        Contorno& peca = pecaComTestada.contorno;
        if (peca.pontos.size() < 3)
            continue;
        Lote lote;
        lote.area = area(peca);
        lote.centroide = centroide(peca);
        lote.frente = frenteDoLote(ctx, fileira, meio, peca);
        lote.testada = pecaComTestada.testada;
        double pmin = 0, pmax = 0;
        if (ctx.emCurva)
            extensaoRadial(ctx, peca, &pmin, &pmax);
        else
            extensao(peca, ctx.normal, &pmin, &pmax);
        lote.profundidade = pmax - pmin;
        lote.fileira = fileira.numero;
        lote.areaOk = lote.area + 1e-6 >= p.areaMinima;
        lote.frenteOk = lote.frente + 1e-6 >= p.frenteMinima;
        lote.profundidadeOk = lote.profundidade + 1e-6 >= p.profundidadeMinima;
        lote.bojos.resize(peca.pontos.size());
        for (std::size_t i = 0; i < peca.pontos.size(); ++i)
            lote.bojos[i] = bojoDe(peca.bojos, i);
        lote.pontos = std::move(peca.pontos);
        if (comprimento(Lado{lote.pontos.back(), lote.pontos.front()}) > kCoincidente) {
            lote.pontos.push_back(lote.pontos.front());
            lote.bojos.push_back(0);
        }
        r.lotes.push_back(std::move(lote));
    }
    return true;
}

Resultado falha(Resultado r, const QString& erro)
{
    r.ok = false;
    r.erro = erro;
    return r;
}

// Prepara a frente em arco; falso quando o centro da curva cai dentro da quadra
// (as retas radiais não a dividiriam em fatias).
bool prepararCurva(Contexto& ctx, const Contorno& contorno, const Lado& frente)
{
    const Arco k = arco(frente);
    ctx.emCurva = true;
    ctx.centro = k.centro;
    ctx.raio = k.raio;
    ctx.sentido = k.anguloCentral > 0 ? 1 : -1;
    const QPointF meio = pontoNoLado(frente, k.desenvolvimento / 2);
    ctx.bissetriz = (meio - k.centro) / norma(meio - k.centro);
    ctx.u = direcaoNoLado(frente, k.desenvolvimento / 2);
    // Contorno e arco girando no mesmo sentido: o centro fica do lado de dentro.
    const bool quadraDentro = (k.anguloCentral > 0) == (areaComSinal(contorno) > 0);
    ctx.sinalProfundidade = quadraDentro ? -1 : 1;
    if (!contem(contorno, k.centro))
        return true;
    for (std::size_t i = 0; i < contorno.pontos.size(); ++i)
        if (distancia(lado(contorno, i), k.centro) <= ctx.tolerancia)
            return true; // na divisa, como o vértice de uma quadra em leque
    return false;
}

} // namespace

static Resultado dividirLocal(const Contorno& quadra, const Parametros& p)
{
    Resultado r;
    const Contorno contorno = aberto(quadra);
    const int n = int(contorno.pontos.size());
    if (n < 3)
        return falha(r, QStringLiteral("A quadra precisa ser um polígono fechado."));
    if (n > kVerticesMaximosDaQuadra)
        return falha(r, QStringLiteral("A quadra tem %1 vértices; a divisão vai até %2, para a prévia acompanhar "
                                       "cada mudança. Simplifique o contorno (menos vértices) e escolha de novo.")
                            .arg(TextoBr::numero(n, 0), TextoBr::numero(kVerticesMaximosDaQuadra, 0)));
    r.areaQuadra = area(contorno);
    if (!(r.areaQuadra > 1e-6))
        return falha(r, QStringLiteral("A quadra não tem área."));
    if (p.ladoFrente < 0 || p.ladoFrente >= n)
        return falha(r, QStringLiteral("Escolha o lado da frente."));
    const Lado frente = lado(contorno, std::size_t(p.ladoFrente));
    const QPointF P = frente.a;
    const QPointF Q = frente.b;
    const double L = comprimento(frente);
    if (L < 1e-6)
        return falha(r, QStringLiteral("O lado da frente é muito curto."));

    Contexto ctx;
    ctx.quadra = &contorno;
    ctx.inicioFrente = P;
    ctx.fimFrente = Q;
    ctx.u = (Q - P) / L;
    ctx.normal = QPointF(-ctx.u.y(), ctx.u.x());
    if (produto(centroide(contorno) - P, ctx.normal) < 0)
        ctx.normal = QPointF(ctx.u.y(), -ctx.u.x());

    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const QPointF& v : contorno.pontos) {
        xmin = std::min(xmin, v.x());
        xmax = std::max(xmax, v.x());
        ymin = std::min(ymin, v.y());
        ymax = std::max(ymax, v.y());
    }
    const double diagonal = std::hypot(xmax - xmin, ymax - ymin);
    ctx.tolerancia = std::max(1e-7 * diagonal, 1e-6) + 1e-4;
    ctx.lados = gradeDosLados(contorno, ctx.tolerancia);

    const bool emCurva = curvo(frente) && comprimentoDaCorda(frente) * std::fabs(frente.bojo) / 2 >= kFlechaMinimaCurva;
    if (emCurva && !prepararCurva(ctx, contorno, frente))
        return falha(r, QStringLiteral("O centro da curva da frente fica dentro da quadra."));

    std::vector<Fileira> fileiras;
    if (!p.duasFileiras) {
        fileiras.push_back({contorno, 1, false});
    } else if (!ctx.emCurva) {
        const double c = nivelPorArea(contorno, ctx.normal, r.areaQuadra / 2);
        fileiras.push_back({recortar(contorno, ctx.normal, c, true), 1, false});
        fileiras.push_back({recortar(contorno, ctx.normal, c, false), 2, true});
    } else {
        // Arco concêntrico à frente que deixa metade da área de cada lado.
        double lo = 0, hi = 0;
        extensaoRadial(ctx, contorno, &lo, &hi);
        const double raio = raioPorArea(ctx, contorno, lo, hi, r.areaQuadra / 2);
        // Com a quadra do lado de dentro da curva, a fileira da frente é a de fora.
        const bool frenteDentro = ctx.sinalProfundidade > 0;
        fileiras.push_back({recortarPorCirculo(contorno, ctx.centro, raio, frenteDentro), 1, false});
        fileiras.push_back({recortarPorCirculo(contorno, ctx.centro, raio, !frenteDentro), 2, true});
    }
    if (p.duasFileiras && (fileiras[0].poligono.pontos.empty() || fileiras[1].poligono.pontos.empty()))
        return falha(r, QStringLiteral("Não deu para cortar a quadra em duas fileiras."));

    for (const Fileira& fileira : fileiras) {
        if (!dividirFileira(ctx, fileira, p, r))
            return falha(r, r.erro);
    }
    if (r.lotes.empty())
        return falha(r, QStringLiteral("Não foi possível dividir a quadra com esses valores."));
    r.ok = true;
    return r;
}

Resultado dividirQuadra(const Contorno& quadra, const Parametros& parametros)
{
    if (quadra.pontos.empty())
        return dividirLocal(quadra, parametros);
    // Coordenadas UTM (centenas de milhares, milhões) perdem dígitos nas áreas e
    // recortes; tudo é feito com o primeiro vértice na origem (o bojo não muda
    // com a translação).
    const QPointF origem = quadra.pontos.front();
    Contorno local;
    local.bojos = quadra.bojos;
    local.pontos.reserve(quadra.pontos.size());
    for (const QPointF& v : quadra.pontos)
        local.pontos.push_back(v - origem);
    Resultado r = dividirLocal(local, parametros);
    for (Lote& lote : r.lotes) {
        for (QPointF& v : lote.pontos)
            v += origem;
        lote.centroide += origem;
    }
    return r;
}

bool foraDaRegra(const Lote& lote)
{
    return !lote.areaOk || !lote.frenteOk || !lote.profundidadeOk || !lote.acessoOk;
}

Resultado dividirQuadra(const std::vector<QPointF>& quadra, const Parametros& parametros)
{
    return dividirQuadra(Contorno{quadra, {}}, parametros);
}

} // namespace Loteamento
