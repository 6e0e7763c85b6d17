// The duel log in a real window: events go through SDL's own queue and the
// window's frame loop, as a mouse on the desktop delivers them, on the real
// board whose rows are bare labels.
#include <gtest/gtest.h>

#include "hosts/common/hit_test.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "duel/manager.h"
#include "hosts/common/scene_view.h"
#include "hosts/sdl/app_start.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/window_app.h"

namespace duelboard::sdl::testing {
namespace {

constexpr int kW = 960, kH = 540;

class LogWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("duelboard", 0, 0, kW, kH, 0));
        ASSERT_TRUE(window_) << SDL_GetError();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        std::string error;
        layout_ = Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
        ASSERT_TRUE(layout_) << error;
        ASSERT_TRUE(fonts_.Load(layout_->Fonts(), &error)) << error;

        // Twenty changes of life points, then the log opened.
        // One file per test: ctest runs the tests of this fixture side by side.
        const std::string script = ::testing::TempDir() + "duelboard_window_loop_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".drive";
        {
            std::ofstream out(script);
            for (int i = 0; i < 20; ++i) {
                out << "call Manager.SwitchmaintoP1cal\ncall Manager.InputP1Number \"1\"\ncall Manager.InputP1Minus\n";
            }
            out << "call Manager.LogB\n";
            // Past the first-run welcome that lies over the board.
            out << "call AdCS.FirstB\n";
        }
        int rc = 0;
        runtime_ =
            StartApp({layout_, StoreAt(""), &screen_, &random_, nullptr, &ads_, &gallery_, &pictures_}, script, &rc);
        std::remove(script.c_str());
        ASSERT_TRUE(runtime_) << rc;
        // Past the start-up cover.
        for (int i = 0; i < 3; ++i) runtime_->Tick(0.6f);
        loop_ = std::make_unique<WindowLoop>(window_.get(), renderer_.get(), *runtime_, fonts_, screen_, nullptr,
                                             network_, gallery_, pictures_);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        loop_->Pass();
        view_ = runtime_->CurrentScene().FindPath("MainCan/LogCan/LogView");
        ASSERT_NE(view_, nullptr);
        ASSERT_TRUE(view_->ActiveInHierarchy());
        const ScreenView screen(runtime_->CurrentScene(), kW, kH);
        const Vec2 middle = screen.ToPixels(view_->WorldTransform().Apply({0, 0}));
        middle_ = {middle.x, middle.y};
    }
    void TearDown() override {
        loop_.reset();
        runtime_.reset();
        renderer_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Button(Uint32 type, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(middle_.x);
        e.button.y = static_cast<Sint32>(y);
        Push(e);
    }
    void Motion(float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(middle_.x);
        e.motion.y = static_cast<Sint32>(y);
        Push(e);
    }
    // How far the rows are moved up, in layout units: less shows older rows.
    float Offset() const { return view_->ScrollOffset(); }

    WindowHandle window_;
    RendererHandle renderer_;
    std::shared_ptr<const Layout> layout_;
    FontBook fonts_;
    SdlScreen screen_{kW, kH};
    Random random_{1};
    LocalAds ads_;
    SimulatedAdNetwork network_{ads_, false};
    GalleryPictures pictures_;
    GalleryScreen gallery_{::testing::TempDir()};
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<WindowLoop> loop_;
    Object* view_ = nullptr;
    SDL_FPoint middle_{0, 0};
};

TEST_F(LogWindow, WheelNotchesScrollTheRows) {
    const float newest = Offset();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 1;
    e.wheel.mouseX = static_cast<Sint32>(middle_.x);
    e.wheel.mouseY = static_cast<Sint32>(middle_.y);
    Push(e);
    loop_->Pass();
    const float once = Offset();
    EXPECT_LT(once, newest);  // the rows moved down: older rows came into sight
    for (int i = 0; i < 30; ++i) Push(e);
    loop_->Pass();
    EXPECT_LT(Offset(), once);
    // However far it is wheeled, the first row stays in reach, no further.
    const float oldest = Offset();
    Push(e);
    loop_->Pass();
    EXPECT_EQ(Offset(), oldest);
}

TEST_F(LogWindow, ADragScrollsAndAFlingCoastsOn) {
    const float newest = Offset();
    Button(SDL_MOUSEBUTTONDOWN, middle_.y - 80);
    for (int step = 1; step <= 8; ++step) Motion(middle_.y - 80 + 20.0f * static_cast<float>(step));
    loop_->Pass();
    const float dragged = Offset();
    EXPECT_LT(dragged, newest - 200);
    // Held still, then lifted: the view stays where the finger left it.
    SDL_Delay(120);
    Button(SDL_MOUSEBUTTONUP, middle_.y + 80);
    loop_->Pass();
    loop_->Pass();
    EXPECT_EQ(Offset(), dragged);

    // A quick flick and let go: the rows go on moving after the lift,
    // beyond the 80 pixels the finger took them. The lift is queued with
    // the moves, so a slow frame between them (a loaded machine, the
    // sanitizers) cannot make the finger look held still.
    Button(SDL_MOUSEBUTTONDOWN, middle_.y + 60);
    for (int step = 1; step <= 4; ++step) {
        SDL_Delay(10);  // pushed events carry the time they were pushed at
        Motion(middle_.y + 60 - 20.0f * static_cast<float>(step));
    }
    Button(SDL_MOUSEBUTTONUP, middle_.y - 20);
    const float byFinger = dragged + ScrollUnits(*view_, 80.0f);
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(10);  // the coast moves by the time between frames
        loop_->Pass();
    }
    EXPECT_GT(Offset(), byFinger + 1.0f);
}

TEST_F(LogWindow, KeysGoThroughTheWindowsOwnQueue) {
    ASSERT_TRUE(runtime_->Press(runtime_->CurrentScene().FindNamed("P1LPArea")));
    ASSERT_TRUE(runtime_->CurrentScene().FindNamed("P1Cal")->ActiveInHierarchy());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    for (SDL_Keycode k : {SDLK_7, SDLK_5, SDLK_RETURN}) {
        key.key.keysym.sym = k;
        Push(key);
    }
    loop_->Pass();
    EXPECT_EQ(Manager::p1lp, 8000 - 20 - 75);
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    loop_->Pass();
    EXPECT_FALSE(runtime_->CurrentScene().FindNamed("P1Cal")->ActiveInHierarchy());
}

}  // namespace
}  // namespace duelboard::sdl::testing
