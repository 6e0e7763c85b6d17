#pragma once
// What the SQLite store's files share: owning handles, the statement guard,
// one-line messages, and the step that waits out another writer's lock.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace duelboard::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a statement however the caller leaves, so that no read transaction
// stays open and no binding points at a caller's buffer.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StmtUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// SQLite binds a null pointer as SQL NULL, even with a length of zero.
inline const char* TextPointer(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

// Notices are one line; SQLite's own messages (quick_check's above all) are not.
std::string OneLine(std::string text);

// SQLite's message for `rc`, with the system's reason when there is one.
std::string Describe(sqlite3* db, int rc);

// How a connection meets another's lock: it tries again about every
// millisecond until `wait_ms` is spent. SQLite's own handler backs off to
// sleeps of 100 ms, and among many writers flat out a waiter that sleeps so
// long seldom finds the lock free: the test of 16 writers saw writes fail.
// `wait_ms` must outlive the connection.
void WaitForLocks(sqlite3* db, const int* wait_ms);

// Steps `stmt`, stepping again after the conflicts that SQLite returns at
// once rather than through the handler above (a reader meeting a recovery,
// a snapshot gone stale) until the same wait is used up.
int StepWaiting(sqlite3_stmt* stmt, int wait_ms);

// Runs a constant statement, waiting as StepWaiting does; `first` receives
// the first column of the first row, or stays empty when there is none.
int QueryText(sqlite3* db, const char* sql, std::string* first, int wait_ms);
int Exec(sqlite3* db, const char* sql, int wait_ms);

// Prepares `sql` into `stmt`.
int Prepare(sqlite3* db, const char* sql, StmtPtr* stmt);

}  // namespace duelboard::sqlite
