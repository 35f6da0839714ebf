#!/usr/bin/env bash
# Measures the game with public tools and prints a Markdown table for the README:
#   - the game scene over the whole story (median and 99th percentile) and a furnished test
#     room, each against an empty frame at 1280x720 on the same window (Google Benchmark),
#   - every frame of the story's scenes in that window: the frames that load a scene, each
#     scene's first frame, and the dearest of all the others,
#   - the time from the program's start to its first frame, and peak memory, against a bare
#     SDL2 + OpenGL program (the floor) run beside it,
#   - the whole story played headless by the autoplay, against the story's own length,
#   - a saved-store read and a durable write (Google Benchmark).
# Each figure is printed beside the one the README's table has now, with the load average.
#   ./bench.sh            every row (the whole story in a window: long)
#   ./bench.sh startup    only start-up, its memory and the headless story (a few minutes)
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh --tests
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKAMAR_TESTS=ON -DKAMAR_SANITIZE=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target kamar kamar_bench kamar_floor_window >/dev/null
export SDL_VIDEODRIVER=offscreen
exec /usr/bin/python3 - build-bench "${1:-all}" <<'PY'
import json, os, platform, statistics, subprocess, sys, tempfile, time

build = sys.argv[1]
only_startup = sys.argv[2] == "startup"
kamar = os.path.join(build, "kamar")
bench = os.path.join(build, "tests", "kamar_bench")
floor = os.path.join(build, "tests", "kamar_floor_window")

def gbench(pattern, repetitions=3):
    args = [bench, f"--benchmark_filter={pattern}", "--benchmark_format=json"]
    if repetitions > 1:
        args += [f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    runs = json.loads(out)["benchmarks"]
    for b in runs:
        if b.get("error_occurred"):
            sys.exit(f"{b['name']}: {b.get('error_message')}")
    return runs if repetitions == 1 else [b for b in runs if b.get("aggregate_name") == "median"]

def run(args):
    """Runs kamar; returns (wall seconds, peak memory of that child in MB, trace lines)."""
    with tempfile.TemporaryDirectory() as d:
        trace = os.path.join(d, "t.jsonl")
        t0 = time.perf_counter()
        child = subprocess.Popen([kamar, "--data-dir", os.path.join(d, "save"), "--trace", trace, "--seed", "1"] + args,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)  # this child's own peak, not the largest so far
        wall = time.perf_counter() - t0
        if status != 0:
            sys.exit(f"kamar {' '.join(args)} failed with status {status}")
        events = [json.loads(l) for l in open(trace)]
    return wall, usage.ru_maxrss / 1024.0, events

def readme_figures():
    """The README's table as it is now: what -> result, for the column of earlier figures."""
    figures, table = {}, False
    for line in open("README.md", encoding="utf-8"):
        if line.startswith("| what | result"):
            table = True
        elif table and line.startswith("|") and not line.startswith("|---"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            figures[cells[0]] = cells[1] + (f" (load {cells[2]})" if len(cells) > 2 else "")
        elif table and not line.startswith("|"):
            break
    return figures

before = readme_figures()
rows = []
def load_average():
    """The machine's load over the last minute, said beside each figure: it is shared."""
    return f"{os.getloadavg()[0]:.0f}"

def add(what, result):
    rows.append((what, result, load_average()))

if not only_startup:
    # One run is the whole story, thousands of frames.
    game = gbench("GameSceneAgainstEmptyFrame", repetitions=1)[0]
    add("game scene over the whole story, median frame", f"{game['game_median_ms']:.2f} ms")
    add("game scene, 99th percentile frame", f"{game['game_p99_ms']:.2f} ms (target under 16.6 ms)")
    add("empty frame (clear and swap), median", f"{game['empty_ms']:.2f} ms")
    add("game scene median / empty", f"{game['ratio']:.2f}x (target at most 4x)")
    add("dearest frame that loads a scene (menu, game, menu again)", f"{game['load_max_ms']:.1f} ms (target at most 150 ms)")
    add("dearest first frame of a scene", f"{game['first_max_ms']:.1f} ms")
    add("dearest frame of all the others, every scene", f"{game['settled_max_ms']:.1f} ms (target at most 33 ms); "
        f"{game['settled_over_33ms']:.0f} frames over 33 ms")
    lit = next(b for b in gbench("GameRoomLampLit") if "/0" in b["name"])
    add("the game's bedroom, lamp lit, median frame", f"{lit['room_ms']:.2f} ms = {lit['ratio']:.2f}x its empty frame, {lit['draw_calls']:.0f} draws")
    room = gbench("RoomAgainstEmptyFrame")[0]
    add("furnished test room, median frame", f"{room['room_ms']:.2f} ms")
    add("room / its empty frame", f"{room['ratio']:.2f}x (target at most 4x)")

def whole_run(args):
    """Runs a program to its end; returns (wall seconds, peak memory in MB)."""
    t0 = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{' '.join(args)} failed with status {status}")
    return time.perf_counter() - t0, usage.ru_maxrss / 1024.0

# Start to first frame, as a whole process against the floor: a bare SDL2 + OpenGL program that
# opens the same window, clears it, shows it and quits. The game is stopped right after its first
# frame, so both runs hold start-up, one frame and the way out.
# The three take turns, so all meet the machine in the same state; the bare window drawing one
# quad shows how much of the gap any first picture costs on a software GL.
# A limit of a microsecond ends the game after exactly its first frame (checked in its trace):
# with a longer one the first frame's own short clock step let a second frame in.
first_frame_only = ["--max-seconds", "0.000001"]
_, _, events = run(first_frame_only)
if max(e["f"] for e in events) != 1:
    sys.exit("the start-up run did not stop after its first frame")
floor_runs, quad_runs, game_runs = [], [], []
with tempfile.TemporaryDirectory() as d:
    for _ in range(9):
        floor_runs.append(whole_run([floor]))
        quad_runs.append(whole_run([floor, "--quad"]))
        game_runs.append(whole_run([kamar, "--data-dir", os.path.join(d, "save"), "--seed", "1"] + first_frame_only))
floor_s, quad_s, game_s = (statistics.median(r[0] for r in runs) for runs in (floor_runs, quad_runs, game_runs))
floor_mb, quad_mb, game_mb = (statistics.median(r[1] for r in runs) for runs in (floor_runs, quad_runs, game_runs))
add("start to first frame and out, median of 9", f"{game_s:.3f} s against the bare window's {floor_s:.3f} s = {game_s / floor_s:.2f}x (target at most 1.5x)")
add("peak memory, start to first frame", f"{game_mb:.0f} MB against the bare window's {floor_mb:.0f} MB = {game_mb / floor_mb:.2f}x (target at most 1.5x)")
add("the bare window drawing one textured quad (what a first picture costs the software GL)",
    f"{quad_s:.3f} s = {quad_s / floor_s:.2f}x, {quad_mb:.0f} MB = {quad_mb / floor_mb:.2f}x the bare window")
_, version_mb = whole_run([kamar, "--version"])
add("peak memory, kamar --version", f"{version_mb:.1f} MB")

# The story's length from one traced run; the timed runs write no trace (a line a flush).
_, _, events = run(["--headless", "--autoplay"])
story = events[-1]["t"]
walls, peak = [], 0.0
with tempfile.TemporaryDirectory() as d:
    for _ in range(5):
        wall, p = whole_run([kamar, "--data-dir", os.path.join(d, "save"), "--seed", "1", "--headless", "--autoplay"])
        walls.append(wall)
        peak = max(peak, p)
wall = statistics.median(walls)
add("whole story headless (autoplay), median of 5", f"{wall:.3f} s for {story:.0f} s of story = {story / wall:.0f}x real time (target 1000x)")
add("peak memory, whole story headless", f"{peak:.0f} MB")

if not only_startup:
    # Aggregate rows are named BM_LoadEveryGamePicture/0_median and so on.
    pictures = {b["name"].split("/")[1].split("_")[0]: b for b in gbench("LoadEveryGamePicture")}
    cold = pictures["0"]["real_time"]
    add("every picture the game ships, decoded, median", f"{cold:.1f} ms")
    add("the same from the cache of decoded pictures", f"{pictures['1']['real_time']:.1f} ms = {cold / pictures['1']['real_time']:.0f}x faster")
    add("the same, sizes only (headless)", f"{pictures['2']['real_time']:.1f} ms = {cold / pictures['2']['real_time']:.0f}x faster")

    for b in gbench("Store"):
        if "Open" in b["name"]:
            name = f"saved-store open with its full check, {b['name'].split('/')[-1].split('_')[0]} keys"
        else:
            name = "saved-store read" if "Read" in b["name"] else "saved-store durable write (mean; every 8th folds the log)"
        add(name + ", median", f"{b['real_time']:.0f} {b['time_unit']}")

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), platform.processor())
print(f"Measured {time.strftime('%Y-%m-%d')} on {cpu}, {os.cpu_count()} cores, Mesa llvmpipe (software GL), 1280x720:\n")
print("| what | result | load average | before (the README's table) |\n|---|---|---|---|")
for what, result, load in rows:
    print(f"| {what} | {result} | {load} | {before.get(what, '-')} |")
PY
