// Carrega o plug-in do módulo e confere se ele fala a interface do ZundaCAD.
#pragma once

#include "module/zundahost.h"

#include <QStringList>

class QPluginLoader;

namespace CarregarModulo {

// Onde a bancada procura o plug-in, na ordem: ao lado do executável, na pasta
// de plug-ins da construção (../plugins) e na da instalação
// (../lib/zundacad/modulos). Nunca um caminho gravado na compilação.
QStringList pastasDoPlugin();
// O primeiro plug-in que existe nessas pastas; sem nenhum, o de ao lado do
// executável (o erro diz onde faltou).
QString caminhoPadrao();

// O módulo do arquivo (caminho relativo vale a partir da pasta de trabalho),
// ou nulo com a razão. Antes de carregar, só os metadados são lidos (nada da
// biblioteca roda): arquivo ausente, não é plug-in do Qt, outro identificador
// de interface ou um módulo que não diz nome e produto são recusados ali.
ZundaModule* carregar(QPluginLoader& carregador, const QString& caminho, QString* erro);

} // namespace CarregarModulo
