#!/usr/bin/env bash
# Builds the game and plays it: city level 1 in a window when a display is present (until the
# menus exist), otherwise the autopilot plays city level 1 headless and prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --mode 1 --level 1
  else
    set -- --headless --autoplay --mode 1 --level 1 --data-dir "$(mktemp -d)"
  fi
fi
exec build/release/app/vantorra "$@"
