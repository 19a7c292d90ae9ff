#!/usr/bin/env bash
# Lets the autopilot play every level headless, several at once, each from a fresh data folder, and
# prints a table: mode, level, result, game seconds, stops served, fare zones paid of the level's,
# the coins, the percent of fuel and of bus health left at the end, and the bus's collisions with
# traffic and pedestrians. Fails when a level does not finish, unless scripts/autoplay_unfinishable.txt
# lists it (with the issue that makes it finishable), and when a listed level finishes after all
# (its line should go).
# Usage: scripts/autoplay_levels.sh [BUILD] [MODE NAME...]   BUILD: release (default), debug or asan;
#        JOBS=N plays N levels at once (default: one per processor).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
build=${1:-release}
shift || true
game="build/$build/app/vantorra"
list=scripts/autoplay_unfinishable.txt
if [ ! -x "$game" ]; then
  echo "autoplay_levels: $game is missing: build the $build preset first" >&2
  exit 2
fi
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

# "number name levels scene" for each mode of the mode table.
modes=$(python3 -c '
import json
for m in json.load(open("content/rules/modes.json"))["modes"]:
    print(m["mode"], m["name"], m["levels"], m["scene"])') || {
  echo "autoplay_levels: content/rules/modes.json cannot be read (python3 reads it)" >&2
  exit 2
}

# What the list says of a level: "issue why", or nothing.
listed() {
  awk -v mode="$1" -v level="$2" '!/^#/ && NF >= 3 && $1 == mode && ($2 == level || $2 == "*") {
    issue = $3; $1 = $2 = $3 = ""; sub(/^ +/, ""); print issue " " $0; exit }' "$list"
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
work=()
skipped=()
scenes=()
while read -r number name levels scene; do
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  whole=$(awk -v mode="$name" '!/^#/ && $1 == mode && $2 == "*"' "$list")
  if [ -n "$whole" ]; then
    skipped+=("$name levels 1 to $levels: $(listed "$name" '*' | cut -d' ' -f2-) (issue $(listed "$name" '*' | cut -d' ' -f1))")
    continue
  fi
  scenes+=("$scene")
  for level in $(seq 1 "$levels"); do work+=("$number $name $level"); done
done <<<"$modes"

# One warm navigation-mesh cache for every level: each data folder starts from a copy of it.
warm="$results/warm"
for scene in $(printf '%s\n' "${scenes[@]}" | sort -u); do
  "$game" --headless --scene "$scene" --seconds 0 --data-dir "$warm" >/dev/null 2>&1
done

play() { # mode number, mode name, level
  local data="$results/data-$2-$3"
  mkdir -p "$data" && cp -r "$warm/navmesh" "$data/" 2>/dev/null
  "$game" --headless --autoplay --mode "$1" --level "$3" --data-dir "$data" >"$results/$2-$3.out" 2>/dev/null
  echo $? >"$results/$2-$3.rc"
  rm -rf "$data"
}
export -f play
export game results warm
printf '%s\n' "${work[@]}" | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _

failed=0 completed=0 expected=0
printf '%-8s %5s  %-9s %7s %6s %6s %7s %5s %6s %10s\n' mode level result game_s stops fares coins fuel health \
  collisions
for job in "${work[@]}"; do
  read -r _ name level <<<"$job"
  out="$results/$name-$level.out"
  last=$(grep '^autoplay: mode=' "$out" | tail -1)
  summary=$(grep '^autoplay: summary ' "$out" | tail -1)
  result=$(sed -n 's/.* result=\([a-z]*\).*/\1/p' <<<"$last")
  seconds=$(sed -n 's/.* game_s=\([0-9.]*\).*/\1/p' <<<"$last")
  stops=$(sed -n 's/.* stops=\([0-9/]*\).*/\1/p' <<<"$summary")
  fares=$(sed -n 's/.* fares=\([0-9/]*\).*/\1/p' <<<"$summary")
  coins=$(sed -n 's/.* coins=\([0-9]*\).*/\1/p' <<<"$summary")
  fuel=$(sed -n 's/.* fuel=\([0-9]*\).*/\1/p' <<<"$summary")
  health=$(sed -n 's/.* health=\([0-9]*\).*/\1/p' <<<"$summary")
  collisions=$(sed -n 's/.* collisions=\([0-9]*\).*/\1/p' <<<"$summary")
  [ -n "$result" ] || result="error($(cat "$results/$name-$level.rc"))"
  note=""
  known=$(listed "$name" "$level")
  if [ "$result" = completed ]; then
    completed=$((completed + 1))
    if [ -n "$known" ]; then
      note="finishes now: remove it from $list"
      failed=$((failed + 1))
    fi
  elif [ -n "$known" ]; then
    note="expected (issue ${known%% *})"
    expected=$((expected + 1))
  else
    note="FAILED"
    failed=$((failed + 1))
  fi
  printf '%-8s %5s  %-9s %7s %6s %6s %7s %5s %6s %10s  %s\n' "$name" "$level" "$result" "${seconds:--}" \
    "${stops:--}" "${fares:--}" "${coins:--}" "${fuel:--}" "${health:--}" "${collisions:--}" "$note"
done
for s in "${skipped[@]}"; do echo "not driven: $s"; done
echo "autoplay_levels: $completed of ${#work[@]} levels completed, $expected expected to fail, $failed unexpected;" \
  "$(($(date +%s) - started)) s with $jobs at once ($build build)"
[ "$failed" -eq 0 ]
