#include "scenes/SettingsPanel.h"

#include <functional>

#include "frontend/OptionSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

// Reference pixels, from the panel's centre: the title, the tabs, up to four rows a page, Back.
constexpr float kTitleY = 340, kTabsY = 245, kFirstRowY = 140, kRowGap = 95, kBackY = -300;
constexpr float kWidth = 680, kTabGap = 4;
const Vec2 kSmall{96, 84};

// A button "Button_" + name with its label "Text_" + name, or `label_name` where given.
Label& make_button(GameObject& parent, const std::string& name, std::string text, Vec2 position, Vec2 size,
                   const SettingsLook& look, std::function<void()> on_click, float font_size = 36,
                   std::string label_name = {}) {
    if (label_name.empty()) label_name = "Text_" + name;
    return make_labelled_button(parent, "Button_" + name, std::move(label_name), std::move(text),
                                {look.button, look.text, font_size, 8}, {0.5f, 0.5f}, size, position, std::move(on_click));
}

// One option's row at height `y` of its page: its name on the left; then - the number + for a
// range, < the value's name > for a choice, one wide button for a toggle.
void make_row(GameObject& page, OptionSettings& settings, int row, float y, const SettingsLook& look) {
    using Kind = OptionSettings::Kind;
    const OptionSettings::Row& r = OptionSettings::kRows[row];
    const std::string key = r.key;
    OptionSettings* s = &settings;
    Label& name = make_label(page, "Text_" + key, "", 34, {0.5f, 0.5f}, {300, 84}, {-190, y});
    name.set_color(look.text);
    settings.names[size_t(row)] = &name;
    if (r.kind == Kind::Toggle) {
        Label& value = make_button(page, key, "", {170, y}, {340, 84}, look, [s, row] { s->change(row, 1); }, 34,
                                   "Text_" + key + "_value");
        settings.values[size_t(row)] = &value;
        return;
    }
    const bool range = r.kind == Kind::Range;
    make_button(page, key + "_minus", range ? "-" : "<", {0, y}, kSmall, look, [s, row] { s->change(row, -1); });
    Label& value = make_label(page, "Text_" + key + "_value", "", 32, {0.5f, 0.5f}, {180, 84}, {150, y});
    value.set_color(look.number);
    settings.values[size_t(row)] = &value;
    make_button(page, key + "_plus", range ? "+" : ">", {292, y}, kSmall, look, [s, row] { s->change(row, 1); });
}

// The Keys page: every action's name and a button with its key, in two columns.
void make_key_rows(GameObject& page, OptionSettings& settings, const SettingsLook& look) {
    constexpr int kPerColumn = (bindings::kCount + 1) / 2;
    // Eight rows a column between the tabs and Back.
    constexpr float kKeyRowGap = 54, kKeyTop = kFirstRowY + 28, kColumn = kWidth / 2 + 4;
    OptionSettings* s = &settings;
    for (int a = 0; a < bindings::kCount; ++a) {
        const float x = a < kPerColumn ? -kColumn / 2 : kColumn / 2;
        const float y = kKeyTop - kKeyRowGap * float(a % kPerColumn);
        const std::string name = bindings::kActions[a].name;
        Label& label = make_label(page, "Text_key_" + name, "", 22, {0.5f, 0.5f}, {176, 54}, {x - 80, y});
        label.set_color(look.text);
        settings.key_names[size_t(a)] = &label;
        // A key's name stays on one line, in smaller letters where it is long ("Shift esquerdo").
        Label& key = make_button(page, "key_" + name, "", {x + 88, y}, {156, 50}, look, [s, a] { s->start_remap(a); },
                                 22, "Text_key_" + name + "_value");
        key.shrink_to_fit = true;
        settings.keys[size_t(a)] = &key;
    }
}

}  // namespace

// Every word is the panel's to put up from assets/text/settings.txt as it opens.
void fill_settings_panel(GameObject& panel, OptionSettings& settings, const SettingsLook& look) {
    settings.panel = &panel;
    settings.title = &make_label(panel, "Text_settings", "", 48, {0.5f, 0.5f}, {kWidth, 84}, {0, kTitleY});
    settings.title->bold = true;
    settings.title->set_color(look.text);
    OptionSettings* s = &settings;
    settings.tab_color = look.button;
    settings.tab_color_current = look.current;
    // A handheld has no keyboard: no Keys page and no Default keys there.
    const bool keyboard = panel.scene().engine().device_kind() != DeviceKind::Handheld;
    const int shown = keyboard ? OptionSettings::kPages : OptionSettings::kPages - 1;
    const float tab = (kWidth - kTabGap * float(shown - 1)) / float(shown);
    for (int p = 0; p < shown; ++p) {
        const float x = -kWidth / 2 + tab / 2 + (tab + kTabGap) * float(p);
        const std::string row = OptionSettings::page_row(p);
        Label& label = make_button(panel, row.substr(5), "", {x, kTabsY}, {tab, 72}, look,
                                   [s, p] { s->show_page(p); }, 24);
        settings.tabs[size_t(p)] = &label;
        settings.tab_faces[size_t(p)] = parent_of(label).get<Image>();
        // Each page fills the panel; only the one chosen is shown.
        Image& page = make_image(panel, "panel_" + row.substr(5), {0, 0, 0, 0}, {0.5f, 0.5f}, {0, 0});
        rect_of(page.game_object()).stretch();
        page.raycast_target = false;
        settings.pages[size_t(p)] = &page.game_object();
        int k = 0;
        for (int i = 0; i < OptionSettings::kRowCount; ++i)
            if (OptionSettings::kRows[i].page == p)
                make_row(page.game_object(), settings, i, kFirstRowY - kRowGap * float(k++), look);
        if (p == OptionSettings::Controls && keyboard)
            settings.default_keys = &make_button(page.game_object(), "keys_default", "",
                                                 {0, kFirstRowY - kRowGap * float(k)}, {kWidth, 84}, look,
                                                 [s] { s->restore_keys(); }, 34);
        if (p == OptionSettings::Keys) make_key_rows(page.game_object(), settings, look);
    }
    settings.back = &make_button(panel, "settings_back", "", {0, kBackY}, {kWidth, 84}, look, [s] { s->close(); });
    parent_of(*settings.back).get<Button>()->back = true;
    panel.add<FocusScope>();
}

}  // namespace kamar
