/*
 * Makes the canvas, image and label objects that screens are put together from. An image or label
 * becomes a child of its parent in the same scene and has its RectTransform placed before its
 * graphic is added; the caller sets the rest through the returned reference.
 */
#include "scenes/ui_builders.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

GameObject& make_canvas(Scene& scene, std::string name, int sort_order) {
    GameObject& o = scene.create(std::move(name));
    o.add<Canvas>().sort_order = sort_order;
    o.add<RectTransform>().stretch();
    return o;
}

// The object must already carry a RectTransform, as those made by the builders here do: the result
// is dereferenced unchecked.
RectTransform& rect_of(GameObject& o) { return *o.get<RectTransform>(); }

Image& make_image(GameObject& parent, std::string name, Color color, Vec2 anchor, Vec2 size, Vec2 position) {
    GameObject& o = parent.scene().create(std::move(name), &parent);
    o.add<RectTransform>().place(anchor, size, position);
    Image& img = o.add<Image>();
    img.color = color;
    return img;
}

Label& make_label(GameObject& parent, std::string name, std::string text, float font_size, Vec2 anchor, Vec2 size,
                  Vec2 position) {
    GameObject& o = parent.scene().create(std::move(name), &parent);
    o.add<RectTransform>().place(anchor, size, position);
    Label& label = o.add<Label>();
    label.set_text(std::move(text));
    label.font_size = font_size;
    return label;
}

}  // namespace kamar
