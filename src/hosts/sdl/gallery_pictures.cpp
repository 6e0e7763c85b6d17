#include "hosts/sdl/gallery_pictures.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/picture_file.h"

namespace duelboard::sdl {

namespace {

SurfaceHandle Resized(SDL_Surface* from, int w, int h) {
    SurfaceHandle to(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!to || SDL_SoftStretchLinear(from, nullptr, to.get(), nullptr) != 0) return nullptr;
    return to;
}

// Halving first keeps every source pixel in the average, so a photo scaled
// far down does not sparkle the way one linear step would.
SurfaceHandle ScaleDown(SurfaceHandle s, int w, int h) {
    while (s && s->w / 2 >= w && s->h / 2 >= h) s = Resized(s.get(), s->w / 2, s->h / 2);
    if (s && (s->w != w || s->h != h)) s = Resized(s.get(), w, h);
    return s;
}

}  // namespace

SurfaceHandle DecodePictureFile(const std::string& path, int maxSide) {
    std::string bytes;
    PictureHeader header;
    if (!ReadPictureFile(path, &bytes, &header)) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (in == nullptr) return nullptr;
    SurfaceHandle decoded(IMG_LoadTyped_RW(in, 1, header.format == PictureFormat::Png ? "PNG" : "JPG"));
    if (!decoded) return nullptr;
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    decoded.reset();
    if (!argb) return nullptr;
    int w = 0, h = 0;
    FitPictureSize(argb->w, argb->h, maxSide, &w, &h);
    return ScaleDown(std::move(argb), w, h);
}

bool GalleryPictures::Load(const std::string& path, int maxSize) {
    SurfaceHandle picture = DecodePictureFile(path, maxSize);
    if (!picture) return false;
    Entry& e = pictures_[path];
    e.surface = std::move(picture);
    e.version = ++loads_;
    return true;
}

SDL_Surface* GalleryPictures::Find(const std::string& path, std::uint64_t* version) const {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) return nullptr;
    *version = it->second.version;
    return it->second.surface.get();
}

}  // namespace duelboard::sdl
