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

// Contraste mínimo de um texto sobre o seu fundo (WCAG 2, nível AA).
inline constexpr double kContrasteMinimo = 4.5;
// Contraste entre duas cores, de 1 a 21 (WCAG 2).
double contraste(const QColor& a, const QColor& b);
// Fundo dos diálogos: o da paleta da aplicação, que o hospedeiro define.
QColor fundoDialogo();
// A cor, de mesmo matiz, escurecida ou clareada só o bastante para ser lida
// sobre `fundo`: as cores fixas (situação, REURB) servem aos dois temas.
QColor legivel(const QColor& cor, const QColor& fundo);
QColor legivel(const QColor& cor);

} // namespace PluginTema
