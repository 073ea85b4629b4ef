// Lotes do desenho como as ferramentas da REURB os veem: as polilinhas
// fechadas de uma camada, cada uma com o rótulo escrito dentro dela.
//
// Achar o rótulo de cada lote é testar textos × lotes. Com milhares de cada,
// o teste direto de todos contra todos pesa; por isso os rótulos vão para uma
// grade regular e cada lote só testa os das células que a sua caixa cobre,
// na ordem do desenho, para que a precedência dos rótulos não mude.
#include "ferramentas/lotes_p.h"

#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"
#include "memorial/lotememorial.h"
#include "module/configuracoes.h"

#include <QCollator>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace Reurb {

namespace {

// Células por eixo da grade de rótulos, no máximo.
constexpr int kCelulasMaximas = 1024;

// Lote lido do desenho, ainda sem rótulo, com o que o teste de ponto precisa.
struct Candidato {
    ReurbLote lote;
    QPolygonF poligono;
    QRectF caixa; // alargada, para não perder ponto na borda por arredondamento
};

double areaDoAnel(const std::vector<QPointF>& p)
{
    // Relativa ao primeiro vértice: em UTM os produtos cruzados perderiam casas.
    double soma = 0.0;
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        const QPointF a = p[k] - p[0];
        const QPointF b = p[k + 1] - p[0];
        soma += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(soma) / 2.0;
}

QPointF centroDoAnel(const std::vector<QPointF>& p)
{
    const size_t n = p.size() - 1; // o último repete o primeiro
    QPointF soma;
    for (size_t k = 0; k < n; ++k)
        soma += p[k];
    return soma / double(n);
}

QRectF caixaAlargada(const QPolygonF& poligono)
{
    const QRectF r = poligono.boundingRect();
    // O cruzamento em x é interpolado: uma folga relativa cobre o arredondamento.
    const double escala = std::max({std::abs(r.left()), std::abs(r.right()), std::abs(r.top()),
                                    std::abs(r.bottom()), r.width(), r.height()});
    const double folga = 1e-9 * escala + 1e-12;
    return r.adjusted(-folga, -folga, folga, folga);
}

bool naCaixa(const QRectF& caixa, const QPointF& p)
{
    return p.x() >= caixa.left() && p.x() <= caixa.right() && p.y() >= caixa.top() && p.y() <= caixa.bottom();
}

std::vector<Candidato> poligonosDaCamada(const ZundaDesenho& desenho, const QString& camada)
{
    std::vector<Candidato> candidatos;
    const int total = desenho.quantidadePolilinhas();
    for (int i = 0; i < total; ++i) {
        if (desenho.camadaDaPolilinha(i) != camada)
            continue;
        std::vector<QPointF> pontos = desenho.polilinha(i);
        if (!Loteamento::poligonoFechado(pontos))
            continue;
        Candidato c;
        c.lote.area = areaDoAnel(pontos);
        c.lote.centro = centroDoAnel(pontos);
        c.poligono = QPolygonF(QList<QPointF>(pontos.begin(), pontos.end()));
        c.caixa = caixaAlargada(c.poligono);
        c.lote.pontos = std::move(pontos);
        candidatos.push_back(std::move(c));
    }
    return candidatos;
}

// A precedência dos rótulos é a dos memoriais (LoteMemorial::rotuloSubstitui).
void aplicarRotulo(ReurbLote& lote, const Rotulo& rotulo)
{
    if (LoteMemorial::rotuloSubstitui(!lote.lote.isEmpty(), rotulo.quadra)) {
        lote.quadra = rotulo.quadra;
        lote.lote = rotulo.lote;
    }
}

void rotularTodosContraTodos(std::vector<Candidato>& candidatos, const std::vector<Rotulo>& rotulos)
{
    for (Candidato& c : candidatos)
        for (const Rotulo& r : rotulos)
            if (c.poligono.containsPoint(r.posicao, Qt::OddEvenFill))
                aplicarRotulo(c.lote, r);
}

// Grade regular sobre os rótulos; cada célula guarda os índices em ordem crescente.
class GradeDeRotulos {
public:
    explicit GradeDeRotulos(const std::vector<Rotulo>& rotulos)
    {
        if (rotulos.empty())
            return;
        minX = maxX = rotulos[0].posicao.x();
        minY = maxY = rotulos[0].posicao.y();
        for (const Rotulo& r : rotulos) {
            minX = std::min(minX, r.posicao.x());
            maxX = std::max(maxX, r.posicao.x());
            minY = std::min(minY, r.posicao.y());
            maxY = std::max(maxY, r.posicao.y());
        }
        const int lado = std::clamp(int(std::ceil(std::sqrt(double(rotulos.size())))), 1, kCelulasMaximas);
        colunas = maxX > minX ? lado : 1;
        linhas = maxY > minY ? lado : 1;
        passoX = (maxX - minX) / colunas;
        passoY = (maxY - minY) / linhas;

        // Contagem por célula, depois os índices em ordem (CSR).
        inicio.assign(size_t(colunas) * linhas + 1, 0);
        std::vector<int> celulaDe(rotulos.size());
        for (size_t i = 0; i < rotulos.size(); ++i) {
            celulaDe[i] = celula(coluna(rotulos[i].posicao.x()), linha(rotulos[i].posicao.y()));
            ++inicio[size_t(celulaDe[i]) + 1];
        }
        for (size_t k = 1; k < inicio.size(); ++k)
            inicio[k] += inicio[k - 1];
        indices.resize(rotulos.size());
        std::vector<int> proximo(inicio.begin(), inicio.end() - 1);
        for (size_t i = 0; i < rotulos.size(); ++i)
            indices[size_t(proximo[size_t(celulaDe[i])]++)] = int(i);
    }

    // Índices dos rótulos das células que a caixa cobre, em ordem crescente.
    void naCaixa(const QRectF& caixa, std::vector<int>& saida) const
    {
        saida.clear();
        if (indices.empty() || caixa.right() < minX || caixa.left() > maxX || caixa.bottom() < minY
            || caixa.top() > maxY)
            return;
        const int c0 = coluna(caixa.left()), c1 = coluna(caixa.right());
        const int l0 = linha(caixa.top()), l1 = linha(caixa.bottom());
        for (int l = l0; l <= l1; ++l)
            for (int c = c0; c <= c1; ++c) {
                const int k = celula(c, l);
                saida.insert(saida.end(), indices.begin() + inicio[size_t(k)], indices.begin() + inicio[size_t(k) + 1]);
            }
        if (c1 > c0 || l1 > l0)
            std::sort(saida.begin(), saida.end());
    }

private:
    // Limitada em double antes de virar int: uma caixa enorme não estoura.
    static int faixa(double v, double origem, double passo, int quantas)
    {
        const double k = passo > 0 ? (v - origem) / passo : 0.0;
        if (!(k > 0))
            return 0;
        return k >= quantas - 1 ? quantas - 1 : int(k);
    }
    int coluna(double x) const { return faixa(x, minX, passoX, colunas); }
    int linha(double y) const { return faixa(y, minY, passoY, linhas); }
    int celula(int c, int l) const { return l * colunas + c; }

    double minX = 0, maxX = 0, minY = 0, maxY = 0, passoX = 0, passoY = 0;
    int colunas = 1, linhas = 1;
    std::vector<int> inicio;
    std::vector<int> indices;
};

void rotularPelaGrade(std::vector<Candidato>& candidatos, const std::vector<Rotulo>& rotulos)
{
    const GradeDeRotulos grade(rotulos);
    std::vector<int> perto;
    for (Candidato& c : candidatos) {
        grade.naCaixa(c.caixa, perto);
        for (int i : perto) {
            const Rotulo& r = rotulos[size_t(i)];
            if (naCaixa(c.caixa, r.posicao) && c.poligono.containsPoint(r.posicao, Qt::OddEvenFill))
                aplicarRotulo(c.lote, r);
        }
    }
}

// "SN01", "SN02"... para os sem rótulo, na ordem do desenho; depois a chave.
std::vector<ReurbLote> numerarEOrdenar(std::vector<Candidato>& candidatos)
{
    std::vector<ReurbLote> lotes;
    lotes.reserve(candidatos.size());
    int semNumero = 0;
    for (Candidato& c : candidatos) {
        ReurbLote& l = c.lote;
        if (l.lote.isEmpty())
            l.lote = QStringLiteral("SN%1").arg(++semNumero, 2, 10, QLatin1Char('0'));
        l.chave = l.quadra.isEmpty() ? QStringLiteral("L-%1").arg(l.lote)
                                     : QStringLiteral("Q-%1 L-%2").arg(l.quadra, l.lote);
        lotes.push_back(std::move(l));
    }

    // "Q-9" antes de "Q-10": chaves de ordenação numéricas, calculadas uma vez por lote.
    QCollator collator{TextoBr::br()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, size_t>> chaves;
    chaves.reserve(lotes.size());
    for (size_t i = 0; i < lotes.size(); ++i)
        chaves.emplace_back(collator.sortKey(lotes[i].chave), i);
    std::sort(chaves.begin(), chaves.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<ReurbLote> ordenados;
    ordenados.reserve(lotes.size());
    for (const auto& k : chaves)
        ordenados.push_back(std::move(lotes[k.second]));
    return ordenados;
}

using Rotulador = void (*)(std::vector<Candidato>&, const std::vector<Rotulo>&);

std::vector<ReurbLote> lerLotes(const ZundaDesenho& desenho, const QString& camada, Rotulador rotular)
{
    std::vector<Candidato> candidatos = poligonosDaCamada(desenho, camada);
    if (candidatos.empty())
        return {};
    rotular(candidatos, rotulosDoDesenho(desenho));
    return numerarEOrdenar(candidatos);
}

} // namespace


std::vector<Rotulo> rotulosDoDesenho(const ZundaDesenho& desenho)
{
    std::vector<Rotulo> rotulos;
    for (const ZundaTexto& t : desenho.textos()) {
        Rotulo r;
        if (LoteMemorial::lerRotulo(t.texto, &r.quadra, &r.lote)) {
            r.posicao = t.posicao;
            rotulos.push_back(std::move(r));
        }
    }
    return rotulos;
}

std::vector<ReurbLote> reurbLotes(const ZundaDesenho& desenho, const QString& camada)
{
    return lerLotes(desenho, camada, rotularPelaGrade);
}

std::vector<ReurbLote> reurbLotesLiteral(const ZundaDesenho& desenho, const QString& camada)
{
    return lerLotes(desenho, camada, rotularTodosContraTodos);
}

std::vector<LoteInfo> loteInfos(const std::vector<ReurbLote>& lotes)
{
    std::vector<LoteInfo> infos;
    infos.reserve(lotes.size());
    for (const ReurbLote& l : lotes)
        infos.push_back({l.chave, l.quadra, l.lote, l.area});
    return infos;
}

QList<QString> chavesDosLotes(const std::vector<ReurbLote>& lotes)
{
    QList<QString> chaves;
    chaves.reserve(qsizetype(lotes.size()));
    for (const ReurbLote& l : lotes)
        chaves << l.chave;
    return chaves;
}

Config reurbConfig()
{
    const QSettings s = morvaneSettings();
    return {Configuracoes::ler(s, Configuracoes::kSalario), Configuracoes::ler(s, Configuracoes::kLimite)};
}

} // namespace Reurb
