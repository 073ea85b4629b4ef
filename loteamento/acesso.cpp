// Acesso à via e lotes de esquina, depois da divisão: olha os lados de cada
// lote que ficam sobre a divisa da quadra e pergunta se dão para a rua (o lado
// da frente, que o usuário clicou em cima da rua, ou uma via do desenho).
#include "loteamento/loteamento.h"

#include <algorithm>
#include <cmath>

namespace Loteamento {

namespace {

// Lado de lote encostado numa via: o meio dele a até isto (m) da divisa da via
// ou dentro dela (desenhos com a via sobreposta à quadra).
constexpr double kEncostaNaVia = 0.05;
// Dois lados de rua com direções a mais de uns 45° um do outro fazem esquina.
constexpr double kCossenoEsquina = 0.7;
// Trecho mínimo (m) de um lado de lote sobre a divisa para contar.
constexpr double kTrechoMinimo = 0.01;

struct ViaComCaixa {
    const Contorno* contorno;
    Caixa caixa;
};

// Com arco (no lote ou na quadra) o meio também precisa estar sobre o lado:
// uma corda entre dois pontos de um arco não está sobre ele.
bool sobreOLado(const Lado& ladoDaQuadra, const Lado& l, double comprimentoDoLado, double tolerancia)
{
    if (distancia(ladoDaQuadra, l.a) > tolerancia || distancia(ladoDaQuadra, l.b) > tolerancia)
        return false;
    return (!curvo(ladoDaQuadra) && !curvo(l))
           || distancia(ladoDaQuadra, pontoNoLado(l, comprimentoDoLado / 2)) <= tolerancia;
}

bool encostaEmVia(const std::vector<ViaComCaixa>& vias, const QPointF& p)
{
    for (const ViaComCaixa& via : vias) {
        const Caixa& c = via.caixa;
        if (!c.sempre && (p.x() < c.x0 - kEncostaNaVia || p.x() > c.x1 + kEncostaNaVia || p.y() < c.y0 - kEncostaNaVia
                          || p.y() > c.y1 + kEncostaNaVia))
            continue;
        if (distanciaAPolilinha(*via.contorno, p) <= kEncostaNaVia || contem(*via.contorno, p))
            return true;
    }
    return false;
}

} // namespace

void conferirAcesso(Resultado& resultado, const Contorno& quadra, const Parametros& p, const std::vector<Contorno>& vias)
{
    const Contorno borda = aberto(quadra);
    const std::size_t n = borda.pontos.size();
    if (n < 3)
        return;
    // As vias fechadas: a divisa delas é percorrida com o lado de volta ao começo.
    std::vector<Contorno> fechadas;
    fechadas.reserve(vias.size());
    for (const Contorno& via : vias) {
        Contorno c = aberto(via);
        c.bojos.resize(c.pontos.size(), 0.0);
        if (c.pontos.empty())
            continue;
        c.pontos.push_back(c.pontos.front());
        c.bojos.push_back(0);
        fechadas.push_back(std::move(c));
    }
    std::vector<ViaComCaixa> comCaixa;
    for (const Contorno& c : fechadas)
        comCaixa.push_back({&c, caixaDeBusca(c)});

    // A mesma tolerância da divisão, pela caixa dos vértices. Não a caixa de
    // busca do ponto no polígono: com um lado quase horizontal em UTM ela vai
    // ao infinito à direita, e todo lado de lote passaria por estar na frente.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const QPointF& v : borda.pontos) {
        xmin = std::min(xmin, v.x());
        xmax = std::max(xmax, v.x());
        ymin = std::min(ymin, v.y());
        ymax = std::max(ymax, v.y());
    }
    const double tolerancia = std::max(1e-7 * std::hypot(xmax - xmin, ymax - ymin), 1e-6) + 1e-4;
    const std::size_t frente = std::size_t(std::clamp(p.ladoFrente, 0, int(n) - 1));
    std::vector<Lado> lados;
    lados.reserve(n);
    for (std::size_t j = 0; j < n; ++j)
        lados.push_back(lado(borda, j));
    // Milhares de lados na quadra: só os que passam perto de cada lado de lote.
    const Grade grade = gradeDosLados(borda, tolerancia);
    std::vector<int> perto;
    std::vector<QPointF> direcoesDaRua;
    for (Lote& lote : resultado.lotes) {
        direcoesDaRua.clear();
        // Os lados do lote fechado: do vértice i ao i + 1.
        for (std::size_t i = 0; i + 1 < lote.pontos.size(); ++i) {
            const Lado l{lote.pontos[i], lote.pontos[i + 1], bojoDe(lote.bojos, i)};
            const double comp = comprimento(l);
            if (comp < kTrechoMinimo)
                continue;
            candidatosNoPonto(grade, l.a, perto);
            for (int candidato : perto) {
                const std::size_t j = std::size_t(candidato);
                if (!sobreOLado(lados[j], l, comp, tolerancia))
                    continue;
                if (j == frente || encostaEmVia(comCaixa, pontoNoLado(l, comp / 2)))
                    direcoesDaRua.push_back(direcaoNoLado(l, comp / 2));
                break;
            }
        }
        lote.acessoOk = lote.fileira == 1 || !direcoesDaRua.empty();
        lote.esquina = false;
        for (std::size_t a = 0; a < direcoesDaRua.size() && !lote.esquina; ++a)
            for (std::size_t b = a + 1; b < direcoesDaRua.size(); ++b) {
                const QPointF u = direcoesDaRua[a], v = direcoesDaRua[b];
                if (std::fabs(u.x() * v.x() + u.y() * v.y()) < kCossenoEsquina) {
                    lote.esquina = true;
                    break;
                }
            }
        const double areaMinima = lote.esquina ? p.areaMinimaEsquina : p.areaMinima;
        const double frenteMinima = lote.esquina ? p.frenteMinimaEsquina : p.frenteMinima;
        lote.areaOk = lote.area + 1e-6 >= areaMinima;
        lote.frenteOk = lote.frente + 1e-6 >= frenteMinima;
    }
}

} // namespace Loteamento
