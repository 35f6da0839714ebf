"""A small skinned model for the loader's test: a bar of 1 m along the figure's y (up) with a
joint `akar` at its foot and `ujung` half-way up, the lower half weighted to `akar`, the upper to
`ujung`, blended over the middle tenth; and two clips:
  "tekuk" (1 s): `ujung` bends from 0 to 90 degrees about x;
  "geser" (2 s, looping in the game): `akar` moves 0.5 m along x and back.
Run: blender -b --factory-startup --python tools/models/fixture_skin.py -- OUT.glb
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

common.clean_scene()
rows, half = 10, 0.05
verts, faces, weights = [], [], []
for j in range(rows + 1):
    y = j / rows
    for x, z in ((-half, -half), (half, -half), (half, half), (-half, half)):
        verts.append(common.TO_BLENDER @ common.Vector((x, y, z)))
        up = min(1.0, max(0.0, (y - 0.45) / 0.1))
        weights.append({"akar": 1 - up, "ujung": up})
for j in range(rows):
    for k in range(4):
        a, b = j * 4 + k, j * 4 + (k + 1) % 4
        faces.append((a, b, b + 4, a + 4))
faces.append((0, 3, 2, 1))
faces.append((rows * 4, rows * 4 + 1, rows * 4 + 2, rows * 4 + 3))
bar = common.mesh_object("batang", verts, faces, common.material("bahan_batang", (0.8, 0.2, 0.1)))
rig = common.armature("rangka", [("akar", None, (0, 0, 0)), ("ujung", "akar", (0, 0, 0.5))])
common.skin(bar, rig, weights)

act = common.start_clip(rig, "tekuk")
common.pose_bone(rig, "ujung", (0, 0, 0))
common.key_pose(rig, 0)
common.pose_bone(rig, "ujung", (90, 0, 0))
common.key_pose(rig, common.FPS)
common.linear_keys(act)
common.end_clip(rig, act)

act = common.start_clip(rig, "geser")
common.pose_bone(rig, "akar", offset=(0, 0, 0))
common.key_pose(rig, 0)
common.pose_bone(rig, "akar", offset=(0.5, 0, 0))
common.key_pose(rig, common.FPS)
common.pose_bone(rig, "akar", offset=(0, 0, 0))
common.key_pose(rig, 2 * common.FPS)
common.linear_keys(act)
common.end_clip(rig, act)

common.export(common.args()[0])
