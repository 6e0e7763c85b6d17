// The two side calculators: a running total per player without an equals
// key. Each sign key applies the entry just typed with the sign chosen before
// it, shows the new total and chooses the sign for the next entry.
#include <cstdint>
#include <limits>
#include <string_view>

#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/services.h"
#include "settings/pref_keys.h"
#include "settings/tool_texts.h"

namespace duelboard {

namespace {

constexpr std::int32_t kLargest = Calculator::kLargest;
constexpr std::int32_t kPlus = Calculator::kPlus;
constexpr std::int32_t kMinus = Calculator::kMinus;

// What one calculator works on (the model's calculator and its labels); the
// two differ only in these.
struct Calc {
    std::int32_t* total;
    std::int32_t* sign;
    Label* formula;
    Label* current;
    Label* signText;
    Object* pad;
    Object* resetText;
    Object* text;
    Object* signDisplay;
};

Calc CalcOf(Manager& m, int which) {
    if (which == 1) {
        Calculator& c = CurrentDuel().calc[0];
        return {&c.total,  &c.sign,         m.Cal1FormulaText, m.Cal1CurrentText, m.cal1ftext,
                m.Cal1Can, m.Cal1ResetText, m.Cal1Text,        m.Cal1FText};
    }
    Calculator& c = CurrentDuel().calc[1];
    return {&c.total,  &c.sign,         m.Cal2FormulaText, m.Cal2CurrentText, m.cal2ftext,
            m.Cal2Can, m.Cal2ResetText, m.Cal2Text,        m.Cal2FText};
}

void Update(Manager& m, int which) { which == 1 ? m.Cal1update() : m.Cal2update(); }

bool SignAndDigits(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// An entry as a number. Digits too many for 64 bits count as the largest
// value of their sign; text that is no number at all is no entry.
bool ParseEntry(const std::string& text, std::int64_t* out) {
    if (ParseInt(text, out)) return true;
    if (!SignAndDigits(text)) return false;
    *out = text.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return true;
}

// Closing a pad: the button shows the total again, without its pad lines.
void HidePad(Manager& m, int which) {
    const Calc c = CalcOf(m, which);
    c.pad->SetActive(false);
    Update(m, which);
    c.resetText->SetActive(false);
    c.text->SetActive(false);
    c.signDisplay->SetActive(false);
}

void Toggle(Manager& m, int which) {
    const Calc c = CalcOf(m, which);
    if (c.pad->ActiveInHierarchy()) {
        *c.total = 0;
        HidePad(m, which);
    } else {
        // The total stays, so the total line still shows it.
        c.pad->SetActive(true);
        *c.sign = kPlus;
        m.Mirror();
        c.signText->SetText("");
        c.signDisplay->SetActive(true);
        c.formula->SetText("");
        c.resetText->SetActive(true);
        c.text->SetActive(true);
        m.OffDownToolCan();
        m.ResetCan->SetActive(false);
        // A player's calculator and counters share that player's half.
        (which == 1 ? m.Counter1Can : m.Counter2Can)->SetActive(false);
    }
    m.Audioc();
}

void Close(Manager& m, int which) {
    HidePad(m, which);
    m.Audioc();
}

void Type(Manager& m, int which, const Label* number) {
    const Calc c = CalcOf(m, which);
    const std::string before = c.formula->Text();
    const std::string typed = before + (number != nullptr ? number->Text() : std::string());
    std::int64_t a = 0;
    if (!ParseEntry(typed, &a)) {
        // A key whose caption is not digits types nothing.
        c.formula->SetText(before);
    } else if (a > kLargest) {
        c.formula->SetText(IntText(kLargest));
    } else if (a < -kLargest) {
        c.formula->SetText(IntText(-kLargest));
    } else if (a == 0) {
        // So that a leading zero is never kept.
        c.formula->SetText("");
    } else {
        c.formula->SetText(typed);
    }
    m.Audioc();
}

// The entry being typed into the total with the pending sign; the entry is
// then empty.
void ApplyEntry(Manager& m, int which) {
    const Calc c = CalcOf(m, which);
    std::int64_t a = 0;
    if (c.formula->Text().empty() || !ParseEntry(c.formula->Text(), &a)) return;
    // Worked wide and brought back into range: the total's own clamp
    // comes right after.
    const std::int64_t entry = SaturateToInt32(a);
    if (*c.sign == kPlus) *c.total = SaturateToInt32(*c.total + entry);
    if (*c.sign == kMinus) *c.total = SaturateToInt32(*c.total - entry);
    Update(m, which);
    c.formula->SetText("");
}

void ApplySign(Manager& m, int which, std::int32_t next) {
    const Calc c = CalcOf(m, which);
    ApplyEntry(m, which);
    *c.sign = next;
    c.signText->SetText(next == kMinus ? "-" : "+");
    m.Mirror();
    m.Audioc();
}

// OK counts what was typed last, as a calculator's equals key would; only
// the sign keys applied an entry before, so OK dropped the last one.
void Done(Manager& m, int which) {
    if (CalcOf(m, which).pad->ActiveInHierarchy()) ApplyEntry(m, which);
    Close(m, which);
}

void ShowTotal(const Calc& c, std::int32_t language) {
    if (*c.total == 0) {
        c.formula->SetText(CalcPlaceholder(language));
        c.current->SetText("");
        return;
    }
    if (*c.total > kLargest) {
        *c.total = kLargest;
    } else if (*c.total < -kLargest) {
        *c.total = -kLargest;
    }
    c.formula->SetText(IntText(*c.total));
    c.current->SetText(c.formula->Text());
}

}  // namespace

void Manager::Cal1update() {
    ShowTotal(CalcOf(*this, 1), Read(Store(), key::Language));
    Mirror();
}

void Manager::Cal2update() {
    ShowTotal(CalcOf(*this, 2), Read(Store(), key::Language));
    Mirror();
}

void Manager::Cal1B() { Toggle(*this, 1); }
void Manager::Cal2B() { Toggle(*this, 2); }
void Manager::Cal1OffB() { Close(*this, 1); }
void Manager::Cal2OffB() { Close(*this, 2); }
void Manager::Cal1DoneB() { Done(*this, 1); }
void Manager::Cal2DoneB() { Done(*this, 2); }
void Manager::InputCal1Number(Label* number) { Type(*this, 1, number); }
void Manager::InputCal2Number(Label* number) { Type(*this, 2, number); }
void Manager::InputCal1Minus() { ApplySign(*this, 1, kMinus); }
void Manager::InputCal1Plus() { ApplySign(*this, 1, kPlus); }
void Manager::InputCal2Minus() { ApplySign(*this, 2, kMinus); }
void Manager::InputCal2Plus() { ApplySign(*this, 2, kPlus); }

// The totals stay, shown on the formula labels.
void Manager::CalOff() {
    D().calc[0].sign = kMinus;
    D().calc[1].sign = kMinus;
    cal1ftext->SetText("");
    cal2ftext->SetText("");
    Cal1FText->SetActive(false);
    Cal2FText->SetActive(false);
    Cal1Can->SetActive(false);
    Cal1update();
    Cal1ResetText->SetActive(false);
    Cal1Text->SetActive(false);
    Cal2Can->SetActive(false);
    Cal2update();
    Cal2ResetText->SetActive(false);
    Cal2Text->SetActive(false);
}

void Manager::CalOffB() {
    cal1int = 0;
    cal2int = 0;
    CalOff();
}

}  // namespace duelboard
