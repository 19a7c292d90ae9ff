#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Vantorra needs.
# Used by the README's commands and by CI, so the list lives only here.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build clang clang-format pkg-config
  # libraries the engine links
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libepoxy-dev libglm-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libssl-dev libsqlite3-dev libstb-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  # window mode under a virtual display, and content generation
  xvfb xauth libgl1-mesa-dri mesa-utils espeak-ng sox
  # the Debian package: its library dependencies (dpkg-shlibdeps), the checks of what it installs,
  # and a fresh Debian 12 to install it in
  dpkg-dev file appstream desktop-file-utils debootstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
