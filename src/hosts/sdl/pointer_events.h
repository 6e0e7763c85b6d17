#pragma once
// SDL's mouse, touch and wheel events handed to the pointer input.
#include <SDL.h>

#include "hosts/common/pointer_input.h"

namespace duelboard::sdl {

// Acts on mouse-button, mouse-motion, touch and wheel events; false for any
// other event.
bool HandlePointerEvent(PointerInput& input, const SDL_Event& event);

}  // namespace duelboard::sdl
