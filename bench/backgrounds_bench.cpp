// What the backgrounds cost: a frame with both animated extras running, and
// the checks a gallery picture passes before it is decoded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "backgrounds/background_effects.h"
#include "bench_board.h"
#include "menu/menu.h"
#include "platform/picture_file.h"

namespace duelboard {
namespace {

using bench::Board;

// The icon cycling through colours: a frame of the board with its extra on.
void BM_IconCyclingFrame(benchmark::State& state) {
    Board board;
    MenuCS& menu = *board.app->CurrentScene().Find<MenuCS>();
    for (int i = 0; i < 5; ++i) menu.MBG0B();
    board.app->Tick(1.0f);
    for (auto _ : state) board.app->Tick(1.0f / 60);
    BG1Change::clickbg1s = 0;
}
BENCHMARK(BM_IconCyclingFrame);

// The Space background scrolling.
void BM_SpaceScrollingFrame(benchmark::State& state) {
    Board board;
    MenuCS& menu = *board.app->CurrentScene().Find<MenuCS>();
    for (int i = 0; i < 7; ++i) menu.MBGDefault2B();
    board.app->Tick(1.0f);
    for (auto _ : state) board.app->Tick(1.0f / 60);
    ScrollBG::clickc = 0;
}
BENCHMARK(BM_SpaceScrollingFrame);

// The structure check on a photo-sized JPEG cut short: with no end marker it
// looks through every byte of the scan, its worst case.
void BM_JpegStructureCheck(benchmark::State& state) {
    std::string bytes = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x0b\xb8\x0f\xa0\x03", 12) + std::string(9, '\x11') +
                        std::string("\xFF\xDA\x00\x0c", 4) + std::string(10, '\x01');
    bytes += std::string(static_cast<std::size_t>(state.range(0)), '\x55');
    for (auto _ : state) benchmark::DoNotOptimize(PictureLooksComplete(bytes, PictureFormat::Jpeg));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_JpegStructureCheck)->Arg(8 << 20);

}  // namespace
}  // namespace duelboard
