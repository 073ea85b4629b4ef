#include "referencia.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

using namespace LoteMemorial;

namespace ReferenciaMemorial {

namespace {

// Quem está do outro lado: lote (tipo 1), área (2) ou nada (0).
struct Dono {
    int tipo = 0, indice = -1;
    bool operator==(const Dono& o) const { return tipo == o.tipo && indice == o.indice; }
};

struct Peca {
    double inicio, fim;
    Dono dono;
    QString nome;
};

struct Aresta {
    QPointF a, b, u, normal;
    double comprimento = 0;
    std::vector<Peca> pecas;
    double testada = 0;
};

struct Lote {
    QString quadra, lote;
    bool lido = false;
    std::vector<QPointF> p;
    QPolygonF poli;
    std::vector<Aresta> arestas;
    std::vector<int> vizinhos;
    int frente = -1;
};

double dist(QPointF a, QPointF b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<QPointF> aberto(std::vector<QPointF> p)
{
    while (p.size() > 2 && dist(p.back(), p.front()) <= 1e-9)
        p.pop_back();
    return p;
}

double laco(const std::vector<QPointF>& p)
{
    if (p.empty())
        return 0;
    double s = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const QPointF& q = p[k];
        const QPointF& r = p[(k + 1) % p.size()];
        s += (q.x() - p[0].x()) * (r.y() - p[0].y()) - (q.y() - p[0].y()) * (r.x() - p[0].x());
    }
    return s / 2;
}

QPolygonF poli(const std::vector<QPointF>& p)
{
    return QPolygonF(QList<QPointF>(p.begin(), p.end()));
}

// Busca do nome de rua: menor ao longo + 0,15 × ao lado, à frente, ao
// alcance e a no máximo "lateral" metros da linha da sonda.
int buscaRua(const std::vector<NomeRua>& ruas, const std::vector<bool>& aceitos, const Opcoes& o, QPointF p,
             QPointF u, QPointF nrm, double lateral)
{
    double melhor = 1e300;
    int r = -1;
    for (size_t t = 0; t < ruas.size(); ++t) {
        if (ruas[t].texto.isEmpty() || !aceitos[t])
            continue;
        const QPointF v = ruas[t].posicao - p;
        const double along = QPointF::dotProduct(v, nrm);
        const double across = std::abs(QPointF::dotProduct(v, u));
        if (along <= 0 || along > o.distanciaMaxima || across > lateral)
            continue;
        const double nota = along + 0.15 * across;
        if (nota < melhor) {
            melhor = nota;
            r = int(t);
        }
    }
    return r;
}

} // namespace

std::vector<Memorial> gerar(const std::vector<LoteEntrada>& entrada, const std::vector<AreaVizinha>& areas,
                            const std::vector<NomeRua>& ruas, const Opcoes& o)
{
    std::vector<Lote> lotes(entrada.size());
    for (size_t i = 0; i < entrada.size(); ++i) {
        Lote& l = lotes[i];
        l.lido = lerRotulo(entrada[i].rotulo, &l.quadra, &l.lote);
        l.p = aberto(entrada[i].pontos);
        if (laco(l.p) > 0)
            std::reverse(l.p.begin(), l.p.end());
        l.poli = poli(l.p);
    }
    std::vector<QPolygonF> polAreas;
    for (const AreaVizinha& a : areas)
        polAreas.push_back(poli(aberto(a.pontos)));

    for (size_t i = 0; i < lotes.size(); ++i) {
        Lote& l = lotes[i];
        const size_t n = l.p.size();
        if (n <= 2)
            continue;
        for (size_t k = 0; k < n; ++k) {
            Aresta ar;
            ar.a = l.p[k];
            ar.b = l.p[(k + 1) % n];
            const double L = dist(ar.a, ar.b);
            ar.comprimento = L;
            if (L >= 1e-9) {
                ar.u = (ar.b - ar.a) / L;
                ar.normal = QPointF(-ar.u.y(), ar.u.x());
                const int N = static_cast<int>(std::clamp(std::ceil(4 * L), 4.0, 400.0));
                const double s = L / N;
                const double d = std::min(0.05 * L + 0.02, 0.15);
                auto sonda = [&](double t) { return ar.a + t * ar.u + d * ar.normal; };
                auto dono = [&](QPointF P) {
                    for (size_t m = 0; m < lotes.size(); ++m)
                        if (m != i && lotes[m].poli.containsPoint(P, Qt::OddEvenFill))
                            return Dono{1, int(m)};
                    for (size_t m = 0; m < areas.size(); ++m)
                        if ((areas[m].viaria || !areas[m].nome.isEmpty())
                            && polAreas[m].containsPoint(P, Qt::OddEvenFill))
                            return Dono{2, int(m)};
                    return Dono{};
                };
                std::vector<Dono> donos;
                for (int j = 0; j < N; ++j) {
                    donos.push_back(dono(sonda((j + 0.5) * s)));
                    if (donos[j].tipo == 1
                        && std::find(l.vizinhos.begin(), l.vizinhos.end(), donos[j].indice) == l.vizinhos.end())
                        l.vizinhos.push_back(donos[j].indice);
                }
                // A divisa: bisseção na linha das sondas, depois o lado do
                // vizinho que a cruza ali, até o vértice entre ela e a aresta
                // ou até cruzar a aresta.
                auto divisa = [&](double t0, double t1, Dono antes, Dono depois) {
                    while (t1 - t0 > 1e-6) {
                        const double meio = 0.5 * (t0 + t1);
                        (dono(sonda(meio)) == antes ? t0 : t1) = meio;
                    }
                    const double t = 0.5 * (t0 + t1);
                    double melhor = t, folgaMelhor = 1e-3;
                    for (const Dono& x : {antes, depois}) {
                        if (x.tipo == 0)
                            continue;
                        const QPolygonF& pol = x.tipo == 1 ? lotes[x.indice].poli : polAreas[x.indice];
                        for (int k = 0; k < pol.size(); ++k) {
                            const QPointF p = pol[k] - ar.a, q = pol[(k + 1) % pol.size()] - ar.a;
                            const double pa = QPointF::dotProduct(p, ar.u), pn = QPointF::dotProduct(p, ar.normal);
                            const double qa = QPointF::dotProduct(q, ar.u), qn = QPointF::dotProduct(q, ar.normal);
                            if ((pn - d) * (qn - d) > 0 || pn == qn)
                                continue;
                            const double folga = std::abs(pa + (d - pn) / (qn - pn) * (qa - pa) - t);
                            if (folga >= folgaMelhor)
                                continue;
                            double v;
                            if (std::min(pn, qn) >= 0)
                                v = pn < qn ? pa : qa;
                            else if (std::abs(qn - pn) / std::hypot(qa - pa, qn - pn) < 0.1)
                                continue;
                            else
                                v = pa - pn / (qn - pn) * (qa - pa);
                            if (std::abs(v - t) > 1.5)
                                continue;
                            melhor = v;
                            folgaMelhor = folga;
                        }
                    }
                    return std::clamp(melhor, 0.0, L);
                };
                double inicio = 0;
                for (int j = 0; j < N; ++j) {
                    if (j + 1 < N && donos[j + 1] == donos[j])
                        continue;
                    const double fim =
                        std::clamp(j + 1 == N ? L : divisa((j + 0.5) * s, (j + 1.5) * s, donos[j], donos[j + 1]),
                                   inicio, L);
                    if (fim - inicio < 1e-9)
                        continue;
                    if (!ar.pecas.empty() && ar.pecas.back().dono == donos[j])
                        ar.pecas.back().fim = fim;
                    else
                        ar.pecas.push_back({inicio, fim, donos[j], QString()});
                    inicio = fim;
                }
                if (!ar.pecas.empty())
                    ar.pecas.back().fim = L;

                // O nome mais achado pelas sondas da peça (o meio, se nenhuma cai nela).
                auto dentroDe = [&](int m) {
                    std::vector<bool> r(ruas.size());
                    for (size_t t = 0; t < ruas.size(); ++t)
                        r[t] = !ruas[t].texto.isEmpty() && polAreas[m].containsPoint(ruas[t].posicao, Qt::OddEvenFill);
                    return r;
                };
                auto primeiro = [](const std::vector<bool>& v) {
                    return int(std::find(v.begin(), v.end(), true) - v.begin());
                };
                std::vector<bool> foraDeRua(ruas.size(), true);
                for (size_t m = 0; m < areas.size(); ++m)
                    if (areas[m].viaria)
                        for (size_t t = 0; t < ruas.size(); ++t)
                            if (polAreas[m].containsPoint(ruas[t].posicao, Qt::OddEvenFill))
                                foraDeRua[t] = false;
                auto maisAchado = [&](const Peca& pc, const std::vector<bool>& aceitos, double lateral) {
                    std::vector<int> ordem, votos;
                    auto votar = [&](double t) {
                        const int r = buscaRua(ruas, aceitos, o, sonda(t), ar.u, ar.normal, lateral);
                        if (r < 0)
                            return;
                        const auto it = std::find(ordem.begin(), ordem.end(), r);
                        if (it == ordem.end()) {
                            ordem.push_back(r);
                            votos.push_back(1);
                        } else {
                            ++votos[it - ordem.begin()];
                        }
                    };
                    bool alguma = false;
                    for (int j = 0; j < N; ++j) {
                        if ((j + 0.5) * s >= pc.inicio && (j + 0.5) * s < pc.fim) {
                            votar((j + 0.5) * s);
                            alguma = true;
                        }
                    }
                    if (!alguma)
                        votar(0.5 * (pc.inicio + pc.fim));
                    int r = -1, mais = 0;
                    for (size_t k = 0; k < ordem.size(); ++k)
                        if (votos[k] > mais) {
                            mais = votos[k];
                            r = ordem[k];
                        }
                    return r;
                };
                // Fora de polígono viário (ou num sem nome): olha ao longo da normal,
                // sem passar por lote nem por área que não seja viária, até uma
                // área viária com nome dentro; senão um nome escrito fora de toda
                // área viária a até 15 m da linha da sonda.
                auto semPoligono = [&](const Peca& pc, int m) {
                    const QPointF P = sonda(0.5 * (pc.inicio + pc.fim));
                    for (double ao = 0.25; ao <= o.distanciaMaxima; ao += 0.25) {
                        const QPointF X = P + ao * ar.normal;
                        const Dono x = dono(X);
                        if (l.poli.containsPoint(X, Qt::OddEvenFill) || x.tipo == 1
                            || (x.tipo == 2 && !areas[x.indice].viaria))
                            break;
                        if (x.tipo != 2 || x.indice == m)
                            continue;
                        const std::vector<bool> alem = dentroDe(x.indice);
                        if (std::find(alem.begin(), alem.end(), true) == alem.end())
                            continue;
                        const int t = buscaRua(ruas, alem, o, P, ar.u, ar.normal, 1e300);
                        return t >= 0 ? t : primeiro(alem);
                    }
                    return maisAchado(pc, foraDeRua, 15.0);
                };
                for (Peca& pc : ar.pecas) {
                    bool rua = false;
                    int t = -1;
                    if (pc.dono.tipo == 1) {
                        const Lote& v = lotes[pc.dono.indice];
                        if (!v.lido) {
                            pc.nome = QStringLiteral("lote sem número");
                        } else {
                            pc.nome = QStringLiteral("lote ") + v.lote;
                            if (!v.quadra.isEmpty() && v.quadra != l.quadra)
                                pc.nome += QStringLiteral(" da quadra ") + v.quadra;
                        }
                    } else if (pc.dono.tipo == 2) {
                        const int m = pc.dono.indice;
                        pc.nome = areas[m].nome;
                        if (areas[m].viaria) {
                            rua = true;
                            const std::vector<bool> dentro = dentroDe(m);
                            const int quantos = int(std::count(dentro.begin(), dentro.end(), true));
                            if (quantos == 1) {
                                t = primeiro(dentro);
                            } else if (quantos > 1) {
                                t = maisAchado(pc, dentro, 1e300);
                                if (t < 0)
                                    t = primeiro(dentro);
                            } else {
                                t = semPoligono(pc, m);
                            }
                        }
                    } else {
                        t = semPoligono(pc, -1);
                        rua = t >= 0;
                    }
                    if (t >= 0)
                        pc.nome = ruas[t].texto;
                    if (pc.nome.isEmpty()) {
                        pc.nome = o.padrao;
                        rua = false;
                    }
                    if (rua)
                        ar.testada += pc.fim - pc.inicio;
                }
            }
            l.arestas.push_back(ar);
        }
    }

    std::vector<std::vector<int>> cand(lotes.size());
    for (size_t i = 0; i < lotes.size(); ++i) {
        for (size_t k = 0; k < lotes[i].arestas.size(); ++k)
            if (lotes[i].arestas[k].testada > 0.5 * lotes[i].arestas[k].comprimento)
                cand[i].push_back(int(k));
        if (cand[i].size() == 1)
            lotes[i].frente = cand[i][0];
    }
    for (int passada = 0; passada < 3; ++passada) {
        for (size_t i = 0; i < lotes.size(); ++i) {
            Lote& l = lotes[i];
            if (l.frente != -1 || cand[i].empty())
                continue;
            double melhor = -2;
            int par = -1;
            for (int v : l.vizinhos) {
                if (lotes[v].frente == -1)
                    continue;
                const QPointF nf = lotes[v].arestas[lotes[v].frente].normal;
                for (int c : cand[i]) {
                    const double dp = QPointF::dotProduct(l.arestas[c].normal, nf);
                    if (dp > melhor) {
                        melhor = dp;
                        par = c;
                    }
                }
            }
            if (par != -1 && melhor > 0.7) {
                l.frente = par;
            } else if (passada == 2) {
                int curta = cand[i][0];
                for (int c : cand[i])
                    if (l.arestas[c].comprimento < l.arestas[curta].comprimento)
                        curta = c;
                l.frente = curta;
            }
        }
    }

    const QString nomes[4] = {QStringLiteral("frente"), QStringLiteral("lado direito"), QStringLiteral("fundos"),
                              QStringLiteral("lado esquerdo")};
    std::vector<Memorial> r;
    for (const Lote& l : lotes) {
        const int n = int(l.p.size());
        if (n <= 2)
            continue;
        Memorial m;
        if (l.lido) {
            m.quadra = l.quadra;
            m.lote = l.lote;
        }
        m.area = std::abs(laco(l.p));
        // Cada aresta ao centímetro; as peças repartem-na pelo maior resto.
        std::vector<long long> cm;
        long long perimetro = 0;
        for (const Aresta& ar : l.arestas) {
            cm.push_back(ar.comprimento < 1e-9 ? 0 : std::llround(ar.comprimento * 100));
            perimetro += cm.back();
        }
        m.perimetro = perimetro / 100.0;
        int f = l.frente;
        if (f == -1) {
            f = 0;
            for (int k = 1; k < n; ++k)
                if (l.arestas[k].comprimento > l.arestas[f].comprimento)
                    f = k;
        }
        Lado acum[4];
        long long cmLado[4] = {0, 0, 0, 0};
        std::vector<long long> cmTrechos[4];
        for (int s = 0; s < 4; ++s)
            acum[s].nome = nomes[s];
        const QPointF nf = l.arestas[f].normal;
        for (int k = 0; k < n; ++k) {
            const int e = ((f - k) % n + n) % n;
            const Aresta& ar = l.arestas[e];
            if (ar.comprimento < 1e-9)
                continue;
            int s = 0;
            if (k != 0) {
                const QPointF ne = ar.normal;
                const double dp = QPointF::dotProduct(nf, ne);
                if (dp > 0.7)
                    s = 0;
                else if (dp < -0.7)
                    s = 2;
                else if (nf.x() * ne.y() - nf.y() * ne.x() > 0)
                    s = 1;
                else
                    s = 3;
            }
            cmLado[s] += cm[e];
            std::vector<double> exatos;
            for (const Peca& pc : ar.pecas)
                exatos.push_back(pc.fim - pc.inicio);
            const std::vector<long long> cmPecas = repartirCentimetros(exatos, cm[e]);
            for (int t = int(ar.pecas.size()) - 1; t >= 0; --t) {
                if (cmPecas[t] == 0)
                    continue;
                if (!acum[s].trechos.empty() && acum[s].trechos.back().confrontante == ar.pecas[t].nome) {
                    cmTrechos[s].back() += cmPecas[t];
                } else {
                    acum[s].trechos.push_back({0, ar.pecas[t].nome});
                    cmTrechos[s].push_back(cmPecas[t]);
                }
            }
        }
        for (int s = 0; s < 4; ++s) {
            if (cmLado[s] == 0)
                continue;
            acum[s].comprimento = cmLado[s] / 100.0;
            for (size_t t = 0; t < cmTrechos[s].size(); ++t)
                acum[s].trechos[t].comprimento = cmTrechos[s][t] / 100.0;
            m.lados.push_back(acum[s]);
        }
        for (int k = 1; k <= n; ++k) {
            const int e = (f - 1 + k) % n;
            const Aresta& ar = l.arestas[e];
            double az = std::atan2(ar.b.x() - ar.a.x(), ar.b.y() - ar.a.y()) * (180.0 / 3.141592653589793);
            if (az < 0)
                az += 360;
            m.vertices.push_back({QStringLiteral("V%1").arg(k), ar.a.x(), ar.a.y(), az, cm[e] / 100.0});
        }
        m.titulo = m.lote.isEmpty() ? QStringLiteral("LOTE SEM NÚMERO")
                                    : QStringLiteral("LOTE ") + m.lote
                                          + (m.quadra.isEmpty() ? QString() : QStringLiteral(" — QUADRA ") + m.quadra);
        r.push_back(m);
    }
    auto menor = [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; };
    std::stable_sort(r.begin(), r.end(), [&](const Memorial& a, const Memorial& b) {
        return a.quadra != b.quadra ? menor(a.quadra, b.quadra) : menor(a.lote, b.lote);
    });
    return r;
}

} // namespace ReferenciaMemorial
