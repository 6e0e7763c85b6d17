// The two entry pads: typing an amount, damage and gain, quick amounts,
// halving, doubling, clearing, and moving between the pads and the board.
#include <algorithm>

#include "duel/log_pan.h"
#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/services.h"
#include "settings/board_values.h"

namespace duelboard {

namespace {

constexpr std::int64_t kMaxTyped = 999999;
constexpr std::int32_t kMaxLife = 999999;

// The typed amount as a number; the pad keeps it empty or 1 ... 999999.
std::int32_t TypedAmount(const Label* typed) {
    std::int64_t v = 0;
    if (!ParseInt(typed->Text(), &v) || v < 0) return 0;
    return static_cast<std::int32_t>(std::min(v, kMaxTyped));
}

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

Manager::Pad Manager::PadOf(int player) {
    if (player == 1) {
        return {1, &p1lp, P1CLP, P1FormulaText, P1Cal, P1BPGroup, P1BMGroup, P1PreviewMText, P1PreviewPText};
    }
    return {2, &p2lp, P2CLP, P2FormulaText, P2Cal, P2BPGroup, P2BMGroup, P2PreviewMText, P2PreviewPText};
}

void Manager::TypeDigits(const Pad& pad, const Label* number) {
    const std::string text = pad.typed->Text() + number->Text();
    // A digit key's caption is its digits; anything else leaves the amount alone.
    if (AllDigits(text)) {
        std::int64_t v = 0;
        // Too long for 64 bits is certainly a million or more.
        const bool fits = ParseInt(text, &v);
        if (!fits || v >= 1000000) {
            pad.typed->SetText("999999");
        } else if (v == 0) {
            pad.typed->SetText("");
        } else {
            pad.typed->SetText(text);
        }
    }
    Preview(pad);
    Audioc();
}

void Manager::ApplyTyped(const Pad& pad, int sign, std::int32_t side) {
    if (pad.typed->Text().empty()) {
        Audioc();
        return;
    }
    const std::int32_t amount = TypedAmount(pad.typed);
    const std::int32_t before = *pad.total;
    *pad.total = AddSaturating(before, sign * amount);
    FinishChange(pad, side, amount, before);
}

void Manager::ApplyQuick(const Pad& pad, const Label* number, std::int32_t side) {
    // The quick keys carry their amount, signed, as their caption.
    std::int64_t v = 0;
    if (!ParseInt(number->Text(), &v)) return;
    const std::int32_t amount = SaturateToInt32(v);
    const std::int32_t before = *pad.total;
    *pad.total = AddSaturating(before, amount);
    FinishChange(pad, side, amount, before);
}

void Manager::Halve(const Pad& pad) {
    std::int64_t shown = 0;
    const std::int32_t total = ParseInt(pad.exact->Text(), &shown) ? SaturateToInt32(shown) : *pad.total;
    const std::int32_t half = total / 2;
    const std::int32_t before = *pad.total;
    *pad.total = total - half;
    FinishChange(pad, 3, half, before);
}

void Manager::Double(const Pad& pad) {
    std::int64_t shown = 0;
    const std::int32_t total = ParseInt(pad.exact->Text(), &shown) ? SaturateToInt32(shown) : *pad.total;
    const std::int32_t before = *pad.total;
    *pad.total = AddSaturating(total, total);
    FinishChange(pad, 2, total, before);
}

void Manager::Clear(const Pad& pad) {
    if (pad.typed->Text().empty()) {
        ClosePad(pad);
    } else {
        pad.typed->SetText("");
        Preview(pad);
    }
    Audioc();
}

void Manager::FinishChange(const Pad& pad, std::int32_t side, std::int32_t amount, std::int32_t before) {
    UpdateLP(pad.total, pad.exact);
    pad.typed->SetText("");
    Preview(pad);
    ClosePad(pad);
    LogAdd(pad.player, side, amount);
    undo_.push_back({pad.player, pad.player == 1 ? before : p1lp, pad.player == 2 ? before : p2lp,
                     LogPan::ChangeText(side, amount)});
    UndoCheck();
    Audiod();
    ShowDuelOverIfEnded();
}

void Manager::Preview(const Pad& pad) {
    if (pad.typed->Text().empty()) {
        pad.previewMinus->SetText("");
        pad.previewPlus->SetText("");
        return;
    }
    // The same clamp the ledger applies, so the preview is what lands.
    const std::int32_t total = *pad.total;
    const std::int32_t amount = TypedAmount(pad.typed);
    const std::int32_t down = std::max(AddSaturating(total, -amount), 0);
    const std::int32_t up = std::min(AddSaturating(total, amount), kMaxLife);
    const std::string from = IntText(total) + " ";
    const std::string by = " " + pad.typed->Text() + " \xE2\x86\x92 ";      // →
    pad.previewMinus->SetText(from + "\xE2\x88\x92" + by + IntText(down));  // −
    pad.previewPlus->SetText(from + "+" + by + IntText(up));
}

void Manager::ShowMinusKeys(const Pad& pad) {
    pad.plusGroup->SetActive(false);
    pad.minusGroup->SetActive(true);
    Audioc();
}

void Manager::ShowPlusKeys(const Pad& pad) {
    pad.minusGroup->SetActive(false);
    pad.plusGroup->SetActive(true);
    Audioc();
}

void Manager::OpenPad(const Pad& pad) {
    MainCan->SetActive(false);
    pad.screen->SetActive(true);
    // The total may have moved since the amount was typed (an undo, say).
    Preview(pad);
    OffUpToolCan();
    OffDownToolCan();
    ShowMinusKeys(pad);
}

void Manager::ClosePad(const Pad& pad) {
    pad.screen->SetActive(false);
    MainCan->SetActive(true);
    BoardValues::RestartAutoHide();
}

void Manager::SwitchPad(const Pad& from, const Pad& to) {
    from.typed->SetText("");
    Preview(from);
    from.screen->SetActive(false);
    Preview(to);
    to.screen->SetActive(true);
    ShowMinusKeys(to);
}

void Manager::InputP1Number(Label* number) { TypeDigits(PadOf(1), number); }
void Manager::InputP1Minus() { ApplyTyped(PadOf(1), -1, 0); }
void Manager::InputP1Plus() { ApplyTyped(PadOf(1), 1, 1); }
void Manager::InputP1MinusNumber(Label* number) { ApplyQuick(PadOf(1), number, 4); }
void Manager::InputP1PlusNumber(Label* number) { ApplyQuick(PadOf(1), number, 1); }
void Manager::InputP1Divide2() { Halve(PadOf(1)); }
void Manager::InputP1Times2() { Double(PadOf(1)); }
void Manager::InputP1Clear() { Clear(PadOf(1)); }
void Manager::InputP1SwitchPToM() { ShowMinusKeys(PadOf(1)); }
void Manager::InputP1SwitchMToP() { ShowPlusKeys(PadOf(1)); }
void Manager::SwitchmaintoP1cal() { OpenPad(PadOf(1)); }
void Manager::SwitchP1caltomain() { ClosePad(PadOf(1)); }
void Manager::SwitchP1caltoP2cal() { SwitchPad(PadOf(1), PadOf(2)); }

void Manager::InputP2Number(Label* number) { TypeDigits(PadOf(2), number); }
void Manager::InputP2Minus() { ApplyTyped(PadOf(2), -1, 0); }
void Manager::InputP2Plus() { ApplyTyped(PadOf(2), 1, 1); }
void Manager::InputP2MinusNumber(Label* number) { ApplyQuick(PadOf(2), number, 4); }
void Manager::InputP2PlusNumber(Label* number) { ApplyQuick(PadOf(2), number, 1); }
void Manager::InputP2Divide2() { Halve(PadOf(2)); }
void Manager::InputP2Times2() { Double(PadOf(2)); }
void Manager::InputP2Clear() { Clear(PadOf(2)); }
void Manager::InputP2SwitchPToM() { ShowMinusKeys(PadOf(2)); }
void Manager::InputP2SwitchMToP() { ShowPlusKeys(PadOf(2)); }
void Manager::SwitchmaintoP2cal() { OpenPad(PadOf(2)); }
void Manager::SwitchP2caltomain() { ClosePad(PadOf(2)); }
void Manager::SwitchP2caltoP1cal() { SwitchPad(PadOf(2), PadOf(1)); }

}  // namespace duelboard
