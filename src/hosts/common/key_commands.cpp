#include "hosts/common/key_commands.h"

#include <array>
#include <string_view>
#include <vector>

#include "hosts/common/hit_test.h"
#include "hosts/common/scene_view.h"

namespace duelboard {

namespace {

using Handlers = std::vector<std::string_view>;

const Handlers kDigits = {"InputP1Number", "InputP2Number", "InputCal1Number", "InputCal2Number"};
const Handlers kDamage = {"InputP1Minus", "InputP2Minus"};
const Handlers kGain = {"InputP1Plus", "InputP2Plus"};
// The pad shows either its damage keys or its gain keys; these swap them.
const Handlers kToDamage = {"InputP1SwitchPToM", "InputP2SwitchPToM"};
const Handlers kToGain = {"InputP1SwitchMToP", "InputP2SwitchMToP"};
const Handlers kClear = {"InputP1Clear", "InputP2Clear"};
const Handlers kBack = {"CancelP1cal", "CancelP2cal", "SwitchMenutomain", "SwitchCointomain", "SwitchDicetomain",
                        "Cal1DoneB",   "Cal2DoneB",   "Cal1OffB",         "Cal2OffB",         "MainToolOffB"};
const Handlers kQuick = {"InputP1MinusNumber", "InputP2MinusNumber", "InputP1PlusNumber", "InputP2PlusNumber"};

bool BoundTo(const Object& o, const Handlers& handlers) {
    const Button* button = o.GetButton();
    if (button == nullptr) return false;
    for (const Binding& b : button->Bindings()) {
        if (b.handler == nullptr) continue;
        for (std::string_view name : handlers) {
            if (b.handler->name == name) return true;
        }
    }
    return false;
}

// Where a finger would press the object: the middle of its rectangle.
Vec2 Middle(const Object& o) {
    const Vec2 size = o.RectSize();
    const Vec2 local = size * 0.5f - size * o.Rect().pivot;
    return o.WorldTransform().Apply(local);
}

// The controls bound to one of the handlers that a finger could press now,
// in drawing order.
std::vector<Object*> Pressable(const Scene& scene, const Handlers& handlers) {
    std::vector<Object*> found;
    for (Object* o : ShownInDrawingOrder(scene)) {
        if (BoundTo(*o, handlers) && ControlAt(scene, Middle(*o)) == o) found.push_back(o);
    }
    return found;
}

const Label* CaptionOf(const Object& o) {
    if (const Label* own = o.GetLabel()) return own;
    for (const Object* child : o.Children()) {
        if (const Label* l = child->GetLabel()) return l;
    }
    return nullptr;
}

bool PressTopmost(Runtime& runtime, const Handlers& handlers) {
    const std::vector<Object*> found = Pressable(runtime.CurrentScene(), handlers);
    return !found.empty() && runtime.Press(found.back());
}

// Damage and gain work whichever of the two key sets the pad shows: the
// other set is brought up first, as a finger would.
bool PressApply(Runtime& runtime, const Handlers& apply, const Handlers& swap) {
    if (PressTopmost(runtime, apply)) return true;
    return PressTopmost(runtime, swap) && PressTopmost(runtime, apply);
}

}  // namespace

bool RunKeyCommand(Runtime& runtime, KeyCommand command, int index) {
    switch (command) {
        case KeyCommand::Digit: {
            const std::string digit(1, static_cast<char>('0' + (index % 10 + 10) % 10));
            for (Object* o : Pressable(runtime.CurrentScene(), kDigits)) {
                const Label* caption = CaptionOf(*o);
                if (caption != nullptr && caption->Text() == digit) return runtime.Press(o);
            }
            return false;
        }
        case KeyCommand::Damage: return PressApply(runtime, kDamage, kToDamage);
        case KeyCommand::Gain: return PressApply(runtime, kGain, kToGain);
        case KeyCommand::Clear: return PressTopmost(runtime, kClear);
        case KeyCommand::Back: return PressTopmost(runtime, kBack);
        case KeyCommand::Quick: {
            const std::vector<Object*> quick = Pressable(runtime.CurrentScene(), kQuick);
            return index >= 0 && static_cast<std::size_t>(index) < quick.size() && runtime.Press(quick[index]);
        }
    }
    return false;
}

}  // namespace duelboard
