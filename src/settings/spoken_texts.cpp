#include "settings/spoken_texts.h"

#include "model/duel_clocks.h"
#include "settings/text_language.h"

namespace duelboard {

namespace {

// "{name}, {total}, minus {n}" in each language; the change's word leads
// its amount.
const TextByLanguage kMinus{{"minus", "減", "减", "マイナス"}};
const TextByLanguage kPlus{{"plus", "加", "加", "プラス"}};
// The pause between the parts of a sentence.
const TextByLanguage kComma{{", ", "，", "，", "、"}};
const TextByLanguage kAmountGap{{" ", " ", " ", ""}};

const TextByLanguage kFiveMinutes{
    {"Five minutes left in the match", "比賽剩下五分鐘", "比赛剩下五分钟", "マッチの残り時間は5分です"}};
const TextByLanguage kOneMinute{
    {"One minute left in the match", "比賽剩下一分鐘", "比赛剩下一分钟", "マッチの残り時間は1分です"}};
const TextByLanguage kTimeOver{{"The match time is over", "比賽時間到", "比赛时间到", "マッチの時間切れです"}};

const TextByLanguage kSentenceBreak{{". ", "。", "。", "。"}};

}  // namespace

const char* SpokenPause(std::int32_t language) { return kComma.In(language); }

const char* SentenceBreak(std::int32_t language) { return kSentenceBreak.In(language); }

std::string Grouped(std::int64_t value) {
    // The magnitude as unsigned, so that the lowest value has one too.
    const bool negative = value < 0;
    std::uint64_t m = negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    std::string digits;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), ',');
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
        ++count;
    } while (m > 0);
    return negative ? "-" + digits : digits;
}

std::string LifeChangeSaid(std::int32_t language, const std::string& name, std::int64_t total, std::int64_t change) {
    const std::string comma = kComma.In(language);
    std::string s = name + comma + Grouped(total);
    if (change == 0) return s;
    // The sign is the word; the amount is said as its magnitude.
    const std::string amount = Grouped(change);
    return s + comma + (change < 0 ? kMinus : kPlus).In(language) + kAmountGap.In(language) +
           (change < 0 ? amount.substr(1) : amount);
}

std::string MatchWarningSaid(std::int32_t language, std::int32_t level) {
    switch (level) {
        case DuelClocks::kFiveMinutes: return kFiveMinutes.In(language);
        case DuelClocks::kOneMinute: return kOneMinute.In(language);
        case DuelClocks::kOver: return kTimeOver.In(language);
        default: return {};
    }
}

}  // namespace duelboard
