#pragma once
// The settings menu. For now it holds the background choice that the duel
// board's unhide reads.
#include <cstdint>

#include "platform/behaviour.h"

namespace duelboard {

class MenuCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MenuCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    // The chosen background id, the mirror of "BGID".
    static std::int32_t bgno;
};

}  // namespace duelboard
