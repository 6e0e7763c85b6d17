#pragma once
// The controls a key (or the page's text field) acts on, found as a finger
// would find them: shown, enabled and not covered by another screen. The
// name entry's field is one whose handler takes the field's whole text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"

namespace duelboard {

// The controls bound to one of the handlers that a finger could press now,
// in drawing order.
std::vector<Object*> PressableBoundTo(const Scene& scene, const std::vector<std::string_view>& handlers);
// Presses the topmost of them; false when there is none.
bool PressTopmostBoundTo(Runtime& runtime, const std::vector<std::string_view>& handlers);
// The control's caption: its own label, or its first child's.
const Label* CaptionOf(const Object& control);

// The text field that could take typing now, or null.
Object* OpenTextField(const Scene& scene);
// Hands the field's handler `text` as the field's whole new text (which the
// handler may refuse). False when no handler of the field takes a text.
bool SetFieldText(Runtime& runtime, Object& field, const std::string& text);
// The keys of an open field: keep the text, erase its last character, drop it.
enum class FieldKey { Confirm, Erase, Cancel };
bool PressFieldKey(Runtime& runtime, FieldKey key);

}  // namespace duelboard
