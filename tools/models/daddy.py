"""Daddy: a stylised man, modelled about 1.9 m tall (the game draws him at 1.75 m), in a
knitted sweater and trousers, with hair, ears, hands with a thumb and a head whose front
carries the face texture the game swaps (the renderer "mesh_body_ayah"). A rig of upright
joints (daddy_poses.py names them and their places) and a clip for each thing he does in the
story.
Run: blender -b --factory-startup --python tools/models/daddy.py -- OUT.glb
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import bpy  # noqa: E402

import common  # noqa: E402
import daddy_poses as P  # noqa: E402
import shapes  # noqa: E402
from shapes import blob, loft, tube  # noqa: E402

common.clean_scene()

HIPS, BODY, HEAD = "pinggul_ayah", "badan_ayah", "kepala_ayah"
SHOULDER_Y = P.HIP_HEIGHT + P.SHOULDER_HEIGHT      # 1.55
ELBOW_Y = SHOULDER_Y - P.UPPER_ARM                  # 1.195
HAND_Y = ELBOW_Y - P.FOREARM                        # 0.875
KNEE_Y = P.HIP_HEIGHT - P.THIGH                     # 0.51
NECK_Y = P.HIP_HEIGHT + P.NECK_HEIGHT               # 1.63

# The clothes and limbs below are shaped on a figure of plainer proportions (hips at 0.95,
# elbows at 1.25, the hands at 0.97, wrists at 1.035) and then drawn at his own heights: these
# tables carry each shaped height to his, straight between their rows and beyond them (the
# head, shaped on a neck whose pivot is at 1.67, goes down with it).
BODY_HEIGHTS = ((0.03, P.SOLE), (0.95, P.HIP_HEIGHT), (1.55, SHOULDER_Y), (1.67, NECK_Y))
WRIST_Y = HAND_Y + 0.065
ARM_HEIGHTS = ((1.035, WRIST_Y), (1.25, ELBOW_Y), (1.55, SHOULDER_Y))


def heights(table):
    """A function carrying a shaped height to his, by `table`: straight between its rows, kept
    below the first row's and above the last's but for the move of its ends."""
    def to(y):
        if y <= table[0][0]:
            return y + table[0][1] - table[0][0]
        for (a0, b0), (a1, b1) in zip(table, table[1:]):
            if y <= a1:
                return b0 + (b1 - b0) * (y - a0) / (a1 - a0)
        return y + table[-1][1] - table[-1][0]
    return to


on_body, on_arm = heights(BODY_HEIGHTS), heights(ARM_HEIGHTS)

SIDES = (("kiri", -1), ("kanan", 1))
KNIT, TWILL = 0.09, 0.12  # metres of cloth each repeat of its texture covers


def bones():
    out = [(HIPS, None, (0, P.HIP_HEIGHT, 0)), (BODY, HIPS, (0, P.HIP_HEIGHT, 0)), (HEAD, BODY, (0, NECK_Y, 0))]
    for side, s in SIDES:
        out += [(f"lengan_{side}_ayah", BODY, (s * P.SHOULDER_SIDE, SHOULDER_Y, 0)),
                (f"siku_{side}_ayah", f"lengan_{side}_ayah", (s * P.SHOULDER_SIDE, ELBOW_Y, 0)),
                (f"tangan_{side}_ayah", f"siku_{side}_ayah", (s * P.SHOULDER_SIDE, HAND_Y, 0)),
                (f"kaki_{side}_ayah", HIPS, (s * P.HIP_SIDE, P.HIP_HEIGHT, 0)),
                (f"lutut_{side}_ayah", f"kaki_{side}_ayah", (s * P.HIP_SIDE, KNEE_Y, 0)),
                (f"telapak_{side}_ayah", f"lutut_{side}_ayah", (s * P.HIP_SIDE, P.SOLE, 0))]
    return [(n, p, tuple(common.TO_BLENDER @ common.Vector(h))) for n, p, h in out]


def mix(a, b, t):
    """Weights moving from bone a to bone b as t goes from 0 to 1."""
    t = min(1.0, max(0.0, t))
    t = t * t * (3 - 2 * t)
    return {a: 1 - t, b: t} if a != b else {a: 1.0}


def along(y, top, bottom, y_top, y_bottom):
    """Weights between two joints by height, blended over the band between y_top and y_bottom."""
    return mix(top, bottom, (y_top - y) / (y_top - y_bottom))


# --- the clothes and the body ---

def sweater():
    """From the hem over the trousers to the neck; the shoulders square, the chest full."""
    rows = [  # y, half width, half depth, squareness
        (0.97, 0.196, 0.13, 2.4), (1.00, 0.2, 0.132, 2.4), (1.08, 0.196, 0.126, 2.3), (1.20, 0.206, 0.13, 2.3),
        (1.32, 0.226, 0.136, 2.5), (1.42, 0.24, 0.132, 2.9), (1.49, 0.256, 0.122, 3.2), (1.53, 0.25, 0.11, 2.9),
        (1.565, 0.215, 0.094, 2.5), (1.59, 0.15, 0.08, 2.2), (1.605, 0.085, 0.068, 2.0),
    ]
    rings = [(y, 0, -0.005, rx, rz, pw, along(y, BODY, HIPS, 1.1, 0.96)) for y, rx, rz, pw in rows]
    part = loft(rings, cols=28, cap_bottom=0.95, tile=KNIT).heights(on_body)
    # The ribbed hem and the collar stand a little proud.
    part.extend(loft([(y, 0, -0.005, rx, rz, 2.4, along(y, BODY, HIPS, 1.1, 0.96)) for y, rx, rz in
                      ((0.955, 0.2, 0.133), (0.985, 0.204, 0.136))], cols=28, tile=KNIT).heights(on_body))
    part.extend(loft([(y, 0, -0.004, rx, rz, 2.0, {BODY: 1.0}) for y, rx, rz in
                      ((1.59, 0.078, 0.066), (1.625, 0.07, 0.06))], cols=20, tile=KNIT).heights(on_body))
    for side, s in SIDES:
        arm, elbow = f"lengan_{side}_ayah", f"siku_{side}_ayah"
        x = s * P.SHOULDER_SIDE
        # The top of the sleeve, rounding over the shoulder joint just under the body's slope.
        part.extend(blob((x - s * 0.03, 1.498, 0), (0.074, 0.062, 0.068), {arm: 1.0}, rows=8, cols=16).heights(on_arm))
        # The knit gathers in creases round the elbow and above the cuff (cut in, so that the
        # sleeve keeps its room).
        sleeve = [(1.515, 0.063), (1.48, 0.066), (1.42, 0.062), (1.34, 0.057), (1.29, 0.0535), (1.275, 0.049),
                  (1.262, 0.0525), (1.25, 0.048), (1.238, 0.052), (1.225, 0.0475), (1.21, 0.0508), (1.14, 0.049),
                  (1.075, 0.0465), (1.062, 0.0435), (1.05, 0.0465), (1.035, 0.047), (1.02, 0.048)]
        part.extend(loft([(y, x, 0, r, r * 1.05, 2.0, along(y, arm, elbow, 1.3, 1.2)) for y, r in sleeve],
                         cols=14, cap_bottom=1.012, tile=KNIT).heights(on_arm))
    return part


def trousers():
    # The seat no deeper below the hip joints than his thighs are thick, so that he sits on it.
    rows = [(0.875, 0.165, 0.108), (0.91, 0.19, 0.122), (0.95, 0.196, 0.126), (1.0, 0.186, 0.122)]
    part = loft([(y, 0, -0.005, rx, rz, 2.3, {HIPS: 1.0}) for y, rx, rz in rows], cols=24, cap_bottom=0.86,
                tile=TWILL)
    for side, s in SIDES:
        hip, knee = f"kaki_{side}_ayah", f"lutut_{side}_ayah"
        x = s * P.HIP_SIDE
        # The hem breaks over the shoe.
        leg = [(0.975, 0.088), (0.9, 0.09), (0.78, 0.083), (0.64, 0.073), (0.55, 0.066), (0.49, 0.063),
               (0.44, 0.061), (0.34, 0.063), (0.24, 0.057), (0.15, 0.053), (0.125, 0.056), (0.11, 0.052),
               (0.1, 0.055)]
        part.extend(loft([(y, x, 0.004, r, r * 1.06, 2.0, along(y, hip, knee, 0.56, 0.44)) for y, r in leg],
                         cols=14, cap_bottom=0.095, cap_top=0.99, tile=TWILL))
    return part.heights(on_body)


def shoes():
    part = shapes.Part()
    for side, s in SIDES:
        foot, knee = f"telapak_{side}_ayah", f"lutut_{side}_ayah"

        def flat_sole(p, n):
            return (p[0], max(p[1], 0.004), p[2])

        # The shoe turns with the ankle; its top goes with the shin, under the trousers' hem.
        part.extend(blob((s * P.HIP_SIDE, 0.05, 0.045), (0.056, 0.05, 0.135),
                         lambda p, foot=foot, knee=knee: mix(foot, knee, (p[1] - 0.06) / 0.04), rows=10, cols=18,
                         shape=flat_sole))
    return part.heights(on_body)


def ear(s):
    """An ear standing a little off the side of his head, its outer face hollowed inside a rim,
    its top leaning back."""
    cx, cy, cz = s * 0.1, 1.797, -0.01

    def shape(p, n):
        x, y, z = p
        dy, dz = (y - cy) / 0.034, (z - cz) / 0.022
        inner = max(0.0, 1 - (dy * dy + dz * dz) / 0.55)
        if n[0] * s > 0.2:
            x -= s * 0.011 * inner
        x += s * 0.006 * max(0.0, dy)  # the top stands off more than the lobe
        return (x, y, z - 0.008 * dy)

    return blob((cx, cy, cz), (0.015, 0.034, 0.022), {HEAD: 1.0}, rows=9, cols=14, shape=shape).heights(on_body)


def skin_parts():
    """Neck, ears and hands."""
    neck = [(1.57, 0.053), (1.62, 0.052), (1.66, 0.05), (1.7, 0.05), (1.74, 0.048)]
    part = loft([(y, 0, -0.01, r, r, 2.0, along(y, HEAD, BODY, 1.69, 1.62)) for y, r in neck], cols=14)
    for side, s in SIDES:
        part.extend(ear(s))
        part.extend(hand(side, s).heights(on_arm))
    return part


def hand(side, s):
    """A hand hanging from the wrist, as shaped at the plainer figure's height."""
    part = shapes.Part()
    joint, elbow = f"tangan_{side}_ayah", f"siku_{side}_ayah"
    x = s * P.SHOULDER_SIDE
    # The palm faces his side; four fingers from its lower edge, a little curled in towards
    # the palm, the middle one longest.
    palm = [(1.035, 0.02, 0.032, 0.0), (1.01, 0.023, 0.04, 0.0), (0.97, 0.022, 0.046, 0.004),
            (0.945, 0.02, 0.045, 0.007), (0.93, 0.017, 0.042, 0.009)]
    part.extend(loft([(y, x - s * 0.004, cz, rx, rz, 2.6, along(y, joint, elbow, 0.99, 1.03))
                      for y, rx, rz, cz in palm], cols=14, cap_bottom=0.925, cap_top=1.04))
    for k, (cz, length) in enumerate(((-0.03, 0.058), (-0.01, 0.066), (0.012, 0.062), (0.032, 0.05))):
        top = (x - s * 0.004, 0.945, cz + 0.008)
        knuckle = (x - s * 0.006, 0.945 - length * 0.55, cz + 0.011)
        tip = (x - s * 0.014, 0.945 - length, cz + 0.016)
        part.extend(tube(top, knuckle, (0.0105, 0.0098), lambda t: {joint: 1.0}, cols=8))
        part.extend(tube(knuckle, tip, (0.0098, 0.0085), lambda t: {joint: 1.0}, cols=8))
    # The thumb: a pad of muscle at the heel of the palm, then two joints standing off its front
    # edge, bent a little in towards the palm.
    part.extend(blob((x - s * 0.01, 0.99, 0.03), (0.016, 0.026, 0.017), {joint: 1.0}, rows=6, cols=10))
    base, knuckle, tip = (x - s * 0.01, 1.0, 0.036), (x - s * 0.015, 0.966, 0.06), (x - s * 0.024, 0.938, 0.07)
    part.extend(tube(base, knuckle, (0.0145, 0.0125), lambda t: {joint: 1.0}, cols=10))
    part.extend(tube(knuckle, tip, (0.0125, 0.0105), lambda t: {joint: 1.0}, cols=10))
    return part


HEAD_CENTRE = (0.0, 1.80, 0.008)
HEAD_RADII = (0.098, 0.128, 0.112)


def head_shape(p, n):
    """Narrower towards the chin, the back of the skull fuller."""
    x, y, z = p
    below = max(0.0, (1.79 - y) / 0.12)
    k = 1 - 0.32 * below ** 1.6
    if z < HEAD_CENTRE[2]:
        z = HEAD_CENTRE[2] + (z - HEAD_CENTRE[2]) * (1.06 - 0.12 * below)
    else:
        z = HEAD_CENTRE[2] + (z - HEAD_CENTRE[2]) * (1 - 0.1 * below)
    return (x * k, y, z)


def face_uv(p, n):
    """The face texture over the front of the head, the image's full height from the top of the
    head to the chin; the sides and back take a plain patch of its skin."""
    if n[2] < 0.3:
        return (0.04, 0.62)
    return (0.5 + p[0] / 0.2, (1.93 - p[1]) / 0.26)


def head():
    return blob(HEAD_CENTRE, HEAD_RADII, {HEAD: 1.0}, rows=16, cols=26, shape=head_shape, uv=face_uv).heights(on_body)


# How far down from his crown his hair reaches, degrees, by the way round his head (0 ahead,
# 90 over his ears, 180 behind): a hairline over the forehead, down in front of the ears, up
# over them, and down behind them to the nape.
HAIRLINE = ((0, 37), (25, 41), (48, 54), (60, 70), (68, 93), (76, 94), (84, 76), (98, 72), (107, 96),
            (120, 118), (140, 136), (180, 140))


def hairline(theta):
    a = abs((math.degrees(theta) + 180) % 360 - 180)
    for (a0, e0), (a1, e1) in zip(HAIRLINE, HAIRLINE[1:]):
        if a <= a1:
            return math.radians(e0 + (e1 - e0) * (a - a0) / (a1 - a0))
    return math.radians(HAIRLINE[-1][1])


def hair():
    """Short hair with some body: thickest over the crown and at the front, where it stands up
    over the forehead, thinner at the sides; combed in clumps, down to the nape behind and
    above the ears; its edge runs into the skin."""
    part = shapes.Part()
    cols, rows = 72, 20
    cx, cy, cz = HEAD_CENTRE
    rx, ry, rz = HEAD_RADII

    def thickness(theta, s, phi):
        ahead, across = math.cos(theta), math.sin(theta) ** 2
        # Flatter on the very top, so that he keeps his height; fuller further round.
        top = min(1.0, phi / math.radians(35))
        body = (0.025 + 0.007 * ahead - 0.011 * across) * (0.55 + 0.45 * top)
        clumps = 1 + top * (0.22 * math.sin(11 * theta + 5 * s) * math.sin(9 * s + 2 * theta)
                            + 0.1 * math.sin(23 * theta))
        # Full over the head, thinning over the last quarter to nothing at its edge.
        fall = min(1.0, (1 - s) / 0.28) ** 0.6 if s < 1 else 0.0
        return body * clumps * fall

    def point(theta, phi, out):
        n = (math.sin(phi) * math.sin(theta), math.cos(phi), math.sin(phi) * math.cos(theta))
        p = (cx + (rx + out) * n[0], cy + (ry + out) * n[1], cz + (rz + out) * n[2])
        return head_shape(p, n)

    def at(i, j):
        theta = 2 * math.pi * j / cols
        edge = hairline(theta)
        last = i == rows - 1
        s = min(1.0, (i + 1) / (rows - 2))
        out = -0.004 if last else thickness(theta, s, edge * s)
        p = point(theta, edge * s + (math.radians(1.5) if last else 0), out)
        # Over the forehead the hair stands up and forwards before it meets the skin.
        front = max(0.0, math.cos(theta)) ** 3
        if not last and s > 0.7:
            p = (p[0], p[1] + 0.01 * front * (s - 0.7) / 0.3, p[2] + 0.004 * front)
        return p, {HEAD: 1.0}, (j / cols, s)

    part.grid(rows, cols, at)
    part.fan(0, cols, point(0, 0, thickness(0, 0, 0)), {HEAD: 1.0})
    return part.heights(on_body)


# --- the textures ---

def cloth_image(name, base, shade, size=64):
    """A small tiling picture of `base` coloured cloth, `shade(x, y)` its brightness a pixel."""
    img = bpy.data.images.new(name, size, size)
    px = []
    for y in range(size):
        for x in range(size):
            k = shade(x, y)
            px += [min(1.0, c * k) for c in base] + [1.0]
    img.pixels = px
    img.pack()
    return img


def knit(x, y):
    """A knitted rib: columns of little Vs, a thread's shade in each."""
    cx, row = (x % 8) / 8.0, (y % 6) / 6.0
    v = 1 - abs(cx - 0.5) * 2
    stitch = 0.82 + 0.18 * math.sin(math.pi * min(1.0, v * 1.4)) * (0.8 + 0.2 * math.sin(2 * math.pi * (row + cx)))
    return stitch * (0.97 + 0.03 * math.sin(x * 12.9898 + y * 78.233))


def strands(x, y):
    """Hair combed from the crown: thin streaks across the picture, each a little lighter or
    darker than the next, and darker where the strands lie over one another."""
    streak = math.sin(x * 2.399 * 7.1) * 0.5 + math.sin(x * 0.61 * 5.3 + 1.7) * 0.5
    clump = 0.5 + 0.5 * math.sin(x * 2 * math.pi / 128 * 9 + y * 0.05)
    return 0.72 + 0.2 * streak * (0.6 + 0.4 * clump) + 0.1 * clump


def twill(x, y):
    """Trouser cloth: fine diagonal ribs."""
    return 0.9 + 0.1 * math.sin(2 * math.pi * ((x + y) % 4) / 4.0) + 0.02 * math.sin(x * 3.1 + y * 1.7)


def main():
    rig = common.armature("rangka_ayah", bones())
    white = (1.0, 1.0, 1.0)
    sweater_mat = common.material("sweter_ayah", white, image=cloth_image("rajut", (0.50, 0.21, 0.17), knit))
    trousers_mat = common.material("celana_ayah", white, image=cloth_image("kepar", (0.2, 0.21, 0.26), twill))
    skin_mat = common.material("kulit_ayah", (0.80, 0.60, 0.46))
    hair_mat = common.material("rambut_ayah", (1.0, 1.0, 1.0),
                               image=cloth_image("helai", (0.12, 0.085, 0.07), strands, size=128))
    shoe_mat = common.material("sepatu_ayah", (0.13, 0.09, 0.07))
    # The face the game shows is its own; the model's copy keeps the head's texture coordinates.
    face = bpy.data.images.load(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures",
                                             "mat_ayah_nyala.png"))
    face.pack()
    face_mat = common.material("wajah_ayah", (1.0, 1.0, 1.0), image=face)
    shapes.build("sweter_ayah", sweater(), sweater_mat, rig)
    shapes.build("celana_ayah", trousers(), trousers_mat, rig)
    shapes.build("sepatu_ayah", shoes(), shoe_mat, rig)
    shapes.build("kulit_ayah", skin_parts(), skin_mat, rig)
    shapes.build("rambut_ayah", hair(), hair_mat, rig)
    shapes.build("mesh_body_ayah", head(), face_mat, rig)

    for name, keys in P.clips():
        action = common.start_clip(rig, name)
        last = {}
        for t, pose in keys:
            for bone, (euler, offset) in P.bones(pose).items():
                common.pose_bone(rig, bone, euler, offset)
                pb = rig.pose.bones[bone]
                # Neighbouring keys on the same side of the sphere, so they blend the short way.
                if bone in last and last[bone].dot(pb.rotation_quaternion) < 0:
                    pb.rotation_quaternion = -pb.rotation_quaternion
                last[bone] = pb.rotation_quaternion.copy()
            common.key_pose(rig, t * common.FPS)
        common.linear_keys(action)
        common.end_clip(rig, action)
    common.export(common.args()[0])


main()
