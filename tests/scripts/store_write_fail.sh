#!/usr/bin/env bash
# Plays the whole story on a disk that fills up or fails part way, and on a disk that heals.
# Each time: one line on stderr, a store_error trace event for every write that was not kept
# (none of them reported as a store event), the notice in the saved language in the menu and
# the pause panel, and the file afterwards holds exactly what the trace says was written.
# The disk is a small tmpfs where one can be mounted, and a preloaded write error everywhere.
# Usage: store_write_fail.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
lib=${KAMAR_FAIL_WRITES_LIB:?the test needs the write-failing library}
# The library only passes calls on; the sanitizers' runtime need not come first for it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# check NAME LANG WANT_NOTICE HEALED: the run's trace, stderr and store against each other.
check() {
  local name=$1 lang=$2 notice=$3 healed=$4 d="$work/$1"
  $py - "$d/kamar.sqlite" "$d.jsonl" "$d.err" "$notice" "$healed" "$d.before" <<'PY' || fail "$name"
import json, os, sqlite3, sys
db, trace, err, notice, healed, before = sys.argv[1:7]
healed = healed == "yes"
events = [json.loads(l) for l in open(trace)]
said = [l for l in open(err) if "saved store" in l]
assert len(said) == 1, f"expected one line about the store on stderr, got {said}"
assert "cannot write" in said[0], said[0]
errors = [e for e in events if e["ev"] == "store_error"]
assert errors, "no store_error event"
# In the saved language: English until the player picks another in the menu.
assert errors[-1]["value"] == notice, {e["value"] for e in errors}
shown = [e for e in events if e["ev"] == "text" and e["obj"] == "Text_store_notice" and e["scene"] == "scene_game_utama"]
assert shown and all(e["value"] == notice for e in shown), shown[:2]
plates = {}
for e in events:
    if e["ev"] == "active" and e["obj"] == "panel_store_notice":
        plates.setdefault(e["scene"], []).append(e["value"])
assert True in plates.get("scene_game_utama", []), "the pause panel never carried the notice"
if not healed:
    assert True in plates.get("scene_menu_utama", []), "the menu never showed the notice"
# What the trace says was written, in order, is what the file holds.
expected = json.load(open(before)) if os.path.exists(before) else {}
for e in events:
    if e["ev"] == "store":
        if e.get("op") == "delete_all":
            expected.clear()
        else:
            expected[e["key"]] = e["value"]
con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
on_disk = dict(con.execute("SELECT key, value FROM entries"))
assert on_disk == expected, f"the trace and the file disagree: {expected} vs {on_disk}"
finished = on_disk.get("sudah_tamat") == 1
if healed:
    # Every write was kept in the end: the store events cover every store_error.
    lost = [e for e in errors if not any(s["ev"] == "store" and s["t"] >= e["t"] for s in events)]
    assert finished and not lost, f"writes lost after the disk healed: {len(lost)}"
    assert plates["scene_menu_utama"][-1] is False, "the notice stayed after the disk healed"
else:
    assert not finished, "the finished story was saved on a failing disk?"
print(f"{len(errors)} writes refused and told, {len(expected)} keys on disk as the trace says")
PY
}

# snapshot DIR: what the store in DIR holds now, for check.
snapshot() {
  $py -c 'import json, sqlite3, sys; print(json.dumps(dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM entries"))))' \
    "$1/kamar.sqlite" > "$1.before"
}

# run NAME LANG ENV...: the whole story with the autoplay, from no store at all.
run() {
  local name=$1 lang=$2 d="$work/$1"
  shift 2
  env "$@" "$kamar" --headless --autoplay --lang "$lang" --data-dir "$d" --trace "$d.jsonl" 2> "$d.err" \
    || fail "$name: exited $?: $(cat "$d.err")"
}

en_full="Your progress cannot be saved: the disk is full."
id_full="Progres kamu tidak bisa disimpan: disk penuh."
pt_failed="Seu progresso não pode ser salvo: o disco se recusou a gravar."

# A disk full from the first write of the story on, in English.
run full_from_start 0 LD_PRELOAD="$lib"
check full_from_start 0 "$en_full" no
# Full part way through the menu, in Indonesian.
run full_mid_menu 1 LD_PRELOAD="$lib" KAMAR_FAIL_WRITES_AFTER=6
check full_mid_menu 1 "$id_full" no
# A disk that fails with an I/O error, in Portuguese.
run io_error 2 LD_PRELOAD="$lib" KAMAR_FAIL_WRITES_ERRNO=5
check io_error 2 "$pt_failed" no
# A disk full when the finished story is written, then room again: the write kept in memory goes
# to disk with the next one (the menu's), and the notice goes away.
run heals 0 LD_PRELOAD="$lib" KAMAR_FAIL_WRITES_AFTER=16 KAMAR_FAIL_WRITES_COUNT=1
check heals 0 "$en_full" yes

# A real full disk: a small tmpfs, filled up once the store is there.
mnt="$work/mnt"
mkdir -p "$mnt"
if mount -t tmpfs -o size=256k tmpfs "$mnt" 2>/dev/null; then
  trap 'umount "$mnt" 2>/dev/null; rm -rf "$work"' EXIT
  d="$mnt/d"
  "$kamar" --headless --data-dir "$d" --max-seconds 1 >/dev/null 2>&1 || fail "tmpfs: could not make a store"
  snapshot "$d" && mv "$d.before" "$work/tmpfs.before"
  dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null || true
  "$kamar" --headless --autoplay --data-dir "$d" --trace "$work/tmpfs.jsonl" 2> "$work/tmpfs.err" \
    || fail "tmpfs: exited $?: $(cat "$work/tmpfs.err")"
  rm -f "$mnt/filler"
  mkdir -p "$work/tmpfs" && cp "$d"/kamar.sqlite* "$work/tmpfs/"
  check tmpfs 0 "$en_full" no
else
  echo "no tmpfs could be mounted here: the preloaded disk full stands in for it"
fi
echo "failing disks: ok"
