#pragma once
// The Screen the behaviours see: the drawable's size in pixels, and keeping
// the display awake through SDL's screen-saver switch.
#include <functional>
#include <utility>

#include "platform/services.h"

namespace duelboard::sdl {

class SdlScreen : public Screen {
public:
    SdlScreen(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetKeepAwake(bool on) override;
    bool KeepAwake() const override { return awake_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // A size asked for by a script: the screen takes it at once, as the
    // resize event of a window would report it, and `apply` (the window's
    // own resize, when there is a window) follows.
    void OnSizeRequest(std::function<void(int, int)> apply) { apply_ = std::move(apply); }
    bool RequestSize(int width, int height) override;

private:
    int width_, height_;
    bool awake_ = false;
    std::function<void(int, int)> apply_;
};

}  // namespace duelboard::sdl
