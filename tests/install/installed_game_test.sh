#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed game from another folder: it must
# print its version, find the content installed beside it, and play a few headless seconds. The
# desktop entry, icons, metainfo and man page must be in their places, and pass their validators
# where those are installed.
# usage: installed_game_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1" version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

game="$prefix/bin/vantorra"
share="$prefix/share"
fail() { echo "installed_game_test: $*" >&2; exit 1; }

for file in applications/vantorra.desktop metainfo/io.github.vantorra.Vantorra.metainfo.xml \
    man/man6/vantorra.6.gz vantorra/content/rules/modes.json; do
  [ -f "$share/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/vantorra.png"
  [ -f "$icon" ] || fail "the ${size} px icon is not installed"
  if command -v file >/dev/null; then
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size px PNG"
  fi
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/vantorra.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$share/metainfo/io.github.vantorra.Vantorra.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net --pedantic "$share/metainfo/io.github.vantorra.Vantorra.metainfo.xml"
fi
gzip -t "$share/man/man6/vantorra.6.gz"

cd "$work"
[ "$("$game" --version)" = "vantorra $version" ] || fail "--version printed '$("$game" --version)'"
mkdir data
log="$work/run.log"
"$game" --headless --verbose --mode 1 --level 1 --seconds 2 --data-dir "$work/data" 2>"$log" ||
  { cat "$log" >&2; fail "the installed game did not run"; }
grep -q "content from '$share/vantorra/content'" "$log" || { cat "$log" >&2; fail "the content beside the binary was not read"; }
echo "installed_game_test: the game installed in $prefix runs"
