// The records of the SQLite store: texts by name in a space of their own,
// beside the settings keys, and the rows of their lists in a table of their
// own. They are read once, so they skip the cache. A record and the rows its
// change made are one transaction: a crash keeps both or neither.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "adapters/sqlite_file_store.h"

namespace duelboard::sqlite {
namespace {
constexpr const char* kRecordSpace = "record";
}  // namespace

std::string SqliteStore::GetRecord(std::string_view name) {
    std::string value;
    Load(kRecordSpace, name, [&](sqlite3_stmt* row) {
        const unsigned char* text = sqlite3_column_text(row, 0);
        if (text != nullptr) {
            value.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        }
    });
    return value;
}

void SqliteStore::SetRecord(std::string_view name, std::string_view value) {
    Save(kRecordSpace, name, [&](sqlite3_stmt* stmt) {
        return sqlite3_bind_text64(stmt, 3, TextPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
}

std::vector<std::string> SqliteStore::ReadRows(std::string_view list, std::size_t count) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = rowsSelect_.get();
    if (stmt == nullptr || count == 0) return rows;
    StmtUse use(stmt);
    int rc = sqlite3_bind_text64(stmt, 1, TextPointer(list), list.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(count));
    if (rc == SQLITE_OK) rc = StepWaiting(stmt);
    while (rc == SQLITE_ROW) {
        // Only an unbroken run from the first row is the record's.
        if (sqlite3_column_int64(stmt, 0) != static_cast<sqlite3_int64>(rows.size())) break;
        const unsigned char* text = sqlite3_column_text(stmt, 1);
        rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                          text != nullptr ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)) : 0u);
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report("read", list, Describe(db_.get(), rc));
    return rows;
}

int SqliteStore::WriteRows(const std::vector<RowEdit>& edits) {
    for (const RowEdit& edit : edits) {
        const auto list = [&edit](sqlite3_stmt* stmt) {
            return sqlite3_bind_text64(stmt, 1, TextPointer(edit.list), edit.list.size(), SQLITE_STATIC, SQLITE_UTF8);
        };
        {
            StmtUse use(rowsDrop_.get());
            int rc = list(rowsDrop_.get());
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(rowsDrop_.get(), 2, static_cast<sqlite3_int64>(edit.keep));
            if (rc == SQLITE_OK) rc = sqlite3_step(rowsDrop_.get());
            if (rc != SQLITE_DONE) return rc;
        }
        for (std::size_t i = 0; i < edit.append.size(); ++i) {
            const std::string& row = edit.append[i];
            StmtUse use(rowsInsert_.get());
            int rc = list(rowsInsert_.get());
            if (rc == SQLITE_OK) {
                rc = sqlite3_bind_int64(rowsInsert_.get(), 2,
                                        static_cast<sqlite3_int64>(edit.keep) + static_cast<sqlite3_int64>(i));
            }
            if (rc == SQLITE_OK) {
                rc = sqlite3_bind_text64(rowsInsert_.get(), 3, row.data(), row.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            if (rc == SQLITE_OK) rc = sqlite3_step(rowsInsert_.get());
            if (rc != SQLITE_DONE) return rc;
        }
    }
    return SQLITE_DONE;
}

int SqliteStore::WriteRecordValue(std::string_view name, std::string_view value) {
    StmtUse use(write_.get());
    int rc = BindKey(write_.get(), kRecordSpace, name);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_text64(write_.get(), 3, TextPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return rc == SQLITE_OK ? sqlite3_step(write_.get()) : rc;
}

bool SqliteStore::WriteRecord(std::string_view name, std::string_view value, const std::vector<RowEdit>& edits) {
    if (write_ == nullptr || begin_ == nullptr) {
        Report("save", name, "the file is open read-only");
        return false;
    }
    // The write lock is taken at the start, so nothing inside meets another
    // writer; only the start waits.
    int rc = SQLITE_OK;
    {
        StmtUse use(begin_.get());
        rc = StepWaiting(begin_.get());
    }
    if (rc == SQLITE_DONE) rc = WriteRows(edits);
    if (rc == SQLITE_DONE) rc = WriteRecordValue(name, value);
    if (rc == SQLITE_DONE) {
        StmtUse use(commit_.get());
        rc = StepWaiting(commit_.get());
    }
    if (rc == SQLITE_DONE) return true;
    const std::string why = Describe(db_.get(), rc);
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        StmtUse use(rollback_.get());
        sqlite3_step(rollback_.get());
    }
    Report("save", name, why);
    return false;
}

}  // namespace duelboard::sqlite
