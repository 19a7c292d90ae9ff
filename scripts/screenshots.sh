#!/usr/bin/env bash
# Takes the pictures in docs/ under a virtual display (Xvfb with Mesa's software renderer), each
# the game's own frame at a moment of a level that the autopilot drives in the window, at
# 1280 x 720, and the menus. docs/screenshot.png is the README's picture.
# Usage: scripts/screenshots.sh [BUILD]   (default: release, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-release}
bash scripts/build.sh "$build" >/dev/null
game="build/$build/app/vantorra"
camera_button="Canvas/GamePlayPanel/UIGrp/MycameraBtn"
pause_button="Canvas/GamePlayPanel/UIGrp/PauseBtn"

# shot FILE SECONDS CAMERA_TAPS ARGS...: the frame SECONDS into the run, after the camera button
# was tapped CAMERA_TAPS times (each tap, half a second apart, selects the bus's next camera). The
# taps begin 3 s into the drive, once the engine runs and the button is up: taps on a path that
# does not exist only wait their half second.
shot() {
  local file=$1 seconds=$2 taps=$3 width=${WIDTH:-1280} height=${HEIGHT:-720}
  shift 3
  local args=() data
  if ((taps > 0)); then for ((i = 0; i < 5; i++)); do args+=(--tap "Canvas/wait"); done; fi
  for ((i = 0; i < taps; i++)); do args+=(--tap "$camera_button"); done
  data=$(mktemp -d)
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --data-dir "$data" \
    --width "$width" --height "$height" --screenshot "$file" --seconds "$seconds" "${args[@]}" "$@" >/dev/null 2>&1 ||
    { echo "screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  echo "$file"
}

# keyed FILE SECONDS KEY_SECONDS ARGS...: as shot without camera taps, with the Shift key (bound to
# nothing) pressed KEY_SECONDS into the run, so the screen shows what a player on the keys sees.
keyed() {
  local file=$1 seconds=$2 at=$3
  shift 3
  local data
  data=$(mktemp -d)
  # shellcheck disable=SC2016 # expanded by the inner shell
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    at=$1; shift
    "$@" & game=$!
    sleep "$at"
    for window in $(xdotool search --name "^Vantorra$"); do xdotool key --window "$window" shift; done
    wait "$game"' _ "$at" "$game" --data-dir "$data" --width 1280 --height 720 --screenshot "$file" \
    --seconds "$seconds" "$@" >/dev/null 2>&1 ||
    { echo "screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  echo "$file"
}

# ad_shot FILE SECONDS WAITS CONTROL ARGS...: the frame SECONDS into the run, after CONTROL was tapped
# once, WAITS half seconds into it (the house ads need a few seconds to load).
ad_shot() {
  local file=$1 seconds=$2 waits=$3 control=$4
  shift 4
  local args=() data
  for ((i = 0; i < waits; i++)); do args+=(--tap "Canvas/wait"); done
  args+=(--tap "$control")
  data=$(mktemp -d)
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --data-dir "$data" \
    --width 1280 --height 720 --screenshot "$file" --seconds "$seconds" "${args[@]}" "$@" >/dev/null 2>&1 ||
    { echo "screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  echo "$file"
}

# notice_shots: the low-fuel and speeding notices over city level 2's drive, as the window tests
# that check them draw them at 1280 x 720.
notice_shots() {
  local keep
  keep=$(mktemp -d)
  mkdir -p "$keep/LowFuelNotice" "$keep/SpeedingFineNotice"
  VT_KEEP_SCREENSHOTS="$keep" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" \
    "build/$build/tests/vt_window_tests" --gtest_filter='Hd/NoticeScreen.*' >/dev/null 2>&1 ||
    { echo "screenshots.sh: the notice pictures were not taken" >&2; rm -rf "$keep"; exit 1; }
  cp "$keep/LowFuelNotice/1280.png" docs/views/low_fuel.png
  cp "$keep/SpeedingFineNotice/1280.png" docs/views/speeding_fine.png
  rm -rf "$keep"
  echo docs/views/low_fuel.png
  echo docs/views/speeding_fine.png
}

mkdir -p docs/views
# The chase view of city level 1 on its first street.
shot docs/screenshot.png 12 0 --autoplay --mode 1 --level 1
# The chase view on the highway and on the dirt tracks of the off-road valley.
shot docs/views/chase_highway.png 40 0 --autoplay --mode 2 --level 1
shot docs/views/chase_offroad.png 45 0 --autoplay --mode 4 --level 3
# City traffic at 1920 x 1080: the bus waits at a red light behind a car, the junction's lights lit.
WIDTH=1920 HEIGHT=1080 shot docs/views/traffic_city.png 36 0 --autoplay --mode 1 --level 3
# A van braking in the next lane as the bus slows behind the traffic at a junction.
WIDTH=1920 HEIGHT=1080 shot docs/views/traffic_braking.png 13.5 0 --autoplay --mode 1 --level 4
# The driver's seat with its dashboard screen, and the orbit view (the bus's last camera).
shot docs/views/drivers_seat.png 12 1 --autoplay --mode 1 --level 1
shot docs/views/orbit.png 12 4 --autoplay --mode 1 --level 1
# The route preview flying towards the first stop over the compact level description, the GPS
# line on the road and on the minimap in the chase view, and the minimap's target icon at the
# map's edge towards a stop round a corner.
shot docs/views/route_preview.png 8 0 --mode 1 --level 3
shot docs/views/gps_line.png 16 0 --autoplay --mode 1 --level 5
shot docs/views/minimap.png 14 0 --autoplay --mode 1 --level 3

# The stop scene at city level 1's first stop: the bus at the shelter, the queue walking in, the
# caption; and the completion card over the last stop's scene.
shot docs/views/stop_scene.png 27.5 0 --autoplay --mode 1 --level 1
shot docs/views/level_complete.png 79 0 --autoplay --mode 1 --level 1
# The credit station of city level 6 has paid: the multiplier offer and the station's countdown.
shot docs/views/credit_multiplier.png 90 0 --autoplay --mode 1 --level 6
# A frame of the story before city level 1.
shot docs/views/cutscene.png 20 0 --scene 2
# The scenery's moving things: the kerb markers, road works and radio mast of city level 1's first
# street, the wind farm and relay mast past the highway's west town, and the snowy dressing of
# off-road level 6; the roof drops of the bus in the rain of city level 4.
mkdir -p docs/effects
shot docs/effects/city_street.png 8 0 --autoplay --mode 1 --level 1
shot docs/effects/highway_wind_farm.png 40 0 --autoplay --mode 2 --level 1
shot docs/effects/offroad_snow.png 20 0 --autoplay --mode 4 --level 6
shot docs/effects/roof_drops.png 14 0 --autoplay --mode 1 --level 4
# The driving screen while the autopilot drives and the player has touched a key (the touch
# controls stepped back), and the pause menu over the frozen level.
keyed docs/views/hud_driving.png 12 8 --autoplay --mode 1 --level 1
pause_taps=()
for ((i = 0; i < 12; i++)); do pause_taps+=(--tap "Canvas/wait"); done
shot docs/views/pause_menu.png 12 0 --autoplay --mode 1 --level 1 "${pause_taps[@]}" --tap "$pause_button"

# The dashboard from the driver's seat: the fuel needle on its dial beside the dashboard screen.
shot docs/views/dash_fuel_gauge.png 20 1 --autoplay --mode 1 --level 1
# Off-road level 5's second barrier seen from the front camera, closed ahead of the bus, and its arm
# raised as the bus comes up to it (on the steady clock, so the moments are the drive's own).
shot docs/views/barrier_closed.png 77.9 3 --steady-clock --autoplay --mode 4 --level 5
shot docs/views/barrier_open.png 79.8 3 --steady-clock --autoplay --mode 4 --level 5
# The low-fuel notice with the red gauge, and the speeding fine's notice.
notice_shots

# Race level 1: the countdown flight round the grid, the race under way, the finish camera with the
# winning banner and confetti, and the completion card over the finish.
shot docs/views/race_countdown.png 5 0 --autoplay --mode 3 --level 1
shot docs/views/race_underway.png 30 0 --autoplay --mode 3 --level 1
shot docs/views/race_finish.png 42.5 0 --autoplay --mode 3 --level 1
shot docs/views/race_complete.png 50.5 0 --autoplay --mode 3 --level 1
# Pedestrians at 1920 x 1080: the streets around the bus, and the walker beside the bus's start who
# watches it with the exclamation mark while it sets off.
wide() {
  local file=$1 seconds=$2 data
  shift 2
  data=$(mktemp -d)
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --data-dir "$data" \
    --width 1920 --height 1080 --steady-clock --screenshot "$file" --seconds "$seconds" "$@" >/dev/null 2>&1 ||
    { echo "screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  echo "$file"
}
wide docs/views/pedestrians_street.png 7 --autoplay --mode 1 --level 2
wide docs/views/pedestrian_alert.png 2.5 --autoplay --mode 1 --level 2
# City level 2's street scenes: the walkers of the town-hall square waiting on the pavement by the
# zebra crossing beside the bus's start (the level confirmed 2 s in, the tutorial's first hint up);
# the car parked at the kerb of the street ahead of the first turn, from the front camera; the
# passenger by the first stop turned to its shelter, and the square's visitors at their bench.
confirm_taps=(--tap Canvas/wait --tap Canvas/wait --tap Canvas/wait --tap Canvas/wait
  --tap Canvas/levelDescriptionPanel/Card/OKButton)
wide docs/views/square_crossing.png 30 --mode 1 --level 2 "${confirm_taps[@]}"
front_taps=()
for ((i = 0; i < 5; i++)); do front_taps+=(--tap "Canvas/wait"); done
for ((i = 0; i < 3; i++)); do front_taps+=(--tap "$camera_button"); done
wide docs/views/parked_car.png 14.5 --autoplay --mode 1 --level 2 "${front_taps[@]}"
wide docs/views/stop_waiting_passenger.png 29 --autoplay --mode 1 --level 2
# The opponent-matching screen before a race, chosen through the menus.
mkdir -p docs/menus
shot docs/menus/race_matching.png 12.5 0 --autoplay --from-menu --mode 3 --level 1

# The menus, from the splash as a first-time player meets them, at 1280 x 720 and 1920 x 1080.
# menu_shot FILE SECONDS WIDTH HEIGHT PATH...: the frame SECONDS into the run, after the controls at
# PATH were tapped in turn once the main menu is up (8 s in, half a second apart).
menu_shot() {
  local file=$1 seconds=$2 width=$3 height=$4
  shift 4
  local args=() data path
  for ((i = 0; i < 15; i++)); do args+=(--tap "Canvas/wait"); done
  for path in "$@"; do args+=(--tap "MenuCanvas/$path"); done
  data=$(mktemp -d)
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --data-dir "$data" \
    --width "$width" --height "$height" --screenshot "$file" --seconds "$seconds" "${args[@]}" >/dev/null 2>&1 ||
    { echo "screenshots.sh: $file was not taken" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  echo "$file"
}

mkdir -p docs/menus
skip=ProfileCreator/SkipButton
menu_shot docs/menus/splash.png 2 1280 720
menu_shot docs/menus/profile.png 9 1280 720
menu_shot docs/menus/main_menu.png 9 1280 720 "$skip"
menu_shot docs/menus/main_menu_1080.png 9 1920 1080 "$skip"
menu_shot docs/menus/modes.png 9.5 1280 720 "$skip" MenuPanel/PlayButton
menu_shot docs/menus/race_locked.png 10 1280 720 "$skip" MenuPanel/PlayButton \
  SelectionScreen/RaceButton/MultiplayerModeLocked2
menu_shot docs/menus/city_levels.png 10 1280 720 "$skip" MenuPanel/PlayButton SelectionScreen/CityButton
menu_shot docs/menus/city_levels_1080.png 10 1920 1080 "$skip" MenuPanel/PlayButton SelectionScreen/CityButton
# The garage after a city level is chosen: bus 0, and bus 3 with its price and buy button.
store_taps=("$skip" MenuPanel/PlayButton SelectionScreen/CityButton
  LevelSelectionPanel/LevelSelectionPremiumPanel/Scroll/Viewport/Content/1)
menu_shot docs/menus/store.png 14 1280 720 "${store_taps[@]}"
menu_shot docs/menus/store_1080.png 14 1920 1080 "${store_taps[@]}"
menu_shot docs/menus/store_locked_bus.png 18 1280 720 "${store_taps[@]}" StorePanel/RightNav StorePanel/RightNav \
  StorePanel/RightNav
menu_shot docs/menus/store_gift.png 15 1280 720 "${store_taps[@]}" StorePanel/GiftButton
menu_shot docs/menus/settings.png 9.5 1280 720 "$skip" MenuPanel/SettingsButton
menu_shot docs/menus/quit.png 9.5 1280 720 "$skip" MenuPanel/QuitButton
menu_shot docs/menus/video_consent.png 10.5 1280 720 "$skip" MenuPanel/PlayButton SelectionScreen/HighwayButton \
  LevelSelectionPanel/LevelSelectionSuperPremium/Scroll/Viewport/Content/2/WatchVideo
# The house ads: the interstitial over the pause, the rewarded clip of the coin offer (which the
# autopilot takes once a video is ready), and the pause with the medium rectangle and the banner
# once the autopilot has closed the interstitial.
ad_shot docs/views/ad_interstitial.png 10 16 Canvas/GamePlayPanel/UIGrp/PauseBtn --autoplay --mode 1 --level 1
shot docs/views/ad_rewarded.png 8.2 0 --autoplay --offers yes --mode 1 --level 1
ad_shot docs/views/ad_banners.png 11.5 13 Canvas/GamePlayPanel/UIGrp/PauseBtn --autoplay --mode 1 --level 1
