#pragma once
// The dialog box along the bottom edge: who speaks, the line, and the way on (Space, or the
// button on the box's top edge, clear of the thumbs' controls at the bottom corners).
namespace kamar {

class Button;
class GameObject;
class Label;
struct GameCanvas;

struct DialogBox {
    GameObject* Panel_dialog = nullptr;
    Label* Text_nama_orang = nullptr;
    Label* Text_dialognya = nullptr;
    Label* Text_next_dialog = nullptr;
    GameObject* Button_next_dialog = nullptr;
    Button* next = nullptr;
};

DialogBox build_dialog_box(GameCanvas& canvas);

}  // namespace kamar
