/*
 * Runs the loaders and checkers of the story and the front end one after another and gathers what
 * each reports, so one broken file does not hide the next. The menu, settings, pad and key tables
 * filled here are locals, dropped on return.
 */
#include "app/GameTexts.h"

#include <vector>

#include "frontend/KeyNames.h"
#include "frontend/LabelTexts.h"
#include "frontend/PadHints.h"
#include "frontend/StoreNotice.h"
#include "frontend/TextTable.h"
#include "frontend/OptionSettings.h"
#include "frontend/sc_main_menu.h"
#include "story/StoryTexts.h"

namespace kamar {

bool check_game_texts(std::string& message) {
    std::vector<std::string> problems;
    std::string story_error;
    // The story's error gets its folder put in front, because the message below adds only
    // "assets/" before the first problem.
    if (!StoryTexts::load_shared(story_error)) problems.push_back("text/" + story_error);
    TextTable menu;
    for (const std::string& p : sc_main_menu::load_texts(menu)) problems.push_back(p);
    TextTable settings;
    for (const std::string& p : OptionSettings::load_texts(settings)) problems.push_back(p);
    for (const std::string& p : StoreNotice::check_texts()) problems.push_back(p);
    for (const std::string& p : LabelTexts::check_texts()) problems.push_back(p);
    TextTable pad;
    for (const std::string& p : PadHints::load_texts(pad)) problems.push_back(p);
    TextTable keys;
    for (const std::string& p : KeyNames::load_texts(keys)) problems.push_back(p);
    if (problems.empty()) return true;
    // With three problems the line names the first and ends in "(and 2 more)"; on success the
    // message is left untouched.
    message = "the game's texts are broken: assets/" + problems.front();
    if (problems.size() > 1) message += " (and " + std::to_string(problems.size() - 1) + " more)";
    return false;
}

}  // namespace kamar
