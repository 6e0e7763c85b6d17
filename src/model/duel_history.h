#pragma once
// The record of finished duels: one summary per duel that had at least one
// change, kept in the store's record space apart from the settings keys and
// the duel in progress. Each duel is its own record, written once as the duel
// ends, and an index record lists them oldest first; the list holds the
// latest kHistoryLimit duels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duelboard {

class PrefStore;
struct Duel;

inline constexpr std::size_t kHistoryLimit = 1000;
// The index record, and the prefix of each duel's own record.
inline constexpr std::string_view kHistoryIndexName = "HistoryIndex";
inline constexpr std::string_view kHistoryDuelPrefix = "HistoryDuel";

struct DuelSummary {
    // One row of the duel's log: its time (milliseconds since the duel
    // began), its number, both totals after it and the acting player's change.
    struct Row {
        std::int64_t atMs = 0;
        std::string no, p1lp, p1in, p2lp, p2in;
        friend bool operator==(const Row&, const Row&) = default;
    };

    std::int64_t startUnixMs = 0;  // wall clock at the duel's start
    std::int64_t lengthMs = 0;     // how long the duel ran
    std::string name1, name2;      // as the board showed them
    std::int32_t winner = 0;       // 1, 2, or 0 for none
    std::int32_t startLP = 8000;
    std::int32_t final1 = 8000, final2 = 8000;
    std::int32_t turns = 0;
    std::int32_t marks1 = 0, marks2 = 0;
    std::vector<Row> log;

    std::int64_t EndUnixMs() const { return startUnixMs + lengthMs; }
    friend bool operator==(const DuelSummary&, const DuelSummary&) = default;
};

// The summary as its record text, and back. Reading refuses (false, `out`
// untouched) a text of another version, cut short or with a value out of range.
std::string WriteDuelSummary(const DuelSummary& duel);
bool ReadDuelSummary(std::string_view text, DuelSummary* out);

// The duel as it ends, for the history: its time line, totals, turn, marks
// and log, under the names the board shows and the start it began at.
DuelSummary SummaryOf(const Duel& duel, const std::string& name1, const std::string& name2, std::int32_t startLP);

// The largest loss of life points in one row of the log, by either player.
std::int32_t LargestHit(const DuelSummary& duel);

// The kept duels in the store.
class DuelHistory {
public:
    explicit DuelHistory(PrefStore& store) : store_(store) {}

    // Keeps a finished duel: its own record first, then the index naming it,
    // so a crash between the two leaves the list as it was. The oldest duel
    // past the limit leaves the index and its record is cleared.
    void Add(const DuelSummary& duel);
    std::size_t Count();
    // Newest first; records that cannot be read are skipped.
    std::vector<DuelSummary> NewestFirst();
    // The i-th newest (from 0); false when there is none or it cannot be read.
    bool Newest(std::size_t i, DuelSummary* out);
    void Clear();

private:
    std::vector<std::uint64_t> Index();
    void WriteIndex(const std::vector<std::uint64_t>& ids);
    PrefStore& store_;
};

// Wins and losses of one name across the kept duels.
struct NameTally {
    std::string name;
    std::int32_t wins = 0, losses = 0;
    friend bool operator==(const NameTally&, const NameTally&) = default;
};
// In the order names first appear in `duels`; duels without a winner count
// for nobody.
std::vector<NameTally> TallyByName(const std::vector<DuelSummary>& duels);

// A date and time as "YYYY-MM-DD HH:MM", `offsetMinutes` east of UTC.
std::string DateTimeText(std::int64_t unixMs, std::int32_t offsetMinutes);
// A moment as ISO 8601 in UTC: "YYYY-MM-DDTHH:MM:SSZ".
std::string IsoUtcText(std::int64_t unixMs);
// "M:SS", or "H:MM:SS" from an hour on.
std::string LengthText(std::int64_t ms);
// The local clock's offset from UTC at that moment, in minutes.
std::int32_t LocalOffsetMinutes(std::int64_t unixMs);
// Milliseconds since 1970 by the wall clock.
std::int64_t NowUnixMs();

}  // namespace duelboard
