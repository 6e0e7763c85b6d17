#pragma once
// The keyboard's focus: Tab and Shift+Tab walk the shown controls in
// reading order, Enter or Space presses the one in focus, as a finger
// would. The focus is kept on the scene, where the hosts draw its ring.
#include "platform/runtime.h"

namespace duelboard {

// Moves the focus to the next control (or the one before), round from the
// last to the first; from no focus, to the first (or last). False when the
// screen has no control a finger could press.
bool MoveFocus(Runtime& runtime, bool forward);

// The control in focus when a finger could still press it now; else null
// (and the focus is let go).
Object* FocusedControl(Runtime& runtime);

// Enter or Space on the focus: presses the control in focus. While a pad or
// calculator takes typed digits, Enter keeps its meaning there (the damage
// key) and only Space presses the focus. False when nothing took the key.
bool PressFocus(Runtime& runtime, bool enter);

}  // namespace duelboard
