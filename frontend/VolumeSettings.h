#pragma once
#include <array>
#include <functional>

#include "frontend/TextTable.h"
#include "platform/Behaviour.h"

namespace kamar {

class GameObject;
class Label;

// The player's four volumes (the whole game, the music, the voices, the effects) as the
// settings panel shows and changes them. At start the saved ones are put on the mix; each
// change takes effect at once, is saved at once and reported as a `setting` trace event.
// Without a panel (the game scene) it only puts the saved volumes on the mix.
class VolumeSettings : public Behaviour {
public:
    static constexpr int kOptions = 4;  // master, music, voice, effects
    static constexpr int kStep = 10;    // one press of - or +

    GameObject* panel = nullptr;
    Label* title = nullptr;
    Label* back = nullptr;
    Label* open_label = nullptr;  // the button that opens the panel, where it is ours to name
    std::array<Label*, kOptions> names{};
    std::array<Label*, kOptions> values{};
    std::function<void()> on_back;  // the Back button, after the panel has closed

    void start() override;

    // The saved key of an option ("vol_master", ...).
    static const char* key(int option);
    // An option's value, 0 to 100.
    int value(int option) const;
    // Moves an option by `delta` within 0 to 100.
    void change(int option, int delta);
    void open();
    void close();

    // Reads assets/text/settings.txt into `texts`; what is wrong or missing, one line each.
    static std::vector<std::string> load_texts(TextTable& texts);

private:
    void apply(int option, bool report);
    void show_texts();
    TextTable texts_;
};

}  // namespace kamar
