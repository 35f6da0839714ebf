#!/usr/bin/env bash
# What the player sees at the end of the story, judged on the pixels of a window run with a
# fixed step: the last bomb's flash is white, the ending video shows its whole picture fitted to
# the window (compared with the video's own frame, decoded by FFmpeg), the closing messages
# show and fade in, each in turn, and on an upright phone the quiz shows its question and all
# three answers inside the window, and the touch stick beside it is round. A headless run with
# the same set-up tells the moments first: with a fixed step both runs play the same story frame
# for frame.
# Usage: picture.sh path/to/kamar     (KAMAR_LONG_WINDOW_RUNS=skip leaves it out, as the sanitizer
# suite does)
source "$(dirname "$0")/lib/common.bash"
if [[ "${KAMAR_LONG_WINDOW_RUNS:-}" == skip ]]; then
  echo "skipped (KAMAR_LONG_WINDOW_RUNS=skip)"
  exit 0
fi
command -v ffmpeg >/dev/null || fail "ffmpeg is missing (scripts/setup.sh --tests installs it)"
video=$(dirname "$0")/../../assets/video/videoPlayer.webm
[[ -f "$video" ]] || fail "no ending video at $video"
export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fps=24  # one picture of the video a frame

# run NAME ARGS...: the headless run, then the window run with the screenshots that
# shots_NAME prints (one "seconds-after-event:event:label" a line).
run() {
  local name=$1
  shift
  "$kamar" --headless --fps $fps --autoplay --seed 3 --data-dir "$work/$name-h" --trace "$work/$name-h.jsonl" "$@" \
    >/dev/null 2>"$work/$name-h.err" || fail "headless $name run: $(tail -3 "$work/$name-h.err")"
  "$py" - "$work/$name-h.jsonl" "$work/$name" > "$work/$name.args" <<'PY' || fail "no moments for $name"
import json, sys
events = {"quiz": ('"obj":"Panel_pilihan_jawaban","value":true'), "flash": ('"obj":"panel_putih","value":true'),
          "video": ('"op":"play","clip":"videoPlayer"'), "messages": ('"obj":"Panel_game_over_pesan","value":true')}
at = {}
for line in open(sys.argv[1]):
    for k, pattern in events.items():
        if k not in at and pattern in line:
            at[k] = json.loads(line)["t"]
missing = [k for k in events if k not in at]
if missing:
    sys.exit(f"the headless run never showed {missing}")
shots = {"flash": [0.3], "video": [6.0, 15.0], "quiz": [0.6],
         "messages": [0.15, 0.75, 3.0, 10.15, 13.0]}
args = []
for k, offsets in shots.items():
    for d in offsets:
        args += ["--screenshot", f"{at[k] + d:.3f}:{sys.argv[2]}-{k}-{d}.png"]
args += ["--max-seconds", f"{at['messages'] + 13.5:.3f}"]
print("\n".join(args))
print(f"video_at={at['video']}", file=open(sys.argv[2] + ".at", "w"))
PY
  mapfile -t shots < "$work/$name.args"
  # The story is cut short after the last screenshot, so the run does not end as the autoplay
  # wants it to: only a missing picture fails it.
  timeout 850 "$kamar" --fixed-step --fps $fps --autoplay --seed 3 --data-dir "$work/$name-w" "$@" "${shots[@]}" \
    >/dev/null 2>"$work/$name-w.err" || true
  for shot in "${shots[@]}"; do
    [[ "$shot" == *.png ]] || continue
    [[ -f "${shot#*:}" ]] || fail "window $name run: no ${shot#*:}: $(tail -3 "$work/$name-w.err")"
  done
}

run wide --window 960x540 --lang 0 &
wide=$!
run phone --window 720x1560 --device handheld --lang 2 &
phone=$!
wait $wide || fail "the wide run failed"
wait $phone || fail "the phone run failed"

# The video's own frames at the moments of the screenshots (and one either side).
for name in wide phone; do
  source "$work/$name.at"
  for d in 6.0 15.0; do
    for k in -1 0 1; do
      t=$("$py" -c "print(max(0.0, $d + $k / 24))")
      ffmpeg -v error -y -ss "$t" -i "$video" -frames:v 1 "$work/$name-frame-$d-$k.png" || fail "ffmpeg could not decode $video at $t s"
    done
  done
done

"$py" - "$work" <<'PY'
import sys
import numpy as np
from PIL import Image

work = sys.argv[1]
problems = []

def load(name):
    return np.asarray(Image.open(f"{work}/{name}.png").convert("RGB")).astype(np.float32)

def luma(a):
    return a @ np.array([0.299, 0.587, 0.114], np.float32)

for name in ("wide", "phone"):
    # The white flash of the last bomb: the whole window white.
    flash = load(f"{name}-flash-0.3")
    if flash.min() < 245:
        problems.append(f"{name}: the flash is not white: min {flash.min():.0f}, mean {flash.mean():.1f}")

    # The video: the whole frame, fitted to the window's width (both windows are 16:9 or
    # taller), its middle at the window's middle; bars above and below are dark.
    for d in ("6.0", "15.0"):
        shot = load(f"{name}-video-{d}")
        h, w = shot.shape[:2]
        band = round(w * 9 / 16)
        top = (h - band) // 2
        picture = shot[top + 2 : top + band - 2, 2 : w - 2]
        best = None
        for k in (-1, 0, 1):
            frame = Image.open(f"{work}/{name}-frame-{d}-{k}.png").convert("RGB").resize((w, band), Image.BILINEAR)
            f = np.asarray(frame).astype(np.float32)[2 : band - 2, 2 : w - 2]
            # Under the subtitles' frame the picture is covered on purpose: leave out its foot.
            rows = slice(0, int(f.shape[0] * 0.8))
            err = np.abs(picture[rows] - f[rows]).mean()
            best = err if best is None else min(best, err)
        if best > 6:
            problems.append(f"{name}: the video at {d} s is not the video's whole frame: mean difference {best:.1f}")
        if name == "phone":
            # Above the picture: nothing but the dark of the view (and the pause button in the corner).
            above = shot[h // 10 : top - 4, : w // 2]
            if above.max() > 40:
                problems.append(f"{name}: the bars above the video are not dark: max {above.max():.0f}")

    # The closing messages: dim as each comes, then full; the second one fades in as well.
    def ink(d):
        a = luma(load(f"{name}-messages-{d}"))
        h, w = a.shape
        return a[h // 4 : 3 * h // 4].max(), a
    dim1, _ = ink("0.15")
    mid1, _ = ink("0.75")
    full1, img1 = ink("3.0")
    dim2, _ = ink("10.15")
    full2, img2 = ink("13.0")
    if not (dim1 < 90 and 60 < mid1 < 225 and full1 > 235):
        problems.append(f"{name}: the first message does not fade in: {dim1:.0f}, {mid1:.0f}, {full1:.0f}")
    if not (dim2 < 90 and full2 > 235):
        problems.append(f"{name}: the second message does not fade in: {dim2:.0f}, {full2:.0f}")
    for img, which in ((img1, "first"), (img2, "second")):
        lit = img > 128
        if lit.sum() < 500:
            problems.append(f"{name}: the {which} message hardly shows: {lit.sum()} lit pixels")
        if lit[:, :3].any() or lit[:, -3:].any():
            problems.append(f"{name}: the {which} message runs off the window's side")

# On the upright phone the quiz: its question, the three answers and the buttons' row, each a
# line of bright text, none running off the window's sides.
quiz = luma(load("phone-quiz-0.6"))
h, w = quiz.shape
s = w / 1080  # the upright canvas is 1080 reference pixels across; the quiz box spans 960 to 1720 up
lit = quiz[max(0, int(h - 1725 * s)) : int(h - 955 * s)] > 200
rows = lit.sum(axis=1) > 2
lines, inside = [], False
for y, on in enumerate(rows):
    if on and not inside:
        lines.append(y)
    inside = on
if len(lines) < 5:
    problems.append(f"phone: the quiz shows {len(lines)} lines of text, not the question, three answers and the buttons")
if lit[:, :3].any() or lit[:, -3:].any():
    problems.append("phone: quiz text runs off the window's side")

# Beside the quiz, the touch stick at the bottom left: a bright ring with nothing drawn in the
# corners of its square (the upright canvas puts its middle 200 and 220 reference pixels in).
cx, cy, r = 200 * s, h - 220 * s, 150 * s
def at(dx, dy):
    return quiz[int(round(cy + dy)), int(round(cx + dx))]
rim = np.mean([at(0.925 * r * np.cos(a), 0.925 * r * np.sin(a)) for a in np.linspace(0, 2 * np.pi, 64, endpoint=False)])
corners = np.mean([at(sx * 0.92 * r, sy * 0.92 * r) for sx in (-1, 1) for sy in (-1, 1)])
beside = np.mean([at(sx * 0.92 * r, sy * 1.15 * r) for sx in (-1, 1) for sy in (-1, 1)])
if not (rim - corners > 30 and abs(corners - beside) < 15):
    problems.append(f"phone: the touch stick is not a ring: rim {rim:.0f}, its square's corners {corners:.0f}, "
                    f"beside them {beside:.0f}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
echo ok
