#pragma once
// The sanitizer build checks our memory, not the desktop's drivers'. SDL
// unloads the graphics driver it opened (Mesa's software renderer where
// there is no GPU) when the window closes; what that driver still held
// from its own globals then looks leaked, from a library LeakSanitizer can
// no longer even name, so no suppression can match it. Keeping every
// library loaded so far mapped until the process ends lets the leak check
// see that memory for what it is. Outside the sanitizer build it does
// nothing.
namespace duelboard::sdl {

void KeepLoadedLibrariesForLeakCheck();

}  // namespace duelboard::sdl
