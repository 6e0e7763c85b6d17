/*
 * Checks the scene's focus against a freshly built list of reachable controls, so one since hidden
 * or covered is not pressed.
 */
#include "accessibility/key_focus.h"

#include <algorithm>
#include <vector>

#include "accessibility/reading_order.h"
#include "hosts/common/key_commands.h"

namespace duelboard {

namespace {

std::vector<Object*> Controls(const Scene& scene) { return FocusOrder(ReadingOrder(scene)); }

}  // namespace

bool MoveFocus(Runtime& runtime, bool forward) {
    Scene& scene = runtime.CurrentScene();
    const std::vector<Object*> controls = Controls(scene);
    if (controls.empty()) {
        scene.SetFocus(nullptr);
        return false;
    }
    const auto at = std::find(controls.begin(), controls.end(), scene.Focus());
    std::size_t next = 0;
    if (at == controls.end()) {
        next = forward ? 0 : controls.size() - 1;
    } else {
        const auto i = static_cast<std::size_t>(at - controls.begin());
        // Adding the size before taking 1 keeps the unsigned index from passing below zero: of 3
        // controls, back from 0 gives (0 + 3 - 1) % 3 = 2.
        next = forward ? (i + 1) % controls.size() : (i + controls.size() - 1) % controls.size();
    }
    scene.SetFocus(controls[next]);
    return true;
}

Object* FocusedControl(Runtime& runtime) {
    Scene& scene = runtime.CurrentScene();
    Object* focus = scene.Focus();
    if (focus == nullptr) return nullptr;
    const std::vector<Object*> controls = Controls(scene);
    if (std::find(controls.begin(), controls.end(), focus) == controls.end()) {
        scene.SetFocus(nullptr);
        return nullptr;
    }
    return focus;
}

bool PressFocus(Runtime& runtime, bool enter) {
    // Tested first, so an Enter meant for typed digits leaves the focus as it was.
    if (enter && TypingOpen(runtime)) return false;
    Object* focus = FocusedControl(runtime);
    // A slider without a button can hold the focus, but the key is not taken for it.
    return focus != nullptr && focus->GetButton() != nullptr && runtime.Press(focus);
}

}  // namespace duelboard
