#pragma once
// Draws a screen on the page's canvas: the same tree, order, clips and
// shapes as the window program, each shown object handed to the page's
// script as one call with its object-to-pixels map.
#include "hosts/common/scene_view.h"
#include "platform/layout.h"
#include "platform/scene.h"

namespace duelboard::web {

class CanvasRenderer {
public:
    explicit CanvasRenderer(const Layout& layout) : layout_(layout) {}
    // `width` x `height` is the canvas in pixels, the size the Screen reports.
    void Draw(const Scene& scene, int width, int height);

private:
    // `color` is the image's own in its button's state.
    void DrawImage(const Image& image, const Rgba& color, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawThumb(const Object& track, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawLabel(const Label& label, const Rgba& color, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawKnob(const Slider& slider, const Affine& toPixels, Vec2 lo, Vec2 hi);
    void DrawFocusRing(const DrawnObject& d);

    const Layout& layout_;
};

}  // namespace duelboard::web
