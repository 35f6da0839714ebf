// The story's text tables and the typing count.
#include <gtest/gtest.h>

#include <set>

#include "story/StoryTexts.h"
#include "story/TypedLine.h"

namespace kamar {
namespace {

// Checks the story's text handling in three layers: how a count of typed units maps to visible
// text, how raw section text parses into entries or one exact error, and how a full set of dialog,
// quiz, ending, presenter and comment tables is accepted or refused. The refusal cases spoil one
// table and keep the other four valid, so the error can come from that table alone. Most errors
// are compared as whole strings with file and line, so rewording a message means changing it here
// too. The last cases load the shipped files, pinning their row counts and speakers, and check how
// a language index is picked.
TEST(TypedLine, CountsUtf16UnitsAndShowsOnlyWholeCharacters) {
    struct Case {
        const char* text;
        int length;
        // The index is the number of units typed, so a text of length n needs n + 1 entries, the
        // first being the empty line.
        std::vector<std::string> shown;  // after 0, 1, 2, ... units
    };
    const Case cases[] = {
        {"Dad ?", 5, {"", "D", "Da", "Dad", "Dad ", "Dad ?"}},
        // Accented letters are one unit each and never split into their UTF-8 bytes.
        {"É você", 6, {"", "É", "É ", "É v", "É vo", "É voc", "É você"}},
        {"Mãe", 3, {"", "M", "Mã", "Mãe"}},
        // A letter outside the BMP counts two units; after the first the line shows no half of it.
        {"a\xF0\x9F\x98\x80" "b", 4, {"", "a", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b"}},
        // A combining accent comes together with its letter.
        {"e\xCC\x81x", 3, {"", "", "e\xCC\x81", "e\xCC\x81x"}},
        {"", 0, {""}},
    };
    for (const Case& c : cases) {
        TypedLine line(c.text);
        EXPECT_EQ(line.length(), c.length) << c.text;
        for (size_t n = 0; n < c.shown.size(); ++n) EXPECT_EQ(line.shown(int(n)), c.shown[n]) << c.text << " after " << n;
        // A count past the end gives the whole text: "Dad ?" has 5 units and is asked for 10 here.
        EXPECT_EQ(line.shown(c.length + 5), c.text);
    }
}

TEST(TextSections, ReportFileAndLineOfEveryMistake) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"en: before any section\n", "x.txt:1: a \"key: text\" line before the first [section]"},
        {"# fine\n[a]\nno colon here\n", "x.txt:3: expected \"key: text\""},
        {"[a\n", "x.txt:1: a section name ends with \"]\""},
        {"[a]\nen: \xC3\n", "x.txt:2: the line is not UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<TextSection> out;
        std::string error;
        EXPECT_FALSE(parse_text_sections(c.text, "x.txt", out, error));
        EXPECT_EQ(error, c.error);
    }
    std::vector<TextSection> out;
    std::string error;
    // The \r of a Windows line end must go, or the first value would be "Dad ?\r". An "id:" with
    // nothing behind it is accepted at this level and gives an empty value.
    ASSERT_TRUE(parse_text_sections("[s]\r\nen: Dad ?\r\nid:\n", "x.txt", out, error)) << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].entries[0].value, "Dad ?");  // the space before "?" is text
    EXPECT_EQ(out[0].entries[1].value, "");
    // A byte-order mark, as Windows Notepad writes, is not part of the first line.
    ASSERT_TRUE(parse_text_sections("\xEF\xBB\xBF[s]\nen: a\n", "x.txt", out, error)) << error;
    // `out` still held the section of the parse before, so a size of 1 also shows that a parse
    // replaces the old sections and does not append to them.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name, "s");
    EXPECT_EQ(out[0].entries[0].line, 2);
}

TEST(TextSections, DialogRowsThatCannotBePlayedAreRefused) {
    // A valid quiz: five lists of three choices, and a hint that holds {choice}.
    const std::string rest_quiz = [] {
        std::string q = "[question]\nall: q\n[repeat hint]\nall: r\n[repeat button]\nall: b\n[choice hint]\nall: {choice}\n";
        for (int i = 1; i <= 5; ++i) q += "[choices " + std::to_string(i) + "]\nall: a | b | c\n";
        return q;
    }();
    const std::string ending =
        "[message 0]\nall: m\n[message 1]\nall: m\n[message 2]\nall: m\n[message 3]\nall: m\n[headline]\nall: h\n"
        "[subtitle 0]\n";
    const std::string presenter =
        "[date]\nall: d\n[history title]\nall: t\n[history hint]\nall: h\n[history empty]\nall: e\n[history close]\nall: c\n"
        "[history button]\nall: b\n";
    // Dialogs 1 to 9 as one last row each, so a case can be about dialog 0 alone.
    std::string others;
    for (int d = 1; d < kDialogCount; ++d) others += "[dialog " + std::to_string(d) + " row 0]\nall: a\nlast: yes\n";
    std::string comments;
    for (const char* k : kKeepsakes) comments += std::string("[comment ") + k + "]\nall: c\n";
    // Shared by five cases: a comma for the slash, NaN, infinity, a negative wait and one far
    // above 60. NaN is neither below 0 nor above 60, so a check that only looks for values outside
    // the range would let it through.
    const std::string timing_error =
        "timing is written \"0.035 / 0.5\": seconds a letter (0 to 1) / seconds to \"next\" (0 to 60)";
    struct Case {
        std::string dialog;
        std::string error;
    };
    // A bad line is told at its own number, such as 3 for the one under "all: a", while a fault of
    // the section as a whole is told at its header. A missing row has no line to point at, so its
    // message names the file alone. `others` is appended where dialogs 1 to 9 must be there for
    // the fault in dialog 0 to be the one told.
    const Case cases[] = {
        {"[dialog 0 row 0]\nen: a\nid: b\n", "dialog.txt:1: [dialog 0 row 0] has no \"pt:\" line (or one \"all:\" line)"},
        {"[dialog 0 row 0]\nall: a\ntiming: 0.035, 2\n", "dialog.txt:3: " + timing_error},
        {"[dialog 0 row 0]\nall: a\ntiming: nan / 2\n", "dialog.txt:3: " + timing_error},
        {"[dialog 0 row 0]\nall: a\ntiming: 0.035 / -1e308\n", "dialog.txt:3: " + timing_error},
        {"[dialog 0 row 0]\nall: a\ntiming: 0.035 / 1e30\n", "dialog.txt:3: " + timing_error},
        {"[dialog 0 row 0]\nall: a\ntiming: inf / 1\n", "dialog.txt:3: " + timing_error},
        {"[dialog 0 row 0]\nall: a\ndo: laugh_later nan 1\n", "dialog.txt:3: unknown action \"laugh_later nan 1\""},
        {"", "dialog.txt: [dialog 0 row 0] is missing"},
        {"[dialog 0 row 0]\nall: a\n" + others, "dialog.txt: [dialog 0 row 1] is missing (or a \"last: yes\" line on the row before it)"},
        {"[dialog 0 row 0 right]\nall: a\nlast: yes\n" + others, "dialog.txt: [dialog 0 row 0 wrong] is missing beside its other version"},
        {"[dialog 0 row 0]\nall: a\nlast: yes\n[dialog 1 row 0]\nall: a\n[dialog 1 row 1 wrong]\nall: b\nlast: yes\n",
         "dialog.txt: [dialog 1 row 1 right] is missing beside its other version"},
        {"[dialog 0 row 0]\nall: a\ndo: dance 3\n", "dialog.txt:3: unknown action \"dance 3\""},
        {"[dialog 0 row 0 maybe]\nall: a\n", "dialog.txt:1: a row's version is \"right\" or \"wrong\", not \"maybe\""},
        {"[dialog 0 row 0]\nall: a\n[dialog 0 row 0]\nall: b\n", "dialog.txt:3: [dialog 0 row 0] is there twice"},
        {"[row 0]\nall: a\n", "dialog.txt:1: expected a section like [dialog 3 row 0] or [dialog 3 row 0 right]"},
        {"[dialog 0 row 0]\nall: a\nthen: dance 3\n", "dialog.txt:3: unknown action \"dance 3\""},
        {"[dialog 0 row 0]\nen: a\nen: b\nid: c\npt: d\n", "dialog.txt:3: a second \"en:\" line in [dialog 0 row 0]"},
        {"[dialog 0 row 0]\nall: a\npt: b\n", "dialog.txt:1: [dialog 0 row 0] has an \"all:\" line and a language line"},
        {"[dialog 0 row 0]\nall: a\nafter: quiz 1\n",
         "dialog.txt:1: [dialog 0 row 0] has \"after:\" lines but is not the dialog's last row"},
        {"[dialog 0 row 0]\nall: a\nlast: yes\nafter: quiz 6\n", "dialog.txt:4: unknown step after the dialog \"quiz 6\""},
        {"[dialog 0 row 0]\nall: a\nlast: yes\nafter: curtain_later -1\n",
         "dialog.txt:4: unknown step after the dialog \"curtain_later -1\""},
        {"[dialog 0 row 0]\nall: a\nlast: yes\nafter: first_bomb 2\n",
         "dialog.txt:4: unknown step after the dialog \"first_bomb 2\""},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no row read by an earlier case can fill a gap in this
        // one.
        StoryTexts t;
        std::string error;
        EXPECT_FALSE(t.parse(c.dialog, rest_quiz, ending, presenter, comments, error)) << c.dialog;
        EXPECT_EQ(error, c.error);
    }
    // The counterpart of the cases above: the same quiz, ending, presenter and comments pass once
    // dialog 0 is whole, so those refusals came from the dialog text.
    const std::string dialog = "[dialog 0 row 0]\nall: a\nlast: yes\n" + others;
    StoryTexts whole;
    std::string error;
    EXPECT_TRUE(whole.parse(dialog, rest_quiz, ending, presenter, comments, error)) << error;
    // The other files, each with one thing wrong.
    struct Other {
        std::string ending, comments, error;
    };
    const Other others_wrong[] = {
        {ending, "", "comments.txt: there is no section [comment boneka_beruang]"},
        {ending + "shown: 1e30\n[subtitle 1]\n", comments, "ending.txt:12: \"shown:\" takes seconds, 0 to 60"},
        {ending + "shown: nan\n[subtitle 1]\n", comments, "ending.txt:12: \"shown:\" takes seconds, 0 to 60"},
        // A subtitle's language said twice is refused, as it is in every other section.
        {ending + "id: a\nid: b\n", comments, "ending.txt:13: a second \"id:\" line in [subtitle 0]"},
    };
    for (const Other& o : others_wrong) {
        StoryTexts t;
        // `error` is shared by all rounds and compared whole, so a failed parse has to overwrite
        // the earlier message.
        EXPECT_FALSE(t.parse(dialog, rest_quiz, o.ending, presenter, o.comments, error)) << o.error;
        EXPECT_EQ(error, o.error);
    }
    StoryTexts t;
    const std::string quiz_head = "[question]\nall: q\n[repeat hint]\nall: r\n[repeat button]\nall: b\n";
    // Two choices where three are needed.
    EXPECT_FALSE(t.parse(dialog, quiz_head + "[choice hint]\nall: [{key}] {choice}\n[choices 1]\nall: a | b\n", ending,
                         presenter, comments, error));
    // Only the part of the message that explains the format is pinned, not its line.
    EXPECT_NE(error.find("choices are written \"A | B | C\""), std::string::npos) << error;
    // A choice hint that would lose the answer in one language.
    EXPECT_FALSE(t.parse(dialog, quiz_head + "[choice hint]\nen: [{key}] {choice}\nid: [{key}]\npt: {choice}\n", ending,
                         presenter, comments, error));
    EXPECT_EQ(error, "quiz.txt:7: [choice hint] has no \"{choice}\" in each language");
}

// The shipped files: every dialog 0 to 9 is a run of rows from 0 whose only last row is its final
// one, every line has something to type in each language, and every version has its partner.
TEST(StoryTexts, ShippedScriptIsComplete) {
    StoryTexts t;
    std::string error;
    ASSERT_TRUE(t.load(error)) << error;
    // Indexed by dialog number. Adding or removing a row in the shipped script means changing its
    // count here.
    const int rows_per_dialog[10] = {3, 1, 16, 5, 5, 6, 4, 4, 8, 12};
    for (int d = 0; d < 10; ++d) {
        // Both versions are asked for in every dialog, since a row without versions has to answer
        // to either.
        for (bool right : {true, false}) {
            for (int r = 0; r < rows_per_dialog[d]; ++r) {
                const DialogRow* row = t.row(d, r, right);
                // Stops the test here, as the checks below read through the pointer.
                ASSERT_NE(row, nullptr) << "dialog " << d << " row " << r;
                EXPECT_EQ(row->last, r == rows_per_dialog[d] - 1) << "dialog " << d << " row " << r;
                for (int lang = 0; lang < 3; ++lang) EXPECT_FALSE(row->line.pick(lang)->empty());
                EXPECT_GT(row->next, 0.0f);
            }
            // One past the final row gives null, so together with the loop above the count is
            // exact.
            EXPECT_EQ(t.row(d, rows_per_dialog[d], right), nullptr);
            // Compares addresses: both lookups must lead to the same stored row, not to an equal
            // copy.
            EXPECT_EQ(t.last_row(d, right), t.row(d, rows_per_dialog[d] - 1, right)) << "dialog " << d;
            EXPECT_TRUE(t.row(d, 0, right)->speaker) << "the first row of dialog " << d << " names its speaker";
        }
    }
    // Dialogs are numbered 0 to 9, so 10 is the first number with nothing behind it.
    EXPECT_EQ(t.row(10, 0, true), nullptr);
    // Only dialogs 3 to 5 react to the last answer.
    for (int d : {0, 1, 2, 6, 7, 8, 9})
        for (int r = 0; r < rows_per_dialog[d]; ++r)
            EXPECT_EQ(t.row(d, r, true), t.row(d, r, false)) << "dialog " << d << " row " << r;
    EXPECT_EQ(t.ending.subtitles.size(), 10u);
    std::set<std::string> speakers;
    // Gathered in a set so that the order of the speakers in the file does not matter.
    for (const auto& [key, name] : t.presenter.speakers) speakers.insert(key);
    EXPECT_EQ(speakers, (std::set<std::string>{"Saya:", "Ayah:", "xxx"}));
    ASSERT_NE(t.comment("gambar_3"), nullptr);
    // Index 2 is Portuguese, the order being en, id, pt.
    EXPECT_EQ(*t.comment("gambar_3")->pick(2), "Minha casa tem um arco-íris");
    EXPECT_EQ(t.comments.size(), 5u);
}

TEST(StoryTexts, LanguageOutsideTheThreeSelectsNothingButSharedTexts) {
    Localized three;
    three.by_language = {std::string("a"), std::string("b"), std::string("c")};
    Localized shared;
    // With this flag set the index no longer matters, so 7 below still gives "s", while the
    // unflagged text gives null for 3 and -1. Callers that may pass such an index have to check
    // for null.
    shared.same_for_all = true;
    shared.by_language = {std::string("s"), std::string("s"), std::string("s")};
    EXPECT_EQ(*three.pick(2), "c");
    EXPECT_EQ(three.pick(3), nullptr);
    EXPECT_EQ(three.pick(-1), nullptr);
    EXPECT_EQ(*shared.pick(7), "s");
}

}  // namespace
}  // namespace kamar
