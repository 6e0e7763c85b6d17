#pragma once
// The preference store: integers, floats and strings by name, kept between
// runs. Reads of an absent key give the caller's value (the app always passes
// 0) or the empty string; the app never deletes keys or asks for a flush.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace duelboard {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t absent) = 0;
    virtual float GetFloat(std::string_view key, float absent) = 0;
    virtual std::string GetString(std::string_view key) = 0;

    // Each write is made durable before it returns, as far as the store can.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Records: texts by name in a space of their own, apart from the settings
    // keys (the duel in progress). An absent record reads empty; writing the
    // empty text clears one. Written at once, as the keys are.
    virtual std::string GetRecord(std::string_view name) = 0;
    virtual void SetRecord(std::string_view name, std::string_view value) = 0;
};

// A store that lives as long as the object: the tests' and the driver's default.
std::unique_ptr<PrefStore> MakeMemoryStore();

// A handle that forwards to a store it shares, so that an app which closes
// and reopens its store (a restart) finds everything it held.
std::unique_ptr<PrefStore> ShareStore(std::shared_ptr<PrefStore> store);

// How a file store behaves once it is open.
struct SqliteStoreSetup {
    // Receives one line for every write that could not be saved (the host
    // puts its program's name in front). Standard error when empty.
    std::function<void(const std::string& line)> report;
    // How long a read or a write waits for another program that holds the
    // file's lock (another copy of the app committing) before it fails.
    int lockWaitMs = 5000;
};

// A store in a SQLite file, created when absent. A file that cannot be used as
// a store (not a database, damaged, a table of another shape) is renamed to
// "<file>.unusable-YYYYMMDD-HHMMSS" beside it (never deleted, never over an
// existing file) and a fresh store is created in its place; `notice` then
// receives one line naming both paths. Only a regular file (or a path where
// nothing is yet) is ever opened, moved or created: anything else there (a
// device, a FIFO, a folder) is left untouched, as is a place where no store
// can be made (a missing or unwritable folder); the store then falls back to
// memory for this run and `notice` says so. A file that can be read but not
// written (a read-only medium) is opened read-only: its settings apply,
// changes hold for this run, and `notice` says so. `notice` may be null;
// otherwise it is emptied when all went well.
std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* notice, SqliteStoreSetup setup = {});

}  // namespace duelboard
