#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is present, otherwise headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --seconds 10
fi
exec build/release/app/vantorra "$@"
