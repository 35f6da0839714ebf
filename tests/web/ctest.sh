#!/usr/bin/env bash
# The browser tests as one ctest: where the browser build's libraries are built (./web.sh builds
# them once into their cache, about 6 minutes on 15 cores and 15 on 2), builds the game for the
# browser and plays it in headless Chromium (./web.sh --test). Elsewhere, a fresh CI machine
# among them, it skips and says why: building the libraries there would not fit CI's time.
# KAMAR_WEB_TESTS=skip skips it too (the sanitizer suite: the browser build has no sanitizers).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
skip() {
  echo "web.browser: skipped: $*"
  exit 77
}
[[ ${KAMAR_WEB_TESTS:-} == skip ]] && skip "KAMAR_WEB_TESTS=skip"
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    skip "$p is not installed (./web.sh --build-only installs it and builds the libraries)"
done
source "$repo/scripts/web_libs.sh"
web_libs_built || skip "the browser build's libraries are not all in $web_cache (./web.sh --build-only builds them)"
exec "$repo/web.sh" --test
