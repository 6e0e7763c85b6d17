/*
 * Finds buttons by the handler names in their bindings, then presses them or hands them text. A
 * candidate must be shown and also be what a hit test at its middle returns, so a button under
 * another control drops out. Lists keep drawing order, so the last entry is the topmost and the
 * one used. The scene is searched afresh on each call.
 */
#include "hosts/common/text_field.h"

#include "hosts/common/hit_test.h"
#include "hosts/common/scene_view.h"

namespace duelboard {

namespace {

using Handlers = std::vector<std::string_view>;

// Compared letter for letter with the names in the bindings; a name that matches none finds no
// control, and its key then presses nothing.
const Handlers kTextField = {"NameTypeB"};
const Handlers kConfirm = {"NameOkB"};
const Handlers kErase = {"NameBackB"};
const Handlers kCancel = {"NameCancelB"};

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
    // The local origin is the pivot: a 100 x 40 rectangle with pivot (0, 0) has its middle at (50,
    // 20), with pivot (0.5, 0.5) at (0, 0).
    const Vec2 local = size * 0.5f - size * o.Rect().pivot;
    return o.WorldTransform().Apply(local);
}

}  // namespace

std::vector<Object*> PressableBoundTo(const Scene& scene, const Handlers& handlers) {
    std::vector<Object*> found;
    for (Object* o : ShownInDrawingOrder(scene)) {
        if (BoundTo(*o, handlers) && ControlAt(scene, Middle(*o)) == o) found.push_back(o);
    }
    return found;
}

bool PressTopmostBoundTo(Runtime& runtime, const Handlers& handlers) {
    const std::vector<Object*> found = PressableBoundTo(runtime.CurrentScene(), handlers);
    return !found.empty() && runtime.Press(found.back());
}

const Label* CaptionOf(const Object& o) {
    if (const Label* own = o.GetLabel()) return own;
    for (const Object* child : o.Children()) {
        // Children without a label are passed over, and grandchildren are not searched.
        if (const Label* l = child->GetLabel()) return l;
    }
    return nullptr;
}

Object* OpenTextField(const Scene& scene) {
    const std::vector<Object*> fields = PressableBoundTo(scene, kTextField);
    return fields.empty() ? nullptr : fields.back();
}

bool SetFieldText(Runtime& runtime, Object& field, const std::string& text) {
    // Lives only for this call, so a handler must take the text out of it before returning.
    Label typed(nullptr);
    typed.SetText(text);
    // The field must have a button, as those from OpenTextField do. The first binding that takes a
    // label and whose behaviour is found gets the text; later ones are not called.
    for (const Binding& b : field.GetButton()->Bindings()) {
        if (b.handler == nullptr || b.handler->arg != ArgKind::Label) continue;
        Behaviour* behaviour =
            b.on != nullptr ? b.on->FindBehaviour(b.className) : runtime.CurrentScene().FindBehaviour(b.className);
        if (behaviour == nullptr) continue;
        b.handler->call(*behaviour, 0, &typed);
        runtime.Settle();
        return true;
    }
    return false;
}

bool PressFieldKey(Runtime& runtime, FieldKey key) {
    switch (key) {
        case FieldKey::Confirm: return PressTopmostBoundTo(runtime, kConfirm);
        case FieldKey::Erase: return PressTopmostBoundTo(runtime, kErase);
        case FieldKey::Cancel: return PressTopmostBoundTo(runtime, kCancel);
    }
    return false;
}

}  // namespace duelboard
