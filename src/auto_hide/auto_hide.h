#pragma once
// The auto-hide countdown: after the stored delay without a press the duel
// board hides its controls, and again every delay after that.
#include <cstdint>

#include "platform/behaviour.h"
#include "settings/board_values.h"

namespace duelboard {

class AutoHideCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AutoHideCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Update(float elapsed) override;
    void HideUI();

    static constexpr std::int32_t DelayFor(std::int32_t stored) { return AutoHideSeconds(stored); }
    static void RestartCountdown() { BoardValues::RestartAutoHide(); }

    // The duel board's presenter (class Manager), whose HideB hides it.
    Behaviour* MainCS = nullptr;
    static constexpr float& hideq = BoardValues::hideq;
    static constexpr std::int32_t& hidemax = BoardValues::hidemax;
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
