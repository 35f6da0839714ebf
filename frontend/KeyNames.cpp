#include "frontend/KeyNames.h"

#include <algorithm>

#include "common/KeyBindings.h"

namespace kamar {

std::vector<std::string> KeyNames::load_texts(TextTable& out) {
    std::vector<std::string> problems;
    out = TextTable::load(kTextFile, problems);
    if (problems.empty()) check(out, problems);
    return problems;
}

void KeyNames::check(const TextTable& names, std::vector<std::string>& problems) {
    // A key the game gives an action, but for a letter or a digit, is one every player meets.
    for (const bindings::Action& a : bindings::kActions)
        if (std::string_view(a.key).size() > 1 && !names.find(a.key))
            problems.push_back(std::string(kTextFile) + ": no [" + a.key + "], a key the game gives \"" + a.name + "\"");
}

const KeyNames& KeyNames::shared() {
    static const KeyNames names = [] {
        TextTable t;
        load_texts(t);  // the start of the game has said what is wrong with it
        return KeyNames(std::move(t));
    }();
    return names;
}

std::string KeyNames::name(std::string_view sdl_name, int language) const {
    const std::string* text = texts_.text(sdl_name, std::clamp(language, 0, TextTable::kLanguages - 1));
    return text ? *text : std::string(sdl_name);
}

}  // namespace kamar
