/*
 * Turns a finished duel into a summary, writes it as lines of text and keeps it in the store under
 * a numbered record. SummaryOf copies the duel, DuelHistory::Add stores the text and names its id
 * in the index, and the readers go from the index to the records and parse each one again. The
 * index is the one list of what is kept, so the order in which it and the records are written
 * matters. The rest works on summaries or on times: tallies, the largest loss, and dates counted
 * in days by integer arithmetic.
 */
#include "model/duel_history.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "model/duel.h"
#include "model/record_lines.h"
#include "platform/pref_store.h"
#include "platform/services.h"

namespace duelboard {

namespace {

// The first line of every record; ReadDuelSummary refuses a text that starts with anything else,
// so changing it makes the records already kept unreadable.
constexpr const char* kHeader = "duelboard history 1";
constexpr std::int64_t kMaxLife = 999999;
constexpr std::int64_t kIntMax = 2147483647LL;
// Times within the years 1970 to 9999, lengths within a thousand days: a
// value past either is a damaged record.
constexpr std::int64_t kLatestMs = 253402300799999LL;
// The same length at which Duel::AdvanceTimeline caps elapsedMs; were this smaller, a very long
// duel would be written but refused on reading.
constexpr std::int64_t kLongestMs = 1000LL * 24 * 3600 * 1000;

std::string DuelRecordName(std::uint64_t id) {
    return std::string(kHistoryDuelPrefix) + IntText(static_cast<std::int64_t>(id));
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t* y, int* m, int* d) {
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of its year and needs
    // no case of its own. Day 0 of 1970 becomes 719468: era 4, day 135080 of it, year 369, day
    // 306, which is month 10 from March, so 1970-01-01.
    z += 719468;
    // An era is 400 years, 146097 days; the subtraction makes the truncating division round down
    // for negative days.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and every five from there take 153 days; January and February
    // come out as 10 and 11 and belong to the next civil year.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<std::int64_t>(yoe) + era * 400 + (*m <= 2 ? 1 : 0);
}

// A civil date to days since 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The inverse of CivilFromDays, with the same year starting in March: January and February
    // count to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds down where plain division goes toward zero: -1 over 60000 gives -1, not 0, so a moment
// before 1970 falls in the minute and day that hold it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

// The order of lines and of the fields in them is the format: ReadDuelSummary takes them by
// position, so both must change together.
std::string WriteDuelSummary(const DuelSummary& d) {
    std::string out = std::string(kHeader) + "\n";
    out += RecordLine("time").Int(d.startUnixMs).Int(d.lengthMs).Done();
    out += RecordLine("names").Text(d.name1).Text(d.name2).Done();
    out += RecordLine("result")
               .Int(d.winner)
               .Int(d.startLP)
               .Int(d.final1)
               .Int(d.final2)
               .Int(d.turns)
               .Int(d.marks1)
               .Int(d.marks2)
               .Done();
    for (const DuelSummary::Row& r : d.log) {
        out += RecordLine("row").Int(r.atMs).Text(r.no).Text(r.p1lp).Text(r.p1in).Text(r.p2lp).Text(r.p2in).Done();
    }
    // The closing line lets the reader tell a whole text from one cut off between two rows.
    out += "end\n";
    return out;
}

bool ReadDuelSummary(std::string_view text, DuelSummary* out) {
    std::vector<std::string> lines;
    if (!SplitLines(text, &lines)) return false;
    // Header, time, names, result and end make five lines, so a duel with an empty log still
    // passes.
    if (lines.size() < 5 || lines.front() != kHeader || lines.back() != "end") return false;
    DuelSummary d;
    const char* order[] = {"time", "names", "result"};
    // Leaves out the header and the end line, both checked above.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> f = SplitFields(lines[i]);
        RecordFields in(f);
        // The three lines of the duel itself come first, in order, then rows.
        const std::string expected = i <= 3 ? order[i - 1] : "row";
        if (f[0] != expected) return false;
        if (expected == "time") {
            d.startUnixMs = in.Int64(0, kLatestMs);
            d.lengthMs = in.Int64(0, kLongestMs);
        } else if (expected == "names") {
            d.name1 = in.Text();
            d.name2 = in.Text();
        } else if (expected == "result") {
            d.winner = in.Int(0, 2);
            // A start must be at least 1, while the final totals may be 0.
            d.startLP = in.Int(1, kMaxLife);
            d.final1 = in.Int(0, kMaxLife);
            d.final2 = in.Int(0, kMaxLife);
            d.turns = in.Int(0, kIntMax);
            d.marks1 = in.Int(0, 5);
            d.marks2 = in.Int(0, 5);
        } else {
            DuelSummary::Row r;
            r.atMs = in.Int64(0, kLongestMs);
            r.no = in.Text();
            r.p1lp = in.Text();
            r.p1in = in.Text();
            r.p2lp = in.Text();
            r.p2in = in.Text();
            d.log.push_back(std::move(r));
        }
        // One check covers all fields of the line. Everything so far went into the local d, so
        // leaving here keeps the caller's summary as it was.
        if (!in.ok()) return false;
    }
    *out = std::move(d);
    return true;
}

// The start is passed in because the duel keeps only its present totals.
DuelSummary SummaryOf(const Duel& duel, const std::string& name1, const std::string& name2, std::int32_t startLP) {
    DuelSummary d;
    d.startUnixMs = duel.startUnixMs;
    d.lengthMs = duel.elapsedMs;
    d.name1 = name1;
    d.name2 = name2;
    d.winner = duel.Winner();
    d.startLP = startLP;
    d.final1 = duel.life[0];
    d.final2 = duel.life[1];
    d.turns = duel.turn.number;
    d.marks1 = duel.marks[0];
    d.marks2 = duel.marks[1];
    for (const LogEntry& e : duel.log) {
        const std::string change = ChangeCellText(e);
        // The change goes into the acting player's column and the other stays empty, which is how
        // a row tells who made it.
        d.log.push_back({e.atMs, IntText(e.number), IntText(e.p1), e.player == 1 ? change : std::string(),
                         IntText(e.p2), e.player == 2 ? change : std::string()});
    }
    return d;
}

// Losses are differences between successive rows, so the start total must be right for the first
// one: 8000, 7500, 5000 gives 2500. Gains come out negative and never pass the initial 0.
std::int32_t LargestHit(const DuelSummary& duel) {
    std::int64_t before1 = duel.startLP, before2 = duel.startLP, largest = 0;
    for (const DuelSummary::Row& r : duel.log) {
        std::int64_t now1 = before1, now2 = before2;
        // A row whose total cannot be read leaves the total where it was.
        ParseInt(r.p1lp, &now1);
        ParseInt(r.p2lp, &now2);
        largest = std::max({largest, before1 - now1, before2 - now2});
        before1 = now1;
        before2 = now2;
    }
    // Row totals are text that ReadDuelSummary does not check for range, so the cap comes before
    // the narrowing.
    return static_cast<std::int32_t>(std::min<std::int64_t>(largest, kMaxLife));
}

// One id to a line, oldest first. Lines that are no number or are negative are skipped, and a last
// line without its newline still counts.
std::vector<std::uint64_t> DuelHistory::Index() {
    std::vector<std::uint64_t> ids;
    const std::string text = store_.GetRecord(kHistoryIndexName);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::int64_t id = 0;
        if (ParseInt(text.substr(start, nl - start), &id) && id >= 0) ids.push_back(static_cast<std::uint64_t>(id));
        start = nl + 1;
    }
    return ids;
}

void DuelHistory::WriteIndex(const std::vector<std::uint64_t>& ids) {
    std::string text;
    for (std::uint64_t id : ids) text += IntText(static_cast<std::int64_t>(id)) + "\n";
    store_.SetRecord(kHistoryIndexName, text);
}

void DuelHistory::Add(const DuelSummary& duel) {
    std::vector<std::uint64_t> ids = Index();
    // One past the largest id, not the count plus one: with ids 2 to 1001 kept, the count would
    // give 1001 again and overwrite the newest duel.
    const std::uint64_t id = ids.empty() ? 1 : *std::max_element(ids.begin(), ids.end()) + 1;
    store_.SetRecord(DuelRecordName(id), WriteDuelSummary(duel));
    ids.push_back(id);
    std::vector<std::uint64_t> dropped;
    if (ids.size() > kHistoryLimit) {
        // Normally one, but an index that is longer than the limit is cut down in a single pass.
        const auto excess = static_cast<std::ptrdiff_t>(ids.size() - kHistoryLimit);
        dropped.assign(ids.begin(), ids.begin() + excess);
        ids.erase(ids.begin(), ids.begin() + excess);
    }
    WriteIndex(ids);
    // Only once the index no longer names them.
    for (std::uint64_t old : dropped) store_.SetRecord(DuelRecordName(old), "");
}

// Counts ids in the index without opening the records, so it can exceed the size of NewestFirst
// when some cannot be read.
std::size_t DuelHistory::Count() { return Index().size(); }

std::vector<DuelSummary> DuelHistory::NewestFirst() {
    std::vector<DuelSummary> out;
    const std::vector<std::uint64_t> ids = Index();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        DuelSummary d;
        if (ReadDuelSummary(store_.GetRecord(DuelRecordName(*it)), &d)) out.push_back(std::move(d));
    }
    return out;
}

bool DuelHistory::Newest(std::size_t i, DuelSummary* out) {
    const std::vector<std::uint64_t> ids = Index();
    // Also keeps the unsigned subtraction below from wrapping. An unreadable record gives false
    // here; the next older one does not take its place.
    if (i >= ids.size()) return false;
    return ReadDuelSummary(store_.GetRecord(DuelRecordName(ids[ids.size() - 1 - i])), out);
}

// The ids are read before the index is emptied, as nothing else names the records. Emptying it
// first means a stop halfway leaves no entry pointing at a cleared record.
void DuelHistory::Clear() {
    const std::vector<std::uint64_t> ids = Index();
    store_.SetRecord(kHistoryIndexName, "");
    for (std::uint64_t id : ids) store_.SetRecord(DuelRecordName(id), "");
}

std::vector<NameTally> TallyByName(const std::vector<DuelSummary>& duels) {
    std::vector<NameTally> out;
    // Finds or adds the tally of a name. The reference holds only until the next call, since a
    // push_back can move the elements, so each use below finishes with it at once.
    auto entry = [&out](const std::string& name) -> NameTally& {
        for (NameTally& t : out) {
            if (t.name == name) return t;
        }
        out.push_back({name, 0, 0});
        return out.back();
    };
    for (const DuelSummary& d : duels) {
        // Called just to add both names, which fixes their order and lists a name even if it has
        // no win or loss.
        entry(d.name1);
        entry(d.name2);
        // A duel of one name against itself says nothing of it.
        if (d.name1 == d.name2) continue;
        if (d.winner == 1) {
            ++entry(d.name1).wins;
            ++entry(d.name2).losses;
        } else if (d.winner == 2) {
            ++entry(d.name2).wins;
            ++entry(d.name1).losses;
        }
    }
    return out;
}

std::string DateTimeText(std::int64_t unixMs, std::int32_t offsetMinutes) {
    // The offset is added before the split into days, so it can move the date: 0 ms at -60 minutes
    // is day -1, minute 1380, which reads "1969-12-31 23:00".
    const std::int64_t minutes = FloorDiv(unixMs, 60000) + offsetMinutes;
    const std::int64_t days = FloorDiv(minutes, 1440);
    const std::int64_t inDay = minutes - days * 1440;
    std::int64_t y = 0;
    int m = 0, d = 0;
    CivilFromDays(days, &y, &m, &d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<int>(inDay / 60), static_cast<int>(inDay % 60));
    return buf;
}

std::string IsoUtcText(std::int64_t unixMs) {
    // Parts of a second are dropped downward.
    const std::int64_t seconds = FloorDiv(unixMs, 1000);
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t inDay = seconds - days * 86400;
    std::int64_t y = 0;
    int m = 0, d = 0;
    CivilFromDays(days, &y, &m, &d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return buf;
}

std::string LengthText(std::int64_t ms) {
    // A negative length reads "0:00"; 3725000 ms is 3725 s and reads "1:02:05".
    const std::int64_t s = std::max<std::int64_t>(ms, 0) / 1000;
    char buf[48];
    if (s >= 3600) {
        std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(s / 3600),
                      static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    } else {
        std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(s / 60), static_cast<int>(s % 60));
    }
    return buf;
}

std::int32_t LocalOffsetMinutes(std::int64_t unixMs) {
    const auto t = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    // The local broken-down time read as if it were UTC, less the moment.
    const std::int64_t asUtc = DaysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday) * 86400 +
                               std::int64_t{local.tm_hour} * 3600 + std::int64_t{local.tm_min} * 60 + local.tm_sec;
    // Two hours east of UTC the difference is 7200 s, giving 120. The result is held within a day
    // either way.
    const std::int64_t diff = FloorDiv(asUtc - static_cast<std::int64_t>(t), 60);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(diff, -1440, 1440));
}

std::int64_t NowUnixMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // A clock set before 1970 gives 0, the lowest start time that ReadDuelSummary accepts.
    return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace duelboard
