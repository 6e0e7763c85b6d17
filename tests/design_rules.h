#pragma once
// The text and touch sizes of docs/design.md, in CSS pixels of the smallest
// phone each screen shape serves, and the phones themselves: the design
// rules and the text-fit test judge every shape on its own phone.
#include <regex>
#include <string>

namespace duelboard::testing {

inline constexpr float kPlayTextPx = 16;   // text read across the table during play
inline constexpr float kOtherTextPx = 12;  // every other text

// Each shape of the layout on the smallest phone it serves, in CSS pixels:
// a size that reads there reads on every larger screen of that shape.
struct ShapeCase {
    const char* shape;
    int width, height;
};
inline constexpr ShapeCase kShapePhones[] = {{"standard", 667, 375}, {"wide", 844, 390}, {"upright", 390, 844}};

// Text a player reads during play, by object name.
inline const std::regex& PlayTimeText() {
    static const std::regex pattern(
        "P[12]LP|P[12]CLP|P[12]FormulaText|Timer(Match|Accum|Turn)[12]BText|TurnIconBText|PhaseP[12]BText|C[012]");
    return pattern;
}

// The least size, in pixels, of the text of the object called `name`.
inline float LeastTextPx(const std::string& name) {
    return std::regex_match(name, PlayTimeText()) ? kPlayTextPx : kOtherTextPx;
}

}  // namespace duelboard::testing
