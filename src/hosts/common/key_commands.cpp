/*
 * Turns keyboard input into presses on controls of the current scene, found through the names of
 * the handlers they are bound to. Commands pick a handler list and press a match, while typed text
 * and its editing keys go to the open text field. Nothing is remembered between calls, so each one
 * searches the scene afresh.
 */
#include "hosts/common/key_commands.h"

#include <string_view>
#include <vector>

#include "hosts/common/text_field.h"

namespace duelboard {

namespace {

using Handlers = std::vector<std::string_view>;

// Both the digit command and TypingOpen search this list, so a pad whose digit handler is not in
// it neither takes typed digits nor counts as open.
const Handlers kDigits = {"InputP1Number", "InputP2Number", "InputCal1Number", "InputCal2Number", "StartDigitB"};

const Handlers kDamage = {"InputP1Minus", "InputP2Minus"};
const Handlers kGain = {"InputP1Plus", "InputP2Plus"};
// The pad shows either its damage keys or its gain keys; these swap them.
const Handlers kToDamage = {"InputP1SwitchPToM", "InputP2SwitchPToM"};
const Handlers kToGain = {"InputP1SwitchMToP", "InputP2SwitchMToP"};
const Handlers kClear = {"InputP1Clear", "InputP2Clear"};
const Handlers kBack = {"CancelP1cal",    "CancelP2cal",  "SwitchMenutomain", "SwitchCointomain", "SwitchDicetomain",
                        "Cal1DoneB",      "Cal2DoneB",    "Cal1OffB",         "Cal2OffB",         "MainToolOffB",
                        "DuelOverCloseB", "HistoryBackB", "DuelBackB",        "HistoryClearNoB"};
const Handlers kQuick = {"InputP1MinusNumber", "InputP2MinusNumber", "InputP1PlusNumber", "InputP2PlusNumber"};

std::vector<Object*> Pressable(const Scene& scene, const Handlers& handlers) {
    return PressableBoundTo(scene, handlers);
}

bool PressTopmost(Runtime& runtime, const Handlers& handlers) { return PressTopmostBoundTo(runtime, handlers); }

// Damage and gain work whichever of the two key sets the pad shows: the
// other set is brought up first, as a finger would.
bool PressApply(Runtime& runtime, const Handlers& apply, const Handlers& swap) {
    // The swap key is pressed only when the wanted key could not be, and the search is then
    // repeated because the swap is what brings that key up. A false result can still leave the pad
    // switched over.
    if (PressTopmost(runtime, apply)) return true;
    return PressTopmost(runtime, swap) && PressTopmost(runtime, apply);
}

}  // namespace

bool TypingOpen(Runtime& runtime) { return !Pressable(runtime.CurrentScene(), kDigits).empty(); }

bool TextFieldOpen(Runtime& runtime) { return OpenTextField(runtime.CurrentScene()) != nullptr; }

bool TypeText(Runtime& runtime, const std::string& utf8) {
    Object* field = OpenTextField(runtime.CurrentScene());
    if (field == nullptr || utf8.empty()) return false;
    const Label* caption = CaptionOf(*field);
    // The field gets its whole new text, not just the addition: a caption "An" and a typed "n"
    // give "Ann". A field without a caption counts as empty.
    return SetFieldText(runtime, *field, (caption != nullptr ? caption->Text() : std::string()) + utf8);
}

bool RunTextKey(Runtime& runtime, TextKey key) {
    switch (key) {
        case TextKey::Confirm: return PressFieldKey(runtime, FieldKey::Confirm);
        case TextKey::Erase: return PressFieldKey(runtime, FieldKey::Erase);
        case TextKey::Cancel: return PressFieldKey(runtime, FieldKey::Cancel);
    }
    return false;
}

bool RunKeyCommand(Runtime& runtime, KeyCommand command, int index) {
    switch (command) {
        case KeyCommand::Digit: {
            // The double remainder keeps the digit within 0 to 9 for negative numbers too: 12
            // gives 2, and -3 gives 7.
            const std::string digit(1, static_cast<char>('0' + (index % 10 + 10) % 10));
            for (Object* o : Pressable(runtime.CurrentScene(), kDigits)) {
                const Label* caption = CaptionOf(*o);
                // Only the caption tells digit keys with the same handler apart. The first match
                // settles the result, even if its press returns false.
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
            // The index is a place among the keys found now: with three of them, 2 presses the
            // last and 3 returns false.
            return index >= 0 && static_cast<std::size_t>(index) < quick.size() && runtime.Press(quick[index]);
        }
    }
    // A number outside the enum matches no case and presses nothing.
    return false;
}

}  // namespace duelboard
