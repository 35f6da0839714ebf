#pragma once
// The outside pages the main menu opens, by the number its buttons pass. Every link is one of
// our own pages; the engine opens no link that is not in this table.
#include <array>
#include <string_view>

namespace kamar::menu_links {

struct Link {
    int number;
    std::string_view url;
};

inline constexpr std::array<Link, 4> kLinks{{
    {1, "https://senjakecil.itch.io/kamar"},                                  // the game on itch.io
    {2, "https://www.youtube.com/@senjakecilgames"},                          // our YouTube channel
    {4, "https://itch.io/search?q=senjakecil"},                               // all our games on itch.io
    {5, "https://play.google.com/store/apps/details?id=id.senjakecil.kamar"}, // the game on Google Play
}};

// The page behind a number, or empty when the number opens nothing (3 and any other).
constexpr std::string_view url_for(int number) {
    for (const Link& l : kLinks)
        if (l.number == number) return l.url;
    return {};
}

}  // namespace kamar::menu_links
