#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers) and runs the
# save-file loader on generated input for the given number of seconds (default 60). Exits non-zero
# when the fuzzer finds a crash, a hang or a leak; the input that did it is kept in
# build/fuzz/work/load_progress/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

work=build/fuzz/work/load_progress
mkdir -p "$work/corpus" "$work/artifacts"
cp -n tests/fuzz/corpus/load_progress/* "$work/corpus/"
log="$work/fuzz.log"
status=0
build/fuzz/tests/fuzz/fuzz_load_progress "$work/corpus" \
  -dict=tests/fuzz/load_progress.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz_load_progress failed (exit $status); the input is in $work/artifacts/" >&2
  exit "$status"
fi
grep -E '^(Done|stat::)' "$log"
