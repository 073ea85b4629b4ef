#!/usr/bin/env bash
# Instala o que falta, compila e abre a bancada (zunda-bancada) com o plug-in
# carregado e o loteamento de exemplo. Sem tela (sem DISPLAY nem WAYLAND_DISPLAY),
# desenha a janela fora da tela e grava build/bancada.png.
# Outros argumentos vão para a bancada, ex.: --comando QAREAS, --plugin CAMINHO.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/preparar.sh
cmake --preset default
cmake --build --preset default

bancada=./build/default/hospedeiro/zunda-bancada
exemplo=exemplos/loteamento-exemplo.json
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    "$bancada" "$exemplo" --captura build/bancada.png "$@"
    echo "Sem tela: a janela foi gravada em build/bancada.png"
else
    exec "$bancada" "$exemplo" "$@"
fi
