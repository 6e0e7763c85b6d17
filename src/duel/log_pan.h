#pragma once
// One row of the duel log: its number, both totals after the change, and the
// change of the player who made it.
#include <cstdint>
#include <string>

#include "platform/behaviour.h"

namespace duelboard {

class LogPan : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LogPan";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void LogLPUpdate(std::int32_t player, std::int32_t side, std::int32_t amount);
    void LogPanB() {}
    // Fills a new row that names a change taken back.
    void LogUndoUpdate(std::int32_t player, const std::string& undone);

    // The change as the acting player's label shows it; empty for a side
    // code no pad sends.
    static std::string ChangeText(std::int32_t side, std::int32_t amount);

    Label* logno = nullptr;
    Label* logp1lp = nullptr;
    Label* logp1in = nullptr;
    Label* logp2lp = nullptr;
    Label* logp2in = nullptr;
};

}  // namespace duelboard
