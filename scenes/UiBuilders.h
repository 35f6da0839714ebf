#pragma once
// Small helpers the scene files use to lay out their UI.
#include <string>

#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

class GameObject;
class Scene;
class Image;
class Label;
class RectTransform;

GameObject& make_canvas(Scene& scene, std::string name, int sort_order = 0);
// A coloured rectangle under `parent`, anchored at `anchor` (fractions of the parent).
Image& make_image(GameObject& parent, std::string name, Color color, Vec2 anchor, Vec2 size, Vec2 position = {0, 0});
Label& make_label(GameObject& parent, std::string name, std::string text, float font_size, Vec2 anchor, Vec2 size,
                  Vec2 position = {0, 0});
RectTransform& rect_of(GameObject& o);
// The notice that saved progress is not being kept, on a dark plate, hidden until it is needed;
// `width` 0 spans the parent.
void make_store_notice(GameObject& parent, Vec2 anchor, Vec2 position, float width);

}  // namespace kamar
