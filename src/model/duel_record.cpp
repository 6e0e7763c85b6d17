#include "model/duel_record.h"

#include <map>

#include "model/record_lines.h"

namespace duelboard {

namespace {

constexpr const char* kHeader = "duelboard duel 1";
constexpr std::int32_t kMaxLife = 999999;

constexpr std::int64_t kIntMin = -2147483647LL - 1;
constexpr std::int64_t kIntMax = 2147483647LL;

}  // namespace

std::string WriteLogLines(const std::vector<DuelRecord::Row>& rows, const std::vector<DuelRecord::Undo>& undo) {
    std::string out;
    for (const DuelRecord::Row& r : rows) {
        out += RecordLine("row").Text(r.logno).Text(r.p1lp).Text(r.p1in).Text(r.p2lp).Text(r.p2in).Done();
    }
    for (const DuelRecord::Undo& u : undo) {
        out += RecordLine("undo").Int(u.player).Int(u.p1before).Int(u.p2before).Text(u.change).Done();
    }
    return out;
}

std::string WriteDuelRecord(const DuelRecord& d) { return WriteDuelRecord(d, WriteLogLines(d.rows, d.undo)); }

std::string WriteDuelRecord(const DuelRecord& d, const std::string& logLines) {
    std::string out = std::string(kHeader) + "\n";
    out += RecordLine("life").Int(d.p1lp).Int(d.p2lp).Done();
    out += RecordLine("calc").Int(d.cal1).Int(d.cal2).Done();
    out += RecordLine("logno").Int(d.logno).Done();
    out += logLines;
    out += RecordLine("turn")
               .Int(d.turn)
               .Int(d.phase)
               .Text(d.turnText)
               .Flag(d.turnIcon)
               .Flag(d.mark1)
               .Flag(d.mark2)
               .Flag(d.phase1)
               .Flag(d.phase2)
               .Done();
    RecordLine timers("timers");
    for (bool k : d.kinds) timers.Flag(k);
    for (bool g : d.groups) timers.Flag(g);
    timers.Flag(d.running).Text(d.startText);
    out += timers.Done();
    // What a running clock changes, on a line of its own.
    RecordLine clocks("clocks");
    for (float v : d.timers) clocks.Float(v);
    for (const std::string& t : d.timerTexts) clocks.Text(t);
    clocks.Int(d.warned);
    out += clocks.Done();
    out += RecordLine("marks").Int(d.marks1).Int(d.marks2).Done();
    RecordLine counters("counters");
    counters.Int(d.bank1).Int(d.bank2);
    for (std::int32_t c : d.counts) counters.Int(c);
    out += counters.Done();
    out += "end\n";
    return out;
}

namespace {
std::string WithoutClocks(const std::string& text) {
    const std::size_t at = text.find("\nclocks\t");
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at + 1);
    return text.substr(0, at) + (end == std::string::npos ? std::string() : text.substr(end));
}
}  // namespace

bool SameApartFromClocks(const std::string& a, const std::string& b) { return WithoutClocks(a) == WithoutClocks(b); }

bool ReadDuelRecord(const std::string& text, DuelRecord* out) {
    std::vector<std::string> lines;
    if (!SplitLines(text, &lines)) return false;
    if (lines.size() < 2 || lines.front() != kHeader || lines.back() != "end") return false;

    DuelRecord d;
    std::map<std::string, int> seen;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> f = SplitFields(lines[i]);
        const std::string& name = f[0];
        RecordFields in(f);
        if (name == "row") {
            DuelRecord::Row r;
            r.logno = in.Text();
            r.p1lp = in.Text();
            r.p1in = in.Text();
            r.p2lp = in.Text();
            r.p2in = in.Text();
            d.rows.push_back(std::move(r));
        } else if (name == "undo") {
            DuelRecord::Undo u;
            u.player = in.Int(1, 2);
            u.p1before = in.Int(0, kMaxLife);
            u.p2before = in.Int(0, kMaxLife);
            u.change = in.Text();
            d.undo.push_back(std::move(u));
        } else {
            if (++seen[name] > 1) return false;
            if (name == "life") {
                d.p1lp = in.Int(0, kMaxLife);
                d.p2lp = in.Int(0, kMaxLife);
            } else if (name == "calc") {
                d.cal1 = in.Int(-kMaxLife, kMaxLife);
                d.cal2 = in.Int(-kMaxLife, kMaxLife);
            } else if (name == "logno") {
                d.logno = in.Int(0, kIntMax);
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
                d.bank1 = in.Int(0, 2);
                d.bank2 = in.Int(3, 5);
                for (std::int32_t& c : d.counts) c = in.Int(kIntMin, kIntMax);
            } else {
                return false;
            }
        }
        if (!in.ok()) return false;
    }
    for (const char* required : {"life", "calc", "logno", "turn", "timers", "clocks", "marks", "counters"}) {
        if (seen[required] != 1) return false;
    }
    *out = std::move(d);
    return true;
}

}  // namespace duelboard
