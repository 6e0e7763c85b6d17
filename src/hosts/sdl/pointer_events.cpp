/*
 * Translates SDL mouse, touch and wheel events into calls on the pointer input, each press, move
 * or release carrying a pointer id. Mouse and wheel positions are multiplied by the point scale,
 * finger positions by the drawable size, so both arrive in the same pixels. The event's timestamp
 * is set first, before any call that may depend on it. True means the event type belongs here,
 * even when the event itself was dropped.
 */
#include "hosts/sdl/pointer_events.h"

#include <cstdint>

namespace duelboard::sdl {

bool HandlePointerEvent(PointerInput& input, const SDL_Event& e) {
    constexpr std::int64_t kMouse = PointerInput::kMouse;
    const float pointScaleX = input.PointScaleX(), pointScaleY = input.PointScaleY();
    input.SetTime(e.common.timestamp);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse clicks; those arrive as touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // With a point scale of 2, a click at x = 100 goes in as 200.
                input.Down(kMouse, static_cast<float>(e.button.x) * pointScaleX,
                           static_cast<float>(e.button.y) * pointScaleY);
            } else {
                input.Up(kMouse, static_cast<float>(e.button.x) * pointScaleX,
                         static_cast<float>(e.button.y) * pointScaleY);
            }
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag, with the left button held; hovering is dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID || (e.motion.state & SDL_BUTTON_LMASK) == 0) return true;
            input.Move(kMouse, static_cast<float>(e.motion.x) * pointScaleX,
                       static_cast<float>(e.motion.y) * pointScaleY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const float x = e.tfinger.x * static_cast<float>(input.DrawableWidth());
            const float y = e.tfinger.y * static_cast<float>(input.DrawableHeight());
            // A finger whose id equals the mouse's is moved to the next number, so the two are not
            // taken for one pointer.
            const std::int64_t id = e.tfinger.fingerId == kMouse ? kMouse + 1 : e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) input.Down(id, x, y);
            if (e.type == SDL_FINGERMOTION) input.Move(id, x, y);
            if (e.type == SDL_FINGERUP) input.Up(id, x, y);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 here.
            const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            input.Wheel(static_cast<float>(e.wheel.mouseX) * pointScaleX,
                        static_cast<float>(e.wheel.mouseY) * pointScaleY, notches);
            return true;
        }
        default: return false;
    }
}

}  // namespace duelboard::sdl
