#pragma once
// The settings panel's rows, laid out alike in the main menu and in the pause panel.
#include <string>

#include "platform/Math.h"

namespace kamar {

class GameObject;
class VolumeSettings;

struct SettingsLook {
    Color button;
    Color text;
    Color number;
};

// Fills `panel` (centred on its rows) with the title, one row a volume (its name, - , the
// number, +) and Back, and hands them to `settings`.
void fill_settings_panel(GameObject& panel, VolumeSettings& settings, const SettingsLook& look);

}  // namespace kamar
