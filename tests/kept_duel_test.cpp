// The kept duel as records a change appends: what one change writes at any
// length of the log, a clean close that keeps the clocks to the last frame,
// records of the previous version, and the bounds of a kept record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "duel/log_pan.h"
#include "model/duel_record.h"
#include "model/kept_duel.h"

namespace duelboard::testing {
namespace {

// Counts what reaches the store it wraps: calls that write, and the bytes
// and rows they carry.
class CountingStore final : public PrefStore {
public:
    std::int32_t GetInt(std::string_view k, std::int32_t absent) override { return inner_->GetInt(k, absent); }
    float GetFloat(std::string_view k, float absent) override { return inner_->GetFloat(k, absent); }
    std::string GetString(std::string_view k) override { return inner_->GetString(k); }
    void SetInt(std::string_view k, std::int32_t v) override { inner_->SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { inner_->SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { inner_->SetString(k, v); }
    std::string GetRecord(std::string_view n) override { return inner_->GetRecord(n); }
    void SetRecord(std::string_view n, std::string_view v) override {
        ++writes;
        bytes += v.size();
        inner_->SetRecord(n, v);
    }
    std::vector<std::string> ReadRows(std::string_view list, std::size_t count) override {
        return inner_->ReadRows(list, count);
    }
    bool WriteRecord(std::string_view n, std::string_view v, const std::vector<RowEdit>& edits) override {
        ++writes;
        bytes += v.size();
        for (const RowEdit& e : edits) {
            rows += e.append.size();
            for (const std::string& r : e.append) bytes += r.size();
        }
        return inner_->WriteRecord(n, v, edits);
    }

    struct Tally {
        long writes, rows, bytes;
    };
    Tally Since(const Tally& before) const {
        return {writes - before.writes, rows - before.rows, bytes - before.bytes};
    }
    Tally Now() const { return {writes, rows, bytes}; }

    long writes = 0, rows = 0, bytes = 0;

private:
    std::unique_ptr<PrefStore> inner_ = MakeMemoryStore();
};

class KeptDuelTest : public AppTest {
protected:
    void SetUp() override {
        store = counting;
        Launch();
        Tick(1.5f);
    }
    void Change(const char* amount) {
        Label caption = Caption(amount);
        manager().InputP1MinusNumber(&caption);
        Tick(0.02f);
    }
    bool Offered() { return Named("ResumeBTool")->ActiveInHierarchy(); }

    std::shared_ptr<CountingStore> counting = std::make_shared<CountingStore>();
};

// A change writes one record of a few hundred bytes and its own row and
// undo step, whether the log holds 10 rows or 10,000: nothing is written
// again.
TEST_F(KeptDuelTest, AChangeWritesTheSameAtTenThousandRowsAsAtTen) {
    std::vector<CountingStore::Tally> perChange;
    for (int rows : {10, 10000}) {
        manager().ResetRestartAllB();
        Tick(0.02f);
        for (int i = 0; i < rows; ++i) {
            Label one = Caption("-1");
            manager().InputP1MinusNumber(&one);
        }
        Tick(0.02f);  // the log so far, written at once
        const CountingStore::Tally before = counting->Now();
        Change("-1");
        perChange.push_back(counting->Since(before));
    }
    for (const CountingStore::Tally& t : perChange) {
        EXPECT_EQ(t.writes, 1) << "one write a change";
        EXPECT_EQ(t.rows, 2) << "its log row and its undo step";
        EXPECT_LT(t.bytes, 1000);
    }
    // Only the digits of the row numbers and totals differ.
    EXPECT_NEAR(static_cast<double>(perChange[1].bytes), static_cast<double>(perChange[0].bytes), 16);

    // And the 10,000 rows come back whole.
    app->Restart();
    Tick(0.5f);
    Press("ResumeBTool");
    EXPECT_EQ(LogRows(), 10001u);
    EXPECT_EQ(Manager::logno, 10001);
}

// A clean close writes the running clock as it stands, so nothing comes
// back after it; only the throttled writes of a crash could.
TEST_F(KeptDuelTest, ACleanCloseKeepsTheClockToTheLastFrame) {
    manager().TimerMatchB();
    manager().TimerStartB();
    Tick(1.0f, 100);
    const float left = manager().timermatchtimer;
    const std::string shown = Text("TimerMatch1BText");
    app->Restart();
    Tick(0.02f);
    Press("ResumeBTool");
    EXPECT_EQ(manager().timermatchtimer, left);
    EXPECT_EQ(Text("TimerMatch1BText"), shown);
}

// An undo takes a step off the stack and a change puts another on: the
// store's steps follow, as a resume shows.
TEST_F(KeptDuelTest, UndoneStepsAndAResetLeaveNoStaleRowBehind) {
    Change("-100");
    Change("-200");
    manager().UndoB();
    Change("-300");  // a step in the place of the one taken back
    Tick(0.02f);
    app->Restart();
    Tick(0.02f);
    Press("ResumeBTool");
    EXPECT_EQ(Manager::p1lp, 7600);
    manager().UndoB();
    EXPECT_EQ(Manager::p1lp, 7900);
    const Object* undoRow = Named("LogParent")->Children().back();
    EXPECT_EQ(dynamic_cast<LogPan*>(undoRow->FindBehaviour(LogPan::kClassName))->logp1in->Text(), "\xE2\x86\xB6 -300")
        << "the step on top is the 300's";
    manager().UndoB();
    EXPECT_EQ(Manager::p1lp, 8000);

    // A reset and a new change in the same frame: the new row, not the old ones.
    Tick(0.02f);
    manager().ResetRestartAllB();
    Label caption = Caption("-50");
    manager().InputP1MinusNumber(&caption);
    Tick(0.02f);
    app->Restart();
    Tick(0.02f);
    Press("ResumeBTool");
    EXPECT_EQ(Named("LogParent")->Children().size(), 1u);
    EXPECT_EQ(Manager::p1lp, 7950);
}

// A store of the previous version holds the whole duel in one record: it is
// offered and put back, and its rows then move to lists of their own.
TEST_F(KeptDuelTest, ARecordOfThePreviousVersionStillResumes) {
    DuelRecord old;
    old.p1lp = 7000;
    old.logno = 2;
    old.rows = {{"1", "7500", "-500", "8000", ""}, {"2", "7000", "-500", "8000", ""}};
    old.undo = {{1, 8000, 8000, "-500"}, {1, 7500, 8000, "-500"}};
    counting->SetRecord(kDuelRecordName, WriteDuelRecord(old));
    app->Restart();
    Tick(0.02f);
    ASSERT_TRUE(Offered());
    Press("ResumeBTool");
    Tick(0.02f);
    EXPECT_EQ(Manager::p1lp, 7000);
    EXPECT_EQ(Named("LogParent")->Children().size(), 2u);
    EXPECT_EQ(counting->GetRecord(kDuelRecordName).rfind("duelboard duel 2\n", 0), 0u);
    EXPECT_EQ(counting->ReadRows(kDuelLogList, 9).size(), 2u);
    app->Restart();
    Tick(0.02f);
    Press("ResumeBTool");
    manager().UndoB();
    EXPECT_EQ(Manager::p1lp, 7500);
}

// Records at each bound are read; one past it is set aside whole before a
// board is built from it.
TEST(KeptDuelBounds, AtEachBoundItReadsAndPastItIsDamaged) {
    const auto headWith = [](const DuelRecord& d, std::size_t rows, std::size_t undo) {
        return WriteDuelHead(d, rows, undo);
    };
    const std::string longest(kMaxKeptText, 'x');
    struct Case {
        const char* name;
        bool reads;
        std::function<std::string(PrefStore&)> make;  // gives the record, filling the lists
    };
    const auto withRows = [&](std::size_t rows, std::size_t undo, std::int32_t logno) {
        return [=](PrefStore& store) {
            DuelRecord d;
            d.logno = logno;
            PrefStore::RowEdit log{kDuelLogList, 0, {}}, steps{kDuelUndoList, 0, {}};
            for (std::size_t i = 0; i < rows; ++i) log.append.push_back(WriteLogRow({"1", "8000", "-1", "8000", ""}));
            for (std::size_t i = 0; i < undo; ++i) steps.append.push_back(WriteUndoStep({1, 8000, 8000, "-1"}));
            store.WriteRecord("unused", "", {log, steps});
            return headWith(d, rows, undo);
        };
    };
    const auto field = [&](auto set) {
        return [=](PrefStore&) {
            DuelRecord d;
            set(d);
            return headWith(d, 0, 0);
        };
    };
    const Case cases[] = {
        {"rows at the bound", true, withRows(kMaxKeptRows, kMaxKeptRows, kMaxKeptRows)},
        {"a row past it", false, withRows(kMaxKeptRows + 1, 0, kMaxKeptRows + 1)},
        {"a step past it", false, withRows(1, kMaxKeptRows + 1, 1)},
        {"a log number above its rows", false, withRows(2, 0, 5)},
        {"a log number below its rows", false, withRows(5, 0, 2)},
        {"rows missing from the list", false,
         [&](PrefStore&) {
             DuelRecord d;
             d.logno = 3;
             return headWith(d, 3, 0);
         }},
        {"the longest text", true, field([&](DuelRecord& d) { d.turnText = longest; })},
        {"a text too long", false, field([&](DuelRecord& d) { d.startText = longest + "x"; })},
        {"a clock at the bound", true, field([](DuelRecord& d) { d.timers[0] = -kMaxKeptClock; })},
        {"a clock past it", false, field([](DuelRecord& d) { d.timers[2] = 3.4e38f; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = MakeMemoryStore();
        const std::string record = c.make(*store);
        DuelRecord d;
        bool inLists = false;
        EXPECT_EQ(ReadKeptDuel(*store, record, &d, &inLists), c.reads ? KeptDuel::Duel : KeptDuel::Damaged);
    }

    // A row of the list past a text bound spoils the duel too.
    auto store = MakeMemoryStore();
    DuelRecord d;
    d.logno = 1;
    store->WriteRecord("unused", "", {{kDuelLogList, 0, {WriteLogRow({longest + "x", "", "", "", ""})}}});
    bool inLists = false;
    EXPECT_EQ(ReadKeptDuel(*store, WriteDuelHead(d, 1, 0), &d, &inLists), KeptDuel::Damaged);
}

// A record past a bound in the store is set aside at the start, as a damaged
// one is, and the board starts fresh.
TEST_F(KeptDuelTest, ARecordPastABoundIsSetAsideAtTheStart) {
    DuelRecord d;
    d.logno = 5;
    const std::string record = WriteDuelHead(d, 2, 0);  // five rows numbered, two kept
    counting->WriteRecord(
        kDuelRecordName, record,
        {{kDuelLogList, 0, {WriteLogRow({"1", "", "", "", ""}), WriteLogRow({"2", "", "", "", ""})}}});
    app->Restart();
    Tick(0.02f);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(counting->GetRecord(kDuelSetAsideName), record);
    EXPECT_EQ(counting->GetRecord(kDuelRecordName), "");
}

}  // namespace
}  // namespace duelboard::testing
