#pragma once
// Mouse and touch turned into presses, slides and scrolling. A press goes
// to the control under the finger when the finger is lifted over that same
// control, as phone buttons behave; a slider follows the finger while it is
// down; a finger that travels on a scroll view scrolls it instead of
// pressing, and so does the mouse wheel; a finger that lets go of a scroll
// while still moving sends the view coasting on. Every finger is followed on
// its own.
#include <cstdint>
#include <limits>
#include <map>

#include "platform/runtime.h"

namespace duelboard {

class PointerInput {
public:
    explicit PointerInput(Runtime& runtime) : runtime_(runtime) {}

    // The drawable's size in pixels and the window's in screen points (mouse
    // positions come in points, which differ from pixels on high-DPI screens).
    void SetGeometry(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    // The mouse shares the pointers with touch fingers, whose ids the
    // system hands out; a finger with this id must be given another.
    static constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();
    // The least touch target, in window points (CSS pixels on a page), that
    // phone guidelines give: a smaller control takes presses this far around
    // its middle.
    static constexpr float kLeastTouchPoints = 44;
    // The same in drawable pixels (scene units) at the current geometry.
    float TouchReach() const;
    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }
    // Drawable pixels per window point.
    float PointScaleX() const { return pointScaleX_; }
    float PointScaleY() const { return pointScaleY_; }

    // The same in drawable pixels (y downward), for one pointer.
    void Down(std::int64_t pointer, float x, float y);
    void Move(std::int64_t pointer, float x, float y);
    void Up(std::int64_t pointer, float x, float y);
    // Wheel notches at a point; positive shows what lies above.
    void Wheel(float x, float y, float notches);
    // Lets go of every pointer without pressing anything (focus lost).
    void CancelAll();

    // Moves a view that was let go of while moving on by `seconds` of its
    // coast; true while it still coasts (frames should keep coming).
    bool Coast(float seconds);

    // The time of the event being handled, in milliseconds (the host's
    // clock), which a scroll's speed is measured by; set it before each event.
    void SetTime(std::uint32_t ms) { nowMs_ = ms; }

private:
    struct Held {
        Object* control = nullptr;  // what a release here would press
        bool slider = false;
        Object* view = nullptr;  // the scroll view under the finger
        float downY = 0, lastY = 0;
        bool scrolling = false;  // travelled far enough to be a scroll
        float speed = 0;         // view units a second, recent moves weighed most
        std::uint32_t lastMs = 0;
    };
    struct Coasting {
        Object* view = nullptr;
        float speed = 0;
    };
    // Null outside the layout's area (the letterbox bars) and on no control.
    Object* ControlAtPixel(float x, float y, Vec2* scenePoint) const;
    bool InContent(float x, float y) const;
    float SlopPixels() const;
    void Follow(const Held& held, Vec2 scenePoint);
    // The control's pressed look while some finger would press it.
    void ShowHeld(Object* control, bool on);

    Runtime& runtime_;
    int drawableW_ = 0, drawableH_ = 0;
    float pointScaleX_ = 1, pointScaleY_ = 1;
    std::map<std::int64_t, Held> held_;
    Coasting coast_;
    std::uint32_t nowMs_ = 0;
};

}  // namespace duelboard
