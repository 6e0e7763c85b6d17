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

// The change as the acting player's label shows it; empty for an unknown side.
static bool ChangeText(std::int32_t side, std::int32_t amount, std::string* text) {
    const std::string n = IntText(amount);
    switch (side) {
        case 0: *text = "-" + n; return true;
        case 1: *text = "+" + n; return true;
        case 2: *text = "(\xC3\x97" "2)" + n; return true;   // (×2)
        case 3: *text = "(\xC3\xB7" "2)" + n; return true;   // (÷2)
        case 4: *text = n; return true;
        default: return false;
    }
}

void LogPan::LogLPUpdate(std::int32_t player, std::int32_t side, std::int32_t amount) {
    logp1lp->SetText(IntText(Manager::p1lp));
    logp2lp->SetText(IntText(Manager::p2lp));
    logno->SetText(IntText(Manager::logno));
    std::string change;
    if (!ChangeText(side, amount, &change)) return;
    if (player == 2) {
        logp2in->SetText(change);
    } else if (player == 1) {
        logp1in->SetText(change);
    }
}

}  // namespace duelboard
