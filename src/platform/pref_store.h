#pragma once
// The preference store: integers, floats and strings by name, kept between
// runs. Reads of an absent key give the caller's value (the app always passes
// 0) or the empty string; the app never deletes keys or asks for a flush.
#include <cstdint>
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

// A store in a SQLite file, created when absent. A file that cannot be used as
// a store (not a database, damaged, a table of another shape) is renamed to
// "<file>.unusable-YYYYMMDD-HHMMSS" beside it (never deleted, never over an
// existing file) and a fresh store is created in its place; `notice` then
// receives one line naming both paths. When no store can be made there (a
// missing or unwritable folder, a lock, a path that is a folder) the file is
// left alone, the store falls back to memory for this run and `notice` says
// so. `notice` may be null; otherwise it is emptied when all went well.
// A write that fails later keeps its value for the run and is reported once
// on standard error.
std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* notice);

}  // namespace duelboard
