// The open log on the real board, kept frame against full frame: a new row
// or a scroll moves the pixels already drawn in the list and draws only
// what they cannot give, and the picture must come out the same, pixel for
// pixel, as one drawn from nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_cs.h"
#include "app/app_classes.h"
#include "duel/manager.h"
#include "sdl_fixture.h"

namespace duelboard::sdl::testing {
namespace {

struct MainBoard {
    MainBoard(int width, int height) : screen(width, height) {
        std::string error;
        layout = Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
        if (!layout) ADD_FAILURE() << error;
        if (!layout) return;
        Runtime::Config config;
        config.layout = layout;
        config.classes = AppClasses();
        config.openStore = [] { return MakeMemoryStore(); };
        config.screen = &screen;
        config.random = &random;
        app = Runtime::Start(std::move(config), &error);
        if (!app) ADD_FAILURE() << error;
    }
    Scene& Live() { return app->CurrentScene(); }
    void Tick() { app->Tick(1.0f / 60); }

    HeadlessScreen screen;
    Random random{1};
    std::shared_ptr<const Layout> layout;
    std::unique_ptr<Runtime> app;
};

// How many pixels differ, and where the first one is.
std::string Differences(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int width) {
    long n = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i] && n++ == 0) first = i;
    }
    if (n == 0 && a.size() == b.size()) return "";
    const auto w = static_cast<std::size_t>(width);
    return std::to_string(n) + " pixels differ, the first at " + std::to_string(first % w) + "," +
           std::to_string(first / w);
}

TEST(LogMove, MovedRowsMatchAFullFrame) {
    struct Size {
        int w, h;
        bool rowsMove;  // a new row moves most rows' pixels
    };
    // Rows 50, 25, 29.95 and 33 1/3 pixels high. Rows snapped to pixels move
    // by one of the two whole numbers beside the fraction: at 29.95 nearly
    // all by 30, and those keep their pixels; at 33 1/3 a third by 34, which
    // leaves too much to draw again for a move to pay.
    for (const Size size :
         {Size{1920, 1080, true}, Size{960, 540, true}, Size{1150, 647, true}, Size{1280, 720, false}}) {
        for (const bool onTarget : {false, true}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) +
                         (onTarget ? ", kept on the target" : ", kept in a texture"));
            MainBoard board(size.w, size.h);
            ASSERT_TRUE(board.app);
            Manager* m = board.Live().Find<Manager>();
            ASSERT_NE(m, nullptr);
            board.Live().Find<AdCS>()->FirstB();
            for (int i = 0; i < 10; ++i) m->LogAdd(1, 0, 100);
            m->LogB();
            board.app->Tick(1.0f);  // the panel in place
            Canvas kept(*board.layout, size.w, size.h), full(*board.layout, size.w, size.h);
            if (onTarget) {
                kept.Renderer().SetTargetKeepsFrame(true);
            } else {
                kept.Renderer().SetRetained(true);
            }
            kept.Draw(board.Live());
            Object* view = board.Live().FindPath("MainCan/LogCan/LogView");
            ASSERT_NE(view, nullptr);
            const Vec2 viewSize = view->RectSize();
            const double k = board.Live().PixelsPerUnit();
            const auto listPixels = static_cast<long>(viewSize.x * viewSize.y * k * k);

            struct Step {
                const char* what;
                std::function<void()> change;
                bool moves;  // drawn by moving pixels
            };
            const Step steps[] = {
                {"a row added", [&] { m->LogAdd(2, 1, 50); }, true},
                {"another, on the other side", [&] { m->LogAdd(1, 1, 800); }, true},
                {"scrolled back a row", [&] { view->ScrollBy(50); }, true},
                {"scrolled by part of a row", [&] { view->ScrollBy(37.5f); }, false},
                {"a row added while scrolled back", [&] { m->LogAdd(2, 0, 300); }, false},
                {"nothing", [] {}, false},
            };
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                step.change();
                board.Tick();
                kept.Draw(board.Live());
                full.Draw(board.Live());
                ASSERT_EQ(Differences(kept.Region(0, 0, size.w, size.h), full.Region(0, 0, size.w, size.h), size.w),
                          "");
                if (step.moves && size.rowsMove) {
                    EXPECT_LT(kept.Renderer().LastPainted(), listPixels / 2);
                }
            }
        }
    }
}

}  // namespace
}  // namespace duelboard::sdl::testing
