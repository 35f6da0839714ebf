#pragma once
// The warning a first start shows over the main menu before it can be used: the game has
// flashing lights, and the player may turn on reduced flashes there and then. Two buttons, the
// choice and Continue, for the mouse and touch; the panel is a menu of the shared focus, which
// starts on Continue, so the arrows or the D-pad move between them and Enter, Space or A
// press. Continue saves that the warning was seen, so it shows once; a run that nobody watches
// (EngineOptions::first_start_notices) skips it.
#include <array>
#include <vector>

#include "frontend/TextTable.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Image;
class Label;

class FlashWarning : public Behaviour {
public:
    enum Choice { kReduce = 0, kContinue = 1 };

    GameObject* panel = nullptr;
    Label* title = nullptr;
    Label* body = nullptr;
    std::array<Image*, 2> buttons{};  // their faces, by Choice
    std::array<Label*, 2> labels{};
    Color face{0.22f, 0.19f, 0.28f, 1};

    void start() override;

    // Whether the warning is to show now.
    bool due() const;
    void toggle_reduce();
    void go_on();

    // Reads assets/text/flash_warning.txt into `texts`; what is wrong or missing, one line each.
    static std::vector<std::string> load_texts(TextTable& texts);

private:
    void show_texts();
    TextTable texts_;
};

}  // namespace kamar
