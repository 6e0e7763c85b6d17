#pragma once
// The texts of the end-of-duel card, the history screen, the start panel
// and the name entry, in every language choice, and the font each language
// sets them in. Texts with a place for a value hold "{}" there.
#include <cstdint>
#include <string>
#include <string_view>

namespace duelboard {

enum class HistoryText : std::uint8_t {
    // The end-of-duel card.
    DuelOver,
    Wins,  // "{} wins"
    NoWinner,
    After,  // "after {} · {} turns"
    NextDuel,
    Undo,
    PlayOn,
    // The history screen.
    History,
    NoDuels,
    Tally,  // the heading of wins and losses
    ExportCsv,
    ExportText,
    ClearHistory,
    ClearAsk,
    Yes,
    No,
    Back,
    Saved,  // "Saved: {}"
    NotSaved,
    Log,
    Chart,
    // The report's captions, each followed by its value.
    Winner,
    Start,
    Length,
    Turns,
    Marks,
    LargestHit,
    // The start panel and the name entry.
    StartLP,
    StartTitle,
    BackTo,  // "Both players back to {}."
    StartTyped,
    Set,
    NameTitle,
    NameHint,
    NameRefused,
    Ok,
    Cancel,
    Default,
    Count,
};

const char* HistoryTextIn(HistoryText text, std::int32_t language);
// The text with each "{}" replaced, in order, by the values given.
std::string Filled(std::string_view pattern, std::string_view first, std::string_view second = {});
// The layout's font name for a language code: "UI", "EN2", "CT", "CS", "JP".
const char* FontFor(std::int32_t language);

}  // namespace duelboard
