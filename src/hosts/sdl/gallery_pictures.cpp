/*
 * Turns a picture file into an upright ARGB surface of limited size, and keeps the loaded ones by
 * path. Decoding runs through reading and checking, decoding, conversion to ARGB8888, scaling and
 * turning; the conversion has to come before the last two, which work on 32-bit pixels. The map
 * owns the surfaces and Find only lends them.
 */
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
    // The last step covers what halving cannot reach: 4000x3000 bound for 384x288 is halved to
    // 500x375, then stretched once to the exact size.
    if (s && (s->w != w || s->h != h)) s = Resized(s.get(), w, h);
    return s;
}

// The picture turned or mirrored to stand upright, as the camera's
// orientation says (EXIF 2 to 8); each pixel of the result reads one of the
// source.
SurfaceHandle Upright(SurfaceHandle s, int orientation) {
    if (!s || orientation <= 1 || orientation > 8) return s;
    const int w = s->w, h = s->h;
    // Orientations 5 to 8 swap the sides, so the result is as wide as the source is high.
    const bool quarter = orientation >= 5;
    SurfaceHandle to(SDL_CreateRGBSurfaceWithFormat(0, quarter ? h : w, quarter ? w : h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the turned copy, the picture is still returned, only not upright.
    if (!to) return s;
    const auto* src = static_cast<const Uint32*>(s->pixels);
    auto* dst = static_cast<Uint32*>(to->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels and
    // not by the width.
    const int sp = s->pitch / 4, dp = to->pitch / 4;
    for (int y = 0; y < to->h; ++y) {
        for (int x = 0; x < to->w; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4: sy = h - 1 - y; break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                // A quarter turn clockwise: for a 4x3 source, result pixel (0,0) reads source
                // (0,2), its bottom left corner.
                case 6:
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                default:
                    sx = w - 1 - y;
                    sy = x;
                    break;  // 8
            }
            dst[y * dp + x] = src[sy * sp + sx];
        }
    }
    return to;
}

}  // namespace

SurfaceHandle DecodePictureFile(const std::string& path, int maxSide) {
    std::string bytes;
    PictureHeader header;
    if (!ReadPictureFile(path, &bytes, &header)) return nullptr;
    // The stream reads straight from `bytes` without copying, so the string has to outlive the
    // decoding.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (in == nullptr) return nullptr;
    // The 1 has SDL_image close the stream, on failure too.
    SurfaceHandle decoded(IMG_LoadTyped_RW(in, 1, header.format == PictureFormat::Png ? "PNG" : "JPG"));
    if (!decoded) return nullptr;
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Frees the first full-size copy before scaling allocates more.
    decoded.reset();
    if (!argb) return nullptr;
    int w = 0, h = 0;
    FitPictureSize(argb->w, argb->h, maxSide, &w, &h);
    // Scaled first, so that only the small picture is turned.
    return Upright(ScaleDown(std::move(argb), w, h), header.orientation);
}

bool GalleryPictures::Load(const std::string& path, int maxSize) {
    // Decoded before the map is touched, so a failed load leaves an earlier picture for the path
    // in place.
    SurfaceHandle picture = DecodePictureFile(path, maxSize);
    if (!picture) return false;
    Entry& e = pictures_[path];
    e.surface = std::move(picture);
    // The counter is shared by all paths, so no two loads have the same version.
    e.version = ++loads_;
    return true;
}

// *version is left alone when nothing is found. The surface is freed by the next successful Load
// of the same path, so the pointer must not be kept across one.
SDL_Surface* GalleryPictures::Find(const std::string& path, std::uint64_t* version) const {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) return nullptr;
    *version = it->second.version;
    return it->second.surface.get();
}

}  // namespace duelboard::sdl
