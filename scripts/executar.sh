#!/usr/bin/env bash
# Instala o que falta, compila e abre a bancada (zunda-bancada) com o plug-in
# carregado e o loteamento de exemplo. Sem tela (sem DISPLAY nem WAYLAND_DISPLAY,
# ou com QT_QPA_PLATFORM=offscreen), desenha a janela fora da tela e grava
# build/bancada.png.
# Outros argumentos vão para a bancada, ex.: --comando QAREAS, --modulo CAMINHO_DO_PLUGIN.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/preparar.sh
cmake --preset default
# A bancada depende do plug-in: os dois saem deste alvo.
cmake --build --preset default --target zunda-bancada

bancada=./build/default/hospedeiro/zunda-bancada
exemplo=exemplos/loteamento-exemplo.json
semTela=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then semTela=1; fi
case "${QT_QPA_PLATFORM:-}" in offscreen|minimal) semTela=1 ;; esac

if [ "$semTela" = 1 ]; then
    "$bancada" "$exemplo" --captura build/bancada.png "$@"
    echo "Sem tela: a janela foi gravada em build/bancada.png"
else
    exec "$bancada" "$exemplo" "$@"
fi
