"""The girl's bed (the game's frame: x across, y up, z along it, the headboard at -z): a wooden
frame on four legs with a headboard, the mattress and its sheet, a quilt draped over it with its
sides falling in soft folds, and a plump pillow. Its origin is on the floor under the middle.
Run: blender -b --factory-startup --python tools/models/kasur.py -- OUT.glb
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
import shapes  # noqa: E402

common.clean_scene()
W, L = 1.0, 2.1           # the frame's width and length
TOP = 0.48                # the mattress's top
wood = common.material("kayu_kasur", (1, 1, 1), 0.6, common.image("kayu.png"))
sheet = common.material("seprai", (0.88, 0.82, 0.7), 0.9)
quilt = common.material("selimut", (1, 1, 1), 0.9, common.image("kain_selimut.png"))
pillow_mat = common.material("bantal", (0.95, 0.93, 0.88), 0.9)

parts = [
    common.rounded_box("rangka", (W, 0.16, L), (0, 0.24, 0), wood, 0.015),
    common.rounded_box("kepala", (W + 0.04, 0.95, 0.06), (0, 0.475, -L / 2 - 0.01), wood, 0.02),
    common.rounded_box("kepala_atas", (W + 0.1, 0.05, 0.1), (0, 0.965, -L / 2 - 0.01), wood, 0.015),
    common.rounded_box("kaki_ujung", (W + 0.02, 0.42, 0.05), (0, 0.21, L / 2 - 0.02), wood, 0.015),
]
for x in (-W / 2 + 0.04, W / 2 - 0.04):
    for z in (-L / 2 + 0.04, L / 2 - 0.04):
        parts.append(common.rounded_box("kaki", (0.07, 0.2, 0.07), (x, 0.1, z), wood, 0.01))
for o in parts:
    common.box_uv(o, 0.5)
frame = common.join("rangka_kasur", parts)
mattress = common.rounded_box("seprai", (W - 0.06, 0.17, L - 0.1), (0, TOP - 0.085, 0.0), sheet, 0.05, 3)


def quilt_part():
    """A sheet lying over the mattress from the pillow's edge to the foot: flat on top, rounding
    over the edges, hanging down the sides in folds that grow towards the hem."""
    part = shapes.Part()
    cols, rows = 34, 26
    z0, z1 = -0.45, L / 2 + 0.02
    half = (W - 0.06) / 2
    hang = 0.24

    def at(i, j):
        # s runs across: -1 .. 1 over the top, beyond that down the sides
        s = -1.6 + 3.2 * j / (cols - 1)
        z = z0 + (z1 - z0) * i / (rows - 1)
        a = abs(s)
        if a <= 1:
            x, y = s * half, TOP + 0.025 + 0.012 * math.cos(s * 3 + z * 5) * (1 - a)
        else:
            t = (a - 1) / 0.6  # 0 at the edge, 1 at the hem
            r = 0.05
            ang = min(t * 2.2, 1.0) * math.pi / 2
            x = math.copysign(half + r * math.sin(ang) + 0.012, s)
            y = TOP + 0.025 - r * (1 - math.cos(ang)) - max(0.0, t * 2.2 - 1) / 1.2 * hang
            fold = 0.018 * t ** 1.3 * math.sin(z * 19 + 1.7 * math.copysign(1, s))
            x += math.copysign(fold, s)
        # The end at the foot folds over too, a little.
        if i == rows - 1 and abs(s) <= 1:
            y -= 0.03
        return (x, y, z), {}, (j / (cols - 1) * 2, i / (rows - 1) * 4)

    part.grid(rows, cols, at, wrap=False)
    # A turned-down edge at the pillow's end: the quilt's top folded back on itself.
    return part


blanket = shapes.build("selimut", quilt_part(), quilt)
blanket.modifiers.new("tebal", "SOLIDIFY").thickness = 0.02
pillow = common.rounded_box("bantal", (0.62, 0.12, 0.36), (0, TOP + 0.06, -L / 2 + 0.28), pillow_mat, 0.055, 4)
# Plumped: the middle swells, the corners draw in.
for v in pillow.data.vertices:
    p = common.TO_BLENDER.transposed() @ v.co  # about the pillow's middle
    cx, cz = p.x / 0.31, p.z / 0.18
    swell = max(0.0, 1 - cx * cx) * max(0.0, 1 - cz * cz)
    p.y *= 0.55 + 0.75 * swell
    v.co = common.TO_BLENDER @ p
for o in (frame, mattress, blanket, pillow):
    for poly in o.data.polygons:
        poly.use_smooth = o is not frame
common.lightmap_uv([frame, mattress, blanket, pillow])
common.empty("kasur", [frame, mattress, blanket, pillow])
common.export(common.args()[0], animations=False, packed=False)
