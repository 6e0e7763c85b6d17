/*
 * Keeps preferences as text entries in a storage object handed in, with a map in memory for writes
 * that did not land. The typed getters and setters turn type and key into an entry name and go
 * through Read and Write, which alone choose between storage and memory.
 */
#include "hosts/web/entry_store.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

#include "automation/words.h"
#include "platform/services.h"

namespace duelboard {

namespace {

constexpr const char* kUnavailable =
    "This browser keeps no settings for this page: they hold until the page is closed.";
constexpr const char* kFull =
    "This browser's storage for this page is full: new settings hold until the page is closed.";

class EntryStore final : public PrefStore {
public:
    EntryStore(std::shared_ptr<EntryStorage> storage, std::function<void(const std::string&)> notice)
        : storage_(std::move(storage)), notice_(std::move(notice)) {
        // Asked once, for the life of the store. A null storage counts as unavailable, and Read
        // and Write test this flag before they touch the pointer.
        available_ = storage_ && storage_->Available();
        if (!available_) Notice(kUnavailable);
    }

    std::int32_t GetInt(std::string_view key, std::int32_t absent) override {
        const auto text = Read(EntryName("int", key));
        std::int64_t v = 0;
        // The value is held in 64 bits so that 3000000000 is seen to be out of range and answered
        // with `absent`, not wrapped by the cast.
        if (!text || !ParseInt(*text, &v) || v < INT32_MIN || v > INT32_MAX) return absent;
        return static_cast<std::int32_t>(v);
    }
    float GetFloat(std::string_view key, float absent) override {
        const auto text = Read(EntryName("float", key));
        // Empty text has to be caught here: strtof would stop at its start, which is also its end,
        // and the check below would let it through as 0.
        if (!text || text->empty()) return absent;
        char* end = nullptr;
        const float v = std::strtof(text->c_str(), &end);
        // Text someone else left under our name is no stored value.
        if (end != text->c_str() + text->size()) return absent;
        return v;
    }
    std::string GetString(std::string_view key) override {
        // A missing entry and one stored as empty text give the same answer.
        return Read(EntryName("string", key)).value_or(std::string());
    }

    void SetInt(std::string_view key, std::int32_t value) override { Write(EntryName("int", key), IntText(value)); }
    void SetFloat(std::string_view key, float value) override { Write(EntryName("float", key), FloatText(value)); }
    void SetString(std::string_view key, std::string_view value) override {
        Write(EntryName("string", key), std::string(value));
    }
    // Records are entries of a space of their own, beside the keys'.
    std::string GetRecord(std::string_view name) override {
        return Read(EntryName("record", name)).value_or(std::string());
    }
    void SetRecord(std::string_view name, std::string_view value) override {
        Write(EntryName("record", name), std::string(value));
    }

private:
    // A write that did not land is kept here for the run, so the app reads
    // back what it wrote and not an older stored value; every other key is
    // still read from storage.
    std::optional<std::string> Read(const std::string& name) {
        auto it = unsaved_.find(name);
        if (it != unsaved_.end()) return it->second;
        if (!available_) return std::nullopt;
        return storage_->Get(name);
    }
    void Write(const std::string& name, const std::string& value) {
        if (available_ && storage_->Set(name, value)) {
            // The kept copy has to go once a write lands, or Read would go on answering with it.
            unsaved_.erase(name);
            return;
        }
        unsaved_[name] = value;
        // Without storage the constructor has already given its notice.
        if (available_) Notice(kFull);
    }
    void Notice(const char* why) {
        if (notice_) notice_(why);
        // Dropping the callback is what limits the store to one notice.
        notice_ = nullptr;
    }

    std::shared_ptr<EntryStorage> storage_;
    std::function<void(const std::string&)> notice_;
    bool available_ = false;
    // Belongs to this object alone, so a store opened later does not see these values.
    std::map<std::string, std::string> unsaved_;
};

}  // namespace

// The type is part of the name, so one key can hold values of several types side by side: "int"
// and "volume" give duelboard/int/volume.
std::string EntryName(const std::string& type, std::string_view key) {
    std::string name = "duelboard/";
    name += type;
    name += '/';
    name.append(key);
    return name;
}

std::unique_ptr<PrefStore> OpenEntryStore(std::shared_ptr<EntryStorage> storage,
                                          std::function<void(const std::string&)> notice) {
    return std::make_unique<EntryStore>(std::move(storage), std::move(notice));
}

}  // namespace duelboard
