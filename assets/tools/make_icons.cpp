// Writes the window's icon as the PNGs a desktop's hicolor theme asks for:
// DIR/<N>x<N>/apps/NAME.png for every size given after DIR and NAME.
#include <SDL.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/sdl/icon.h"
#include "hosts/sdl/png_file.h"
#include "hosts/sdl/sdl_handles.h"

namespace {

// Renders the icon afresh for each requested size, converts it to RGBA and writes it as a PNG,
// making that size's folder first. The first failure ends the run, leaving the sizes already
// written in place.
bool MakeDirs(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        // Cuts at each slash and at the end: "out/48x48/apps" gives "out", "out/48x48", then the
        // whole path. Starting at 1 keeps a leading slash from yielding an empty prefix.
        if (at != path.size() && path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons DIR NAME SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1], name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi returns 0 for text with no leading number, so this range also rejects words.
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "error: icon size %s is not 8 to 1024\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::string folder = dir + "/" + side + "x" + side + "/apps";
        const duelboard::sdl::SurfaceHandle icon(duelboard::sdl::MakeIcon(size));
        // RGBA32 means bytes in R, G, B, A order on either endianness.
        const duelboard::sdl::SurfaceHandle rgba(icon ? SDL_ConvertSurfaceFormat(icon.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                                      : nullptr);
        std::string why = "out of memory";
        // The order matters: rgba is tested before it is dereferenced, and the folder exists
        // before the file is written.
        if (!rgba || !MakeDirs(folder) || !duelboard::sdl::WritePng(*rgba, folder + "/" + name + ".png", &why)) {
            std::fprintf(stderr, "error: cannot write the %s icon in %s: %s\n", side.c_str(), folder.c_str(),
                         why.c_str());
            return 1;
        }
    }
    return 0;
}
