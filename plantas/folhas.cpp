// As folhas a partir dos memoriais: a escala, o contorno com os arcos na
// ordem dos vértices do memorial, a chave do arquivo e o croqui de situação.
#include "plantas/plantas.h"

#include "documentos/gravacao.h"

#include <QHash>

#include <cmath>
#include <map>
#include <tuple>

namespace Plantas {

// Flecha máxima, em metros, das cordas que desenham um arco no croqui.
static constexpr double kFlechaCroqui = 0.05;
// Maior denominador tentado: um lote maior que isto não é lote.
static constexpr double kMaiorDenominador = 1e9;

int escolherEscala(QSizeF extensao, QSizeF quadro)
{
    // kEscalas e, depois de 1:1000, as mesmas mantissas nas décadas seguintes.
    const double mantissas[] = {1, 2, 2.5, 5};
    auto cabe = [&](double denominador) {
        const double porMetro = 1000.0 / denominador; // mm no papel
        return extensao.width() * porMetro <= quadro.width() && extensao.height() * porMetro <= quadro.height();
    };
    for (int e : kEscalas)
        if (cabe(e))
            return e;
    const int ultima = kEscalas[std::size(kEscalas) - 1];
    for (double decada = ultima; decada <= kMaiorDenominador; decada *= 10)
        for (double m : mantissas)
            if (decada * m > ultima && cabe(decada * m))
                return int(decada * m);
    return ultima;
}

// Os pontos de um contorno com cada arco em cordas: o croqui e a caixa do lote.
static std::vector<QPointF> emCordas(const Loteamento::Contorno& aberto, double flecha)
{
    std::vector<QPointF> r;
    for (std::size_t i = 0; i < aberto.pontos.size(); ++i) {
        const std::vector<QPointF> p = Loteamento::pontosDoLado(Loteamento::lado(aberto, i), flecha);
        r.insert(r.end(), p.begin(), p.end());
    }
    return r;
}

static QRectF caixa(const std::vector<QPointF>& pontos)
{
    if (pontos.empty())
        return {};
    double x0 = pontos.front().x(), x1 = x0, y0 = pontos.front().y(), y1 = y0;
    for (const QPointF& p : pontos) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

Situacao montarSituacao(const std::vector<LoteMemorial::LoteEntrada>& lotes,
                        const std::vector<LoteMemorial::AreaVizinha>& areas)
{
    Situacao s;
    for (const LoteMemorial::LoteEntrada& l : lotes) {
        const Loteamento::Contorno aberto = Loteamento::aberto(Loteamento::Contorno{l.pontos, l.bojos});
        QString quadra;
        if (l.nome.isEmpty())
            LoteMemorial::lerRotulo(l.rotulo, &quadra);
        s.lotes.push_back({emCordas(aberto, kFlechaCroqui), {}});
        s.caixasLotes.push_back(caixa(s.lotes.back().pontos));
        s.quadras.push_back(quadra);
    }
    for (const LoteMemorial::AreaVizinha& a : areas) {
        const Loteamento::Contorno aberto = Loteamento::aberto(Loteamento::Contorno{a.pontos, a.bojos});
        s.areas.push_back({emCordas(aberto, kFlechaCroqui), {}});
        s.caixasAreas.push_back(caixa(s.areas.back().pontos));
        s.viarias.push_back(a.viaria);
    }
    return s;
}

// Os lados em arco dos lotes, nos dois sentidos, pelas pontas exatas: os
// vértices do memorial são cópias dos pontos que a geração recebeu.
namespace {
using Pontas = std::tuple<double, double, double, double>;
using IndiceDeArcos = std::map<Pontas, double>;

IndiceDeArcos indiceDeArcos(const std::vector<LoteMemorial::LoteEntrada>& lotes)
{
    IndiceDeArcos r;
    for (const LoteMemorial::LoteEntrada& l : lotes) {
        const Loteamento::Contorno c = Loteamento::aberto(Loteamento::Contorno{l.pontos, l.bojos});
        for (std::size_t i = 0; i < c.pontos.size(); ++i) {
            const Loteamento::Lado lado = Loteamento::lado(c, i);
            if (!Loteamento::curvo(lado))
                continue;
            r[{lado.a.x(), lado.a.y(), lado.b.x(), lado.b.y()}] = lado.bojo;
            r[{lado.b.x(), lado.b.y(), lado.a.x(), lado.a.y()}] = -lado.bojo;
        }
    }
    return r;
}

Loteamento::Contorno contornoPeloIndice(const LoteMemorial::Memorial& memorial, const IndiceDeArcos& arcos)
{
    Loteamento::Contorno c;
    const std::size_t n = memorial.vertices.size();
    for (const LoteMemorial::Vertice& v : memorial.vertices)
        c.pontos.push_back({v.e, v.n});
    c.bojos.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const LoteMemorial::Curva& curva = memorial.vertices[k].curva;
        if (curva.raio <= 0)
            continue;
        const QPointF a = c.pontos[k];
        const QPointF b = c.pontos[(k + 1) % n];
        const auto achado = arcos.find({a.x(), a.y(), b.x(), b.y()});
        // Sem o lado desenhado, o arco para fora: o lote gira no sentido
        // horário, e o arco horário (bojo negativo) fica à esquerda, fora.
        c.bojos[k] = achado != arcos.end() ? achado->second
                                           : -Loteamento::bojoDoAngulo(curva.anguloCentral * Loteamento::kPi / 180);
    }
    return c;
}
} // namespace

Loteamento::Contorno contornoDoMemorial(const LoteMemorial::Memorial& memorial,
                                        const std::vector<LoteMemorial::LoteEntrada>& lotes)
{
    return contornoPeloIndice(memorial, indiceDeArcos(lotes));
}

QString chaveDoMemorial(const LoteMemorial::Memorial& memorial)
{
    QString chave;
    if (memorial.especie != LoteMemorial::Especie::Lote || !memorial.nome.isEmpty() || memorial.lote.isEmpty())
        chave = memorial.titulo;
    else
        chave = memorial.quadra.isEmpty() ? QStringLiteral("L-%1").arg(memorial.lote)
                                          : QStringLiteral("Q-%1 L-%2").arg(memorial.quadra, memorial.lote);
    return Gravacao::nomeDeArquivo(chave).trimmed();
}

std::vector<Folha> montarFolhas(const std::vector<LoteMemorial::Memorial>& memoriais,
                                const std::vector<LoteMemorial::LoteEntrada>& lotes)
{
    const IndiceDeArcos arcos = indiceDeArcos(lotes);
    std::vector<Folha> folhas;
    folhas.reserve(memoriais.size());
    QHash<QString, int> usadas; // sem diferença de caixa: o Windows não distingue
    for (const LoteMemorial::Memorial& m : memoriais) {
        Folha f;
        f.memorial = m;
        f.contorno = contornoPeloIndice(m, arcos);
        const QString chave = chaveDoMemorial(m);
        const int vezes = ++usadas[chave.toCaseFolded()];
        f.chave = vezes == 1 ? chave : QStringLiteral("%1 (%2)").arg(chave).arg(vezes);
        f.cordas = emCordas(f.contorno, kFlechaCroqui);
        f.escala = escolherEscala(caixa(f.cordas).size(), areaUtilDoDesenho());
        folhas.push_back(std::move(f));
    }
    return folhas;
}

} // namespace Plantas
