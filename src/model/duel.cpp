/*
 * Keeps the duel's two totals, its log and its undo history in step. Change is the path of a
 * logged change: it remembers both totals, sets the new one within its range, adds the row and
 * pushes the undo step; Undo pops that step and adds a marked row. Each row takes the totals and
 * elapsedMs as they stand, so both must be up to date before AddLogRow. The text helpers turn a
 * change into its log cell and back.
 */
#include "model/duel.h"

#include <algorithm>
#include <cmath>

#include "platform/saturating.h"
#include "platform/services.h"

namespace duelboard {

namespace {
constexpr const char* kTimes2 =
    "(\xC3\x97"
    "2)";  // (×2)
constexpr const char* kHalf =
    "(\xC3\xB7"
    "2)";  // (÷2)

bool Digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool ReadAmount(const std::string& digits, std::int32_t* out) {
    std::int64_t v = 0;
    // The digit check comes first so that a second sign after the prefix, as in "-+5", is refused,
    // and so is a prefix with nothing behind it.
    if (!Digits(digits) || !ParseInt(digits, &v)) return false;
    *out = SaturateToInt32(v);
    return true;
}
}  // namespace

std::string ChangeText(std::int32_t side, std::int32_t amount) {
    const std::string n = IntText(amount);
    switch (side) {
        case kDamage: return "-" + n;
        case kGain: return "+" + n;
        case kDoubled: return kTimes2 + n;
        case kHalved: return kHalf + n;
        case kQuick: return n;
        default: return "";
    }
}

bool ReadChangeText(const std::string& text, std::int32_t* side, std::int32_t* amount) {
    // The empty prefix fits every text, but the digit check then refuses one such as "-500", so no
    // text matches two kinds.
    const std::pair<std::string, std::int32_t> prefixes[] = {
        {"-", kDamage}, {"+", kGain}, {kTimes2, kDoubled}, {kHalf, kHalved}, {"", kQuick}};
    for (const auto& [prefix, kind] : prefixes) {
        if (text.compare(0, prefix.size(), prefix) == 0 && ReadAmount(text.substr(prefix.size()), amount)) {
            *side = kind;
            return true;
        }
    }
    return false;
}

void Duel::ClampLife(int player) { Life(player) = duelboard::ClampLife(Life(player)); }

void Duel::Change(int player, std::int64_t total, std::int32_t side, std::int32_t amount) {
    // Taken before the total moves, since the undo step needs the old values and the row the new:
    // from 8000 to 7500 the row shows 7500 and the step keeps 8000.
    const std::array<std::int32_t, 2> before = life;
    Life(player) = duelboard::ClampLife(total);
    AddLogRow(player, side, amount);
    undo.push_back({player, before[0], before[1], side, amount});
}

// The step is popped and none is pushed, so an undo cannot itself be undone; the log still grows
// by a row.
std::optional<UndoStep> Duel::Undo() {
    if (undo.empty()) return std::nullopt;
    const UndoStep step = undo.back();
    undo.pop_back();
    // Both totals exactly as they stood.
    life = {step.p1before, step.p2before};
    AddLogRow(step.player, step.side, step.amount);
    log.back().undo = true;
    return step;
}

void Duel::AddLogRow(int player, std::int32_t side, std::int32_t amount) {
    logNumber = AddSaturating(logNumber, 1);
    log.push_back({logNumber, player, side, amount, life[0], life[1], false, elapsedMs});
}

void Duel::ClearLog() {
    log.clear();
    undo.clear();
    logNumber = 0;
}

void Duel::RestartLife(std::int32_t start) {
    const std::int32_t at = duelboard::ClampLife(start);
    life = {at, at};
}

void Duel::BeginTimeline(std::int64_t unixMs) {
    startUnixMs = unixMs;
    elapsedMs = 0;
    timelineCarry = 0;
}

void Duel::AdvanceTimeline(float elapsed) {
    // Whole milliseconds with the rest carried, as the clocks count; a frame
    // that is no number or runs backwards adds nothing.
    if (!(elapsed > 0) || elapsed > 86400) return;
    // Frames of 16.7 ms add 16 and carry 0.7, then add 17 and carry 0.4.
    timelineCarry += static_cast<double>(elapsed) * 1000.0;
    const double whole = std::floor(timelineCarry);
    timelineCarry -= whole;
    // A thousand days is past any duel; the cap keeps the sum defined.
    elapsedMs = std::min<std::int64_t>(elapsedMs + static_cast<std::int64_t>(whole), 86400000LL * 1000);
}

// With both totals at 0 neither test holds, so nobody wins although AtZero is true.
std::int32_t Duel::Winner() const {
    if (life[0] <= 0 && life[1] > 0) return 2;
    if (life[1] <= 0 && life[0] > 0) return 1;
    return 0;
}

std::string ChangeCellText(const LogEntry& entry) {
    const std::string change = ChangeText(entry.side, entry.amount);
    return entry.undo ? "\xE2\x86\xB6 " + change : change;  // ↶
}

Duel& CurrentDuel() {
    static Duel duel;
    return duel;
}

}  // namespace duelboard
