// Ícones das seis ferramentas, desenhados em código num quadrado de 40 × 40
// para o hospedeiro pintar em qualquer tamanho e na cor do contorno dele.
#pragma once

#include <QColor>

#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace Icones {

inline constexpr char kDividir[] = "morvanedividir";
inline constexpr char kCadastro[] = "morvanecadastro";
inline constexpr char kPecas[] = "morvanepecas";
inline constexpr char kMemorial[] = "morvanememorial";
inline constexpr char kQuadro[] = "morvanequadro";
inline constexpr char kPlantas[] = "morvaneplantas";

using Pintor = std::function<void(QPainter&, const QColor&)>;

void pintarDividir(QPainter& p, const QColor& contorno);
void pintarQuadro(QPainter& p, const QColor& contorno);
void pintarMemorial(QPainter& p, const QColor& contorno);
void pintarCadastro(QPainter& p, const QColor& contorno);
void pintarPecas(QPainter& p, const QColor& contorno);
void pintarPlantas(QPainter& p, const QColor& contorno);

// Na ordem de registro no hospedeiro.
std::vector<std::pair<const char*, Pintor>> pintores();

} // namespace Icones
