#pragma once
// SDL key presses turned into key commands (see key_commands.h). Keys held
// down do not repeat: one press, one change of life points.
#include <SDL.h>

#include "platform/runtime.h"

namespace duelboard::sdl {

// Acts on a key-down event; false when the key means nothing here or no
// control takes it.
bool HandleKey(Runtime& runtime, const SDL_KeyboardEvent& key);
// Typed text for an open text field; false when none is open.
bool HandleText(Runtime& runtime, const SDL_TextInputEvent& text);

}  // namespace duelboard::sdl
