#pragma once
// The quiz: the question and the three choices in the middle, the way to hear the sound again,
// and the answer buttons of handheld devices under them. On a desktop the choices and the way
// to hear it again are buttons themselves, for the keys' focus.
namespace kamar {

class Button;
class GameObject;
class Label;
struct GameCanvas;

struct QuizPanel {
    GameObject* Panel_pilihan_jawaban = nullptr;
    Label* Text_pertanyaan = nullptr;
    Label* Text_pilihan[3] = {};  // A, B, C
    Label* Text_replay = nullptr;
    GameObject* tombol2x_jawab = nullptr;
    Label* Text_button_pilihan[3] = {};  // the answer buttons' labels, A, B, C
    Label* Text_button_repeat = nullptr;
    Button* answer[3] = {};
    Button* repeat = nullptr;
    Button* hint_answer[3] = {};  // the desktop's choices, A, B, C
    Button* hint_repeat = nullptr;
};

QuizPanel build_quiz_panel(GameCanvas& canvas);

}  // namespace kamar
