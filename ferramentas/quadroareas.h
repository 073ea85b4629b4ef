// Decisões do Quadro de Áreas que não precisam de widget nem de desenho.
#pragma once

#include <QRectF>
#include <QString>

namespace MorvaneFerramentas {

// Altura do texto da tabela pela caixa de todas as polilinhas do desenho:
// 1/150 do lado maior em passos de 0,5, entre 0,5 e 50; 2 sem largura.
double alturaDoTextoDoQuadro(double largura, double altura);

// O título digitado, aparado; em branco, "QUADRO DE ÁREAS".
QString tituloDoQuadro(const QString& digitado);

} // namespace MorvaneFerramentas
