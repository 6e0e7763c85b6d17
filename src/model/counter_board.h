#pragma once
// The counter panels' tallies as plain data, and what a duel needs of
// whatever keeps them: read them for the kept duel, put them back, and clear
// them at a reset.
#include <array>
#include <cstdint>

namespace duelboard {

struct CounterBoard {
    static constexpr int kSlots = 14;
    static constexpr int kCounts = 84;  // 14 slots x 6 banks
    std::array<std::int32_t, kCounts> counts{};
    std::int32_t bank1 = 0, bank2 = 3;  // the bank each panel shows
};

class CounterKeeper {
public:
    virtual CounterBoard Counts() const = 0;
    virtual void RestoreCounts(const CounterBoard& board) = 0;
    virtual void ClearCounts() = 0;

protected:
    ~CounterKeeper() = default;
};

}  // namespace duelboard
