#pragma once
// Picture files as textures, each decoded once (SDL_image) and kept for the
// run. A file that cannot be read is remembered as such, said once on
// standard error, and draws nothing.
#include <SDL.h>

#include <map>
#include <string>

namespace duelboard::sdl {

class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Null when the file cannot be used.
    SDL_Texture* Get(const std::string& path);
    std::size_t Loaded() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace duelboard::sdl
