#!/usr/bin/env bash
# --screenshot: a PNG of the window at the asked time; refused without a window; a run that
# ends before the time says so and fails.
set -euo pipefail
kamar="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if "$kamar" --headless --max-seconds 1 --data-dir "$dir/data" --screenshot "0.5:$dir/a.png" 2>"$dir/err"; then
  echo "headless run with --screenshot should fail"; exit 1
fi
grep -q -- "--screenshot needs a window" "$dir/err" || { echo "no clear refusal:"; cat "$dir/err"; exit 1; }
[[ ! -e "$dir/a.png" ]] || { echo "headless run wrote a screenshot"; exit 1; }

export SDL_VIDEODRIVER=offscreen
# Under the sanitizers the GL driver's allocations show up as unnamed leaks (see tests/CMakeLists.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$kamar" --max-seconds 1 --data-dir "$dir/data" --screenshot "0.5:$dir/b.png" --screenshot "0.2:$dir/c.png"
for f in b c; do
  [[ "$(head -c 8 "$dir/$f.png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || { echo "$f.png is no PNG"; exit 1; }
done

if "$kamar" --max-seconds 0.3 --data-dir "$dir/data" --screenshot "5:$dir/late.png" 2>"$dir/err"; then
  echo "a screenshot after the end of the run should fail the run"; exit 1
fi
grep -q "the run ended before" "$dir/err" || { echo "no message for the missing screenshot:"; cat "$dir/err"; exit 1; }
echo ok
