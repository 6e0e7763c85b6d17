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
};

// A store that lives as long as the object: the tests' and the driver's default.
std::unique_ptr<PrefStore> MakeMemoryStore();

// A store in a SQLite file, created when absent. A file that cannot be used as
// a store is renamed aside (never deleted) and a fresh store is created in its
// place; `notice` then receives one line saying so. When even that fails the
// store falls back to memory for this run and `notice` says that too.
std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* notice);

}  // namespace duelboard
