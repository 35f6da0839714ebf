#pragma once
#include <string>

#include "frontend/TextTable.h"
#include "platform/Behaviour.h"
#include "platform/SavedStore.h"

namespace kamar {

class GameObject;
class Label;

// The short notice "Your progress cannot be saved: ..." in the saved language, shown while the
// saved store keeps changes only in memory (the main menu and the pause panel carry one).
class StoreNotice : public Behaviour {
public:
    GameObject* panel_notice = nullptr;  // shown and hidden with the notice
    Label* Text_notice = nullptr;

    void start() override;
    void update() override;

    // The notice for a problem in a language (0 English, 1 Indonesian, 2 Brazilian Portuguese);
    // English for a language value outside 0 to 2, "" when there is no problem.
    static std::string message(SavedStore::Problem problem, int id_bahasa);
    // Reads and checks assets/text/store.txt once; the problems found, one line each, naming
    // the file and line. The game checks this at start.
    static std::vector<std::string> check_texts();

    static constexpr const char* kTextFile = "text/store.txt";

private:
    void show();

    SavedStore::Problem shown_problem_ = SavedStore::Problem::None;
    int shown_language_ = -1;
};

}  // namespace kamar
