/*
 * Runs SQL for the store and waits out locks in two ways: a busy handler that SQLite calls itself,
 * and StepWaiting for conflicts that come back as a result code. Exec goes through QueryText,
 * which prepares, steps with waiting and reads the rows to the end.
 */
#include "adapters/sqlite_db.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>

namespace duelboard::sqlite {

std::string OneLine(std::string text) {
    for (char& c : text) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could count as negative and be
        // blanked.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int sys = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (sys != 0) {
        text += ": ";
        text += std::strerror(sys);
    }
    return OneLine(std::move(text));
}

namespace {

// Waits of 0.5 to 1.5 ms, so that the waiters of several processes do not
// keep meeting at the same moments.
void ShortWait() {
    thread_local std::minstd_rand jitter(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::microseconds(500 + jitter() % 1000));
}

int ShortWaits(void* wait_ms, int tries) {
    // Tries stand in for milliseconds, as a wait averages about one: a limit of 200 gives up after
    // 200 waits, roughly 0.2 s. Returning 0 makes SQLite report the lock as busy.
    if (tries >= *static_cast<const int*>(wait_ms)) return 0;
    ShortWait();
    return 1;
}

}  // namespace

void WaitForLocks(sqlite3* db, const int* wait_ms) { sqlite3_busy_handler(db, ShortWaits, const_cast<int*>(wait_ms)); }

int StepWaiting(sqlite3_stmt* stmt, int wait_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        // Extended codes carry the primary one in the low byte: SQLITE_BUSY_SNAPSHOT, 517, gives
        // 5, which is SQLITE_BUSY.
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline) {
            return rc;
        }
        sqlite3_reset(stmt);
        ShortWait();
    }
}

int Exec(sqlite3* db, const char* sql, int wait_ms) {
    std::string ignored;
    return QueryText(db, sql, &ignored, wait_ms);
}

int QueryText(sqlite3* db, const char* sql, std::string* first, int wait_ms) {
    StmtPtr stmt;
    int rc = Prepare(db, sql, &stmt);
    if (rc != SQLITE_OK) return rc;
    first->clear();
    rc = StepWaiting(stmt.get(), wait_ms);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        // Copied before the next step, which invalidates the column's text.
        if (text != nullptr) first->assign(reinterpret_cast<const char*>(text));
        // Drain, so that statements like PRAGMA journal_mode finish their work.
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, StmtPtr* stmt) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    stmt->reset(raw);
    return rc;
}

}  // namespace duelboard::sqlite
