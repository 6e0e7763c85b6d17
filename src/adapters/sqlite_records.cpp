// The records of the SQLite store: texts by name in a space of their own,
// beside the settings keys. They are read once and written whole, so they
// skip the cache.
#include <sqlite3.h>

#include <string>
#include <string_view>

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

}  // namespace duelboard::sqlite
