#!/usr/bin/env bash
# Builds the Debian package from a release build (the `package` preset: the game alone, installed
# under /usr) and checks it: its dependencies resolve on this machine, and the game unpacked from it
# into a clean folder plays city level 1 headless with the content packed beside it. As root, with
# debootstrap there, it also installs the package with apt into a fresh minimal Debian 12 and plays
# the level there (FRESH_SYSTEM=0 leaves that out). The package is written to build/package/deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
rm -rf build/package/deb
cpack --preset package >/dev/null
deb="$PWD/$(ls build/package/deb/vantorra_*.deb)"
echo "package.sh: $deb"
dpkg-deb --field "$deb" Depends

# apt resolves the package's dependencies against Debian's packages without installing anything.
apt-get install --simulate --no-install-recommends "$deb" >/dev/null

root="$(mktemp -d)"
# A folder with a mount inside is never removed: the mount's files would go with it.
cleanup() {
  if [ -d "$root/fresh/proc" ] && mountpoint -q "$root/fresh/proc"; then
    umount "$root/fresh/proc" || { echo "package.sh: $root/fresh/proc is still mounted; $root is left" >&2; return; }
  fi
  rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb --extract "$deb" "$root/unpacked"
mkdir "$root/data" "$root/elsewhere"
cd "$root/elsewhere"
"$root/unpacked/usr/bin/vantorra" --version
"$root/unpacked/usr/bin/vantorra" --headless --verbose --autoplay --mode 1 --level 1 --seconds 20 \
  --data-dir "$root/data" 2>"$root/run.log" | tail -3 || { cat "$root/run.log" >&2; exit 1; }
grep -q "content from '$root/unpacked/usr/share/vantorra/content'" "$root/run.log" ||
  { cat "$root/run.log" >&2; echo "package.sh: the unpacked game did not read its own content" >&2; exit 1; }
echo "package.sh: the packaged game runs from a clean folder"

if [ "${FRESH_SYSTEM:-1}" = 0 ] || [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
  echo "package.sh: the install into a fresh Debian 12 is left out (it needs root and debootstrap)"
  exit 0
fi
fresh="$root/fresh"
debootstrap --variant=minbase bookworm "$fresh" http://deb.debian.org/debian >"$root/debootstrap.log" 2>&1 ||
  { tail -20 "$root/debootstrap.log" >&2; echo "package.sh: no fresh Debian 12 could be made" >&2; exit 1; }
# The game finds its content through /proc/self/exe, else through its install prefix: both are tried.
mount --bind /proc "$fresh/proc" || echo "package.sh: /proc is not mounted in the fresh system" >&2
cp "$deb" "$fresh/tmp/"
chroot "$fresh" /bin/bash -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb")" >"$root/install.log" 2>&1 ||
  { tail -20 "$root/install.log" >&2; echo "package.sh: the package does not install on a fresh Debian 12" >&2; exit 1; }
echo "package.sh: installed on a fresh Debian 12 with $(grep -c '^Setting up' "$root/install.log") packages"
chroot "$fresh" /bin/bash -c "set -o pipefail && cd /tmp && mkdir data && vantorra --version &&
  vantorra --headless --autoplay --mode 1 --level 1 --seconds 20 --data-dir /tmp/data 2>/dev/null | tail -1"
echo "package.sh: the game installed on a fresh Debian 12 runs"
