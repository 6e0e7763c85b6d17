#include "hosts/sdl/scene_view.h"

#include <cmath>

namespace duelboard::sdl {

ScreenView::ScreenView(const Scene& scene, int width, int height) : width_(width), height_(height) {
    const float k = scene.PixelsPerUnit();
    const Vec2 size = scene.LayoutSize() * k;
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

namespace {

void Collect(Object* o, std::vector<Object*>* out) {
    for (Object* c : o->Children()) {
        if (!c->ActiveSelf() || !c->Exists()) continue;
        out->push_back(c);
        Collect(c, out);
    }
}

}  // namespace

std::vector<Object*> ShownInDrawingOrder(const Scene& scene) {
    std::vector<Object*> out;
    if (scene.Root()->ActiveSelf()) Collect(scene.Root(), &out);
    return out;
}

}  // namespace duelboard::sdl
