#!/usr/bin/env bash
# Generates the game's stand-in sound clips into content/sounds/ with sox and espeak-ng:
# engine, horn, click, doors, effects, short radio loops, the spoken announcements and the
# passengers' remarks with the driver's replies. Mono Ogg Vorbis at 22.05 kHz keeps them small.
# Run again after changing a recipe; the output is the same on every run for a given sox and
# espeak-ng version.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# Repeatable mode: sox's dither and noise generators start from a fixed seed, so a recipe always
# gives the same file.
sox() { command sox -R "$@"; }

rate=22050
# Writes the arguments' sox synthesis to $out/$1.ogg, mono, normalised to $level dB, -3 unless set (synthesised
# in floating point first, so loud chains do not clip).
synth() {
  local name=$1; shift
  sox -n -r "$rate" -c 1 -e floating-point -b 32 "$tmp/$name.wav" "$@"
  sox "$tmp/$name.wav" -C 0 "$out/$name.ogg" norm "${level:--3}"
}
# Speaks a line in one of several voices, then makes it sound like a bus's ceiling speakers: a narrow
# band, a little drive and a short, boxy echo.
say() {
  local name=$1 text=$2 voice=${3:-en-gb}
  espeak-ng -v "$voice" -s 150 -p 45 -w "$tmp/$name-raw.wav" "$text"
  sox "$tmp/$name-raw.wav" -r "$rate" -c 1 -C 0 "$out/$name.ogg" gain -12 highpass 350 lowpass 3400 \
    overdrive 6 reverb 20 40 20 norm -3
}
# Speaks a remark or a driver's reply as heard inside the bus, not over its speakers: the full voice,
# a little dulled by the saloon, with the short echo of its panels; the passengers sit further back
# than the driver, so they get more of the room and less of the top.
remark() {
  local name=$1 speaker=$2 voice=$3 pitch=$4 text=$5
  espeak-ng -v "$voice" -s 155 -p "$pitch" -w "$tmp/$name-raw.wav" "$text"
  if [ "$speaker" = driver ]; then
    sox "$tmp/$name-raw.wav" -r "$rate" -c 1 -C 0 "$out/$name.ogg" gain -6 highpass 90 lowpass 7000 \
      reverb 15 50 12 0 0 -10 norm -3
  else
    sox "$tmp/$name-raw.wav" -r "$rate" -c 1 -C 0 "$out/$name.ogg" gain -6 highpass 140 lowpass 4800 \
      reverb 35 60 25 0 8 -5 norm -4
  fi
}
# A radio channel: several bars of a progression in one style, made to loop.
radio() {
  local name=$1; shift
  synth "$name" "$@"
}

# Vehicle
synth engine_idle synth 2 sawtooth 38 sawtooth 76 brownnoise lowpass 400 tremolo 9 40 fade 0 2 0
synth engine_drive synth 2 sawtooth 70 sawtooth 140 brownnoise lowpass 900 tremolo 16 30 fade 0 2 0
# The same engine through the cabin's walls: duller, with the body's low drone.
synth engine_cabin synth 2 sawtooth 70 sawtooth 140 brownnoise lowpass 350 tremolo 16 25 fade 0 2 0
synth engine_start synth 1.4 sawtooth 30:80 brownnoise lowpass 600 tremolo 12 60 fade q 0.05 1.4 0.3
synth horn synth 0.8 square 392 square 494 lowpass 2500 fade q 0.02 0.8 0.08
synth brake_air synth 0.9 whitenoise highpass 2500 fade q 0.01 0.9 0.6
synth explosion synth 1.6 brownnoise lowpass 500 fade q 0.005 1.6 1.4
# Doors and barrier
synth door_open synth 0.9 whitenoise highpass 1800 lowpass 6000 fade q 0.02 0.9 0.5 : synth 0.15 sine 180
synth door_close synth 0.6 whitenoise highpass 1800 fade q 0.02 0.45 0.2 : synth 0.12 sine 120 fade q 0 0.12 0.1
synth barrier synth 0.5 sine 220:140 fade q 0.01 0.5 0.3
# Interface and pick-ups
synth click synth 0.05 sine 1500 fade q 0 0.05 0.04
synth coin synth 0.12 sine 988 : synth 0.3 sine 1319 fade q 0 0.3 0.25
synth gift_pick synth 0.1 sine 784 : synth 0.1 sine 988 : synth 0.3 sine 1175 fade q 0 0.3 0.25
synth fuel_fill synth 1.5 pinknoise lowpass 1200 tremolo 6 30 fade q 0.1 1.5 0.3
# The noise between radio channels, with a whistle sweeping past; it loops until the channel comes,
# kept low so that an announcement at the start of the drive stays clear over it.
level=-16 synth radio_tune synth 3 whitenoise mix sine 700:2600 bandpass 1500 900 tremolo 4 50
synth indicator synth 0.04 square 1800 fade q 0 0.04 0.03 : synth 0.36 sine 0 : synth 0.04 square 1400 fade q 0 0.04 0.03 : synth 0.36 sine 0
synth crowd_loop synth 3 brownnoise bandpass 600 400 tremolo 3 50 tremolo 7 30 fade 0 3 0
# Rain and snow sit under the voices and the engine: about -30 dB of loudness.
level=-17 synth rain_loop synth 3 pinknoise highpass 800 lowpass 7000 fade 0 3 0
# Snow falls quietly: a soft wind that rises and falls round the bus.
level=-16 synth snow_wind synth 4 brownnoise bandpass 500 400 tremolo 0.5 45 fade 0 4 0
# The race: countdown beeps, the go signal and the fireworks at a win.
synth race_count synth 0.35 sine 660 fade q 0.01 0.35 0.2
synth race_go synth 0.8 sine 1320 sine 990 fade q 0.01 0.8 0.4
synth fireworks synth 0.3 brownnoise lowpass 700 fade q 0.005 0.3 0.25 : synth 0.5 whitenoise highpass 3000 tremolo 30 90 fade q 0 0.5 0.45 : synth 0.3 brownnoise lowpass 600 fade q 0.005 0.3 0.25 : synth 0.6 whitenoise highpass 2500 tremolo 24 90 fade q 0 0.6 0.55
# Pedestrians: a thud as one falls, a cry, and what they call out at a bus that comes too close
# (plain voices, out in the street rather than through the bus's speakers).
synth ped_impact synth 0.35 brownnoise lowpass 300 fade q 0.002 0.35 0.3
synth ped_cry synth 0.5 sawtooth 520:260 lowpass 1800 tremolo 12 40 fade q 0.02 0.5 0.25
shout() {
  local name=$1 text=$2 voice=$3
  espeak-ng -v "$voice" -s 175 -p 60 -w "$tmp/$name-raw.wav" "$text"
  sox "$tmp/$name-raw.wav" -r "$rate" -c 1 -C 0 "$out/$name.ogg" gain -6 highpass 200 norm -3
}
shout ped_comment_1 "Hey! Watch out!" en-us
shout ped_comment_2 "Careful, driver!" en-gb+f3
shout ped_comment_3 "Whoa, slow down!" en-gb-scotland
shout ped_comment_4 "That was close!" en-us+f2
# Radio channels and the menu music: short loops of simple chords.
# Pop: bright plucked chords.
radio radio_1 synth 0.5 pluck C4 pluck E4 pluck G4 : synth 0.5 pluck A3 pluck C4 pluck E4 : synth 0.5 pluck F3 pluck A3 pluck C4 : synth 0.5 pluck G3 pluck B3 pluck D4 : synth 0.5 pluck C4 pluck E4 pluck G4 : synth 0.5 pluck A3 pluck C4 pluck E4 : synth 0.5 pluck F3 pluck A3 pluck C4 : synth 0.5 pluck G3 pluck B3 pluck D4 pluck G4
# Jazz: soft seventh chords, unhurried.
radio radio_2 synth 0.9 sine D4 sine F4 sine A4 sine C5 tremolo 5 20 : synth 0.9 sine G3 sine B3 sine D4 sine F4 tremolo 5 20 : synth 0.9 sine C4 sine E4 sine G4 sine B4 tremolo 5 20 : synth 0.9 sine A3 sine C4 sine E4 sine G4 tremolo 5 20 fade q 0 0.9 0.2
# Rock: driven square power chords.
radio radio_3 synth 0.3 square E2 square B2 square E3 overdrive 20 lowpass 2500 : synth 0.3 square E2 square B2 square E3 overdrive 20 lowpass 2500 : synth 0.3 square G2 square D3 square G3 overdrive 20 lowpass 2500 : synth 0.3 square A2 square E3 square A3 overdrive 20 lowpass 2500 : synth 0.3 square E2 square B2 square E3 overdrive 20 lowpass 2500 : synth 0.3 square E2 square B2 square E3 overdrive 20 lowpass 2500 : synth 0.3 square D3 square A3 square D4 overdrive 20 lowpass 2500 : synth 0.3 square C3 square G3 square C4 overdrive 20 lowpass 2500
# Calm: a slow, breathing pad.
radio radio_4 synth 2 sine C3 sine G3 sine E4 tremolo 0.5 40 : synth 2 sine F3 sine C4 sine A4 tremolo 0.5 40 : synth 2 sine A2 sine E3 sine C4 tremolo 0.5 40 : synth 2 sine G2 sine D3 sine B3 tremolo 0.5 40
synth menu_music synth 0.6 pluck E3 pluck B3 pluck G4 : synth 0.6 pluck C3 pluck G3 pluck E4 : synth 0.6 pluck G3 pluck D4 pluck B4 : synth 0.6 pluck D3 pluck A3 pluck F#4
# The story cut-scene's music: a slow, warm progression for the dawn, with a soft pad under it.
synth story_theme synth 2 pluck C3 pluck G3 pluck E4 sine C5 : synth 2 pluck A2 pluck E3 pluck C4 sine A4 : synth 2 pluck F2 pluck C3 pluck A3 sine F4 : synth 2 pluck G2 pluck D3 pluck B3 sine G4 : synth 2 pluck C3 pluck G3 pluck E4 sine E5 : synth 2 pluck A2 pluck E3 pluck C4 sine C5 : synth 2 pluck F2 pluck C3 pluck A3 sine A4 : synth 2 pluck G2 pluck D3 pluck B3 sine D5 fade q 0 2 1.2

# Spoken: route start, pick-up, drop, remarks and the driver's announcements.
say route_start_1 "Good morning everyone. This bus is now in service." en-gb
say route_start_2 "Welcome aboard. Our route starts now." en-us+f3
say route_start_3 "Hello passengers, we are on our way. Enjoy the ride." en-gb-scotland
say pickup_1 "Please step inside and move to the back." en-gb
say pickup_2 "Hello! Please have your tickets ready." en-us+f3
say pickup_3 "Welcome on board. Find a seat, we leave in a moment." en-gb-x-rp+m3
say after_pick_1 "Thank you. Please take your seats, we are moving on." en-us
say after_pick_2 "Everyone is on board. Next stop coming up." en-gb+f2
say drop_1 "This is the last stop. Thank you for travelling with us." en-gb
say drop_2 "Please mind the gap as you leave the bus." en-us+f3
say drop_3 "We have arrived. Please take all your belongings with you." en-gb-scotland
say refreshment_1 "Refreshments are available at the next stop." en-gb
say refreshment_2 "Cold drinks and snacks are waiting at the station ahead." en-us+f3
say weather_1 "It looks like rain today. Take care when you step out." en-gb-x-rp
say weather_2 "The sky is clearing up. A fine day for the road." en-us
say extra_1 "Please hold on to the rails while the bus is moving." en-us
say extra_2 "Is it much further to the town square?" en-us+f3
say extra_3 "What a lovely day for a ride." en-gb+f2
say extra_4 "Driver, could you turn the radio up a little?" en-gb-scotland
say extra_5 "I always take this bus. It is never late." en-gb-x-rp+m3
say announce_next_stop "Next stop." en-gb
say announce_doors "Doors closing. Please stand clear." en-gb
say announce_hold_on "Please hold on, the bus is about to move." en-gb
say announce_thanks "Thank you for travelling with us today." en-gb

# The passengers' remarks and the driver's replies; the lines and voices come from the content
# generator's remark lists, so captions and clips stay in step.
python3 -c 'import sys; sys.path.insert(0, "tools")
from content_lib import remarks
for line in remarks.voice_lines(): print("\t".join(map(str, line)))' >"$tmp/remarks.tsv"
while IFS=$'\t' read -r name speaker voice pitch text; do
  remark "$name" "$speaker" "$voice" "$pitch" "$text"
done <"$tmp/remarks.tsv"

du -ch "$out"/*.ogg | tail -1
