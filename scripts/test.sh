#!/usr/bin/env bash
# Builds a preset (debug by default) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
