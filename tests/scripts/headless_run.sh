#!/usr/bin/env bash
# Runs the real program headless and reads its trace and saved store.
# Usage: headless_run.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"

# --- first run on an empty folder: splash, the six defaults in order, the menu at 5 s ---
"$kamar" --headless --data-dir "$work/d" --max-seconds 6 --trace "$work/t1.jsonl" || fail "first run exited $?"
$py - "$work/t1.jsonl" <<'PY' || fail "first run trace"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
assert ev[0]["ev"] == "scene" and ev[0]["name"] == "splash_screen", ev[0]
writes = [(e["key"], e["value"]) for e in ev if e["ev"] == "store" and e["scene"] == "splash_screen"]
assert writes == [("id_player", "asd"), ("id_bahasa", 0), ("sudah_tamat", 0), ("sudah_rating", 0),
                  ("lanjut", 0), ("mouse_sensitivity", 25)], writes
scenes = [e for e in ev if e["ev"] == "scene"]
menu = [e for e in scenes if e["name"] == "scene_menu_utama"]
assert len(menu) == 1, scenes
assert menu[0]["f"] - scenes[0]["f"] == 300, (scenes[0], menu[0])
assert abs(menu[0]["t"] - scenes[0]["t"] - 5.0) < 1e-6, menu[0]
assert any(e["ev"] == "time_scale" and e["value"] == 1 for e in ev)
PY

# --- a second run on the same folder: the splash writes nothing (the menu marks its cursor) ---
"$kamar" --headless --data-dir "$work/d" --max-seconds 6 --trace "$work/t2.jsonl" || fail "second run exited $?"
grep '"ev":"store"' "$work/t2.jsonl" | grep -q '"scene":"splash_screen"' && fail "the second run's splash wrote to the store"
grep -q '"name":"scene_menu_utama"' "$work/t2.jsonl" || fail "the second run did not reach the menu"

# --- a store replaced by garbage: set aside, defaults written, the log says so ---
head -c 3000 /dev/urandom > "$work/d/kamar.sqlite"
rm -f "$work/d/kamar.sqlite-wal" "$work/d/kamar.sqlite-shm"
"$kamar" --headless --data-dir "$work/d" --max-seconds 1 --trace "$work/t3.jsonl" 2> "$work/err3" \
  || fail "the run with a damaged store exited $?"
ls "$work/d" | grep -q 'kamar.sqlite.damaged-' || fail "the damaged store was not kept aside"
grep -q 'damaged' "$work/err3" || fail "stderr does not say the store was damaged"
grep '"ev":"log"' "$work/t3.jsonl" | grep -q 'damaged' || fail "the trace log does not say the store was damaged"
[ "$(grep '"ev":"store"' "$work/t3.jsonl" | grep -c '"scene":"splash_screen"')" -eq 6 ] \
  || fail "the defaults were not written again"

# --- a data folder that cannot be made: runs on with a memory store, says so once ---
touch "$work/plain-file"
"$kamar" --headless --data-dir "$work/plain-file/saves" --max-seconds 1 2> "$work/err4" \
  || fail "the run with an unusable data folder exited $?"
[ "$(grep -c 'saved store' "$work/err4")" -eq 1 ] || fail "expected one line about the store: $(cat "$work/err4")"

# --- bad flags: one line and a non-zero status ---
for args in "--bogus" "--fps" "--fps 0" "--device tv" "--max-seconds x" "--scene nowhere --headless"; do
  set +e
  # shellcheck disable=SC2086
  "$kamar" $args > "$work/out" 2> "$work/err"
  status=$?
  set -e
  [ $status -ne 0 ] || fail "'$args' exited 0"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "'$args' printed more than one line: $(cat "$work/err")"
done

# --- no display: one line that points at --headless ---
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$kamar" --data-dir "$work/d" --max-seconds 1 2> "$work/err5"
status=$?
set -e
[ $status -ne 0 ] || fail "no display but exit 0"
grep -q -- '--headless' "$work/err5" || fail "the no-display message does not point at --headless: $(cat "$work/err5")"

"$kamar" --help | grep -q -- '--data-dir' || fail "--help does not list --data-dir"
"$kamar" --version | grep -q '^kamar ' || fail "--version"
echo "headless runs: ok"
