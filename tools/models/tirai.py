"""The window's curtain (the game's frame: x along the wall, y up, the room at -z): two panels
meeting in the middle, gathered in deep folds that loosen towards the hem, hanging from rings on
a wooden rod with round ends. The origin is at the middle of the curtain; `tirai` is the cloth
the game lights and `rel_tirai` the rod.
Run: blender -b --factory-startup --python tools/models/tirai.py -- OUT.glb
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
import shapes  # noqa: E402

common.clean_scene()
W, H = 1.5, 1.5   # the curtain's extent (as the trigger box it dresses)
cloth = common.material("kain_tirai", (1, 1, 1), 0.9, common.image("kain_tirai.png"))
wood = common.material("kayu_rel", (0.55, 0.38, 0.24), 0.5)


def panel(x0, x1, seed):
    """One panel from x0 to x1: folds across it, a little fuller and slower at the hem."""
    part = shapes.Part()
    cols, rows = 60, 16
    folds = 7

    def at(i, j):
        u = j / (cols - 1)
        v = i / (rows - 1)  # 0 at the hem, 1 at the top
        y = -H / 2 + H * v
        x = x0 + (x1 - x0) * u
        depth = 0.028 + 0.014 * (1 - v)
        phase = 2 * math.pi * folds * u + seed + 0.5 * (1 - v) * math.sin(3 * u + seed)
        z = -depth * math.cos(phase)
        x += 0.01 * math.sin(phase) * (1 - v)
        return (x, y, z), {}, (u * 3, (1 - v) * 3)

    part.grid(rows, cols, at, wrap=False)
    return part


cloth_part = panel(-W / 2, 0.01, 0.3).extend(panel(-0.01, W / 2, 1.9))
curtain = shapes.build("tirai", cloth_part, cloth)
curtain.modifiers.new("tebal", "SOLIDIFY").thickness = 0.008
bar = shapes.tube((-W / 2 - 0.12, H / 2 + 0.06, 0), (W / 2 + 0.12, H / 2 + 0.06, 0), (0.018, 0.018),
                  lambda t: {}, cols=12)
for x in (-W / 2 - 0.14, W / 2 + 0.14):
    bar.extend(shapes.blob((x, H / 2 + 0.06, 0), (0.035, 0.035, 0.035), {}, rows=6, cols=10))
for k in range(14):
    x = -W / 2 + 0.05 + (W - 0.1) * k / 13
    bar.extend(shapes.tube((x, H / 2 + 0.06, -0.03), (x, H / 2 + 0.06, 0.03), (0.006, 0.006), lambda t: {}, cols=6))
rod = shapes.build("rel_tirai", bar, wood)
common.lightmap_uv([rod])
common.empty("jendela_tirai", [curtain, rod])
common.export(common.args()[0], animations=False, packed=False)
