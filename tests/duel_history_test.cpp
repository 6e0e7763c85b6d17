// The kept duels as data: their record text, the bounded list in the store,
// the CSV and plain-text exports and the chart's steps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/duel.h"
#include "model/duel_history.h"
#include "model/history_export.h"
#include "platform/pref_store.h"

namespace duelboard {
namespace {

// A short duel: Bob takes 3000, gains 500, Alice halves him and he falls.
DuelSummary FixtureDuel() {
    DuelSummary d;
    d.startUnixMs = 1767225600000;  // 2026-01-01T00:00:00Z
    d.lengthMs = 754321;
    d.name1 = "Alice";
    d.name2 = "Bob";
    d.winner = 1;
    d.final1 = 8000;
    d.final2 = 0;
    d.turns = 5;
    d.marks1 = 1;
    d.log = {{12500, "1", "8000", "", "5000", "-3000"},
             {61000, "2", "8000", "", "5500", "+500"},
             {300250, "3", "8000", "", "2750",
              "(\xC3\xB7"
              "2)2750"},
             {750000, "4", "8000", "", "0", "-2750"}};
    return d;
}

// Names that a naive format would break: quotes, commas, a newline and a
// tab, Chinese and Japanese, emoji (four-byte UTF-8).
const char* const kHardNames[] = {"Ann \"The Wall\", Jr.", "\xE7\x8E\xA9\xE5\xAE\xB6\xE7\x94\xB2",
                                  "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \xF0\x9F\x90\x89", "a\tb\nc\\d",
                                  "\xF0\x9F\x8E\xB2,\xF0\x9F\x83\x8F"};

// Reads RFC 4180 text back into rows of fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.emplace_back(1);
            ++i;
        } else {
            rows.back().back() += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

TEST(DuelHistoryRecord, ReadsBackExactlyWhatWasWrittenWhateverTheNames) {
    for (const char* one : kHardNames) {
        DuelSummary d = FixtureDuel();
        d.name1 = one;
        d.name2 = kHardNames[0];
        d.log[0].p2in = one;
        DuelSummary back;
        ASSERT_TRUE(ReadDuelSummary(WriteDuelSummary(d), &back)) << one;
        EXPECT_EQ(back, d) << one;
    }
}

TEST(DuelHistoryRecord, RefusesDamagedRecordsWhole) {
    const std::string good = WriteDuelSummary(FixtureDuel());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),                // cut short
        replaced("history 1", "history 2"),             // another version
        replaced("result\t1", "result\t3"),             // no such winner
        replaced("\t0\t5\t1\t0", "\t-1\t5\t1\t0"),      // a total below 0
        replaced("names\tAlice\tBob", "names\tAlice"),  // a field missing
        replaced("row\t12500", "row\tsoon"),            // a time that is no number
        replaced("time\t", "row\t"),                    // lines out of order
        replaced("Alice", "Al\\ice"),                   // a stray escape
    };
    for (const std::string& text : cases) {
        DuelSummary out;
        out.name1 = "untouched";
        EXPECT_FALSE(ReadDuelSummary(text, &out)) << text;
        EXPECT_EQ(out.name1, "untouched");
    }
}

TEST(DuelHistoryStore, KeepsTheLatestThousandNewestFirst) {
    auto store = MakeMemoryStore();
    DuelHistory history(*store);
    for (int i = 1; i <= 1001; ++i) {
        DuelSummary d = FixtureDuel();
        d.turns = i;
        history.Add(d);
    }
    EXPECT_EQ(history.Count(), kHistoryLimit);
    DuelSummary newest, oldest;
    ASSERT_TRUE(history.Newest(0, &newest));
    ASSERT_TRUE(history.Newest(999, &oldest));
    EXPECT_EQ(newest.turns, 1001);
    EXPECT_EQ(oldest.turns, 2);  // the first duel dropped out
    EXPECT_FALSE(history.Newest(1000, &oldest));
    // Its own record is gone from the store too, not only from the list.
    EXPECT_EQ(store->GetRecord(std::string(kHistoryDuelPrefix) + "1"), "");
    EXPECT_NE(store->GetRecord(std::string(kHistoryDuelPrefix) + "2"), "");
    // The list never reaches past the limit, and the settings keys are untouched.
    EXPECT_EQ(history.NewestFirst().size(), kHistoryLimit);
    EXPECT_EQ(store->GetString("P1Name"), "");

    history.Clear();
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_EQ(store->GetRecord(std::string(kHistoryDuelPrefix) + "1001"), "");
}

TEST(DuelHistoryStore, SkipsARecordThatCannotBeRead) {
    auto store = MakeMemoryStore();
    DuelHistory history(*store);
    history.Add(FixtureDuel());
    history.Add(FixtureDuel());
    store->SetRecord(std::string(kHistoryDuelPrefix) + "1", "duelboard history 1\ntime\t");
    EXPECT_EQ(history.NewestFirst().size(), 1u);
}

TEST(HistoryCsv, MatchesTheFixtureFile) {
    std::ifstream in(std::string(DUELBOARD_TEST_DIR) + "/history/fixture_duel.csv", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream expected;
    expected << in.rdbuf();
    DuelSummary second = FixtureDuel();
    second.name1 = kHardNames[0];
    second.name2 = kHardNames[2];
    second.winner = 0;
    second.log.resize(1);
    EXPECT_EQ(HistoryCsv({FixtureDuel(), second}), expected.str());
}

TEST(HistoryCsv, NamesComeBackThroughAQuotingReader) {
    for (const char* name : kHardNames) {
        DuelSummary d = FixtureDuel();
        d.name1 = name;
        d.name2 = name;
        const auto rows = ParseCsv(HistoryCsv({d}));
        ASSERT_EQ(rows.size(), 1 + d.log.size()) << name;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), rows[0].size()) << name;
            EXPECT_EQ(rows[r][4], name);
            EXPECT_EQ(rows[r][5], name);
        }
    }
}

TEST(HistoryChart, StepsAtEveryChangeFromTheStartToTheEnd) {
    const DuelSummary d = FixtureDuel();
    const std::vector<LifePoint> steps = LifeSteps(d);
    const std::vector<LifePoint> expected = {{0, 8000, 8000},      {12500, 8000, 5000}, {61000, 8000, 5500},
                                             {300250, 8000, 2750}, {750000, 8000, 0},   {754321, 8000, 0}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(LargestHit(d), 3000);

    const std::vector<ChartBar> bars = ChartBars(steps, 1000, 400, 4);
    // Player 1 never moves: one run per step. Player 2 also jumps four times.
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const ChartBar& b) { return b.player == 1; }), 5);
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const ChartBar& b) { return b.player == 2; }), 9);
    for (const ChartBar& b : bars) {
        EXPECT_GE(b.x, -2.0f);
        EXPECT_LE(b.x + b.w, 1002.0f);
        EXPECT_GE(b.y, -2.0f);
        EXPECT_LE(b.y + b.h, 402.0f);
    }
    // The first fall of player 2 reaches from 8000 down to 5000 at 12.5 s.
    const auto fall =
        std::find_if(bars.begin(), bars.end(), [](const ChartBar& b) { return b.player == 2 && b.h > 4; });
    ASSERT_NE(fall, bars.end());
    EXPECT_NEAR(fall->x + 2, 12500.0f / 754321 * 1000, 0.01);
    EXPECT_NEAR(fall->h - 4, 150.0f, 0.01);
}

TEST(HistoryTally, CountsWinsAndLossesPerName) {
    DuelSummary a = FixtureDuel(), b = FixtureDuel(), draw = FixtureDuel();
    b.name1 = "Bob";
    b.name2 = "Cy";
    b.winner = 2;
    draw.winner = 0;
    const std::vector<NameTally> expected = {{"Alice", 1, 0}, {"Bob", 0, 2}, {"Cy", 1, 0}};
    EXPECT_EQ(TallyByName({a, b, draw}), expected);
}

// A duel of the model as the history keeps it: each row at its time on the
// duel's own time line, the undo row as the log shows it, the winner by the
// totals, and a start other than 8000.
TEST(DuelHistorySummary, TakesTheDuelModelsRowsTimesAndResult) {
    Duel duel;
    duel.RestartLife(4000);
    duel.BeginTimeline(1767225600000);
    for (int i = 0; i < 30; ++i) duel.AdvanceTimeline(1.0f / 60);  // half a second, no drift
    duel.Change(2, 1000, kDamage, 3000);
    duel.AdvanceTimeline(0.25f);
    duel.Undo();
    duel.AdvanceTimeline(1.5f);
    duel.Change(2, -500, kQuick, -4500);
    duel.turn.number = 3;
    duel.marks = {1, 0};
    const DuelSummary d = SummaryOf(duel, "Alice", "Bob", 4000);
    EXPECT_EQ(d.startUnixMs, 1767225600000);
    EXPECT_EQ(d.lengthMs, 2250);
    EXPECT_EQ(d.winner, 1);
    EXPECT_EQ(d.final1, 4000);
    EXPECT_EQ(d.final2, 0);  // the ledger's clamp
    EXPECT_EQ(d.turns, 3);
    EXPECT_EQ(d.marks1, 1);
    const std::vector<DuelSummary::Row> log = {{500, "1", "4000", "", "1000", "-3000"},
                                               {750, "2", "4000", "", "4000", "\xE2\x86\xB6 -3000"},
                                               {2250, "3", "4000", "", "0", "-4500"}};
    EXPECT_EQ(d.log, log);
    EXPECT_EQ(LargestHit(d), 4000);
    // Both at 0 is no win; a start out of range is clamped as any total.
    duel.life = {0, 0};
    EXPECT_EQ(duel.Winner(), 0);
    duel.RestartLife(2000000);
    EXPECT_EQ(duel.life[0], 999999);
}

TEST(HistoryTimes, CalendarTextsAcrossDatesAndOffsets) {
    EXPECT_EQ(IsoUtcText(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(IsoUtcText(951782400000), "2000-02-29T00:00:00Z");
    EXPECT_EQ(IsoUtcText(1767225599999), "2025-12-31T23:59:59Z");
    EXPECT_EQ(DateTimeText(1767225600000, 9 * 60), "2026-01-01 09:00");
    EXPECT_EQ(DateTimeText(1767225600000, -90), "2025-12-31 22:30");
    EXPECT_EQ(LengthText(754321), "12:34");
    EXPECT_EQ(LengthText(3723000), "1:02:03");
}

}  // namespace
}  // namespace duelboard
