#!/usr/bin/env bash
# Kamar in a browser. Installs what is missing (Debian's emscripten and chromium; the libraries
# built from Debian's source packages into a cache outside the checkout, see
# scripts/web_libs.sh), builds the game for the browser and writes the site to build-web/site/.
#   ./web.sh               builds, then serves the site on 127.0.0.1 (KAMAR_WEB_PORT, default 8020)
#   ./web.sh --build-only  builds the site and stops
#   ./web.sh --test        builds, then plays it in headless Chromium (tests/web/)
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
mode=serve
case "${1:-}" in
  "") ;;
  --build-only) mode=build ;;
  --test) mode=test ;;
  *) echo "usage: ./web.sh [--build-only | --test]" >&2; exit 2 ;;
esac

packages=(emscripten chromium dpkg-dev autotools-dev tcl cmake make pkg-config python3 libglm-dev libstb-dev libtinygltf-dev nlohmann-json3-dev nodejs)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then missing+=("$p"); fi
done

# The libraries' sources come from the same mirror and suites as the machine's own packages.
need_sources=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then need_sources=1; fi

if ((${#missing[@]} || need_sources)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "web.sh: needs, as root: apt-get install -y ${missing[*]} and a deb-src entry for apt-get source" >&2
    exit 1
  fi
  if ((need_sources)); then
    for f in /etc/apt/sources.list.d/*.sources; do
      # Each stanza that fetches Debian's own packages, again for their sources.
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ && /debian/ && !/security/ {
             sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done >/etc/apt/sources.list.d/kamar-web-src.sources
    if [[ ! -s /etc/apt/sources.list.d/kamar-web-src.sources ]]; then
      sed -n 's/^deb \(.*debian\/\? .*\)$/deb-src \1/p' /etc/apt/sources.list | grep -v security \
        >/etc/apt/sources.list.d/kamar-web-src.list || true
      rm -f /etc/apt/sources.list.d/kamar-web-src.sources
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if ((${#missing[@]})); then apt-get install -y -qq --no-install-recommends "${missing[@]}"; fi
fi

source scripts/web_libs.sh
web_libs

build=build-web
site=$build/site
start=$SECONDS
mkdir -p "$build"
emcmake cmake -S . -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release -DKAMAR_WEB_PREFIX="$web_prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >"$build/cmake.log" 2>&1 ||
  { cat "$build/cmake.log" >&2; exit 1; }
cmake --build "$build/cmake" -j"${KAMAR_JOBS:-$(nproc)}" --target kamar
mkdir -p "$site/text"
cp "$build/cmake/kamar.js" "$build/cmake/kamar.wasm" "$build/cmake/kamar.data" "$site/"
cp app/web/index.html "$site/index.html"
cp assets/icon/kamar_256.png "$site/icon.png"
cp assets/text/web_page.txt "$site/text/"
echo "web.sh: the site is in $site ($(du -sh "$site" | cut -f1), built in $((SECONDS - start)) s)"

case $mode in
  build) ;;
  test) exec bash tests/web/run.sh "$here/$site" ;;
  serve)
    port=${KAMAR_WEB_PORT:-8020}
    echo "web.sh: serving Kamar at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
esac
