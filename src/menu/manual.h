#pragma once
// One open copy of the manual: fifteen pages in four languages, each page
// shown with one of seven shared parts, paged forward by the page buttons
// and back one page at a time.
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"

namespace duelboard {

class Manual : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Manual";
    static constexpr std::int32_t kPages = 15;
    static constexpr std::int32_t kSharedParts = 7;
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void ManualPage(std::int32_t p);
    void ManualP0();
    void ManualP1B();
    void ManualP2B();
    void ManualP3B();
    void ManualP4B();
    void ManualP5B();
    void ManualP6B();
    void ManualP7B();
    void ManualP8B();
    void ManualP9B();
    void ManualP10B();
    void ManualP11B();
    void ManualP12B();
    void ManualP13B();
    void ManualP14B();
    void ManualBack();
    void ManualCloseB();
    void ManualOffB();

    // Opens page p with its shared part, as its page button does; a number
    // outside 0 to 14 changes nothing.
    void ShowPage(std::int32_t p);

    std::vector<Object*> MB;
    std::vector<Object*> MP;
    std::vector<Object*> MEN;
    std::vector<Object*> MCT;
    std::vector<Object*> MCS;
    std::vector<Object*> MJP;
    std::int32_t page = 0;
};

}  // namespace duelboard
