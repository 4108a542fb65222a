#!/usr/bin/env bash
# Installs the Debian 12 packages that only extras need, not the build or the tests:
#   python3-matplotlib  the balance lab's plots (coin-carnival --lab draws them when it is there)
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  python3-matplotlib
)

source "$(dirname "$0")/apt_missing.sh"
install_missing install-optional-deps "${packages[@]}"
