#include "hosts/common/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/hit_test.h"
#include "hosts/common/scene_view.h"

namespace duelboard {

void PointerInput::SetGeometry(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    drawableW_ = drawableWidth;
    drawableH_ = drawableHeight;
    pointScaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    pointScaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
}

bool PointerInput::InContent(float x, float y) const {
    const ScreenView view(runtime_.CurrentScene(), drawableW_, drawableH_);
    const PixelRect& c = view.Content();
    return x >= static_cast<float>(c.x) && y >= static_cast<float>(c.y) && x <= static_cast<float>(c.x + c.w) &&
           y <= static_cast<float>(c.y + c.h);
}

// How far a finger may wander on a scroll view and still press: a fiftieth
// of the screen's height, so it feels the same on any density.
float PointerInput::SlopPixels() const { return std::max(6.0f, static_cast<float>(drawableH_) / 50.0f); }

Object* PointerInput::ControlAtPixel(float x, float y, Vec2* scenePoint) const {
    if (!InContent(x, y)) return nullptr;
    const Scene& scene = runtime_.CurrentScene();
    *scenePoint = ScreenView(scene, drawableW_, drawableH_).FromPixels(x, y);
    return ControlAt(scene, *scenePoint);
}

void PointerInput::Follow(const Held& held, Vec2 scenePoint) {
    // A press may have rebuilt the screen since the finger went down.
    if (!InScene(runtime_.CurrentScene(), held.control)) return;
    const Slider* s = held.control->GetSlider();
    const float v = SliderValueAt(*held.control, scenePoint);
    if (s != nullptr && v != s->Value()) runtime_.Slide(held.control, v);
}

void PointerInput::Down(std::int64_t pointer, float x, float y) {
    held_.erase(pointer);
    Vec2 at;
    Object* control = ControlAtPixel(x, y, &at);
    Object* view = InContent(x, y) ? ScrollViewAt(runtime_.CurrentScene(), at) : nullptr;
    if (control == nullptr && view == nullptr) return;
    Held held;
    held.control = control;
    held.slider = control != nullptr && control->GetButton() == nullptr;
    // A slider inside a scroll view keeps the finger to itself.
    held.view = held.slider ? nullptr : view;
    held.downY = held.lastY = y;
    held_[pointer] = held;
    if (held.slider) Follow(held, at);
}

void PointerInput::Move(std::int64_t pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    Held& held = it->second;
    if (held.slider) {
        Follow(held, ScreenView(runtime_.CurrentScene(), drawableW_, drawableH_).FromPixels(x, y));
        return;
    }
    if (held.view == nullptr) return;
    if (!held.scrolling) {
        if (std::fabs(y - held.downY) < SlopPixels()) return;
        // Past the slop the finger scrolls; it will not press on release.
        held.scrolling = true;
        held.control = nullptr;
    }
    if (!InScene(runtime_.CurrentScene(), held.view)) {
        held.view = nullptr;
        return;
    }
    // Dragging down brings what lies above into sight.
    held.view->ScrollBy(ScrollUnits(*held.view, y - held.lastY));
    held.lastY = y;
}

void PointerInput::Wheel(float x, float y, float notches) {
    if (!InContent(x, y) || !(std::fabs(notches) > 0)) return;
    const Scene& scene = runtime_.CurrentScene();
    Object* view = ScrollViewAt(scene, ScreenView(scene, drawableW_, drawableH_).FromPixels(x, y));
    if (view == nullptr) return;
    // A notch moves a fifth of the view.
    view->ScrollBy(notches * view->RectSize().y * 0.2f);
}

void PointerInput::Up(std::int64_t pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    const Held held = it->second;
    held_.erase(it);
    if (held.slider) {
        Follow(held, ScreenView(runtime_.CurrentScene(), drawableW_, drawableH_).FromPixels(x, y));
        return;
    }
    if (held.control == nullptr) return;
    Vec2 at;
    // The control under the finger now is looked up afresh, so a kept
    // pointer is compared but never followed.
    Object* control = ControlAtPixel(x, y, &at);
    if (control != nullptr && control == held.control) runtime_.Press(control);
}

}  // namespace duelboard
