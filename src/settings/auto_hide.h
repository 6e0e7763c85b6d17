#pragma once
// The auto-hide countdown: after the stored delay without a press the duel
// board hides its controls, and again every delay after that.
#include <cstdint>

#include "platform/behaviour.h"

namespace duelboard {

class Manager;

class AutoHideCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AutoHideCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;
    void HideUI();

    // Seconds for a stored "AutoHide" value; 20 for off and unknown values.
    static std::int32_t DelayFor(std::int32_t stored);
    // What a press on the board does to the countdown.
    static void RestartCountdown() { hideq = static_cast<float>(hidemax); }

    Manager* MainCS = nullptr;
    static float hideq;
    static std::int32_t hidemax;
};

// Covers the screen at start and goes away one second later.
class Cover : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Cover";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void FirstStart();

    Object* CoverC = nullptr;
};

}  // namespace duelboard
