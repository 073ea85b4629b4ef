#!/usr/bin/env bash
# Instala (como root, com apt-get) o que falta para compilar, testar e rodar.
set -euo pipefail

pacotes=(
    build-essential cmake ninja-build git
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    # só testes: leitores independentes dos documentos
    python3-docx python3-openpyxl unzip zlib1g-dev python3
    libreoffice-writer-nogui libreoffice-calc-nogui fonts-liberation2 fonts-crosextra-carlito
    # só testes: leitores das plantas em PDF
    poppler-utils qpdf
    # bancada: DXF
    libdxflib-dev
    # benchmarks e fuzzing
    libbenchmark-dev libdeflate-dev libxlsxwriter-dev clang libclang-rt-14-dev
    # latitude e longitude dos vértices (SIRGAS 2000)
    libproj-dev proj-data
)

faltando=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done

if [ ${#faltando[@]} -gt 0 ]; then
    echo "Instalando: ${faltando[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi
