#!/usr/bin/env bash
# Lets the autopilot play levels headless, each from a fresh data folder, and prints one result
# line per level. Usage: scripts/autoplay_levels.sh [BUILD] [MODE...]
# (default: release, and every mode of the mode table but the race, which the autopilot does not drive)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-release}
shift || true
table=content/rules/modes.json
modes=${*:-$(python3 -c 'import json, sys
print(" ".join(str(m["mode"]) for m in json.load(open(sys.argv[1]))["modes"] if m["name"] != "race"))' "$table")}
for mode in $modes; do
  # The mode's level count, from the mode table.
  levels=$(python3 -c 'import json, sys
modes = json.load(open(sys.argv[1]))["modes"]
print(next((m["levels"] for m in modes if m["mode"] == int(sys.argv[2])), 0))' "$table" "$mode") || exit 2
  [ "$levels" -gt 0 ] || { echo "autoplay_levels.sh: there is no mode $mode in $table" >&2; exit 2; }
  for level in $(seq 1 "$levels"); do
    data=$(mktemp -d)
    "build/$build/app/vantorra" --headless --autoplay --mode "$mode" --level "$level" --data-dir "$data" 2>/dev/null |
      grep '^autoplay: mode='
    rm -rf "$data"
  done
done
