/*
 * Lays the shown rows out downwards, again whenever a row is added, shown or hidden, or the window
 * changes between tall and wide.
 */
#include "scenes/ButtonColumn.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

void ButtonColumn::add(RectTransform& row, float space_before) {
    rows_.push_back({&row, space_before});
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
    for (const Row& row : rows_) {
        if (!row.rect->game_object().active_self()) continue;
        // With top 200 and step 100, a second row with space_before 0.5 lands at 200 - 100 - 50 =
        // 50.
        y -= by * row.space_before;
        row.rect->anchored_position.y = y;
        y -= by;
    }
}

}  // namespace kamar
