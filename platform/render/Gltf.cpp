/*
 * Turns a glTF binary into a GltfModel in the game's mirrored frame, and builds meshes or scene
 * objects from it. Data runs one way: load reads the bytes, parse hands them to tinygltf, and the
 * helpers above it convert pictures, primitives and animations. Positions, normals, rotations and
 * matrices go through mirror on the way in, so the code that uses a model does no frame conversion
 * of its own. Within parse the order matters: nodes need the meshes, skins need the nodes, and
 * clips need both the rest poses and the final node names. A failure gives a null model and a
 * message in error.
 */
#include "platform/render/Gltf.h"

#include <tiny_gltf.h>

#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace kamar {

namespace {

// The mirror across x that takes the file's right-handed frame to the game's.
Vec3 mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring across x keeps the x part of a rotation's axis and turns the y and z parts over. A
// quarter turn about y, (w 0.71, y 0.71), becomes (w 0.71, y -0.71), the same turn the other way
// round.
Quat mirror(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }
// The scale by -1 is its own inverse, so this is a change of basis and not just a flip. It keeps
// products intact: mirror(a * b) equals mirror(a) * mirror(b), so parent chains and bind matrices
// still fit together after each is mirrored alone.
Mat4 mirror(const Mat4& m) {
    const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    return s * m * s;
}

// Reads accessors of any component type, normalised or not, as floats.
class Reader {
public:
    // Each early return leaves data_ null, and ok() reports that. An index of -1 is the normal way
    // to say that an attribute is absent, so it needs no test before the call.
    Reader(const tinygltf::Model& m, int index) {
        if (index < 0 || size_t(index) >= m.accessors.size()) return;
        a_ = &m.accessors[size_t(index)];
        if (a_->bufferView < 0) return;
        const tinygltf::BufferView& view = m.bufferViews[size_t(a_->bufferView)];
        const tinygltf::Buffer& buffer = m.buffers[size_t(view.buffer)];
        size_ = tinygltf::GetComponentSizeInBytes(std::uint32_t(a_->componentType));
        width_ = tinygltf::GetNumComponentsInType(std::uint32_t(a_->type));
        if (size_ <= 0 || width_ <= 0) return;
        // A byteStride of 0 means tightly packed: the step is then the size of one element, 12
        // bytes for three floats.
        stride_ = view.byteStride ? view.byteStride : size_t(size_ * width_);
        const size_t start = view.byteOffset + a_->byteOffset;
        // The last element needs only its own bytes, not a full stride. Three elements of 12 bytes
        // at stride 16 need 16 * 2 + 12 = 44 bytes after start, so interleaved data that ends with
        // the last element still passes. With a count of 0 the subtraction would wrap round, hence
        // the separate case.
        const size_t need = a_->count ? start + stride_ * (a_->count - 1) + size_t(size_ * width_) : start;
        if (need > buffer.data.size() || need > view.byteOffset + view.byteLength) return;
        data_ = buffer.data.data() + start;
    }
    // get, vec and index read through data_ without a test of their own. Callers check ok() first
    // and keep i below count().
    bool ok() const { return data_ != nullptr; }
    // Can be above zero while ok() is false, as when the accessor has no buffer view, so a count
    // alone does not show that there is data to read.
    size_t count() const { return a_ ? a_->count : 0; }
    int width() const { return width_; }
    float get(size_t i, int c) const {
        const std::uint8_t* p = data_ + i * stride_ + size_t(c * size_);
        const bool n = a_->normalized;
        switch (a_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied out with memcpy because the bytes may lie at an address not aligned for
                // the type. The wider integer cases do the same.
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = float(std::int8_t(*p));
                // The signed range has one more step below zero than above: -128 / 127 is about
                // -1.008, so the result is held at -1. The short case does likewise.
                return n ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return n ? float(*p) / 255.0f : float(*p);
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                return n ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return n ? float(v) / 65535.0f : float(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                // Divided as double, since float cannot hold 4294967295 exactly.
                return n ? float(double(v) / 4294967295.0) : float(v);
            }
            default: return 0;
        }
    }
    // Components the accessor does not have stay 0 and those past the fourth are dropped, so a
    // two-part texture coordinate comes back as (u, v, 0, 0).
    Vec4 vec(size_t i) const {
        Vec4 v(0);
        for (int c = 0; c < std::min(width_, 4); ++c) v[c] = get(i, c);
        return v;
    }
    // Reads whole numbers directly. Going through get would pass them through float, which is
    // exact only up to 2^24, and larger vertex indices could land on a neighbour.
    std::uint32_t index(size_t i) const {
        const std::uint8_t* p = data_ + i * stride_;
        switch (a_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            default: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }

private:
    const tinygltf::Accessor* a_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    size_t stride_ = 0;
    int size_ = 0, width_ = 0;
};

// The texture-coordinate transform of a material's base colour texture: scale then offset.
Vec4 uv_transform(const tinygltf::Material& m) {
    const auto& ext = m.pbrMetallicRoughness.baseColorTexture.extensions;
    auto it = ext.find("KHR_texture_transform");
    // Scale stands in x and y, offset in z and w. Without the extension the result is the
    // identity, so read_primitive can apply it unconditionally. With scale 0.5 and offset 0.25, a
    // u of 1 becomes 1 * 0.5 + 0.25 = 0.75.
    if (it == ext.end()) return {1, 1, 0, 0};
    Vec4 st(1, 1, 0, 0);
    const tinygltf::Value& v = it->second;
    if (v.Has("scale") && v.Get("scale").ArrayLen() == 2)
        st.x = float(v.Get("scale").Get(0).GetNumberAsDouble()), st.y = float(v.Get("scale").Get(1).GetNumberAsDouble());
    if (v.Has("offset") && v.Get("offset").ArrayLen() == 2)
        st.z = float(v.Get("offset").Get(0).GetNumberAsDouble()), st.w = float(v.Get("offset").Get(1).GetNumberAsDouble());
    return st;
}

// Fills mesh from one primitive. On false the mesh may be half filled and error says why; parse
// then gives up the model, so such a mesh goes no further.
bool read_primitive(const tinygltf::Model& m, const tinygltf::Primitive& p, Vec4 st, Mesh& mesh, std::string& error) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) {
        error = "only triangles are drawn";
        return false;
    }
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        // A missing attribute becomes index -1, which gives a Reader whose ok() is false.
        return Reader(m, it == p.attributes.end() ? -1 : it->second);
    };
    const Reader pos = attribute("POSITION");
    if (!pos.ok()) {
        error = "a primitive without positions";
        return false;
    }
    const Reader normal = attribute("NORMAL"), uv = attribute("TEXCOORD_0"), uv2 = attribute("TEXCOORD_1");
    const Reader joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
    const size_t n = pos.count();
    mesh.vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = mesh.vertices[i];
        v.position = mirror(Vec3(pos.vec(i)));
        if (normal.ok() && i < normal.count()) {
            const Vec3 nn = mirror(Vec3(normal.vec(i)));
            // A zero normal cannot be normalised, as that would divide by zero, so it is replaced
            // by straight up.
            v.normal = glm::length(nn) > 0 ? glm::normalize(nn) : Vec3(0, 1, 0);
        }
        if (uv.ok() && i < uv.count()) v.uv = Vec2(uv.vec(i)) * Vec2(st.x, st.y) + Vec2(st.z, st.w);
        // The second set is taken as the file has it, without st, which belongs to the base colour
        // texture. Where it is absent, the first set is copied with st already applied.
        v.uv2 = uv2.ok() && i < uv2.count() ? Vec2(uv2.vec(i)) : v.uv;
    }
    // Set only when the file's second set covers all vertices; the copy made above does not count.
    mesh.lightmap_uv = uv2.ok() && uv2.count() >= n;
    // Skin data is taken only if both attributes match the vertex count. Otherwise mesh.skin stays
    // empty, and instantiate treats the mesh as unskinned.
    if (joints.ok() && weights.ok() && joints.count() == n && weights.count() == n) {
        mesh.skin.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Vec4 w = weights.vec(i);
            const float total = w.x + w.y + w.z + w.w;
            // Weights are scaled to add up to 1: (0.5, 0.25, 0, 0) adds up to 0.75 and becomes
            // about (0.67, 0.33, 0, 0). A vertex with no weight at all goes wholly to its first
            // joint, which also avoids dividing by zero.
            mesh.skin[i] = {joints.vec(i), total > 0 ? w / total : Vec4(1, 0, 0, 0)};
        }
    }
    const Reader idx(m, p.indices);
    if (p.indices >= 0 && !idx.ok()) {
        error = "unreadable indices";
        return false;
    }
    // Without an index accessor the vertices are used in file order, as if the indices were 0, 1,
    // 2 and so on.
    const size_t count = p.indices >= 0 ? idx.count() : n;
    // Leftover indices that do not make a whole triangle are dropped. Of 7 indices, 6 are kept,
    // and the loop below stops after t = 3 because 6 + 2 is not below 7.
    mesh.indices.resize(count - count % 3);
    for (size_t t = 0; t + 2 < count; t += 3)
        for (size_t k = 0; k < 3; ++k) {
            // The mirror turns the winding over; b and c swap places to turn it back.
            const size_t from = t + (k == 0 ? 0 : 3 - k);
            const std::uint32_t i = p.indices >= 0 ? idx.index(from) : std::uint32_t(from);
            if (i >= n) {
                error = "an index past the vertices";
                return false;
            }
            mesh.indices[t + k] = i;
        }
    mesh.changed();
    return true;
}

// Samples one channel at `time`: keys by time, values of `width` floats each.
struct Channel {
    std::vector<float> times;
    std::vector<Vec4> values;
    bool step = false;

    // Holds the first value before the first key and the last value after the last. The zero for
    // an empty channel is no real pose, so read_animation asks only channels it has marked
    // present. Times must be in ascending order for the search.
    Vec4 at(float t, bool rotation) const {
        if (times.empty()) return Vec4(0);
        if (t <= times.front()) return values.front();
        if (t >= times.back()) return values.back();
        // The first key later than t. The two returns above keep i between 1 and the last index,
        // so i - 1 is valid. With times 0, 1, 2 and t = 1, i is 2 and f is 0, which gives key 1
        // exactly, for step channels too.
        const size_t i = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
        const float span = times[i] - times[i - 1];
        const float f = step || span <= 0 ? 0.0f : (t - times[i - 1]) / span;
        if (!rotation) return glm::mix(values[i - 1], values[i], f);
        // Values hold x, y, z, w while the Quat constructor takes w first, hence the reordering
        // here and in the return.
        const Quat a(values[i - 1].w, values[i - 1].x, values[i - 1].y, values[i - 1].z);
        const Quat b(values[i].w, values[i].x, values[i].y, values[i].z);
        const Quat q = slerp_clamped(a, b, f);
        return {q.x, q.y, q.z, q.w};
    }
};

// Merges a node's separate channels into one track of whole poses. It reads rest poses and paths
// from model, so the nodes must already be linked, mirrored and named. A channel with a bad index
// or unreadable data is skipped and does not fail the model.
std::shared_ptr<AnimationClip> read_animation(const tinygltf::Model& m, const tinygltf::Animation& a,
                                              const GltfModel& model) {
    auto clip = std::make_shared<AnimationClip>(a.name);
    // The channels of each node: translation, rotation, scale.
    std::map<int, std::array<Channel, 3>> by_node;
    std::map<int, std::array<bool, 3>> has;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
        const int slot = ch.target_path == "translation" ? 0 : ch.target_path == "rotation" ? 1 : ch.target_path == "scale" ? 2 : -1;
        if (slot < 0 || ch.target_node < 0 || size_t(ch.target_node) >= model.nodes.size()) continue;
        if (ch.sampler < 0 || size_t(ch.sampler) >= a.samplers.size()) continue;
        const tinygltf::AnimationSampler& s = a.samplers[size_t(ch.sampler)];
        const Reader in(m, s.input), out(m, s.output);
        if (!in.ok() || !out.ok() || in.count() == 0) continue;
        const bool cubic = s.interpolation == "CUBICSPLINE";
        // A cubic key takes three output values and the others take one. An output that is too
        // short would be read past its end in the loop below.
        if (out.count() < in.count() * (cubic ? 3 : 1)) continue;
        Channel& c = by_node[ch.target_node][size_t(slot)];
        c.step = s.interpolation == "STEP";
        for (size_t i = 0; i < in.count(); ++i) {
            c.times.push_back(in.get(i, 0));
            // A cubic key holds in-tangent, value, out-tangent: the value is the middle one.
            c.values.push_back(out.vec(cubic ? 3 * i + 1 : i));
        }
        has[ch.target_node][size_t(slot)] = true;
    }
    for (auto& [node, channels] : by_node) {
        std::vector<float> times;
        for (const Channel& c : channels) times.insert(times.end(), c.times.begin(), c.times.end());
        std::sort(times.begin(), times.end());
        // Channels often share key times, so times closer than 0.00001 to the last one kept are
        // merged: 0, 0.5, 0.500001, 1 becomes 0, 0.5, 1. This relies on the sort just before it.
        times.erase(std::unique(times.begin(), times.end(), [](float x, float y) { return y - x < 1e-5f; }), times.end());
        const GltfModel::Node& rest = model.nodes[size_t(node)];
        AnimationClip::BoneTrack track{model.path(node), {}};
        const auto& present = has[node];
        for (float t : times) {
            // Starts from the rest pose, so a node that is only rotated keeps its own position and
            // scale. The rest pose is mirrored already; sampled positions and rotations are in the
            // file's frame and are mirrored here.
            BonePose pose{rest.position, rest.rotation, rest.scale};
            if (present[0]) pose.position = mirror(Vec3(channels[0].at(t, false)));
            if (present[1]) {
                const Vec4 q = channels[1].at(t, true);
                pose.rotation = mirror(glm::normalize(Quat(q.w, q.x, q.y, q.z)));
            }
            if (present[2]) {
                // Scale is not mirrored: a scale along the axes is the same on both sides of the
                // mirror.
                pose.scale = Vec3(channels[2].at(t, false));
                // Quantised scales of 1 come back a hair off; a scale change is an event.
                for (int k = 0; k < 3; ++k)
                    if (std::abs(pose.scale[k] - 1) < 1e-3f) pose.scale[k] = 1;
            }
            track.keys.push_back({t, pose});
        }
        clip->bones.push_back(std::move(track));
    }
    return clip;
}

// The model's pictures through the game's own picture reader: RGBA, or only their sizes.
struct PictureRead {
    // Borrowed: it points at the name given to parse, which outlives the load.
    const std::string* model;
    Texture::Read read;
};

// Called by tinygltf for the pictures it meets during the load, with user pointing at parse's
// PictureRead.
bool read_picture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                  const unsigned char* bytes, int size, void* user) {
    const auto& how = *static_cast<const PictureRead*>(user);
    std::string error;
    auto t = Texture::decode(bytes, size_t(std::max(0, size)), *how.model + " picture " + std::to_string(index), error,
                             how.read);
    if (!t) {
        if (err) *err += error;
        return false;
    }
    image->width = t->width;
    image->height = t->height;
    // parse takes only pictures of four components and 8 bits, so these fields must agree with the
    // RGBA pixels handed over below.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(t->pixels);
    return true;
}

}  // namespace

std::shared_ptr<GltfModel> GltfModel::parse(const std::vector<std::uint8_t>& glb, const std::string& name,
                                            std::string& error, Texture::Read read) {
    tinygltf::TinyGLTF loader;
    PictureRead how{&name, read};
    loader.SetImageLoader(&read_picture, &how);
    tinygltf::Model m;
    std::string err, warn;
    // A GLB header is 12 bytes long, so anything shorter is turned down before the loader sees it.
    if (glb.size() < 12 ||
        !loader.LoadBinaryFromMemory(&m, &err, &warn, glb.data(), unsigned(glb.size()), "")) {
        error = name + ": not a glTF binary" + (err.empty() ? "" : " (" + err + ")");
        return nullptr;
    }
    auto model = std::make_shared<GltfModel>();
    GltfModel& g = *model;

    for (const tinygltf::Material& mat : m.materials) {
        auto out = std::make_shared<Material>(mat.name.empty() ? name : mat.name);
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) out->color = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
        // Alpha blending only where the file asks for it.
        if (mat.alphaMode != "BLEND") out->color.a = 1;
        const int tex = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (tex >= 0 && size_t(tex) < m.textures.size()) {
            const int src = m.textures[size_t(tex)].source;
            if (src >= 0 && size_t(src) < m.images.size()) {
                const tinygltf::Image& im = m.images[size_t(src)];
                if (im.width > 0 && im.height > 0 && im.bits == 8 && im.component == 4) {
                    // A new Texture is made for each material, so two materials that use one
                    // picture each hold their own copy of its pixels.
                    auto t = std::make_shared<Texture>();
                    t->name = im.name.empty() ? out->name : im.name;
                    t->width = im.width;
                    t->height = im.height;
                    // Read as RGBA; empty when only the size was read.
                    if (im.image.size() == size_t(im.width) * size_t(im.height) * 4) t->pixels = im.image;
                    out->texture = t;
                }
            }
        }
        // One material is added for each in the file, textured or not, so the file's material
        // indices also work on g.materials.
        g.materials.push_back(std::move(out));
    }

    for (const tinygltf::Mesh& me : m.meshes) {
        std::vector<Primitive> prims;
        for (const tinygltf::Primitive& p : me.primitives) {
            auto mesh = std::make_shared<Mesh>();
            mesh->name = me.name;
            const Vec4 st = p.material >= 0 && size_t(p.material) < m.materials.size()
                                ? uv_transform(m.materials[size_t(p.material)])
                                : Vec4(1, 1, 0, 0);
            std::string why;
            if (!read_primitive(m, p, st, *mesh, why)) {
                error = name + ": mesh " + me.name + ": " + why;
                return nullptr;
            }
            prims.push_back({std::move(mesh), p.material});
        }
        g.meshes.push_back(std::move(prims));
    }

    g.nodes.resize(m.nodes.size());
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& n = m.nodes[i];
        Node& out = g.nodes[i];
        out.name = n.name;
        // Indices out of range become -1 here. placed_mesh and instantiate rely on this and test
        // only for a negative value before indexing.
        out.mesh = n.mesh >= 0 && size_t(n.mesh) < g.meshes.size() ? n.mesh : -1;
        out.skin = n.skin >= 0 && size_t(n.skin) < m.skins.size() ? n.skin : -1;
        if (n.matrix.size() == 16) {
            Mat4 mat;
            // The file stores matrices by column, as glm does: element 13 goes to mat[3][1], the y
            // of the translation.
            for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = float(n.matrix[size_t(k)]);
            mat = mirror(mat);
            Vec3 skew;
            Vec4 persp;
            glm::decompose(mat, out.scale, out.rotation, out.position, skew, persp);
        } else {
            // Parts the file leaves out keep the values Node starts with. The rotation comes as x,
            // y, z, w, so element 3 is passed first.
            if (n.translation.size() == 3)
                out.position = mirror(Vec3(float(n.translation[0]), float(n.translation[1]), float(n.translation[2])));
            if (n.rotation.size() == 4)
                out.rotation = mirror(Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                           float(n.rotation[2])));
            if (n.scale.size() == 3) out.scale = Vec3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2]));
        }
        for (int c : n.children) {
            if (c < 0 || size_t(c) >= m.nodes.size() || c == int(i)) {
                error = name + ": node " + n.name + " has a child that is not there";
                return nullptr;
            }
            out.children.push_back(c);
        }
    }
    for (size_t i = 0; i < g.nodes.size(); ++i)
        for (int c : g.nodes[i].children) {
            // Catches a child claimed by a second node, and also one listed twice by the same
            // node. path and world_matrix follow the single parent link upwards.
            if (g.nodes[size_t(c)].parent >= 0) {
                error = name + ": a node with two parents";
                return nullptr;
            }
            g.nodes[size_t(c)].parent = int(i);
        }
    // Unnamed nodes (a quantised file's mesh holders) go by their parent's name; parents come
    // first when walking down from the roots.
    std::function<void(int)> name_down = [&](int i) {
        Node& n = g.nodes[size_t(i)];
        // The parent's name is already final here. An unnamed root takes the model's name; an
        // unnamed child of Door becomes Door too, with the path Door/Door.
        if (n.name.empty()) n.name = n.parent >= 0 ? g.nodes[size_t(n.parent)].name : name;
        for (int c : n.children) name_down(c);
    };
    // A file that names no default scene gets its first. If that scene does not exist, the nodes
    // without a parent become the roots.
    const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (size_t(scene) < m.scenes.size()) {
        for (int r : m.scenes[size_t(scene)].nodes)
            if (r >= 0 && size_t(r) < g.nodes.size() && g.nodes[size_t(r)].parent < 0) g.roots.push_back(r);
    } else {
        for (size_t i = 0; i < g.nodes.size(); ++i)
            if (g.nodes[i].parent < 0) g.roots.push_back(int(i));
    }
    for (int r : g.roots) name_down(r);

    for (const tinygltf::Skin& s : m.skins) {
        Skin out;
        const Reader ibm(m, s.inverseBindMatrices);
        for (size_t j = 0; j < s.joints.size(); ++j) {
            if (s.joints[j] < 0 || size_t(s.joints[j]) >= g.nodes.size()) {
                error = name + ": a skin joint that is not a node";
                return nullptr;
            }
            out.joints.push_back(s.joints[j]);
            Mat4 mat(1);
            if (ibm.ok() && j < ibm.count() && ibm.width() == 16)
                for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = ibm.get(j, k);
            // Stays in step with joints, one matrix for each, the identity where the file gives
            // none. It is mirrored like the nodes, so that it still undoes the joint's bind pose
            // on the mirrored vertices.
            out.inverse_bind.push_back(mirror(mat));
        }
        g.skins.push_back(std::move(out));
    }
    for (const tinygltf::Animation& a : m.animations) g.clips.push_back(read_animation(m, a, g));
    return model;
}

std::shared_ptr<GltfModel> GltfModel::load(std::string_view relative, std::string& error, Texture::Read read) {
    std::vector<std::uint8_t> bytes;
    const std::string name = "assets/" + std::string(relative);
    if (!Assets::read(relative, bytes)) {
        error = name + ": missing or unreadable";
        return nullptr;
    }
    return parse(bytes, name, error, read);
}

std::shared_ptr<const GltfModel> GltfModel::shared(std::string_view relative, std::string& error, Texture::Read read) {
    struct Entry {
        std::shared_ptr<const GltfModel> model;
        std::string error;
    };
    // Failures are kept as well: a file that could not be loaded gives null and the same message
    // on later calls, without another read.
    static std::map<std::string, Entry, std::less<>> cache;
    // A model read for sizes only has textures without pixels, so it needs its own entry and must
    // not be handed to a caller who wants the pictures.
    const std::string key = std::string(relative) + (read == Texture::Read::size_only ? " (sizes)" : "");
    auto it = cache.find(key);
    if (it == cache.end()) {
        Entry e;
        e.model = load(relative, e.error, read);
        it = cache.emplace(key, std::move(e)).first;
    }
    error = it->second.error;
    return it->second.model;
}

// Takes the first node, in file order, that has the name and enough primitives. Nodes without a
// mesh are passed over, so asking for an empty parent can find the unnamed mesh holder that took
// its name. material is left as it was if the primitive has no valid one.
std::shared_ptr<Mesh> GltfModel::placed_mesh(std::string_view name, MaterialRef* material, size_t primitive) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.name != name || n.mesh < 0 || meshes[size_t(n.mesh)].size() <= primitive) continue;
        const Primitive& p = meshes[size_t(n.mesh)][primitive];
        if (material && p.material >= 0 && size_t(p.material) < materials.size()) *material = materials[size_t(p.material)];
        auto mesh = MeshBuilder().add(*p.mesh, world_matrix(int(i))).build(std::string(name));
        return mesh;
    }
    return nullptr;
}

// Names need not be unique, since unnamed nodes take their parent's; the lowest index wins.
int GltfModel::find_node(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

// Builds the path from the node upwards, putting each parent in front: Hand, then Arm/Hand, then
// Root/Arm/Hand. node must be a valid index.
std::string GltfModel::path(int node) const {
    std::string p = nodes[size_t(node)].name;
    for (int at = nodes[size_t(node)].parent; at >= 0; at = nodes[size_t(at)].parent) p = nodes[size_t(at)].name + "/" + p;
    return p;
}

// The model keeps ownership of the clip, so the pointer must not be used after the model is gone.
const AnimationClip* GltfModel::clip(std::string_view name) const {
    for (const auto& c : clips)
        if (c->name == name) return c.get();
    return nullptr;
}

Mat4 GltfModel::world_matrix(int node) const {
    Mat4 m(1);
    for (int at = node; at >= 0; at = nodes[size_t(at)].parent) {
        const Node& n = nodes[size_t(at)];
        // Each parent multiplies from the left, so a point goes through the node's own scale,
        // rotation and translation first. With scale 2 on the node and a parent moved up by 1, (1,
        // 0, 0) becomes (2, 0, 0) and then (2, 1, 0).
        m = glm::translate(Mat4(1), n.position) * glm::mat4_cast(n.rotation) * glm::scale(Mat4(1), n.scale) * m;
    }
    return m;
}

// Works in two passes: objects for the whole tree first, renderers second, because a skin may name
// joints anywhere in the tree. The result is indexed like nodes, with null for a node that no root
// leads to.
std::vector<GameObject*> GltfModel::instantiate(Scene& scene, GameObject* parent) const {
    std::vector<GameObject*> objects(nodes.size(), nullptr);
    std::function<void(int, GameObject*)> make = [&](int i, GameObject* under) {
        const Node& n = nodes[size_t(i)];
        GameObject& o = scene.create(n.name, under);
        o.transform().set_local_position(n.position);
        o.transform().set_local_rotation(n.rotation);
        if (n.scale != Vec3(1)) o.transform().set_local_scale(n.scale);
        objects[size_t(i)] = &o;
        for (int c : n.children) make(c, &o);
    };
    for (int r : roots) make(r, parent);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.mesh < 0 || !objects[i]) continue;
        const std::vector<Primitive>& prims = meshes[size_t(n.mesh)];
        for (size_t p = 0; p < prims.size(); ++p) {
            // The first primitive sits on the node's own object. Further ones get child objects of
            // the same name, which are not in the returned list.
            GameObject& holder = p == 0 ? *objects[i] : scene.create(n.name, objects[i]);
            MeshRenderer& r = holder.add<MeshRenderer>();
            r.mesh = prims[p].mesh;
            const int mat = prims[p].material;
            r.set_material(mat >= 0 && size_t(mat) < materials.size() ? materials[size_t(mat)]
                                                                      : std::make_shared<Material>(n.name));
            if (n.skin >= 0 && !r.mesh->skin.empty()) {
                const Skin& s = skins[size_t(n.skin)];
                // A joint without an object is kept as null, not skipped, because vertices refer
                // to joints by place and inverse_bind runs in the same order.
                for (int j : s.joints) r.joints.push_back(objects[size_t(j)] ? &objects[size_t(j)]->transform() : nullptr);
                r.inverse_bind = s.inverse_bind;
            }
        }
    }
    return objects;
}

}  // namespace kamar
