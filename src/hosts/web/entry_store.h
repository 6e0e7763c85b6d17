#pragma once
// The preference store over a browser's key-value storage (localStorage):
// one entry per key and type, its value as text, written at the moment of
// the change. Storage that is missing, refuses a write or is full leaves the
// app running on memory for the rest of the run; the notice says so once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/pref_store.h"

namespace duelboard {

// What the page's storage offers; the tests give one that fills up.
class EntryStorage {
public:
    virtual ~EntryStorage() = default;
    // False when there is no storage at all (private mode, turned off).
    virtual bool Available() = 0;
    virtual std::optional<std::string> Get(const std::string& name) = 0;
    // False when the write did not land (storage full or refused).
    virtual bool Set(const std::string& name, const std::string& value) = 0;
};

// The entry that holds `key` of a type ("int", "float" or "string").
std::string EntryName(const std::string& type, std::string_view key);

// `notice` is called at most once per store, with the sentence to show.
std::unique_ptr<PrefStore> OpenEntryStore(std::shared_ptr<EntryStorage> storage,
                                          std::function<void(const std::string&)> notice);

}  // namespace duelboard
