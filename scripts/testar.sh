#!/usr/bin/env bash
# Instala o que falta, compila e roda todos os testes nas duas configurações:
# a normal e a com AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/preparar.sh

export QT_QPA_PLATFORM=offscreen
# Vazamentos internos do Qt e das fontes não são nossos; erros de memória param o teste.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for preset in default asan; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
