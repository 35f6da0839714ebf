/*
 * Adds up game time from start and sets the bar to its clamped share of seconds: 2 of 5 gives 0.4,
 * and 7 of 5 stays at 1.
 */
#include "frontend/ProgressBarFill.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace kamar {

void ProgressBarFill::start() {
    elapsed_ = 0;
    if (bar) bar->fill_amount = 0;
}

void ProgressBarFill::update() {
    elapsed_ += time().delta_time;
    if (bar && seconds > 0) bar->fill_amount = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
}

}  // namespace kamar
