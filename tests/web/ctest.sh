#!/usr/bin/env bash
# The browser tests as one ctest: builds the browser build (./web.sh --test, which also builds
# its libraries into their cache when they are missing) and plays it in headless Chromium.
# KAMAR_WEB_TESTS=skip (the sanitizer suite: nothing of the browser build is sanitized) or a
# machine that cannot install emscripten and chromium skips it, and says so.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
skip() {
  echo "web.browser: skipped: $*"
  exit 77
}
[[ ${KAMAR_WEB_TESTS:-} == skip ]] && skip "KAMAR_WEB_TESTS=skip"
if [[ $(id -u) -ne 0 ]]; then
  for p in emscripten chromium; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      skip "$p is not installed and this is not root (./web.sh says what to install)"
  done
fi
exec "$repo/web.sh" --test
