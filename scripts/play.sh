#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is present, otherwise the autopilot
# plays city level 1 headless and prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --autoplay --mode 1 --level 1 --data-dir "$(mktemp -d)"
fi
exec build/release/app/vantorra "$@"
