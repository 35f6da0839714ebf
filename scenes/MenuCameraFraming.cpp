#include "scenes/MenuCameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

namespace {

struct Box {
    Vec3 lo{1e30f}, hi{-1e30f};
    bool empty() const { return lo.x > hi.x; }
    void add(Vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    std::array<Vec3, 8> corners() const {
        std::array<Vec3, 8> c;
        for (int i = 0; i < 8; ++i) c[size_t(i)] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        return c;
    }
};

// The world bounds of everything the objects draw, their hidden children too.
Box bounds_of(const std::vector<GameObject*>& objects) {
    Box box;
    std::vector<Transform*> todo;
    for (GameObject* o : objects)
        if (o) todo.push_back(&o->transform());
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        if (const MeshRenderer* r = t->game_object().get<MeshRenderer>(); r && r->mesh) {
            const Mat4 m = t->local_to_world();
            for (const Vertex& v : r->mesh->vertices) box.add(Vec3(m * Vec4(v.position, 1)));
        }
        for (Transform* c : t->children()) todo.push_back(c);
    }
    return box;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

float tan_half_fov(float fov_degrees) { return std::tan(glm::radians(fov_degrees) * 0.5f); }

struct Fit {
    float distance = 0;  // along the camera's view, from the camera to the subjects' middle
    Vec2 offset{0};      // camera-space x, y of the subjects' middle at that distance
};

// The nearest camera distance at which every corner of the box lies inside the region
// (normalised device coordinates), the box's picture in the middle of the region. Seen from
// above, the near half of the box comes out larger than the far half, so the picture is
// centred rather than the box's middle (that would leave a band over the toys).
bool fit_box(const std::vector<Vec3>& corners_in_view, Vec3 middle_in_view, Rect ndc, Vec2 tans, Fit& out) {
    const Vec2 centre = ndc.min + ndc.size * 0.5f;
    // The picture's extent with the box's middle at `offset` and `z` in the camera's frame.
    auto project = [&](float z, Vec2 offset, Vec2& lo, Vec2& hi) {
        lo = Vec2(1e30f);
        hi = Vec2(-1e30f);
        for (const Vec3& c : corners_in_view) {
            const Vec3 q = c - middle_in_view + Vec3(offset, z);
            if (q.z <= 0.05f) return false;
            const Vec2 p(q.x / (q.z * tans.x), q.y / (q.z * tans.y));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return true;
    };
    auto fits = [&](float z, Vec2& offset) {
        offset = centre * z * tans;
        Vec2 lo, hi;
        // A shift moves the near corners less than the far ones: a few steps bring it home.
        for (int i = 0; i < 4; ++i) {
            if (!project(z, offset, lo, hi)) return false;
            offset += (centre - 0.5f * (lo + hi)) * z * tans;
        }
        if (!project(z, offset, lo, hi)) return false;
        return lo.x >= ndc.min.x && lo.y >= ndc.min.y && hi.x <= ndc.max().x && hi.y <= ndc.max().y;
    };
    float near = 0.05f, far = 1000;
    Vec2 offset{0};
    if (!fits(far, offset)) return false;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (near + far);
        (fits(mid, offset) ? far : near) = mid;
    }
    fits(far, offset);
    out.distance = far;
    out.offset = offset;
    return true;
}

// The subjects as the camera sees them, for a window of the given aspect.
struct View {
    Vec2 tans{1};  // tangents of the half field of view, across and up
    std::vector<Vec3> corners;  // of each subject's own bounds, which hug the scenery closer than one box
    Vec3 middle{0};
    Vec3 middle_world{0};
};

// Where the subjects come out largest within the rectangle, kept a margin inside it.
bool fit_region(const View& v, Rect r, Vec2 window, float margin, Fit& out) {
    const float inset = margin * std::min(r.size.x, r.size.y);
    const Rect inner{r.min + inset, r.size - 2 * inset};
    const Rect ndc{inner.min / window * 2.0f - 1.0f, inner.size / window * 2.0f};
    return fit_box(v.corners, v.middle, ndc, v.tans, out);
}

// The subjects as the camera would see them on a window of this size with this field of view.
// The subjects shown, or all of them while none is.
std::vector<GameObject*> shown_of(const std::vector<GameObject*>& subjects) {
    std::vector<GameObject*> shown;
    for (GameObject* o : subjects)
        if (o && o->active_in_hierarchy()) shown.push_back(o);
    return shown.empty() ? subjects : shown;
}

// Whether the subjects shown now are the ones `framed` holds (as shown_of gives them), without
// building the list: it is asked every frame.
bool still_shown(const std::vector<GameObject*>& subjects, const std::vector<GameObject*>& framed) {
    size_t k = 0;
    bool any = false;
    for (GameObject* o : subjects)
        if (o && o->active_in_hierarchy()) {
            any = true;
            if (k >= framed.size() || framed[k++] != o) return false;
        }
    return any ? k == framed.size() : framed == subjects;
}

bool view_for(const Camera* camera, const std::vector<GameObject*>& all, Vec2 window, float fov, View& v) {
    if (!camera || window.x < 1 || window.y < 1) return false;
    // Framed as shown: the toys alone come out as large as the photo does, not under its place.
    const std::vector<GameObject*> subjects = shown_of(all);
    const Box subject = bounds_of(subjects);
    if (subject.empty()) return false;
    const float aspect = window.x / window.y;
    const float ty = tan_half_fov(fov);
    v.tans = Vec2(ty * aspect, ty);
    const Quat to_view = glm::inverse(camera->transform().rotation());
    v.corners.clear();
    for (GameObject* o : subjects) {
        const Box own = bounds_of({o});
        if (own.empty()) continue;
        for (const Vec3& c : own.corners()) v.corners.push_back(to_view * c);
    }
    v.middle_world = 0.5f * (subject.lo + subject.hi);
    v.middle = to_view * v.middle_world;
    return true;
}

}  // namespace

void MenuCameraFraming::start() { frame_for(engine().input().screen_size()); }

void MenuCameraFraming::late_update() {
    const Vec2 window = engine().input().screen_size();
    if (window != framed_for_ || !still_shown(subjects, framed_subjects_)) frame_for(window);
}

float MenuCameraFraming::field_of_view_for(float aspect) const {
    const float wanted = glm::degrees(2 * std::atan(min_horizontal_tan / std::max(0.01f, aspect)));
    return std::clamp(wanted, field_of_view, std::max(field_of_view, max_field_of_view));
}

Rect MenuCameraFraming::free_region(Vec2 window) const {
    // Each shown cover with its shown children, as one rectangle; a cover that is itself
    // see-through (a column's frame) takes only the room of what it holds.
    std::vector<Rect> taken;
    const std::vector<UiElement> layout = layout_ui(scene(), window);
    for (GameObject* cover : covers) {
        if (!cover) continue;
        Box r;
        for (const UiElement& e : layout)
            if (e.object->transform().is_child_of(cover->transform())) {
                if (const Image* img = e.object->get<Image>(); e.object == cover && img && !img->texture && img->color.a <= 0)
                    continue;
                const Rect s = e.screen_rect();
                r.add(Vec3(s.min, 0));
                r.add(Vec3(s.max(), 0));
            }
        if (!r.empty()) taken.push_back(Rect{Vec2(r.lo), Vec2(r.hi - r.lo)});
    }
    // Candidate edges: the window's and the covers'; every rectangle between them that no cover
    // overlaps is a candidate, and the one where the subjects come out largest wins.
    std::vector<float> xs{0, window.x}, ys{0, window.y};
    for (const Rect& t : taken) {
        xs.insert(xs.end(), {std::clamp(t.min.x, 0.0f, window.x), std::clamp(t.max().x, 0.0f, window.x)});
        ys.insert(ys.end(), {std::clamp(t.min.y, 0.0f, window.y), std::clamp(t.max().y, 0.0f, window.y)});
    }
    View v;
    const bool has_view = view_for(camera, subjects, window, field_of_view_for(window.x / std::max(1.0f, window.y)), v);
    Rect best{Vec2(0), window};
    float best_score = 1e30f;  // the camera's distance; without subjects, less the region's area
    for (float x0 : xs)
        for (float x1 : xs)
            for (float y0 : ys)
                for (float y1 : ys) {
                    if (x1 - x0 < 1 || y1 - y0 < 1) continue;
                    const Rect r{{x0, y0}, {x1 - x0, y1 - y0}};
                    if (std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return overlaps(r, t); }))
                        continue;
                    Fit fit;
                    const float score = !has_view ? -r.size.x * r.size.y
                                        : fit_region(v, r, window, margin, fit) ? fit.distance
                                                                                : 1e30f;
                    if (score < best_score) {
                        best_score = score;
                        best = r;
                    }
                }
    return best;
}

void MenuCameraFraming::frame_for(Vec2 window) {
    framed_for_ = window;
    framed_subjects_ = shown_of(subjects);
    View v;
    if (!view_for(camera, subjects, window, field_of_view_for(window.x / std::max(1.0f, window.y)), v)) return;
    Fit fit;
    if (!fit_region(v, free_region(window), window, margin, fit)) return;
    camera->field_of_view = field_of_view_for(window.x / std::max(1.0f, window.y));
    // The middle sits at (offset, distance) in the camera's frame; the camera stands back from it.
    camera->transform().set_position(v.middle_world - camera->transform().rotation() * Vec3(fit.offset, fit.distance));
}

}  // namespace kamar
