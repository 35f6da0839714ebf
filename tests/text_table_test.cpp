// The texts-in-three-languages file: what it accepts, and what it tells about a bad line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/TextTable.h"

namespace kamar {
namespace {

TEST(TextTable, ReadsRowsNotesAndLineBreaks) {
    const char* file =
        "# a note | with | bars\n"
        "\n"
        "Text_a   |  One  | Satu |Um\r\n"
        "Text_b | Line\\nbreak | Baris\\nbaru | Linha\\nnova\n"
        "Text_same | Everywhere\n"
        "Text_slash | a\\\\n | b | c";
    std::vector<std::string> problems;
    const TextTable t = TextTable::parse(file, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(*t.text("Text_a", 0), "One");
    EXPECT_EQ(*t.text("Text_a", 1), "Satu");
    EXPECT_EQ(*t.text("Text_a", 2), "Um");
    EXPECT_EQ(*t.text("Text_b", 1), "Baris\nbaru");
    for (int l = 0; l < 3; ++l) EXPECT_EQ(*t.text("Text_same", l), "Everywhere");
    EXPECT_EQ(*t.text("Text_slash", 0), "a\\n");
    EXPECT_EQ(t.text("Text_a", 3), nullptr);
    EXPECT_EQ(t.text("Text_a", -1), nullptr);
    EXPECT_EQ(t.text("Text_missing", 0), nullptr);
}

TEST(TextTable, BadLinesAreSkippedAndTold) {
    const char* file =
        "Text_two | One | Dua\n"
        "Text_none\n"
        " | Nameless | Tanpa | Sem\n"
        "Text_ok | Fine | Baik | Bem\n"
        "Text_ok | Again | Lagi | De novo\n"
        "Text_four | 1 | 2 | 3 | 4\n";
    std::vector<std::string> problems;
    const TextTable t = TextTable::parse(file, problems);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("line 1"), std::string::npos);
    EXPECT_NE(problems[1].find("line 2"), std::string::npos);
    EXPECT_NE(problems[2].find("name"), std::string::npos);
    EXPECT_NE(problems[3].find("twice"), std::string::npos);
    EXPECT_NE(problems[4].find("line 6"), std::string::npos);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(*t.text("Text_ok", 2), "Bem");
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
    EXPECT_EQ(t.size(), 17u);
}

}  // namespace
}  // namespace kamar
