// Fuzzes the readers of the game's text files. The first byte picks the file the rest stands
// for; the other files of the story are the shipped ones, so a case reaches deep into each reader.
// Whatever the bytes, reading never crashes, and a story that reads as whole can be played:
// every dialog has its first row and its timings are seconds in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/TextTable.h"
#include "platform/Assets.h"
#include "platform/TextSections.h"
#include "story/StoryTexts.h"

using namespace kamar;

namespace {

const char* const kStoryFiles[] = {"text/dialog.txt", "text/quiz.txt", "text/ending.txt", "text/presenter.txt",
                                   "text/comments.txt"};

std::string shipped(const char* relative) {
    std::vector<std::uint8_t> bytes;
    if (!Assets::read(relative, bytes)) std::abort();  // the harness needs the shipped files
    return std::string(bytes.begin(), bytes.end());
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> story = [] {
        std::vector<std::string> files;
        for (const char* f : kStoryFiles) files.push_back(shipped(f));
        return files;
    }();
    if (size == 0) return 0;
    const unsigned which = data[0] % 7;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> problems;
    for (const TextSection& s : read_text_sections(text, "fuzz.txt", problems))
        for (const TextSection::Entry& e : s.entries) check(e.line >= s.line);

    if (which < 5) {
        std::vector<std::string_view> files(story.begin(), story.end());
        files[which] = text;
        StoryTexts t;
        std::string error;
        if (t.parse(files[0], files[1], files[2], files[3], files[4], error)) {
            check(error.empty());
            for (int d = 0; d < kDialogCount; ++d) check(t.row(d, 0, true) && t.row(d, 0, false));
            for (const DialogRow& r : t.dialog) {
                check(std::isfinite(r.per_letter) && r.per_letter >= 0 && r.per_letter <= 1);
                check(std::isfinite(r.next) && r.next >= 0 && r.next <= 60);
                for (const DialogAction& a : r.actions) check(std::isfinite(a.seconds) && a.seconds >= 0);
            }
            for (const char* k : kKeepsakes) check(t.comment(k) != nullptr);
        } else {
            check(!error.empty() && error.find('\n') == std::string::npos);
        }
    } else {
        const TextTable table = TextTable::parse(text, problems);
        for (const std::string& p : problems) check(p.find('\n') == std::string::npos);
        check(table.size() <= size);
    }
    return 0;
}
