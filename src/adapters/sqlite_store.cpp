// The preference store in a SQLite file.
//
// One table, prefs(space, name, value), keyed by (space, name); space is
// "int", "float" or "string", so one name can live in each space without the
// spaces meeting. Every write is a statement of its own, committed before the
// setter returns; WAL with synchronous=FULL makes that commit survive a crash
// of the app or of the machine. Reads go through a cache of what this
// connection has read or written, because some keys are read on every frame.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "adapters/sqlite_store.h"
#include "platform/bounded_file.h"

namespace duelboard {
namespace {

constexpr const char* kIntSpace = "int";
constexpr const char* kFloatSpace = "float";
constexpr const char* kStringSpace = "string";
constexpr const char* kRecordSpace = "record";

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
const char* TextPointer(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

// Notices are one line; SQLite's own messages (quick_check's above all) are not.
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

// Why a store could not be opened decides what happens to the file: a file
// whose content is not a store is moved aside, while trouble with the place
// (missing folder, no permission, a lock, a full disk, something other than
// a file there) leaves the file alone, since it may well hold good settings.
enum class Trouble { None, Content, Place };

// Opened for writing, or only for reading: a file on a read-only medium or
// without write permission still gives its settings.
enum class Access { ReadWrite, ReadOnly };

bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct Opened {
    DbPtr db;
    StmtPtr select;  // null in a read-only file that holds no table yet
    StmtPtr write;   // null when read-only
    Trouble trouble = Trouble::None;
    std::string reason;
};

Opened Failed(Trouble trouble, std::string reason) {
    Opened out;
    out.trouble = trouble;
    out.reason = std::move(reason);
    return out;
}

Opened FailedWith(sqlite3* db, int rc) {
    return Failed(IsContentError(rc) ? Trouble::Content : Trouble::Place, Describe(db, rc));
}

// Runs a constant statement; `first` receives the first column of the first
// row, or stays empty when there is none.
int QueryText(sqlite3* db, const char* sql, std::string* first) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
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

bool SameText(const unsigned char* text, const char* expected) {
    return text != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
}

// The table must be exactly what the statements below rely on. The value
// column must have no type affinity: with one, SQLite would turn the string
// "007" into the number 7.
int CheckShape(sqlite3* db, bool* ok) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    struct Column {
        const char* name;
        const char* type;
        int key_position;
    };
    static constexpr Column kColumns[] = {{"space", "TEXT", 1}, {"name", "TEXT", 2}, {"value", "", 0}};
    int index = 0;
    *ok = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (index >= 3) {
            *ok = false;
            continue;
        }
        const Column& want = kColumns[index++];
        const unsigned char* type = sqlite3_column_text(stmt.get(), 2);
        const bool type_ok = want.type[0] != '\0' ? SameText(type, want.type)
                                                  : (type == nullptr || type[0] == '\0' || SameText(type, "BLOB") ||
                                                     SameText(type, "ANY"));
        if (!SameText(sqlite3_column_text(stmt.get(), 1), want.name) || !type_ok ||
            sqlite3_column_int(stmt.get(), 5) != want.key_position) {
            *ok = false;
        }
    }
    if (index != 3) *ok = false;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opening a file, SQLite first acts on a -wal or -journal beside it, which
// may truncate or delete them; a file that is plainly no database must reach
// its aside name with those still intact, so it is recognised before that.
bool LooksLikeDatabase(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    std::string head, ignored;
    if (!ReadRegularFileHead(path, sizeof kHeader, &head, &ignored)) return true;  // SQLite tells why
    return head.empty() || (head.size() == sizeof kHeader && std::memcmp(head.data(), kHeader, sizeof kHeader) == 0);
}

// The files SQLite keeps beside a database. Found next to the fresh store,
// they would be deleted or played into it, so they go aside with the file.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Empty when `path` is free or a regular file (through links); else why it
// must not be touched. Nothing is opened: a FIFO or a device is recognised
// without waiting on it or waking it.
std::string Refusal(const std::string& path, bool* absent) {
    *absent = false;
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) {
            *absent = true;
            return std::string();
        }
        return std::strerror(errno);
    }
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) {
        return errno == ENOENT ? std::string("a link to nothing") : std::string(std::strerror(errno));
    }
    if (!S_ISREG(target.st_mode)) {
        return std::string("not a regular file but ") + FileKindName(static_cast<unsigned>(target.st_mode));
    }
    return std::string();
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool DeniedWriting(const std::string& path, std::string* why) {
    if (access(path.c_str(), W_OK) == 0 || (errno != EROFS && errno != EACCES && errno != EPERM)) return false;
    *why = std::strerror(errno);
    return true;
}

// A store whose file or folder cannot be written (the journal lives beside
// it) is read where it stands.
Access AccessFor(const std::string& path, std::string* why) {
    return DeniedWriting(path, why) || DeniedWriting(FolderOf(path), why) ? Access::ReadOnly : Access::ReadWrite;
}

// "file:" URI of a path, for the read-only parameters; every byte that URIs
// give a meaning is escaped. An absolute path gets the empty authority, so
// that one starting with "//" is not read as a host name.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

int OpenConnection(const std::string& path, Access access, bool immutable, DbPtr* db) {
    sqlite3* raw = nullptr;
    int rc = SQLITE_OK;
    if (access == Access::ReadWrite) {
        rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        // A WAL file on a medium that cannot hold its -shm beside it can
        // only be read as immutable: nothing can change it there anyway.
        rc = sqlite3_open_v2(FileUri(path, immutable ? "?mode=ro&immutable=1" : "?mode=ro").c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    db->reset(raw);
    return rc;
}

Opened OpenAt(const std::string& path, Access access, int lock_wait_ms, bool immutable = false) {
    if (path.empty()) return Failed(Trouble::Place, "no file name given");
    if (!LooksLikeDatabase(path)) return Failed(Trouble::Content, "not a SQLite database");

    DbPtr db;
    int rc = OpenConnection(path, access, immutable, &db);
    if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
    sqlite3_busy_timeout(db.get(), lock_wait_ms);

    // Everything up to the shape check only reads, so a file that turns out
    // not to be a store is moved aside exactly as it was found.
    std::string text;
    rc = QueryText(db.get(), "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK && access == Access::ReadOnly && !immutable) {
        return OpenAt(path, access, lock_wait_ms, true);
    }
    if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
    if (text != "ok") return Failed(Trouble::Content, OneLine("damaged: " + text));

    rc = QueryText(db.get(), "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", &text);
    if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
    const bool fresh = text.empty();
    if (fresh) {
        rc = QueryText(db.get(), "SELECT count(*) FROM sqlite_master", &text);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        if (text != "0") return Failed(Trouble::Content, "a database of something else, with no table prefs");
    } else {
        if (text != "table") return Failed(Trouble::Content, "prefs is a " + text + ", not a table");
        bool shape_ok = false;
        rc = CheckShape(db.get(), &shape_ok);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        if (!shape_ok) {
            return Failed(Trouble::Content,
                          "its table prefs does not have the columns space, name, value "
                          "keyed by space and name");
        }
    }

    Opened out;
    if (access == Access::ReadWrite) {
        // A file system without shared memory refuses WAL and keeps the
        // rollback journal; with synchronous=FULL that is as safe, only
        // slower, so go on.
        rc = QueryText(db.get(), "PRAGMA journal_mode=WAL", &text);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        if (fresh) {
            rc = sqlite3_exec(db.get(),
                              "CREATE TABLE IF NOT EXISTS prefs (space TEXT NOT NULL, name TEXT NOT NULL, value, "
                              "PRIMARY KEY (space, name)) WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        }
        sqlite3_stmt* write = nullptr;
        rc = sqlite3_prepare_v2(db.get(), "INSERT OR REPLACE INTO prefs (space, name, value) VALUES (?1, ?2, ?3)", -1,
                                &write, nullptr);
        out.write.reset(write);
        if (rc != SQLITE_OK) return Failed(Trouble::Place, Describe(db.get(), rc));
    }
    if (access == Access::ReadWrite || !fresh) {
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db.get(), "SELECT value FROM prefs WHERE space = ?1 AND name = ?2", -1, &select,
                                nullptr);
        out.select.reset(select);
        if (rc != SQLITE_OK) return Failed(Trouble::Place, Describe(db.get(), rc));
    }
    out.db = std::move(db);
    return out;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // Anything other than a clear "no such entry" counts as taken, so that a
    // name is never reused on a guess.
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool NameIsFree(const std::string& name) {
    if (Exists(name)) return false;
    for (const char* suffix : kSidecars) {
        if (Exists(name + suffix)) return false;
    }
    return true;
}

// "<file>.unusable-YYYYMMDD-HHMMSS", with "-2", "-3" ... when that is taken.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "00000000-000000";
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".unusable-" + stamp;
    for (int n = 1; n <= 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (NameIsFree(candidate)) return candidate;
    }
    return std::string();
}

bool MoveAside(const std::string& path, const std::string& aside, std::string* why_not) {
    if (aside.empty()) {
        *why_not = "no free name beside it";
        return false;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        *why_not = std::strerror(errno);
        return false;
    }
    for (const char* suffix : kSidecars) {
        const std::string from = path + suffix;
        if (!Exists(from)) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            *why_not = from + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

std::int32_t SaturateInt32(std::int64_t value) {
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

template <typename T> using Cache = std::map<std::string, std::optional<T>, std::less<>>;

template <typename T> void Remember(Cache<T>& cache, std::string_view key, std::optional<T> value) {
    auto it = cache.find(key);
    if (it != cache.end()) {
        it->second = std::move(value);
    } else {
        cache.emplace(std::string(key), std::move(value));
    }
}

class SqliteStore final : public PrefStore {
public:
    SqliteStore(std::string path, Opened opened, SqliteStoreSetup setup)
        : path_(std::move(path)),
          setup_(std::move(setup)),
          db_(std::move(opened.db)),
          select_(std::move(opened.select)),
          write_(std::move(opened.write)) {}

    std::int32_t GetInt(std::string_view key, std::int32_t absent) override {
        auto it = ints_.find(key);
        if (it == ints_.end()) {
            std::optional<std::int32_t> value;
            if (!Load(kIntSpace, key, [&](sqlite3_stmt* row) {
                    // A NULL can only come from outside the app; read it as absent.
                    if (sqlite3_column_type(row, 0) != SQLITE_NULL) {
                        value = SaturateInt32(sqlite3_column_int64(row, 0));
                    }
                })) {
                return absent;
            }
            it = ints_.emplace(std::string(key), value).first;
        }
        return it->second.value_or(absent);
    }

    float GetFloat(std::string_view key, float absent) override {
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

    std::string GetString(std::string_view key) override {
        auto it = strings_.find(key);
        if (it == strings_.end()) {
            std::optional<std::string> value;
            if (!Load(kStringSpace, key, [&](sqlite3_stmt* row) {
                    if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
                    const unsigned char* text = sqlite3_column_text(row, 0);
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

    void SetInt(std::string_view key, std::int32_t value) override {
        Remember(ints_, key, std::optional<std::int32_t>(value));
        Save(kIntSpace, key, [&](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 3, value); });
    }

    void SetFloat(std::string_view key, float value) override {
        Remember(floats_, key, std::optional<float>(value));
        Save(kFloatSpace, key, [&](sqlite3_stmt* stmt) {
            return std::isnan(value) ? sqlite3_bind_null(stmt, 3)
                                     : sqlite3_bind_double(stmt, 3, static_cast<double>(value));
        });
    }

    void SetString(std::string_view key, std::string_view value) override {
        Remember(strings_, key, std::optional<std::string>(std::string(value)));
        Save(kStringSpace, key, [&](sqlite3_stmt* stmt) {
            return sqlite3_bind_text64(stmt, 3, TextPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        });
    }

    // Records share the table in a space of their own; they are read once
    // and written whole, so they skip the cache.
    std::string GetRecord(std::string_view name) override {
        std::string value;
        Load(kRecordSpace, name, [&](sqlite3_stmt* row) {
            const unsigned char* text = sqlite3_column_text(row, 0);
            if (text != nullptr) {
                value.assign(reinterpret_cast<const char*>(text),
                             static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            }
        });
        return value;
    }

    void SetRecord(std::string_view name, std::string_view value) override {
        Save(kRecordSpace, name, [&](sqlite3_stmt* stmt) {
            return sqlite3_bind_text64(stmt, 3, TextPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        });
    }

private:
    int BindKey(sqlite3_stmt* stmt, const char* space, std::string_view key) {
        int rc = sqlite3_bind_text(stmt, 1, space, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text64(stmt, 2, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        return rc;
    }

    // SQLite's busy handler waits for a lock held by another connection, but
    // some conflicts come back at once (a reader meeting a recovery, a
    // snapshot gone stale); those are stepped again until the same wait is
    // used up, so that two copies of the app on one file both get through.
    int StepWaiting(sqlite3_stmt* stmt) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(setup_.lockWaitMs);
        for (;;) {
            const int rc = sqlite3_step(stmt);
            const int primary = rc & 0xff;
            if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline) {
                return rc;
            }
            sqlite3_reset(stmt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // False when the database could not be asked; the caller then answers
    // "absent" without caching, so that a later read may still succeed.
    template <typename Take> bool Load(const char* space, std::string_view key, Take take) {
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

    template <typename BindValue> void Save(const char* space, std::string_view key, BindValue bind_value) {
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

    // Every failure is its own line: a value that did not reach the file is
    // never lost without a word.
    void Report(const char* action, std::string_view key, const std::string& why) {
        const std::string line = "preference store " + path_ + ": could not " + action + " \"" + std::string(key) +
                                 "\" (" + why + "); the value holds for this run only";
        if (setup_.report) {
            setup_.report(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    std::string path_;
    SqliteStoreSetup setup_;
    // Declared first so that it is closed last, after its statements.
    DbPtr db_;
    StmtPtr select_;
    StmtPtr write_;
    Cache<std::int32_t> ints_;
    Cache<float> floats_;
    Cache<std::string> strings_;
};

}  // namespace

std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* notice, SqliteStoreSetup setup) {
    std::string ignored;
    std::string& note = notice != nullptr ? *notice : ignored;
    note.clear();
    const std::string store = path.empty() ? "preference store " : "preference store " + path + " ";
    const char* const kMemoryOnly = "; settings are kept in memory for this run only";

    // Only a regular file is opened, moved or created over: renaming a device
    // node aside and putting a database in its place would damage the system.
    bool absent = false;
    if (std::string why = Refusal(path, &absent); !path.empty() && !why.empty()) {
        note = store + "cannot be used (" + why + "); nothing was changed there" + kMemoryOnly;
        return MakeMemoryStore();
    }
    for (const char* suffix : kSidecars) {
        bool free = false;
        if (std::string why = Refusal(path + suffix, &free); !path.empty() && !why.empty()) {
            note = store + "cannot be used (" + path + suffix + " is " + why + "); nothing was changed there" +
                   kMemoryOnly;
            return MakeMemoryStore();
        }
    }

    std::string read_only_why;
    const Access access = absent ? Access::ReadWrite : AccessFor(path, &read_only_why);
    Opened first = OpenAt(path, access, setup.lockWaitMs);
    if (first.db && access == Access::ReadOnly) {
        note = store + "can only be read (" + read_only_why +
               "); its settings apply, and changes are kept in "
               "memory for this run only";
        return std::make_unique<SqliteStore>(path, std::move(first), std::move(setup));
    }
    if (first.db) return std::make_unique<SqliteStore>(path, std::move(first), std::move(setup));
    if (first.trouble == Trouble::Place || access == Access::ReadOnly) {
        note = store + "cannot be opened (" + first.reason + ")" + kMemoryOnly;
        return MakeMemoryStore();
    }

    const std::string aside = AsideName(path);
    std::string why_not;
    if (!MoveAside(path, aside, &why_not)) {
        note = store + "is not usable (" + first.reason + ") and could not be moved aside (" + OneLine(why_not) + ")" +
               kMemoryOnly;
        return MakeMemoryStore();
    }
    Opened fresh = OpenAt(path, Access::ReadWrite, setup.lockWaitMs);
    if (fresh.db) {
        note = store + "was not usable (" + first.reason + "); it was moved to " + aside +
               " and a fresh store with default settings was started";
        return std::make_unique<SqliteStore>(path, std::move(fresh), std::move(setup));
    }
    note = store + "was not usable (" + first.reason + ") and was moved to " + aside +
           ", but a fresh store could not be created (" + fresh.reason + ")" + kMemoryOnly;
    return MakeMemoryStore();
}

}  // namespace duelboard
