#pragma once
// The store on an open SQLite file, shared by the files that make it up:
// sqlite_open.cpp opens (and recovers) the file, sqlite_keys.cpp answers the
// settings keys through a cache, sqlite_records.cpp keeps the records and
// the rows of their lists.
//
// One table, prefs(space, name, value), keyed by (space, name); space is
// "int", "float", "string" or "record", so one name can live in each space
// without the spaces meeting. The rows of records' lists are a second table,
// record_rows(list, position, value), keyed by (list, position). Every write is a statement of its own,
// committed before the setter returns; WAL with synchronous=FULL makes that
// commit survive a crash of the app or of the machine.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adapters/sqlite_db.h"
#include "adapters/sqlite_store.h"

namespace duelboard::sqlite {

// Why a store could not be opened decides what happens to the file: a file
// whose content is not a store is moved aside, while trouble with the place
// (missing folder, no permission, a lock, a full disk, something other than
// a file there) leaves the file alone, since it may well hold good settings.
// A file that opens but refuses writes (a journal file left unwritable) is
// read where it stands.
enum class Trouble { None, Content, Place, ReadOnly };

// Opened for writing, or only for reading: a file on a read-only medium or
// without write permission still gives its settings.
enum class Access { ReadWrite, ReadOnly };

struct Opened {
    // What the connection's lock handler reads; declared first so that it
    // outlives the connection.
    std::unique_ptr<const int> lockWait;
    DbPtr db;
    StmtPtr select;  // null in a read-only file that holds no table yet
    StmtPtr write;   // null when read-only
    // The rows of records' lists; null where the file has no such table
    // (a read-only file from before them), and but for rowsSelect when
    // read-only.
    StmtPtr rowsSelect, rowsDrop, rowsInsert, begin, commit, rollback;
    Trouble trouble = Trouble::None;
    std::string reason;
};

template <typename T> using Cache = std::map<std::string, std::optional<T>, std::less<>>;

class SqliteStore final : public PrefStore {
public:
    SqliteStore(std::string path, Opened opened, SqliteStoreSetup setup);

    std::int32_t GetInt(std::string_view key, std::int32_t absent) override;
    float GetFloat(std::string_view key, float absent) override;
    std::string GetString(std::string_view key) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetRecord(std::string_view name) override;
    void SetRecord(std::string_view name, std::string_view value) override;
    std::vector<std::string> ReadRows(std::string_view list, std::size_t count) override;
    bool WriteRecord(std::string_view name, std::string_view value, const std::vector<RowEdit>& edits) override;

private:
    int StepWaiting(sqlite3_stmt* stmt) { return sqlite::StepWaiting(stmt, setup_.lockWaitMs); }

    // False when the database could not be asked; the caller then answers
    // "absent" without caching, so that a later read may still succeed.
    template <typename Take> bool Load(const char* space, std::string_view key, Take take);
    template <typename BindValue> void Save(const char* space, std::string_view key, BindValue bind_value);

    // Every failure is its own line: a value that did not reach the file is
    // never lost without a word.
    void Report(const char* action, std::string_view key, const std::string& why);

    // The steps of WriteRecord inside its transaction.
    int WriteRows(const std::vector<RowEdit>& edits);
    int WriteRecordValue(std::string_view name, std::string_view value);

    static int BindKey(sqlite3_stmt* stmt, const char* space, std::string_view key);

    std::string path_;
    SqliteStoreSetup setup_;
    std::unique_ptr<const int> lockWait_;
    // Declared before its statements so that it is closed after them.
    DbPtr db_;
    StmtPtr select_;
    StmtPtr write_;
    StmtPtr rowsSelect_, rowsDrop_, rowsInsert_, begin_, commit_, rollback_;
    Cache<std::int32_t> ints_;
    Cache<float> floats_;
    Cache<std::string> strings_;
};

template <typename Take> bool SqliteStore::Load(const char* space, std::string_view key, Take take) {
    sqlite3_stmt* stmt = select_.get();
    if (stmt == nullptr) return true;  // a read-only file with no table yet holds nothing
    StmtUse use(stmt);
    int rc = BindKey(stmt, space, key);
    if (rc == SQLITE_OK) rc = StepWaiting(stmt);
    if (rc == SQLITE_ROW) {
        take(stmt);
        return true;
    }
    if (rc == SQLITE_DONE) return true;
    Report("read", key, Describe(db_.get(), rc));
    return false;
}

template <typename BindValue> void SqliteStore::Save(const char* space, std::string_view key, BindValue bind_value) {
    sqlite3_stmt* stmt = write_.get();
    if (stmt == nullptr) {
        Report("save", key, "the file is open read-only");
        return;
    }
    StmtUse use(stmt);
    int rc = BindKey(stmt, space, key);
    if (rc == SQLITE_OK) rc = bind_value(stmt);
    if (rc == SQLITE_OK) rc = StepWaiting(stmt);
    if (rc != SQLITE_DONE) Report("save", key, Describe(db_.get(), rc));
}

}  // namespace duelboard::sqlite
