#!/usr/bin/env bash
# Plays the whole story many times in one headless process and checks that memory does not
# grow from round to round (the autoplay logs its resident memory after each round).
# Usage: soak.sh path/to/kamar      (KAMAR_SOAK_ROUNDS sets the rounds, default 50)
source "$(dirname "$0")/lib/common.bash"
rounds=${KAMAR_SOAK_ROUNDS:-50}
"$kamar" --headless --autoplay --rounds "$rounds" --data-dir "$work/d" --trace "$work/t.jsonl" \
  || { echo "FAIL: the soak run exited $?" >&2; exit 1; }
/usr/bin/python3 - "$work/t.jsonl" "$rounds" "${KAMAR_SOAK_MEMORY:-check}" <<'PY'
import json, re, sys
trace, rounds, memory = sys.argv[1], int(sys.argv[2]), sys.argv[3]
mb = []
for line in open(trace):
    e = json.loads(line)
    if e["ev"] == "log":
        m = re.match(r"autoplay: round (\d+) of \d+ over; resident memory ([\d.]+) MB", e["value"])
        if m:
            mb.append(float(m.group(2)))
assert len(mb) == rounds, f"{len(mb)} of {rounds} rounds finished"
if memory == "check" and rounds >= 10:
    # The first rounds fill caches (clips, textures, fonts); after that nothing may pile up.
    settled = mb[4]
    assert mb[-1] - settled <= 4.0, f"memory grew from {settled} MB after round 5 to {mb[-1]} MB after round {rounds}"
print(f"soak: {rounds} rounds, resident memory {mb[0]:.1f} MB after the first, {mb[-1]:.1f} MB after the last")
PY
