/*
 * Turns a text file of sections into one address per known page and collects what it rejects as
 * lines of text. load reads the asset and hands its bytes to parse, which matches each section to
 * kPages and stores the first usable address in urls_ at the same index. A rejected line or
 * section is skipped and the rest still counts. url_for and urls read the result, where an empty
 * string means a page without an address.
 */
#include "frontend/MenuLinks.h"

#include <cstdint>

#include "platform/Assets.h"
#include "platform/TextSections.h"

namespace kamar {

namespace {

// What a browser may be handed: https:// and something after it, no spaces or control
// characters (a line of the file is one address).
bool usable_address(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // substr on a shorter text just returns what there is, so short input fails the comparison;
    // the size test refuses the bare scheme.
    if (url.substr(0, kScheme.size()) != kScheme || url.size() == kScheme.size()) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

// Spaces left around an address by whoever typed it are not part of it.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    // Blank text has to leave here, because substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    // For two spaces, "ab" and a space, first is 2 and the last match 3, giving a length of 3 - 2
    // + 1 = 2.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

MenuLinks MenuLinks::parse(std::string_view file, std::vector<std::string>& problems) {
    MenuLinks links;
    std::array<bool, kPages.size()> seen{};
    for (const TextSection& section : read_text_sections(file, kFile, problems)) {
        const auto tell = [&](int line, const std::string& what) {
            problems.push_back(text_location(kFile, line) + what);
        };
        // The size of kPages stands for "not found"; the check after the loop keeps it from being
        // used as an index.
        std::size_t page = kPages.size();
        for (std::size_t i = 0; i < kPages.size(); ++i)
            if (kPages[i].name == section.name) page = i;
        if (page == kPages.size()) {
            tell(section.line, "the menu has no page [" + section.name + "]");
            continue;
        }
        if (seen[page]) {
            tell(section.line, "[" + section.name + "] is there twice; the first one counts");
            continue;
        }
        // Set before the entries are read, so a repeated section is refused even when the first
        // one held no address.
        seen[page] = true;
        for (const TextSection::Entry& e : section.entries) {
            const std::string_view url = trimmed(e.value);
            if (e.key != "url") {
                tell(e.line, "\"" + e.key + ":\" is not \"url:\"");
            } else if (url.empty()) {
                // Not set yet: the button stays greyed out.
            } else if (!links.urls_[page].empty()) {
                tell(e.line, "a second \"url:\" line in [" + section.name + "]; the first one counts");
            } else if (!usable_address(url)) {
                tell(e.line, "the page of [" + section.name + "] is not an https:// address: " + e.value);
            } else {
                // Only an accepted address fills the slot, so a good line after a refused one in
                // the same section still counts.
                links.urls_[page] = url;
            }
        }
    }
    return links;
}

MenuLinks MenuLinks::load(std::vector<std::string>& problems) {
    std::vector<std::uint8_t> bytes;
    if (!Assets::read(kFile, bytes)) {
        problems.push_back("cannot read " + std::string(kFile) + "; no link of the menu is set");
        return {};
    }
    // The view borrows bytes, which stays alive until parse has returned; the links hold their own
    // strings.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problems);
}

// The returned view points into urls_, so it must not outlive this object; an unknown number gives
// an empty view, just like an unset page.
std::string_view MenuLinks::url_for(int number) const {
    for (std::size_t i = 0; i < kPages.size(); ++i)
        if (kPages[i].number == number) return urls_[i];
    return {};
}

std::vector<std::string> MenuLinks::urls() const {
    std::vector<std::string> out;
    for (const std::string& u : urls_)
        if (!u.empty()) out.push_back(u);
    return out;
}

}  // namespace kamar
