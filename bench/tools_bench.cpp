// What the running duel timers add to a frame.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "duel/manager.h"

namespace duelboard {
namespace {

using bench::Board;

// Every kind on and running: three labels rewritten per frame, each a
// clock text.
void BM_TimersRunningFrame(benchmark::State& state) {
    Board board;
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
