/*
 * Turns picture paths into textures and keeps them in two caches. A layout picture is read,
 * decoded, shrunk if need be and uploaded on first use, then kept as it is. A gallery picture
 * comes already decoded with a version number, and its texture is rebuilt when that number
 * changes. The cache owns the textures it returns, so callers must not destroy them.
 */
#include "hosts/sdl/picture_cache.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "hosts/sdl/jpeg_decode.h"
#include "hosts/sdl/png_file.h"
#include "platform/bounded_file.h"

namespace duelboard::sdl {

namespace {

// A picture larger than the renderer takes is scaled down to fit rather
// than lost.
SDL_Surface* FitTextureLimit(SDL_Renderer* renderer, SDL_Surface* s) {
    // Takes over the surface: the result is either the same one or a smaller one with the original
    // freed, so the caller frees only what comes back.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return s;
    const int maxW = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    const int maxH = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    if (s->w <= maxW && s->h <= maxH) return s;
    // One factor for both sides keeps the proportions: 8192x2048 under a limit of 4096 gives
    // min(0.5, 2) = 0.5, so 4096x1024. The floor of 1 keeps a very thin picture from losing a
    // side.
    const double k = std::min(static_cast<double>(maxW) / s->w, static_cast<double>(maxH) / s->h);
    const int w = std::max(1, static_cast<int>(s->w * k)), h = std::max(1, static_cast<int>(s->h * k));
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb != nullptr && small != nullptr) {
        // Without blending the alpha is copied as it is, not mixed with the empty target.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(argb, nullptr, small, nullptr);
    }
    if (argb != nullptr) SDL_FreeSurface(argb);
    if (small == nullptr) return s;
    SDL_FreeSurface(s);
    return small;
}

// The layout's pictures are PNG files; a JPEG is taken too, at its size.
SurfaceHandle DecodeLayoutPicture(const std::string& bytes, std::string* why) {
    // FF D8 opens every JPEG file; the file's name plays no part in the choice.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        SurfaceHandle s = DecodeJpeg(bytes, 1);
        if (!s) *why = "not a JPEG file that decodes";
        return s;
    }
    return DecodePng(bytes, why);
}

}  // namespace

// Must run while the renderer still exists, since destroying a renderer frees its textures too.
PictureCache::~PictureCache() {
    for (auto& [path, t] : textures_) {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    for (auto& [path, g] : galleryTextures_) {
        if (g.texture != nullptr) SDL_DestroyTexture(g.texture);
    }
}

SDL_Texture* PictureCache::GetGallery(const std::string& path) {
    std::uint64_t version = 0;
    SDL_Surface* picture = gallery_ != nullptr ? gallery_->Find(path, &version) : nullptr;
    if (picture == nullptr) return nullptr;
    GalleryTexture& g = galleryTextures_[path];
    // A texture made from version 3 is reused until the gallery reports another number, then
    // replaced.
    if (g.texture != nullptr && g.version == version) return g.texture;
    if (g.texture != nullptr) SDL_DestroyTexture(g.texture);
    g.texture = SDL_CreateTextureFromSurface(renderer_, picture);
    g.version = version;
    if (g.texture != nullptr) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    return g.texture;
}

SDL_Texture* PictureCache::Get(const std::string& path) {
    auto it = textures_.find(path);
    // The entry may be null: a picture that failed is remembered, so it is neither read again nor
    // reported on every draw.
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // Read through the bounded reader: a FIFO or a device named as a picture
    // must neither hang the window nor fill its memory.
    std::string bytes, why;
    SDL_Surface* s = nullptr;
    if (path.empty()) {
        why = "no file";
    } else if (ReadRegularFile(path, kMaxPictureBytes, &bytes, &why)) {
        // Released from its handle because FitTextureLimit may free it and return another.
        s = DecodeLayoutPicture(bytes, &why).release();
    }
    if (s != nullptr) {
        s = FitTextureLimit(renderer_, s);
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (texture == nullptr) why = SDL_GetError();
        SDL_FreeSurface(s);
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        std::fprintf(stderr, "duelboard: cannot show the picture %s: %s\n", path.c_str(), why.c_str());
    }
    textures_[path] = texture;
    return texture;
}

}  // namespace duelboard::sdl
