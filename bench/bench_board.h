#pragma once
// The real duel board started headless, for the benchmarks.
#include <memory>
#include <string>

#include "app/app_classes.h"
#include "duel/manager.h"
#include "model/duel.h"
#include "platform/runtime.h"

namespace duelboard::bench {

inline std::shared_ptr<const Layout> MainLayout() {
    std::string error;
    // Loaded on the first call only; later boards share that result, so their start excludes the
    // layout load.
    static std::shared_ptr<const Layout> layout =
        Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
    return layout;
}

struct Board {
    HeadlessScreen screen;
    Random random{1};
    std::unique_ptr<Runtime> app;
    explicit Board(int width = 1920, int height = 1080) : screen(width, height) {
        Runtime::Config config;
        config.layout = MainLayout();
        config.classes = AppClasses();
        config.openStore = [] { return MakeMemoryStore(); };
        config.screen = &screen;
        config.random = &random;
        std::string error;
        app = Runtime::Start(std::move(config), &error);
    }
};

// Takes the newest row off the log again, in the model and on the screen,
// so that every pass of a benchmark meets the same log.
inline void DropNewestRow(Manager& m) {
    Duel& d = CurrentDuel();
    if (d.log.empty()) return;
    d.log.pop_back();
    --d.logNumber;
    m.LogRows().SetCount(d.log.size());
}

}  // namespace duelboard::bench
