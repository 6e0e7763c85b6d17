#include "settings/tool_texts.h"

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

constexpr TextByLanguage kHeads = {{"Heads", "正面", "正面", "表"}};
constexpr TextByLanguage kTails = {{"Tails", "反面", "反面", "裏"}};

}  // namespace

const char* PhaseName(std::int32_t phase, std::int32_t language) {
    if (phase < 1 || phase > 6) return "";
    return kPhaseNames[phase - 1].In(language);
}

const char* CalcPlaceholder(std::int32_t language) { return kCalcPlaceholder.In(language); }

const char* CoinSideName(bool heads, std::int32_t language) { return (heads ? kHeads : kTails).In(language); }

}  // namespace duelboard
