#include "platform/ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

namespace {

Vec2 centre(const Rect& r) { return r.min + r.size * 0.5f; }

// How far apart two rectangles lie across a move along `axis` (0 x, 1 y): 0 when they overlap.
float gap_across(const Rect& a, const Rect& b, int axis) {
    const int o = 1 - axis;
    return std::max({0.0f, a.min[o] - b.max()[o], b.min[o] - a.max()[o]});
}

bool inside_scope(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const FocusScope* s = t->game_object().get<FocusScope>(); s && s->enabled()) return true;
    return false;
}

bool is_within(const GameObject* o, const GameObject& ancestor) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->game_object() == &ancestor) return true;
    return false;
}

Slider* slider_of(GameObject* o) { return o ? o->get<Slider>() : nullptr; }

}  // namespace

int Focus::step(const std::vector<Rect>& rects, int current, Nav move) {
    const int n = int(rects.size());
    if (n == 0) return current;
    if (current < 0 || current >= n) {
        switch (move) {
            case Nav::Press:
            case Nav::Back:
            case Nav::Count: return current;
            default: return 0;
        }
    }
    Vec2 dir{0};
    switch (move) {
        case Nav::Next: return (current + 1) % n;
        case Nav::Previous: return (current + n - 1) % n;
        case Nav::Up: dir = {0, 1}; break;
        case Nav::Down: dir = {0, -1}; break;
        case Nav::Left: dir = {-1, 0}; break;
        case Nav::Right: dir = {1, 0}; break;
        default: return current;
    }
    const int axis = dir.x != 0 ? 0 : 1;
    const Rect& from = rects[size_t(current)];
    // Sideways, the nearest that way among the rectangles in line with this one (overlapping it
    // across the move), so a row is followed; only when there is none, among those off to the
    // side, the nearer to the line the better. Up and down, the nearest counting the distance
    // off the line twice, in line or not: a wide button further down (a panel's Back) does not
    // take the focus past the rows in between. Between equals, the one whose centre is closer
    // across.
    const bool rows_first = axis == 0;
    int best = -1;
    bool best_in_line = false;
    float best_score = 0, best_across = 0;
    for (int j = 0; j < n; ++j) {
        if (j == current) continue;
        const Vec2 d = centre(rects[size_t(j)]) - centre(from);
        const float along = glm::dot(d, dir);
        if (along < 1.0f) continue;
        const float gap = gap_across(from, rects[size_t(j)], axis);
        const bool in_line = rows_first && gap <= 0.0f;
        const float score = along + 2.0f * gap;
        const float across = std::abs(d[1 - axis]);
        const bool better = best < 0 || (in_line && !best_in_line) ||
                            (in_line == best_in_line &&
                             (score < best_score - 0.5f || (std::abs(score - best_score) <= 0.5f && across < best_across)));
        if (better) {
            best = j;
            best_in_line = in_line;
            best_score = score;
            best_across = across;
        }
    }
    if (best >= 0) return best;
    // Past the last row down comes the first, past the first up the last; sideways stays.
    if (move == Nav::Down) return 0;
    if (move == Nav::Up) return n - 1;
    return current;
}

std::vector<GameObject*> Focus::candidates() const {
    const Vec2 window = engine().input().screen_size();
    const std::vector<UiElement> elements = layout_ui(scene(), window);
    struct Item {
        GameObject* object;
        Rect rect;
    };
    std::vector<Item> items;
    for (const UiElement& e : elements) {
        GameObject* o = e.object;
        const Button* b = o->get<Button>();
        const Slider* s = o->get<Slider>();
        const bool live = (b && b->interactable && b->is_active_and_enabled()) ||
                          (s && s->interactable && s->is_active_and_enabled());
        if (!live || !inside_scope(*o)) continue;
        const Rect r = e.screen_rect();
        if (r.size.x <= 0 || r.size.y <= 0) continue;
        if (!is_within(EventSystem::hit_in(elements, centre(r)), *o)) continue;
        items.push_back({o, r});
    }
    // Reading order: rows from the top (centres within half a button's height share a row),
    // each from the left.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const float ya = centre(a.rect).y, yb = centre(b.rect).y;
        const float tolerance = 0.5f * std::min(a.rect.size.y, b.rect.size.y);
        if (std::abs(ya - yb) > tolerance) return ya > yb;
        return centre(a.rect).x < centre(b.rect).x;
    });
    std::vector<GameObject*> out;
    for (const Item& i : items) out.push_back(i.object);
    return out;
}

void Focus::focus(GameObject* button) {
    focused_ = button;
    shown_ = button != nullptr;
}

void Focus::navigate() {
    Input& in = engine().input();
    bool pointer = in.mouse_button_down(0);
    for (const Touch& t : in.touches()) pointer = pointer || t.phase == TouchPhase::Began;
    if (pointer) shown_ = false;
    // Nothing to follow or draw until a move comes: a game played with the mouse pays nothing.
    bool moved = false;
    for (int n = 0; n < int(Nav::Count); ++n) moved = moved || in.nav(Nav(n));
    if (!moved && !shown_) return;

    std::vector<GameObject*> list = candidates();
    auto index_of = [&](GameObject* o) {
        auto it = std::find(list.begin(), list.end(), o);
        return it == list.end() ? -1 : int(it - list.begin());
    };
    if (index_of(focused_) < 0) focused_ = shown_ && !list.empty() ? list.front() : nullptr;

    if (in.nav(Nav::Back)) {
        for (GameObject* o : list) {
            Button* b = o->get<Button>();
            if (!b || !b->back) continue;
            in.claim_nav(Nav::Back);
            in.claim_key(Key::Escape);
            in.claim_pad(PadButton::B);
            b->click();
            return;  // what it opened or closed counts from the next frame
        }
    }
    if (in.nav(Nav::Press) && !list.empty()) {
        in.claim_nav(Nav::Press);
        in.claim_key(Key::Space);
        in.claim_key(Key::Return);
        in.claim_pad(PadButton::A);  // the press is the menu's, not the story's next
        if (ring_shown()) {
            if (Button* b = focused_->get<Button>()) b->click();
        } else {
            // With nothing marked yet it shows where the focus is, as a first arrow does; the
            // next press presses it.
            if (index_of(focused_) < 0) focused_ = list.front();
            shown_ = true;
        }
        return;
    }
    for (Nav move : {Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Next, Nav::Previous}) {
        if (!in.nav(move) || list.empty()) continue;
        in.claim_nav(move);
        Slider* s = shown_ ? slider_of(focused_) : nullptr;
        if (s && (move == Nav::Left || move == Nav::Right)) {
            // A twentieth of the range a press, or one whole number.
            const float range = s->max_value() - s->min_value;
            const float by = s->whole_numbers ? 1.0f : range / 20.0f;
            s->set_value(s->value() + (move == Nav::Left ? -by : by));
            if (s->on_value_changed) s->on_value_changed(s->value());
            continue;
        }
        if (!shown_ && focused_) {
            shown_ = true;  // the first move shows where the focus is
            continue;
        }
        std::vector<Rect> rects;
        const Vec2 window = in.screen_size();
        for (GameObject* o : list) {
            UiElement e;
            find_ui_element(*o->get<RectTransform>(), window, e);
            rects.push_back(e.screen_rect());
        }
        const int at = step(rects, index_of(focused_), move);
        if (at >= 0) focused_ = list[size_t(at)];

        shown_ = focused_ != nullptr;
    }
}

Focus* Focus::of(const Scene& scene) {
    const auto& all = scene.components_of<Focus>();
    return all.empty() ? nullptr : all.front();
}

Focus& Focus::of_scene(Scene& scene) {
    Focus* f = of(scene);
    return f ? *f : scene.create("Focus").add<Focus>();
}

void Focus::navigate_scene(Scene& scene) {
    Focus* f = of(scene);
    if (!f) {
        const Input& in = scene.engine().input();
        bool moved = false;
        for (int n = 0; n < int(Nav::Count); ++n) moved = moved || in.nav(Nav(n));
        if (!moved) return;
        f = &of_scene(scene);
    }
    if (f->is_active_and_enabled()) f->navigate();
}

}  // namespace kamar
