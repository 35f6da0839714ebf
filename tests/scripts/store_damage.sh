#!/usr/bin/env bash
# Starts the game on damaged saved stores: cut short, random bytes, another program's schema,
# an empty file. Each time it must start from the defaults and keep the damaged file aside.
# Usage: store_damage.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"

# A real store with the player's settings in it, to damage in different ways.
"$kamar" --headless --data-dir "$work/good" --max-seconds 1 >/dev/null 2>&1 || fail "could not make a store"
$py - "$work/good/kamar.sqlite" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.execute("UPDATE entries SET value = 2 WHERE key = 'id_bahasa'")
for i in range(300):
    con.execute("INSERT OR REPLACE INTO entries VALUES (?, ?)", (f"filler{i}", "x" * 200))
con.commit()
con.execute("PRAGMA wal_checkpoint(TRUNCATE)")
con.close()
PY

damage() {  # name, then a command that damages $f
  local name=$1 d="$work/$1"
  shift
  cp -r "$work/good" "$d"
  rm -f "$d/kamar.sqlite-wal" "$d/kamar.sqlite-shm"
  f="$d/kamar.sqlite" eval "$*"
  "$kamar" --headless --data-dir "$d" --max-seconds 1 --trace "$d.jsonl" 2> "$d.err" || fail "$name: exited $?"
  grep -q 'damaged' "$d.err" || fail "$name: nothing said about the damaged store: $(cat "$d.err")"
  ls "$d" | grep -q '^kamar.sqlite.damaged-' || fail "$name: the damaged file was not kept aside"
  grep '"ev":"store"' "$d.jsonl" | grep -q '"key":"id_bahasa","value":0' || fail "$name: the defaults were not written"
}

damage truncated   'truncate -s 5000 "$f"'
damage random      'head -c 8192 /dev/urandom > "$f"'
damage zero_length ': > "$f"'
damage header_only 'head -c 100 "$work/good/kamar.sqlite" > "$f"'
damage foreign     'rm "$f"; '"$py"' -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(\"CREATE TABLE scores(a,b)\"); c.commit()" "$f"'
damage old_schema  "$py"' -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(\"PRAGMA user_version=7\"); c.commit()" "$f"'
echo "damaged stores: ok"
