#!/usr/bin/env bash
# Installs the Debian packages the game, its data build and its tests need (run as root).
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libcegui-mk2-dev libcegui-mk2-data fonts-cegui fonts-dejavu-core libirrlicht-dev
  libsqlite3-dev sqlite3 libexpat1-dev zlib1g-dev libminizip-dev zip unzip
  libjpeg-dev libpng-dev libogg-dev libtheora-dev libyuv-dev libfreetype-dev libpcre3-dev
  libopenal-dev libvorbis-dev libcairo2-dev libnetcdf-dev gmt-gshhg-full gmt-dcw
  libgl-dev libx11-dev libgl1-mesa-dri mesa-utils xvfb xauth
  xdotool x11-xkb-utils x11-utils python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost-graph-dev
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
