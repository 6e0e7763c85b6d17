/*
 * Lets a store held by shared_ptr be handed out where a unique_ptr to a PrefStore is wanted. Every
 * call goes straight to the wrapped store and nothing is cached here, so several wrappers around
 * one store see the same values. Destroying a wrapper gives up only its share of the store.
 */
#include "platform/pref_store.h"

namespace duelboard {

namespace {

class SharedStore final : public PrefStore {
public:
    explicit SharedStore(std::shared_ptr<PrefStore> store) : store_(std::move(store)) {}
    std::int32_t GetInt(std::string_view key, std::int32_t absent) override { return store_->GetInt(key, absent); }
    float GetFloat(std::string_view key, float absent) override { return store_->GetFloat(key, absent); }
    std::string GetString(std::string_view key) override { return store_->GetString(key); }
    void SetInt(std::string_view key, std::int32_t value) override { store_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { store_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { store_->SetString(key, value); }
    std::string GetRecord(std::string_view name) override { return store_->GetRecord(name); }
    void SetRecord(std::string_view name, std::string_view value) override { store_->SetRecord(name, value); }
    std::vector<std::string> ReadRows(std::string_view list, std::size_t count) override {
        return store_->ReadRows(list, count);
    }
    // Record and row edits are passed on in one call, so the wrapped store can still treat them as
    // one write.
    bool WriteRecord(std::string_view name, std::string_view value, const std::vector<RowEdit>& edits) override {
        return store_->WriteRecord(name, value, edits);
    }

private:
    std::shared_ptr<PrefStore> store_;
};

}  // namespace

// The store must not be null, as every method dereferences it unchecked.
std::unique_ptr<PrefStore> ShareStore(std::shared_ptr<PrefStore> store) {
    return std::make_unique<SharedStore>(std::move(store));
}

}  // namespace duelboard
