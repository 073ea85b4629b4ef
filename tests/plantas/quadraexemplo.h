// Um lote de esquina para as plantas, em UTM: o lote 01 vai de uma rua à
// outra (Rua das Flores embaixo, Rua D em cima) ao longo da Avenida Brasil,
// com a esquina sudeste em arco de raio 9 m, a nordeste chanfrada em 3 × 3 m
// e, do lado oposto à avenida, três lotes vizinhos (02, 03 e 04). O arco, o
// chanfro e os vários confrontantes de um lado numa folha só.
#pragma once

#include "loteamento/geometria.h"
#include "memorial/lotememorial.h"

namespace QuadraExemplo {

inline constexpr double kRaio = 9;
inline constexpr double kChanfro = 3;
inline const QPointF kOrigem(331250, 7345600);

struct Entradas {
    std::vector<LoteMemorial::LoteEntrada> lotes;
    std::vector<LoteMemorial::AreaVizinha> areas;
    std::vector<LoteMemorial::NomeRua> ruas;
};

inline std::vector<QPointF> deslocados(std::vector<QPointF> pontos)
{
    for (QPointF& p : pontos)
        p += kOrigem;
    return pontos;
}

inline std::vector<QPointF> retangulo(double x0, double y0, double x1, double y1)
{
    return deslocados({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline Entradas entradas()
{
    Entradas e;
    // Anti-horário a partir do canto sudoeste: a frente, o arco, a avenida, o
    // chanfro, os fundos e a divisa com os três vizinhos.
    LoteMemorial::LoteEntrada esquina;
    esquina.pontos = deslocados({{0, 0}, {20 - kRaio, 0}, {20, kRaio}, {20, 40 - kChanfro}, {20 - kChanfro, 40}, {0, 40}});
    esquina.bojos = {0, Loteamento::bojoDoAngulo(Loteamento::kPi / 2), 0, 0, 0, 0};
    esquina.rotulo = QStringLiteral("Lote 1 Quadra A");
    e.lotes.push_back(esquina);
    const double divisas[] = {0, 15, 27, 40};
    for (int i = 0; i < 3; ++i)
        e.lotes.push_back({retangulo(-12, divisas[i], 0, divisas[i + 1]), QStringLiteral("Lote %1 Quadra A").arg(i + 2)});
    e.areas = {{retangulo(-30, -15, 35, 0), QStringLiteral("Sistema Viário"), true},
               {retangulo(20, 0, 35, 55), QStringLiteral("Sistema Viário"), true},
               {retangulo(-30, 40, 20, 55), QStringLiteral("Sistema Viário"), true}};
    e.ruas = {{QStringLiteral("Rua das Flores"), kOrigem + QPointF(5, -7)},
              {QStringLiteral("Avenida Brasil"), kOrigem + QPointF(27, 20)},
              {QStringLiteral("Rua D"), kOrigem + QPointF(5, 47)}};
    return e;
}

inline LoteMemorial::Cabecalho cabecalho()
{
    LoteMemorial::Cabecalho c;
    c.loteamento = QStringLiteral("Loteamento Jardim das Flores");
    c.municipio = QStringLiteral("Itapeva/SP");
    c.localData = QStringLiteral("Itapeva/SP, 14 de dezembro de 2026");
    c.responsavel = QStringLiteral("Fulana de Tal");
    c.tituloProfissional = QStringLiteral("Engenheira Agrimensora");
    c.conselho = QStringLiteral("CREA-SP 000000");
    c.art = QStringLiteral("ART nº 2620260000000");
    c.proprietario = QStringLiteral("Loteadora Boa Terra Ltda.");
    c.documentoProprietario = QStringLiteral("12.345.678/0001-90");
    c.zona = {23, true};
    return c;
}

} // namespace QuadraExemplo
