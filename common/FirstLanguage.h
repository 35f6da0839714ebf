#pragma once
// The language of a first start: the one the player's system asks for, when the game has it.
#include <string>
#include <vector>

namespace kamar {
class SavedStore;
}

namespace kamar::saved {

// The "id_bahasa" value for the system's locales, most wanted first ("pt_BR", "id", "en_US"):
// the first that is English, Indonesian or Portuguese decides; English when none is.
int first_language(const std::vector<std::string>& locales);

// The six defaults, as create_defaults writes them, then "id_bahasa" once more with the
// system's language when that is not English. Nothing when the defaults exist already.
void create_defaults(SavedStore& store, const std::vector<std::string>& system_locales);

}  // namespace kamar::saved
