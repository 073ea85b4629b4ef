// Ligado a todo teste: antes de main, aponta as configurações do usuário
// (QSettings, XDG_CONFIG_HOME, HOME) para um diretório temporário próprio,
// para que nenhum teste leia ou grave as escolhas reais do usuário.
#pragma once

#include <QString>

namespace TesteComum {

// Pasta temporária onde ficam as configurações deste processo de teste.
QString pastaConfiguracoes();
// Apaga o arquivo de configurações do ZundaCAD (volta aos padrões).
void limparConfiguracoes();

} // namespace TesteComum
