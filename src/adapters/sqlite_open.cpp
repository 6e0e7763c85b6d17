// Opening the store's file: what is at the path is checked before anything
// touches it, a file that is no store is moved aside, and a store that can
// only be read is read where it stands.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "adapters/sqlite_file_store.h"
#include "adapters/sqlite_store.h"
#include "platform/bounded_file.h"

namespace duelboard {
namespace {

using sqlite::Access;
using sqlite::DbPtr;
using sqlite::Describe;
using sqlite::OneLine;
using sqlite::Opened;
using sqlite::QueryText;
using sqlite::SqliteStore;
using sqlite::StmtPtr;
using sqlite::Trouble;

bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Trouble TroubleOf(int rc) {
    if (IsContentError(rc)) return Trouble::Content;
    return (rc & 0xff) == SQLITE_READONLY ? Trouble::ReadOnly : Trouble::Place;
}

Opened Failed(Trouble trouble, std::string reason) {
    Opened out;
    out.trouble = trouble;
    out.reason = std::move(reason);
    return out;
}

Opened FailedWith(sqlite3* db, int rc) { return Failed(TroubleOf(rc), Describe(db, rc)); }

bool SameText(const unsigned char* text, const char* expected) {
    return text != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
}

// The table must be exactly what the statements below rely on. The value
// column must have no type affinity: with one, SQLite would turn the string
// "007" into the number 7.
int CheckShape(sqlite3* db, bool* ok) {
    StmtPtr stmt;
    int rc = sqlite::Prepare(db, "PRAGMA table_info(prefs)", &stmt);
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

// The table of records' rows came after the first stores; a store opened
// for writing gets it, a read-only one without it simply has no rows.
int PrepareRows(sqlite3* db, Access access, int lock_wait_ms, Opened* out) {
    int rc = SQLITE_OK;
    if (access == Access::ReadWrite) {
        rc = sqlite::Exec(db,
                          "CREATE TABLE IF NOT EXISTS record_rows (list TEXT NOT NULL, position INTEGER NOT NULL, "
                          "value, PRIMARY KEY (list, position)) WITHOUT ROWID",
                          lock_wait_ms);
        if (rc != SQLITE_OK) return rc;
    } else {
        std::string text;
        rc = QueryText(db, "SELECT count(*) FROM sqlite_master WHERE name = 'record_rows'", &text, lock_wait_ms);
        if (rc != SQLITE_OK || text == "0") return rc;
    }
    rc = sqlite::Prepare(db,
                         "SELECT position, value FROM record_rows WHERE list = ?1 AND position < ?2 ORDER BY position",
                         &out->rowsSelect);
    if (rc != SQLITE_OK || access == Access::ReadOnly) return rc;
    struct Statement {
        const char* sql;
        StmtPtr* into;
    };
    const Statement statements[] = {
        {"DELETE FROM record_rows WHERE list = ?1 AND position >= ?2", &out->rowsDrop},
        {"INSERT OR REPLACE INTO record_rows (list, position, value) VALUES (?1, ?2, ?3)", &out->rowsInsert},
        {"BEGIN IMMEDIATE", &out->begin},
        {"COMMIT", &out->commit},
        {"ROLLBACK", &out->rollback},
    };
    for (const Statement& s : statements) {
        rc = sqlite::Prepare(db, s.sql, s.into);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

Opened OpenAt(const std::string& path, Access access, int lock_wait_ms, bool immutable = false) {
    if (path.empty()) return Failed(Trouble::Place, "no file name given");
    if (!LooksLikeDatabase(path)) return Failed(Trouble::Content, "not a SQLite database");

    auto lock_wait = std::make_unique<const int>(lock_wait_ms);
    DbPtr db;
    int rc = OpenConnection(path, access, immutable, &db);
    if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
    sqlite::WaitForLocks(db.get(), lock_wait.get());

    // Everything up to the shape check only reads, so a file that turns out
    // not to be a store is moved aside exactly as it was found.
    std::string text;
    rc = QueryText(db.get(), "PRAGMA quick_check", &text, lock_wait_ms);
    if (rc != SQLITE_OK && access == Access::ReadOnly && !immutable) {
        return OpenAt(path, access, lock_wait_ms, true);
    }
    if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
    if (text != "ok") return Failed(Trouble::Content, OneLine("damaged: " + text));

    rc = QueryText(db.get(), "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", &text, lock_wait_ms);
    if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
    const bool fresh = text.empty();
    if (fresh) {
        rc = QueryText(db.get(), "SELECT count(*) FROM sqlite_master", &text, lock_wait_ms);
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
        rc = QueryText(db.get(), "PRAGMA journal_mode=WAL", &text, lock_wait_ms);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        rc = sqlite::Exec(db.get(), "PRAGMA synchronous=FULL", lock_wait_ms);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        if (fresh) {
            rc = sqlite::Exec(db.get(),
                              "CREATE TABLE IF NOT EXISTS prefs (space TEXT NOT NULL, name TEXT NOT NULL, value, "
                              "PRIMARY KEY (space, name)) WITHOUT ROWID",
                              lock_wait_ms);
            if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        }
        // A journal file that cannot be written lets the opening through and
        // refuses the first write; better to know now, and say so at once.
        rc = sqlite::Exec(db.get(), "BEGIN IMMEDIATE", lock_wait_ms);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        rc = sqlite::Exec(db.get(), "ROLLBACK", lock_wait_ms);
        if (rc != SQLITE_OK) return FailedWith(db.get(), rc);
        rc = sqlite::Prepare(db.get(), "INSERT OR REPLACE INTO prefs (space, name, value) VALUES (?1, ?2, ?3)",
                             &out.write);
        if (rc != SQLITE_OK) return Failed(Trouble::Place, Describe(db.get(), rc));
    }
    if (access == Access::ReadWrite || !fresh) {
        rc = sqlite::Prepare(db.get(), "SELECT value FROM prefs WHERE space = ?1 AND name = ?2", &out.select);
        if (rc != SQLITE_OK) return Failed(Trouble::Place, Describe(db.get(), rc));
    }
    rc = PrepareRows(db.get(), access, lock_wait_ms, &out);
    if (rc != SQLITE_OK) return Failed(Trouble::Place, Describe(db.get(), rc));
    out.lockWait = std::move(lock_wait);
    out.db = std::move(db);
    return out;
}

// Whether a connection of another process uses a -shm: each holds a read
// lock on its byte 128 (SQLite's "DMS" slot) while it is open. Nothing is
// waited for and the file is only opened for reading. Locks of this process
// do not show, which is why only the opening of the store asks.
bool ShmInUse(const std::string& shm) {
    const int fd = open(shm.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 128;
    probe.l_len = 1;
    const bool in_use = fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    close(fd);
    return in_use;
}

// A read-only spell leaves the journal files SQLite made during it with the
// store's read-only mode (it gives them the database's permissions), and a
// -shm that cannot be written keeps every later write out. This user's take
// the store's mode again. Another user's -shm, only an index of the -wal
// that the first connection rebuilds, is made afresh once no other process
// uses it. A -wal is never removed: it may hold committed settings; one that
// stays unwritable makes the opening say that the store can only be read.
void MendJournalFiles(const std::string& path) {
    struct stat store {};
    if (stat(path.c_str(), &store) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (access(side.c_str(), F_OK) != 0 || access(side.c_str(), W_OK) == 0 || errno != EACCES) continue;
        if (chmod(side.c_str(), store.st_mode & 0666) == 0) continue;
        if (std::strcmp(suffix, "-shm") == 0 && !ShmInUse(side)) unlink(side.c_str());
    }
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
    Access access = absent ? Access::ReadWrite : AccessFor(path, &read_only_why);
    if (access == Access::ReadWrite && !absent) MendJournalFiles(path);
    Opened first = OpenAt(path, access, setup.lockWaitMs);
    if (!first.db && first.trouble == Trouble::ReadOnly) {
        read_only_why = first.reason;
        access = Access::ReadOnly;
        first = OpenAt(path, access, setup.lockWaitMs);
    }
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
