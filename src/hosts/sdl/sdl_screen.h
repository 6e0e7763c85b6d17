#pragma once
// The Screen the behaviours see: the drawable's size in pixels, and keeping
// the display awake through SDL's screen-saver switch.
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

private:
    int width_, height_;
    bool awake_ = false;
};

}  // namespace duelboard::sdl
