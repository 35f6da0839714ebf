# A player's store made by a first start, with options written into it as the settings panel
# would have saved them. Source it after common.bash.
#   options_store DIR KEY=VALUE...
options_store() {
  local d=$1
  shift
  "$kamar" --headless --data-dir "$d" --max-seconds 0.2 >/dev/null 2>&1 || fail "a first start in $d failed"
  $py - "$d/kamar.sqlite" "$@" <<'PY' || fail "could not write the options into $d"
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
for kv in sys.argv[2:]:
    k, v = kv.split("=")
    con.execute("INSERT OR REPLACE INTO entries VALUES (?, ?)", (k, int(v)))
con.commit()
PY
}
