#!/usr/bin/python3
"""How often the picture or a light changes its brightness by more than a tenth, in the worst
second. A change is a swing: from the last turning point the brightness has gone up or down by
more than a tenth of the brighter of the two (the eye, used to the dark room, sees a change as
a ratio); going on the same way counts no more until it turns. So a light that comes up and
dies away is two changes, however fast or slowly, and a flicker two a period.

  flash_limit.py trace FILE [--limit N]          every light of a trace's `light` events
  flash_limit.py frames FILE... [--limit N]      the mean luminance of PNG frames, named
                                                 NAME-SECONDS.png (the moment they show)

Prints the worst second of each; with --limit, fails when one has more than N changes.
"""
import json
import math
import re
import sys

# More than a tenth: the dimmer of two levels is less than nine tenths of the brighter.
STEP = -math.log(0.9)
# Below these, dark is dark: a hundredth of a light's peak; for a picture, a mean luminance of
# 0.004 (the dark room at night is about 0.009).
LIGHT_FLOOR, PICTURE_FLOOR = 0.01, 0.004
# Samples further apart than this were taken apart (frames of different moments).
GAP = 0.5


def changes(samples, floor):
    """The moments of the swings in (t, level) samples. Levels below `floor` count as `floor`:
    what is darker than that is dark alike."""
    out = []
    if not samples:
        return out
    log = [(t, math.log(max(v, floor))) for t, v in samples]
    turn = log[0][1]  # the level at the last turning point (or the start)
    way = 0  # +1 rising, -1 falling, 0 not yet moved
    last = log[0][0]
    for t, v in log[1:]:
        if t - last > GAP:
            turn, way = v, 0  # frames taken apart: each run of them on its own
        last = t
        if way == 0 and abs(v - turn) > STEP:
            way, turn = (1 if v > turn else -1), v
            out.append(t)
        elif way * (v - turn) > 0:
            turn = v  # further the same way
        elif way != 0 and abs(v - turn) > STEP:
            way, turn = -way, v
            out.append(t)
    return out


def worst_second(times, span=1.0):
    """The most changes in any `span` seconds, and where that second begins."""
    best, at, j = 0, None, 0
    for i, t in enumerate(times):
        while times[j] <= t - span:
            j += 1
        if i - j + 1 > best:
            best, at = i - j + 1, times[j]
    return best, at


def trace_lights(path):
    """Each light's (t, level) samples, levels as parts of its own peak in the run."""
    return trace_lights_of(json.loads(line) for line in open(path))


def trace_lights_of(events):
    """The same, of trace events already read."""
    lights = {}
    for e in events:
        if e.get("ev") == "light":
            lights.setdefault((e["scene"], e["obj"]), []).append((e["t"], float(e["intensity"])))
    scaled = {}
    for key, samples in lights.items():
        peak = max(v for _, v in samples)
        if peak > 0:
            scaled[key] = [(t, v / peak) for t, v in samples]
    return scaled


def luminance(png):
    """The mean relative luminance of a picture, 0 (black) to 1 (white), in linear light."""
    import numpy
    from PIL import Image
    rgb = numpy.asarray(Image.open(png).convert("RGB"), dtype=numpy.float64) / 255.0
    lin = numpy.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    return float((lin @ numpy.array([0.2126, 0.7152, 0.0722])).mean())


def frame_time(png):
    m = re.search(r"-([0-9.]+)\.png$", png)
    if not m:
        sys.exit(f"{png}: not named NAME-SECONDS.png")
    return float(m.group(1))


def main(argv):
    limit = None
    if "--limit" in argv:
        i = argv.index("--limit")
        limit = int(argv[i + 1])
        argv = argv[:i] + argv[i + 2:]
    if len(argv) < 2 or argv[0] not in ("trace", "frames"):
        sys.exit(__doc__)
    if argv[0] == "trace":
        series = {f"{scene}/{obj}": s for (scene, obj), s in trace_lights(argv[1]).items()}
    else:
        frames = sorted(argv[1:], key=frame_time)
        series = {"picture": [(frame_time(f), luminance(f)) for f in frames]}
        for t, v in series["picture"]:
            print(f"  {t:9.3f} s  luminance {v:.4f}")
    over = []
    for name, samples in sorted(series.items()):
        times = changes(samples, PICTURE_FLOOR if argv[0] == "frames" else LIGHT_FLOOR)
        n, at = worst_second(times)
        where = f" (the second from {at:.3f} s)" if at is not None else ""
        print(f"{name}: {len(times)} changes, {n} in the worst second{where}")
        if limit is not None and n > limit:
            over.append(f"{name}: {n} changes of more than a tenth in the second from {at:.3f} s (at most {limit})")
    if over:
        sys.exit("\n".join(over))


if __name__ == "__main__":
    main(sys.argv[1:])
