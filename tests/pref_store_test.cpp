/*
 * Tests the settings store in its two forms, one in memory and one in an SQLite file. The
 * EveryStore tests run the same checks on both, and on the file store once more after a reopen.
 * The rest covers the file store alone: its journal mode, locks held by others, files that are no
 * store, a read-only folder and places where no file can be made. The tests about trouble look at
 * three things: the notice or report, the values the store still gives, and what the folder holds
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "adapters/sqlite_store.h"
#include "platform/pref_store.h"
#include "read_only_folder.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// SQL run on the file by a connection of the test's own, as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it is freed with SQLite's own function, which accepts the
    // null left when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Sorted, since a directory is listed in no fixed order and the lists from before and after are
// compared whole.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------------------
// What every store must do. The file store is closed and reopened between
// writing and reading, so that its answers come from the file, not its cache.

enum class Kind { Memory, Sqlite };

class EveryStore : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        Open();
    }

    void Open() {
        // Closes the old store before the new one opens. Assigning alone would open the second
        // while the first still held the file.
        store_.reset();
        if (GetParam() == Kind::Memory) {
            store_ = MakeMemoryStore();
        } else {
            std::string notice;
            store_ = OpenSqliteStore(dir_.File("prefs.db"), &notice);
            EXPECT_EQ(notice, "");
        }
    }

    // Runs the checks on the store as written, then again after a reopen.
    template <typename Checks> void BeforeAndAfterReopen(Checks checks) {
        {
            SCOPED_TRACE("as written");
            checks(*store_);
        }
        // A memory store has nothing to come back from, so opening it again would only give an
        // empty one.
        if (GetParam() == Kind::Sqlite) {
            Open();
            SCOPED_TRACE("after reopen");
            checks(*store_);
        }
    }

    // Declared before store_ and so destroyed after it: the store is closed while its folder is
    // still there.
    TempDir dir_;
    std::unique_ptr<PrefStore> store_;
};

TEST_P(EveryStore, TypedSpacesAreSeparate) {
    store_->SetInt("Key", 7);
    store_->SetFloat("Key", 2.5f);
    store_->SetString("Key", "seven");
    // No value of another type stands under this name, so the float and text reads must give their
    // fallbacks, not a converted 3.
    store_->SetInt("OnlyInt", 3);
    BeforeAndAfterReopen([](PrefStore& store) {
        EXPECT_EQ(store.GetInt("Key", 0), 7);
        EXPECT_EQ(store.GetFloat("Key", 0), 2.5f);
        EXPECT_EQ(store.GetString("Key"), "seven");
        EXPECT_EQ(store.GetFloat("OnlyInt", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("OnlyInt"), "");
    });
}

TEST_P(EveryStore, RecordsLiveApartFromTheKeysAndComeBackWhole) {
    // Covers newlines, tabs, a two-byte UTF-8 character and a length beyond 4096 bytes.
    const std::string duel = std::string("duelboard duel 1\nrow\t1\t\xC3\x97\n") + std::string(5000, 'x');
    store_->SetString("Duel", "a setting");
    store_->SetRecord("Duel", duel);
    store_->SetRecord("Other", "kept");
    store_->SetRecord("Other", "");
    BeforeAndAfterReopen([&](PrefStore& store) {
        EXPECT_EQ(store.GetRecord("Duel"), duel);
        EXPECT_EQ(store.GetString("Duel"), "a setting");
        EXPECT_EQ(store.GetRecord("Other"), "") << "the empty text clears a record";
        EXPECT_EQ(store.GetRecord("Absent"), "");
    });
}

TEST_P(EveryStore, AbsentKeysGiveTheCallersValueAndAStoredZeroDoesNot) {
    // Read back with 5 as the fallback, so a store that took zero for absent would give 5.
    store_->SetInt("Zero", 0);
    store_->SetFloat("Zero", 0.0f);
    BeforeAndAfterReopen([](PrefStore& store) {
        EXPECT_EQ(store.GetInt("Missing", 0), 0);
        EXPECT_EQ(store.GetInt("Missing", -7), -7);
        EXPECT_EQ(store.GetFloat("Missing", 0.25f), 0.25f);
        EXPECT_EQ(store.GetString("Missing"), "");
        EXPECT_EQ(store.GetInt("Zero", 5), 0);
        EXPECT_EQ(store.GetFloat("Zero", 5.0f), 0.0f);
    });
}

TEST_P(EveryStore, AWriteReplacesAValueEvenOneReadAsAbsent) {
    // Reads the keys first, so a store that remembers them as absent has to drop that when the
    // write comes.
    EXPECT_EQ(store_->GetInt("Later", 0), 0);
    EXPECT_EQ(store_->GetString("LaterText"), "");
    store_->SetInt("Later", 3);
    store_->SetString("LaterText", "a long first value");
    store_->SetInt("Count", 1);
    store_->SetInt("Count", 2);
    store_->SetString("LaterText", "short");
    BeforeAndAfterReopen([](PrefStore& store) {
        EXPECT_EQ(store.GetInt("Later", 0), 3);
        EXPECT_EQ(store.GetInt("Count", 0), 2);
        EXPECT_EQ(store.GetString("LaterText"), "short");
    });
}

TEST_P(EveryStore, KeysAreCaseSensitive) {
    store_->SetInt("Sound", 1);
    store_->SetInt("sound", 2);
    BeforeAndAfterReopen([](PrefStore& store) {
        EXPECT_EQ(store.GetInt("Sound", 0), 1);
        EXPECT_EQ(store.GetInt("sound", 0), 2);
        EXPECT_EQ(store.GetInt("SOUND", 0), 0);
    });
}

TEST_P(EveryStore, ValuesComeBackExactly) {
    const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(), -1,
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.1f,
                            -2.5f,
                            1920.75f,
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The quotes would break SQL that had values pasted into it, and "007" would come back as 7
    // from a column that prefers numbers.
    const std::string strings[] = {
        "",
        "/storage/emulated/0/DCIM/Camera/IMG_0001.jpg",
        "決闘 ライフポイント 决斗 🃏 e\u0301",  // Japanese, simplified Chinese, an emoji, a combining accent
        "it's \"quoted\"; DROP TABLE prefs; --",
        "007",
        std::string(100000, 'x'),
    };
    for (std::size_t i = 0; i < std::size(ints); ++i) store_->SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store_->SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store_->SetString("s" + std::to_string(i), strings[i]);
    // -0.0f equals 0.0f, and NaN equals nothing, itself included, so these two can't go into the
    // array above and are checked with signbit() and isnan(). SQLite stores a NaN bound as a
    // double as NULL, which the file store mustn't confuse with an absent key.
    store_->SetFloat("NegativeZero", -0.0f);
    store_->SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
    store_->SetString("背景パス", "unicode key");

    BeforeAndAfterReopen([&](PrefStore& store) {
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            EXPECT_EQ(store.GetInt("i" + std::to_string(i), 0), ints[i]);
        }
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            EXPECT_EQ(store.GetFloat("f" + std::to_string(i), 0), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(strings); ++i) {
            EXPECT_EQ(store.GetString("s" + std::to_string(i)), strings[i]) << "string " << i;
        }
        EXPECT_TRUE(std::signbit(store.GetFloat("NegativeZero", 1.0f)));
        EXPECT_TRUE(std::isnan(store.GetFloat("NaN", 0)));
        EXPECT_EQ(store.GetString("背景パス"), "unicode key");
    });
}

// Names the runs by store, for example Stores/EveryStore.KeysAreCaseSensitive/Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, EveryStore, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                             return p.param == Kind::Memory ? "Memory" : "Sqlite";
                         });

// ---------------------------------------------------------------------------
// The file store on its own.

class SqliteStoreFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    std::unique_ptr<PrefStore> Open(std::string* notice) { return OpenSqliteStore(path_, notice); }

    TempDir dir_;
    std::string path_ = dir_.File("prefs.db");
};

TEST_F(SqliteStoreFile, IsAWalDatabaseThatClosesCleanly) {
    // Not empty on purpose: a quiet opening has to clear the caller's string, not just leave it
    // alone.
    std::string notice = "left over";
    auto store = Open(&notice);
    EXPECT_EQ(notice, "");
    store->SetInt("AutoHide", 2);
    {
        // The WAL mode is recorded in the database file, so a connection of the test's own can
        // read it back.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
        // After the comparison, because the column text belongs to the statement, and before the
        // close, which SQLite refuses while a statement is open.
        sqlite3_finalize(stmt);
        // Must come before store.reset(), so that the store's connection is the last one and its
        // close removes the log.
        sqlite3_close(db);
    }
    store.reset();
    // The last connection to close folds the log into the file and removes it.
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
    store = Open(&notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("AutoHide", 0), 2);
}

TEST_F(SqliteStoreFile, EachWriteReachesTheFileBeforeItReturns) {
    auto writer = Open(nullptr);
    writer->SetInt("AD", 10);
    writer->SetFloat("StartBG1X", 640.0f);
    writer->SetString("BG1PATH", "/pictures/one.png");
    // A second store on the same file, while the first is still open, sees
    // every value: nothing waits for a flush or a close.
    auto reader = Open(nullptr);
    EXPECT_EQ(reader->GetInt("AD", 0), 10);
    EXPECT_EQ(reader->GetFloat("StartBG1X", 0), 640.0f);
    EXPECT_EQ(reader->GetString("BG1PATH"), "/pictures/one.png");
}

// Another program holding the write lock: the store waits for it as long as
// its setup says, then reports the write, every time, naming key and file.
TEST_F(SqliteStoreFile, AFailedWriteKeepsTheValueForTheRunAndEachIsReported) {
    std::vector<std::string> reports;
    SqliteStoreSetup setup;
    setup.lockWaitMs = 50;
    setup.report = [&reports](const std::string& line) { reports.push_back(line); };
    auto store = OpenSqliteStore(path_, nullptr, setup);
    // Lands in the file before the lock is taken, so the 1 read below can only be the value kept
    // for the run.
    store->SetInt("Sound", 0);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and holds it until
    // the ROLLBACK. The two writes in between each wait 50 ms and then fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Sound", 1);
    store->SetString("BG2PATH", "/pictures/two.png");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store->GetInt("Sound", 0), 1);
    EXPECT_EQ(store->GetString("BG2PATH"), "/pictures/two.png");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("\"Sound\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("\"BG2PATH\""), std::string::npos) << reports[1];
    for (const std::string& line : reports) {
        EXPECT_NE(line.find(path_), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }

    // Once the lock is gone, writes land again.
    store->SetInt("Sound2", 1);
    // Closes the store, so that a new one has to read the value from the file. The count of 2
    // afterwards shows that neither the good write nor the close reported anything.
    store.reset();
    EXPECT_EQ(Open(nullptr)->GetInt("Sound2", 0), 1);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SqliteStoreFile, AWriteWaitsOutAnotherWritersLock) {
    std::vector<std::string> reports;
    SqliteStoreSetup setup;
    // lockWaitMs is left at its default, which has to be longer than the 300 ms the other writer
    // holds the lock.
    setup.report = [&reports](const std::string& line) { reports.push_back(line); };
    auto store = OpenSqliteStore(path_, nullptr, setup);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // The lock is taken here, before the thread starts, so the write below is sure to meet it. The
    // row is put in by plain SQL in the store's own columns, space, name and value, and is read
    // back through the store at the end.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('int', 'Other', 5)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store->SetInt("Language", 3);
    holder.join();
    sqlite3_close(other);

    // front() is evaluated only when the check fails, and then there is a report to show.
    EXPECT_TRUE(reports.empty()) << reports.front();
    store.reset();
    auto reopened = Open(nullptr);
    EXPECT_EQ(reopened->GetInt("Language", 0), 3);
    EXPECT_EQ(reopened->GetInt("Other", 0), 5);
}

// ---------------------------------------------------------------------------
// Files that are not a store are moved aside untouched and a fresh store
// takes their place.

struct UnusableFile {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    void (*make)(const std::string& path);
};

// With journals left beside it, which must go along: SQLite would otherwise
// delete them on meeting the fresh, empty store.
void MakeGarbage(const std::string& path) {
    WriteFile(path, "these are not the settings you are looking for\n" + std::string(5000, '#'));
    WriteFile(path + "-wal", "a write-ahead log of some other file");
    WriteFile(path + "-journal", "a rollback journal of some other file");
}

// A real store whose table page is overwritten, as a bad disk block would.
void MakeCorruptPage(const std::string& path) {
    {
        // The inner scope closes the store, which folds the log into the main file; only then does
        // ReadFile() see the rows.
        auto store = OpenSqliteStore(path, nullptr);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'v'));
    }
    std::string bytes = ReadFile(path);
    // 300 values of 50 bytes come to at least 15,000 bytes, more than the 12,288 needed for the
    // overwriting below.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Bytes 4096 to 12287 are the second and third page of 4096 bytes. The first, with SQLite's
    // header, stays whole, so the file still looks like a database until its damaged pages are
    // read.
    for (std::size_t i = 4096; i < std::size_t{3} * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(path, bytes);
}

void MakeWrongColumns(const std::string& path) {
    // A table of the right name but without the space column. Its Sound row gives meaning to the 0
    // read later: nothing was taken over into the fresh store.
    RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('Sound', 1);");
}

// Right names, but a typed value column would turn the text "007" into 7.
void MakeTypedValueColumn(const std::string& path) {
    RunSql(path, "CREATE TABLE prefs (space TEXT, name TEXT, value INTEGER, PRIMARY KEY (space, name));");
}

void MakeOtherDatabase(const std::string& path) {
    // A working database with other data and no prefs table. It must end up aside, not have a
    // table added to it.
    RunSql(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 8000);");
}

// Takes WithParamInterface, not TestWithParam, which would bring in ::testing::Test a second time
// next to the one from SqliteStoreFile.
class SqliteUnusableFile : public SqliteStoreFile, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SqliteUnusableFile, IsMovedAsideIntactAndAFreshStoreStarts) {
    GetParam().make(path_);
    // A failed ASSERT in the maker only leaves the maker, so the test has to stop itself.
    if (HasFatalFailure()) return;
    const std::string original = ReadFile(path_);
    std::map<std::string, std::string> sidecars;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path_ + suffix)) sidecars[suffix] = ReadFile(path_ + suffix);
    }

    std::string notice;
    auto store = Open(&notice);

    std::vector<std::string> aside;
    // A date of eight digits and a time of six. The whole name has to match, so a journal moved
    // along with its suffix isn't counted as a second file.
    const std::regex aside_name(R"(prefs\.db\.unusable-\d{8}-\d{6})");
    for (const std::string& name : Entries(dir_.path())) {
        if (std::regex_match(name, aside_name)) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u) << notice;
    const std::string aside_path = dir_.File(aside[0]);
    EXPECT_EQ(ReadFile(aside_path), original);
    // A journal must have its suffix after the new name, as SQLite finds a database's journals by
    // the name of the database.
    for (const auto& [suffix, content] : sidecars) EXPECT_EQ(ReadFile(aside_path + suffix), content) << suffix;
    EXPECT_NE(notice.find(path_), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside_path), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;

    EXPECT_EQ(store->GetInt("Sound", 0), 0);
    // The text "007" would come back as 7 from the old table of MakeTypedValueColumn. The empty
    // notice on reopening shows that the fresh file is itself accepted as a store.
    store->SetString("BG1PATH", "007");
    store.reset();
    store = Open(&notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetString("BG1PATH"), "007");
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteUnusableFile,
                         ::testing::Values(UnusableFile{"Garbage", MakeGarbage},
                                           UnusableFile{"CorruptPage", MakeCorruptPage},
                                           UnusableFile{"WrongColumns", MakeWrongColumns},
                                           UnusableFile{"TypedValueColumn", MakeTypedValueColumn},
                                           UnusableFile{"OtherDatabase", MakeOtherDatabase}),
                         [](const ::testing::TestParamInfo<UnusableFile>& p) { return p.param.name; });

TEST_F(SqliteStoreFile, MovingAsideNeverReplacesAnEarlierFile) {
    // Every name the clock could give during this test is taken already.
    std::vector<std::string> taken;
    const std::time_t now = std::time(nullptr);
    // Five stamps, from one second back to three ahead: with the clock at 12:00:10, the names for
    // 12:00:09 to 12:00:13 are taken.
    for (std::time_t t = now - 1; t <= now + 3; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(path_ + ".unusable-" + stamp);
        // The content holds the file's own name, so an overwritten or swapped file shows.
        WriteFile(taken.back(), "earlier " + taken.back());
    }
    MakeGarbage(path_);
    const std::string garbage = ReadFile(path_);

    std::string notice;
    auto store = Open(&notice);
    for (const std::string& earlier : taken) EXPECT_EQ(ReadFile(earlier), "earlier " + earlier);
    // The new name is taken from the notice, from the path up to the next space, so this needs a
    // folder whose path has no spaces.
    const std::size_t at = notice.find(path_ + ".unusable-");
    ASSERT_NE(at, std::string::npos) << notice;
    std::string moved_to = notice.substr(at);
    moved_to = moved_to.substr(0, moved_to.find(' '));
    EXPECT_EQ(std::count(taken.begin(), taken.end(), moved_to), 0) << moved_to;
    EXPECT_EQ(ReadFile(moved_to), garbage);
}

// ---------------------------------------------------------------------------
// A store on a read-only medium is read where it is.

TEST_F(SqliteStoreFile, OnAReadOnlyMediumItsSettingsApplyAndEveryWriteIsReported) {
    // A name with the characters a URI gives a meaning, as the read-only
    // opening goes through one.
    const std::string path = dir_.File("my prefs ?#%\xc3\xa9.db");
    {
        // Made and closed while the folder can still be written, so both values are in the file
        // itself.
        auto store = OpenSqliteStore(path, nullptr);
        store->SetInt("Language", 4);
        store->SetString("BG1PATH", "/pictures/one.png");
    }
    const std::vector<std::string> before = Entries(dir_.path());
    // The lambda makes no checks of its own. It returns all it saw as lines of text, and these are
    // checked outside.
    const std::string seen = testing::InReadOnlyFolder(dir_.path(), [&path] {
        std::vector<std::string> reports;
        SqliteStoreSetup setup;
        setup.report = [&reports](const std::string& line) { reports.push_back(line); };
        std::string notice;
        auto store = OpenSqliteStore(path, &notice, setup);
        std::string answer = notice + "\n";
        answer += std::to_string(store->GetInt("Language", 0)) + " " + store->GetString("BG1PATH") + "\n";
        store->SetInt("Language", 2);
        store->SetInt("Sound", 1);
        answer += std::to_string(store->GetInt("Language", 0)) + " " + std::to_string(store->GetInt("Sound", 0)) + "\n";
        for (const std::string& line : reports) answer += line + "\n";
        return answer;
    });
    if (seen.empty()) GTEST_SKIP() << "no read-only folder can be made here";

    std::vector<std::string> lines;
    std::istringstream in(seen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The notice, the stored values, the changed values and two reports, one line each. A message
    // with a line break in it would upset the count too.
    ASSERT_EQ(lines.size(), 5u) << seen;
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("can only be read"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "4 /pictures/one.png");
    EXPECT_EQ(lines[2], "2 1");  // changes hold for the run
    EXPECT_NE(lines[3].find("\"Language\""), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("\"Sound\""), std::string::npos) << lines[4];

    EXPECT_EQ(Entries(dir_.path()), before);
    std::string notice;
    // Still 4: the 2 written in the lambda held only for that run.
    EXPECT_EQ(OpenSqliteStore(path, &notice)->GetInt("Language", 0), 4);
    EXPECT_EQ(notice, "");
}

// ---------------------------------------------------------------------------
// No store can be made where asked: the run goes on in memory, and nothing
// that is there is moved or changed.

struct UnreachablePlace {
    const char* name;
    // An empty path means that the place couldn't be made, and skips the test.
    std::string (*prepare)(const TempDir& dir);  // gives the store path
};

class SqliteUnreachable : public ::testing::TestWithParam<UnreachablePlace> {
protected:
    TempDir dir_;
};

TEST_P(SqliteUnreachable, FallsBackToMemoryAndSaysSo) {
    ASSERT_FALSE(dir_.path().empty());
    const std::string path = GetParam().prepare(dir_);
    if (path.empty()) GTEST_SKIP() << "this user cannot make that place";
    // Taken after prepare(), so what that put there is part of the comparison and must still be
    // there under its own name.
    const std::vector<std::string> before = Entries(dir_.path());

    std::string notice;
    auto store = OpenSqliteStore(path, &notice);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(notice.find(path), std::string::npos) << notice;
    EXPECT_NE(notice.find("memory"), std::string::npos) << notice;
    store->SetInt("Language", 4);
    EXPECT_EQ(store->GetInt("Language", 0), 4);
    EXPECT_EQ(Entries(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqliteUnreachable,
    ::testing::Values(UnreachablePlace{"MissingFolder",
                                       [](const TempDir& dir) { return dir.File("no-such-folder/prefs.db"); }},
                      UnreachablePlace{"ParentIsAFile",
                                       [](const TempDir& dir) {
                                           WriteFile(dir.File("plain"), "plain");
                                           return dir.File("plain/prefs.db");
                                       }},
                      UnreachablePlace{"PathIsAFolder",
                                       [](const TempDir& dir) {
                                           fs::create_directory(dir.File("folder"));
                                           return dir.File("folder");
                                       }},
                      // Opening a FIFO would wait for a writer for ever.
                      UnreachablePlace{"PathIsAFifo",
                                       [](const TempDir& dir) {
                                           mkfifo(dir.File("fifo").c_str(), 0600);
                                           return dir.File("fifo");
                                       }},
                      UnreachablePlace{"JournalIsAFifo",
                                       [](const TempDir& dir) {
                                           // The database itself is in order, so only the FIFO
                                           // under its journal's name stands in the way. SQLite
                                           // looks for a journal of that name before it reads a
                                           // database.
                                           RunSql(dir.File("prefs.db"),
                                                  "CREATE TABLE prefs (space TEXT, name TEXT, "
                                                  "value, PRIMARY KEY (space, name))");
                                           mkfifo(dir.File("prefs.db-journal").c_str(), 0600);
                                           return dir.File("prefs.db");
                                       }},
                      // A device must not be renamed aside and replaced by a database.
                      UnreachablePlace{"LinkToADevice",
                                       [](const TempDir& dir) {
                                           fs::create_symlink("/dev/zero", dir.File("zero"));
                                           return dir.File("zero");
                                       }},
                      UnreachablePlace{"PathIsADevice",
                                       [](const TempDir& dir) {
                                           // The null device's numbers; only root may make one.
                                           if (mknod(dir.File("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                                               // Spelled as std::string so that both returns of the
                                               // lambda have one type.
                                               return std::string();
                                           }
                                           return dir.File("null");
                                       }},
                      UnreachablePlace{"LinkToNothing",
                                       [](const TempDir& dir) {
                                           // The link exists though its target doesn't. A check
                                           // that follows links finds nothing here, and creating a
                                           // file through the link would make it at the target.
                                           fs::create_symlink(dir.File("gone"), dir.File("link"));
                                           return dir.File("link");
                                       }}),
    [](const ::testing::TestParamInfo<UnreachablePlace>& p) { return p.param.name; });

}  // namespace
}  // namespace duelboard
