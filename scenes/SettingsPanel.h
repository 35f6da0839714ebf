#pragma once
// The settings panel's rows, laid out alike in the main menu and in the pause panel.
#include <string>

#include "platform/Math.h"

namespace kamar {

class GameObject;
class OptionSettings;

struct SettingsLook {
    Color button;
    Color text;
    Color number;
    Color current;  // the tab of the page shown
};

// Fills `panel` (centred on its rows) with the title, a tab a page, each page's rows (an
// option's name and its controls) and Back, and hands them to `settings`.
void fill_settings_panel(GameObject& panel, OptionSettings& settings, const SettingsLook& look);

}  // namespace kamar
