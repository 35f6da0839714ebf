#!/usr/bin/env bash
# Every file under assets/ has its row in tools/make_manifest.py, which writes assets/manifest.md
# (what each file is and what uses it). Run the tool after adding an asset.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/assets" "$work/assets"
if ! /usr/bin/python3 "$repo/tools/make_manifest.py" "$work" 2> "$work/err"; then
  echo "manifest: $(cat "$work/err")" >&2
  echo "give the file its row in tools/make_manifest.py and run it (tools/make_assets.sh does)" >&2
  exit 1
fi
echo "manifest: every asset has its row"
