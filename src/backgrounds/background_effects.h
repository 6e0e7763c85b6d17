#pragma once
// The two animated extras of the backgrounds: the icon background cycling
// through colours, and the Space background scrolling.
#include <cstdint>

#include "platform/behaviour.h"
#include "settings/board_values.h"

namespace duelboard {

// Sweeps the icon background through every hue in ten seconds, one step
// paler after each sweep, while its extra is on (more than four Icon presses)
// and the icon background is the chosen one.
class BG1Change : public Behaviour {
public:
    static constexpr std::string_view kClassName = "BG1Change";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;

    Image* BG0Canc = nullptr;
    float bg1c = 0;
    float bg1s = 1;

    // Icon presses since the last clearing.
    static constexpr std::int32_t& clickbg1s = BoardValues::clickbg1s;
};

// Moves the Space picture down the screen while its extra is on (five or more
// Space presses), faster with every further press.
class ScrollBG : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ScrollBG";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;

    Image* SS = nullptr;

    // Space presses since the last clearing.
    static constexpr std::int32_t& clickc = BoardValues::clickc;
};

}  // namespace duelboard
