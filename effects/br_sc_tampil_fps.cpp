/*
 * Averages real frame times and writes their inverse into a label. start settles whether the label
 * shows and records the saved option; update compares against that record, so a changed option
 * wins over the key toggle in the same frame. text_for puts the figure into the words of the saved
 * language.
 */
#include "effects/br_sc_tampil_fps.h"

#include <cstdio>

#include "common/SavedSettings.h"
#include "platform/SavedStore.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"

namespace kamar {

void br_sc_tampil_fps::start() {
    engine().set_target_frame_rate(kTargetFrameRate);
    option_ = saved::option(store(), saved::fps_overlay);
    shown = shown || engine().options().fps_overlay || option_ != 0;
    display_Text->set_enabled(shown);
}

void br_sc_tampil_fps::update() {
    // Moves a tenth of the way to the newest frame: from 0.020 s, a 0.030 s frame gives 0.021 s.
    deltaTime += (time().unscaled_delta_time - deltaTime) * kSmoothing;
    // The option, once changed in the settings, shows or hides it; F3 does so until then.
    const int option = saved::option(store(), saved::fps_overlay);
    const bool toggled = engine().device_kind() == DeviceKind::Desktop && engine().input().key_down(Key::F3);
    if (option != option_ || toggled) {
        shown = option != option_ ? option != 0 : !shown;
        option_ = option;
        display_Text->set_enabled(shown);
    }
    if (shown && deltaTime > 0) display_Text->set_text(text_for(store().get_int(saved::id_bahasa), 1.0f / deltaTime));
}

std::string br_sc_tampil_fps::text_for(int language, float fps) const {
    const size_t l = language >= 0 && language < int(words.size()) ? size_t(language) : 0;
    // Words without the slot are replaced by the slot alone, so the find below cannot return npos,
    // on which replace would throw.
    std::string out = words[l].find(kSlot) != std::string::npos ? words[l] : std::string(kSlot);
    out.replace(out.find(kSlot), kSlot.size(), format_number(fps));
    return out;
}

std::string br_sc_tampil_fps::format_number(float value) {
    // %g already drops trailing zeros and a bare separator, and follows LC_NUMERIC.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(value));
    return buf;
}

}  // namespace kamar
