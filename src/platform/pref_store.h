#pragma once
// The preference store: integers, floats and strings by name, kept between
// runs. Reads of an absent key give the caller's value (the app always passes
// 0) or the empty string; the app never deletes keys or asks for a flush.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // Rows: texts kept in order in a list of their own name, each written
    // once, so that a record that grows (the duel's log) is never written
    // whole again. The record says how many rows of its lists are its own;
    // rows past that count are never read and are replaced as the list
    // grows again.
    struct RowEdit {
        std::string_view list;
        std::size_t keep = 0;             // rows before this position stay, the rest go
        std::vector<std::string> append;  // then written at keep, keep + 1, ...
    };
    // Up to `count` rows of `list` from the first; fewer when the list holds
    // fewer in an unbroken run from position 0.
    virtual std::vector<std::string> ReadRows(std::string_view list, std::size_t count);
    // The record and the rows its change made, at once where the store can
    // (one transaction), otherwise the rows first and the record last, so
    // that a record never counts rows that are not there. False when it did
    // not reach the store (the store has reported why).
    virtual bool WriteRecord(std::string_view name, std::string_view value, const std::vector<RowEdit>& edits);
};

// The record a row of a list is kept as by a store with no lists of its own
// (the browser's storage): "<list>/<position>".
std::string RowRecordName(std::string_view list, std::size_t position);

// A store that lives as long as the object: the tests' and the driver's default.
std::unique_ptr<PrefStore> MakeMemoryStore();

// A handle that forwards to a store it shares, so that an app which closes
// and reopens its store (a restart) finds everything it held.
std::unique_ptr<PrefStore> ShareStore(std::shared_ptr<PrefStore> store);

}  // namespace duelboard
