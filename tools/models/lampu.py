"""The bedside lamp (y up; its origin on the table top): a round wooden foot, a turned stem and
a linen shade, a truncated cone open below and above whose texture the game swaps lit and unlit
(`mesh_lampu`), with a bulb inside.
Run: blender -b --factory-startup --python tools/models/lampu.py -- OUT.glb
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
import shapes  # noqa: E402
from shapes import loft  # noqa: E402

common.clean_scene()
wood = common.material("kayu_lampu", (0.5, 0.34, 0.22), 0.45)
linen = common.material("kain_lampu", (1, 1, 1), 0.9, common.image("mesh_lampu.png"))
bulb = common.material("bohlam", (1.0, 0.95, 0.8), 0.3)

foot = loft([(0.0, 0, 0, 0.075, 0.075, 2, {}), (0.02, 0, 0, 0.08, 0.08, 2, {}), (0.035, 0, 0, 0.06, 0.06, 2, {}),
             (0.05, 0, 0, 0.022, 0.022, 2, {}), (0.12, 0, 0, 0.016, 0.016, 2, {}), (0.16, 0, 0, 0.024, 0.024, 2, {}),
             (0.2, 0, 0, 0.015, 0.015, 2, {}), (0.3, 0, 0, 0.013, 0.013, 2, {})],
            cols=24, cap_bottom=0.0, cap_top=0.3)
base = shapes.build("kaki_lampu", foot, wood)


def shade_part():
    part = shapes.Part()
    cols, rows = 32, 4
    lo, hi, r_lo, r_hi = 0.26, 0.46, 0.15, 0.09

    def at(i, j):
        t = i / (rows - 1)
        a = 2 * math.pi * j / cols
        r = r_lo + (r_hi - r_lo) * t
        # A faint scallop where the linen is stretched between the ribs.
        r *= 1 + 0.015 * math.cos(8 * a)
        return (r * math.sin(a), lo + (hi - lo) * t, r * math.cos(a)), {}, (j / cols * 2, 1 - t)

    part.grid(rows, cols + 1, lambda i, j: at(i, j % (cols + 1) if j < cols else cols), wrap=False)
    return part


shade = shapes.build("mesh_lampu", shade_part(), linen)
shade.modifiers.new("tebal", "SOLIDIFY").thickness = 0.006
light = shapes.build("bohlam", shapes.blob((0, 0.33, 0), (0.035, 0.045, 0.035), {}, rows=8, cols=12), bulb)
common.lightmap_uv([base])
common.empty("lampu", [base, shade, light])
common.export(common.args()[0], animations=False, packed=False)
