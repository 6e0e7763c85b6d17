// What reading the app's layout costs at start, from its file and from its
// compact form, against the bare parse of the same text into an nlohmann
// tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/bounded_file.h"
#include "platform/layout.h"

namespace duelboard {
namespace {

std::string MainLayoutPath() { return std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json"; }

// Reading the file, checking it and turning it into the layout's structures.
void BM_LoadLayout(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<Layout> layout = Layout::Load(MainLayoutPath(), &error);
        if (!layout) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMillisecond);

// The web build's start: the same layout from its compact form, made once
// here as the build makes it.
void BM_LoadCompactLayout(benchmark::State& state) {
    std::string error, form;
    const std::unique_ptr<Layout> source = Layout::Load(MainLayoutPath(), &error);
    if (!source || !source->ToCompact(MainLayoutPath(), &form, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<Layout> layout = Layout::FromCompact(form, "Main01.layout", &error);
        if (!layout) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_LoadCompactLayout)->Unit(benchmark::kMillisecond);

// The anchor: the same file read and parsed into a whole nlohmann tree.
void BM_LayoutJsonTree(benchmark::State& state) {
    for (auto _ : state) {
        std::string text, why;
        if (!ReadRegularFile(MainLayoutPath(), kMaxLayoutBytes, &text, &why)) state.SkipWithError(why.c_str());
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LayoutJsonTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duelboard
