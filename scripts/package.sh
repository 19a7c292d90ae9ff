#!/usr/bin/env bash
# Builds the Debian package from a release build (the `package` preset: the game alone, installed
# under /usr) and checks it: its dependencies resolve on this machine, and the game unpacked from it
# into a clean folder plays a few seconds of city level 1 headless with the content packed beside it.
# The package is written to build/package/deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
rm -rf build/package/deb
cpack --preset package >/dev/null
deb="$(ls build/package/deb/vantorra_*.deb)"
echo "package.sh: $deb"
dpkg-deb --field "$deb" Depends

# apt resolves the package's dependencies against Debian's packages without installing anything.
apt-get install --simulate --no-install-recommends "./$deb" >/dev/null

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root/unpacked"
mkdir "$root/data" "$root/elsewhere"
cd "$root/elsewhere"
"$root/unpacked/usr/bin/vantorra" --version
"$root/unpacked/usr/bin/vantorra" --headless --verbose --autoplay --mode 1 --level 1 --seconds 20 \
  --data-dir "$root/data" 2>"$root/run.log" | tail -3 || { cat "$root/run.log" >&2; exit 1; }
grep -q "content from '$root/unpacked/usr/share/vantorra/content'" "$root/run.log" ||
  { cat "$root/run.log" >&2; echo "package.sh: the unpacked game did not read its own content" >&2; exit 1; }
echo "package.sh: the packaged game runs"
