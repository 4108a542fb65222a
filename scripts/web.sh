#!/usr/bin/env bash
# Sets up, builds and serves the game for phone browsers: installs Debian's emscripten (and
# Chromium, for the browser test), builds SDL2, Bullet, FreeType and zlib for wasm from Debian's
# source packages (once; kept in build/web-deps/), builds the `web` preset into build/web/ and serves
# build/web/app/ on http://127.0.0.1:8080/ (another port: --port N; build only: --no-serve; the
# wasm unit tests under node and the browser test after the build: --test). CC_WEB_JOBS=N caps the
# parallel jobs (default: every core, at most 6).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
test=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --test) test=1 ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown option $1 (options: --no-serve, --test, --port N)" >&2; exit 2 ;;
  esac
  shift
done

packages=(emscripten nodejs python3 python3-fonttools dpkg-dev cmake ninja-build libglm-dev
          fonts-dejavu-core fonts-noto-cjk chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# nodejs may come from elsewhere than Debian; any node on the path will do.
if command -v node >/dev/null; then
  missing=("${missing[@]/nodejs}")
fi
if [ -n "${missing[*]// /}" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # shellcheck disable=SC2046
  $SUDO apt-get install -y -qq --no-install-recommends $(printf '%s ' "${missing[@]}")
fi

# Everything the build and its tests use must be here now: a tool that is still missing is an
# error, never a skipped step that reads as a pass.
need=(emcc em++ emcmake node cmake ninja dpkg-source)
[ "$test" -eq 1 ] && need+=(chromium)
for tool in "${need[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "web.sh: $tool is missing (its Debian package did not install; see above)" >&2
    exit 1
  fi
done
if ! /usr/bin/python3 -c 'import fontTools' 2>/dev/null; then
  echo "web.sh: python3-fonttools is missing (its Debian package did not install; see above)" >&2
  exit 1
fi

jobs=${CC_WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
CC_WEB_JOBS=$jobs bash scripts/web/build-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
python3 scripts/web/sizes.py build/web/app

if [ "$test" -eq 1 ]; then
  # The unit tests that make sense in wasm, under node; then the page in headless Chromium.
  cmake --build --preset web-tests -j "$jobs"
  ctest --preset web-tests
  # The browser test says 77 when it cannot run at all; here that is a failure like any other.
  status=0
  python3 tests/web/browser_test.py build/web/app || status=$?
  if [ "$status" -ne 0 ]; then
    echo "web.sh: the browser test did not pass (status $status)" >&2
    exit 1
  fi
fi
if [ "$serve" -eq 1 ]; then
  exec python3 scripts/web/serve.py build/web/app --port "$port"
fi
