#!/usr/bin/env bash
# Takes a picture of every weather and time-of-day variant of the gameplay scenes for docs/weather/,
# under a virtual display (Xvfb with Mesa's software renderer) at 1280 x 720. Levels 1 to 7 of a
# mode show the variants in order, so each picture is a few seconds of the autopilot's drive on
# one of them.
# Usage: scripts/weather_screenshots.sh [BUILD] [MODE...]   (default: release, modes 1 2 4)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-release}
shift || true
modes=("$@")
((${#modes[@]})) || modes=(1 2 4)
bash scripts/build.sh "$build" >/dev/null
game="build/$build/app/vantorra"
variants=(noon dawn overcast rain dusk snow night)
declare -A scenes=([1]=city [2]=highway [4]=offroad)
mkdir -p docs/weather

for mode in "${modes[@]}"; do
  for level in 1 2 3 4 5 6 7; do
    file="docs/weather/${scenes[$mode]}_${level}_${variants[level - 1]}.png"
    data=$(mktemp -d)
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --data-dir "$data" \
      --width 1280 --height 720 --screenshot "$file" --seconds 10 --autoplay --mode "$mode" \
      --level "$level" >/dev/null 2>&1 ||
      { echo "weather_screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
    rm -rf "$data"
    echo "$file"
  done
done

# The wipers in the rain (city level 4) from the driver's seat, at two moments of a sweep: the
# camera and wiper buttons are tapped once the drive is under way, and the steady clock makes the
# frames fall a quarter and half a sweep in.
if [[ " ${modes[*]} " == *" 1 "* ]]; then
  taps=()
  for ((i = 0; i < 5; i++)); do taps+=(--tap "Canvas/wait"); done
  taps+=(--tap "Canvas/GamePlayPanel/UIGrp/MycameraBtn" --tap "Canvas/GamePlayPanel/UIGrp/viperBtn")
  for moment in 12.2 12.5; do
    file="docs/weather/city_4_rain_wipers_${moment/./_}.png"
    data=$(mktemp -d)
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --data-dir "$data" \
      --width 1280 --height 720 --screenshot "$file" --seconds "$moment" --steady-clock "${taps[@]}" \
      --autoplay --mode 1 --level 4 >/dev/null 2>&1 ||
      { echo "weather_screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
    rm -rf "$data"
    echo "$file"
  done
fi
