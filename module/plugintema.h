// Cores e folhas de estilo que acompanham a aparência escura ou clara do
// hospedeiro. Nada é guardado: cada chamada decide de novo.
#pragma once

#include <QColor>
#include <QString>

namespace PluginTema {

bool escuro();

QString nota();
QString alerta();
QString erro();

QString estiloAviso();
QString estiloSecao();
QString estiloTabela();
QString estiloComboDesativado();
QString estiloRolagemTransparente();
QString estiloPainel(const QString& nomeObjeto);

QColor fundoSuave(const QColor& cor);
QColor textoForte(const QColor& cor);

} // namespace PluginTema
