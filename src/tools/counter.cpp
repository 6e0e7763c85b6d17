/*
 * Keeps the counters of two panels in one flat array, addressed by slot and bank; panel 1 owns
 * banks 0 to 2 and panel 2 banks 3 to 5. A slot button (Counter1Pos) writes its id into a panel's
 * selection, the switch buttons choose the bank, and plus and minus act on the count that the two
 * name together. Changes to a count go through Set, which checks the index and keeps the label in
 * step. Counts and RestoreCounts carry the counts and the chosen banks out and back in, without
 * the selected slots.
 */
#include "tools/counter.h"

#include "platform/saturating.h"
#include "platform/services.h"

namespace duelboard {

namespace {

constexpr std::int32_t kFirstBank1 = 0;
constexpr std::int32_t kFirstBank2 = 3;
constexpr std::int32_t kStartSlot = 12;

// Panel 2's banks 3 to 5 take the colours of panel 1's 0 to 2.
Rgba BankColour(std::int32_t bank) {
    // Bank 4 gives 4 % 3 = 1, the same blue as bank 1.
    switch (bank % 3) {
        case 1: return Rgba8(70, 140, 255, 150);
        case 2: return Rgba8(255, 70, 70, 150);
        default: return Rgba8(255, 255, 255, 150);
    }
}

// Wider than the fields, so that no stored selection can overflow on the way.
std::int64_t IndexOf(std::int32_t slot, std::int32_t bank) {
    // The banks lie one after another, kSlots counts each: slot 12 of bank 4 is at 4 * kSlots +
    // 12.
    return static_cast<std::int64_t>(slot) + static_cast<std::int64_t>(bank) * Counter::kSlots;
}

}  // namespace

const ClassInfo& Counter::Info() {
    static const ClassInfo info = ClassBuilder<Counter>("Counter")
                                      .Field("Counter1SwitchBG", &Counter::Counter1SwitchBG)
                                      .Field("Counter1BPBG", &Counter::Counter1BPBG)
                                      .Field("Counter1BMBG", &Counter::Counter1BMBG)
                                      .Field("Counter2SwitchBG", &Counter::Counter2SwitchBG)
                                      .Field("Counter2BPBG", &Counter::Counter2BPBG)
                                      .Field("Counter2BMBG", &Counter::Counter2BMBG)
                                      .Field("CounterText", &Counter::CounterText)
                                      .Field("counterall", &Counter::counterall)
                                      .Field("counter1id", &Counter::counter1id)
                                      .Field("counter1switchqty", &Counter::counter1switchqty)
                                      .Field("counter2id", &Counter::counter2id)
                                      .Field("counter2switchqty", &Counter::counter2switchqty)
                                      .Handler("Counter1PB", &Counter::Counter1PB)
                                      .Handler("Counter2PB", &Counter::Counter2PB)
                                      .Handler("Counter1MB", &Counter::Counter1MB)
                                      .Handler("Counter2MB", &Counter::Counter2MB)
                                      .Handler("Counter1CB", &Counter::Counter1CB)
                                      .Handler("Counter2CB", &Counter::Counter2CB)
                                      .Handler("Counter1SwitchB", &Counter::Counter1SwitchB)
                                      .Handler("Counter2SwitchB", &Counter::Counter2SwitchB)
                                      .Handler("CounterResetB", &Counter::CounterResetB)
                                      .Build();
    return info;
}

void Counter::Start() {
    // The reset leaves the selected slots alone, so they get their first value here; a later press
    // of the reset button keeps the selection.
    CounterResetB();
    counter1id = kStartSlot;
    counter2id = kStartSlot;
}

// A selection outside the 84 counts (a slot button with a wrong id, a field
// set from outside) names no count: the press changes nothing.
void Counter::Set(std::int64_t index, std::int32_t count) {
    // Checked before the cast, since a negative index would turn into a huge unsigned one.
    if (index < 0 || index >= kCounts) return;
    const auto i = static_cast<std::size_t>(index);
    counterqty[i] = count;
    // The count is kept even where the layout has fewer labels than counts. A zero is shown as a
    // blank label.
    if (i < CounterText.size()) CounterText[i]->SetText(count == 0 ? std::string() : IntText(count));
}

void Counter::Plus(std::int32_t slot, std::int32_t bank) {
    const std::int64_t i = IndexOf(slot, bank);
    // Set checks again, but the old count is read from the array before Set is reached.
    if (i < 0 || i >= kCounts) return;
    // No upper limit but the integer's own: a count stops there.
    Set(i, AddSaturating(counterqty[static_cast<std::size_t>(i)], 1));
}

void Counter::Minus(std::int32_t slot, std::int32_t bank) {
    const std::int64_t i = IndexOf(slot, bank);
    if (i < 0 || i >= kCounts) return;
    const std::int32_t count = counterqty[static_cast<std::size_t>(i)];
    // The result is never below zero: 5 becomes 4, 1 and 0 become 0, and so does a negative count
    // that was restored.
    Set(i, count < 2 ? 0 : count - 1);
}

void Counter::Counter1PB() { Plus(counter1id, counter1switchqty); }
void Counter::Counter2PB() { Plus(counter2id, counter2switchqty); }
void Counter::Counter1MB() { Minus(counter1id, counter1switchqty); }
void Counter::Counter2MB() { Minus(counter2id, counter2switchqty); }

void Counter::Counter1CB() {
    // Clears the selected slot in all three banks of the panel, not just in the bank on view.
    for (std::int32_t bank = kFirstBank1; bank < kFirstBank1 + 3; ++bank) Set(IndexOf(counter1id, bank), 0);
}

void Counter::Counter2CB() {
    for (std::int32_t bank = kFirstBank2; bank < kFirstBank2 + 3; ++bank) Set(IndexOf(counter2id, bank), 0);
}

void Counter::Counter1SwitchB() {
    // Goes round 0, 1, 2 and back to 0. Any other value, such as one set from outside, also
    // returns to 0.
    counter1switchqty = counter1switchqty == 0 ? 1 : counter1switchqty == 1 ? 2 : 0;
    TintPanel1(counter1switchqty);
}

void Counter::Counter2SwitchB() {
    // The same round over 3, 4 and 5, with 3 as the way back from any other value.
    counter2switchqty = counter2switchqty == 3 ? 4 : counter2switchqty == 4 ? 5 : 3;
    TintPanel2(counter2switchqty);
}

void Counter::TintPanel1(std::int32_t bank) {
    const Rgba c = BankColour(bank);
    Counter1SwitchBG->SetColor(c);
    Counter1BPBG->SetColor(c);
    Counter1BMBG->SetColor(c);
}

void Counter::TintPanel2(std::int32_t bank) {
    const Rgba c = BankColour(bank);
    Counter2SwitchBG->SetColor(c);
    Counter2BPBG->SetColor(c);
    Counter2BMBG->SetColor(c);
}

CounterBoard Counter::Counts() const { return {counterqty, counter1switchqty, counter2switchqty}; }

void Counter::RestoreCounts(const CounterBoard& board) {
    // Through Set, so that the labels change along with the counts. The banks are taken as given,
    // and the tints must follow them because the switch buttons are not involved here.
    for (int i = 0; i < kCounts; ++i) Set(i, board.counts[static_cast<std::size_t>(i)]);
    counter1switchqty = board.bank1;
    counter2switchqty = board.bank2;
    TintPanel1(board.bank1);
    TintPanel2(board.bank2);
}

void Counter::CounterResetB() {
    counter1switchqty = kFirstBank1;
    counterall = 0;
    counter2switchqty = kFirstBank2;
    // The loop variable is the field itself, which is left at kCounts afterwards.
    for (counterall = 0; counterall < kCounts; ++counterall) Set(counterall, 0);
    TintPanel1(kFirstBank1);
    TintPanel2(kFirstBank2);
}

const ClassInfo& Counter1Pos::Info() {
    static const ClassInfo info = ClassBuilder<Counter1Pos>("Counter1Pos")
                                      .Field("counter", &Counter1Pos::counter)
                                      .Field("Counter1TargetImage", &Counter1Pos::Counter1TargetImage)
                                      .Field("Counter2TargetImage", &Counter1Pos::Counter2TargetImage)
                                      .Field("countbid", &Counter1Pos::countbid)
                                      .Handler("Counter1NumberBPos", &Counter1Pos::Counter1NumberBPos)
                                      .Handler("Counter2NumberBPos", &Counter1Pos::Counter2NumberBPos)
                                      .Build();
    return info;
}

void Counter1Pos::Counter1NumberBPos() {
    Counter1TargetImage->SetPosition(GameObject().Position());
    // Just the slot changes: the panel keeps its bank, so the next plus or minus acts on this slot
    // in that bank.
    counter->counter1id = countbid;
}

void Counter1Pos::Counter2NumberBPos() {
    Counter2TargetImage->SetPosition(GameObject().Position());
    counter->counter2id = countbid;
}

}  // namespace duelboard
