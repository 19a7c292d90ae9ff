#!/usr/bin/env bash
# Builds the game and plays it: in a window from the splash and the main menu when a display is
# present, otherwise the autopilot chooses city level 1 through the menu headless and plays it,
# printing what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set --
  else
    set -- --headless --autoplay --from-menu --mode 1 --level 1 --data-dir "$(mktemp -d)"
  fi
fi
exec build/release/app/vantorra "$@"
