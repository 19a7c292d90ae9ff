#!/usr/bin/env bash
# Lets the autopilot play levels headless, each from a fresh data folder, and prints one result
# line per level. Usage: scripts/autoplay_levels.sh [BUILD] [MODE...]   (default: release, modes 1 2 4)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-release}
shift || true
modes=${*:-1 2 4}
for mode in $modes; do
  levels=10
  [ "$mode" = 1 ] && levels=20
  for level in $(seq 1 "$levels"); do
    data=$(mktemp -d)
    "build/$build/app/vantorra" --headless --autoplay --mode "$mode" --level "$level" --data-dir "$data" 2>/dev/null |
      grep '^autoplay: mode='
    rm -rf "$data"
  done
done
