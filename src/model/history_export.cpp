/*
 * Turns finished duels into CSV, a plain-text report and the rectangles of a life-point chart. The
 * two text forms walk the duels in the order given and build one string. The chart goes in two
 * stages: LifeSteps reduces a duel to points in time order, and ChartBars scales those points to a
 * box, with ChartTop setting the vertical scale. ChartBars relies on that time order, as it takes
 * the last point for the full width.
 */
#include "model/history_export.h"

#include <algorithm>
#include <cstdio>

#include "platform/services.h"

namespace duelboard {

namespace {

// Thirteen columns describe the duel and seven the row. HistoryCsv joins its values in this same
// order, so a column added here needs its value at the same place there.
constexpr const char* kCsvHeader =
    "duel,start,end,length_s,player1,player2,winner,start_lp,final_p1,final_p2,turns,marks_p1,marks_p2,"
    "row,row_time,row_elapsed_s,p1_lp,p1_change,p2_lp,p2_change";

// Milliseconds as seconds with three decimals, without floating point.
std::string SecondsText(std::int64_t ms) {
    // The remainder is padded to three digits, so 65007 ms gives "65.007" and not "65.7".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%03d", static_cast<long long>(ms / 1000), static_cast<int>(ms % 1000));
    return buf;
}

// Row totals are kept as label text. One that is not a number from 0 to 999999 gives the fallback;
// LifeSteps passes the player's previous total, so the chart stays level there.
std::int32_t TotalOr(const std::string& text, std::int32_t fallback) {
    std::int64_t v = 0;
    if (!ParseInt(text, &v) || v < 0 || v > 999999) return fallback;
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string HistoryCsv(const std::vector<DuelSummary>& duels) {
    std::string out = std::string(kCsvHeader) + "\r\n";
    std::int64_t number = 0;
    for (const DuelSummary& d : duels) {
        // Counted for each duel, even one with an empty log, which adds no lines. If the first
        // duel has no rows, the second one's rows still say 2.
        ++number;
        // The duel's columns are built once and repeated before each of its rows. No winner (0)
        // leaves that column empty.
        const std::string duel = IntText(number) + "," + IsoUtcText(d.startUnixMs) + "," + IsoUtcText(d.EndUnixMs()) +
                                 "," + SecondsText(d.lengthMs) + "," + CsvField(d.name1) + "," + CsvField(d.name2) +
                                 "," + (d.winner == 0 ? std::string() : IntText(d.winner)) + "," + IntText(d.startLP) +
                                 "," + IntText(d.final1) + "," + IntText(d.final2) + "," + IntText(d.turns) + "," +
                                 IntText(d.marks1) + "," + IntText(d.marks2);
        for (const DuelSummary::Row& r : d.log) {
            out += duel + "," + CsvField(r.no) + "," + IsoUtcText(d.startUnixMs + r.atMs) + "," + SecondsText(r.atMs) +
                   "," + CsvField(r.p1lp) + "," + CsvField(r.p1in) + "," + CsvField(r.p2lp) + "," + CsvField(r.p2in) +
                   "\r\n";
        }
    }
    return out;
}

std::string HistoryReport(const std::vector<DuelSummary>& duels, const HistoryWords& w, std::int32_t offsetMinutes) {
    std::string out;
    for (const DuelSummary& d : duels) {
        if (!out.empty()) out += "\n";
        out += DateTimeText(d.startUnixMs, offsetMinutes) + "  " + d.name1 + " - " + d.name2 + "\n";
        // The sum binds tighter than the outer choice, so the winner caption and name go together
        // or not at all. Any winner other than 0 and 1 takes the second name.
        out += d.winner == 0 ? std::string(w.noWinner) : std::string(w.winner) + (d.winner == 1 ? d.name1 : d.name2);
        out += "  " + IntText(d.final1) + " - " + IntText(d.final2) + "\n";
        out += std::string(w.start) + IntText(d.startLP) + "  " + w.length + LengthText(d.lengthMs) + "  " + w.turns +
               IntText(d.turns) + "  " + w.marks + IntText(d.marks1) + " - " + IntText(d.marks2) + "  " + w.largestHit +
               IntText(LargestHit(d)) + "\n";
        for (const DuelSummary::Row& r : d.log) {
            out += "  " + r.no + "  " + LengthText(r.atMs) + "  " + d.name1 + " " + r.p1lp;
            if (!r.p1in.empty()) out += " (" + r.p1in + ")";
            out += "  " + d.name2 + " " + r.p2lp;
            if (!r.p2in.empty()) out += " (" + r.p2in + ")";
            out += "\n";
        }
    }
    return out;
}

// Gives at least two points, the start and the end, even for an empty log.
std::vector<LifePoint> LifeSteps(const DuelSummary& duel) {
    std::vector<LifePoint> out{{0, duel.startLP, duel.startLP}};
    for (const DuelSummary::Row& r : duel.log) {
        const LifePoint& last = out.back();
        // Rows keep the order they were made in, whatever their clock says.
        const std::int64_t at = std::max(r.atMs, last.atMs);
        out.push_back({at, TotalOr(r.p1lp, last.p1), TotalOr(r.p2lp, last.p2)});
    }
    const LifePoint end = out.back();
    // The last totals are held to the duel's length, or to the last row if that lies later.
    out.push_back({std::max(duel.lengthMs, end.atMs), end.p1, end.p2});
    return out;
}

std::int32_t ChartTop(const std::vector<LifePoint>& steps) {
    // Starting at 1 keeps ChartBars from dividing by zero when both totals stay at 0.
    std::int32_t top = 1;
    for (const LifePoint& p : steps) top = std::max({top, p.p1, p.p2});
    return top;
}

std::vector<ChartBar> ChartBars(const std::vector<LifePoint>& steps, float width, float height, float thickness) {
    std::vector<ChartBar> out;
    if (steps.size() < 2) return out;
    // At least 1 ms, so a duel of no length does not divide by zero either.
    const double span = static_cast<double>(std::max<std::int64_t>(steps.back().atMs, 1));
    const double top = ChartTop(steps);
    const auto x = [&](std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / span * width); };
    const auto y = [&](std::int32_t lp) { return static_cast<float>(lp / top * height); };
    const float half = thickness / 2;
    for (std::int32_t player = 1; player <= 2; ++player) {
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            const std::int32_t from = player == 1 ? steps[i].p1 : steps[i].p2;
            const std::int32_t to = player == 1 ? steps[i + 1].p1 : steps[i + 1].p2;
            const float x0 = x(steps[i].atMs), x1 = x(steps[i + 1].atMs);
            // Points at the same moment have no run between them, only a jump.
            if (x1 > x0) out.push_back({player, x0, y(from) - half, x1 - x0, thickness});
            if (to != from) {
                const float low = std::min(y(from), y(to)), high = std::max(y(from), y(to));
                // The jump reaches half a thickness past both totals, which fills the corners
                // where it meets the runs. With height 100, top 8000 and thickness 2, a drop from
                // 8000 to 6000 spans 75 to 100 and is drawn from 74 with height 27.
                out.push_back({player, x1 - half, low - half, thickness, high - low + thickness});
            }
        }
    }
    return out;
}

}  // namespace duelboard
