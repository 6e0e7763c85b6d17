#include "hosts/common/scene_view.h"

#include <algorithm>
#include <cmath>

#include "platform/screen_box.h"

namespace duelboard {

ScreenView::ScreenView(const Scene& scene, int width, int height) : width_(width), height_(height) {
    const float k = scene.PixelsPerUnit();
    const Vec2 size = scene.RootSize() * k;
    // The root's origin is the middle of the layout; wherever the scene puts
    // it, the view moves it to the middle of the drawable so the bars are even.
    const Vec2 middle = scene.Root()->WorldTransform().Apply({0, 0});
    offset_ = Vec2{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f} - middle;
    if (!std::isfinite(offset_.x) || !std::isfinite(offset_.y)) offset_ = {0, 0};
    const float x0 = (static_cast<float>(width) - size.x) * 0.5f;
    const float y0 = (static_cast<float>(height) - size.y) * 0.5f;
    content_.x = static_cast<int>(std::lround(x0));
    content_.y = static_cast<int>(std::lround(y0));
    content_.w = static_cast<int>(std::lround(x0 + size.x)) - content_.x;
    content_.h = static_cast<int>(std::lround(y0 + size.y)) - content_.y;
}

bool SpanOf(const Affine& m, Vec2 lo, Vec2 hi, PixelSpan* out) {
    Box b{0, 0, 0, 0};
    if (!BoxAround(m, lo, hi, &b)) return false;
    // Far past any screen is as good as at its edge, and stays an int.
    *out = {std::clamp(b.left, -1e7f, 1e7f), std::clamp(b.bottom, -1e7f, 1e7f), std::clamp(b.right, -1e7f, 1e7f),
            std::clamp(b.top, -1e7f, 1e7f)};
    return true;
}

namespace {

// The object's box on the screen in whole pixels; `world` is its world
// transform. A broken placement shows nothing rather than everything.
PixelRect PixelBox(const Object& o, const ScreenView& view, const Affine& world) {
    const Box b = ScreenBox(o, world);
    // Pixels run downward: the box's top is the rectangle's first row.
    const Vec2 first = view.ToPixels({b.left, b.top}), last = view.ToPixels({b.right, b.bottom});
    auto at = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e7f, 1e7f))); };
    return {at(first.x), at(first.y), at(last.x) - at(first.x), at(last.y) - at(first.y)};
}

PixelRect PixelBounds(const Object& o, const ScreenView& view) { return PixelBox(o, view, o.WorldTransform()); }

}  // namespace

bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect* both) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return false;
    *both = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool VisibleArea(const Object& object, const ScreenView& view, PixelRect* area) {
    PixelRect r = view.Content();
    for (const Object* v = object.ScrollView(); v != nullptr; v = v->ScrollView()) {
        const PixelRect bounds = PixelBounds(*v, view);
        PixelRect both;
        if (!Intersect(r, bounds, &both)) return false;
        r = both;
    }
    *area = r;
    return r.w > 0 && r.h > 0;
}

namespace {

// With a view, the rows of a list (a stacked object) inside a scroll view
// are left out, subtree and all, when their rectangle lies wholly outside
// what the view shows: a long duel log costs the rows in sight, not all.
void Collect(Object* o, const ScreenView* view, std::vector<Object*>* out) {
    const auto& children = o->Children();
    PixelRect area;
    Affine world;
    const bool cull =
        view != nullptr && o->Stack() > 0 && !children.empty() && children.front()->ScrollView() != nullptr;
    if (cull) {
        if (!VisibleArea(*children.front(), *view, &area)) return;
        world = o->WorldTransform();
    }
    for (Object* c : children) {
        if (!c->ShownHere() || !c->Exists()) continue;
        if (cull) {
            PixelRect both;
            if (!Intersect(PixelBox(*c, *view, world * c->LocalTransform()), area, &both)) continue;
        }
        out->push_back(c);
        Collect(c, view, out);
    }
}

bool Finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

void ForEachDrawn(const Scene& scene, const ScreenView& view, const std::function<void(const PixelRect&)>& clip,
                  const std::function<void(const DrawnObject&)>& draw) {
    const Affine screenToPixels = view.PixelTransform();
    const Object* clippedBy = nullptr;  // the scroll view the clip is set for
    clip(view.Content());
    for (const Object* o : ShownInDrawingOrder(scene, view)) {
        if (o->GetImage() == nullptr && o->GetLabel() == nullptr && o->GetSlider() == nullptr) continue;
        // Rows of a scroll view show only inside it.
        const Object* in = o->ScrollView();
        if (in != clippedBy) {
            PixelRect area;
            if (in != nullptr && !VisibleArea(*o, view, &area)) continue;
            clip(in != nullptr ? area : view.Content());
            clippedBy = in;
        }
        const Affine toPixels = screenToPixels * o->WorldTransform();
        if (!Finite(toPixels)) continue;
        Vec2 lo, hi;
        OwnRect(*o, &lo, &hi);
        draw({*o, toPixels, lo, hi});
    }
}

std::vector<Object*> ShownInDrawingOrder(const Scene& scene) {
    std::vector<Object*> out;
    if (scene.Root()->ShownHere()) Collect(scene.Root(), nullptr, &out);
    return out;
}

std::vector<Object*> ShownInDrawingOrder(const Scene& scene, const ScreenView& view) {
    std::vector<Object*> out;
    if (scene.Root()->ShownHere()) Collect(scene.Root(), &view, &out);
    return out;
}

}  // namespace duelboard
