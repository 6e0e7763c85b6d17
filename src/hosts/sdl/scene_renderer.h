#pragma once
// Draws a screen with an SDL renderer: every shown object in tree order, its
// image (a picture file or a shape), its label and, on a slider, the knob.
// Works on any renderer, the software one on a surface included, so tests
// and screenshots need no window.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "hosts/common/button_look.h"
#include "hosts/common/scene_view.h"
#include "hosts/sdl/font_book.h"
#include "hosts/sdl/frame_diff.h"
#include "hosts/sdl/mesh.h"
#include "hosts/sdl/picture_cache.h"
#include "hosts/sdl/scroll_move.h"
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

    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the target and draws the scene onto its `width` x `height`
    // pixels; the caller presents.
    void Draw(const Scene& scene, int width, int height);

    // Retained, the frame is kept in a texture of its own and only what
    // changed since the last one is drawn again, then the whole is copied
    // to the target. For a window, whose every frame would otherwise be
    // drawn in full for one new number; off by default.
    void SetRetained(bool on);
    // For a target that keeps its pixels between frames (a software
    // renderer on the window's own surface): the changed pixels are drawn
    // straight onto it, with no texture between, and LastArea() tells the
    // caller which rectangle of the window to update. Off by default.
    void SetTargetKeepsFrame(bool on);
    // The pixels the last frame changed on the target (all of it unless the
    // frame is kept); empty when nothing changed.
    const SDL_Rect& LastArea() const { return lastArea_; }
    // The same as the rectangles drawn, which do not overlap.
    const std::vector<SDL_Rect>& LastAreas() const { return lastAreas_; }
    // The kept frame is lost (the renderer reset its targets): the next
    // frame is drawn in full.
    void Invalidate() {
        kept_.clear();
        keptValid_ = false;
    }
    // Pixels drawn again by the last frame, for the retained frame's tests.
    long LastPainted() const { return lastPainted_; }

    TextCache& Text() { return text_; }
    PictureCache& Pictures() { return pictures_; }

private:
    // The shown objects that draw something, each with its map to pixels,
    // its clip, its box and its look.
    std::vector<DrawnItem> Collect(const Scene& scene, const ScreenView& view);
    // Draws the items that reach into `area` within it. False when a label
    // spilled past its box (text too long even at the smallest size).
    bool Paint(const std::vector<DrawnItem>& items, const SDL_Rect& area);
    // Paints what changed since the kept frame (all of `whole` when that is
    // lost), then keeps `items` as what the frame shows.
    void KeepAndPaint(std::vector<DrawnItem> items, const Scene& scene, const SDL_Rect& whole);
    // Whether the item is an opaque picture hiding all of `area`.
    bool Covers(const DrawnItem& item, const SDL_Rect& area) const;
    // For moving a scroll view's pixels (scroll_move.h): whether the item
    // paints all of `view` in one colour, and whether a row's type lands
    // on the same texels `dy` pixels lower.
    bool PaintsFlat(const DrawnItem& item, const SDL_Rect& view) const;
    bool MovesExactly(const DrawnItem& before, const DrawnItem& after, int dy);
    // Moves the target's pixels within `view` down by `dy` (up when
    // negative); false when the renderer would not.
    bool MovePixels(const SDL_Rect& view, int dy);
    // The type a label shows, set for its size on screen (*scale: pixels
    // per unit); null when nothing shows.
    const TextBlock* FitLabel(const std::string& font, const std::string& text, int maxSize, const Affine& toPixels,
                              Vec2 lo, Vec2 hi, Vec2* scale);
    // The texture a file picture shows (null for a shape or none).
    SDL_Texture* PictureOf(const Image& image);
    // In the colour the part shows in now (its control's state applied).
    void DrawImage(const Image& image, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi);
    // False when the text reached outside `box`.
    bool DrawLabel(const Label& label, SDL_Color color, const Affine& toPixels, Vec2 lo, Vec2 hi, const SDL_Rect& box);
    // A scroll bar's thumb over its track.
    void DrawThumb(const Object& track, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawFocusRing(const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawKnob(const Slider& slider, const Affine& toPixels, Vec2 lo, Vec2 hi);

    SDL_Renderer* renderer_;
    const Layout& layout_;
    TextCache text_;
    PictureCache pictures_;
    Mesh mesh_;
    enum class Keeping { Nothing, InTexture, InTarget };
    Keeping keeping_ = Keeping::Nothing;
    SDL_Texture* frame_ = nullptr;  // the kept frame, InTexture
    bool movesPixels_ = false;      // a CPU rasteriser: scrolled rows are moved, not drawn
    ScrollMoveRules moveRules_;
    SDL_Texture* scratch_ = nullptr;  // the moved pixels on their way
    int scratchW_ = 0, scratchH_ = 0;
    int frameW_ = 0, frameH_ = 0;
    std::vector<DrawnItem> kept_;  // what it shows
    bool keptValid_ = false;
    const Scene* keptScene_ = nullptr;
    long lastPainted_ = 0;
    SDL_Rect content_{0, 0, 0, 0};  // the layout's area in this frame
    SDL_Rect lastArea_{0, 0, 0, 0};
    std::vector<SDL_Rect> lastAreas_;
};

}  // namespace duelboard::sdl
