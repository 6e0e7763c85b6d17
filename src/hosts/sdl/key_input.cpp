#include "hosts/sdl/key_input.h"

#include "accessibility/key_focus.h"
#include "hosts/common/key_commands.h"

namespace duelboard::sdl {

bool HandleText(Runtime& runtime, const SDL_TextInputEvent& text) { return TypeText(runtime, text.text); }

bool HandleKey(Runtime& runtime, const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN) return false;
    const SDL_Keycode k = key.keysym.sym;
    // A phone's own Back button comes as a key too, but names no key of a
    // keyboard: touch-only phones keep the key hints out of sight.
    if (k != SDLK_AC_BACK) runtime.KeyPressed();
    if (TextFieldOpen(runtime)) {
        // Held Backspace repeats, as in any text field.
        switch (k) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER: return key.repeat == 0 && RunTextKey(runtime, TextKey::Confirm);
            case SDLK_BACKSPACE:
            case SDLK_KP_BACKSPACE: return RunTextKey(runtime, TextKey::Erase);
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: return key.repeat == 0 && RunTextKey(runtime, TextKey::Cancel);
            default: return false;
        }
    }
    if (key.repeat != 0) return false;
    // Tab walks the controls in reading order; Enter or Space presses the
    // one in focus (Enter stays the damage key while a pad is open).
    if (k == SDLK_TAB) return MoveFocus(runtime, (key.keysym.mod & KMOD_SHIFT) == 0);
    if (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        if (PressFocus(runtime, k != SDLK_SPACE)) return true;
        if (k == SDLK_SPACE) return false;
    }
    if (k >= SDLK_0 && k <= SDLK_9 && (key.keysym.mod & KMOD_SHIFT) == 0) {
        return RunKeyCommand(runtime, KeyCommand::Digit, static_cast<int>(k - SDLK_0));
    }
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return RunKeyCommand(runtime, KeyCommand::Digit, static_cast<int>(k - SDLK_KP_1) + 1);
    if (k >= SDLK_F1 && k <= SDLK_F4) return RunKeyCommand(runtime, KeyCommand::Quick, static_cast<int>(k - SDLK_F1));
    switch (k) {
        case SDLK_KP_0: return RunKeyCommand(runtime, KeyCommand::Digit, 0);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return RunKeyCommand(runtime, KeyCommand::Damage);
        // "+" is Shift and "=" on most layouts; either reads as gain.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return RunKeyCommand(runtime, KeyCommand::Gain);
        case SDLK_BACKSPACE:
        case SDLK_DELETE:
        case SDLK_KP_BACKSPACE: return RunKeyCommand(runtime, KeyCommand::Clear);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return RunKeyCommand(runtime, KeyCommand::Back);
        default: return false;
    }
}

}  // namespace duelboard::sdl
