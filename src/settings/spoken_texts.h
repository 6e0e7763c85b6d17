#pragma once
// The sentences a screen reader says of what happened on the board, in the
// stored language (text_language.h): English for codes 0 and 1, then
// traditional Chinese, simplified Chinese and Japanese.
#include <cstdint>
#include <string>

namespace duelboard {

// A total that landed: "Player 1, 5,500, minus 2,500", with the name the
// board shows.
std::string LifeChangeSaid(std::int32_t language, const std::string& name, std::int64_t total, std::int64_t change);

// The match clock reached a warning (DuelClocks' levels): five minutes
// left, one minute left, time over; empty for any other level.
std::string MatchWarningSaid(std::int32_t language, std::int32_t level);

// What stands between the parts of one sentence: the language's comma.
const char* SpokenPause(std::int32_t language);

// What stands between two sentences said one after the other.
const char* SentenceBreak(std::int32_t language);

// A whole number with its thousands grouped by commas: "-12,500".
std::string Grouped(std::int64_t value);

}  // namespace duelboard
