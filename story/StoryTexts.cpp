/*
 * Turns the story's five text files into the tables the game looks its words up in. The load reads
 * every file, then the parse cuts each into named sections, and a reader per file checks them and
 * fills its own table. The steps are chained with &&, so the first failure ends the chain and its
 * message, with the file and mostly the line, is left in the shared error string. Helpers return
 * false on failure, and callers pass that straight on. Lookups afterwards are linear searches that
 * hand out pointers into these tables, or null.
 */
#include "story/StoryTexts.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

#include "platform/Assets.h"
#include "platform/NumberText.h"
#include "platform/TextSections.h"

namespace kamar {

namespace {

std::string where(std::string_view file, int line) { return text_location(file, line); }

// Seconds from 0 to `most`, written as a plain number (no "nan", no "inf", nothing out of range).
bool parse_seconds(std::string_view s, float most, float& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    float v = 0;
    // The finite test has to stand beside the range test: a NaN compares false with both bounds
    // and would pass them. `out` is written only once everything holds, so a rejected text leaves
    // the caller's value alone.
    if (!read_number(s, v) || !std::isfinite(v) || v < 0 || v > most) return false;
    out = v;
    return true;
}

// The longest waits a text file may ask for: a typed letter, a wait before "next", a laugh, a subtitle.
constexpr float kMostPerLetter = 1.0f;
// Also the limit for "curtain_later". The messages for "timing:" and "shown:" spell these limits
// out as numbers, so a change here has to be made there too.
constexpr float kMostWait = 60.0f;

// Splits at any run of whitespace, so extra spaces between words don't matter and a blank text
// gives an empty list, which callers test before they look at the first word.
std::vector<std::string> split_words(std::string_view s) {
    std::vector<std::string> words;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be the number: "12a" is refused because reading stops before the "a", though
// `out` already holds 12 by then. Callers have to drop the value when this returns false. A minus
// sign is accepted; a plus sign, an empty word or a number too big for int is not.
bool parse_int(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads one section of a story file; the first mistake goes to `error` with the file and line.
struct SectionReader {
    // These only refer to the caller's file name, section and error string, so a reader must not
    // outlive them; it is made on the spot for one section.
    std::string_view file;
    const TextSection& section;
    std::string& error;

    // Fills `out` from the section's language lines. With `need_all_three` a success means each of
    // the three texts is present, and later code relies on that when it dereferences them without
    // a test.
    bool languages(Localized& out, bool need_all_three) const {
        std::vector<std::string> problems;
        out = TextTable::languages(section, file, problems);
        if (!problems.empty()) {
            error = problems.front();
            return false;
        }
        // missing() gives the index of a language without a text, or a negative number when there
        // is none.
        if (const int l = out.missing(); need_all_three && l >= 0) {
            error = where(file, section.line) + "[" + section.name + "] has no \"" +
                    std::string(TextTable::language_key(l)) + ":\" line (or one \"all:\" line)";
            return false;
        }
        return true;
    }
    // Returns false every time, so that a parser can record the mistake and leave in one
    // statement.
    bool fail(int line, const std::string& what) const {
        error = where(file, line) + what;
        return false;
    }
};

// Reads the value of a "do:" or "then:" line, a word naming the action followed by its arguments.
// On false `a` may be half filled and is to be thrown away.
bool parse_action(const TextSection::Entry& e, DialogAction& a) {
    using K = DialogAction::Kind;
    const std::vector<std::string> w = split_words(e.value);
    if (w.empty()) return false;
    // Each word maps to its kind and the number of arguments it takes. A new action needs an entry
    // here and a case in the switch below, which reads the arguments.
    static const std::map<std::string, std::pair<K, int>> kinds = {
        {"music", {K::Music, 1}},           {"fade_out_music", {K::FadeOutMusic, 0}},
        {"clear_sekali", {K::ClearSekali, 0}}, {"staging", {K::Staging, 1}},
        {"staging_once", {K::StagingOnce, 1}}, {"head", {K::Head, 2}},
        {"face", {K::Face, 1}},             {"daddy_aksi", {K::DaddyAksi, 1}},
        {"bomb_light", {K::BombLight, 1}},  {"laugh_later", {K::LaughLater, 2}},
        {"one_shot", {K::OneShot, 1}},      {"second_attack", {K::SecondAttack, 0}},
        {"shake", {K::Shake, 0}},
    };
    auto it = kinds.find(w[0]);
    // The count must match exactly, which is what lets the cases below index w[1] and w[2]
    // unchecked: "head 2 5" is three words, 1 + 2, while "head 2" is refused.
    if (it == kinds.end() || int(w.size()) != 1 + it->second.second) return false;
    a.kind = it->second.first;
    switch (a.kind) {
        case K::Music:
        // The clip is a single word, since a name with a space in it would fail the count above.
        case K::OneShot: a.clip = w[1]; return true;
        case K::Head: return parse_int(w[1], a.a) && parse_int(w[2], a.b);
        // The seconds come first: "laugh_later 1.5 2" gives seconds = 1.5 and a = 2.
        case K::LaughLater: return parse_seconds(w[1], kMostWait, a.seconds) && parse_int(w[2], a.a);
        case K::Staging:
        case K::StagingOnce:
        case K::Face:
        case K::DaddyAksi:
        case K::BombLight: return parse_int(w[1], a.a);
        case K::FadeOutMusic:
        case K::ClearSekali:
        case K::SecondAttack:
        case K::Shake: return true;
    }
    return false;
}

// Works as parse_action does, with its own table, for the "after:" lines of a dialog's last row.
bool parse_after(const TextSection::Entry& e, AfterDialog& a) {
    using K = AfterDialog::Kind;
    const std::vector<std::string> w = split_words(e.value);
    if (w.empty()) return false;
    static const std::map<std::string, std::pair<K, int>> kinds = {
        {"scenario", {K::Scenario, 1}},         {"curtain_later", {K::CurtainLater, 1}},
        {"quiz", {K::Quiz, 1}},                 {"player_camera", {K::PlayerCamera, 0}},
        {"first_bomb", {K::FirstBomb, 0}},
    };
    auto it = kinds.find(w[0]);
    if (it == kinds.end() || int(w.size()) != 1 + it->second.second) return false;
    a.kind = it->second.first;
    switch (a.kind) {
        case K::Scenario: return parse_int(w[1], a.n);
        // The range matches the sections "choices 1" to "choices 5" that parse_quiz requires, so
        // each accepted number has its choices.
        case K::Quiz: return parse_int(w[1], a.n) && a.n >= 1 && a.n <= 5;
        case K::CurtainLater: return parse_seconds(w[1], kMostWait, a.seconds);
        case K::PlayerCamera:
        case K::FirstBomb: return true;
    }
    return false;
}

// Takes every section of the file as one row and refuses a name of any other shape. Rows are
// appended in file order, and the lookups return the first match in that order. Whether the rows
// form whole dialogs is left to check_dialogs, which needs them all.
bool parse_dialog(const std::vector<TextSection>& sections, std::string_view file, std::vector<DialogRow>& rows,
                  std::string& error) {
    for (const TextSection& s : sections) {
        SectionReader r{file, s, error};
        const std::vector<std::string> w = split_words(s.name);
        DialogRow row;
        // The word count is tested first because the later tests index up to w[3]. "[dialog 3 row
        // 0 right]" gives five words, with 3 and 0 as the numbers.
        if ((w.size() != 4 && w.size() != 5) || w[0] != "dialog" || w[2] != "row" || !parse_int(w[1], row.dialog) ||
            !parse_int(w[3], row.row))
            return r.fail(s.line, "expected a section like [dialog 3 row 0] or [dialog 3 row 0 right]");
        if (w.size() == 5) {
            if (w[4] == "right")
                row.variant = DialogRow::Variant::Right;
            else if (w[4] == "wrong")
                row.variant = DialogRow::Variant::Wrong;
            else
                return r.fail(s.line, "a row's version is \"right\" or \"wrong\", not \"" + w[4] + "\"");
        }
        // Reads all the language lines at once, which is why the loop below passes over their keys
        // instead of calling them unknown.
        if (!r.languages(row.line, true)) return false;
        for (const auto& e : s.entries) {
            if (e.key == "speaker") {
                row.speaker = e.value;
            } else if (e.key == "timing") {
                // "0.035 / 0.5" is cut at the slash into "0.035 " and " 0.5"; parse_seconds trims
                // the spaces left on either side.
                const auto slash = e.value.find('/');
                if (slash == std::string::npos ||
                    !parse_seconds(std::string_view(e.value).substr(0, slash), kMostPerLetter, row.per_letter) ||
                    !parse_seconds(std::string_view(e.value).substr(slash + 1), kMostWait, row.next))
                    return r.fail(e.line, "timing is written \"0.035 / 0.5\": seconds a letter (0 to 1) / "
                                          "seconds to \"next\" (0 to 60)");
            } else if (e.key == "last") {
                if (e.value != "yes") return r.fail(e.line, "\"last:\" takes \"yes\"");
                row.last = true;
            } else if (e.key == "do" || e.key == "then") {
                // "do:" and "then:" share one syntax and differ only in the list they go to. Each
                // list keeps the order of the lines in the file.
                DialogAction a;
                if (!parse_action(e, a)) return r.fail(e.line, "unknown action \"" + e.value + "\"");
                (e.key == "do" ? row.actions : row.once_shown).push_back(std::move(a));
            } else if (e.key == "after") {
                AfterDialog a;
                if (!parse_after(e, a)) return r.fail(e.line, "unknown step after the dialog \"" + e.value + "\"");
                row.after.push_back(a);
            } else if (!TextTable::is_language_key(e.key)) {
                return r.fail(e.line, "unknown key \"" + e.key + "\"");
            }
        }
        // Tested after all the entries are read, so "after:" may stand above "last:" in the
        // section.
        if (!row.after.empty() && !row.last)
            return r.fail(s.line, "[" + s.name + "] has \"after:\" lines but is not the dialog's last row");
        // The version is part of the comparison, so a row's "right" and "wrong" sections can stand
        // side by side while a second "right" is refused.
        for (const DialogRow& other : rows)
            if (other.dialog == row.dialog && other.row == row.row && other.variant == row.variant)
                return r.fail(s.line, "[" + s.name + "] is there twice");
        rows.push_back(std::move(row));
    }
    return true;
}

// Every dialog starts at row 0 and goes on, row by row, to a row marked "last: yes"; a row with
// two versions has both, and the story can take either.
bool check_dialogs(const std::vector<DialogRow>& rows, std::string_view file, std::string& error) {
    auto find = [&](int d, int r, DialogRow::Variant v) -> const DialogRow* {
        for (const DialogRow& row : rows)
            if (row.dialog == d && row.row == r && row.variant == v) return &row;
        return nullptr;
    };
    // Each number from 0 up to kDialogCount - 1 must have a dialog, so raising the count requires
    // new sections in dialog.txt.
    for (int d = 0; d < kDialogCount; ++d) {
        bool right_ended = false, wrong_ended = false;
        // Needs no upper bound: the rows are finite, so a dialog that never reaches its end runs
        // into a missing row and fails there.
        for (int r = 0;; ++r) {
            const DialogRow* any = find(d, r, DialogRow::Variant::Any);
            const DialogRow* right = find(d, r, DialogRow::Variant::Right);
            const DialogRow* wrong = find(d, r, DialogRow::Variant::Wrong);
            if (!any && !right_ended && !right && !wrong_ended && !wrong) {
                // The hint about "last: yes" is added only from row 1 on, as row 0 has no row
                // before it that could have ended the dialog.
                error = std::string(file) + ": [dialog " + std::to_string(d) + " row " + std::to_string(r) +
                        "] is missing" + (r > 0 ? " (or a \"last: yes\" line on the row before it)" : "");
                return false;
            }
            // A version that has ended needs no further rows. If "right" is last at row 2 and
            // "wrong" at row 3, then at r = 3 only the wrong one is asked for.
            if (!any && ((!right && !right_ended) || (!wrong && !wrong_ended))) {
                error = std::string(file) + ": [dialog " + std::to_string(d) + " row " + std::to_string(r) + " " +
                        (right ? "wrong" : "right") + "] is missing beside its other version";
                return false;
            }
            if (any) right_ended = wrong_ended = right_ended || wrong_ended || any->last;
            if (any && any->last) break;
            if (right && right->last) right_ended = true;
            if (wrong && wrong->last) wrong_ended = true;
            if (right_ended && wrong_ended) break;
        }
    }
    return true;
}

// Cuts each language's "A | B | C" into three choices, turning one text per language into one
// Localized per choice. All three languages must be present, as the texts are dereferenced
// unchecked; parse_quiz makes sure of that first.
bool split_choices(const Localized& joined, std::array<Localized, 3>& out) {
    for (size_t l = 0; l < 3; ++l) {
        const std::string& all = *joined.by_language[l];
        size_t from = 0;
        for (size_t c = 0; c < 3; ++c) {
            const size_t bar = all.find(" | ", from);
            // A bar must follow the first two choices and none may follow the third, so two or
            // four choices both fail. For "A | B | C" the bars are found at 1 and 5, and the
            // choices start at 0, 4 and 8.
            if ((bar == std::string::npos) != (c == 2)) return false;
            out[c].by_language[l] = all.substr(from, c == 2 ? std::string::npos : bar - from);
            from = bar + 3;
        }
    }
    return true;
}

const TextSection* find_section(const std::vector<TextSection>& sections, std::string_view name) {
    for (const TextSection& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

// Looks up a section that must exist. The message has no line number because there is no section
// to point at. `out` is null on failure, so callers put this before the && that dereferences it.
bool need(const std::vector<TextSection>& sections, std::string_view file, std::string_view name,
          const TextSection*& out, std::string& error) {
    out = find_section(sections, name);
    if (!out) error = std::string(file) + ": there is no section [" + std::string(name) + "]";
    return out != nullptr;
}

// One pointer `s` is aimed at each section in turn, so the later checks on a section must come
// before the next need() moves it.
bool parse_quiz(const std::vector<TextSection>& sections, std::string_view file, QuizTexts& quiz, std::string& error) {
    const TextSection* s = nullptr;
    if (!need(sections, file, "question", s, error) || !SectionReader{file, *s, error}.languages(quiz.question, true))
        return false;
    if (!need(sections, file, "repeat hint", s, error) ||
        !SectionReader{file, *s, error}.languages(quiz.repeat_hint, true))
        return false;
    if (!need(sections, file, "repeat button", s, error) ||
        !SectionReader{file, *s, error}.languages(quiz.repeat_button, true))
        return false;
    if (!need(sections, file, "choice hint", s, error) ||
        !SectionReader{file, *s, error}.languages(quiz.choice_hint, true))
        return false;
    // `s` still points at the choice hint here, and languages() has already ensured that each text
    // is there to dereference.
    for (const std::optional<std::string>& hint : quiz.choice_hint.by_language)
        if (hint->find(kChoiceSlot) == std::string::npos)
            return SectionReader{file, *s, error}.fail(s->line, "[choice hint] has no \"{choice}\" in each language");
    for (int q = 1; q <= 5; ++q) {
        Localized joined;
        if (!need(sections, file, "choices " + std::to_string(q), s, error) ||
            !SectionReader{file, *s, error}.languages(joined, true))
            return false;
        // Sections count from 1 and the array from 0: "choices 1" fills quiz.choices[0].
        if (!split_choices(joined, quiz.choices[size_t(q - 1)]))
            return SectionReader{file, *s, error}.fail(s->line, "choices are written \"A | B | C\"");
    }
    return true;
}

bool parse_ending(const std::vector<TextSection>& sections, std::string_view file, EndingTexts& ending,
                  std::string& error) {
    const TextSection* s = nullptr;
    for (int m = 0; m < 4; ++m)
        if (!need(sections, file, "message " + std::to_string(m), s, error) ||
            !SectionReader{file, *s, error}.languages(ending.messages[size_t(m)], true))
            return false;
    if (!need(sections, file, "headline", s, error) || !SectionReader{file, *s, error}.languages(ending.headline, true))
        return false;
    // Subtitles are numbered from 0 without a fixed count, and the first number that has no
    // section ends the list.
    for (int step = 0;; ++step) {
        s = find_section(sections, "subtitle " + std::to_string(step));
        if (!s) break;
        EndingTexts::Subtitle sub;
        SectionReader r{file, *s, error};
        // Unlike the other texts, a subtitle may lack a language, so whoever reads one has to
        // allow for an absent text.
        if (!r.languages(sub.text, false)) return false;
        for (const auto& e : s->entries) {
            if (e.key == "shown") {
                float v = 0;
                if (!parse_seconds(e.value, kMostWait, v)) return r.fail(e.line, "\"shown:\" takes seconds, 0 to 60");
                sub.shown = v;
            }
        }
        ending.subtitles.push_back(std::move(sub));
    }
    // The list must not be empty, and its last step must have no duration. The emptiness test
    // comes first because back() on an empty vector is undefined.
    if (ending.subtitles.empty() || ending.subtitles.back().shown) {
        error = std::string(file) + ": the subtitles must end with a step that has no \"shown:\" line";
        return false;
    }
    return true;
}

// Sections "[<prefix> <key>]", each a text in the three languages.
bool parse_keyed(const std::vector<TextSection>& sections, std::string_view file, const std::string& prefix,
                 std::vector<std::pair<std::string, Localized>>& out, std::string& error) {
    for (const TextSection& sec : sections) {
        // rfind with position 0 tests only the start of the name. The prefix carries its trailing
        // space, so with "history " the section "history title" is stored under "title".
        if (sec.name.rfind(prefix, 0) != 0) continue;
        Localized text;
        if (!SectionReader{file, sec, error}.languages(text, true)) return false;
        out.emplace_back(sec.name.substr(prefix.size()), std::move(text));
    }
    return true;
}

bool parse_presenter(const std::vector<TextSection>& sections, std::string_view file, PresenterTexts& p,
                     std::string& error) {
    const TextSection* s = nullptr;
    if (!need(sections, file, "date", s, error) || !SectionReader{file, *s, error}.languages(p.date, true)) return false;
    // parse_keyed takes whatever sections it finds and can't notice an absent one, so the five
    // that are required are checked by name beforehand. A new required history text belongs in
    // this list.
    for (const char* key : {"title", "hint", "empty", "close", "button"})
        if (!need(sections, file, std::string("history ") + key, s, error)) return false;
    return parse_keyed(sections, file, "speaker ", p.speakers, error) &&
           parse_keyed(sections, file, "history ", p.history, error);
}

// The result means something only when `ok` comes back true; load() tests it before going on.
std::string read_asset(std::string_view relative, bool& ok) {
    std::vector<std::uint8_t> bytes;
    ok = Assets::read(relative, bytes);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// `out` is filled even when this returns false, so only the result tells whether the sections may
// be used.
bool parse_text_sections(std::string_view text, std::string_view file, std::vector<TextSection>& out,
                         std::string& error) {
    // The story's files must be whole: the first mistake stops the run with its place.
    std::vector<std::string> problems;
    out = read_text_sections(text, file, problems);
    if (problems.empty()) return true;
    error = problems.front();
    return false;
}

// A row without a version matches either answer; otherwise the answer picks between "right" and
// "wrong". The pointer leads into the `dialog` vector and is void once parse() runs again. Null
// means there is no such row.
const DialogRow* StoryTexts::row(int id_dialog, int dialog_ke, bool aku_jawab_benar) const {
    const auto wanted = aku_jawab_benar ? DialogRow::Variant::Right : DialogRow::Variant::Wrong;
    for (const DialogRow& r : dialog)
        if (r.dialog == id_dialog && r.row == dialog_ke && (r.variant == DialogRow::Variant::Any || r.variant == wanted))
            return &r;
    return nullptr;
}

// The two versions of a dialog may end at different rows, so the answer matters here as well: with
// "right" ending at row 2 and "wrong" at row 3, false finds row 3.
const DialogRow* StoryTexts::last_row(int id_dialog, bool aku_jawab_benar) const {
    const auto wanted = aku_jawab_benar ? DialogRow::Variant::Right : DialogRow::Variant::Wrong;
    for (const DialogRow& r : dialog)
        if (r.dialog == id_dialog && r.last && (r.variant == DialogRow::Variant::Any || r.variant == wanted)) return &r;
    return nullptr;
}

namespace {
// The key must match exactly, and the first entry wins if a key was stored twice. Null when it is
// absent.
const Localized* find_keyed(const std::vector<std::pair<std::string, Localized>>& table, std::string_view key) {
    for (const auto& [k, text] : table)
        if (k == key) return &text;
    return nullptr;
}
}  // namespace

const Localized* StoryTexts::speaker(std::string_view key) const { return find_keyed(presenter.speakers, key); }

const Localized* StoryTexts::history_text(std::string_view key) const { return find_keyed(presenter.history, key); }

const Localized* StoryTexts::comment(std::string_view object_name) const { return find_keyed(comments, object_name); }
const Localized* StoryTexts::name(std::string_view object_name) const { return find_keyed(names, object_name); }
const Localized* StoryTexts::prompt(std::string_view device) const { return find_keyed(prompts, device); }

// Starts from an empty object, since the readers append and a second parse would otherwise meet
// its own rows as duplicates. After a failure the tables filled so far remain, so the object is
// usable only when this returns true.
bool StoryTexts::parse(std::string_view dialog_txt, std::string_view quiz_txt, std::string_view ending_txt,
                       std::string_view presenter_txt, std::string_view comments_txt, std::string& error) {
    *this = StoryTexts{};
    std::vector<TextSection> d, q, e, p, c;
    // The order matters within each file: sections before their reader, rows before check_dialogs,
    // and comments before check_comments. comments.txt feeds three tables, told apart by prefix.
    return parse_text_sections(dialog_txt, "dialog.txt", d, error) && parse_dialog(d, "dialog.txt", dialog, error) &&
           check_dialogs(dialog, "dialog.txt", error) &&
           parse_text_sections(quiz_txt, "quiz.txt", q, error) && parse_quiz(q, "quiz.txt", quiz, error) &&
           parse_text_sections(ending_txt, "ending.txt", e, error) && parse_ending(e, "ending.txt", ending, error) &&
           parse_text_sections(presenter_txt, "presenter.txt", p, error) &&
           parse_presenter(p, "presenter.txt", presenter, error) &&
           parse_text_sections(comments_txt, "comments.txt", c, error) &&
           parse_keyed(c, "comments.txt", "comment ", comments, error) &&
           parse_keyed(c, "comments.txt", "name ", names, error) &&
           parse_keyed(c, "comments.txt", "prompt ", prompts, error) && check_comments(error);
}

// Every name in kKeepsakes needs a "[comment ...]" section. Names and prompts are not required
// here, so their lookups can give null.
bool StoryTexts::check_comments(std::string& error) const {
    for (const char* keepsake : kKeepsakes)
        if (!comment(keepsake)) {
            error = std::string("comments.txt: there is no section [comment ") + keepsake + "]";
            return false;
        }
    return true;
}

bool StoryTexts::load(std::string& error) {
    // Must stay in the order of parse()'s parameters, because the contents are handed over by
    // index.
    const char* files[] = {"text/dialog.txt", "text/quiz.txt", "text/ending.txt", "text/presenter.txt",
                           "text/comments.txt"};
    std::string contents[5];
    // All the files are read before any is parsed, so an unreadable one leaves the present texts
    // untouched.
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        contents[i] = read_asset(files[i], ok);
        if (!ok) {
            // Adding 5 skips "text/", so the message says "dialog.txt", the same short name the
            // parse errors use.
            error = std::string(files[i] + 5) + ": cannot be read";
            return false;
        }
    }
    return parse(contents[0], contents[1], contents[2], contents[3], contents[4], error);
}

}  // namespace kamar
