#!/usr/bin/env bash
# Builds the web build's C libraries for wasm from Debian 12's own source packages: SDL2 (window,
# events, audio context), Bullet (physics), FreeType (text) and zlib (PNG). Emscripten's ports would
# download them; these come from the same archive as the rest of the machine. The results are kept in
# build/web-deps/ (install prefix in build/web-deps/prefix), so a second run only checks stamps.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD/build/web-deps
prefix=$root/prefix
mkdir -p "$root/src" "$prefix"
jobs=${CC_WEB_JOBS:-6}

# apt-get source needs deb-src entries; add them alongside the machine's own deb entries (same
# archive, suites, components and keyring) when there are none yet.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null; then
    return
  fi
  local SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  local out=/etc/apt/sources.list.d/coin-carnival-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$out" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/coin-carnival-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
}

# fetch PACKAGE PREFIX: unpacks Debian's source of PACKAGE under src/ (once) and prints its folder.
# The release suite comes first: mirrors of the security suite often carry binaries only.
fetch() {
  local pkg=$1 stem=$2
  local dir
  dir=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$stem*" | head -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    local suite
    for suite in "$pkg/bookworm" "$pkg/bookworm-updates" "$pkg"; do
      if (cd "$root/src" && apt-get source -qq "$suite" >"$root/fetch-$pkg.log" 2>&1); then break; fi
    done
    dir=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$stem*" | head -n1)
  fi
  if [ -z "$dir" ]; then
    echo "web-deps: cannot fetch the source of $pkg (see build/web-deps/fetch-$pkg.log)" >&2
    exit 1
  fi
  echo "$dir"
}

# build NAME SOURCE_DIR CMAKE_ARGS...: configures and installs one library into the prefix.
build() {
  local name=$1 src=$2
  shift 2
  local stamp=$root/$name.stamp
  [ -f "$stamp" ] && return
  echo "web-deps: building $name for wasm"
  rm -rf "$root/build-$name"
  emcmake cmake -S "$src" -B "$root/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$root/$name.log" 2>&1
  cmake --build "$root/build-$name" -j "$jobs" >>"$root/$name.log" 2>&1
  cmake --install "$root/build-$name" >>"$root/$name.log" 2>&1
  touch "$stamp"
}

export NODE_PATH=/usr/share/nodejs

src_zlib=$(fetch zlib zlib-)
src_freetype=$(fetch freetype freetype-)
src_sdl2=$(fetch libsdl2 libsdl2-)
src_bullet=$(fetch bullet bullet-)

build_zlib_and_freetype() {
  # zlib's CMake project always adds its shared library (and a Windows resource file), so its handful
  # of sources are compiled straight into a static archive.
  if [ ! -f "$root/zlib.stamp" ]; then
    echo "web-deps: building zlib for wasm"
    mkdir -p "$root/build-zlib" "$prefix/lib" "$prefix/include"
    cp "$src_zlib/zconf.h.in" "$root/build-zlib/zconf.h"
    objs=()
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
      objs+=("$root/build-zlib/$f.o")
    done
    # One emcc per source, $jobs at a time.
    printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil |
      xargs -P "$jobs" -I{} emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$root/build-zlib" -c "$src_zlib/{}.c" -o "$root/build-zlib/{}.o"
    rm -f "$prefix/lib/libz.a"
    emar rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp "$src_zlib/zlib.h" "$root/build-zlib/zconf.h" "$prefix/include/"
    touch "$root/zlib.stamp"
  fi
  build freetype "$src_freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_sdl2() {
  # The game takes only SDL's window, events, timers, files and locale from SDL: sound goes through
  # emscripten's OpenAL, drawing through WebGL, and there are no joysticks.
  build sdl2 "$src_sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
}

# Bullet's solver and contact code is plain float arithmetic on 3-vectors (no SSE path on Linux or
# wasm); with wasm's 128-bit SIMD the compiler vectorises some of it. Under node that made the step
# of a mostly resting table (300 coins heaped) about a tenth faster; on a busy one (800) the cost per
# awake coin stayed the same. Every browser the game targets runs wasm SIMD (Chrome and Android
# WebView since 91, Safari on iOS since 16.4). The flags are kept in the stamp, so a build made with
# other flags is rebuilt.
bullet_flags="-msimd128"

build_bullet() {
  # Bullet: only the three libraries the game links (rigid bodies, collision, maths); the soft
  # bodies and inverse dynamics, a quarter of its build, are left out, so the libraries and headers
  # are copied rather than installed.
  if [ "$(cat "$root/bullet.stamp" 2>/dev/null)" != "$bullet_flags" ]; then
    echo "web-deps: building bullet for wasm"
    rm -rf "$root/build-bullet"
    emcmake cmake -S "$src_bullet" -B "$root/build-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS="$bullet_flags" -DCMAKE_CXX_FLAGS="$bullet_flags" \
      -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
      -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_SHARED_LIBS=OFF \
      -DUSE_DOUBLE_PRECISION=OFF >"$root/bullet.log" 2>&1
    bullet_libs=(BulletDynamics BulletCollision LinearMath)
    cmake --build "$root/build-bullet" -j "$jobs" --target "${bullet_libs[@]}" >>"$root/bullet.log" 2>&1
    mkdir -p "$prefix/lib" "$prefix/include/bullet"
    for lib in "${bullet_libs[@]}"; do
      cp "$root/build-bullet/src/$lib/lib$lib.a" "$prefix/lib/"
    done
    (cd "$src_bullet/src" && find btBulletCollisionCommon.h btBulletDynamicsCommon.h "${bullet_libs[@]}" -name '*.h' \
       -exec cp --parents {} "$prefix/include/bullet/" \;)
    echo "$bullet_flags" >"$root/bullet.stamp"
  fi
}

# Side by side: SDL's configure step is some three hundred compiler checks run one at a time,
# which leaves the other cores to Bullet's and FreeType's compiles (FreeType needs zlib first).
pids=()
build_zlib_and_freetype & pids+=($!)
build_sdl2 & pids+=($!)
build_bullet & pids+=($!)
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "web-deps: a library did not build (see the logs in build/web-deps/)" >&2
  exit 1
fi
echo "web-deps: ready in build/web-deps/prefix"
