"""A wardrobe (y up, its doors facing +z; the origin on the floor under its middle):
a plinth, a cornice, two doors with raised panels and round knobs, all flat-faced wood.
Run: blender -b --factory-startup --python tools/models/lemari.py -- OUT.glb
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clean_scene()
W, H, D = 1.0, 1.9, 0.55
wood = common.material("kayu_lemari", (1, 1, 1), 0.6, common.image("kayu.png"))
dark = common.material("kayu_gelap", (0.36, 0.24, 0.15), 0.6)
brass = common.material("kuningan", (0.8, 0.66, 0.32), 0.3)
front = D / 2
parts = [common.rounded_box("badan", (W, H - 0.12, D), (0, 0.06 + (H - 0.12) / 2, 0), wood, 0.01),
         common.rounded_box("alas", (W + 0.03, 0.08, D + 0.03), (0, 0.04, 0), dark, 0.01),
         common.rounded_box("mahkota", (W + 0.08, 0.07, D + 0.06), (0, H - 0.035, 0), dark, 0.015)]
for side in (-1, 1):
    cx = side * W / 4
    parts.append(common.rounded_box("pintu", (W / 2 - 0.03, H - 0.24, 0.025), (cx, H / 2, front + 0.012), wood, 0.006))
    for y0, y1 in ((0.2, 0.95), (1.05, H - 0.2)):
        parts.append(common.rounded_box("panel", (W / 2 - 0.15, y1 - y0, 0.012), (cx, (y0 + y1) / 2, front + 0.03),
                                        wood, 0.004))
for o in parts:
    common.box_uv(o, 0.6)
body = common.join("lemari", parts)
knobs = [common.rounded_box("kenop", (0.035, 0.035, 0.035), (side * 0.05, 1.0, front + 0.045), brass, 0.015, 3)
         for side in (-1, 1)]
common.lightmap_uv([body, common.join("kenop_lemari", knobs)])
common.export(common.args()[0], animations=False, packed=False)
