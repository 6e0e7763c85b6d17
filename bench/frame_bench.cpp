// What a frame and a start cost on the real duel board.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app_classes.h"
#include "duel/manager.h"
#include "platform/runtime.h"

namespace duelboard {
namespace {

std::shared_ptr<const Layout> MainLayout() {
    std::string error;
    static std::shared_ptr<const Layout> layout =
        Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
    return layout;
}

struct Board {
    HeadlessScreen screen{1920, 1080};
    Random random{1};
    std::unique_ptr<Runtime> app;
    Board() {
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

// An idle board: the displays have settled, nothing animates.
void BM_IdleFrame(benchmark::State& state) {
    Board board;
    board.app->Tick(1.0f);
    for (auto _ : state) board.app->Tick(1.0f / 60);
}
BENCHMARK(BM_IdleFrame);

// A board whose displays count toward a new total every frame.
void BM_CountingFrame(benchmark::State& state) {
    Board board;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    for (auto _ : state) {
        m->p1lpcurrent = 0;
        board.app->Tick(1.0f / 60);
    }
}
BENCHMARK(BM_CountingFrame);

// Building the screen from its layout and delivering the start-up calls,
// as every start and every reboot does.
void BM_StartScreen(benchmark::State& state) {
    for (auto _ : state) {
        Board board;
        benchmark::DoNotOptimize(board.app.get());
    }
}
BENCHMARK(BM_StartScreen);

void BM_LoadLayout(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto layout = Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
        benchmark::DoNotOptimize(layout.get());
    }
}
BENCHMARK(BM_LoadLayout);

}  // namespace
}  // namespace duelboard
