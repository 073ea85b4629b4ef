#include "memorial/localizacao.h"
#include "memorial/lotememorial_p.h"

#include "loteamento/textobr.h"

#include <QLineF>

#include <cmath>
#include <optional>

namespace LoteMemorial {

static constexpr double kPi = 3.141592653589793;
// A frente do lote está na borda da quadra quando cada ponta fica a menos disto dela.
static constexpr double kNaBorda = 0.5;
// Uma dobra da borda maior que isto é canto; um arco de raio menor e que vira
// mais que isto é a curva de uma esquina (a rua em curva tem raio maior).
static constexpr double kDobraDeCanto = 30.0;
static constexpr double kRaioDeEsquina = 25.0;
// Depois do canto, a rua transversal é o primeiro lado que já virou isto em
// relação à rua da frente, até esta distância do começo do canto.
static constexpr double kViradaDaTransversal = 60.0;
static constexpr double kAlcanceDoCanto = 40.0;
// O nome da rua transversal: texto à frente do lado dela, como na geração.
static constexpr double kAlcanceDoNome = 40.0;
static constexpr double kPesoLateral = 0.15;
// Abaixo disto o lote está na própria esquina.
static constexpr double kNaEsquina = 0.005;
// Meia largura da primeira caixa em que os nomes de rua são procurados.
static constexpr double kPrimeiraBusca = 100.0;

// As quadras e os nomes de rua com o que a busca de cada lote usa: o nome
// dobrado de cada rua e as grades. Sem elas, cada lote percorria todas as
// quadras e todas as ruas, dobrando os nomes a cada vez: numa cidade de 100
// mil lotes, horas.
struct Indice {
    const std::vector<Loteamento::Contorno>& quadras;
    const std::vector<NomeRua>& ruas;
    std::vector<QString> dobradas; // paralelo a ruas
    Loteamento::Grade gradeDasQuadras;
    Loteamento::Grade gradeDasRuas;
    Loteamento::Caixa todasAsRuas; // a caixa das posições de todas
};

static Indice indexar(const std::vector<Loteamento::Contorno>& quadras, const std::vector<NomeRua>& ruas)
{
    Indice r{quadras, ruas, {}, {}, {}, {}};
    std::vector<Loteamento::Caixa> caixas;
    caixas.reserve(quadras.size());
    for (const Loteamento::Contorno& q : quadras)
        caixas.push_back(Loteamento::caixaDeBusca(q));
    r.gradeDasQuadras = Loteamento::montarGrade(std::move(caixas));
    caixas.clear();
    r.dobradas.reserve(ruas.size());
    for (const NomeRua& rua : ruas) {
        r.dobradas.push_back(TextoBr::dobrar(rua.texto));
        const Loteamento::Caixa c = Loteamento::caixaDoPonto(rua.posicao);
        caixas.push_back(c);
        if (c.sempre)
            continue;
        Loteamento::Caixa& t = r.todasAsRuas;
        t = t.vazia ? c : Loteamento::Caixa{std::min(t.x0, c.x0), std::min(t.y0, c.y0), std::max(t.x1, c.x1),
                                            std::max(t.y1, c.y1), false, false};
    }
    r.gradeDasRuas = Loteamento::montarGrade(std::move(caixas));
    return r;
}

static double graus(double radianos) { return radianos * 180.0 / kPi; }

// Ângulo sem sinal, em graus, entre duas direções unitárias.
static double angulo(const QPointF& a, const QPointF& b)
{
    return std::abs(graus(std::atan2(a.x() * b.y() - a.y() * b.x(), QPointF::dotProduct(a, b))));
}

static bool arcoDeEsquina(const Loteamento::Lado& lado)
{
    if (!Loteamento::curvo(lado))
        return false;
    const Loteamento::Arco a = Loteamento::arco(lado);
    return a.raio < kRaioDeEsquina && std::abs(graus(a.anguloCentral)) > kDobraDeCanto;
}

// A borda da quadra num sentido: os lados na ordem de quem anda, e para que
// lado fica a rua (+1: à esquerda de quem anda; -1: à direita).
struct Borda {
    std::vector<Loteamento::Lado> lados;
    double ladoDeFora = 1;
};

// Uma esquina achada andando pela borda.
struct Esquina {
    double distancia = 0; // da frente do lote ao encontro dos alinhamentos
    QPointF ponto;        // um ponto do lado da rua transversal
    QPointF direcao;      // direção desse lado
};

// Depois do começo a de um canto (a rua da frente chegando na direção df),
// o lado da rua transversal (o primeiro, a partir do lado primeiro, que já
// virou) e o encontro dos dois alinhamentos; `andado` é o que se andou da
// frente do lote até a.
static std::optional<Esquina> transversal(const Borda& borda, size_t primeiro, const QPointF& a, const QPointF& df,
                                          double andado)
{
    const size_t n = borda.lados.size();
    double depois = 0;
    for (size_t j = 0; j < n && depois <= kAlcanceDoCanto; ++j) {
        const Loteamento::Lado& lado = borda.lados[(primeiro + j) % n];
        const QPointF d = Loteamento::direcaoNoLado(lado, 0);
        if (angulo(df, d) >= kViradaDaTransversal && !arcoDeEsquina(lado)) {
            // Encontro da reta a + t·df com a reta lado.a + u·d.
            const double det = df.x() * d.y() - df.y() * d.x();
            const QPointF w = lado.a - a;
            const double t = std::abs(det) < 1e-9 ? 0.0 : (w.x() * d.y() - w.y() * d.x()) / det;
            const QPointF ponto = Loteamento::pontoNoLado(lado, std::min(5.0, Loteamento::comprimento(lado) / 2));
            return Esquina{std::max(0.0, andado + std::max(0.0, t)), ponto, d};
        }
        depois += Loteamento::comprimento(lado);
    }
    return std::nullopt;
}

// Anda a partir da posição s do lado k até o primeiro canto. Uma frente que
// já entra no canto (o lote da esquina com a curva ou o chanfro) conta dali.
static std::optional<Esquina> andarAteOCanto(const Borda& borda, size_t k, double s, const QPointF& direcaoDaRua)
{
    const size_t n = borda.lados.size();
    const Loteamento::Lado& naPonta = borda.lados[k];
    if (arcoDeEsquina(naPonta) || angulo(direcaoDaRua, Loteamento::direcaoNoLado(naPonta, 0)) > kDobraDeCanto) {
        const QPointF ponta = Loteamento::pontoNoLado(naPonta, s);
        return transversal(borda, k, naPonta.a, direcaoDaRua, -QPointF::dotProduct(ponta - naPonta.a, direcaoDaRua));
    }
    double andado = Loteamento::comprimento(naPonta) - s;
    for (size_t passo = 0; passo < n; ++passo) {
        const Loteamento::Lado& atual = borda.lados[(k + passo) % n];
        const Loteamento::Lado& proximo = borda.lados[(k + passo + 1) % n];
        const QPointF df = Loteamento::direcaoNoLado(atual, Loteamento::comprimento(atual));
        const QPointF dp = Loteamento::direcaoNoLado(proximo, 0);
        if (angulo(df, dp) <= kDobraDeCanto && !arcoDeEsquina(proximo)) {
            andado += Loteamento::comprimento(proximo);
            continue;
        }
        return transversal(borda, k + passo + 1, atual.b, df, andado);
    }
    return std::nullopt;
}

// O nome de rua à frente do lado da transversal, sem o da rua da frente: o de
// menor nota, o primeiro da lista no empate. Procura em caixas cada vez
// maiores em volta do ponto até que nada fora dela possa ganhar.
static QString nomeDaTransversal(const Esquina& e, double ladoDeFora, const Indice& indice,
                                 const QString& ruaDaFrente)
{
    const QPointF normal = QPointF(-e.direcao.y(), e.direcao.x()) * ladoDeFora;
    const QString frente = TextoBr::dobrar(ruaDaFrente);
    std::vector<int> perto;
    for (double meio = kPrimeiraBusca;; meio *= 2) {
        const Loteamento::Caixa caixa{e.ponto.x() - meio, e.ponto.y() - meio, e.ponto.x() + meio,
                                      e.ponto.y() + meio, false, false};
        const Loteamento::Caixa& todas = indice.todasAsRuas;
        const bool cobreTodas = todas.vazia || (caixa.x0 <= todas.x0 && caixa.y0 <= todas.y0 && caixa.x1 >= todas.x1
                                                && caixa.y1 >= todas.y1);
        if (cobreTodas) {
            perto.resize(indice.ruas.size());
            for (size_t i = 0; i < perto.size(); ++i)
                perto[i] = int(i);
        } else
            Loteamento::candidatosNaCaixa(indice.gradeDasRuas, caixa, perto);
        QString nome;
        double melhor = 1e300;
        for (int i : perto) {
            const NomeRua& r = indice.ruas[size_t(i)];
            if (indice.dobradas[size_t(i)] == frente)
                continue;
            const QPointF v = r.posicao - e.ponto;
            const double ao = QPointF::dotProduct(v, normal);
            const double lateral = std::abs(QPointF::dotProduct(v, e.direcao));
            if (ao <= 0 || ao > kAlcanceDoNome)
                continue;
            const double nota = ao + kPesoLateral * lateral;
            if (nota < melhor) {
                melhor = nota;
                nome = r.texto;
            }
        }
        // Fora da caixa o texto fica a mais de `meio` do ponto: com no máximo
        // kAlcanceDoNome à frente, o resto é lateral, e a nota passa disto.
        if (cobreTodas || melhor < kPesoLateral * (meio - kAlcanceDoNome))
            return nome;
    }
}

// A rua da frente: o primeiro confrontante da frente que é nome de rua.
static QString ruaDaFrente(const Memorial& m)
{
    for (const Lado& l : m.lados)
        if (l.nome == QLatin1String(kFrente))
            for (const Trecho& t : l.trechos)
                if (pareceNomeDeRua(t.confrontante))
                    return t.confrontante;
    return {};
}

// As arestas da frente, de ponta a ponta.
static std::vector<QLineF> arestasDaFrente(const Memorial& m)
{
    std::vector<QLineF> r;
    const size_t n = m.vertices.size();
    for (size_t k = 0; k < n; ++k)
        if (m.vertices[k].lado == QLatin1String(kFrente))
            r.push_back({m.vertices[k].e, m.vertices[k].n, m.vertices[(k + 1) % n].e, m.vertices[(k + 1) % n].n});
    return r;
}

// A primeira quadra, na ordem do desenho, que contém o centro do lote.
static const Loteamento::Contorno* quadraDoLote(const Memorial& m, const Indice& indice)
{
    std::vector<QPointF> pontos;
    for (const Vertice& v : m.vertices)
        pontos.push_back({v.e, v.n});
    const QPointF centro = Loteamento::centroide(pontos);
    const int i = Loteamento::primeiroNoPonto(indice.gradeDasQuadras, centro, [&](int k) {
        return Loteamento::contem(indice.quadras[size_t(k)], centro);
    });
    return i < 0 ? nullptr : &indice.quadras[size_t(i)];
}

// Posição de um ponto na borda: o lado mais perto e a distância ao longo dele.
struct Posicao {
    size_t lado = 0;
    double s = 0;
    double fora = 0; // distância do ponto à borda
};

static Posicao posicaoNaBorda(const Borda& b, const QPointF& p)
{
    Posicao r{0, 0, 1e300};
    for (size_t k = 0; k < b.lados.size(); ++k) {
        const double d = Loteamento::distancia(b.lados[k], p);
        if (d < r.fora)
            r = {k, Loteamento::posicaoNoLado(b.lados[k], p), d};
    }
    return r;
}

// As pontas de uma aresta da frente no lado da borda em que o meio dela cai
// (numa ponta que é vértice da quadra, o lado certo dos dois que se tocam).
static std::pair<Posicao, Posicao> pontasNaBorda(const Borda& b, const QLineF& aresta)
{
    const Posicao meio = posicaoNaBorda(b, aresta.center());
    const Loteamento::Lado& lado = b.lados[meio.lado];
    auto naquele = [&](const QPointF& p) {
        return Posicao{meio.lado, Loteamento::posicaoNoLado(lado, p), Loteamento::distancia(lado, p)};
    };
    return {naquele(aresta.p1()), naquele(aresta.p2())};
}

// A posição, em metros ao longo da borda, contada do começo do lado de referência.
static double adiante(const Borda& b, size_t referencia, const Posicao& p)
{
    double s = 0;
    for (size_t k = referencia; k != p.lado; k = (k + 1) % b.lados.size())
        s += Loteamento::comprimento(b.lados[k]);
    return s + p.s;
}

// A esquina mais próxima num sentido da borda: parte da ponta da frente mais
// adiantada nesse sentido.
static std::optional<std::pair<Esquina, QString>> esquinaNoSentido(const Borda& b, const std::vector<QLineF>& frente,
                                                                  const Indice& indice, const QString& rua)
{
    const Posicao referencia = pontasNaBorda(b, frente.front()).first;
    double perimetro = 0;
    for (const Loteamento::Lado& l : b.lados)
        perimetro += Loteamento::comprimento(l);
    Posicao ponta = referencia;
    double maior = -1e300;
    for (const QLineF& aresta : frente) {
        const auto [p1, p2] = pontasNaBorda(b, aresta);
        for (const Posicao& pos : {p1, p2}) {
            double s = adiante(b, referencia.lado, pos) - referencia.s;
            if (s > perimetro / 2)
                s -= perimetro;
            if (s > maior) {
                maior = s;
                ponta = pos;
            }
        }
    }
    // A direção da rua: a do lado da quadra sob a aresta principal da frente.
    const QPointF direcaoDaRua = Loteamento::direcaoNoLado(b.lados[referencia.lado], referencia.s);
    const std::optional<Esquina> e = andarAteOCanto(b, ponta.lado, ponta.s, direcaoDaRua);
    if (!e)
        return std::nullopt;
    const QString nome = nomeDaTransversal(*e, b.ladoDeFora, indice, rua);
    if (nome.isEmpty())
        return std::nullopt;
    return std::make_pair(*e, nome);
}

static QString frase(const Memorial& m, const QString& rua, double distancia, const QString& transversal)
{
    QString r = m.quadra.isEmpty() ? QString() : QStringLiteral("situado na quadra %1, ").arg(m.quadra);
    r += QStringLiteral("com frente para ") + comArtigo(rua);
    if (distancia < kNaEsquina)
        return r + QStringLiteral(", na esquina com ") + comArtigo(transversal);
    return r + QStringLiteral(", distante %1 m da esquina com %2").arg(m2(distancia), comArtigo(transversal));
}

static Localizacao localizar(const Memorial& memorial, const Indice& indice)
{
    const QString rua = ruaDaFrente(memorial);
    if (rua.isEmpty())
        return {{}, QStringLiteral("a frente não dá para uma rua com nome escrito no desenho")};
    const std::vector<QLineF> frente = arestasDaFrente(memorial);
    const Loteamento::Contorno* quadra = frente.empty() ? nullptr : quadraDoLote(memorial, indice);
    if (!quadra)
        return {{}, QStringLiteral("nenhuma quadra desenhada em volta do lote")};
    const Loteamento::Contorno q = Loteamento::aberto(*quadra);
    Borda ida;
    for (size_t k = 0; k < q.pontos.size(); ++k)
        ida.lados.push_back(Loteamento::lado(q, k));
    // Anti-horário: a rua fica à direita de quem anda.
    ida.ladoDeFora = Loteamento::areaComSinal(q) > 0 ? -1.0 : 1.0;
    for (const QLineF& aresta : frente) {
        const auto [p1, p2] = pontasNaBorda(ida, aresta);
        if (p1.fora > kNaBorda || p2.fora > kNaBorda)
            return {{}, QStringLiteral("a frente do lote não está na borda da quadra")};
    }
    Borda volta;
    for (size_t k = ida.lados.size(); k-- > 0;)
        volta.lados.push_back(Loteamento::invertido(ida.lados[k]));
    volta.ladoDeFora = -ida.ladoDeFora;

    std::optional<std::pair<Esquina, QString>> melhor;
    for (const Borda* b : {&ida, &volta}) {
        const auto e = esquinaNoSentido(*b, frente, indice, rua);
        if (e && (!melhor || e->first.distancia < melhor->first.distancia))
            melhor = e;
    }
    if (!melhor)
        return {{}, QStringLiteral("nenhuma esquina com rua de nome escrito ao longo da %1").arg(rua)};
    return {frase(memorial, rua, melhor->first.distancia, melhor->second), {}};
}

Localizacao localizar(const Memorial& memorial, const std::vector<Loteamento::Contorno>& quadras,
                      const std::vector<NomeRua>& ruas)
{
    return localizar(memorial, indexar(quadras, ruas));
}

std::vector<QString> localizarTodos(std::vector<Memorial>& memoriais, const std::vector<Loteamento::Contorno>& quadras,
                                    const std::vector<NomeRua>& ruas, const Loteamento::AoAvancar& aoAvancar)
{
    const Indice indice = indexar(quadras, ruas);
    std::vector<QString> motivos;
    motivos.reserve(memoriais.size());
    const qint64 total = qint64(memoriais.size());
    for (Memorial& m : memoriais) {
        if (!Loteamento::avancar(aoAvancar, qint64(motivos.size()), total))
            return {};
        if (!m.nome.isEmpty()) {
            motivos.emplace_back();
            continue;
        }
        const Localizacao l = localizar(m, indice);
        m.localizacao = l.frase;
        motivos.push_back(l.motivo);
    }
    return motivos;
}

} // namespace LoteMemorial
