/*
 * Creates canvases, images, labels and buttons as scene objects with their rectangles already
 * placed. The larger builders are made from make_image and make_label, then adjust the rectangles
 * through rect_of. References returned here point to components owned by the scene's objects, so
 * they last only as long as those objects do.
 */
#include "scenes/UiBuilders.h"

#include "frontend/StoreNotice.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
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

// The object must already have a RectTransform; the result is dereferenced without a check.
RectTransform& rect_of(GameObject& o) { return *o.get<RectTransform>(); }

Label& make_labelled_button(GameObject& parent, std::string name, std::string label_name, std::string text,
                            const ButtonLook& look, Vec2 anchor, Vec2 size, Vec2 position,
                            std::function<void()> on_click) {
    Image& face = make_image(parent, std::move(name), look.face, anchor, size, position);
    face.game_object().add<Button>().on_click = std::move(on_click);
    Label& label = make_label(face.game_object(), std::move(label_name), std::move(text), look.font_size, {0.5f, 0.5f}, size);
    // Replaces the size just given, so the label follows the face if that is resized later. An
    // inset of 8 on a 260 by 200 face leaves 244 by 184 for the words.
    rect_of(label.game_object()).stretch(look.inset);
    label.set_color(look.text);
    return label;
}

// The label must have a parent, as one at the scene's root would have none to dereference.
GameObject& parent_of(Label& label) { return label.game_object().transform().parent()->game_object(); }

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

void make_store_notice(GameObject& parent, Vec2 anchor, Vec2 position, float width) {
    Image& plate = make_image(parent, "panel_store_notice", {0.35f, 0.05f, 0.04f, 0.92f}, anchor, {width, 140}, position);
    if (width <= 0) {
        // Across the parent, whatever its width, with a margin each side.
        RectTransform& r = rect_of(plate.game_object());
        // With the anchors at both sides, size_delta.x is added to the parent's width: a parent
        // 1920 wide gives a plate of 1840, or 40 free on each side when position.x is 0. The
        // height stays 140, since both anchors share one y.
        r.anchor_min = {0, anchor.y};
        r.anchor_max = {1, anchor.y};
        r.size_delta = {-80, 140};
    }
    Label& text = make_label(plate.game_object(), "Text_store_notice", "", 30, {0.5f, 0.5f}, {0, 0});
    rect_of(text.game_object()).stretch(12);
    text.set_color({1.0f, 0.93f, 0.85f, 1});
    // The notice sits on an object of its own, not on the plate, so hiding the plate does not
    // deactivate the component that has to show it again.
    StoreNotice& notice = plate.game_object().scene().create("store_notice").add<StoreNotice>();
    notice.panel_notice = &plate.game_object();
    notice.Text_notice = &text;
}

}  // namespace kamar
