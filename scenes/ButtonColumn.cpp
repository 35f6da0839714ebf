#include "scenes/ButtonColumn.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

void ButtonColumn::add(RectTransform& row) {
    rows_.push_back(&row);
    row.game_object().add<Watch>().column = this;
    apply();
}

void ButtonColumn::late_update() {
    const Vec2 window = engine().input().screen_size();
    if ((window.y > window.x) != tall_) apply();
}

void ButtonColumn::apply() {
    const Vec2 window = engine().input().screen_size();
    tall_ = window.y > window.x;
    const float by = tall_ && tall_step > 0 ? tall_step : step;
    float y = top;
    for (RectTransform* row : rows_) {
        if (!row->game_object().active_self()) continue;
        row->anchored_position.y = y;
        y -= by;
    }
}

}  // namespace kamar
