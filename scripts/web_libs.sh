#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, FreeType, Bullet, SQLite, FFmpeg,
# libsndfile with Ogg, Vorbis, FLAC and Opus) from Debian's source packages with Debian's
# Emscripten, into a cache outside the checkout. A library already built from the same source
# version is kept. Sourced by web.sh, which sets up the tool chain first (web_env).
#   KAMAR_WEB_CACHE   where the cache lives (default: ~/.cache/kamar-web)
set -euo pipefail

web_cache=${KAMAR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kamar-web}
web_prefix=$web_cache/prefix

# Emscripten's own settings: Debian's configuration freezes its cache in /usr, so ours points at a
# writable copy. Older Node versions refuse the fetch flag Emscripten's tools trip over.
web_env() {
  mkdir -p "$web_cache"
  local config=$web_cache/emscripten.config
  if [[ ! -d $web_cache/emcache/sysroot ]]; then
    rm -rf "$web_cache/emcache.tmp"
    cp -a /usr/share/emscripten/cache "$web_cache/emcache.tmp"
    rm -f "$web_cache/emcache.tmp/cache.lock"
    mv "$web_cache/emcache.tmp" "$web_cache/emcache"
  fi
  sed -e '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten >"$config.tmp"
  printf "\nFROZEN_CACHE = False\nCACHE = '%s'\n" "$web_cache/emcache" >>"$config.tmp"
  mv "$config.tmp" "$config"
  export EM_CONFIG=$config
  export NODE_PATH=/usr/share/nodejs
  export NODE_OPTIONS=--no-experimental-fetch
  export PKG_CONFIG_LIBDIR=$web_prefix/lib/pkgconfig PKG_CONFIG_PATH=
  export CFLAGS="-O2" CXXFLAGS="-O2"
  mkdir -p "$web_prefix/include" "$web_prefix/lib/pkgconfig"
  # Header-only libraries come straight from the host's Debian packages.
  ln -sfn /usr/include/glm "$web_prefix/include/glm"
  ln -sfn /usr/include/stb "$web_prefix/include/stb"
  ln -sfn /usr/include/nlohmann "$web_prefix/include/nlohmann"
  ln -sfn /usr/include/tiny_gltf.h "$web_prefix/include/tiny_gltf.h"
}

# The source of a Debian package, unpacked (with Debian's patches) under the cache. Prints its
# directory. Needs a deb-src entry, which web.sh adds.
web_source() {
  local pkg=$1 version dir
  version=$(web_version "$pkg")
  dir=$web_cache/src/$pkg-${version#*:}  # no epoch: make takes a colon for a rule
  if [[ ! -f $dir/.unpacked ]]; then
    rm -rf "$dir" "$web_cache/src/dl-$pkg"
    mkdir -p "$web_cache/src/dl-$pkg"
    (cd "$web_cache/src/dl-$pkg" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1) || {
      echo "web_libs: cannot get the Debian source of $pkg $version" >&2
      return 1
    }
    local unpacked
    unpacked=$(find "$web_cache/src/dl-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
    mv "$unpacked" "$dir"
    rm -rf "$web_cache/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Autotools, out of the source tree's way in a build folder of its own.
web_configure_make() {
  local src=$1 build=$2
  shift 2
  rm -rf "$build" && mkdir -p "$build"
  # Some tarballs' config.sub predates Emscripten; Debian's current one knows it.
  find "$src" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find "$src" -name config.guess -exec cp /usr/share/misc/config.guess {} \;
  (cd "$build" && emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$web_prefix" \
    --disable-shared --enable-static "$@" && emmake make -j"$(nproc)" && emmake make install)
}

# CMake, finding the libraries built before it in our prefix.
web_cmake_install() {
  local src=$1 build=$2
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$web_prefix" -DCMAKE_PREFIX_PATH="$web_prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node "$@"
  cmake --build "$build" -j"$(nproc)"
  cmake --install "$build"
}

lib_ogg() {
  local src; src=$(web_source libogg)
  web_configure_make "$src" "$1"
}

lib_vorbis() {
  local src; src=$(web_source libvorbis)
  web_configure_make "$src" "$1" --disable-docs --disable-examples --disable-oggtest
}

lib_opus() {
  local src; src=$(web_source opus)
  web_configure_make "$src" "$1" --disable-doc --disable-extra-programs --disable-rtcd --disable-intrinsics \
    --disable-asm --disable-stack-protector
}

# Debian's patches touch its automake input, which would need automake again: CMake instead.
lib_flac() {
  local src; src=$(web_source flac)
  web_cmake_install "$src" "$1" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_FORTIFY_SOURCE=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_OGG=ON
}

lib_sndfile() {
  local src; src=$(web_source libsndfile)
  web_cmake_install "$src" "$1" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_REGTEST=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF \
    -DENABLE_EXPERIMENTAL=OFF -DCMAKE_DISABLE_FIND_PACKAGE_ALSA=ON -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON
  # Without them it builds, and reads no Ogg file.
  grep -q 'HAVE_EXTERNAL_XIPH_LIBS 1' "$1/src/config.h" || {
    echo "libsndfile found no Ogg, Vorbis, FLAC or Opus" >&2
    return 1
  }
}

lib_freetype() {
  local src; src=$(web_source freetype)
  web_cmake_install "$src" "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

lib_sdl2() {
  local src; src=$(web_source libsdl2)
  web_configure_make "$src" "$1" --disable-assembly --disable-threads --disable-cpuinfo
}

# Debian's source has no configure script of its own: CMake, finding SDL2 and FreeType in ours.
lib_sdl2_ttf() {
  local src; src=$(web_source libsdl2-ttf)
  web_cmake_install "$src" "$1" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# Only the collision module and its maths, as on the desktop.
lib_bullet() {
  local src; src=$(web_source bullet)
  rm -rf "$1"
  emcmake cmake -S "$src" -B "$1" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node
  cmake --build "$1" -j"$(nproc)" --target BulletCollision LinearMath
  mkdir -p "$web_prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$web_prefix/include/bullet/" \;)
  find "$1" -name 'libBulletCollision.a' -exec cp {} "$web_prefix/lib/" \;
  find "$1" -name 'libLinearMath.a' -exec cp {} "$web_prefix/lib/" \;
}

# Debian's source has no amalgamation: the host's configure makes sqlite3.c, emcc compiles it.
lib_sqlite() {
  local src; src=$(web_source sqlite3)
  rm -rf "$1" && mkdir -p "$1"
  (cd "$1" && env -u CFLAGS -u CXXFLAGS -u PKG_CONFIG_LIBDIR "$src/configure" >/dev/null && make sqlite3.c)
  # One page, one connection: exclusive locking keeps the log's index in memory, no shared mapping.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$1/sqlite3.c" -o "$1/sqlite3.o"
  rm -f "$web_prefix/lib/libsqlite3.a"
  emar rcs "$web_prefix/lib/libsqlite3.a" "$1/sqlite3.o"
  cp "$1/sqlite3.h" "$web_prefix/include/"
}

# Only what the ending video needs: Matroska with VP9 pictures and Opus or Vorbis sound, decoded
# on the main thread without assembly.
lib_ffmpeg() {
  local src; src=$(web_source ffmpeg)
  rm -rf "$1" && mkdir -p "$1"
  (cd "$1" && emconfigure "$src/configure" --prefix="$web_prefix" --target-os=none --arch=x86_32 \
    --enable-cross-compile --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=llvm-nm-14 \
    --disable-everything --disable-autodetect --disable-asm --disable-inline-asm --disable-x86asm \
    --disable-pthreads --disable-w32threads --disable-os2threads --disable-network --disable-programs \
    --disable-doc --disable-debug --disable-stripping --disable-runtime-cpudetect \
    --enable-static --disable-shared --enable-avformat --enable-avcodec --enable-swscale --enable-swresample \
    --enable-protocol=file --enable-demuxer=matroska --enable-decoder=vp9,opus,vorbis \
    --enable-parser=vp9,opus,vorbis --extra-cflags=-O2 &&
    emmake make -j"$(nproc)" && emmake make install)
}

# Builds one library unless the same source version is built already.
web_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -n1; }

web_lib() {
  local name=$1 pkg=$2 version stamp
  version=$(web_version "$pkg")
  stamp=$web_cache/stamps/$name
  if [[ -f $stamp && $(cat "$stamp") == "$version" ]]; then return 0; fi
  mkdir -p "$web_cache/stamps" "$web_cache/logs"
  local start=$SECONDS
  echo "web_libs: building $name ($pkg $version)"
  # Apart, so that its first failing step stops it (set -e does nothing in an if's condition).
  (
    set -e
    "lib_$name" "$web_cache/build/$name"
  ) >"$web_cache/logs/$name.log" 2>&1 &
  if ! wait $!; then
    echo "web_libs: $name failed; the end of $web_cache/logs/$name.log:" >&2
    tail -n 30 "$web_cache/logs/$name.log" >&2
    return 1
  fi
  rm -rf "$web_cache/build/$name"
  echo "$version" >"$stamp"
  echo "web_libs: $name built in $((SECONDS - start)) s"
}

# Every library is built, from the source version apt offers now.
web_libs_built() {
  local lib
  for lib in ogg:libogg vorbis:libvorbis opus:opus flac:flac sndfile:libsndfile bullet:bullet sqlite:sqlite3 \
    freetype:freetype sdl2:libsdl2 sdl2_ttf:libsdl2-ttf ffmpeg:ffmpeg; do
    [[ -f $web_cache/stamps/${lib%%:*} ]] || return 1
    [[ $(cat "$web_cache/stamps/${lib%%:*}") == "$(web_version "${lib#*:}")" ]] || return 1
  done
}

# Three chains that share nothing run side by side; each builds its own in order.
web_libs() {
  web_env
  local start=$SECONDS
  (web_lib ogg libogg && web_lib vorbis libvorbis && web_lib opus opus && web_lib flac flac &&
    web_lib sndfile libsndfile && web_lib bullet bullet && web_lib sqlite sqlite3) &
  local a=$!
  (web_lib freetype freetype && web_lib sdl2 libsdl2 && web_lib sdl2_ttf libsdl2-ttf) &
  local b=$!
  (web_lib ffmpeg ffmpeg) &
  local c=$!
  local ok=0
  wait $a || ok=1
  wait $b || ok=1
  wait $c || ok=1
  if ((ok != 0)); then return 1; fi
  echo "web_libs: libraries ready in $web_prefix ($((SECONDS - start)) s)"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then web_libs; fi
