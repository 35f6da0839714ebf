#pragma once
// A panel's buttons stacked down from its top in a fixed order, a step apart: a hidden one takes
// no room, and those under it move up into its place at once, as it is hidden or shown.
#include <vector>

#include "platform/Component.h"

namespace kamar {

class RectTransform;

class ButtonColumn : public Component {
public:
    float top = 0;     // the first row's middle above the panel's middle (reference pixels)
    float step = 100;  // from one shown row's middle to the next
    float tall_step = 0;  // the same on a window taller than wide, when set


    // Rows in order from the top; `space_before` empty steps above this one (a panel's way back
    // set apart from its choices).
    void add(RectTransform& row, float space_before = 0);
    // Puts each shown row in its place.
    void apply();
    void late_update() override;

private:
    // On each row: tells the column when the row is shown or hidden.
    class Watch : public Component {
    public:
        ButtonColumn* column = nullptr;
        void on_enable() override { column->apply(); }
        void on_disable() override { column->apply(); }
    };
    struct Row {
        RectTransform* rect;
        float space_before;
    };
    std::vector<Row> rows_;
    bool tall_ = false;  // the shape last laid out for
};

}  // namespace kamar
