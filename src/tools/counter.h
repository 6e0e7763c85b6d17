#pragma once
// The two counter panels' tallies: fourteen counter slots per panel, three
// colours (banks) per slot, 84 counts in all. A count sits at
// slot + bank * 14, banks 0 to 2 belonging to panel 1 and 3 to 5 to panel 2.
#include <array>
#include <cstdint>
#include <vector>

#include "model/counter_board.h"
#include "model/duel.h"
#include "platform/behaviour.h"

namespace duelboard {

class Counter : public Behaviour, public CounterKeeper {
public:
    static constexpr std::string_view kClassName = "Counter";
    static constexpr int kSlots = CounterBoard::kSlots;
    static constexpr int kCounts = CounterBoard::kCounts;
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void Counter1PB();
    void Counter2PB();
    void Counter1MB();
    void Counter2MB();
    void Counter1CB();
    void Counter2CB();
    void Counter1SwitchB();
    void Counter2SwitchB();
    void CounterResetB();
    CounterBoard Counts() const override;
    // Puts back kept counts and the banks both panels were on.
    void RestoreCounts(const CounterBoard& board) override;
    void ClearCounts() override { CounterResetB(); }

    Image* Counter1SwitchBG = nullptr;
    Image* Counter1BPBG = nullptr;
    Image* Counter1BMBG = nullptr;
    Image* Counter2SwitchBG = nullptr;
    Image* Counter2BPBG = nullptr;
    Image* Counter2BMBG = nullptr;
    std::vector<Label*> CounterText;
    // The counts are the duel model's.
    std::array<std::int32_t, kCounts>& counterqty = CurrentDuel().counters.counts;
    std::int32_t counterall = 0;
    std::int32_t counter1id = 0;
    std::int32_t counter1switchqty = 0;
    std::int32_t counter2id = 0;
    std::int32_t counter2switchqty = 0;

private:
    void Plus(std::int32_t slot, std::int32_t bank);
    void Minus(std::int32_t slot, std::int32_t bank);
    void Set(std::int64_t index, std::int32_t count);
    void TintPanel1(std::int32_t bank);
    void TintPanel2(std::int32_t bank);
};

// Sits on every counter slot button and selects that slot on its panel.
class Counter1Pos : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Counter1Pos";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Counter1NumberBPos();
    void Counter2NumberBPos();

    Counter* counter = nullptr;
    Object* Counter1TargetImage = nullptr;
    Object* Counter2TargetImage = nullptr;
    std::int32_t countbid = 0;
};

}  // namespace duelboard
