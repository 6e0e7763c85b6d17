#pragma once
// How the screen's layout lands on the drawable: scene coordinates (pixels,
// y upward) to the drawable's pixels (y downward), with the layout centred between
// letterbox bars; and the objects that are shown, in drawing order.
#include <functional>
#include <vector>

#include "platform/scene.h"

namespace duelboard {

// A rectangle of whole pixels, y downward.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The overlap of two rectangles; false when they do not overlap.
bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect* both);

class ScreenView {
public:
    ScreenView() = default;
    // `width` x `height` is the drawable in pixels, the same size the
    // scene's Screen reports.
    ScreenView(const Scene& scene, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 ToPixels(Vec2 scene) const {
        return {scene.x + offset_.x, static_cast<float>(height_) - (scene.y + offset_.y)};
    }
    Vec2 FromPixels(float x, float y) const { return {x - offset_.x, static_cast<float>(height_) - y - offset_.y}; }
    // The same as an affine map, to compose with an object's world transform.
    Affine PixelTransform() const { return {1, 0, 0, -1, offset_.x, static_cast<float>(height_) - offset_.y}; }
    // The layout's area; outside it are the bars.
    const PixelRect& Content() const { return content_; }

private:
    int width_ = 0, height_ = 0;
    Vec2 offset_{0, 0};
    PixelRect content_;
};

// The bounding box in pixels of [lo, hi] of a frame that `m` maps to
// pixels, kept within +-1e7. False when a broken placement gives no finite box.
struct PixelSpan {
    float x0, y0, x1, y1;
};
bool SpanOf(const Affine& m, Vec2 lo, Vec2 hi, PixelSpan* out);

// The pixels an object may draw on: the layout's area, narrowed by the
// rectangle of every scroll view it lies in (their bounding box, should a
// view be turned). False when nothing of it can show.
bool VisibleArea(const Object& object, const ScreenView& view, PixelRect* area);

// What a frame draws: every shown object with an image, a label or a
// slider, in drawing order, with its object-to-pixels map and its rectangle
// [lo, hi] in its own frame. `clip` hears of the area to clip to whenever it
// changes (the layout's area, or a scroll view's part of it) before the
// objects it holds; objects outside their scroll view and broken placements
// are left out.
struct DrawnObject {
    const Object& object;
    Affine toPixels;
    Vec2 lo, hi;
};
void ForEachDrawn(const Scene& scene, const ScreenView& view, const std::function<void(const PixelRect&)>& clip,
                  const std::function<void(const DrawnObject&)>& draw);

// Every shown object in tree order: parents before children, earlier
// siblings before later ones. Later entries are drawn on top.
std::vector<Object*> ShownInDrawingOrder(const Scene& scene);
// The same for drawing on `view`, less the rows of lists in scroll views
// that lie wholly outside what their view shows.
std::vector<Object*> ShownInDrawingOrder(const Scene& scene, const ScreenView& view);

}  // namespace duelboard
