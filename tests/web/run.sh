#!/usr/bin/env bash
# Runs the browser tests on a built site: installs puppeteer-core from the npm registry (the
# version package-lock.json pins, without a browser of its own) and drives Debian's chromium.
#   tests/web/run.sh [SITE]   (default: build-web/site; web.sh --test builds it first)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="${1:-$here/../../build-web/site}"
if [[ ! -d $here/node_modules/puppeteer-core ]]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
KAMAR_WEB_SITE="$(cd "$site" && pwd)" exec node --test "$here/kamar_web.test.mjs"
