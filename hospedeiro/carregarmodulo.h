// Carrega o plug-in do módulo e confere se ele fala a interface do ZundaCAD.
#pragma once

#include "module/zundahost.h"

class QPluginLoader;

namespace CarregarModulo {

// O plug-in construído junto com a bancada (ao lado dela ou em ../plugins).
QString caminhoPadrao();

// O módulo do arquivo, ou nulo com a razão: arquivo ausente, não é plug-in
// do Qt, outro identificador de interface ou falha ao carregar.
ZundaModule* carregar(QPluginLoader& carregador, const QString& caminho, QString* erro);

} // namespace CarregarModulo
