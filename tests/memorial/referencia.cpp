#include "referencia.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

using namespace LoteMemorial;

namespace ReferenciaMemorial {

namespace {

struct Aresta {
    QPointF a, b, u, normal;
    double comprimento = 0;
    std::vector<Trecho> trechos;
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

// Busca do nome de rua: menor ao longo + 0,15 × ao lado, à frente e ao alcance.
QString buscaRua(const std::vector<NomeRua>& ruas, const Opcoes& o, QPointF p, QPointF u, QPointF nrm)
{
    double melhor = 1e300;
    QString r;
    for (const NomeRua& t : ruas) {
        if (t.texto.isEmpty())
            continue;
        const QPointF v = t.posicao - p;
        const double along = QPointF::dotProduct(v, nrm);
        const double across = std::abs(QPointF::dotProduct(v, u));
        if (along <= 0 || along > o.distanciaMaxima)
            continue;
        const double nota = along + 0.15 * across;
        if (nota < melhor) {
            melhor = nota;
            r = t.texto;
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
                for (int j = 0; j < N; ++j) {
                    const QPointF P = ar.a + (j + 0.5) * s * ar.u + d * ar.normal;
                    QString nome;
                    bool rua = false;
                    bool achou = false;
                    for (size_t m = 0; m < lotes.size() && !achou; ++m) {
                        if (m == i || !lotes[m].poli.containsPoint(P, Qt::OddEvenFill))
                            continue;
                        achou = true;
                        const Lote& v = lotes[m];
                        if (!v.lido) {
                            nome = QStringLiteral("lote sem número");
                        } else {
                            nome = QStringLiteral("lote ") + v.lote;
                            if (!v.quadra.isEmpty() && v.quadra != l.quadra)
                                nome += QStringLiteral(" da quadra ") + v.quadra;
                        }
                        if (std::find(l.vizinhos.begin(), l.vizinhos.end(), int(m)) == l.vizinhos.end())
                            l.vizinhos.push_back(int(m));
                    }
                    for (size_t m = 0; m < areas.size() && !achou; ++m) {
                        if (!polAreas[m].containsPoint(P, Qt::OddEvenFill))
                            continue;
                        if (areas[m].viaria) {
                            // Nomes escritos dentro da área: um só vale sempre; com vários,
                            // o melhor à frente da sonda, senão o primeiro.
                            std::vector<NomeRua> dentro;
                            for (const NomeRua& t : ruas)
                                if (!t.texto.isEmpty() && polAreas[m].containsPoint(t.posicao, Qt::OddEvenFill))
                                    dentro.push_back(t);
                            if (dentro.empty())
                                nome = buscaRua(ruas, o, P, ar.u, ar.normal);
                            else if (dentro.size() == 1)
                                nome = dentro[0].texto;
                            else
                                nome = buscaRua(dentro, o, P, ar.u, ar.normal);
                            if (nome.isEmpty())
                                nome = dentro.empty() ? QString() : dentro[0].texto;
                            if (nome.isEmpty())
                                nome = areas[m].nome;
                            rua = true;
                        } else {
                            nome = areas[m].nome;
                        }
                        achou = !nome.isEmpty();
                    }
                    if (!achou) {
                        nome = buscaRua(ruas, o, P, ar.u, ar.normal);
                        rua = !nome.isEmpty();
                        if (!rua)
                            nome = o.padrao;
                    }
                    if (rua)
                        ar.testada += s;
                    if (!ar.trechos.empty() && ar.trechos.back().confrontante == nome)
                        ar.trechos.back().comprimento += s;
                    else
                        ar.trechos.push_back({s, nome});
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
        for (const Aresta& ar : l.arestas)
            m.perimetro += ar.comprimento;
        int f = l.frente;
        if (f == -1) {
            f = 0;
            for (int k = 1; k < n; ++k)
                if (l.arestas[k].comprimento > l.arestas[f].comprimento)
                    f = k;
        }
        Lado acum[4];
        for (int s = 0; s < 4; ++s)
            acum[s].nome = nomes[s];
        const QPointF nf = l.arestas[f].normal;
        for (int k = 0; k < n; ++k) {
            const Aresta& ar = l.arestas[((f - k) % n + n) % n];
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
            acum[s].comprimento += ar.comprimento;
            for (int t = int(ar.trechos.size()) - 1; t >= 0; --t) {
                if (!acum[s].trechos.empty() && acum[s].trechos.back().confrontante == ar.trechos[t].confrontante)
                    acum[s].trechos.back().comprimento += ar.trechos[t].comprimento;
                else
                    acum[s].trechos.push_back(ar.trechos[t]);
            }
        }
        for (const Lado& lado : acum)
            if (lado.comprimento > 1e-9)
                m.lados.push_back(lado);
        for (int k = 1; k <= n; ++k) {
            const Aresta& ar = l.arestas[(f - 1 + k) % n];
            double az = std::atan2(ar.b.x() - ar.a.x(), ar.b.y() - ar.a.y()) * (180.0 / 3.141592653589793);
            if (az < 0)
                az += 360;
            m.vertices.push_back({QStringLiteral("V%1").arg(k), ar.a.x(), ar.a.y(), az, ar.comprimento});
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
