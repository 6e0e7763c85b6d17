#pragma once
// Runs the app's own main screen headless, on a store that survives restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_classes.h"
#include "duel/manager.h"
#include "platform/runtime.h"

namespace duelboard::testing {

// A store owned by the fixture, handed to the app through a thin forwarder so
// that a restart "closes and reopens" it without losing what it holds.
class ForwardingStore : public PrefStore {
public:
    explicit ForwardingStore(PrefStore* target) : target_(target) {}
    std::int32_t GetInt(std::string_view k, std::int32_t a) override { return target_->GetInt(k, a); }
    float GetFloat(std::string_view k, float a) override { return target_->GetFloat(k, a); }
    std::string GetString(std::string_view k) override { return target_->GetString(k); }
    void SetInt(std::string_view k, std::int32_t v) override { target_->SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { target_->SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { target_->SetString(k, v); }

private:
    PrefStore* target_;
};

inline std::string MainLayoutPath() { return std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json"; }

class AppTest : public ::testing::Test {
protected:
    // Starts the app; a test that prepares the store first calls it itself.
    void Launch() {
        std::string error;
        static std::shared_ptr<const Layout> layout = Layout::Load(MainLayoutPath(), &error);
        ASSERT_TRUE(layout) << error;
        Runtime::Config config;
        config.layout = layout;
        config.classes = AppClasses();
        config.openStore = [this] { return std::make_unique<ForwardingStore>(store.get()); };
        config.screen = &screen;
        config.random = &random;
        app = Runtime::Start(std::move(config), &error);
        ASSERT_TRUE(app) << error;
    }

    Scene& scene() { return app->CurrentScene(); }
    Manager& manager() { return *scene().Find<Manager>(); }
    Object* Named(const std::string& name) {
        Object* o = scene().FindNamed(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    const std::string& Text(const std::string& name) { return Named(name)->GetLabel()->Text(); }
    bool Shown(const std::string& name) { return Named(name)->ActiveInHierarchy(); }
    // Presses the control called `name` as a person would.
    void Press(const std::string& name) { EXPECT_TRUE(app->Press(Named(name))) << "cannot press " << name; }
    void Tick(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) app->Tick(seconds);
    }
    // A free-standing label, as a key passes its caption.
    static Label Caption(const std::string& text) {
        Label l(nullptr);
        l.SetText(text);
        return l;
    }

    std::unique_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{1920, 1080};
    Random random{1};
    std::unique_ptr<Runtime> app;
};

}  // namespace duelboard::testing
