// The rows of records' lists in every store: appended, cut back and read in
// order, apart from the records; in the file store one transaction with the
// record, through a reopen, and added to a file from before them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/sqlite_store.h"
#include "platform/pref_store.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

using testing::TempDir;
using Rows = std::vector<std::string>;

enum class Kind { Memory, Sqlite };

class EveryStoresRows : public ::testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<PrefStore> Open() {
        if (GetParam() == Kind::Memory) {
            if (!memory_) memory_ = MakeMemoryStore();
            return ShareStore(memory_);
        }
        std::string notice;
        auto store = OpenSqliteStore(dir_.File("prefs.db"), &notice);
        EXPECT_EQ(notice, "");
        return store;
    }

    TempDir dir_;
    std::shared_ptr<PrefStore> memory_;
};

INSTANTIATE_TEST_SUITE_P(Stores, EveryStoresRows, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                             return p.param == Kind::Memory ? "Memory" : "Sqlite";
                         });

TEST_P(EveryStoresRows, AreAppendedCutBackAndReadInOrder) {
    {
        auto store = Open();
        ASSERT_TRUE(store->WriteRecord("Duel", "head 2", {{"Duel.log", 0, {"r0", "r1"}}, {"Duel.undo", 0, {"u0"}}}));
        ASSERT_TRUE(store->WriteRecord("Duel", "head 3", {{"Duel.log", 2, {"r2\twith\ttabs"}}, {"Duel.undo", 1, {}}}));
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetRecord("Duel"), "head 3");
        EXPECT_EQ(store->ReadRows("Duel.log", 3), (Rows{"r0", "r1", "r2\twith\ttabs"}));
        EXPECT_EQ(store->ReadRows("Duel.log", 2), (Rows{"r0", "r1"})) << "no more than asked";
        EXPECT_EQ(store->ReadRows("Duel.undo", 1), (Rows{"u0"}));
        EXPECT_EQ(store->ReadRows("Other", 5), Rows{});
        // An undo step taken back and another made; a reset of the log.
        ASSERT_TRUE(store->WriteRecord("Duel", "head 1", {{"Duel.log", 1, {"new"}}, {"Duel.undo", 0, {"v0"}}}));
    }
    auto store = Open();
    EXPECT_EQ(store->ReadRows("Duel.log", 2), (Rows{"r0", "new"}));
    EXPECT_EQ(store->ReadRows("Duel.undo", 1), (Rows{"v0"}));
    EXPECT_EQ(store->GetRecord("Duel.log"), "") << "lists live apart from the records";
}

// The record and its rows land together or not at all.
TEST(SqliteStoreRows, AWriteThatMeetsALockLeavesRecordAndRowsAsTheyWere) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::vector<std::string> reports;
    SqliteStoreSetup setup;
    setup.lockWaitMs = 50;
    setup.report = [&reports](const std::string& line) { reports.push_back(line); };
    auto store = OpenSqliteStore(path, nullptr, setup);
    ASSERT_TRUE(store->WriteRecord("Duel", "before", {{"Duel.log", 0, {"r0"}}}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->WriteRecord("Duel", "after", {{"Duel.log", 0, {"x0", "x1"}}}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"Duel\""), std::string::npos) << reports[0];
    auto reopened = OpenSqliteStore(path, nullptr);
    EXPECT_EQ(reopened->GetRecord("Duel"), "before");
    EXPECT_EQ(reopened->ReadRows("Duel.log", 2), (Rows{"r0"}));
}

// A store made before records had rows has no table for them: opened for
// writing it gets one, opened read-only it simply holds none.
TEST(SqliteStoreRows, AStoreFromBeforeRowsGetsTheirTable) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (space TEXT NOT NULL, name TEXT NOT NULL, value, "
                           "PRIMARY KEY (space, name)) WITHOUT ROWID; INSERT INTO prefs VALUES ('int', 'Language', 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string notice;
    auto store = OpenSqliteStore(path, &notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("Language", 0), 3);
    EXPECT_TRUE(store->WriteRecord("Duel", "head", {{"Duel.log", 0, {"r0"}}}));
    EXPECT_EQ(store->ReadRows("Duel.log", 1), (Rows{"r0"}));
}

}  // namespace
}  // namespace duelboard
