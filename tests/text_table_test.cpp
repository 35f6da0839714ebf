// The texts-in-three-languages file: what it accepts, and what it tells about a bad section.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/OptionSettings.h"
#include "frontend/TextTable.h"

namespace kamar {
namespace {

// Feeds small tables written in place, the program's own text files and the name of a missing file
// through `TextTable`, then checks both what can be looked up and which problems were told.
// Problems are collected in a list while reading goes on, so the good sections stay usable beside
// a bad one. The later cases add what a reader demands of its table: required rows and a check of
// its own through `load_checked`, and the labels of the settings panel.
TEST(TextTable, ReadsSectionsNotesAndLineBreaks) {
    // Mixes \r\n and \n line ends, a colon with and without a space after it, and a last line with
    // neither text nor line end.
    const char* file =
        "# a note: with a colon\n"
        "\n"
        "[Text_a]\r\n"
        "en: One\r\n"
        "id:Satu\n"
        "pt:  Um ?\n"
        "[Text_b]\n"
        "# a note inside a section\n"
        "en: Line\\nbreak\n"
        "id: Baris\\nbaru\n"
        "pt: Linha\\nnova\n"
        "\n"
        "[Text_same]\n"
        "all: Everywhere\n"
        "[Text_slash]\n"
        "en: a\\\\n\n"
        "id: b: c\n"
        "pt: ";
    std::vector<std::string> problems;
    const TextTable t = TextTable::parse(file, problems);
    // `problems.front()` is evaluated only when the check fails, so an empty list is never read.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(*t.text("Text_a", 0), "One");
    EXPECT_EQ(*t.text("Text_a", 1), "Satu");
    EXPECT_EQ(*t.text("Text_a", 2), " Um ?");  // only the one space after the colon is layout
    EXPECT_EQ(*t.text("Text_b", 1), "Baris\nbaru");
    for (int l = 0; l < 3; ++l) EXPECT_EQ(*t.text("Text_same", l), "Everywhere");
    // The file holds a, two backslashes and n. The doubled backslash becomes a single one and the
    // n stays a letter, so no line break comes out.
    EXPECT_EQ(*t.text("Text_slash", 0), "a\\n");
    EXPECT_EQ(*t.text("Text_slash", 1), "b: c");
    // An empty text is still found and differs from the null given below for an unknown name or
    // language.
    EXPECT_EQ(*t.text("Text_slash", 2), "");
    EXPECT_EQ(t.text("Text_a", 3), nullptr);
    EXPECT_EQ(t.text("Text_a", -1), nullptr);
    EXPECT_EQ(t.text("Text_missing", 0), nullptr);
}

TEST(TextTable, BadSectionsAreLeftOutAndTold) {
    struct Case {
        const char* file;
        const char* told;  // a piece of the one problem reported
    };
    // Each file has one fault and a usable [Text_ok]. A stray line inside [Text_ok] does not cost
    // the section its text, and of two sections with the same name the first stays, so "Fine" wins
    // over "Again".
    const Case cases[] = {
        {"en: Early\n[Text_ok]\nall: Fine\n", "before the first"},
        {"[Text_two]\nen: One\nid: Dua\n[Text_ok]\nall: Fine\n", "no \"pt:\""},
        {"[Text_mixed]\nall: One\npt: Um\n[Text_ok]\nall: Fine\n", "\"all:\" line and a language line"},
        {"[Text_bad\nen: x\nid: y\npt: z\n[Text_ok]\nall: Fine\n", "ends with \"]\""},
        {"[Text_ok]\nall: Fine\nfr: Bien\n", "not one of"},
        {"[Text_ok]\nall: Fine\nno colon here\n", "expected"},
        {"[Text_ok]\nall: Fine\n[Text_ok]\nall: Again\n", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> problems;
        const TextTable t = TextTable::parse(c.file, problems);
        // Has to stop the test on a mismatch, because `problems[0]` is read next.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.told), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("line "), std::string::npos) << problems[0];
        EXPECT_EQ(t.size(), 1u);
        EXPECT_EQ(*t.text("Text_ok", 2), "Fine");
    }
    std::vector<std::string> problems;
    const TextTable t = TextTable::parse("[Text_ok]\nen: A\nen: B\nid: C\npt: D\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos);
    // A repeated language line is told at its own line, 3, and the first value stays.
    EXPECT_EQ(*t.text("Text_ok", 0), "A");
}

TEST(TextTable, AMissingFileIsOneProblemAndAnEmptyTable) {
    std::vector<std::string> problems;
    const TextTable t = TextTable::load("text/no_such_table.txt", problems);
    EXPECT_EQ(t.size(), 0u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no_such_table"), std::string::npos);
}

TEST(TextTable, TheMenuFileReadsCleanly) {
    std::vector<std::string> problems;
    const TextTable t = TextTable::load("text/main_menu.txt", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Pins the number of sections, so adding a row to the menu file means changing it here.
    EXPECT_EQ(t.size(), 18u);
}

// A reader's table, loaded and checked once: a required row that is missing is told by name,
// the reader's own check runs only on a file that read cleanly, and a file that cannot be read
// is one problem, with no rows checked against its empty table.
TEST(TextTable, LoadCheckedTellsEachMissingRowAndRunsTheReadersCheckOnACleanFile) {
    struct Case {
        const char* file;
        std::vector<const char*> required;
        std::vector<std::string> told;  // whole lines, in order; "+" marks the reader's own
        bool checked;                   // whether the reader's own check ran
    };
    const Case cases[] = {
        {"text/main_menu.txt", {"Text_tombol_new_game", "Text_cancel"}, {"+"}, true},
        {"text/main_menu.txt",
         {"Text_tombol_new_game", "Text_no_such_row", "Text_nor_this"},
         {"text/main_menu.txt: there is no section [Text_no_such_row]",
          "text/main_menu.txt: there is no section [Text_nor_this]", "+"},
         true},
        {"text/no_such_table.txt", {"Text_tombol_new_game"}, {"cannot read text/no_such_table.txt"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with " + std::to_string(c.required.size()) + " rows");
        bool checked = false;
        // The reader's check appends to the same list as the missing rows, so the place of "+"
        // shows that it runs after them. The second case has two rows missing and still runs it: a
        // missing row does not count as a file that failed to read.
        const TextTable::Checked t =
            TextTable::load_checked(c.file, c.required, [&](const TextTable& table, std::vector<std::string>& told) {
                checked = true;
                EXPECT_TRUE(table.find("Text_tombol_new_game"));
                told.push_back("+");
            });
        EXPECT_EQ(t.problems, c.told);
        EXPECT_EQ(checked, c.checked);
    }
}

TEST(TextTable, TheSettingsFileHasEveryLabelOfThePanelInEveryLanguage) {
    TextTable t;
    const std::vector<std::string> problems = OptionSettings::load_texts(t);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Rows missing are each told by name, and only those.
    std::vector<std::string> ignored;
    // Only [Text_settings] is there, so every other label the panel needs should be told.
    const TextTable cut = TextTable::parse("[Text_settings]\nen: Settings\nid: Pengaturan\npt: Configurações\n", ignored);
    const std::vector<std::string> told = OptionSettings::check_texts(cut);
    // Counts the problems that contain `what`: 0 means the row was found, and 1 that it was told
    // once and not repeated.
    auto told_of = [&](const std::string& what) {
        return std::count_if(told.begin(), told.end(), [&](const std::string& p) { return p.find(what) != p.npos; });
    };
    EXPECT_EQ(told_of("has no [Text_settings]"), 0);
    EXPECT_EQ(told_of("has no [Text_text_speed_3]"), 1);
    EXPECT_EQ(told_of("has no [Text_page_controls]"), 1);
}

}  // namespace
}  // namespace kamar
