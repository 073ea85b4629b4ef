#include "loteamento/loteamento.h"
#include "loteamento/geometria_p.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Divisão da quadra em lotes por frente, por quantidade (áreas iguais) ou por
// área, numa fileira ou em duas de fundo a fundo. A numeração serpenteia: a
// fileira da frente vai de P para Q e a do fundo volta de Q para P.

namespace Loteamento {

namespace {

struct Fileira {
    std::vector<QPointF> poligono;
    int numero = 1;
    bool invertida = false;
};

// O que todas as fileiras compartilham: a quadra, a frente e a tolerância de borda.
struct Contexto {
    const std::vector<QPointF>* quadra = nullptr;
    QPointF u;      // direção da frente, de P para Q
    QPointF normal; // profundidade: da rua para dentro da quadra
    double tolerancia = 0;
};

double produto(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Um lado do lote só é frente se estiver inteiro sobre um mesmo lado da quadra.
bool sobreLadoDaQuadra(const Contexto& ctx, const QPointF& a, const QPointF& b)
{
    const std::vector<QPointF>& q = *ctx.quadra;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const Lado l = lado(q, i);
        if (distancia(l, a) <= ctx.tolerancia && distancia(l, b) <= ctx.tolerancia)
            return true;
    }
    return false;
}

double frenteDoLote(const Contexto& ctx, const Fileira& fileira, double meio, const std::vector<QPointF>& peca)
{
    double soma = 0;
    const std::size_t n = peca.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Lado l = lado(peca, i);
        const QPointF& a = l.a;
        const QPointF& b = l.b;
        const double len = comprimento(l);
        if (len < kCoincidente)
            continue;
        if (std::fabs(produto(b - a, ctx.u) / len) < 0.7)
            continue;
        const double profundidade = produto((a + b) / 2, ctx.normal);
        const bool ladoDaRua = fileira.numero == 1 ? profundidade <= meio : profundidade >= meio;
        if (!ladoDaRua || !sobreLadoDaQuadra(ctx, a, b))
            continue;
        soma += len;
    }
    return soma;
}

// Níveis de corte ao longo de D; vazio com erro preenchido quando o pedido não cabe.
bool niveisDeCorte(const Fileira& fileira, const QPointF& direcao, const Parametros& p,
                   std::vector<double>& cortes, QString& erro)
{
    double dmin = 1e300, dmax = -1e300;
    for (const QPointF& v : fileira.poligono) {
        dmin = std::min(dmin, produto(direcao, v));
        dmax = std::max(dmax, produto(direcao, v));
    }
    const double extensao = dmax - dmin;
    const double areaFileira = area(fileira.poligono);
    // Contagem em double e só depois em int: NaN ou valores enormes não viram comportamento indefinido.
    auto contagem = [](double k) { return k >= double(INT_MAX) ? INT_MAX : int(k); };

    cortes.clear();
    if (p.modo == ModoDivisao::Quantidade) {
        const int k = p.quantidade;
        if (k < 1) {
            erro = QStringLiteral("Informe a quantidade de lotes.");
            return false;
        }
        for (int j = 1; j < k; ++j)
            cortes.push_back(posicaoPorArea(fileira.poligono, direcao, j * areaFileira / k));
    } else if (p.modo == ModoDivisao::Area) {
        if (!(p.area > 1e-6)) {
            erro = QStringLiteral("Informe a área do lote.");
            return false;
        }
        const double k = std::floor(areaFileira / p.area + 1e-9);
        if (!(k >= 1)) {
            erro = QStringLiteral("A área pedida é maior que a quadra.");
            return false;
        }
        for (int j = 1; j < contagem(k); ++j)
            cortes.push_back(posicaoPorArea(fileira.poligono, direcao, j * p.area));
    } else {
        if (!(p.frente > 1e-6)) {
            erro = QStringLiteral("Informe a frente do lote.");
            return false;
        }
        const double k = std::floor(extensao / p.frente + 1e-9);
        if (!(k >= 1)) {
            erro = QStringLiteral("A frente pedida é maior que a quadra.");
            return false;
        }
        for (int j = 1; j < contagem(k); ++j)
            cortes.push_back(dmin + j * p.frente);
    }
    return true;
}

bool dividirFileira(const Contexto& ctx, const Fileira& fileira, const Parametros& p, Resultado& r)
{
    const QPointF direcao = fileira.invertida ? -ctx.u : ctx.u;
    std::vector<double> cortes;
    if (!niveisDeCorte(fileira, direcao, p, cortes, r.erro))
        return false;

    double nmin = 1e300, nmax = -1e300;
    for (const QPointF& v : fileira.poligono) {
        nmin = std::min(nmin, produto(ctx.normal, v));
        nmax = std::max(nmax, produto(ctx.normal, v));
    }
    const double meio = (nmin + nmax) / 2;

    const std::size_t k = cortes.size() + 1;
    for (std::size_t j = 0; j < k; ++j) {
        std::vector<QPointF> peca = fileira.poligono;
        if (j > 0)
            peca = recortar(peca, direcao, cortes[j - 1], false);
        if (j < k - 1)
            peca = recortar(peca, direcao, cortes[j], true);
        if (peca.size() < 3)
            continue;
        Lote lote;
        lote.area = area(peca);
        lote.centroide = centroide(peca);
        lote.frente = frenteDoLote(ctx, fileira, meio, peca);
        lote.fileira = fileira.numero;
        lote.areaOk = lote.area + 1e-6 >= p.areaMinima;
        lote.frenteOk = lote.frente + 1e-6 >= p.frenteMinima;
        lote.pontos = std::move(peca);
        if (comprimento(Lado{lote.pontos.back(), lote.pontos.front()}) > kCoincidente)
            lote.pontos.push_back(lote.pontos.front());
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

} // namespace

static Resultado dividirLocal(const std::vector<QPointF>& quadra, const Parametros& p)
{
    Resultado r;
    const std::vector<QPointF> contorno = aberto(quadra);
    const int n = int(contorno.size());
    if (n < 3)
        return falha(r, QStringLiteral("A quadra precisa ser um polígono fechado."));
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
    ctx.u = (Q - P) / L;
    ctx.normal = QPointF(-ctx.u.y(), ctx.u.x());
    if (produto(centroide(contorno) - P, ctx.normal) < 0)
        ctx.normal = QPointF(ctx.u.y(), -ctx.u.x());

    std::vector<Fileira> fileiras;
    if (!p.duasFileiras) {
        fileiras.push_back({contorno, 1, false});
    } else {
        const double c = posicaoPorArea(contorno, ctx.normal, r.areaQuadra / 2);
        fileiras.push_back({recortar(contorno, ctx.normal, c, true), 1, false});
        fileiras.push_back({recortar(contorno, ctx.normal, c, false), 2, true});
        if (fileiras[0].poligono.empty() || fileiras[1].poligono.empty())
            return falha(r, QStringLiteral("Não deu para cortar a quadra em duas fileiras."));
    }

    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const QPointF& v : contorno) {
        xmin = std::min(xmin, v.x());
        xmax = std::max(xmax, v.x());
        ymin = std::min(ymin, v.y());
        ymax = std::max(ymax, v.y());
    }
    const double diagonal = std::hypot(xmax - xmin, ymax - ymin);
    ctx.tolerancia = std::max(1e-7 * diagonal, 1e-6) + 1e-4;

    for (const Fileira& fileira : fileiras) {
        if (!dividirFileira(ctx, fileira, p, r))
            return falha(r, r.erro);
    }
    if (r.lotes.empty())
        return falha(r, QStringLiteral("Não foi possível dividir a quadra com esses valores."));
    r.ok = true;
    return r;
}

Resultado dividirQuadra(const std::vector<QPointF>& quadra, const Parametros& parametros)
{
    if (quadra.empty())
        return dividirLocal(quadra, parametros);
    // Coordenadas UTM (centenas de milhares, milhões) perdem dígitos nas áreas e
    // recortes; tudo é feito com o primeiro vértice na origem.
    const QPointF origem = quadra.front();
    std::vector<QPointF> local;
    local.reserve(quadra.size());
    for (const QPointF& v : quadra)
        local.push_back(v - origem);
    Resultado r = dividirLocal(local, parametros);
    for (Lote& lote : r.lotes) {
        for (QPointF& v : lote.pontos)
            v += origem;
        lote.centroide += origem;
    }
    return r;
}

} // namespace Loteamento
