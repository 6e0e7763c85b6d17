#include "hosts/sdl/sdl_screen.h"

#include <SDL.h>

namespace duelboard::sdl {

void SdlScreen::SetKeepAwake(bool on) {
    awake_ = on;
    // Handing sleep back means letting the desktop's own setting rule again.
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlScreen::RequestSize(int width, int height) {
    Resize(width, height);
    if (apply_) apply_(width, height);
    return true;
}

}  // namespace duelboard::sdl
