#include "scenes/QuizPanel.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/GameCanvas.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"

namespace kamar {

QuizPanel build_quiz_panel(GameCanvas& c) {
    using P = TallScreenLayout;
    QuizPanel q;
    // Low on the screen, where the dialog box stands, so that Daddy's face and his hands stay in
    // view while he makes the sound again. A handheld's answers are two rows of buttons, lower
    // than a desktop's three hint lines and its repeat hint: its box is that much lower, so the
    // answers stand right under the question.
    const bool handheld = c.object->scene().engine().device_kind() == DeviceKind::Handheld;
    const float height = handheld ? 400 : 480;
    Image& panel = make_image(*c.object, "Panel_pilihan_jawaban", kBoxColor, {0.5f, 0.0f}, {1150, height},
                              {0, 40 + height / 2});
    q.Panel_pilihan_jawaban = &panel.game_object();
    GameObject& pj = *q.Panel_pilihan_jawaban;
    c.tall->add(rect_of(pj), P::at({0.5f, 0}, {1040, 760}, {0, 960}, {0.5f, 0}));
    q.Text_pertanyaan = &make_label(pj, "Text_pertanyaan", "", 50, {0.5f, 1.0f}, {1100, 110}, {0, -75});
    c.tall->add(rect_of(q.Text_pertanyaan->game_object()), P::at({0.5f, 1}, {980, 170}, {0, -105}));
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("Text_pilihan_") + char('A' + i);
        q.Text_pilihan[i] = &make_label(pj, name, "", 46, {0.5f, 1.0f}, {1100, 64}, {0, -190.0f - 72 * i});
        c.tall->add(rect_of(q.Text_pilihan[i]->game_object()), P::at({0.5f, 1}, {980, 64}, {0, -245.0f - 80 * i}));
    }
    q.Text_replay = &make_label(pj, "Text_replay", "", 38, {0.5f, 0.0f}, {1100, 56}, {0, 60});
    q.Text_replay->set_color(kHint);
    c.tall->add(rect_of(q.Text_replay->game_object()), P::at({0.5f, 0}, {980, 56}, {0, 80}));
    // On a desktop the hints are the quiz's buttons: the keys' focus moves through them and
    // presses them, as G, H, J and R do.
    for (int i = 0; i < 4; ++i) {
        Label& hint = i < 3 ? *q.Text_pilihan[i] : *q.Text_replay;
        hint.raycast_target = true;
        (i < 3 ? q.hint_answer[i] : q.hint_repeat) = &hint.game_object().add<Button>();
    }
    pj.add<FocusScope>();
    // The answer buttons of handheld devices carry the answers themselves: two by two under the
    // question on a wide window, one under the other on an upright phone, each wide enough for
    // the longest answer on one line.
    Image& tombol2x = make_image(pj, "tombol2x_jawab", kClear, {0.5f, 0.0f}, {1120, 230}, {0, 150});
    q.tombol2x_jawab = &tombol2x.game_object();
    c.tall->add(rect_of(*q.tombol2x_jawab), P::at({0.5f, 0}, {1000, 470}, {0, 290}));
    const char* names[][2] = {{"Button_pilihan_A", "Text_button_pilihan_A"},
                              {"Button_pilihan_B", "Text_button_pilihan_B"},
                              {"Button_pilihan_C", "Text_button_pilihan_C"},
                              {"Button_repeat", "Text_button_repeat"}};
    // Their words are the quiz's, put up with each question.
    for (int i = 0; i < 4; ++i) {
        Label& label = make_game_button(*q.tombol2x_jawab, names[i][0], names[i][1], "", {0.5f, 0.5f}, {550, 100},
                                        {i % 2 ? 285.0f : -285.0f, i < 2 ? 60.0f : -60.0f});
        label.font_size = 44;
        c.tall->add(rect_of(parent_of(label)), P::at({0.5f, 0.5f}, {980, 100}, {0, 180.0f - 120 * i}));
        Button* button = parent_of(label).get<Button>();
        if (i < 3) {
            q.Text_button_pilihan[i] = &label;
            q.answer[i] = button;
        } else {
            q.Text_button_repeat = &label;
            q.repeat = button;
        }
    }
    return q;
}

}  // namespace kamar
