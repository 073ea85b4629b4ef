#!/usr/bin/env bash
# Instala o que falta, compila e abre o hospedeiro com o plug-in carregado.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/preparar.sh
cmake --preset default
cmake --build --preset default
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ./build/default/hospedeiro/zunda-carregar "$@"
