// Conferência dos memoriais. Tudo é conferido com os valores como saem
// impressos: cada distância passa pela mesma formatação do texto e da tabela
// (m2) e é lida de volta, e cada azimute pelos mesmos segundos inteiros de
// formatarAzimute, de modo que o arredondamento que o documento faz é o que a
// conferência vê.
#include "memorial/conferencia.h"
#include "memorial/lotememorial_p.h"

#include "loteamento/textobr.h"

#include <QHash>
#include <QLineF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace LoteMemorial {

using Loteamento::kPi;

// Um segundo de arco, em radianos.
static constexpr double kSegundo = kPi / (180.0 * 3600.0);
// A última casa impressa de uma distância. Um lado impresso pode errar até
// ela (o arredondamento que fecha a soma dos trechos mexe nessa casa).
static constexpr double kCentimetro = 0.01;
// Meia casa: dois valores impressos ao centímetro diferem quando passam disso.
static constexpr double kMeioCentimetro = 0.005;
// Coordenadas saem ao milímetro: divisas mais afastadas que isso não coincidem no papel.
static constexpr double kMilimetro = 0.001;
// Duas arestas são a mesma divisa quando correm opostas (até 2°), a menos
// disso uma da outra (as sondas da geração ficam a 0,15 m do lado) e se
// sobrepõem ao menos um centímetro.
static constexpr double kAlcanceDaDivisa = 0.20;
static constexpr double kGrausDaDivisa = 2.0;
// Meio centésimo de m² por área impressa: o que o arredondamento explica numa soma.
static constexpr double kMeioCentesimo = 0.005;
// Segundos numa volta e em meia volta.
static constexpr long long kVolta = 360LL * 3600LL;
static constexpr long long kMeiaVolta = 180LL * 3600LL;

QString nomeDaVerificacao(Verificacao verificacao)
{
    switch (verificacao) {
    case Verificacao::Divisa: return QStringLiteral("Divisa comum");
    case Verificacao::Quadra: return QStringLiteral("Área da quadra");
    case Verificacao::QuadroDeAreas: return QStringLiteral("Quadro de áreas");
    case Verificacao::Fechamento: return QStringLiteral("Fechamento");
    case Verificacao::ConfrontantePadrao: return QStringLiteral("Confrontante padrão");
    case Verificacao::Rotulo: return QStringLiteral("Rótulo");
    case Verificacao::Localizacao: return QStringLiteral("Localização");
    case Verificacao::ForaDaRegra: return QStringLiteral("Regra do lote");
    }
    return QString();
}

QString textoDaDivergencia(const Divergencia& d)
{
    return d.lote + (d.lado.isEmpty() ? QString() : QStringLiteral(", ") + d.lado) + QStringLiteral(": ") + d.texto;
}

// --- Valores impressos ---------------------------------------------------------

// O número como m2 o imprime, lido de volta: 12,3456 → 12,35.
static double impresso(double valor)
{
    return TextoBr::br().toDouble(m2(valor));
}

static QString metros(double valor)
{
    return m2(valor) + QStringLiteral(" m");
}

static QString metrosQuadrados(double valor)
{
    return m2(valor) + QStringLiteral(" m²");
}

static QString segmento(const Memorial& m, size_t k)
{
    return m.vertices[k].nome + QChar(0x2013) + m.vertices[(k + 1) % m.vertices.size()].nome;
}

static QPointF ponto(const Vertice& v)
{
    return {v.e, v.n};
}

// O rumo impresso como deslocamento: a corda num arco, a distância num lado reto.
static QPointF rumoImpresso(const Vertice& v)
{
    const double d = impresso(v.curva.raio > 0 ? v.curva.corda : v.distancia);
    const double az = double(segundosDoAzimute(v.azimute)) * kSegundo;
    return {d * std::sin(az), d * std::cos(az)};
}

// --- Fechamento ----------------------------------------------------------------

QString Fechamento::precisao() const
{
    if (!(perimetro > 0))
        return QStringLiteral("-");
    // Abaixo do milímetro o erro some no impresso: vale o limite.
    if (erro < kMilimetro / 2)
        return QStringLiteral("melhor que 1:%1").arg(TextoBr::numero(perimetro / (kMilimetro / 2), 0));
    return QStringLiteral("1:%1").arg(TextoBr::numero(perimetro / erro, 0));
}

Fechamento fechamento(const Memorial& m)
{
    Fechamento f;
    QPointF chegada(0, 0);
    double pior = 0;
    for (size_t k = 0; k < m.vertices.size(); ++k) {
        const Vertice& v = m.vertices[k];
        const QPointF rumo = rumoImpresso(v);
        const double corda = std::hypot(rumo.x(), rumo.y());
        chegada += rumo;
        f.perimetro += impresso(v.distancia);
        // Cada lado erra no máximo um centímetro na distância e um segundo no azimute.
        const double tolerancia = kCentimetro + corda * kSegundo;
        f.tolerancia += tolerancia;
        // O lado que se afasta das coordenadas mais do que o próprio arredondamento.
        const QPointF desenhado = ponto(m.vertices[(k + 1) % m.vertices.size()]) - ponto(v);
        const double desvio = QLineF(rumo, desenhado).length();
        if (desvio > tolerancia && desvio > pior) {
            pior = desvio;
            f.segmento = int(k);
        }
    }
    f.erro = std::hypot(chegada.x(), chegada.y());
    return f;
}

// --- Divisas comuns ------------------------------------------------------------

// Os registros locais ficam num espaço sem nome: geracao.cpp tem o seu
// próprio Aresta no mesmo namespace.
namespace {

// O que um lote diz de um vizinho: os metros impressos dos trechos e os lados onde estão.
struct Face {
    double comprimento = 0;
    QStringList lados;
};

// Aresta da tabela de vértices (a corda, num arco).
struct Aresta {
    size_t vertice = 0;
    QPointF a;
    QPointF b;
};

} // namespace

static std::vector<std::map<int, Face>> faces(const std::vector<Memorial>& memoriais)
{
    std::vector<std::map<int, Face>> r(memoriais.size());
    for (size_t i = 0; i < memoriais.size(); ++i) {
        for (const Lado& lado : memoriais[i].lados) {
            for (const Trecho& t : lado.trechos) {
                if (t.vizinho < 0 || size_t(t.vizinho) >= memoriais.size() || size_t(t.vizinho) == i)
                    continue;
                Face& f = r[i][t.vizinho];
                f.comprimento += impresso(t.comprimento);
                if (!f.lados.contains(lado.nome))
                    f.lados << lado.nome;
            }
        }
    }
    return r;
}

static QString lados(const Face& f)
{
    return f.lados.join(QStringLiteral(" e "));
}

static std::vector<Aresta> arestas(const Memorial& m)
{
    std::vector<Aresta> r;
    for (size_t k = 0; k < m.vertices.size(); ++k)
        r.push_back({k, ponto(m.vertices[k]), ponto(m.vertices[(k + 1) % m.vertices.size()])});
    return r;
}

// Distância de p à reta de a para b.
static double distanciaAReta(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QLineF l(a, b);
    const double L = l.length();
    if (L < 1e-9)
        return QLineF(p, a).length();
    const QPointF d = (b - a) / L;
    const QPointF v = p - a;
    return std::abs(d.x() * v.y() - d.y() * v.x());
}

// Os pontos de x (nas pontas da parte comum) e o quanto ficam da reta de y, ou
// -1 quando as duas arestas não são a mesma divisa.
static double afastamentoDaDivisa(const Aresta& x, const Aresta& y)
{
    const double Lx = QLineF(x.a, x.b).length();
    const double Ly = QLineF(y.a, y.b).length();
    if (Lx < 1e-9 || Ly < 1e-9)
        return -1;
    const QPointF ux = (x.b - x.a) / Lx;
    const QPointF uy = (y.b - y.a) / Ly;
    if (QPointF::dotProduct(ux, uy) > -std::cos(kGrausDaDivisa * kPi / 180.0))
        return -1;
    const double t0 = QPointF::dotProduct(y.a - x.a, ux);
    const double t1 = QPointF::dotProduct(y.b - x.a, ux);
    const double inicio = std::max(0.0, std::min(t0, t1));
    const double fim = std::min(Lx, std::max(t0, t1));
    if (fim - inicio < kCentimetro)
        return -1;
    const QPointF p0 = x.a + inicio * ux;
    const QPointF p1 = x.a + fim * ux;
    const double meio = distanciaAReta((p0 + p1) / 2, y.a, y.b);
    if (meio > kAlcanceDaDivisa)
        return -1;
    return std::max(distanciaAReta(p0, y.a, y.b), distanciaAReta(p1, y.a, y.b));
}

// Cada par de arestas de a e b sobre a mesma divisa: azimutes impressos que
// não diferem de 180°00'00" e divisas que não coincidem ao milímetro.
static QStringList arestasQueNaoBatem(const Memorial& a, const Memorial& b)
{
    QStringList r;
    const std::vector<Aresta> deA = arestas(a);
    const std::vector<Aresta> deB = arestas(b);
    for (const Aresta& x : deA) {
        for (const Aresta& y : deB) {
            const double afastamento = afastamentoDaDivisa(x, y);
            if (afastamento < 0)
                continue;
            QStringList problemas;
            const long long sa = segundosDoAzimute(a.vertices[x.vertice].azimute);
            const long long sb = segundosDoAzimute(b.vertices[y.vertice].azimute);
            if ((sa + kMeiaVolta) % kVolta != sb)
                problemas << QStringLiteral("o azimute %1 do segmento %2 e o %3 do segmento %4 de lá não diferem "
                                            "de 180°00'00\"")
                                 .arg(formatarAzimute(a.vertices[x.vertice].azimute), segmento(a, x.vertice),
                                      formatarAzimute(b.vertices[y.vertice].azimute), segmento(b, y.vertice));
            if (afastamento > kMilimetro)
                problemas << QStringLiteral("o segmento %1 fica a %2 m do segmento %3 de lá (vão ou sobreposição)")
                                 .arg(segmento(a, x.vertice), numeroBr(afastamento, 3), segmento(b, y.vertice));
            if (!problemas.isEmpty())
                r << problemas.join(QStringLiteral("; "));
        }
    }
    return r;
}

static void conferirDivisas(const std::vector<Memorial>& memoriais, std::vector<Divergencia>& saida)
{
    const std::vector<std::map<int, Face>> f = faces(memoriais);
    std::set<std::pair<int, int>> pares;
    for (size_t i = 0; i < f.size(); ++i)
        for (const auto& [j, face] : f[i])
            pares.insert({std::min(int(i), j), std::max(int(i), j)});

    for (const auto& [a, b] : pares) {
        const Memorial& ma = memoriais[size_t(a)];
        const Memorial& mb = memoriais[size_t(b)];
        const auto fab = f[size_t(a)].find(b);
        const auto fba = f[size_t(b)].find(a);
        const bool aCitaB = fab != f[size_t(a)].end();
        const bool bCitaA = fba != f[size_t(b)].end();
        auto divergencia = [&saida](const Memorial& m, const Face& face, const QString& texto) {
            saida.push_back({m.titulo, lados(face), Verificacao::Divisa, texto});
        };
        if (!bCitaA) {
            divergencia(ma, fab->second,
                        QStringLiteral("%1 confrontando com o %2, mas o memorial dele não confronta com este lote")
                            .arg(metros(fab->second.comprimento), mb.titulo));
        } else if (!aCitaB) {
            divergencia(mb, fba->second,
                        QStringLiteral("%1 confrontando com o %2, mas o memorial dele não confronta com este lote")
                            .arg(metros(fba->second.comprimento), ma.titulo));
        } else if (std::abs(fab->second.comprimento - fba->second.comprimento) > kMeioCentimetro) {
            divergencia(ma, fab->second,
                        QStringLiteral("%1 confrontando com o %2, mas o memorial dele dá %3 (%4) confrontando com "
                                       "este lote")
                            .arg(metros(fab->second.comprimento), mb.titulo, metros(fba->second.comprimento),
                                 lados(fba->second)));
        }
        const Face& face = aCitaB ? fab->second : fba->second;
        const Memorial& onde = aCitaB ? ma : mb;
        const Memorial& outro = aCitaB ? mb : ma;
        for (const QString& problema : arestasQueNaoBatem(onde, outro))
            divergencia(onde, face, QStringLiteral("divisa com o %1: %2").arg(outro.titulo, problema));
    }
}

// --- Áreas ---------------------------------------------------------------------

static double areaImpressa(const Memorial& m)
{
    return impresso(m.area);
}

static QPointF centro(const Memorial& m)
{
    std::vector<QPointF> pontos;
    for (const Vertice& v : m.vertices)
        pontos.push_back(ponto(v));
    return Loteamento::centroide(pontos);
}

// "QUADRA A" quando os lotes dentro dela têm todos a mesma quadra; senão, a
// posição do polígono na camada.
static QString nomeDaQuadra(const std::vector<const Memorial*>& lotes, size_t indice)
{
    const QString quadra = lotes.front()->quadra;
    const bool mesma = std::all_of(lotes.begin(), lotes.end(), [&](const Memorial* m) { return m->quadra == quadra; });
    if (mesma && !quadra.isEmpty())
        return QStringLiteral("QUADRA ") + quadra;
    return QStringLiteral("Quadra %1 da camada de quadras").arg(indice + 1);
}

static void conferirQuadras(const std::vector<Memorial>& memoriais, const DadosDaConferencia& dados,
                            std::vector<Divergencia>& saida)
{
    // Os centros numa grade: cada quadra só testa os que caem na sua caixa (com
    // milhares de quadras e 100 mil lotes, testar todos levava minutos). Os
    // candidatos vêm em ordem crescente, a soma sai na mesma ordem de antes.
    std::vector<QPointF> centros;
    std::vector<Loteamento::Caixa> caixas;
    centros.reserve(memoriais.size());
    caixas.reserve(memoriais.size());
    for (const Memorial& m : memoriais) {
        centros.push_back(m.vertices.empty() ? QPointF() : centro(m));
        caixas.push_back(m.vertices.empty() ? Loteamento::Caixa{} : Loteamento::caixaDoPonto(centros.back()));
    }
    const Loteamento::Grade grade = Loteamento::montarGrade(std::move(caixas));
    std::vector<int> candidatos;
    for (size_t q = 0; q < dados.quadras.size(); ++q) {
        const Loteamento::Contorno quadra = Loteamento::aberto(dados.quadras[q]);
        std::vector<const Memorial*> dentro;
        double soma = 0;
        Loteamento::candidatosNaCaixa(grade, Loteamento::caixaDeBusca(quadra), candidatos);
        for (int k : candidatos) {
            const size_t i = size_t(k);
            if (memoriais[i].vertices.empty() || !Loteamento::contem(quadra, centros[i]))
                continue;
            dentro.push_back(&memoriais[i]);
            soma += areaImpressa(memoriais[i]);
        }
        if (dentro.empty())
            continue;
        const double area = impresso(Loteamento::area(quadra));
        if (std::abs(soma - area) <= kMeioCentesimo * double(dentro.size() + 1))
            continue;
        saida.push_back({nomeDaQuadra(dentro, q), QString(), Verificacao::Quadra,
                         QStringLiteral("os %1 lote(s) dentro dela somam %2 e a quadra desenhada mede %3: diferença "
                                        "de %4")
                             .arg(QString::number(dentro.size()), metrosQuadrados(soma), metrosQuadrados(area),
                                  metrosQuadrados(area - soma))});
    }
}

static void conferirQuadro(const std::vector<Memorial>& memoriais, const DadosDaConferencia& dados,
                           std::vector<Divergencia>& saida)
{
    if (!dados.comQuadro)
        return;
    double soma = 0;
    for (const Memorial& m : memoriais)
        soma += areaImpressa(m);
    const double quadro = impresso(dados.areaDosLotesNoQuadro);
    const size_t n = std::max(memoriais.size(), size_t(std::max(dados.lotesNoQuadro, 0)));
    const bool areaBate = std::abs(soma - quadro) <= kMeioCentesimo * double(n + 1);
    if (areaBate && size_t(dados.lotesNoQuadro) == memoriais.size())
        return;
    saida.push_back({QStringLiteral("Quadro de Áreas"), QString(), Verificacao::QuadroDeAreas,
                     QStringLiteral("os memoriais somam %1 em %2 lote(s) e a linha Lotes do quadro de áreas, %3 em "
                                    "%4 lote(s): diferença de %5")
                         .arg(metrosQuadrados(soma), QString::number(memoriais.size()), metrosQuadrados(quadro),
                              QString::number(dados.lotesNoQuadro), metrosQuadrados(quadro - soma))});
}

// --- Fechamento, confrontante padrão, rótulos ------------------------------------

static void conferirFechamentos(const std::vector<Memorial>& memoriais, const std::vector<Fechamento>& fechamentos,
                                std::vector<Divergencia>& saida)
{
    for (size_t i = 0; i < memoriais.size(); ++i) {
        const Fechamento& f = fechamentos[i];
        if (f.erro <= f.tolerancia)
            continue;
        const Memorial& m = memoriais[i];
        QString texto = QStringLiteral("os rumos impressos não fecham: erro de fechamento de %1 m (precisão %2), "
                                       "acima dos %3 m que o arredondamento explica")
                            .arg(numeroBr(f.erro, 3), f.precisao(), numeroBr(f.tolerancia, 3));
        QString lado;
        if (f.segmento >= 0) {
            lado = segmento(m, size_t(f.segmento));
            const Vertice& v = m.vertices[size_t(f.segmento)];
            const Vertice& proximo = m.vertices[(size_t(f.segmento) + 1) % m.vertices.size()];
            const QPointF d = ponto(proximo) - ponto(v);
            const double az = std::atan2(d.x(), d.y()) / kSegundo / 3600.0;
            texto += QStringLiteral("; o segmento imprime %1 e %2, as coordenadas dão %3 e %4")
                         .arg(metros(v.curva.raio > 0 ? v.curva.corda : v.distancia), formatarAzimute(v.azimute),
                              metros(std::hypot(d.x(), d.y())), formatarAzimute(az));
        }
        saida.push_back({m.titulo, lado, Verificacao::Fechamento, texto});
    }
}

static void conferirConfrontantePadrao(const std::vector<Memorial>& memoriais, const DadosDaConferencia& dados,
                                       std::vector<Divergencia>& saida)
{
    for (const Memorial& m : memoriais)
        for (const Lado& lado : m.lados)
            for (const Trecho& t : lado.trechos)
                if (t.vizinho < 0 && t.confrontante == dados.padrao)
                    saida.push_back({m.titulo, lado.nome, Verificacao::ConfrontantePadrao,
                                     QStringLiteral("%1 confrontando com \"%2\": nada desenhado do outro lado da divisa")
                                         .arg(metros(t.comprimento), t.confrontante)});
}

// Onde o lote começa, para distinguir lotes de mesmo título.
static QString ondeComeca(const Memorial& m)
{
    if (m.vertices.empty())
        return QString();
    const Vertice& v = m.vertices.front();
    return QStringLiteral(" (%1 em E %2, N %3)").arg(v.nome, numeroBr(v.e, 3), numeroBr(v.n, 3));
}

static void conferirRotulos(const std::vector<Memorial>& memoriais, std::vector<Divergencia>& saida)
{
    QHash<QString, int> vezes;
    auto chave = [](const Memorial& m) { return m.quadra + QChar(0x1f) + m.lote; };
    for (const Memorial& m : memoriais)
        if (!m.lote.isEmpty())
            ++vezes[chave(m)];
    for (const Memorial& m : memoriais) {
        // A gleba ou uma quadra escolhida como camada vai pelo nome, sem rótulo.
        if (!m.nome.isEmpty())
            continue;
        if (m.lote.isEmpty()) {
            saida.push_back({m.titulo, QString(), Verificacao::Rotulo,
                             QStringLiteral("nenhum rótulo de lote legível dentro do polígono") + ondeComeca(m)});
            continue;
        }
        const int n = vezes.value(chave(m));
        if (n > 1)
            saida.push_back({m.titulo, QString(), Verificacao::Rotulo,
                             QStringLiteral("a mesma quadra e o mesmo lote em %1 polígonos; este%2")
                                 .arg(QString::number(n), ondeComeca(m))});
    }
}

// O lote que ficou sem a frase de localização, com o motivo.
static void conferirLocalizacao(const std::vector<Memorial>& memoriais, const DadosDaConferencia& dados,
                                std::vector<Divergencia>& saida)
{
    for (size_t i = 0; i < memoriais.size() && i < dados.semLocalizacao.size(); ++i)
        if (!dados.semLocalizacao[i].isEmpty())
            saida.push_back({memoriais[i].titulo, QString(), Verificacao::Localizacao,
                             QStringLiteral("localização omitida do texto: ") + dados.semLocalizacao[i]});
}

Conferencia conferir(const std::vector<Memorial>& memoriais, const DadosDaConferencia& dados)
{
    Conferencia c;
    for (const Memorial& m : memoriais)
        c.fechamentos.push_back(fechamento(m));
    conferirDivisas(memoriais, c.divergencias);
    conferirQuadras(memoriais, dados, c.divergencias);
    conferirQuadro(memoriais, dados, c.divergencias);
    conferirFechamentos(memoriais, c.fechamentos, c.divergencias);
    conferirConfrontantePadrao(memoriais, dados, c.divergencias);
    conferirRotulos(memoriais, c.divergencias);
    conferirLocalizacao(memoriais, dados, c.divergencias);
    c.divergencias.insert(c.divergencias.end(), dados.foraDaRegra.begin(), dados.foraDaRegra.end());
    return c;
}

} // namespace LoteMemorial
