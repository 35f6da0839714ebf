#pragma once
// Small helpers the scene files use to lay out their UI.
#include <functional>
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

// How a labelled button looks: its face, its words' colour and size, and how far the words keep
// from the face's edges.
struct ButtonLook {
    Color face;
    Color text;
    float font_size = 36;
    float inset = 8;
};
// A button `name` under `parent` with its label `label_name` on it; returns the label (named as
// the field that holds it), whose parent carries the Button.
Label& make_labelled_button(GameObject& parent, std::string name, std::string label_name, std::string text,
                            const ButtonLook& look, Vec2 anchor, Vec2 size, Vec2 position,
                            std::function<void()> on_click);
// The object a label sits on: a button's face.
GameObject& parent_of(Label& label);
// The notice that saved progress is not being kept, on a dark plate, hidden until it is needed;
// `width` 0 spans the parent.
void make_store_notice(GameObject& parent, Vec2 anchor, Vec2 position, float width);

}  // namespace kamar
