"""Meshes built point by point in the figure's frame (x right, y up, z forwards), each vertex
with its skin weights and texture coordinates, turned into Blender objects by `build`."""
import math

import bmesh
import bpy
from mathutils import Vector

import common


class Part:
    """Vertices, quads and triangles, per-vertex weights ({bone: w}) and UVs."""

    def __init__(self):
        self.verts, self.faces, self.weights, self.uvs = [], [], [], []

    def add(self, p, w, uv=(0.0, 0.0)):
        self.verts.append(Vector(p))
        self.weights.append(dict(w))
        self.uvs.append(uv)
        return len(self.verts) - 1

    def extend(self, other):
        base = len(self.verts)
        self.verts += other.verts
        self.weights += other.weights
        self.uvs += other.uvs
        self.faces += [tuple(i + base for i in f) for f in other.faces]
        return self

    def heights(self, to):
        """Every vertex's height y carried to `to(y)`."""
        for v in self.verts:
            v.y = to(v.y)
        return self

    def grid(self, rows, cols, at, wrap=True):
        """rows × cols vertices from at(i, j) -> (point, weights, uv); rings wrap around."""
        base = len(self.verts)
        for i in range(rows):
            for j in range(cols):
                self.add(*at(i, j))
        span = cols if wrap else cols - 1
        for i in range(rows - 1):
            for j in range(span):
                a, b = base + i * cols + j, base + i * cols + (j + 1) % cols
                self.faces.append((a, b, b + cols, a + cols))
        return base

    def fan(self, ring_start, cols, centre, w, uv=(0.5, 0.5)):
        c = self.add(centre, w, uv)
        for j in range(cols):
            self.faces.append((ring_start + j, ring_start + (j + 1) % cols, c))


def superellipse(a, power):
    c, s = math.cos(a), math.sin(a)
    e = 2.0 / power
    return math.copysign(abs(c) ** e, c), math.copysign(abs(s) ** e, s)


def loft(rings, cols=20, cap_bottom=None, cap_top=None, tile=None):
    """A tube through `rings`, each (y, cx, cz, rx, rz, power, weights), bottom to top; caps
    close it at the given heights; `tile` (metres), when given, repeats the texture by the
    tube's size instead of once around it."""
    rings = sorted(rings, key=lambda r: r[0])
    part = Part()
    n = len(rings)

    def at(i, j):
        y, cx, cz, rx, rz, pw, w = rings[i]
        ex, ez = superellipse(2 * math.pi * j / cols, pw)
        if tile:
            around = math.pi * (rx + rz)  # about the ring's length
            uv = (round(around / tile) * j / cols, -y / tile)
        else:
            uv = (j / cols, i / max(1, n - 1))
        return (cx + rx * ex, y, cz + rz * ez), w, uv

    part.grid(n, cols, at)
    if cap_bottom is not None:
        y, cx, cz, _, _, _, w = rings[0]
        part.fan(0, cols, (cx, cap_bottom, cz), w)
    if cap_top is not None:
        y, cx, cz, _, _, _, w = rings[-1]
        part.fan((n - 1) * cols, cols, (cx, cap_top, cz), w)
    return part


def blob(centre, radii, weights, rows=12, cols=20, shape=None, uv=None):
    """A closed ellipsoid; `shape(point, normal) -> point` may bend it, `uv(point, normal)`
    gives its texture coordinates."""
    part = Part()
    cx, cy, cz = centre
    rx, ry, rz = radii

    def at(i, j):
        lat = -math.pi / 2 + math.pi * (i + 1) / (rows + 1)
        lon = 2 * math.pi * j / cols
        n = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
        p = (cx + rx * n[0], cy + ry * n[1], cz + rz * n[2])
        if shape:
            p = shape(p, n)
        return p, weights(p) if callable(weights) else weights, uv(p, n) if uv else (j / cols, i / rows)

    part.grid(rows, cols, at)
    bottom = (cx, cy - ry, cz)
    top = (cx, cy + ry, cz)
    if shape:
        bottom, top = shape(bottom, (0, -1, 0)), shape(top, (0, 1, 0))
    wb = weights(bottom) if callable(weights) else weights
    wt = weights(top) if callable(weights) else weights
    part.fan(0, cols, bottom, wb, uv(bottom, (0, -1, 0)) if uv else (0.5, 1))
    part.fan((rows - 1) * cols, cols, top, wt, uv(top, (0, 1, 0)) if uv else (0.5, 0))
    return part


def tube(a, b, radii, weights, cols=12):
    """A rounded tube from a to b, radii from a's end to b's; `weights(t)` along it."""
    a, b = Vector(a), Vector(b)
    d = (b - a).normalized()
    helper = Vector((1, 0, 0)) if abs(d.x) < 0.9 else Vector((0, 0, 1))
    u = d.cross(helper).normalized()
    v = d.cross(u)
    part = Part()
    n = len(radii)

    def at(i, j):
        t = i / (n - 1)
        ang = 2 * math.pi * j / cols
        p = a.lerp(b, t) + radii[i] * (math.cos(ang) * u + math.sin(ang) * v)
        return p, weights(t), (j / cols, t)

    part.grid(n, cols, at)
    part.fan(0, cols, a - d * radii[0] * 0.8, weights(0))
    part.fan((n - 1) * cols, cols, b + d * radii[-1] * 0.8, weights(1))
    return part


def build(name, part, mat, arm_obj=None, smooth=True):
    """The Blender object of a part, in Blender's frame, outward-facing, skinned to `arm_obj`."""
    verts = [common.TO_BLENDER @ v for v in part.verts]
    obj = common.mesh_object(name, verts, part.faces, mat)
    me = obj.data
    uv = me.uv_layers.new(name="UVMap")
    for poly in me.polygons:
        poly.use_smooth = smooth
        for li in poly.loop_indices:
            u, v = part.uvs[me.loops[li].vertex_index]
            uv.data[li].uv = (u, 1 - v)
    bm = bmesh.new()
    bm.from_mesh(me)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(me)
    bm.free()
    if arm_obj is not None:
        common.skin(obj, arm_obj, part.weights)
    return obj
