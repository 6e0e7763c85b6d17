#pragma once
// Work done on a thread of its own wakes the window's loop, which sleeps in
// SDL_WaitEventTimeout while nothing moves, to take what is ready.
#include <SDL.h>

namespace duelboard::sdl {

// SDL_PushEvent may be called from any thread.
inline void WakeWindow() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

}  // namespace duelboard::sdl
