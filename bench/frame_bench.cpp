// What a frame and a start cost on the real duel board.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "duel/manager.h"

namespace duelboard {
namespace {

using bench::Board;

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

// The same with a long duel behind it: every frame that changes the screen
// also looks whether the duel kept in the store needs writing.
void BM_CountingFrameLongDuel(benchmark::State& state) {
    Board board;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    for (std::int64_t i = 0; i < state.range(0); ++i) m->InputP1Times2();
    board.app->Tick(1.0f / 60);
    bool odd = false;
    for (auto _ : state) {
        // A display that shows another number every frame.
        m->p1lpcurrent = (odd = !odd) ? 0.0f : 5000.0f;
        board.app->Tick(1.0f / 60);
    }
}
BENCHMARK(BM_CountingFrameLongDuel)->Arg(20)->Arg(200);

// Building the screen from its layout and delivering the start-up calls,
// as every start and every reboot does.
void BM_StartScreen(benchmark::State& state) {
    for (auto _ : state) {
        Board board;
        benchmark::DoNotOptimize(board.app.get());
    }
}
BENCHMARK(BM_StartScreen);

}  // namespace
}  // namespace duelboard
