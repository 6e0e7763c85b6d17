// Presses and slides delivered as SDL mouse and touch events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/hit_test.h"
#include "hosts/common/scene_view.h"
#include "hosts/sdl/pointer_events.h"
#include "sdl_fixture.h"

namespace duelboard::sdl::testing {
namespace {

// The drawable pixel at a fraction of an object's rectangle.
SDL_FPoint At(Board& board, const std::string& path, Vec2 fraction = {0.5f, 0.5f}) {
    Object& o = board.Get(path);
    const Vec2 size = o.RectSize();
    const Vec2 local = size * fraction - size * o.Rect().pivot;
    const ScreenView view(board.Live(), board.screen.Width(), board.screen.Height());
    const Vec2 p = view.ToPixels(o.WorldTransform().Apply(local));
    return {p.x, p.y};
}

SDL_Event Mouse(Uint32 type, SDL_FPoint p, float pointsPerPixel = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(p.x * pointsPerPixel);
    e.button.y = static_cast<Sint32>(p.y * pointsPerPixel);
    return e;
}

SDL_Event Drag(SDL_FPoint p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, SDL_FPoint p, const Board& board) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / static_cast<float>(board.screen.Width());
    e.tfinger.y = p.y / static_cast<float>(board.screen.Height());
    return e;
}

struct Tap {
    Board board;
    PointerInput input{*board.runtime};
    Tap() { input.SetGeometry(400, 300, 400, 300); }
    void Click(SDL_FPoint down, SDL_FPoint up) {
        HandlePointerEvent(input, Mouse(SDL_MOUSEBUTTONDOWN, down));
        HandlePointerEvent(input, Mouse(SDL_MOUSEBUTTONUP, up));
    }
};

TEST(Press, GoesOnlyToTheTopmostEnabledShownControl) {
    const struct {
        const char* what;
        const char* path;
        Vec2 fraction;
        std::vector<std::int32_t> hits;
    } cases[] = {
        {"a button", "Go", {0.5f, 0.5f}, {1}},
        {"its caption, a child without a button", "Go/Caption", {0.8f, 0.8f}, {1}},
        {"a hidden button", "Secret", {0.5f, 0.5f}, {}},
        {"a disabled button", "Off", {0.5f, 0.5f}, {}},
        {"a button under a picture", "Under", {0.5f, 0.5f}, {}},
        {"a picture that is no control", "Badge", {0.5f, 0.5f}, {}},
    };
    for (const auto& c : cases) {
        Tap tap;
        const SDL_FPoint p = At(tap.board, c.path, c.fraction);
        tap.Click(p, p);
        EXPECT_EQ(tap.board.probe().hits, c.hits) << c.what;
    }
}

TEST(Press, NeedsTheReleaseOnTheSameControl) {
    Tap tap;
    tap.Click(At(tap.board, "Go"), At(tap.board, "Badge"));  // slid off
    tap.Click(At(tap.board, "Badge"), At(tap.board, "Go"));  // slid on
    tap.Click(At(tap.board, "Go"), At(tap.board, "Again"));  // onto another control
    EXPECT_TRUE(tap.board.probe().hits.empty());
    tap.Click(At(tap.board, "Go", {0.1f, 0.1f}), At(tap.board, "Go", {0.9f, 0.9f}));  // moved within
    EXPECT_EQ(tap.board.probe().hits, std::vector<std::int32_t>{1});
}

TEST(Press, ByTouchCountsOnceAndEachFingerOnItsOwn) {
    Tap tap;
    Board& b = tap.board;
    const SDL_FPoint go = At(b, "Go");
    HandlePointerEvent(tap.input, Finger(SDL_FINGERDOWN, 7, go, b));
    // SDL echoes touches as mouse clicks from its touch mouse; those are not
    // presses of their own.
    SDL_Event echo = Mouse(SDL_MOUSEBUTTONDOWN, go);
    echo.button.which = SDL_TOUCH_MOUSEID;
    HandlePointerEvent(tap.input, echo);
    HandlePointerEvent(tap.input, Finger(SDL_FINGERDOWN, 8, At(b, "Badge"), b));
    HandlePointerEvent(tap.input, Finger(SDL_FINGERUP, 8, go, b));  // the second finger did not start on Go
    echo.type = SDL_MOUSEBUTTONUP;
    HandlePointerEvent(tap.input, echo);
    EXPECT_TRUE(b.probe().hits.empty());
    HandlePointerEvent(tap.input, Finger(SDL_FINGERUP, 7, go, b));
    EXPECT_EQ(b.probe().hits, std::vector<std::int32_t>{1});
}

TEST(Press, MapsWindowPointsToDrawablePixels) {
    // A high-DPI window: 400x300 points, 800x600 pixels.
    Board board(800, 600);
    PointerInput input(*board.runtime);
    input.SetGeometry(800, 600, 400, 300);
    const SDL_FPoint go = At(board, "Go");
    HandlePointerEvent(input, Mouse(SDL_MOUSEBUTTONDOWN, go, 0.5f));
    HandlePointerEvent(input, Mouse(SDL_MOUSEBUTTONUP, go, 0.5f));
    EXPECT_EQ(board.probe().hits, std::vector<std::int32_t>{1});
}

TEST(Press, ReachesWhatIsDrawnUpToTheWindowsEdge) {
    // Wider than the layout: the board takes the whole width, no bars, so a
    // button zoomed out to the edge is pressed there as it is drawn there.
    Board board(600, 300);
    Object& go = board.Get("Go");
    go.SetScale({10, 10, 1});
    PointerInput input(*board.runtime);
    input.SetGeometry(600, 300, 600, 300);
    HandlePointerEvent(input, Mouse(SDL_MOUSEBUTTONDOWN, {2, 150}));
    HandlePointerEvent(input, Mouse(SDL_MOUSEBUTTONUP, {2, 150}));
    EXPECT_EQ(board.probe().hits, std::vector<std::int32_t>{1});
}

TEST(Slide, FollowsTheFingerAlongTheSlider) {
    Tap tap;
    Board& b = tap.board;
    const Slider& level = *b.Get("Level").GetSlider();
    HandlePointerEvent(tap.input, Mouse(SDL_MOUSEBUTTONDOWN, At(b, "Level", {0.25f, 0.5f})));
    EXPECT_NEAR(level.Value(), 0.25f, 0.01f);
    EXPECT_EQ(b.probe().moves, 1);
    // Off the slider's own rectangle the finger still steers it, to the ends.
    HandlePointerEvent(tap.input, Drag(At(b, "Level", {0.75f, 3.0f})));
    EXPECT_NEAR(level.Value(), 0.75f, 0.01f);
    HandlePointerEvent(tap.input, Drag(At(b, "Level", {1.5f, 0.5f})));
    HandlePointerEvent(tap.input, Drag(At(b, "Level", {2.0f, 0.5f})));  // no change, no call
    EXPECT_EQ(level.Value(), 1.0f);
    EXPECT_EQ(b.probe().moves, 3);
    HandlePointerEvent(tap.input, Mouse(SDL_MOUSEBUTTONUP, At(b, "Level", {0.0f, 0.5f})));
    EXPECT_EQ(level.Value(), 0.0f);
    HandlePointerEvent(tap.input, Drag(At(b, "Level", {0.5f, 0.5f})));  // released: no longer followed
    EXPECT_EQ(level.Value(), 0.0f);
    EXPECT_TRUE(b.probe().hits.empty());
}

TEST(Slide, AFingerHeldAcrossAReloadLetsGo) {
    Tap tap;
    Board& b = tap.board;
    const Scene* before = &b.Live();
    HandlePointerEvent(tap.input, Finger(SDL_FINGERDOWN, 1, At(b, "Level", {0.2f, 0.5f}), b));
    // A second finger presses the control that rebuilds the screen.
    HandlePointerEvent(tap.input, Finger(SDL_FINGERDOWN, 2, At(b, "Again"), b));
    HandlePointerEvent(tap.input, Finger(SDL_FINGERUP, 2, At(b, "Again"), b));
    ASSERT_NE(&b.Live(), before);
    // The first finger's slider is gone with the old screen; moving it must
    // touch neither the old slider nor the new one.
    HandlePointerEvent(tap.input, Finger(SDL_FINGERMOTION, 1, At(b, "Level", {0.9f, 0.5f}), b));
    HandlePointerEvent(tap.input, Finger(SDL_FINGERUP, 1, At(b, "Level", {0.9f, 0.5f}), b));
    EXPECT_EQ(b.Get("Level").GetSlider()->Value(), 0.5f);
    EXPECT_EQ(b.probe().moves, 0);
}

TEST(Press, AControlLooksHeldOnlyWhileAFingerWouldPressIt) {
    Tap tap;
    Button& go = *tap.board.Get("Go").GetButton();
    HandlePointerEvent(tap.input, Mouse(SDL_MOUSEBUTTONDOWN, At(tap.board, "Go")));
    HandlePointerEvent(tap.input, Finger(SDL_FINGERDOWN, 7, At(tap.board, "Go"), tap.board));
    EXPECT_TRUE(go.Held());
    HandlePointerEvent(tap.input, Mouse(SDL_MOUSEBUTTONUP, At(tap.board, "Badge")));
    EXPECT_TRUE(go.Held()) << "the finger still holds it";
    HandlePointerEvent(tap.input, Finger(SDL_FINGERUP, 7, At(tap.board, "Go"), tap.board));
    EXPECT_FALSE(go.Held());
    HandlePointerEvent(tap.input, Mouse(SDL_MOUSEBUTTONDOWN, At(tap.board, "Go")));
    tap.input.CancelAll();
    EXPECT_FALSE(go.Held());
    EXPECT_EQ(tap.board.probe().hits, std::vector<std::int32_t>{1});
}

// The log: a 100-unit view over four 40-unit rows, showing the last ones
// first (rows 2 and 3 whole, the lower half of row 1).
struct Scrolling : Tap {
    Scrolling() { board.Get("Log").SetActive(true); }
    SDL_FPoint Row(int i, float fy = 0.5f) { return At(board, "Log/Row" + std::to_string(i), {0.5f, fy}); }
};

TEST(Scroll, RowsPressOnlyWhereTheViewShowsThem) {
    Scrolling s;
    s.Click(s.Row(1, 0.9f), s.Row(1, 0.9f));  // above the view's top edge
    s.Click(s.Row(0), s.Row(0));
    EXPECT_TRUE(s.board.probe().hits.empty());
    s.Click(s.Row(1, 0.2f), s.Row(1, 0.2f));
    s.Click(s.Row(3), s.Row(3));
    EXPECT_EQ(s.board.probe().hits, (std::vector<std::int32_t>{11, 13}));
}

TEST(Scroll, ADragScrollsInsteadOfPressing) {
    Scrolling s;
    const SDL_FPoint start = s.Row(3);
    // A finger that wobbles a little still presses.
    HandlePointerEvent(s.input, Mouse(SDL_MOUSEBUTTONDOWN, start));
    HandlePointerEvent(s.input, Drag({start.x, start.y + 2}));
    HandlePointerEvent(s.input, Mouse(SDL_MOUSEBUTTONUP, {start.x, start.y + 2}));
    EXPECT_EQ(s.board.probe().hits, std::vector<std::int32_t>{13});

    // Dragged down by 60 pixels, one pixel to the unit here: the first row
    // comes into sight, and the lift presses nothing.
    HandlePointerEvent(s.input, Mouse(SDL_MOUSEBUTTONDOWN, start));
    for (int dy = 10; dy <= 60; dy += 10)
        HandlePointerEvent(s.input, Drag({start.x, start.y + static_cast<float>(dy)}));
    HandlePointerEvent(s.input, Mouse(SDL_MOUSEBUTTONUP, {start.x, start.y + 60}));
    EXPECT_EQ(s.board.probe().hits, std::vector<std::int32_t>{13});
    s.Click(s.Row(0), s.Row(0));
    EXPECT_EQ(s.board.probe().hits, (std::vector<std::int32_t>{13, 10}));
}

TEST(Scroll, TheWheelMovesAFifthOfTheViewANotch) {
    Scrolling s;
    const float before = s.Row(3).y;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    e.wheel.mouseX = static_cast<Sint32>(s.Row(3).x);
    e.wheel.mouseY = static_cast<Sint32>(s.Row(3).y);
    HandlePointerEvent(s.input, e);
    EXPECT_NEAR(s.Row(3).y - before, 20.0f, 0.01f);  // moved down the screen
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    HandlePointerEvent(s.input, e);
    EXPECT_NEAR(s.Row(3).y - before, 0.0f, 0.01f);
}

}  // namespace
}  // namespace duelboard::sdl::testing
