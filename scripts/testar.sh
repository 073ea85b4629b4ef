#!/usr/bin/env bash
# Instala o que falta, compila e roda todos os testes nas duas configurações:
# a normal e a com AddressSanitizer + UndefinedBehaviorSanitizer.
# O ambiente de cada rodada (sem tela; opções dos sanitizadores; leitores
# independentes só na normal) está nos presets de teste de CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/preparar.sh

# Testes em paralelo: muitos esperam por processos filhos (Python, LibreOffice).
paralelos=$(( $(nproc) * 2 ))

for preset in default asan; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$paralelos"
done
