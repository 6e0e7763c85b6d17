#pragma once
// The colour-cycling effect of the life-point displays: while it runs for a
// player, the display's hue goes round the colour circle in about ten
// seconds and its saturation steps down after every round.
#include <cstdint>

#include "platform/behaviour.h"

namespace duelboard {

class LPChange : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LPChange";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;

    // Whether a player's display cycles: its own preset count or the colour
    // menu's count has passed four.
    static bool Cycling(std::int32_t ownPresses) { return ownPresses > 4 || clicklp3 > 4; }

    Label* LP1 = nullptr;
    Label* LP2 = nullptr;
    float lp1c = 0;
    float lp1s = 1;
    float lp2c = 0;
    float lp2s = 1;
    static std::int32_t clicklp1;
    static std::int32_t clicklp2;
    static std::int32_t clicklp3;
    static float lp1a;
    static float lp2a;

private:
    static void Step(Label* display, float* hue, float* saturation, float alpha, float elapsed);
};

}  // namespace duelboard
