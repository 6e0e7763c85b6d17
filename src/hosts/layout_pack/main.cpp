// Makes a layout's compact form at build time: reads the layout file with
// every check the programs make, and writes what it read in the form the web
// build reads at start (Layout::ToCompact).
//
//   duelboard-layout-pack LAYOUT.json SERVED_AS OUTPUT
//
// SERVED_AS is where the program finds the layout (e.g.
// /assets/layout/Main01.json in the web build's own file system); the files
// the layout names are given as seen from there. A layout error is printed as
// the programs print it, and the exit status is 1.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/layout.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: duelboard-layout-pack LAYOUT.json SERVED_AS OUTPUT\n");
        return 2;
    }
    std::string error, bytes;
    const std::unique_ptr<duelboard::Layout> layout = duelboard::Layout::Load(argv[1], &error);
    if (!layout || !layout->ToCompact(argv[2], &bytes, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Written beside and moved into place, so that a build cut short leaves
    // no half file for the next one to embed.
    const std::string output = argv[3], partial = output + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write the file\n", partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write the file\n", output.c_str());
        return 1;
    }
    return 0;
}
