#pragma once
// One row of the duel log: its number, both totals after the change, and the
// change of the player who made it.
#include <cstdint>
#include <string>

#include "model/duel.h"
#include "platform/behaviour.h"

namespace duelboard {

class LogPan : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LogPan";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    // Fills a new row from the duel's totals and number as they stand.
    void LogLPUpdate(std::int32_t player, std::int32_t side, std::int32_t amount);
    void LogPanB() {}
    // Paints the row with one entry of the duel's log, whatever it showed before.
    void Show(const LogEntry& entry);

    Label* logno = nullptr;
    Label* logp1lp = nullptr;
    Label* logp1in = nullptr;
    Label* logp2lp = nullptr;
    Label* logp2in = nullptr;
};

}  // namespace duelboard
