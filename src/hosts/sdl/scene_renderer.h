#pragma once
// Draws a screen with an SDL renderer: every shown object in tree order, its
// image (a picture file or a shape), its label and, on a slider, the knob.
// Works on any renderer, the software one on a surface included, so tests
// and screenshots need no window.
#include <SDL.h>

#include <cstdint>

#include "hosts/sdl/font_book.h"
#include "hosts/sdl/mesh.h"
#include "hosts/sdl/picture_cache.h"
#include "hosts/common/button_look.h"
#include "hosts/common/scene_view.h"
#include "hosts/sdl/text_cache.h"
#include "platform/layout.h"

namespace duelboard::sdl {

// The colour of the letterbox bars and of the layout's empty background.
inline constexpr SDL_Color kBackdrop{12, 12, 16, 255};

class SceneRenderer {
public:
    // `layout` gives the pictures and must outlive the renderer, as must
    // `fonts` (loaded), `renderer` and `gallery` (the gallery's pictures;
    // may be null).
    SceneRenderer(SDL_Renderer* renderer, const Layout& layout, FontBook& fonts,
                  const GalleryPictures* gallery = nullptr);

    // Clears the target and draws the scene onto its `width` x `height`
    // pixels; the caller presents.
    void Draw(const Scene& scene, int width, int height);

    TextCache& Text() { return text_; }
    PictureCache& Pictures() { return pictures_; }

private:
    // In the colour the part shows in now (its control's state applied).
    void DrawImage(const Image& image, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawLabel(const Label& label, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi);
    // A scroll bar's thumb over its track.
    void DrawThumb(const Object& track, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawKnob(const Slider& slider, const Affine& toPixels, Vec2 lo, Vec2 hi);

    SDL_Renderer* renderer_;
    const Layout& layout_;
    TextCache text_;
    PictureCache pictures_;
    Mesh mesh_;
};

}  // namespace duelboard::sdl
