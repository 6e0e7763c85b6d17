#pragma once
// Process-wide values that behaviours of more than one folder read or write.
// Each belongs to the class whose table registers and resets it, under the
// name the layout and the driver use (noted beside it); the behaviours of
// other folders reach it here instead of through that class's header.
#include <cstdint>

namespace duelboard {

struct BoardValues {
    static inline std::int32_t bgno = 0;       // MenuCS.bgno: the background on the board
    static inline std::int32_t adq = 0;        // AdCS.adq: ad-free rounds left
    static inline float hideq = 0;             // AutoHideCS.hideq: seconds until the board hides
    static inline std::int32_t hidemax = 30;   // AutoHideCS.hidemax: the auto-hide delay in seconds
    static inline std::int32_t clickbg1s = 0;  // BG1Change.clickbg1s: presses on the Default look
    static inline std::int32_t clickc = 0;     // ScrollBG.clickc: the scrolling look's speed
    static inline std::int32_t historyq = 0;   // HistoryCS.historyQty: the duels kept in the history

    // What a press on the board does to the auto-hide countdown.
    static void RestartAutoHide() { hideq = static_cast<float>(hidemax); }
};

// Seconds of the auto-hide delay for a stored "AutoHide" value; 20 for off
// and for values no build writes.
constexpr std::int32_t AutoHideSeconds(std::int32_t stored) {
    switch (stored) {
        case 1: return 10;
        case 2: return 15;
        case 3: return 30;
        case 4: return 45;
        case 5: return 60;
        default: return 20;
    }
}

}  // namespace duelboard
