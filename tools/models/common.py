"""What every model script shares: a clean scene, materials, the skinning weights, poses keyed
into named clips, and the export to glTF followed by gltfpack.

Blender's frame: Z up, a figure facing -Y. The glTF exporter turns that into Y up, facing +Z;
the game mirrors x on loading. Every bone points straight up (+Z) with no roll, so each joint's
rest rotation in the file is the identity and a pose is a plain rotation in the figure's frame.
"""
import math
import os
import subprocess
import sys

import bpy
from mathutils import Matrix, Quaternion, Vector

FPS = 30


def args():
    """The arguments after `--`."""
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def clean_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    return scene


def material(name, color, roughness=0.8, image=None):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.1
    if image is not None:
        tex = m.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = image
        m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return m


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def mesh_object(name, verts, faces, mat=None):
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], [], faces)
    me.update()
    obj = link(bpy.data.objects.new(name, me))
    if mat is not None:
        me.materials.append(mat)
    return obj


def armature(name, bones):
    """An armature whose bones all point up. `bones`: (name, parent or None, head) in order,
    heads in Blender's frame (metres)."""
    arm = bpy.data.armatures.new(name)
    obj = link(bpy.data.objects.new(name, arm))
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for bname, parent, head in bones:
        b = arm.edit_bones.new(bname)
        b.head = Vector(head)
        b.tail = Vector(head) + Vector((0, 0, 0.05))
        b.roll = 0
        if parent:
            b.parent = arm.edit_bones[parent]
            b.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def skin(mesh_obj, arm_obj, weights):
    """Binds `mesh_obj` to `arm_obj` with explicit weights: weights[i] is {bone: weight} for
    vertex i (at most four, normalised here)."""
    for bone in arm_obj.data.bones:
        mesh_obj.vertex_groups.new(name=bone.name)
    for i, w in enumerate(weights):
        top = sorted(w.items(), key=lambda kv: -kv[1])[:4]
        total = sum(v for _, v in top) or 1.0
        for bname, v in top:
            if v > 0:
                mesh_obj.vertex_groups[bname].add([i], v / total, "REPLACE")
    mod = mesh_obj.modifiers.new("rangka", "ARMATURE")
    mod.object = arm_obj
    mesh_obj.parent = arm_obj


# The figure's own frame, as the game sees it (x to his right in a left-handed world, y up,
# z forwards), in Blender's: x_b = -x, y_b = -z, z_b = y.
TO_BLENDER = Matrix(((-1, 0, 0), (0, 0, -1), (0, 1, 0)))
# An upright bone's rest orientation in the armature: its Y along +Z.
UPRIGHT = Matrix(((1, 0, 0), (0, 0, -1), (0, 1, 0)))


def figure_rotation(euler_degrees):
    """A rotation in the figure's frame from euler angles as the game composes them (about z,
    then x, then y), as a Blender matrix."""
    x, y, z = (math.radians(a) for a in euler_degrees)
    r = Matrix.Rotation(y, 3, "Y") @ Matrix.Rotation(x, 3, "X") @ Matrix.Rotation(z, 3, "Z")
    return TO_BLENDER @ r @ TO_BLENDER.transposed()


def pose_bone(arm_obj, bone, euler_degrees=(0, 0, 0), offset=(0, 0, 0)):
    """Sets a bone's pose: a rotation about its head in its parent's frame and a move of its
    head (both in the figure's frame) from where it rests."""
    pb = arm_obj.pose.bones[bone]
    q = (UPRIGHT.transposed() @ figure_rotation(euler_degrees) @ UPRIGHT).to_quaternion()
    pb.rotation_mode = "QUATERNION"
    pb.rotation_quaternion = q
    pb.location = UPRIGHT.transposed() @ (TO_BLENDER @ Vector(offset))


def key_pose(arm_obj, frame):
    for pb in arm_obj.pose.bones:
        pb.keyframe_insert("rotation_quaternion", frame=frame)
        pb.keyframe_insert("location", frame=frame)


def start_clip(arm_obj, name):
    """A new action for `arm_obj`, kept on an NLA track of its own so it exports as one named
    animation."""
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    if arm_obj.animation_data is None:
        arm_obj.animation_data_create()
    arm_obj.animation_data.action = action
    return action


def end_clip(arm_obj, action):
    track = arm_obj.animation_data.nla_tracks.new()
    track.name = action.name
    strip = track.strips.new(action.name, int(action.frame_range[0]), action)
    strip.name = action.name
    arm_obj.animation_data.action = None
    for pb in arm_obj.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()


def linear_keys(action):
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "LINEAR"


def lightmap_uv(objs, margin=0.03):
    """A second UV set for the baked light on each of `objs` (the exporter writes it as
    TEXCOORD_1): the surface cut into islands along its sharper bends, packed into one square
    with `margin` between them, so that the light runs smoothly over each rounded piece. Their
    modifiers are applied first."""
    for obj in objs:
        bpy.ops.object.select_all(action="DESELECT")
        obj.select_set(True)
        bpy.context.view_layer.objects.active = obj
        # What the modifiers add (a quilt's thickness) gets islands of its own.
        for mod in list(obj.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
        layers = obj.data.uv_layers
        if not layers:
            layers.new(name="uv")
        layers.active = layers.new(name="lightmap")
        bpy.ops.object.mode_set(mode="EDIT")
        bpy.ops.mesh.select_all(action="SELECT")
        bpy.ops.uv.smart_project(angle_limit=math.radians(50), island_margin=margin, area_weight=1.0,
                                 correct_aspect=True, scale_to_bounds=False)
        bpy.ops.object.mode_set(mode="OBJECT")
        layers.active = layers[0]


def export(path, animations=True, packed=True):
    """Writes `path` (.glb) through the exporter and gltfpack (kept quantised, no compression).
    gltfpack drops a UV set that no material reads, so a model with light-map UVs goes out as
    the exporter writes it (`packed` False)."""
    raw = path + ".raw.glb" if packed else path
    bpy.ops.export_scene.gltf(filepath=raw, export_format="GLB", export_animations=animations,
                              export_nla_strips=True, export_force_sampling=True,
                              export_def_bones=False, export_skins=True, export_yup=True,
                              export_apply=True, export_extras=False, export_cameras=False,
                              export_lights=False)
    if not packed:
        return
    subprocess.run(["gltfpack", "-i", raw, "-o", path, "-kn", "-km"], check=True,
                   stdout=subprocess.DEVNULL)
    if not os.environ.get("KAMAR_KEEP_RAW"):
        os.remove(raw)


def image(path):
    """One of our own textures (assets/textures/NAME.png), packed into the model."""
    img = bpy.data.images.load(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures", path))
    img.pack()
    return img


def rounded_box(name, size, centre, mat, bevel=0.02, segments=2):
    """A box (figure frame: size x, y, z about `centre`) with bevelled edges."""
    bpy.ops.mesh.primitive_cube_add(size=1)
    obj = bpy.context.active_object
    obj.name = name
    obj.data.name = name
    obj.scale = (size[0], size[2], size[1])  # Blender's y is the figure's depth
    obj.location = TO_BLENDER @ Vector(centre)
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    if bevel > 0:
        mod = obj.modifiers.new("kampuh", "BEVEL")
        mod.width = bevel
        mod.segments = segments
        mod.limit_method = "NONE"
        bpy.context.view_layer.objects.active = obj
        bpy.ops.object.modifier_apply(modifier=mod.name)
    obj.data.materials.append(mat)
    box_uv(obj)
    return obj


def box_uv(obj, tile=None):
    """Texture coordinates by a box projection, `tile` metres a repeat (1 m if none)."""
    me = obj.data
    uv = me.uv_layers.new(name="UVMap") if not me.uv_layers else me.uv_layers[0]
    t = tile or 1.0
    for poly in me.polygons:
        n = poly.normal
        ax = max(range(3), key=lambda k: abs(n[k]))
        for li in poly.loop_indices:
            co = obj.matrix_world @ me.vertices[me.loops[li].vertex_index].co
            if ax == 2:  # top or bottom: x and depth
                uv.data[li].uv = (co.x / t, co.y / t)
            elif ax == 0:
                uv.data[li].uv = (co.y / t, co.z / t)
            else:
                uv.data[li].uv = (co.x / t, co.z / t)


def join(name, objs):
    """One object of several (each keeps its material slot)."""
    bpy.ops.object.select_all(action="DESELECT")
    for o in objs:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]
    bpy.ops.object.join()
    obj = bpy.context.active_object
    obj.name = name
    obj.data.name = name
    return obj


def empty(name, children):
    e = link(bpy.data.objects.new(name, None))
    for c in children:
        c.parent = e
    return e
