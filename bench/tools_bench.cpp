// What the running duel timers add to a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app_classes.h"
#include "duel/manager.h"
#include "platform/runtime.h"

namespace duelboard {
namespace {

struct TimedBoard {
    HeadlessScreen screen{1920, 1080};
    Random random{1};
    std::unique_ptr<Runtime> app;
    TimedBoard() {
        std::string error;
        static std::shared_ptr<const Layout> layout =
            Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
        Runtime::Config config;
        config.layout = layout;
        config.classes = AppClasses();
        config.openStore = [] { return MakeMemoryStore(); };
        config.screen = &screen;
        config.random = &random;
        app = Runtime::Start(std::move(config), &error);
    }
};

// Every kind on and running: three labels rewritten per frame, each a
// clock text.
void BM_TimersRunningFrame(benchmark::State& state) {
    TimedBoard board;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    m->TimerB();
    m->TimerMatchB();
    m->TimerAccumB();
    m->TimerTurnB();
    m->TimerStartB();
    board.app->Tick(1.0f);
    for (auto _ : state) board.app->Tick(1.0f / 60);
}
BENCHMARK(BM_TimersRunningFrame);

}  // namespace
}  // namespace duelboard
