#include "adapters/sqlite_db.h"

#include <cstring>
#include <utility>

namespace duelboard::sqlite {

std::string OneLine(std::string text) {
    for (char& c : text) {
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

int QueryText(sqlite3* db, const char* sql, std::string* first) {
    StmtPtr stmt;
    int rc = Prepare(db, sql, &stmt);
    if (rc != SQLITE_OK) return rc;
    first->clear();
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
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
