#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Loteamento {

double Quadro::somaLinhas() const
{
    double soma = 0;
    for (const LinhaQuadro& linha : linhas)
        soma += linha.area;
    return soma;
}

double Quadro::total() const
{
    return gleba > 0 ? gleba : somaLinhas();
}

Quadro montarQuadro(const std::vector<std::pair<QString, std::vector<QPointF>>>& poligonos,
                    const QStringList& camadas, const std::vector<Categoria>& categorias)
{
    std::vector<std::pair<QString, Contorno>> contornos;
    contornos.reserve(poligonos.size());
    for (const auto& [camada, vertices] : poligonos)
        contornos.emplace_back(camada, Contorno{vertices, {}});
    return montarQuadro(contornos, camadas, categorias);
}

// Quantos outros polígonos da mesma camada contêm cada um: ímpar é ilha.
// Contém = a caixa por dentro, o centroide e todos os vértices dentro (ou na
// borda) e área maior; dois polígonos iguais não são ilha um do outro.
// Devolve falso quando aoAvancar pede para parar; feito conta os polígonos de todas as camadas.
static bool niveisDeAninhamento(const std::vector<const Contorno*>& daCamada, std::vector<int>& niveis,
                                const AoAvancar& aoAvancar, qint64& feito, qint64 total)
{
    const std::size_t n = daCamada.size();
    std::vector<double> areas(n);
    std::vector<Caixa> caixas(n);
    for (std::size_t i = 0; i < n; ++i) {
        areas[i] = area(*daCamada[i]);
        caixas[i] = caixaDeBusca(*daCamada[i]);
    }
    auto dentroDaCaixa = [](const Caixa& a, const Caixa& b) {
        return !a.vazia && !b.vazia && !a.sempre && !b.sempre && a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0
               && a.y1 <= b.y1;
    };
    auto dentroDe = [&](std::size_t i, std::size_t j) {
        const Contorno& p = *daCamada[i];
        const Contorno& q = *daCamada[j];
        if (!contem(q, centroide(p)))
            return false;
        for (const QPointF& v : p.pontos)
            if (!contem(q, v) && distanciaAPolilinha(q, v) > kToleranciaFechamento)
                return false;
        return true;
    };
    // Milhares de lotes numa camada: só as caixas que tocam a de cada um.
    const Grade grade = montarGrade(caixas);
    niveis.assign(n, 0);
    std::vector<int> perto;
    for (std::size_t i = 0; i < n; ++i) {
        if (!avancar(aoAvancar, feito++, total))
            return false;
        candidatosNaCaixa(grade, caixas[i], perto);
        for (int j : perto)
            if (std::size_t(j) != i && areas[j] > areas[i] + 1e-6 && dentroDaCaixa(caixas[i], caixas[j])
                && dentroDe(i, std::size_t(j)))
                ++niveis[i];
    }
    return true;
}

Quadro montarQuadro(const std::vector<std::pair<QString, Contorno>>& poligonos, const QStringList& camadas,
                    const std::vector<Categoria>& categorias, const AoAvancar& aoAvancar)
{
    Quadro quadro;
    qint64 feito = 0;
    const qint64 total = qint64(poligonos.size());
    for (Categoria c : {Lotes, SistemaViario, AreaVerde, Institucional, Preservacao, Outras})
        quadro.linhas.push_back({c, 0, 0});

    // Os polígonos de cada camada numa passada só: numa base com uma camada
    // por quadra, procurar cada camada em todos os polígonos custava segundos.
    QHash<QString, std::vector<const Contorno*>> porCamada;
    for (const auto& [nome, contorno] : poligonos)
        porCamada[nome].push_back(&contorno);
    QSet<QString> vistas;
    for (qsizetype indice = 0; indice < camadas.size(); ++indice) {
        const QString& camada = camadas[indice];
        const Categoria categoria =
            std::size_t(indice) < categorias.size() ? categorias[std::size_t(indice)] : Nenhuma;
        // Só a primeira ocorrência de uma camada repetida na lista conta.
        if (vistas.contains(camada))
            continue;
        vistas.insert(camada);
        const auto daLista = porCamada.constFind(camada);
        if (daLista == porCamada.constEnd() || std::size_t(indice) >= categorias.size())
            continue;
        const std::vector<const Contorno*>& daCamada = *daLista;
        std::vector<int> niveis;
        if (!niveisDeAninhamento(daCamada, niveis, aoAvancar, feito, total)) {
            Quadro parado;
            parado.cancelado = true;
            return parado;
        }
        double soma = 0;
        int unidades = 0;
        for (std::size_t k = 0; k < daCamada.size(); ++k) {
            const bool ilha = niveis[k] % 2 != 0;
            soma += ilha ? -area(*daCamada[k]) : area(*daCamada[k]);
            unidades += ilha ? 0 : 1;
        }
        if (categoria == Nenhuma) {
            quadro.fora.push_back({camada, soma, unidades});
            continue;
        }
        if (categoria == Gleba) {
            quadro.gleba += soma;
            continue;
        }
        for (LinhaQuadro& linha : quadro.linhas) {
            if (linha.categoria == categoria) {
                linha.area += soma;
                linha.quantidade += unidades;
            }
        }
    }

    std::vector<LinhaQuadro> usadas;
    for (const LinhaQuadro& linha : quadro.linhas) {
        if (linha.quantidade > 0)
            usadas.push_back(linha);
    }
    quadro.linhas = std::move(usadas);
    return quadro;
}

QString numeroBr(double valor)
{
    return TextoBr::numero(valor, 2);
}

static QString semValor()
{
    return QStringLiteral("-");
}

QStringList linhaTabela(const Quadro& quadro, const LinhaQuadro& linha)
{
    QString nome = nomeCategoria(linha.categoria);
    if (linha.categoria == Lotes) {
        nome += QStringLiteral(" (%1 unidade%2)")
                             .arg(linha.quantidade)
                             .arg(linha.quantidade == 1 ? QString() : QStringLiteral("s"));
    }
    const double total = quadro.total();
    const QString percentual = total > 0 ? numeroBr(linha.area / total * 100) : semValor();
    return {nome, numeroBr(linha.area), percentual};
}

std::vector<QStringList> linhasTabela(const Quadro& quadro)
{
    std::vector<QStringList> linhas;
    for (const LinhaQuadro& linha : quadro.linhas)
        linhas.push_back(linhaTabela(quadro, linha));
    return linhas;
}

QStringList linhaTotal(const Quadro& quadro)
{
    const double total = quadro.total();
    QString percentual = semValor();
    // Com gleba, o TOTAL mostra quanto dela as categorias cobrem.
    if (total > 0)
        percentual = numeroBr(quadro.gleba > 0 ? quadro.somaLinhas() / quadro.gleba * 100 : 100);
    return {QStringLiteral("TOTAL"), numeroBr(total), percentual};
}

double toleranciaDoQuadro(const Quadro& quadro)
{
    return std::max(0.001 * quadro.gleba, 10.0);
}

QString avisoConsistencia(const Quadro& quadro)
{
    const double soma = quadro.somaLinhas();
    const double tolerancia = toleranciaDoQuadro(quadro);
    if (!(quadro.gleba > 0) || !(std::fabs(soma - quadro.gleba) > tolerancia))
        return QString();
    return QStringLiteral("A soma das categorias (%1 m²) é diferente da gleba (%2 m²): diferença de %3 m², acima da "
                          "tolerância de %4 m². Confira se falta alguma área ou se há sobreposição.")
        .arg(numeroBr(soma), numeroBr(quadro.gleba), numeroBr(quadro.gleba - soma), numeroBr(tolerancia));
}

QString camadasForaDoQuadro(const Quadro& quadro)
{
    QStringList partes;
    for (const CamadaFora& c : quadro.fora)
        partes << QStringLiteral("%1 (%2 polígono%3, %4 m²)")
                      .arg(c.camada)
                      .arg(c.quantidade)
                      .arg(c.quantidade == 1 ? QString() : QStringLiteral("s"))
                      .arg(numeroBr(c.area));
    return partes.join(QStringLiteral("; "));
}

} // namespace Loteamento
