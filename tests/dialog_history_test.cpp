// The dialog history: what it keeps, how it lays its rows out at each text size, and the panel
// opened over a paused game, scrolled and closed again.
#include "common/KeyBindings.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "story/DialogHistory.h"
#include "story/TextSize.h"
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

TEST(DialogHistoryLayout, RowsFitWholeAndTheLastPageEndsOnTheLatestLine) {
    const std::vector<int> letters = {5, 69, 12, 40, 8, 60, 20, 3, 55, 30};
    for (int size = 0; size < 3; ++size) {
        const float px = TextSize::dialog_pixels(size);
        for (float width : {1500.0f, 960.0f}) {
            const float height = width > 1000 ? 780.0f : 1500.0f;
            const std::string at = "size " + std::to_string(size) + ", " + std::to_string(int(width)) + " wide";
            // A longer line never gets a shorter row, and a row holds its name and its lines.
            EXPECT_GE(DialogHistory::row_height(69, px, width), DialogHistory::row_height(5, px, width)) << at;
            EXPECT_GE(DialogHistory::row_height(5, px, width), px * 2) << at;
            for (int first = 0; first < int(letters.size()); ++first) {
                const auto placed = DialogHistory::lay_out(letters, first, px, width, height);
                ASSERT_FALSE(placed.empty()) << at;
                EXPECT_EQ(placed.front().entry, first) << at;
                for (size_t i = 0; i < placed.size(); ++i) {
                    EXPECT_EQ(placed[i].entry, first + int(i)) << at;
                    EXPECT_LE(placed[i].top + placed[i].height, height + 0.01f) << at;
                    if (i) EXPECT_NEAR(placed[i].top, placed[i - 1].top + placed[i - 1].height, 0.01f) << at;
                }
                // It stops only where the next row would not fit.
                const DialogHistory::Placed& last = placed.back();
                if (last.entry + 1 < int(letters.size())) {
                    EXPECT_GT(last.top + last.height + DialogHistory::row_height(letters[size_t(last.entry + 1)], px, width),
                              height)
                        << at;
                }
            }
            const int page = DialogHistory::last_page(letters, px, width, height);
            const auto end = DialogHistory::lay_out(letters, page, px, width, height);
            EXPECT_EQ(end.back().entry, int(letters.size()) - 1) << at;
            if (page > 0) {  // one line more would not fit
                EXPECT_LT(int(DialogHistory::lay_out(letters, page - 1, px, width, height).size()),
                          int(letters.size()) - page + 1)
                    << at;
            }
        }
    }
    // Larger letters show fewer lines at once.
    const int small = int(DialogHistory::lay_out(letters, 0, TextSize::dialog_pixels(0), 1500, 780).size());
    const int large = int(DialogHistory::lay_out(letters, 0, TextSize::dialog_pixels(2), 1500, 780).size());
    EXPECT_LT(large, small);
    EXPECT_EQ(DialogHistory::last_page({}, 50, 1500, 780), 0);
}

// The story's scene with the history's panel: a list 1500 × 780 with eight rows.
struct HistoryScene : StoryScene {
    explicit HistoryScene(DeviceKind device = DeviceKind::Desktop)
        : StoryScene(device, 60, 2, [](StoryScene& st, Scene& s) {
              DialogHistory& h = s.create("riwayat").add<DialogHistory>();
              h.panel_riwayat = &s.create("panel_riwayat");
              h.panel_riwayat->set_active(false);
              h.Text_judul_riwayat = &s.create("Text_judul_riwayat", h.panel_riwayat).add<Label>();
              GameObject& list = s.create("daftar_riwayat", h.panel_riwayat);
              list.add<RectTransform>().place({0.5f, 0.5f}, {1500, 780});
              h.daftar = list.get<RectTransform>();
              for (int i = 0; i < 8; ++i) {
                  GameObject& row = s.create("row", &list);
                  row.add<RectTransform>();
                  GameObject& name = s.create("name_" + std::to_string(i), &row);
                  name.add<RectTransform>();
                  GameObject& line = s.create("line_" + std::to_string(i), &row);
                  line.add<RectTransform>();
                  h.rows.push_back({&row, &name.add<Label>(), &line.add<Label>()});
              }
              h.setting_Player = st.settings;
              st.settings->panel_pause = &s.create("panel_pause");
              st.settings->audio_ss_panjang = st.isi->audio_ss_musik;
              GameObject& slider = s.create("Slider_sensitivity");
              slider.add<RectTransform>();
              st.settings->slider = &slider.add<Slider>();
              st.settings->audio_ss_singkat = st.utama->audio_ss_suara_efek_singkat;
              st.utama->riwayat = &h;
          }) {
        history = utama->riwayat;
    }
    DialogHistory* history = nullptr;

    void say(int lines) {
        for (int i = 0; i < lines; ++i)
            history->tambah(i % 2 ? "Ayah:" : "Saya:", "line " + std::to_string(i) + std::string(size_t(i % 5) * 12, 'x'));
    }
    void key(Key k) {
        engine.input().script([k](Input& in) { in.set_key(k, true); });
        frames(1);
        engine.input().script([k](Input& in) { in.set_key(k, false); });
        frames(1);
    }
    // The lines the rows show, top to bottom.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& r : history->rows)
            if (r.row->active_self()) out.push_back(r.line->text());
        return out;
    }
};

TEST(DialogHistory, KeepsEveryLineWithItsSpeakerAsTheDialogShowsIt) {
    HistoryScene s;
    s.store.set_int(saved::text_speed, 0);
    s.hold(Key::Space);  // held: each line goes on as soon as its control shows
    open_dialog(s, 0);
    s.seconds(8);
    ASSERT_FALSE(s.utama->ada_dialog);
    const auto& e = s.history->entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].speaker, "Saya:");
    EXPECT_EQ(e[0].line, "Papai ?");  // the saved language, Portuguese
    EXPECT_EQ(e[2].line, "É você ?");
}

TEST(DialogHistory, OpensOnTheLatestLinesOverAPausedGameAndScrollsWithinItsEnds) {
    HistoryScene s;
    s.say(30);
    s.frames(1);
    s.key(Key::L);
    ASSERT_TRUE(s.history->is_open());
    EXPECT_EQ(s.engine.time().time_scale, 0.0f);
    EXPECT_TRUE(s.settings->lg_pause);
    std::vector<std::string> rows = s.shown();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.back(), s.history->entries().back().line);
    // The names in the saved language, the child's in yellow as in the dialog.
    const DialogHistory::Row& last = s.history->rows[rows.size() - 1];
    EXPECT_EQ(last.speaker->text(), "Papai:");
    EXPECT_EQ(s.history->rows[rows.size() - 2].speaker->text(), "Eu:");
    EXPECT_EQ(s.history->rows[rows.size() - 2].line->color(), (Color{1, 240 / 255.0f, 70 / 255.0f, 1}));
    const int end = s.history->first_shown();
    EXPECT_GT(end, 0);
    // Up, the wheel away from the player and Page Up go back; down and Page Down forward.
    s.key(Key::Up);
    EXPECT_EQ(s.history->first_shown(), end - 1);
    s.engine.input().script([](Input& in) { in.add_wheel({0, 2}); });
    s.frames(1);
    EXPECT_EQ(s.history->first_shown(), end - 3);
    s.key(Key::PageUp);
    EXPECT_EQ(s.history->first_shown(), std::max(0, end - 3 - (s.history->shown_count() - 1)));
    for (int i = 0; i < 20; ++i) s.key(Key::PageUp);
    EXPECT_EQ(s.history->first_shown(), 0);
    EXPECT_EQ(s.shown().front(), "line 0");
    for (int i = 0; i < 40; ++i) s.key(Key::Down);
    EXPECT_EQ(s.history->first_shown(), end);
    // A drag upwards brings later lines, one a short row's height; downwards earlier ones.
    const float step = 2 * 1.3f * TextSize::dialog_pixels(0);
    s.history->drag(-2.5f * step);
    EXPECT_EQ(s.history->first_shown(), end - 2);
    s.history->drag(step * 1.6f);  // with the half step left over from before
    EXPECT_EQ(s.history->first_shown(), end - 1);
    // L again closes it, and the game goes on.
    s.key(Key::L);
    EXPECT_FALSE(s.history->is_open());
    EXPECT_EQ(s.engine.time().time_scale, 1.0f);
    EXPECT_FALSE(s.settings->lg_pause);
}

// The history's key is one of the keys the player binds: the hint names it, a change shows in
// the hint at once, the key it had no longer opens it, and the key it took from another action
// went over to that one.
TEST(DialogHistory, TheKeyThePlayerBindsOpensItAndItsHintNamesIt) {
    HistoryScene s;
    Label& hint = s.engine.scene()->create("Text_petunjuk_riwayat").add<Label>();
    s.history->Text_petunjuk_riwayat = &hint;
    s.say(5);
    s.frames(1);
    EXPECT_EQ(hint.text(), "[L] Histórico");
    auto tap = [&s](const char* key) {
        const int c = Input::scancode_named(key);
        s.engine.input().script([c](Input& in) { in.set_scancode(c, true); });
        s.frames(1);
        s.engine.input().script([c](Input& in) { in.set_scancode(c, false); });
        s.frames(1);
    };
    // As the Keys page does it: saved, then put on the input.
    const auto changes = bindings::remap(s.store, hints::kHistory, "R");
    bindings::apply(s.store, s.engine.input());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(bindings::key_of(s.store, hints::kRepeat), "L");
    EXPECT_EQ(s.store.get_text("key_history"), "R");
    s.frames(1);
    EXPECT_EQ(hint.text(), "[R] Histórico");
    tap("L");
    EXPECT_FALSE(s.history->is_open());
    tap("R");
    ASSERT_TRUE(s.history->is_open());
    EXPECT_EQ(s.engine.time().time_scale, 0.0f);
    tap("R");
    EXPECT_FALSE(s.history->is_open());
    bindings::restore_defaults(s.store);
    bindings::apply(s.store, s.engine.input());
    s.frames(1);
    EXPECT_EQ(hint.text(), "[L] Histórico");
    tap("L");
    EXPECT_TRUE(s.history->is_open());
}

TEST(DialogHistory, ThePadsBackButtonOpensAndClosesItAndTheDpadScrolls) {
    HistoryScene s;
    s.say(30);
    s.frames(1);
    auto pad = [&s](PadButton b) {
        s.engine.input().script([b](Input& in) { in.set_pad_button(int(b), true); });
        s.frames(1);
        s.engine.input().script([b](Input& in) { in.set_pad_button(int(b), false); });
        s.frames(1);
    };
    pad(PadButton::Back);
    ASSERT_TRUE(s.history->is_open());
    const int end = s.history->first_shown();
    pad(PadButton::DpadUp);
    EXPECT_EQ(s.history->first_shown(), end - 1);
    pad(PadButton::DpadDown);
    EXPECT_EQ(s.history->first_shown(), end);
    pad(PadButton::Back);
    EXPECT_FALSE(s.history->is_open());
    EXPECT_EQ(s.engine.time().time_scale, 1.0f);
}

TEST(DialogHistory, TheTextSizeShowsFewerLargerLinesAndNothingOpensItOverThePausePanel) {
    HistoryScene s;
    s.say(30);
    s.frames(1);
    s.history->open();
    const int small = s.history->shown_count();
    EXPECT_EQ(s.history->rows[0].line->font_size, TextSize::dialog_pixels(0));
    s.history->close();
    s.store.set_int(saved::text_size, 2);
    s.history->open();
    EXPECT_LT(s.history->shown_count(), small);
    EXPECT_EQ(s.history->rows[0].line->font_size, TextSize::dialog_pixels(2));
    EXPECT_EQ(s.shown().back(), s.history->entries().back().line);
    s.history->close();
    // Under the pause panel neither L nor the button opens it.
    s.settings->fungsi_tombol_pause();
    s.key(Key::L);
    s.history->open();
    EXPECT_FALSE(s.history->is_open());
    EXPECT_TRUE(s.settings->panel_pause->active_self());
}

}  // namespace
}  // namespace kamar::testing
