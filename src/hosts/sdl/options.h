#pragma once
// The window program's command line.
#include <string>
#include <vector>

namespace duelboard::sdl {

struct Options {
    std::string store;                 // empty: the per-user store (or memory for a screenshot)
    std::string layout;                // empty: the app's own main-screen layout
    std::string script;                // driver-protocol commands run after start-up
    std::string screenshot;            // write this PNG instead of opening a window
    std::string gallery;               // empty: the user's pictures folder
    float after = 0;                   // seconds of frames before the screenshot
    int width = 0, height = 0;         // 0: fit the desktop (window) or 1920x1080 (screenshot)
    bool adsFail = false;              // the simulated ad network answers every request with a failure
    bool quitAfterFirstFrame = false;  // for timing the start: exit once the first frame is shown
    bool help = false;
    bool version = false;
};

// False with *error set to one line naming the problem.
bool ParseOptions(const std::vector<std::string>& args, Options* out, std::string* error);

const char* Usage();

}  // namespace duelboard::sdl
