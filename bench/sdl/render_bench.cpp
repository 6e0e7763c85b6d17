// What the window program's drawing costs: the duel board drawn with the
// software renderer into a picture, no window and no display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../bench_board.h"
#include "ads/ad_cs.h"
#include "duel/manager.h"
#include "hosts/sdl/font_book.h"
#include "hosts/sdl/scene_renderer.h"
#include "hosts/sdl/sdl_handles.h"

namespace duelboard {
namespace {

using bench::Board;

constexpr float kFrame = 1.0f / 60;

// The type engine and the fonts of the layout, once for the whole run.
sdl::FontBook& Fonts() {
    static sdl::TtfSession ttf;
    static sdl::FontBook fonts;
    static const bool loaded = [] {
        std::string error;
        if (!fonts.Load(bench::MainLayout()->Fonts(), &error)) std::fprintf(stderr, "%s\n", error.c_str());
        return true;
    }();
    (void)loaded;
    return fonts;
}

struct Canvas {
    int width, height;
    sdl::SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    sdl::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    sdl::SceneRenderer drawer{renderer.get(), *bench::MainLayout(), Fonts()};
    void Draw(const Scene& scene) {
        drawer.Draw(scene, width, height);
        SDL_RenderPresent(renderer.get());
    }
};

// The board past its start-up cover and the first run's welcome (which
// takes every press until it is closed, so no player draws the board under
// it), with `rows` rows in the log, drawn once, as the window draws it
// (only what changed, onto the kept frame).
struct Drawn {
    Board board;
    Canvas canvas;
    Manager* m = board.app->CurrentScene().Find<Manager>();
    explicit Drawn(benchmark::IterationCount rows, bool retained = true, int width = 1920, int height = 1080)
        : board(width, height), canvas{width, height} {
        canvas.drawer.SetRetained(retained);
        if (AdCS* ads = board.app->CurrentScene().Find<AdCS>()) ads->FirstB();
        for (benchmark::IterationCount i = 0; i < rows; ++i) m->LogAdd(1, 0, 100);
        board.app->Tick(1.0f);
        canvas.Draw(board.app->CurrentScene());
    }
};

// The whole board drawn from nothing, as a frame that is not kept is.
void BM_DrawFull(benchmark::State& state) {
    Drawn d(0, false);
    for (auto _ : state) d.canvas.Draw(d.board.app->CurrentScene());
}
BENCHMARK(BM_DrawFull)->Unit(benchmark::kMillisecond);

void BM_DrawUnchanged(benchmark::State& state) {
    Drawn d(0);
    for (auto _ : state) d.canvas.Draw(d.board.app->CurrentScene());
}
BENCHMARK(BM_DrawUnchanged)->Unit(benchmark::kMillisecond);

// A display showing a number it has not shown before, as counting does.
void BM_DrawOneLabelChanged(benchmark::State& state) {
    Drawn d(0);
    int n = 0;
    for (auto _ : state) {
        d.m->P1LP->SetText(std::to_string(1000 + (n++ % 7000)));
        d.canvas.Draw(d.board.app->CurrentScene());
    }
}
BENCHMARK(BM_DrawOneLabelChanged)->Unit(benchmark::kMillisecond);

// The log button pressed, its frame ticked and drawn; closed again outside
// the timing.
void BM_DrawOpenLog(benchmark::State& state) {
    Drawn d(state.range(0));
    for (auto _ : state) {
        d.m->LogB();
        d.board.app->Tick(kFrame);
        d.canvas.Draw(d.board.app->CurrentScene());
        state.PauseTiming();
        d.m->LogB();
        d.board.app->Tick(kFrame);
        d.canvas.Draw(d.board.app->CurrentScene());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawOpenLog)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every frame while the log is open: a new row, its frame, its drawing;
// at the layout's own size, and in a 1280 x 720 window, where a row is a
// fraction of pixels high.
void BM_DrawLogRowAdded(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1));
    Drawn d(state.range(0), true, width, width * 9 / 16);
    d.m->LogB();
    d.board.app->Tick(kFrame);
    Scene& scene = d.board.app->CurrentScene();
    d.canvas.Draw(scene);
    for (auto _ : state) {
        d.m->LogAdd(2, 1, 50);
        d.board.app->Tick(kFrame);
        d.canvas.Draw(scene);
        state.PauseTiming();
        // Drawn without the row, so the next pass draws the list moving by
        // one row again rather than a frame it has already drawn.
        bench::DropNewestRow(*d.m);
        d.board.app->Tick(kFrame);
        d.canvas.Draw(scene);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawLogRowAdded)
    ->Args({10, 1920})
    ->Args({1000, 1920})
    ->Args({10000, 1920})
    ->Args({1000, 1280})
    ->Unit(benchmark::kMillisecond);

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1 << 20);
}

// Both displays counting for ten minutes of frames at 60 Hz, every frame a
// number not shown before: what the text cache holds must not grow with
// the time spent counting.
void BM_CountingMemory(benchmark::State& state) {
    Drawn d(0);
    sdl::TextCache& cache = d.canvas.drawer.Text();
    const Label* displays[] = {d.m->P1LP, d.m->P2LP};
    const Vec2 box = d.m->P1LP->Owner()->RectSize();
    const float k = d.board.app->CurrentScene().PixelsPerUnit();
    int n = 0;
    auto count = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++n) {
            for (const Label* l : displays) {
                cache.Fit(l->Font(), std::to_string(n % 8000), box.x * k, box.y * k,
                          static_cast<float>(l->MaxSize()) * k);
            }
            cache.EndFrame();
        }
    };
    for (auto _ : state) {
        count(60 * 60);
        const double minute = ResidentMiB();
        count(60 * 60 * 9);
        const double tenMinutes = ResidentMiB();
        state.counters["MiB_after_1_min"] = minute;
        state.counters["MiB_after_10_min"] = tenMinutes;
        state.counters["growth_pct"] = 100.0 * (tenMinutes - minute) / minute;
        state.counters["cache_MiB"] = static_cast<double>(cache.Bytes()) / (1 << 20);
    }
}
BENCHMARK(BM_CountingMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace duelboard
