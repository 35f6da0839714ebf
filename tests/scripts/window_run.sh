#!/usr/bin/env bash
# Runs the real program in a window on a virtual display: it draws the splash, moves on to the
# menu, and closes cleanly when asked to (SIGTERM ends the game in order).
# Usage: window_run.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup.sh --tests installs it)"
# Under the sanitizers: the GL driver's own allocations show up as leaks from a module it has
# unloaded by then, with no name to suppress them by. Leaks are checked on the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cat > "$work/inner.sh" <<INNER
set -u
"$kamar" --data-dir "$work/d" --trace "$work/t.jsonl" 2> "$work/err" &
pid=\$!
# Wait for the menu (the splash waits 5 s), then ask the window to close.
for _ in \$(seq 1 200); do
  grep -q '"name":"scene_menu_utama"' "$work/t.jsonl" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill -TERM \$pid
wait \$pid
echo \$? > "$work/status"
INNER
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/inner.sh" || fail "xvfb-run failed"
[ "$(cat "$work/status")" = 0 ] || fail "the game did not close cleanly: status $(cat "$work/status"); $(cat "$work/err")"
# The saved store is closed in order before the window and the libraries are left to the
# system: SQLite folds its log into the file and removes it as the last connection closes.
[ -s "$work/d/kamar.sqlite" ] || fail "no saved store after the window run"
[ ! -e "$work/d/kamar.sqlite-wal" ] || fail "the saved store was left open: its log is still there"
grep -q '"ev":"quit"' "$work/t.jsonl" || fail "the trace has no quit"
grep -q '"name":"splash_screen"' "$work/t.jsonl" || fail "no splash in the window run"
grep -q '"name":"scene_menu_utama"' "$work/t.jsonl" || fail "the window run never reached the menu"
# Frames are paced to 60 a second, not as many as the machine can draw (a slow software GL may
# draw fewer).
/usr/bin/python3 - "$work/t.jsonl" <<'PY' || fail "frame pacing"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
menu = next(e for e in ev if e["ev"] == "scene" and e["name"] == "scene_menu_utama")
rate = menu["f"] / menu["t"]
assert 10 <= rate <= 66, f"{rate:.1f} frames a second"
PY
echo "window run: ok"
