#pragma once
// One layout text from start to a few frames, as the app runs it: read, bound
// to the app's own classes, started and ticked. Shared by the fuzz target and
// by the test that replays every input the fuzzer ever crashed on. The text is
// named inside the asset folder so that the app's own layout finds its clip
// table and pictures. True when the screen ran; false after a layout error.
#include <memory>
#include <string>
#include <utility>

#include "app/app_classes.h"
#include "platform/layout.h"
#include "platform/runtime.h"
#include "platform/services.h"

namespace duelboard {

// A layout already read (the file's or its compact form) from start to a few frames.
inline bool RunLayout(std::shared_ptr<const Layout> layout, std::string* error) {
    HeadlessScreen screen(1920, 1080);
    Random random(1);
    std::shared_ptr<PrefStore> store = MakeMemoryStore();
    Runtime::Config config;
    config.layout = std::move(layout);
    config.classes = AppClasses();
    config.openStore = [store] { return ShareStore(store); };
    config.screen = &screen;
    config.random = &random;
    std::unique_ptr<Runtime> app = Runtime::Start(std::move(config), error);
    if (!app) return false;
    for (float seconds : {0.0f, 0.016f, 0.5f, 1.5f}) app->Tick(seconds);
    return true;
}

inline bool RunLayoutText(const std::string& text, std::string* error) {
    std::shared_ptr<const Layout> layout =
        Layout::Parse(text, std::string(DUELBOARD_ASSET_DIR) + "/layout/fuzzed.json", error);
    return layout && RunLayout(std::move(layout), error);
}

}  // namespace duelboard
