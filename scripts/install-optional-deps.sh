#!/usr/bin/env bash
# Installs the Debian 12 packages that only extras need, not the build or the tests:
#   python3-matplotlib  the balance lab's plots (coin-carnival --lab draws them when it is there)
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-optional-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
