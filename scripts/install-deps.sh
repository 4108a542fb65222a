#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test and run.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libbullet-dev libsdl2-dev libopenal-dev libepoxy-dev libgles-dev
  libfreetype-dev libglm-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-noto-cjk
  xvfb xauth mesa-utils libgl1-mesa-dri
  clang libclang-rt-14-dev
)

source "$(dirname "$0")/apt_missing.sh"
install_missing install-deps "${packages[@]}"
