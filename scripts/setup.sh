#!/usr/bin/env bash
# Installs the Debian packages the build needs (when run as root) and configures the build tree.
# Usage: scripts/setup.sh [--tests]   (sourced by play.sh and test.sh)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libstb-dev
  libopenal-dev libsndfile1-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  libbullet-dev libsqlite3-dev libtinygltf-dev
  fonts-dejavu-core
)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 python3-numpy python3-pil ffmpeg
  libgl1-mesa-dri libegl-mesa0 desktop-file-utils appstream
  clang libclang-rt-14-dev)  # clang and libFuzzer for the fuzz harnesses (tests/fuzz/)

want=("${packages[@]}")
if [[ "${1:-}" == "--tests" ]]; then want+=("${test_packages[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
