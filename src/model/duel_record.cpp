/*
 * Turns a duel into text and back through one positional line format. The writers put a versioned
 * header and the totals first, then the log (as lines of its own in version 1, as two counts in
 * version 2), then the lines both versions share, closed by "end". The reader picks lines by name,
 * fills a local record and hands it over only after the last check. Values carry no names of their
 * own, so a field added to a written line has to be read at the same position.
 */
#include "model/duel_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "model/record_lines.h"
#include "platform/services.h"

namespace duelboard {

namespace {

// Version 1 held the log's rows and undo steps on lines of its own; version
// 2 counts them, and each is a row of a list beside it.
constexpr const char* kHeaderV1 = "duelboard duel 1";
constexpr const char* kHeaderV2 = "duelboard duel 2";
constexpr std::int32_t kMaxLife = 999999;

using Line = RecordLine;

// The kept duel's fields, held to the bounds of a kept text and clock.
class Fields : public RecordFields {
public:
    using RecordFields::RecordFields;
    float Float() { return RecordFields::Float(kMaxKeptClock); }
    std::string Text() { return RecordFields::Text(kMaxKeptText); }
};

// The limits of a 32-bit integer: the counters may hold any value of their type, unlike the
// totals, which stop at kMaxLife.
constexpr std::int64_t kIntMin = -2147483647LL - 1;
constexpr std::int64_t kIntMax = 2147483647LL;

}  // namespace

namespace {

std::string RowLine(const char* name, const DuelRecord::Row& r) {
    return Line(name).Text(r.logno).Text(r.p1lp).Text(r.p1in).Text(r.p2lp).Text(r.p2in).Done();
}

std::string UndoLine(const char* name, const DuelRecord::Undo& u) {
    return Line(name).Int(u.player).Int(u.p1before).Int(u.p2before).Text(u.change).Done();
}

// Everything after the log, the same in both versions.
std::string RestOfDuel(const DuelRecord& d) {
    std::string out = Line("turn")
                          .Int(d.turn)
                          .Int(d.phase)
                          .Text(d.turnText)
                          .Flag(d.turnIcon)
                          .Flag(d.mark1)
                          .Flag(d.mark2)
                          .Flag(d.phase1)
                          .Flag(d.phase2)
                          .Done();
    Line timers("timers");
    for (bool k : d.kinds) timers.Flag(k);
    for (bool g : d.groups) timers.Flag(g);
    timers.Flag(d.running).Text(d.startText);
    out += timers.Done();
    // What a running clock changes, on a line of its own.
    Line clocks("clocks");
    for (float v : d.timers) clocks.Float(v);
    for (const std::string& t : d.timerTexts) clocks.Text(t);
    clocks.Int(d.warned);
    out += clocks.Done();
    out += Line("marks").Int(d.marks1).Int(d.marks2).Done();
    Line counters("counters");
    counters.Int(d.bank1).Int(d.bank2);
    for (std::int32_t c : d.counts) counters.Int(c);
    out += counters.Done();
    // The closing line lets the reader tell a whole text from one cut off exactly between two
    // lines.
    out += "end\n";
    return out;
}

std::string StartOfDuel(const char* header, const DuelRecord& d) {
    std::string out = std::string(header) + "\n";
    out += Line("life").Int(d.p1lp).Int(d.p2lp).Done();
    out += Line("calc").Int(d.cal1).Int(d.cal2).Done();
    out += Line("logno").Int(d.logno).Done();
    return out;
}

// A row or undo step kept on its own: the line's fields without its name.
template <typename Read> bool ReadAlone(const std::string& text, const char* name, Read read) {
    if (text.find('\n') != std::string::npos) return false;
    const std::vector<std::string> f = SplitFields(std::string(name) + "\t" + text);
    Fields in(f);
    read(in);
    return in.ok();
}

}  // namespace

// Puts the rows and undo steps between the logno and turn lines. d.logno must equal the number of
// rows, or ReadDuelRecord refuses the text.
std::string WriteDuelRecord(const DuelRecord& d) {
    std::string out = StartOfDuel(kHeaderV1, d);
    for (const DuelRecord::Row& r : d.rows) out += RowLine("row", r);
    for (const DuelRecord::Undo& u : d.undo) out += UndoLine("undo", u);
    return out + RestOfDuel(d);
}

// The counts come from the caller, not from d.rows and d.undo, which are not looked at here. The
// text reads back only when d.logno equals rows and both counts are at most kMaxKeptRows.
std::string WriteDuelHead(const DuelRecord& d, std::size_t rows, std::size_t undo) {
    std::string out = StartOfDuel(kHeaderV2, d);
    out += Line("kept").Int(static_cast<std::int64_t>(rows)).Int(static_cast<std::int64_t>(undo)).Done();
    return out + RestOfDuel(d);
}

std::string WriteLogRow(const DuelRecord::Row& row) {
    std::string line = RowLine("", row);
    return line.substr(1, line.size() - 2);  // without the name's tab and the newline
}

// Trimmed as in WriteLogRow: of a line of n characters, the n - 2 from position 1 are the fields.
// ReadUndoStep puts a name in front again before splitting.
std::string WriteUndoStep(const DuelRecord::Undo& step) {
    std::string line = UndoLine("", step);
    return line.substr(1, line.size() - 2);
}

namespace {
// Cuts from the newline before the clocks line up to, but not including, the newline that ends it,
// so the neighbours stay on separate lines: "a\nclocks\t1\nb" becomes "a\nb". The newline and tab
// in the search pin the match to a line's name. A text without such a line is compared whole.
std::string WithoutClocks(const std::string& text) {
    const std::size_t at = text.find("\nclocks\t");
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at + 1);
    return text.substr(0, at) + (end == std::string::npos ? std::string() : text.substr(end));
}
}  // namespace

bool SameApartFromClocks(const std::string& a, const std::string& b) { return WithoutClocks(a) == WithoutClocks(b); }

namespace {

// A field that fails does not stop the reading: the later texts come back empty, and the caller
// learns of it from in.ok().
void ReadRow(Fields& in, DuelRecord::Row* r) {
    r->logno = in.Text();
    r->p1lp = in.Text();
    r->p1in = in.Text();
    r->p2lp = in.Text();
    r->p2in = in.Text();
}

void ReadUndo(Fields& in, DuelRecord::Undo* u) {
    u->player = in.Int(1, 2);
    u->p1before = in.Int(0, kMaxLife);
    u->p2before = in.Int(0, kMaxLife);
    u->change = in.Text();
}

constexpr auto kMaxRows = static_cast<std::int64_t>(kMaxKeptRows);

}  // namespace

// Fields go straight into *out, so a false return can leave it partly overwritten. ReadKeptDuel
// passes rows of a local record, which it drops on failure.
bool ReadLogRow(const std::string& text, DuelRecord::Row* out) {
    return ReadAlone(text, "row", [out](Fields& in) { ReadRow(in, out); });
}

bool ReadUndoStep(const std::string& text, DuelRecord::Undo* out) {
    return ReadAlone(text, "undo", [out](Fields& in) { ReadUndo(in, out); });
}

// The named lines may stand in any order between the header and "end", but each required one must
// appear exactly once. Both count pointers may be null, and they are written only on success, like
// *out.
bool ReadDuelRecord(const std::string& text, DuelRecord* out, std::size_t* rows, std::size_t* undo) {
    // Line by line, so that a record far past the bounds is refused at its
    // first line too many rather than after it was all taken apart.
    const std::size_t first = text.find('\n');
    if (first == std::string::npos) return false;
    const std::string header = text.substr(0, first);
    const bool v1 = header == kHeaderV1;
    if (!v1 && header != kHeaderV2) return false;

    DuelRecord d;
    std::int64_t keptRows = 0, keptUndo = 0;
    std::map<std::string, int> seen;
    bool ended = false;
    // A text with nothing after its header never enters the loop and fails at the check for the
    // end.
    for (std::size_t start = first + 1; start < text.size();) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos || ended) return false;  // cut short mid-line, or lines after the end
        const std::vector<std::string> f = SplitFields(text.substr(start, nl - start));
        start = nl + 1;
        // SplitFields gives at least one field, so this holds even for an empty line, whose empty
        // name is then refused as unknown.
        const std::string& name = f[0];
        Fields in(f);
        // An "end" with further fields is not taken here; it falls to the unknown names below and
        // is refused.
        if (name == "end" && f.size() == 1) {
            ended = true;
            continue;
        }
        if (v1 && name == "row") {
            // Tested before the row is added, so the 86,401st is refused without being stored.
            if (d.rows.size() >= kMaxKeptRows) return false;
            ReadRow(in, &d.rows.emplace_back());
        } else if (v1 && name == "undo") {
            if (d.undo.size() >= kMaxKeptRows) return false;
            ReadUndo(in, &d.undo.emplace_back());
        } else {
            // Rows and undo steps of version 1 repeat and are not counted here. Any other name may
            // come once, so a second "life" line cannot overwrite the first.
            if (++seen[name] > 1) return false;
            if (name == "life") {
                d.p1lp = in.Int(0, kMaxLife);
                d.p2lp = in.Int(0, kMaxLife);
            } else if (name == "calc") {
                d.cal1 = in.Int(-kMaxLife, kMaxLife);
                d.cal2 = in.Int(-kMaxLife, kMaxLife);
            } else if (name == "logno") {
                d.logno = in.Int(0, kMaxRows);
            } else if (!v1 && name == "kept") {
                // In a version 1 text this name reaches the last branch and is refused, just as
                // "row" and "undo" are in version 2.
                keptRows = in.Int(0, kMaxRows);
                keptUndo = in.Int(0, kMaxRows);
            } else if (name == "turn") {
                d.turn = in.Int(0, kIntMax);
                d.phase = in.Int(0, 6);
                d.turnText = in.Text();
                d.turnIcon = in.Flag();
                d.mark1 = in.Flag();
                d.mark2 = in.Flag();
                d.phase1 = in.Flag();
                d.phase2 = in.Flag();
            } else if (name == "timers") {
                for (bool& k : d.kinds) k = in.Flag();
                for (bool& g : d.groups) g = in.Flag();
                d.running = in.Flag();
                d.startText = in.Text();
            } else if (name == "clocks") {
                for (float& v : d.timers) v = in.Float();
                for (std::string& t : d.timerTexts) t = in.Text();
                d.warned = in.Int(0, 3);
            } else if (name == "marks") {
                d.marks1 = in.Int(0, 5);
                d.marks2 = in.Int(0, 5);
            } else if (name == "counters") {
                // The two banks have separate ranges, 0 to 2 and 3 to 5, and a new record starts
                // each at its lowest.
                d.bank1 = in.Int(0, 2);
                d.bank2 = in.Int(3, 5);
                for (std::int32_t& c : d.counts) c = in.Int(kIntMin, kIntMax);
            } else {
                return false;
            }
        }
        // Asked after each line, so a bad value ends the reading before later lines are split.
        if (!in.ok()) return false;
    }
    if (!ended) return false;
    // Looking up a name that never came adds it with a count of 0, so an absent line fails here.
    for (const char* required : {"life", "calc", "logno", "turn", "timers", "clocks", "marks", "counters"}) {
        if (seen[required] != 1) return false;
    }
    if (!v1 && seen["kept"] != 1) return false;
    // Version 1 carries no count, so the rows just read supply it for the check below: three row
    // lines need a logno of 3.
    if (v1) {
        keptRows = static_cast<std::int64_t>(d.rows.size());
        keptUndo = 0;
    }
    // Every row is numbered from 1 in turn, so the next takes the count's next.
    if (d.logno != keptRows) return false;
    // Zero for version 1 tells the caller that there is nothing to fetch from the lists, since the
    // rows are already in the record.
    if (rows != nullptr) *rows = v1 ? 0 : static_cast<std::size_t>(keptRows);
    if (undo != nullptr) *undo = v1 ? 0 : static_cast<std::size_t>(keptUndo);
    *out = std::move(d);
    return true;
}

}  // namespace duelboard
