#pragma once
// Ads and the ad-free rounds they earn. For now it holds the round count
// that every new duel uses up.
#include <cstdint>

#include "platform/behaviour.h"

namespace duelboard {

class AdCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AdCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    // Ad-free rounds left, the mirror of "AD".
    static std::int32_t adq;
};

}  // namespace duelboard
