/*
 * Maps a window point into a UI rectangle's own frame: it climbs the parents to the nearest
 * canvas, then lays the rectangles out from that canvas back down.
 */
#include "platform/input/Pointer.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

bool screen_point_to_local_point(const RectTransform& rect, Vec2 screen_point, Vec2 screen_size, Vec2& local) {
    // The chain of rectangles from the canvas down to this one.
    std::vector<const RectTransform*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &rect.transform(); t; t = t->parent()) {
        GameObject& o = t->game_object();
        if ((canvas = o.get<Canvas>())) break;
        const RectTransform* r = o.get<RectTransform>();
        if (!r) return false;
        chain.push_back(r);
    }
    if (!canvas) return false;
    const float scale = canvas->scale_factor(screen_size);
    Rect r{Vec2(0), canvas->size_for(screen_size)};
    // The chain was filled from the child up, so it is walked backwards: each layout needs its
    // parent's finished rectangle.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = (*it)->layout(r);
    local = screen_point / scale - (r.min + rect.pivot * r.size);
    return true;
}

}  // namespace kamar
