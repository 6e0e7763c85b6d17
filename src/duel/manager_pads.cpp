// The two entry pads: typing an amount, damage and gain, quick amounts,
// halving, doubling, clearing, and moving between the pads and the board.
#include <algorithm>

#include "duel/log_pan.h"
#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/services.h"

namespace duelboard {

namespace {

// The typed amount as a number; the pad keeps it empty or 1 ... kMostLife.
std::int32_t TypedAmount(const Label* typed) {
    std::int64_t v = 0;
    if (!ParseInt(typed->Text(), &v) || v < 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(v, kMostLife));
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
        return {1, P1CLP, P1FormulaText, P1Cal, P1BPGroup, P1BMGroup, P1PreviewMText, P1PreviewPText};
    }
    return {2, P2CLP, P2FormulaText, P2Cal, P2BPGroup, P2BMGroup, P2PreviewMText, P2PreviewPText};
}

void Manager::TypeDigits(const Pad& pad, const Label* number) {
    const std::string text = pad.typed->Text() + number->Text();
    // A digit key's caption is its digits; anything else leaves the amount alone.
    if (AllDigits(text)) {
        std::int64_t v = 0;
        // Too long for 64 bits is certainly a million or more.
        const bool fits = ParseInt(text, &v);
        if (!fits || v > kMostLife) {
            pad.typed->SetText(IntText(kMostLife));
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
    FinishChange(pad, static_cast<std::int64_t>(D().Life(pad.player)) + static_cast<std::int64_t>(sign) * amount, side,
                 amount);
}

void Manager::ApplyQuick(const Pad& pad, const Label* number, std::int32_t side) {
    // The quick keys carry their amount, signed, as their caption.
    std::int64_t v = 0;
    if (!ParseInt(number->Text(), &v)) return;
    const std::int32_t amount = SaturateToInt32(v);
    FinishChange(pad, static_cast<std::int64_t>(D().Life(pad.player)) + amount, side, amount);
}

// Halving and doubling work on the total as its exact label shows it.
void Manager::Halve(const Pad& pad) {
    std::int64_t shown = 0;
    const std::int32_t total = ParseInt(pad.exact->Text(), &shown) ? SaturateToInt32(shown) : D().Life(pad.player);
    const std::int32_t half = total / 2;
    FinishChange(pad, total - half, kHalved, half);
}

void Manager::Double(const Pad& pad) {
    std::int64_t shown = 0;
    const std::int32_t total = ParseInt(pad.exact->Text(), &shown) ? SaturateToInt32(shown) : D().Life(pad.player);
    FinishChange(pad, 2 * static_cast<std::int64_t>(total), kDoubled, total);
}

// The first press empties the amount and the next one, finding it empty, leaves the pad.
void Manager::Clear(const Pad& pad) {
    if (pad.typed->Text().empty()) {
        ClosePad(pad);
    } else {
        pad.typed->SetText("");
        Preview(pad);
    }
    Audioc();
}

void Manager::FinishChange(const Pad& pad, std::int64_t total, std::int32_t side, std::int32_t amount) {
    const bool wasAlive = D().Life(pad.player) > 0;
    D().Change(pad.player, total, side, amount);
    UpdateLP(pad.player, pad.exact);
    pad.typed->SetText("");
    Preview(pad);
    ClosePad(pad);
    ShowRow(D().log.back());
    UndoCheck();
    Audiod();
    FeelChange(wasAlive && D().Life(pad.player) == 0);
    ShowDuelOverIfEnded();
}

void Manager::Preview(const Pad& pad) {
    if (pad.typed->Text().empty()) {
        pad.previewMinus->SetText("");
        pad.previewPlus->SetText("");
        return;
    }
    // The same clamp the ledger applies, so the preview is what lands.
    const std::int32_t total = D().Life(pad.player);
    const std::int32_t amount = TypedAmount(pad.typed);
    const std::int32_t down = ClampLife(static_cast<std::int64_t>(total) - amount);
    const std::int32_t up = ClampLife(static_cast<std::int64_t>(total) + amount);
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

// ClosePad leaves the typed amount in place, so a pad left for the board reopens with it. The
// minus keys show first each time, and ShowMinusKeys also plays the click for the whole move.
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
}

// Back gives up on the amount: reopened later, the pad must not deal an
// amount typed for a moment long gone.
void Manager::CancelPad(const Pad& pad) {
    pad.typed->SetText("");
    Preview(pad);
    pad.player == 1 ? SwitchP1caltomain() : SwitchP2caltomain();
}

// The pad being left loses its amount, unlike one closed with ClosePad. MainCan is already hidden
// and stays so.
void Manager::SwitchPad(const Pad& from, const Pad& to) {
    from.typed->SetText("");
    Preview(from);
    from.screen->SetActive(false);
    Preview(to);
    to.screen->SetActive(true);
    ShowMinusKeys(to);
}

void Manager::InputP1Number(Label* number) { TypeDigits(PadOf(1), number); }
void Manager::InputP1Minus() { ApplyTyped(PadOf(1), -1, kDamage); }
void Manager::InputP1Plus() { ApplyTyped(PadOf(1), 1, kGain); }
void Manager::InputP1MinusNumber(Label* number) { ApplyQuick(PadOf(1), number, kQuick); }
void Manager::InputP1PlusNumber(Label* number) { ApplyQuick(PadOf(1), number, kGain); }
void Manager::InputP1Divide2() { Halve(PadOf(1)); }
void Manager::InputP1Times2() { Double(PadOf(1)); }
void Manager::InputP1Clear() { Clear(PadOf(1)); }
void Manager::InputP1SwitchPToM() { ShowMinusKeys(PadOf(1)); }
void Manager::InputP1SwitchMToP() { ShowPlusKeys(PadOf(1)); }
void Manager::SwitchmaintoP1cal() { OpenPad(PadOf(1)); }
void Manager::SwitchP1caltomain() { ClosePad(PadOf(1)); }
void Manager::CancelP1cal() { CancelPad(PadOf(1)); }
void Manager::SwitchP1caltoP2cal() { SwitchPad(PadOf(1), PadOf(2)); }

void Manager::InputP2Number(Label* number) { TypeDigits(PadOf(2), number); }
void Manager::InputP2Minus() { ApplyTyped(PadOf(2), -1, kDamage); }
void Manager::InputP2Plus() { ApplyTyped(PadOf(2), 1, kGain); }
void Manager::InputP2MinusNumber(Label* number) { ApplyQuick(PadOf(2), number, kQuick); }
void Manager::InputP2PlusNumber(Label* number) { ApplyQuick(PadOf(2), number, kGain); }
void Manager::InputP2Divide2() { Halve(PadOf(2)); }
void Manager::InputP2Times2() { Double(PadOf(2)); }
void Manager::InputP2Clear() { Clear(PadOf(2)); }
void Manager::InputP2SwitchPToM() { ShowMinusKeys(PadOf(2)); }
void Manager::InputP2SwitchMToP() { ShowPlusKeys(PadOf(2)); }
void Manager::SwitchmaintoP2cal() { OpenPad(PadOf(2)); }
void Manager::SwitchP2caltomain() { ClosePad(PadOf(2)); }
void Manager::CancelP2cal() { CancelPad(PadOf(2)); }
void Manager::SwitchP2caltoP1cal() { SwitchPad(PadOf(2), PadOf(1)); }

}  // namespace duelboard
