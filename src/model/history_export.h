#pragma once
// Kept duels as files a player takes elsewhere: CSV (RFC 4180, one line per
// log row under a header; docs/history.md lists the columns) and plain text,
// and the life points over a duel as steps for a chart.
#include <cstdint>
#include <string>
#include <vector>

#include "model/duel_history.h"

namespace duelboard {

// The header line and one line per log row of each duel, in the order given;
// lines end in CRLF as the format asks.
std::string HistoryCsv(const std::vector<DuelSummary>& duels);
// A text field quoted when it holds a comma, a quote, CR or LF.
std::string CsvField(std::string_view text);
// The captions of the plain-text report, in the reader's language; each is
// followed by its value.
struct HistoryWords {
    const char* winner = "Winner: ";
    const char* noWinner = "No winner";
    const char* start = "Start ";
    const char* length = "Length ";
    const char* turns = "Turns ";
    const char* marks = "Win marks ";
    const char* largestHit = "Largest hit ";
};
// Each duel as a short report: date, names, result, length, turns, marks,
// largest hit and its log.
std::string HistoryReport(const std::vector<DuelSummary>& duels, const HistoryWords& words, std::int32_t offsetMinutes);

// The chart of one duel: both totals as steps over time. Points begin at
// time 0 with the starting life points, change at each row's time and end at
// the duel's length.
struct LifePoint {
    std::int64_t atMs = 0;
    std::int32_t p1 = 0, p2 = 0;
    friend bool operator==(const LifePoint&, const LifePoint&) = default;
};
std::vector<LifePoint> LifeSteps(const DuelSummary& duel);

// A chart's line pieces in a box of `width` by `height` (y up, 0 at the
// foot): for each player the horizontal run at each total and the vertical
// jump at each change, as axis-aligned rectangles `thickness` across.
struct ChartBar {
    std::int32_t player = 1;
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
};
std::vector<ChartBar> ChartBars(const std::vector<LifePoint>& steps, float width, float height, float thickness);
// The highest total the chart must show (at least 1).
std::int32_t ChartTop(const std::vector<LifePoint>& steps);

}  // namespace duelboard
