// The settings keys of the SQLite store: three typed spaces, read through a
// cache of what this connection has read or written, because some keys are
// read on every frame.
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "adapters/sqlite_file_store.h"

namespace duelboard::sqlite {
namespace {

// These names are stored in the space column of every row, so changing one would hide the settings
// already saved under it.
constexpr const char* kIntSpace = "int";
constexpr const char* kFloatSpace = "float";
constexpr const char* kStringSpace = "string";

std::int32_t SaturateInt32(std::int64_t value) {
    // Clamped rather than cut to 32 bits: a stored 3000000000 reads as 2147483647, where a plain
    // cast would commonly give a negative number.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A double beyond the float range would be an undefined conversion.
float ToFloat(double value) {
    if (value > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (value < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

template <typename T> void Remember(Cache<T>& cache, std::string_view key, std::optional<T> value) {
    // The cache's transparent comparison lets a string_view be looked up directly; a std::string
    // is built only when the key is new.
    auto it = cache.find(key);
    if (it != cache.end()) {
        it->second = std::move(value);
    } else {
        cache.emplace(std::string(key), std::move(value));
    }
}

}  // namespace

// The lock handler holds the address of the integer behind lockWait. Moving the unique_ptr leaves
// that integer where it is, so the address stays valid for the connection.
SqliteStore::SqliteStore(std::string path, Opened opened, SqliteStoreSetup setup)
    : path_(std::move(path)),
      setup_(std::move(setup)),
      lockWait_(std::move(opened.lockWait)),
      db_(std::move(opened.db)),
      select_(std::move(opened.select)),
      write_(std::move(opened.write)),
      rowsSelect_(std::move(opened.rowsSelect)),
      rowsDrop_(std::move(opened.rowsDrop)),
      rowsInsert_(std::move(opened.rowsInsert)),
      begin_(std::move(opened.begin)),
      commit_(std::move(opened.commit)),
      rollback_(std::move(opened.rollback)) {}

// An empty optional in the cache means that the key was looked up and has no value, so missing
// keys are not queried again either. The caller's default is not cached, and two callers may pass
// different ones. Once cached, a value written later by another connection is not seen here.
std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t absent) {
    auto it = ints_.find(key);
    if (it == ints_.end()) {
        std::optional<std::int32_t> value;
        if (!Load(kIntSpace, key, [&](sqlite3_stmt* row) {
                // A NULL can only come from outside the app; read it as absent.
                if (sqlite3_column_type(row, 0) != SQLITE_NULL) value = SaturateInt32(sqlite3_column_int64(row, 0));
            })) {
            return absent;
        }
        it = ints_.emplace(std::string(key), value).first;
    }
    return it->second.value_or(absent);
}

float SqliteStore::GetFloat(std::string_view key, float absent) {
    auto it = floats_.find(key);
    if (it == floats_.end()) {
        std::optional<float> value;
        if (!Load(kFloatSpace, key, [&](sqlite3_stmt* row) {
                // SQLite has no NaN and stores it as NULL; see SetFloat.
                value = sqlite3_column_type(row, 0) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                   : ToFloat(sqlite3_column_double(row, 0));
            })) {
            return absent;
        }
        it = floats_.emplace(std::string(key), value).first;
    }
    return it->second.value_or(absent);
}

std::string SqliteStore::GetString(std::string_view key) {
    auto it = strings_.find(key);
    if (it == strings_.end()) {
        std::optional<std::string> value;
        if (!Load(kStringSpace, key, [&](sqlite3_stmt* row) {
                if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
                const unsigned char* text = sqlite3_column_text(row, 0);
                // Asked for after the text, so that it is the length of the UTF-8 form just
                // fetched. Using it keeps any NUL bytes inside the string, which a C string would
                // end at.
                const int size = sqlite3_column_bytes(row, 0);
                value.emplace(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                              text != nullptr ? static_cast<std::size_t>(size) : 0u);
            })) {
            return std::string();
        }
        it = strings_.emplace(std::string(key), std::move(value)).first;
    }
    return it->second.value_or(std::string());
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    // The cache is set before the write and is not undone if that fails, so the app goes on
    // reading its new value until the store is closed. The other setters do the same.
    Remember(ints_, key, std::optional<std::int32_t>(value));
    Save(kIntSpace, key, [&](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 3, value); });
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    Remember(floats_, key, std::optional<float>(value));
    Save(kFloatSpace, key, [&](sqlite3_stmt* stmt) {
        // Every float fits a double exactly, so a finite value reads back unchanged. NaN is bound
        // as NULL, which GetFloat turns into NaN again.
        return std::isnan(value) ? sqlite3_bind_null(stmt, 3)
                                 : sqlite3_bind_double(stmt, 3, static_cast<double>(value));
    });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Remember(strings_, key, std::optional<std::string>(std::string(value)));
    Save(kStringSpace, key, [&](sqlite3_stmt* stmt) {
        // SQLITE_STATIC makes SQLite use the caller's buffer without a copy. That holds because
        // Save steps the statement and clears its bindings before this call returns.
        return sqlite3_bind_text64(stmt, 3, TextPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
}

// Fills parameters 1 and 2, which the select and the write share; a setter binds its value as 3. A
// key with a null pointer must still bind as empty text, since NULL matches no row in the select
// and the name column refuses it.
int SqliteStore::BindKey(sqlite3_stmt* stmt, const char* space, std::string_view key) {
    int rc = sqlite3_bind_text(stmt, 1, space, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text64(stmt, 2, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    return rc;
}

void SqliteStore::Report(const char* action, std::string_view key, const std::string& why) {
    const std::string line = "preference store " + path_ + ": could not " + action + " \"" + std::string(key) + "\" (" +
                             why + "); the value holds for this run only";
    // The setup's callback is optional; without one the line goes to stderr.
    if (setup_.report) {
        setup_.report(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace duelboard::sqlite
