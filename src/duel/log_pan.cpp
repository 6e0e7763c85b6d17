#include "duel/log_pan.h"

#include "duel/manager.h"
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

std::string LogPan::ChangeText(std::int32_t side, std::int32_t amount) {
    const std::string n = IntText(amount);
    switch (side) {
        case 0: return "-" + n;
        case 1: return "+" + n;
        case 2:
            return "(\xC3\x97"
                   "2)" +
                   n;  // (×2)
        case 3:
            return "(\xC3\xB7"
                   "2)" +
                   n;  // (÷2)
        case 4: return n;
        default: return "";
    }
}

void LogPan::LogLPUpdate(std::int32_t player, std::int32_t side, std::int32_t amount) {
    logp1lp->SetText(IntText(Manager::p1lp));
    logp2lp->SetText(IntText(Manager::p2lp));
    logno->SetText(IntText(Manager::logno));
    const std::string change = ChangeText(side, amount);
    if (change.empty()) return;
    if (player == 2) {
        logp2in->SetText(change);
    } else if (player == 1) {
        logp1in->SetText(change);
    }
}

void LogPan::LogUndoUpdate(std::int32_t player, const std::string& undone) {
    LogLPUpdate(player, -1, 0);
    (player == 2 ? logp2in : logp1in)->SetText("\xE2\x86\xB6 " + undone);  // ↶: a mark every language reads
}

}  // namespace duelboard
