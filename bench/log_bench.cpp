// What the duel log costs as it grows: a new row with its frame, opening
// the log, scrolling it, and the memory a row takes. The log is a view over
// the model's entries (platform/recycled_list.h), so none of it should
// depend on the number of rows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench_board.h"
#include "duel/manager.h"

namespace duelboard {
namespace {

using bench::Board;

constexpr float kFrame = 1.0f / 60;

void Fill(Board& board, Manager* m, benchmark::IterationCount rows) {
    for (benchmark::IterationCount i = 0; i < rows; ++i) m->LogAdd(1, 0, 100);
    board.app->Tick(1.0f);  // past the start-up cover, every copy started
}

// One change of life points as the log sees it: a new row and the frame
// that follows. The row is taken away again outside the timing, so every
// pass meets the same log.
void BM_LogAdd(benchmark::State& state) {
    Board board;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    Fill(board, m, state.range(0));
    for (auto _ : state) {
        m->LogAdd(1, 0, 100);
        board.app->Tick(kFrame);
        state.PauseTiming();
        bench::DropNewestRow(*m);
        board.app->Tick(kFrame);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LogAdd)->Arg(10)->Arg(1000)->Arg(10000);

// The log button and the frame after it; closed again outside the timing.
void BM_OpenLog(benchmark::State& state) {
    Board board;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    Fill(board, m, state.range(0));
    for (auto _ : state) {
        m->LogB();
        board.app->Tick(kFrame);
        state.PauseTiming();
        m->LogB();
        board.app->Tick(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLog)->Arg(100)->Arg(10000)->Arg(100000);

// The open log scrolled and its frame: by a drag's step of 2.5 rows back and
// forth (second argument 125 units), or from end to end (a fling to the
// first row and back to the newest).
void BM_ScrollLog(benchmark::State& state) {
    Board board;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    Fill(board, m, state.range(0));
    m->LogB();
    board.app->Tick(kFrame);
    Object* view = m->LogParent->Parent();
    auto by = static_cast<float>(state.range(1));
    for (auto _ : state) {
        view->ScrollBy(by);
        board.app->Tick(kFrame);
        by = -by;
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["row_objects"] = static_cast<double>(m->LogParent->Children().size());
}
BENCHMARK(BM_ScrollLog)->Args({100, 125})->Args({100000, 125})->Args({100, 1000000000})->Args({100000, 1000000000});

// The heap a row of the log takes, model entry, kept rows and screen alike.
void BM_LogMemoryPerRow(benchmark::State& state) {
    for (auto _ : state) {
        Board board;
        Manager* m = board.app->CurrentScene().Find<Manager>();
        board.app->Tick(1.0f);
        const auto before = mallinfo2().uordblks;
        Fill(board, m, state.range(0));
        const auto after = mallinfo2().uordblks;
        state.counters["bytes_per_row"] = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    }
}
BENCHMARK(BM_LogMemoryPerRow)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duelboard
