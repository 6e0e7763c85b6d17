#pragma once
// The keyboard as a desktop user expects it, on top of the touch controls:
// a key presses the control a finger would press for it, so every key does
// exactly what that control does, and only while the control can be pressed
// (shown, enabled and not covered by another screen). The window's keys and
// the page's keys both come here.
#include <string>

#include "platform/runtime.h"

namespace duelboard {

// The page's script sends these numbers.
enum class KeyCommand {
    Digit = 0,   // 0 ... 9 on an open pad or calculator
    Damage = 1,  // Enter: take the typed amount off (the pad's damage key)
    Gain = 2,    // +: add the typed amount (the pad's gain key)
    Clear = 3,   // Backspace: empty the typed amount; on an empty pad, close it
    Back = 4,    // Escape: the open screen's back or close control
    Quick = 5,   // F1 ... F4: the pad's quick amounts, in the order they are laid out
};

// Presses the control for the command; `index` is the digit or the quick
// amount's place (0 for F1). False when no control on the screen takes it.
bool RunKeyCommand(Runtime& runtime, KeyCommand command, int index = 0);

// Whether a pad or calculator that takes typed digits is open now: its
// keys keep Enter for themselves.
bool TypingOpen(Runtime& runtime);

// A text field (the name entry) that a finger could press now takes the
// keyboard: typed text goes into it, Enter confirms, Backspace erases the
// last character and Escape cancels; no other key acts meanwhile.
bool TextFieldOpen(Runtime& runtime);
bool TypeText(Runtime& runtime, const std::string& utf8);
enum class TextKey { Confirm, Erase, Cancel };
bool RunTextKey(Runtime& runtime, TextKey key);

}  // namespace duelboard
