// duelboard: the scorekeeper in a window (or drawn into a PNG).
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/sdl/app_start.h"
#include "hosts/sdl/beside.h"
#include "hosts/sdl/font_book.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/screenshot.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/window_app.h"
#include "platform/layout.h"

using namespace duelboard;
using namespace duelboard::sdl;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build checks our memory, not the desktop's: the session bus
// library SDL opens keeps a few allocations until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, &options, &error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("duelboard %s\n", DUELBOARD_VERSION);
        return 0;
    }

    // Reading the layout and finding its fonts need no display, so they go
    // on beside the start of the window's video, which takes longer.
    const FontLookupSession lookup;
    TtfSession ttf;
    FontBook fonts;
    std::shared_ptr<const Layout> layout;
    std::string fontError;
    bool fontsFound = false;
    auto prepare = [&] {
        layout = Layout::Load(LayoutPath(options), &error);
        // Every font is found before anything opens, so a missing package
        // is named at once rather than showing as blank labels.
        if (layout && ttf.Ok()) fontsFound = fonts.Load(layout->Fonts(), &fontError);
    };
    std::unique_ptr<SdlSubsystem> video;
    {
        Beside preparing(prepare);
        if (options.screenshot.empty()) video = StartVideo();
    }
    if (!layout) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    if (!ttf.Ok()) {
        std::fprintf(stderr, "error: cannot start the type engine: %s\n", TTF_GetError());
        return 2;
    }
    if (!fontsFound) {
        std::fprintf(stderr, "error: %s\n", fontError.c_str());
        return 2;
    }
    const int rc =
        options.screenshot.empty() ? RunWindow(options, layout, fonts) : RunScreenshot(options, layout, fonts);
    video.reset();
    SDL_Quit();
    return rc;
}
