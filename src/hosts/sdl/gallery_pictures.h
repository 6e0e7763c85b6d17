#pragma once
// Pictures from the gallery decoded with SDL_image: each file is checked
// before it is decoded (bounded read, PNG or JPEG header within the limits,
// whole structure), then scaled down to the size asked for. The renderer
// makes textures of what is kept here; nothing else reads outside files.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "hosts/sdl/sdl_handles.h"
#include "platform/gallery.h"

namespace duelboard::sdl {

// Decodes the picture at `path` scaled down so that neither side exceeds
// `maxSide` (below 1: as it is), stood upright as the camera's orientation
// says. Null for a file that is refused or does not
// decode. Safe on any thread: it touches no renderer.
SurfaceHandle DecodePictureFile(const std::string& path, int maxSide);

class GalleryPictures : public PictureLoader {
public:
    bool Load(const std::string& path, int maxSize) override;

    // The picture loaded for `path`, null when none; *version grows with
    // every load, so a texture made of an earlier load can be told stale.
    SDL_Surface* Find(const std::string& path, std::uint64_t* version) const;

private:
    struct Entry {
        SurfaceHandle surface;
        std::uint64_t version = 0;
    };
    std::map<std::string, Entry> pictures_;
    std::uint64_t loads_ = 0;
};

}  // namespace duelboard::sdl
