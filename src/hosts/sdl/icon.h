#pragma once
// The window's icon, drawn in code: the board's two halves, player 1 blue
// and player 2 red, with a white counter ring across the middle.
#include <SDL.h>

namespace duelboard::sdl {

// A new `size` x `size` ARGB surface; the caller frees it. Null on failure.
SDL_Surface* MakeIcon(int size);

}  // namespace duelboard::sdl
