#!/usr/bin/env bash
# --screenshot: a PNG of the window at the asked time; refused without a window; a run that
# ends before the time says so and fails.
source "$(dirname "$0")/lib/common.bash"

if "$kamar" --headless --max-seconds 1 --data-dir "$work/data" --screenshot "0.5:$work/a.png" 2>"$work/err"; then
  echo "headless run with --screenshot should fail"; exit 1
fi
grep -q -- "--screenshot needs a window" "$work/err" || { echo "no clear refusal:"; cat "$work/err"; exit 1; }
[[ ! -e "$work/a.png" ]] || { echo "headless run wrote a screenshot"; exit 1; }

export SDL_VIDEODRIVER=offscreen
# Under the sanitizers the GL driver's allocations show up as unnamed leaks (see tests/CMakeLists.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$kamar" --max-seconds 1 --data-dir "$work/data" --screenshot "0.5:$work/b.png" --screenshot "0.2:$work/c.png"
for f in b c; do
  [[ "$(head -c 8 "$work/$f.png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || { echo "$f.png is no PNG"; exit 1; }
done

if "$kamar" --max-seconds 0.3 --data-dir "$work/data" --screenshot "5:$work/late.png" 2>"$work/err"; then
  echo "a screenshot after the end of the run should fail the run"; exit 1
fi
grep -q "the run ended before" "$work/err" || { echo "no message for the missing screenshot:"; cat "$work/err"; exit 1; }
echo ok
