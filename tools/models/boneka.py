"""A stuffed toy sitting up (y up, facing +z; the origin under its seat): its body, head, muzzle,
ears, arms and legs as metaballs that melt into one soft plush shape, the fur texture wrapped
round it and a face on the front of its head. `beruang` is the teddy bear, `kelinci` the bunny
with its long ears.
Run: blender -b --factory-startup --python tools/models/boneka.py -- beruang|kelinci OUT.glb
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import common  # noqa: E402
import shapes  # noqa: E402

kind, out = common.args()[0], common.args()[1]
common.clean_scene()
bunny = kind == "kelinci"
fur = common.material(f"bulu_{kind}", (1, 1, 1), 0.95, common.image(f"boneka_{kind}.png"))
face_mat = common.material(f"wajah_{kind}", (1, 1, 1), 0.9, common.image(f"boneka_{kind}_wajah.png"))

mb = bpy.data.metaballs.new(kind)
mb.resolution = 0.012
mb.render_resolution = 0.012
mb.threshold = 0.6
obj = common.link(bpy.data.objects.new(kind, mb))


def ball(centre, radius, scale=(1, 1, 1), stiffness=2.0):
    """A part of about `radius`; its field reaches further, so that neighbours melt together."""
    e = mb.elements.new(type="ELLIPSOID")
    e.co = common.TO_BLENDER @ Vector(centre)
    e.radius = radius * REACH
    s = common.TO_BLENDER @ Vector(scale)
    e.size_x, e.size_y, e.size_z = abs(s.x), abs(s.y), abs(s.z)
    e.stiffness = stiffness * 0.5


HEAD_Y = 0.33
REACH = 1.6
ball((0, 0.14, 0), 0.15, (0.95, 1.05, 0.85))           # the body, sitting
ball((0, 0.24, 0), 0.08, (1.0, 0.8, 0.9))              # the neck, plump
ball((0, HEAD_Y, 0.01), 0.12, (1.0, 0.92, 0.92))       # the head
ball((0, HEAD_Y - 0.03, 0.085), 0.05, (1.0, 0.75, 0.8), 2.4)  # the muzzle
for side in (-1, 1):
    ball((side * 0.115, 0.17, 0.045), 0.058, (0.8, 1.6, 0.8), 2.4)    # arms, hanging forwards
    ball((side * 0.075, 0.06, 0.1), 0.065, (0.9, 0.8, 1.6), 2.4)      # legs, stretched out
    ball((side * 0.08, 0.055, 0.19), 0.052, (0.9, 1.0, 0.6), 2.4)     # the soles
    if bunny:
        ball((side * 0.05, HEAD_Y + 0.14, -0.01), 0.048, (0.6, 2.6, 0.4), 2.6)  # long ears
    else:
        ball((side * 0.08, HEAD_Y + 0.075, -0.005), 0.048, (1.0, 1.0, 0.5), 2.6)  # round ears

bpy.context.view_layer.objects.active = obj
obj.select_set(True)
bpy.ops.object.convert(target="MESH")
body = bpy.context.active_object
body.name = f"boneka_{kind}_badan"
body.data.name = body.name
body.data.materials.append(fur)
# The fur wrapped round from the middle, a few repeats; the front of the head (and muzzle) is
# its face, the face picture laid straight onto it.
body.data.materials.append(face_mat)
uv = body.data.uv_layers.new(name="UVMap")
FACE_W, FACE_TOP, FACE_H = 0.2, HEAD_Y + 0.1, 0.2
for poly in body.data.polygons:
    poly.use_smooth = True
    c = common.TO_BLENDER.transposed() @ poly.center
    n = common.TO_BLENDER.transposed() @ poly.normal
    on_face = n.z > 0.35 and abs(c.x) < FACE_W / 2 and FACE_TOP - FACE_H < c.y < FACE_TOP and c.y > HEAD_Y - 0.1
    poly.material_index = 1 if on_face else 0
    for li in poly.loop_indices:
        p = common.TO_BLENDER.transposed() @ body.data.vertices[body.data.loops[li].vertex_index].co
        if on_face:
            uv.data[li].uv = (0.5 + p.x / FACE_W, 1 - (FACE_TOP - p.y) / FACE_H)
        else:
            uv.data[li].uv = (math.atan2(p.x, p.z) / math.pi * 2, p.y * 6)
common.empty(f"boneka_{kind}", [body])
common.export(out, animations=False)
