#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of a headless run, many times, and checks that
# the store still opens, was never set aside, and holds every write the trace had reported (a
# trace line is written only after its write returned, and flushed at once).
# Usage: kill_run.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"

RANDOM=2020
for round in $(seq 1 30); do
  d="$work/d$round"
  # A few rounds start from a store that already exists, the rest from nothing.
  if (( round % 3 == 0 )) && [ -d "$work/d$((round - 1))" ]; then cp -r "$work/d$((round - 1))" "$d"; fi
  "$kamar" --headless --data-dir "$d" --max-seconds 30 --trace "$work/t$round.jsonl" 2>/dev/null &
  pid=$!
  sleep "0.0$(( RANDOM % 40 ))"
  kill -KILL $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ -f "$d/kamar.sqlite" ] || continue  # killed before the store existed
  $py - "$d/kamar.sqlite" "$work/t$round.jsonl" <<'PY' || fail "round $round"
import json, os, sqlite3, sys
db, trace = sys.argv[1], sys.argv[2]
expected = {}
for line in open(trace) if os.path.exists(trace) else []:
    if not line.endswith("\n"):
        break  # the line the kill cut short
    e = json.loads(line)
    if e["ev"] != "store":
        continue
    if e.get("op") == "delete_all":
        expected.clear()
    else:
        expected[e["key"]] = e["value"]
con = sqlite3.connect(db)
assert con.execute("PRAGMA quick_check").fetchone()[0] == "ok"
# Killed while the file was being made: no table yet, and so no write can have returned.
made = con.execute("SELECT count(*) FROM sqlite_master WHERE name = 'entries'").fetchone()[0]
stored = dict(con.execute("SELECT key, value FROM entries")) if made else {}
for k, v in expected.items():
    assert stored.get(k) == v, f"{k}: traced {v!r}, stored {stored.get(k)!r}"
PY
  # And the game itself opens it without setting anything aside.
  "$kamar" --headless --data-dir "$d" --max-seconds 0.1 2> "$work/err" || fail "round $round: restart exited $?"
  grep -q damaged "$work/err" && fail "round $round: the store was taken for damaged: $(cat "$work/err")"
  ls "$d" | grep -q damaged && fail "round $round: a file was set aside"
done
echo "kill runs: ok"
