// What the screen readers' mirror costs a frame: nothing but a comparison
// while the board stands still, and the whole reading order while a total
// counts (the label changes every frame).
#include <benchmark/benchmark.h>

#include "accessibility/access_mirror.h"
#include "accessibility/reading_order.h"
#include "bench_board.h"

namespace duelboard {
namespace {

using bench::Board;

void BM_MirrorOfAStillBoard(benchmark::State& state) {
    Board board;
    board.app->Tick(2.0f);
    AccessMirror mirror;
    mirror.Update(board.app->CurrentScene());
    for (auto _ : state) benchmark::DoNotOptimize(mirror.Update(board.app->CurrentScene()));
}
BENCHMARK(BM_MirrorOfAStillBoard);

// The reading order of the board, taken in full: what a frame of a
// counting total costs on top of its drawing.
void BM_ReadingOrderOfTheBoard(benchmark::State& state) {
    Board board;
    board.app->Tick(2.0f);
    for (auto _ : state) benchmark::DoNotOptimize(ReadingOrder(board.app->CurrentScene()));
}
BENCHMARK(BM_ReadingOrderOfTheBoard);

// The same with a pad open over the board: more controls, and the board's
// all covered.
void BM_ReadingOrderOfAnOpenPad(benchmark::State& state) {
    Board board;
    board.app->Tick(2.0f);
    board.app->Press(board.app->CurrentScene().FindPath("MainCan/P1LPArea"));
    for (auto _ : state) benchmark::DoNotOptimize(ReadingOrder(board.app->CurrentScene()));
}
BENCHMARK(BM_ReadingOrderOfAnOpenPad);

}  // namespace
}  // namespace duelboard
