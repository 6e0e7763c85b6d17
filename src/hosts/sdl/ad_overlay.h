#pragma once
// What the simulated ad network shows over the app: the banner strip at the
// top left and the full-screen house card of an interstitial or rewarded
// video, with its countdown and close control. It also takes the presses
// that land on them, before the app sees any.
#include <SDL.h>

#include <string>

#include "hosts/sdl/ad_network.h"
#include "hosts/sdl/text_cache.h"

namespace duelboard::sdl {

// Where the pieces lie on a drawable of width x height pixels, `unit` the
// pixels of one layout unit. The banner's 468 x 60 are layout units, so it
// keeps its size next to the board at any scale.
SDL_Rect BannerRect(float unit);
SDL_Rect CloseRect(int width, int height, float unit);

class AdOverlay {
public:
    AdOverlay(SDL_Renderer* renderer, TextCache& text) : renderer_(renderer), text_(text) {}

    // Draws over what the renderer holds, within `clip` when given; the
    // caller presents.
    void Draw(const SimulatedAdNetwork& network, int width, int height, float unit, const SDL_Rect* clip = nullptr);
    // What the overlay shows, as a text that changes whenever its picture
    // does; empty when it shows nothing.
    static std::string Look(const SimulatedAdNetwork& network, float unit);

    // A release at pixel (x, y): closes the card from its close control or
    // opens the banner. True when the overlay took the press (everything is,
    // while a card is up), so the app must not see it.
    static bool Release(SimulatedAdNetwork& network, float x, float y, int width, int height, float unit);
    // True when a press going down there belongs to the overlay.
    static bool Covers(const SimulatedAdNetwork& network, float x, float y, float unit);

private:
    void Fill(const SDL_Rect& r, SDL_Color c);
    void Text(const char* font, const std::string& text, const SDL_Rect& box, float maxPixels, SDL_Color c);

    SDL_Renderer* renderer_;
    TextCache& text_;
};

}  // namespace duelboard::sdl
