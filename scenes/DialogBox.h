#pragma once
// The dialog box along the bottom edge: who speaks, the line, and the way on (Space, a tap on
// the box, or the button on its top edge, clear of the thumbs' controls at the bottom corners).
// Its size and its letters follow the player's text size (TextSizeLayout).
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
    Button* tap = nullptr;                     // the box itself: a press of next
    Label* Text_petunjuk_riwayat = nullptr;    // the key of the dialog history, across from next
};

DialogBox build_dialog_box(GameCanvas& canvas);

}  // namespace kamar
