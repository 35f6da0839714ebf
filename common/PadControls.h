#pragma once
// What each game-controller button does in the game. Everything the keys do has a button: the
// south face button (A) talks, goes on in the dialog and leads back to the menu at the end;
// the other three face buttons pick the quiz's answers in the order they are listed; Start
// pauses; Back opens the dialog history; the right shoulder plays the quiz's sound again; the
// left stick pressed in runs (the input layer's sprint). The D-pad moves through the menus.
#include "platform/input/Input.h"

namespace kamar::pad {

inline constexpr PadButton kInteract = PadButton::A;
inline constexpr PadButton kNext = PadButton::A;
inline constexpr PadButton kBackToMenu = PadButton::A;
inline constexpr PadButton kAnswers[3] = {PadButton::X, PadButton::Y, PadButton::B};
inline constexpr PadButton kRepeat = PadButton::RightShoulder;
inline constexpr PadButton kPause = PadButton::Start;
inline constexpr PadButton kHistory = PadButton::Back;

// The right stick fully over turns the view this many degrees a second at the look
// sensitivity's default, and in proportion to it otherwise.
inline constexpr float kLookDegreesPerSecond = 150.0f;

}  // namespace kamar::pad
