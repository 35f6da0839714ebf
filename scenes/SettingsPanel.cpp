#include "scenes/SettingsPanel.h"

#include <functional>

#include "frontend/VolumeSettings.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

constexpr float kRowGap = 100;
Vec2 row(int k) { return {0, 330 - kRowGap * float(k)}; }

Label& make_button(GameObject& parent, const std::string& name, std::string text, Vec2 position, Vec2 size,
                   const SettingsLook& look, std::function<void()> on_click) {
    Image& face = make_image(parent, "Button_" + name, look.button, {0.5f, 0.5f}, size, position);
    face.game_object().add<Button>().on_click = std::move(on_click);
    Label& label = make_label(face.game_object(), "Text_" + name, std::move(text), 36, {0.5f, 0.5f}, size);
    rect_of(label.game_object()).stretch(8);
    label.set_color(look.text);
    return label;
}

}  // namespace

void fill_settings_panel(GameObject& panel, VolumeSettings& settings, const SettingsLook& look) {
    settings.panel = &panel;
    settings.title = &make_label(panel, "Text_settings", "Settings", 48, {0.5f, 0.5f}, {680, 84}, row(0));
    settings.title->bold = true;
    settings.title->set_color(look.text);
    VolumeSettings* v = &settings;
    const Vec2 small{96, 84};
    for (int i = 0; i < VolumeSettings::kOptions; ++i) {
        const std::string key = VolumeSettings::key(i);
        const Vec2 at = row(i + 1);
        Label& name = make_label(panel, "Text_" + key, key, 36, {0.5f, 0.5f}, {330, 84}, {at.x - 175, at.y});
        name.set_color(look.text);
        settings.names[size_t(i)] = &name;
        make_button(panel, key + "_minus", "-", {at.x + 60, at.y}, small, look,
                    [v, i] { v->change(i, -VolumeSettings::kStep); });
        Label& value = make_label(panel, "Text_" + key + "_value", "", 36, {0.5f, 0.5f}, {120, 84}, {at.x + 170, at.y});
        value.set_color(look.number);
        settings.values[size_t(i)] = &value;
        make_button(panel, key + "_plus", "+", {at.x + 280, at.y}, small, look,
                    [v, i] { v->change(i, VolumeSettings::kStep); });
    }
    settings.back = &make_button(panel, "settings_back", "Back", row(6), {680, 84}, look, [v] { v->close(); });
}

}  // namespace kamar
