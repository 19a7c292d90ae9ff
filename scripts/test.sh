#!/usr/bin/env bash
# Builds a preset (debug by default) and runs every test with ctest. The window tests open real
# windows: they run on a virtual display (Xvfb) with Mesa's software renderer, and skip themselves
# when no display can be opened at all.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/build.sh "$preset"
run=(ctest --preset "$preset" -j "$(nproc)")
display=()
if command -v xvfb-run >/dev/null; then
  export LIBGL_ALWAYS_SOFTWARE=1
  # Mesa and the X libraries keep some allocations until exit; they are not the game's leaks.
  export LSAN_OPTIONS="suppressions=$PWD/tests/window/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  display=(xvfb-run -a -s "-screen 0 1920x1080x24")
else
  echo "test.sh: xvfb-run is missing, the window tests are skipped" >&2
fi
log="build/$preset/test-output.log"
if "${display[@]}" "${run[@]}" 2>&1 | tee "$log"; then exit 0; fi
# The leak checker's thread tracer itself crashes at the exit of some test processes with many
# threads, reading a driver thread's dynamic thread-local storage (a known fault of the sanitizer,
# not of the test): those tests run once more, with the leak checker leaving thread-local storage
# unscanned.
if grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
  echo "test.sh: the leak checker crashed; running the failed tests once more" >&2
  LSAN_OPTIONS="${LSAN_OPTIONS:-}:use_tls=0" "${display[@]}" ctest --preset "$preset" --rerun-failed
else
  exit 1
fi
