#pragma once
// The outside pages the main menu opens, by the number its buttons pass, read from
// assets/text/links.txt, which whoever publishes the game fills in:
//
//     [game page]
//     url: https://...
//
// A page without an address is not set: its button is greyed out and opens nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

class MenuLinks {
public:
    struct Page {
        int number;             // what the menu's buttons pass
        std::string_view name;  // its section in the file
    };
    static constexpr std::array<Page, 4> kPages{{
        {1, "game page"},    // the game's own page
        {2, "channel"},      // the maker's video channel
        {4, "other games"},  // the maker's other games
        {5, "store page"},   // the game in the app store of handheld devices
    }};
    static constexpr const char* kFile = "text/links.txt";

    // Reads the addresses from the text of the file. An address that is not https://, a page the
    // menu does not know or a page given twice is told in `problems` and leaves that page as it
    // was; the rest still count.
    static MenuLinks parse(std::string_view file, std::vector<std::string>& problems);
    // Reads assets/<kFile>; a missing file sets no page and is one problem.
    static MenuLinks load(std::vector<std::string>& problems);

    // The address behind a number, or "" when the number has no page or its page is not set.
    std::string_view url_for(int number) const;
    // Every address that is set.
    std::vector<std::string> urls() const;

private:
    std::array<std::string, kPages.size()> urls_;
};

}  // namespace kamar
