// The window program pictures the real duel board off-screen, as a person
// would see it: the life-point digits where the layout puts the displays.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "../temp_dir.h"
#include "app/app_classes.h"
#include "platform/runtime.h"

namespace duelboard::sdl::testing {
namespace {

std::string Shell(const std::string& word) { return "'" + word + "'"; }

// Runs `duelboard --screenshot` and loads the picture; null on failure.
SDL_Surface* Screenshot(const std::string& file, const std::string& script = "") {
    std::string command = Shell(DUELBOARD_EXE) + " --screenshot " + Shell(file) + " --after 1.5";
    if (!script.empty()) command += " --script " + Shell(script);
    command += " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

struct PixelRect {
    int x, y, w, h;
};

// Where a display of the real board lies in a 1920 x 1080 picture (y down).
PixelRect DisplayRect(const std::string& field) {
    HeadlessScreen screen(1920, 1080);
    Random random(1);
    std::string error;
    Runtime::Config config;
    config.layout = Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
    config.classes = AppClasses();
    config.openStore = [] { return MakeMemoryStore(); };
    config.screen = &screen;
    config.random = &random;
    auto app = Runtime::Start(std::move(config), &error);
    if (!app) return {0, 0, 0, 0};
    const ClassInfo& manager = *FindClass(AppClasses(), "Manager");
    Behaviour* m = app->CurrentScene().FindBehaviour("Manager");
    const Label* label = *static_cast<Label**>(manager.FindField(field)->address(m));
    const Object& o = *label->Owner();
    const Vec2 size = o.RectSize();
    const Vec2 centre = o.Position();
    return {static_cast<int>(centre.x - size.x / 2), static_cast<int>(1080 - centre.y - size.y / 2),
            static_cast<int>(size.x), static_cast<int>(size.y)};
}

bool Bright(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                    static_cast<std::ptrdiff_t>(x) * 4;
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// Runs of columns holding bright pixels: one per glyph of a number.
int GlyphRuns(const SDL_Surface* s, const PixelRect& r) {
    int runs = 0;
    bool inRun = false;
    for (int x = r.x; x < r.x + r.w; ++x) {
        bool ink = false;
        for (int y = r.y; y < r.y + r.h && !ink; ++y) ink = Bright(s, x, y);
        if (ink && !inRun) ++runs;
        inRun = ink;
    }
    return runs;
}

class BoardScreenshot : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    // A script that first acknowledges the first-run welcome, which covers
    // the board of a fresh store.
    std::string Script(const std::string& name, const std::string& commands) {
        const std::string path = dir.File(name);
        FILE* f = std::fopen(path.c_str(), "w");
        if (f == nullptr) return {};
        std::fputs(("call AdCS.FirstB\n" + commands).c_str(), f);
        std::fclose(f);
        return path;
    }
    duelboard::testing::TempDir dir;
};

TEST_F(BoardScreenshot, ShowsBothTotalsInTheirDisplays) {
    SDL_Surface* shot = Screenshot(dir.File("board.png"), Script("board.drive", ""));
    ASSERT_NE(shot, nullptr) << "duelboard --screenshot failed";
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    for (const char* display : {"P1LP", "P2LP"}) {
        const PixelRect r = DisplayRect(display);
        ASSERT_GT(r.w, 0) << display;
        EXPECT_EQ(GlyphRuns(shot, r), 4) << display << " shows 8000";
    }
    SDL_FreeSurface(shot);
}

TEST_F(BoardScreenshot, ANewTotalShowsOnceTheCountSettles) {
    const std::string script =
        Script("damage.drive",
               "call Manager.SwitchmaintoP1cal\ncall Manager.InputP1Number \"500\"\ncall Manager.InputP1Minus\n");
    ASSERT_FALSE(script.empty());
    SDL_Surface* shot = Screenshot(dir.File("damage.png"), script);
    ASSERT_NE(shot, nullptr) << "duelboard --screenshot --script failed";
    const PixelRect p1 = DisplayRect("P1LP");
    EXPECT_EQ(GlyphRuns(shot, p1), 4) << "7500";
    // The hidden pad leaves nothing bright in the middle of the board.
    int bright = 0;
    for (int y = 500; y < 580; ++y) {
        for (int x = 940; x < 980; ++x) bright += Bright(shot, x, y) ? 1 : 0;
    }
    EXPECT_EQ(bright, 0);
    SDL_FreeSurface(shot);
}

TEST_F(BoardScreenshot, AScriptsResizeGivesThePictureTheTurnedScreen) {
    const std::string script = Script("turn.drive", "resize 390 844\n");
    ASSERT_FALSE(script.empty());
    SDL_Surface* shot = Screenshot(dir.File("turned.png"), script);
    ASSERT_NE(shot, nullptr) << "duelboard --screenshot with a resize failed";
    EXPECT_EQ(shot->w, 390);
    EXPECT_EQ(shot->h, 844);
    // Upright, player 2's total stands in the upper half and player 1's in
    // the lower: bright digits in both.
    int upper = 0, lower = 0;
    for (int y = 0; y < 844; ++y) {
        for (int x = 0; x < 390; ++x) (y < 422 ? upper : lower) += Bright(shot, x, y) ? 1 : 0;
    }
    EXPECT_GT(upper, 500);
    EXPECT_GT(lower, 500);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace duelboard::sdl::testing
