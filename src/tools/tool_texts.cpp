#include "tools/tool_texts.h"

#include <cmath>

#include "platform/services.h"
#include "settings/text_language.h"

namespace duelboard {

namespace {

// The Chinese names of phase 5 have a space before the 2 and the Japanese
// one has none; both are meant so, keep them.
constexpr TextByLanguage kPhaseNames[6] = {
    {{"Draw Phase", "抽牌階段", "抽牌阶段", "ドローフェイズ"}},
    {{"Standby Phase", "準備階段", "准备阶段", "スタンバイフェイズ"}},
    {{"Main Phase", "主要階段", "主要阶段", "メインフェイズ"}},
    {{"Battle Phase", "戰鬥階段", "战斗阶段", "バトルフェイズ"}},
    {{"Main Phase 2", "主要階段 2", "主要阶段 2", "メインフェイズ2"}},
    {{"End Phase", "結束抽牌", "结束抽牌", "エンドフェイズ"}},
};

constexpr TextByLanguage kCalcPlaceholder = {{"Calc.", "計算器", "计算器", "電卓"}};

}  // namespace

const char* PhaseName(std::int32_t phase, std::int32_t language) {
    if (phase < 1 || phase > 6) return "";
    return kPhaseNames[phase - 1].In(language);
}

const char* CalcPlaceholder(std::int32_t language) { return kCalcPlaceholder.In(language); }

std::string ClockText(float seconds) {
    if (!std::isfinite(seconds)) return TwoDigitClock(0, 0);
    // Worked in doubles with fmod, which is exact, rather than through an
    // integer cast: a clock left running or wound up for long enough passes
    // the int range, and casting such a value is undefined. The minutes are
    // (whole / 60) mod 60, taken here as the part of whole mod 3600 above
    // whole mod 60; both remainders keep the sign of the value, as the
    // truncating integer division does.
    const double whole = std::trunc(static_cast<double>(seconds));
    const double minutes = (std::fmod(whole, 3600.0) - std::fmod(whole, 60.0)) / 60.0;
    const double secs = std::trunc(std::fmod(static_cast<double>(seconds), 60.0));
    return TwoDigitClock(static_cast<int>(minutes), static_cast<int>(secs));
}

}  // namespace duelboard
