#include "duel/log_pan.h"

#include "platform/services.h"

namespace duelboard {

const ClassInfo& LogPan::Info() {
    static const ClassInfo info = ClassBuilder<LogPan>("LogPan")
                                      .Field("logno", &LogPan::logno)
                                      .Field("logp1lp", &LogPan::logp1lp)
                                      .Field("logp1in", &LogPan::logp1in)
                                      .Field("logp2lp", &LogPan::logp2lp)
                                      .Field("logp2in", &LogPan::logp2in)
                                      .Handler("LogPanB", &LogPan::LogPanB)
                                      .Build();
    return info;
}

void LogPan::LogLPUpdate(std::int32_t player, std::int32_t side, std::int32_t amount) {
    const Duel& d = CurrentDuel();
    Show({d.logNumber, player, side, amount, d.life[0], d.life[1], false});
}

void LogPan::Show(const LogEntry& entry) {
    logno->SetText(IntText(entry.number));
    logp1lp->SetText(IntText(entry.p1));
    logp2lp->SetText(IntText(entry.p2));
    // A row shows one entry after another as the list scrolls: the cell of
    // the player who did not act is blank, as the template has it.
    logp1in->SetText("");
    logp2in->SetText("");
    const std::string change = ChangeCellText(entry);
    if (change.empty()) return;
    Label* cell = entry.player == 2 ? logp2in : entry.player == 1 ? logp1in : nullptr;
    // An undone change carries the ↶ mark, which every language reads.
    if (cell != nullptr) cell->SetText(change);
}

}  // namespace duelboard
