/*
 * Turns the locale settings in the environment into a list of language names, in order of
 * preference and with repeats kept.
 */
#include "platform/Locale.h"

#include <cstdlib>

namespace kamar {

std::string locale_name(std::string_view setting) {
    // Without "." or "@" this is npos, and substr keeps the whole setting.
    const size_t end = setting.find_first_of(".@");
    std::string name(setting.substr(0, end));
    for (char& c : name)
        if (c == '-') c = '_';
    if (name == "C" || name == "POSIX") return {};
    return name;
}

std::vector<std::string> locales_from_environment() {
    std::vector<std::string> out;
    auto add = [&out](std::string_view setting) {
        std::string name = locale_name(setting);
        if (!name.empty()) out.push_back(std::move(name));
    };
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            add(value);
            // The first variable that is set and not empty ends the search, even when it is "C"
            // and adds nothing.
            break;
        }
    }
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            // "pt_BR:id" adds "pt_BR" and leaves "id", which has no colon and so ends the loop.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return out;
}

}  // namespace kamar
