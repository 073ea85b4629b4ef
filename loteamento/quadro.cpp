#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"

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

Quadro montarQuadro(const std::vector<std::pair<QString, Contorno>>& poligonos, const QStringList& camadas,
                    const std::vector<Categoria>& categorias)
{
    Quadro quadro;
    for (Categoria c : {Lotes, SistemaViario, AreaVerde, Institucional, Preservacao, Outras})
        quadro.linhas.push_back({c, 0, 0});

    for (const auto& [camada, vertices] : poligonos) {
        const qsizetype indice = camadas.indexOf(camada);
        if (indice < 0 || std::size_t(indice) >= categorias.size())
            continue;
        const Categoria categoria = categorias[std::size_t(indice)];
        if (categoria == Nenhuma)
            continue;
        if (categoria == Gleba) {
            quadro.gleba += area(vertices);
            continue;
        }
        for (LinhaQuadro& linha : quadro.linhas) {
            if (linha.categoria == categoria) {
                linha.area += area(vertices);
                ++linha.quantidade;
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
    QString especificacao = nomeCategoria(linha.categoria);
    if (linha.categoria == Lotes) {
        especificacao += QStringLiteral(" (%1 unidade%2)")
                             .arg(linha.quantidade)
                             .arg(linha.quantidade == 1 ? QString() : QStringLiteral("s"));
    }
    const double total = quadro.total();
    const QString percentual = total > 0 ? numeroBr(linha.area / total * 100) : semValor();
    return {especificacao, numeroBr(linha.area), percentual};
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

QString avisoConsistencia(const Quadro& quadro)
{
    const double soma = quadro.somaLinhas();
    if (!(quadro.gleba > 0) || !(std::fabs(soma - quadro.gleba) > 0.01 * quadro.gleba))
        return QString();
    return QStringLiteral("A soma das categorias (%1 m²) é diferente da gleba (%2 m²): diferença de %3 m². "
                          "Confira se falta alguma área ou se há sobreposição.")
        .arg(numeroBr(soma), numeroBr(quadro.gleba), numeroBr(quadro.gleba - soma));
}

} // namespace Loteamento
