/*
 * Keeps preferences, records and lists of rows in ordinary maps, so they last only as long as the
 * store object. Values of each kind live in a map of their own, and the setters go through one
 * helper that replaces or adds an entry. WriteRecord edits the lists first and then sets the
 * record. There is no locking.
 */
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pref_store.h"

namespace duelboard {
namespace {

// std::less<> lets the maps be searched by string_view without building a
// string for every read.
template <typename T> using Space = std::map<std::string, T, std::less<>>;

// The key is turned into a string only when the entry is new; replacing a value needs no copy of
// it.
template <typename T> void Put(Space<T>& space, std::string_view key, T value) {
    auto it = space.find(key);
    if (it != space.end()) {
        it->second = std::move(value);
    } else {
        space.emplace(std::string(key), std::move(value));
    }
}

class MemoryStore final : public PrefStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t absent) override {
        auto it = ints_.find(key);
        return it == ints_.end() ? absent : it->second;
    }
    float GetFloat(std::string_view key, float absent) override {
        auto it = floats_.find(key);
        return it == floats_.end() ? absent : it->second;
    }
    // An absent key and a stored empty text look the same to the caller.
    std::string GetString(std::string_view key) override {
        auto it = strings_.find(key);
        return it == strings_.end() ? std::string() : it->second;
    }

    void SetInt(std::string_view key, std::int32_t value) override { Put(ints_, key, value); }
    void SetFloat(std::string_view key, float value) override { Put(floats_, key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(strings_, key, std::string(value)); }

    std::string GetRecord(std::string_view name) override {
        auto it = records_.find(name);
        return it == records_.end() ? std::string() : it->second;
    }
    void SetRecord(std::string_view name, std::string_view value) override { Put(records_, name, std::string(value)); }

    // Returns the first rows of the list, at most count of them; asking for 10 of 3 gives 3, and
    // an unknown list gives none.
    std::vector<std::string> ReadRows(std::string_view list, std::size_t count) override {
        auto it = lists_.find(list);
        if (it == lists_.end()) return {};
        const auto& rows = it->second;
        return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(count, rows.size()))};
    }
    // Each edit cuts a list to its first keep rows and then appends. Rows a, b, c with keep 1 and
    // x appended become a, x. Edits apply in order, so a second edit of the same list sees the
    // result of the first.
    bool WriteRecord(std::string_view name, std::string_view value, const std::vector<RowEdit>& edits) override {
        for (const RowEdit& edit : edits) {
            auto it = lists_.find(edit.list);
            if (it == lists_.end()) it = lists_.emplace(std::string(edit.list), std::vector<std::string>()).first;
            std::vector<std::string>& rows = it->second;
            // Only ever shortens: without the test, keep 5 on two rows would pad the list with
            // three empty ones.
            if (rows.size() > edit.keep) rows.resize(edit.keep);
            // A list never has gaps: rows past its end start where it ends.
            rows.insert(rows.end(), edit.append.begin(), edit.append.end());
        }
        SetRecord(name, value);
        return true;
    }

private:
    // The same key can hold an int, a float and a text at once, since each kind has its own map.
    Space<std::int32_t> ints_;
    Space<float> floats_;
    Space<std::string> strings_;
    Space<std::string> records_;
    Space<std::vector<std::string>> lists_;
};

}  // namespace

std::unique_ptr<PrefStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace duelboard
