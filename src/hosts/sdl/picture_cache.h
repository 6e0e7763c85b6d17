#pragma once
// Pictures as textures: the layout's picture files, each decoded once
// (libpng, png_file.h) and kept for the run, and the gallery's pictures, made anew
// whenever the loader has loaded a path again. A layout file that cannot be
// read is remembered as such, said once on standard error, and draws
// nothing; a gallery path the loader has not loaded draws nothing, since
// only the loader reads files from outside the app.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "hosts/sdl/gallery_pictures.h"

namespace duelboard::sdl {

class PictureCache {
public:
    // `gallery` may be null (no gallery pictures) and must outlive the cache.
    PictureCache(SDL_Renderer* renderer, const GalleryPictures* gallery) : renderer_(renderer), gallery_(gallery) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A layout picture's file; null when it cannot be used.
    SDL_Texture* Get(const std::string& path);
    // A gallery picture by its path; null when none was loaded.
    SDL_Texture* GetGallery(const std::string& path);
    std::size_t Loaded() const { return textures_.size() + galleryTextures_.size(); }

private:
    struct GalleryTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Renderer* renderer_;
    const GalleryPictures* gallery_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, GalleryTexture> galleryTextures_;
};

}  // namespace duelboard::sdl
