/*
 * Matches the system's locale codes against a small table to choose the saved language, and writes
 * it over the defaults only when it differs.
 */
#include "common/FirstLanguage.h"

#include <cctype>
#include <string_view>

#include "common/SavedSettings.h"
#include "platform/SavedStore.h"

namespace kamar::saved {

int first_language(const std::vector<std::string>& locales) {
    struct Known {
        std::string_view code;
        int id_bahasa;
    };
    // "in" is the code older systems still give Indonesian.
    constexpr Known kKnown[] = {{"en", 0}, {"id", 1}, {"in", 1}, {"pt", 2}};
    for (const std::string& locale : locales) {
        // "pt_BR" and "pt-BR" both become "pt"; with no separator the whole string is kept.
        std::string code = locale.substr(0, locale.find_first_of("_-"));
        for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const Known& k : kKnown)
            if (code == k.code) return k.id_bahasa;
    }
    return 0;
}

void create_defaults(SavedStore& store, const std::vector<std::string>& system_locales) {
    // A non-empty id_player marks defaults already written; going on would overwrite the language
    // saved since.
    if (!store.get_text(id_player).empty()) return;
    create_defaults(store);
    const int language = first_language(system_locales);
    if (language != store.get_int(id_bahasa)) store.set_int(id_bahasa, language);
}

}  // namespace kamar::saved
