#!/usr/bin/env bash
# Reduced flashes on the pixels of a window run: the story plays itself in a small window with
# a fixed step, every frame through each bomb light and the white flash is taken, and the mean
# luminance of the frames changes by more than a tenth at most three times in any second; the
# white flash comes up over at least half a second and no brighter than half white over the
# room. The brightness option on the lit room: 50 draws exactly what the game draws without the
# option, 0 and 100 darken and brighten the room but leave the interface as it is. A headless run
# of the same story tells the moments first: with a fixed step both play it frame for frame.
# Usage: flash_picture.sh path/to/kamar     (KAMAR_LONG_WINDOW_RUNS=skip leaves it out, as the
# sanitizer suite does)
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/options_store.bash"
if [[ "${KAMAR_LONG_WINDOW_RUNS:-}" == skip ]]; then
  echo "skipped (KAMAR_LONG_WINDOW_RUNS=skip)"
  exit 0
fi
here=$(dirname "$0")
export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fps=30  # twice the bomb light's flicker, and more


# --- the bomb lights and the white flash, with reduced flashes ---
options_store "$work/plan" reduce_flashes=1
options_store "$work/win" reduce_flashes=1
"$kamar" --headless --fps $fps --autoplay --seed 3 --data-dir "$work/plan" --trace "$work/plan.jsonl" >/dev/null 2>&1 \
  || fail "the headless run did not play the story"
mkdir "$work/frames"
$py - "$work/plan.jsonl" "$work/frames" > "$work/shots" <<'PY' || fail "no bomb lights in the story"
import json, sys
flashes = [json.loads(l)["t"] for l in open(sys.argv[1]) if '"obj":"anim_cc_cahaya","param":"aksi","value":1' in l]
if len(flashes) != 4:
    sys.exit(f"the story's bomb lights: {flashes}")
fps = 30
# From a moment before each light to well after it dies away (the last one's white stays).
for t in flashes:
    for i in range(-6, 75):
        at = t + i / fps
        print("--screenshot")
        print(f"{at:.4f}:{sys.argv[2]}/f-{at:.4f}.png")
print("--max-seconds")
print(f"{flashes[-1] + 2.6:.3f}")
print(f"{flashes[-1]:.4f}", file=open(sys.argv[2] + "/../white_at", "w"))
PY
mapfile -t shots < "$work/shots"
# Cut short after the last frame: only a missing frame fails the run.
timeout 600 "$kamar" --fixed-step --fps $fps --autoplay --seed 3 --window 320x180 --data-dir "$work/win" "${shots[@]}" \
  >/dev/null 2>"$work/win.err" || true
for shot in "${shots[@]}"; do
  [[ "$shot" == *.png ]] || continue
  [[ -f "${shot#*:}" ]] || fail "no frame ${shot#*:}: $(tail -3 "$work/win.err")"
done
$py "$here/flash_limit.py" frames "$work"/frames/*.png --limit 3 > "$work/limit.out" 2>&1 \
  || fail "reduced flashes, on the pixels: $(grep -v luminance "$work/limit.out")"
grep -v luminance "$work/limit.out"
# The white flash: half white over the room at most (the room itself, lit by a bomb, is at
# most what its brightest frame was), and from the room to its top in half a second or more.
$py - "$here" "$work/frames" "$(cat "$work/white_at")" <<'PY' || fail "the white flash"
import glob, sys
import numpy
from PIL import Image
sys.path.insert(0, sys.argv[1])
import flash_limit
white_at = float(sys.argv[3])
grey = lambda f: float(numpy.asarray(Image.open(f).convert("L"), dtype=numpy.float64).mean() / 255)
frames = sorted(glob.glob(sys.argv[2] + "/*.png"), key=flash_limit.frame_time)
room = [grey(f) for f in frames if flash_limit.frame_time(f) < white_at - 0.5]
white = [(flash_limit.frame_time(f), grey(f)) for f in frames if flash_limit.frame_time(f) >= white_at - 0.2]
before = white[0][1]
top_t, top = max(white, key=lambda s: s[1])
still = max(t for t, v in white if t <= top_t and v <= before + 0.01)
print(f"white flash: from {before:.3f} at {still:.3f} s to {top:.3f} at {top_t:.3f} s; the room's brightest {max(room):.3f}")
assert top <= 0.5 + 0.5 * max(room), f"the white flash comes up to {top:.3f}: more than half white over the room"
assert top_t - still >= 0.5, f"the white flash comes up in {top_t - still:.2f} s"
PY

# --- brightness: the lit room with a keepsake's comment, at 0, the game's own, 50 and 100 ---
lit=$($py - "$work/plan.jsonl" <<'PY'
import json, sys
for l in open(sys.argv[1]):
    if '"mat_lampu_nyala"' in l:
        print("%.4f" % (json.loads(l)["t"] + 3)); break
PY
)
[[ -n "$lit" ]] || fail "the lamp was never lit"
for b in none 0 50 100; do
  if [[ $b == none ]]; then options_store "$work/b-$b"; else options_store "$work/b-$b" brightness=$b; fi
  "$kamar" --fixed-step --fps $fps --autoplay --seed 3 --window 1280x720 --data-dir "$work/b-$b" \
    --screenshot "$lit:$work/b-$b.png" --max-seconds "$($py -c "print($lit + 0.1)")" >/dev/null 2>&1 &
done
wait
$py - "$work" <<'PY' || fail "the brightness"
import sys
import numpy
from PIL import Image
work = sys.argv[1]
pic = {b: numpy.asarray(Image.open(f"{work}/b-{b}.png").convert("RGB"), dtype=numpy.int32) for b in ("none", "0", "50", "100")}
assert (pic["50"] == pic["none"]).all(), "brightness 50 does not draw exactly the game's own picture"
mean = {b: p.mean() for b, p in pic.items()}
print("mean level at brightness 0, 50, 100: %.1f, %.1f, %.1f" % (mean["0"], mean["50"], mean["100"]))
assert mean["0"] < 0.85 * mean["50"] and mean["100"] > 1.2 * mean["50"], mean
# The interface is left alone: the keepsake's comment (yellow letters, which no light of the
# room has) keeps its colour at every brightness, while nearly all the room changes.
text = (pic["50"][..., 0] > 220) & (pic["50"][..., 1] > 215) & (pic["50"][..., 2] < 90)
same = (pic["0"] == pic["50"]).all(axis=2) & (pic["100"] == pic["50"]).all(axis=2)
print(f"kept their colour: {same[text].mean():.0%} of the comment's {text.sum()} pixels, {same[~text].mean():.1%} of the rest")
assert text.sum() > 500, "no comment on screen to compare"
assert same[text].mean() > 0.6, "the brightness changed the interface"
assert same[~text].mean() < 0.1, "the brightness left the room as it was"
PY
echo "flash picture: ok"
