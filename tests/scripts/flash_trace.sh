#!/usr/bin/env bash
# The player's photosensitivity options on the whole story's trace, headless: with reduced
# flashes no light changes its brightness by more than a tenth more than three times in any
# second, and the white flash comes up over at least half a second to at most half; with the
# shake off the camera on screen keeps its place through the shake at "STOP !". The game's own
# settings show what the checks catch: the bomb light's flicker and the shaking camera. Then the
# first start's flashing-lights warning: who sees it, and what it saves when.
# Usage: flash_trace.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/options_store.bash"
here=$(dirname "$0")

# story NAME KEY=VALUE...: a first start, the options written into its store, then the story.
story() {
  local name=$1 d="$work/$1"
  shift
  options_store "$d" "$@"
  "$kamar" --headless --autoplay --seed 3 --data-dir "$d" --trace "$work/$name.jsonl" >/dev/null 2>"$work/$name.err" \
    || fail "$name: the story did not play through: $(tail -3 "$work/$name.err")"
}

story plain
story gentle reduce_flashes=1 camera_shake=0

# The game's own bomb light flickers: the check sees it.
if $py "$here/flash_limit.py" trace "$work/plain.jsonl" --limit 3 > "$work/plain.out" 2>&1; then
  fail "the game's own flicker went unseen: $(cat "$work/plain.out")"
fi
expect_in "$work/plain.out" "cahaya_bom: "
$py "$here/flash_limit.py" trace "$work/gentle.jsonl" --limit 3 || fail "reduced flashes still flash"

# story_moments TRACE: the white flash's top and how long it took to get there, and how far the
# camera on screen moved in the second from the shake's sound.
$py - "$work/plain.jsonl" "$work/gentle.jsonl" <<'PY' || fail "the flash or the shake"
import json, math, sys

def moments(path):
    ev = [json.loads(l) for l in open(path)]
    white = [(e["t"], e["intensity"]) for e in ev if e["ev"] == "light" and e["obj"] == "panel_putih"]
    assert white, f"{path}: no white flash"
    top = max(v for _, v in white)
    rise = next(t for t, v in white if v > 0)
    peak = next(t for t, v in white if v >= top - 1e-3)
    shake = [e["t"] for e in ev if e["ev"] == "sound" and e.get("clip") == "suara_stop"]
    assert shake, f"{path}: no shake at STOP"
    poses = [e["pos"] for e in ev if e["ev"] == "pose" and e["obj"] == "camera_cutscene"
             and shake[0] <= e["t"] <= shake[0] + 1.0]
    assert len(poses) >= 2, f"{path}: the camera on screen was not reported through the shake"
    moved = max(math.dist(p, poses[0]) for p in poses)
    return top, peak - rise, moved

plain, gentle = moments(sys.argv[1]), moments(sys.argv[2])
print("white flash top %.3f after %.2f s, camera moved %.2f m (the game's own)" % plain)
print("white flash top %.3f after %.2f s, camera moved %.2f m (reduced flashes, no shake)" % gentle)
assert plain[0] == 1 and plain[1] < 0.15, plain
# A tremble of a few centimetres; the trace gives the place to the millimetre.
assert plain[2] > 0.005, "the game's own shake did not move the camera"
assert gentle[0] <= 0.5, f"the reduced white flash comes up to {gentle[0]}"
assert gentle[1] >= 0.5, f"the reduced white flash comes up in {gentle[1]:.2f} s"
assert gentle[2] < 0.002, f"with the shake off the camera moved {gentle[2]:.3f} m"
PY
# --- the first start's warning: a person's run holds it over the menu and writes nothing for
# it; the autoplay, asked to, taps through it on a phone, and its key comes after the six
# defaults; a store that has seen it shows it no more ---
"$kamar" --headless --data-dir "$work/first" --max-seconds 8 --trace "$work/first.jsonl" || fail "a first start exited $?"
"$kamar" --headless --autoplay --flash-warning on --device handheld --seed 3 --data-dir "$work/tap" \
  --trace "$work/tap.jsonl" >/dev/null 2>&1 || fail "the autoplay did not get through the warning"
"$kamar" --headless --data-dir "$work/tap" --max-seconds 6 --trace "$work/again.jsonl" || fail "a second start exited $?"
$py - "$work/first.jsonl" "$work/tap.jsonl" "$work/again.jsonl" <<'PY' || fail "the warning"
import json, sys
first, tap, again = ([json.loads(l) for l in open(p)] for p in sys.argv[1:])
def warning(ev):
    return [(round(e["t"], 2), e["value"]) for e in ev if e["ev"] == "active" and e["obj"] == "Panel_peringatan_kilat"]
def writes(ev):
    return [e["key"] for e in ev if e["ev"] == "store"]
defaults = ["id_player", "id_bahasa", "sudah_tamat", "sudah_rating", "lanjut", "mouse_sensitivity"]
assert warning(first) == [(5.0, True)], warning(first)
assert "flash_warning_seen" not in writes(first), writes(first)
assert writes(tap)[:6] == defaults, writes(tap)
assert "flash_warning_seen" in writes(tap)[6:], writes(tap)
shown = warning(tap)
assert shown[:2] == [(5.0, True), (shown[1][0], False)] and shown[1][0] > 5.0, shown
assert warning(again) == [(5.0, False)], warning(again)
PY
echo "flash trace: ok"
