/*
 * Setters that compare before they store, so the revision moves only on a real change, while a
 * live scene's trace gets an event for every call.
 */
#include "platform/ui/Label.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

void Label::set_text(std::string text) {
    if (text != text_) ++revision_;
    text_ = std::move(text);
    if (scene().live()) engine().trace().event("text").str("obj", game_object().name()).str("value", text_);
}

void Label::set_color(Color c) {
    if (!(c == color_)) ++revision_;
    color_ = c;
    if (scene().live()) engine().trace().event("color").str("obj", game_object().name()).rgba("rgba", c);
}

}  // namespace kamar
