#pragma once
// Runs the app's own main screen headless, on a store that survives restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "adapters/local_ads.h"
#include "app/app_classes.h"
#include "duel/manager.h"
#include "platform/file_saver.h"
#include "platform/haptics.h"
#include "platform/runtime.h"

namespace duelboard::testing {

inline std::string MainLayoutPath() { return std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json"; }
inline std::string DeploymentPath() { return std::string(DUELBOARD_ASSET_DIR) + "/deployment.conf"; }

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
        // A restart closes and reopens the store; the fixture's stays.
        config.openStore = [this] { return ShareStore(store); };
        config.screen = &screen;
        config.random = &random;
        config.ads = &ads;
        config.haptics = &haptics;
        config.announcer = &announcer;
        config.saver = &saver;
        ASSERT_TRUE(LoadDeploymentSettings(DeploymentPath(), &config.settings, &error)) << error;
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
    // The rows of the duel log, shown or scrolled away: the screen holds
    // objects only for those in sight.
    std::size_t LogRows() { return manager().LogRows().Count(); }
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

    std::shared_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{1920, 1080};
    Random random{1};
    LocalAds ads;  // outlives the app, which takes its ads down as it ends
    RecordingHaptics haptics;
    RecordingAnnouncer announcer;
    MemorySaver saver;
    std::unique_ptr<Runtime> app;
};

}  // namespace duelboard::testing
