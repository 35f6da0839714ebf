#!/usr/bin/env bash
# The room as the player sees it, on the pixels of a window run: the dark room reads as a room
# at night, not as a black screen, when it opens and when Daddy shows up at the door; once he
# has lit the lamp it is a warmly lit room, clearly brighter than the dark one. The moments come
# from the story's own trace (the scene's start, Daddy shown, the lamp's lit shade), so that the
# screenshots fall where they should however the story's timing changes.
source "$(dirname "$0")/lib/common.bash"

export SDL_VIDEODRIVER=offscreen
# Under the sanitizers the GL driver's allocations show up as unnamed leaks (see tests/CMakeLists.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# When things happen, from a headless run of the same story.
"$kamar" --headless --autoplay --lang 0 --seed 1 --data-dir "$work/d1" --trace "$work/plan.jsonl" >/dev/null
read -r start door lamp < <($py - "$work/plan.jsonl" <<'PY'
import json, sys
start = door = lamp = None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["ev"] == "scene" and e["name"] == "scene_game_utama" and start is None: start = e["t"]
    if e["ev"] == "active" and e.get("obj") == "ayah" and e["value"] and door is None: door = e["t"]
    if e["ev"] == "material" and e.get("obj") == "mesh_lampu" and e["value"] == "mat_lampu_nyala" and lamp is None: lamp = e["t"]
if None in (start, door, lamp): sys.exit("the story did not reach the lamp: scene %s, Daddy %s, lamp %s" % (start, door, lamp))
print(start, door, lamp)
PY
)
# The room after the opening's black panel has faded; Daddy at the door a moment after he
# shows; the lit room twice, as the player looks round it.
shots=$($py -c "
s, d, l = $start, $door, $lamp
print(' '.join('%.3f:$work/%s.png' % (t, n) for t, n in [(s + 6, 'dark'), (d + 1, 'door'), (l + 8, 'lit_1'), (l + 16, 'lit_2')]))")
args=()
for s in $shots; do args+=(--screenshot "$s"); done
# Stopped once the last picture is taken: the autoplay then says it did not finish the story.
if "$kamar" --fixed-step --autoplay --lang 0 --seed 1 --window 640x360 --data-dir "$work/d2" --trace "$work/run.jsonl" \
  --max-seconds "$($py -c "print($lamp + 17)")" "${args[@]}" >/dev/null 2>"$work/err"; then
  fail "the autoplay should not have finished the story in $lamp + 17 s"
fi
expect_in "$work/err" "did not get back to the menu"

$py - "$work" "$lamp" <<'PY'
import json, os, subprocess, sys
work, lamp = sys.argv[1], float(sys.argv[2])
# The window run follows the same story as the headless one.
lit = [json.loads(l)["t"] for l in open(os.path.join(work, "run.jsonl")) if '"mat_lampu_nyala"' in l]
if not lit or abs(lit[0] - lamp) > 0.5:
    sys.exit("the window run lit the lamp at %s, the headless run at %.3f" % (lit[:1], lamp))

def grey(name):
    """Mean and median brightness (0 to 255) of a screenshot."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", os.path.join(work, name + ".png"), "-f", "rawvideo",
                          "-pix_fmt", "gray", "-"], check=True, capture_output=True).stdout
    counts = [raw.count(bytes([v])) for v in range(256)]
    acc, median = 0, 0
    for v, c in enumerate(counts):
        acc += c
        if acc >= len(raw) / 2:
            median = v
            break
    return sum(raw) / len(raw), median

seen = {n: grey(n) for n in ("dark", "door", "lit_1", "lit_2")}
for n, (mean, median) in seen.items():
    print("%-6s mean %5.1f  median %3d" % (n, mean, median))
faults = []
for n, low, high in [("dark", 22, 55), ("door", 18, 55), ("lit_1", 42, 110), ("lit_2", 42, 110)]:
    mean, median = seen[n]
    if not low <= mean <= high:
        faults.append("%s: mean brightness %.1f, wanted %d to %d" % (n, mean, low, high))
for n in ("dark", "door"):
    if seen[n][1] < 16:
        faults.append("%s: half the picture is darker than %d: a black screen, not a night" % (n, seen[n][1]))
for n in ("lit_1", "lit_2"):
    if seen[n][0] < 1.5 * seen["dark"][0]:
        faults.append("%s: the lit room (%.1f) is not clearly brighter than the dark one (%.1f)" % (n, seen[n][0], seen["dark"][0]))
if faults:
    sys.exit("\n".join(faults))
print("ok")
PY
