#pragma once
// The dialog history's panel, over everything but the frame rate: its title, the list of the
// lines said so far (rows of a speaker over a line, that the dialog history fills), the thumb
// beside it that shows where in the list the view is, and Close.
#include <vector>

#include "story/DialogHistory.h"

namespace kamar {

class Button;
class DragScroll;
class GameObject;
class Label;
class RectTransform;
struct GameCanvas;

struct HistoryPanel {
    GameObject* panel_riwayat = nullptr;
    Label* Text_judul_riwayat = nullptr;
    Label* Text_riwayat_kosong = nullptr;
    RectTransform* daftar = nullptr;
    DragScroll* drag = nullptr;
    RectTransform* penggeser = nullptr;
    std::vector<DialogHistory::Row> rows;
    Label* Text_tutup_riwayat = nullptr;
    Button* close = nullptr;
};

HistoryPanel build_history_panel(GameCanvas& canvas);

}  // namespace kamar
