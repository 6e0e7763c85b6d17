#pragma once
// Whether a frame needs drawing: only when the screen's ChangeCount moved,
// the screen was rebuilt (a reload), or the host says its picture was lost
// (a resize, an exposed window, a finger lifted).
#include <cstdint>

#include "platform/scene.h"

namespace duelboard {

class RedrawGate {
public:
    void Invalidate() { dirty_ = true; }
    bool Due(const Scene& scene) const {
        return dirty_ || &scene != drawnScene_ || scene.ChangeCount() != drawnChanges_;
    }
    // Whether the host was told its picture is stale, whatever the screen did
    // (for a host drawing something else over the whole window).
    bool Invalidated() const { return dirty_; }
    // The host drew something other than the screen: the screen is due again
    // as soon as it shows.
    void DrewOther() {
        dirty_ = false;
        drawnScene_ = nullptr;
    }
    void Drawn(const Scene& scene) {
        drawnScene_ = &scene;
        drawnChanges_ = scene.ChangeCount();
        dirty_ = false;
    }

private:
    bool dirty_ = true;
    const Scene* drawnScene_ = nullptr;
    std::uint64_t drawnChanges_ = 0;
};

}  // namespace duelboard
