#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers) and runs each on
# generated input for its share of the given number of seconds (default 60): the save-file loader
# and the content loader (scenes and templates). Exits non-zero when a fuzzer finds a crash, a hang
# or a leak; the input that did it is kept in build/fuzz/work/<target>/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(load_progress content_loader)
share=$(((seconds + ${#targets[@]} - 1) / ${#targets[@]}))
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

for target in "${targets[@]}"; do
  work=build/fuzz/work/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -n "tests/fuzz/corpus/$target"/* "$work/corpus/"
  log="$work/fuzz.log"
  status=0
  # Inputs up to 256 KiB: deep enough nesting to pass every limit of the JSON readers.
  "build/fuzz/tests/fuzz/fuzz_$target" "$work/corpus" \
    -dict="tests/fuzz/$target.dict" -max_len=262144 -max_total_time="$share" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz_$target failed (exit $status); the input is in $work/artifacts/" >&2
    exit "$status"
  fi
  echo "fuzz_$target:"
  grep -E '^(Done|stat::)' "$log"
done
