// Drawing the screen with the software renderer and reading back pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "../temp_dir.h"
#include "hosts/common/scene_view.h"
#include "sdl_fixture.h"

namespace duelboard::sdl::testing {
namespace {

const SDL_Color kBoardBack = Hex(0x182028);

// The pixel at a point of an object's own frame, given as fractions of its
// rectangle (0.5, 0.5 is the middle).
SDL_Point PixelOf(const Scene& scene, const Object& o, Vec2 fraction, int w, int h) {
    const ScreenView view(scene, w, h);
    const Vec2 size = o.RectSize();
    const Vec2 local = size * fraction - size * o.Rect().pivot;
    const Vec2 p = view.ToPixels(o.WorldTransform().Apply(local));
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

RectSpec Centred(Vec2 pos, Vec2 size) {
    RectSpec r;
    r.offsetMin = pos - size * 0.5f;
    r.offsetMax = pos + size * 0.5f;
    return r;
}

// A screen built by hand on the board's pictures and fonts, for pictures
// and placements the board itself does not have.
struct Sheet {
    explicit Sheet(Vec2 size = {100, 100})
        : screen(static_cast<int>(size.x), static_cast<int>(size.y)),
          scene("Sheet", Services{nullptr, &screen, nullptr, nullptr}, size) {}
    Object* Add(const std::string& picture, Vec2 pos, Vec2 size, Rgba color = Rgba8(255, 255, 255, 255),
                Object* parent = nullptr) {
        Object* o = scene.CreateObject("o", parent);
        o->SetRect(Centred(pos, size));
        Image& im = o->AddImage();
        im.SetPicture(picture);
        im.SetColor(color);
        return o;
    }
    HeadlessScreen screen;
    Scene scene;
};

TEST(Render, BoardFillsItsPictureAndShowsOnlyShownObjects) {
    Board board;
    Canvas canvas(*board.layout, 400, 300);
    canvas.Draw(board.Live());

    EXPECT_TRUE(Near(canvas.At(3, 3), kBoardBack));
    const SDL_Point badge = PixelOf(board.Live(), board.Get("Badge"), {0.5f, 0.5f}, 400, 300);
    EXPECT_TRUE(Near(canvas.At(badge.x, badge.y), Hex(0xe04040)));

    // The hidden object's place shows what lies under it, until it is shown.
    const SDL_Point secret = PixelOf(board.Live(), board.Get("Secret"), {0.5f, 0.5f}, 400, 300);
    EXPECT_TRUE(Near(canvas.At(secret.x, secret.y), kBoardBack));
    board.Get("Secret").SetActive(true);
    canvas.Draw(board.Live());
    EXPECT_TRUE(Near(canvas.At(secret.x, secret.y), Hex(0x40e040)));
}

TEST(Render, LabelDrawsItsTextInsideItsRectangle) {
    Board board;
    Canvas canvas(*board.layout, 400, 300);
    Object& title = board.Get("Title");
    const SDL_Point lo = PixelOf(board.Live(), title, {0, 1}, 400, 300);  // upper left
    const SDL_Point hi = PixelOf(board.Live(), title, {1, 0}, 400, 300);  // lower right
    auto titleArea = [&] { return canvas.Region(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y); };

    title.GetLabel()->SetText("");
    canvas.Draw(board.Live());
    const auto empty = titleArea();
    title.GetLabel()->SetText("Duel");
    canvas.Draw(board.Live());
    EXPECT_NE(titleArea(), empty);

    // Far too long for its box at the largest size: it shrinks to fit, so
    // nothing of it lands outside the rectangle.
    title.GetLabel()->SetText("A duel of two players, eight thousand points each");
    canvas.Draw(board.Live());
    EXPECT_NE(titleArea(), empty);
    for (int y : {lo.y - 3, hi.y + 2}) {
        for (int x = 0; x < 400; x += 2) {
            ASSERT_TRUE(Near(canvas.At(x, y), kBoardBack)) << x << "," << y;
        }
    }
    for (int y = lo.y; y < hi.y; ++y) {
        ASSERT_TRUE(Near(canvas.At(lo.x - 2, y), kBoardBack)) << y;
        ASSERT_TRUE(Near(canvas.At(hi.x + 1, y), kBoardBack)) << y;
    }
}

TEST(Render, AScrollViewShowsItsRowsOnlyWithinItself) {
    Board board;
    board.Get("Log").SetActive(true);
    Canvas canvas(*board.layout, 400, 300);
    canvas.Draw(board.Live());
    auto colourAt = [&](const char* row, float fy) {
        const SDL_Point p = PixelOf(board.Live(), board.Get(row), {0.05f, fy}, 400, 300);
        return canvas.At(p.x, p.y);
    };
    EXPECT_TRUE(Near(colourAt("Log/Row3", 0.5f), Hex(0xc00080)));
    EXPECT_TRUE(Near(colourAt("Log/Row1", 0.2f), Hex(0x00c080)));
    // Scrolled out above the view: what lies beneath shows instead.
    EXPECT_TRUE(Near(colourAt("Log/Row1", 0.9f), kBoardBack));
    EXPECT_TRUE(Near(colourAt("Log/Row0", 0.5f), kBoardBack));
}

TEST(Render, UnchangedLabelsAreNotRasterisedAgain) {
    Board board;
    Canvas canvas(*board.layout, 400, 300);
    canvas.Draw(board.Live());
    const auto first = canvas.Renderer().Text().Rasterised();
    EXPECT_GT(first, 0u);
    canvas.Draw(board.Live());
    EXPECT_EQ(canvas.Renderer().Text().Rasterised(), first);

    // The colour is laid on when drawing; only new text is set in type.
    Label& title = *board.Get("Title").GetLabel();
    title.SetColor(Rgba8(255, 0, 0, 255));
    canvas.Draw(board.Live());
    EXPECT_EQ(canvas.Renderer().Text().Rasterised(), first);
    title.SetText("Duel!");
    canvas.Draw(board.Live());
    EXPECT_EQ(canvas.Renderer().Text().Rasterised(), first + 1);
}

// A counting display makes a new text every frame; what the cache keeps
// stays within its budget, and what the frame shows is never given up.
TEST(Render, TextTexturesStayWithinTheirByteBudget) {
    Board board;
    Canvas canvas(*board.layout, 400, 300);
    TextCache& cache = canvas.Renderer().Text();
    canvas.Draw(board.Live());
    const std::size_t budget = cache.Bytes() * 2;
    ASSERT_GT(budget, 0u);
    cache.SetBudget(budget);
    Label& title = *board.Get("Title").GetLabel();
    for (int i = 0; i < 60; ++i) {
        const auto before = cache.Rasterised();
        title.SetText("Duel " + std::to_string(1000 + i));
        canvas.Draw(board.Live());
        ASSERT_EQ(cache.Rasterised(), before + 1) << "the other labels stay set";
        ASSERT_LE(cache.Bytes(), budget) << i;
    }
}

// Only the rows of a long list that its scroll view shows are drawn, so
// the list costs what is in sight however long it grows.
TEST(Render, ListRowsOutsideTheirScrollViewAreNotDrawn) {
    Board board;
    Scene& scene = board.Live();
    Object* view = scene.CreateObject("Rows", nullptr);
    view->SetRect(Centred({0, 0}, {200, 100}));
    view->SetScrolls(true);
    view->SetStack(20);
    for (int i = 0; i < 300; ++i) {
        Object* row = scene.CreateObject("Row", view);
        RectSpec r;
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.offsetMin = {0, -20};
        row->SetRect(r);
        row->AddLabel().SetText("row " + std::to_string(i));
    }
    Canvas canvas(*board.layout, 400, 300);
    canvas.Draw(scene);
    const auto shown = canvas.Renderer().Text().Rasterised();
    const auto others = [&] {  // what the rest of the board sets
        Board plain;
        Canvas c(*plain.layout, 400, 300);
        c.Draw(plain.Live());
        return c.Renderer().Text().Rasterised();
    }();
    // Five rows fit the view; one more may peek in at each edge.
    EXPECT_GE(shown - others, 5u);
    EXPECT_LE(shown - others, 7u);
    // Scrolled back to the first rows, those are set and the newest are not.
    view->ScrollBy(1e6f);
    canvas.Draw(scene);
    EXPECT_GE(canvas.Renderer().Text().Rasterised() - shown, 5u);
    EXPECT_LE(canvas.Renderer().Text().Rasterised() - shown, 7u);
}

// A kept frame draws again only what changed, and comes out the same as a
// frame drawn in full: a new text, a moved picture (its old place cleared),
// a hidden one, a turned one. Kept in a texture of its own, or on a target
// that keeps its pixels (the window's surface), where the area to update
// holds every changed pixel.
TEST(Render, ARetainedFrameRedrawsOnlyWhatChangedAndMatchesAFullOne) {
    for (const bool onTarget : {false, true}) {
        SCOPED_TRACE(onTarget ? "kept on the target" : "kept in a texture");
        Board board;
        Canvas kept(*board.layout, 400, 300), full(*board.layout, 400, 300);
        if (onTarget) {
            kept.Renderer().SetTargetKeepsFrame(true);
        } else {
            kept.Renderer().SetRetained(true);
        }
        kept.Draw(board.Live());
        EXPECT_EQ(kept.Renderer().LastPainted(), 400L * 300L);
        const std::vector<std::function<void()>> changes = {
            [&] { board.Get("Title").GetLabel()->SetText("Duel!"); },
            [&] {
                board.Get("Badge").SetLocalPosition(board.Get("Badge").LocalPosition() + Vec2{40, -30});
            },
            [&] { board.Get("Badge").SetActive(false); },
            [&] { board.Get("Lid").SetLocalAngle(30); },
            [] {},
        };
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const std::vector<Uint32> before = kept.Region(0, 0, 400, 300);
            changes[i]();
            kept.Draw(board.Live());
            full.Draw(board.Live());
            EXPECT_LT(kept.Renderer().LastPainted(), 400L * 300L / 2) << i;
            const std::vector<Uint32> after = kept.Region(0, 0, 400, 300);
            EXPECT_EQ(after, full.Region(0, 0, 400, 300)) << i;
            if (!onTarget) continue;
            const SDL_Rect area = kept.Renderer().LastArea();
            for (int y = 0; y < 300; ++y) {
                for (int x = 0; x < 400; ++x) {
                    const SDL_Point p{x, y};
                    const std::size_t at = static_cast<std::size_t>(y) * 400 + static_cast<std::size_t>(x);
                    if (before[at] != after[at]) {
                        ASSERT_TRUE(SDL_PointInRect(&p, &area)) << i << " at " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_EQ(kept.Renderer().LastPainted(), 0) << "nothing changed, nothing drawn";
    }
}

// What lies under an opaque picture over the whole layout is not drawn at
// all (nor set in type); under a see-through one it is.
TEST(Render, NothingUnderAnOpaqueCoverIsDrawn) {
    for (const int alpha : {255, 200}) {
        Board board;
        Object* cover = board.Live().CreateObject("Cover", nullptr);
        RectSpec whole;
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        cover->SetRect(whole);
        cover->AddImage().SetPicture("plain");
        cover->GetImage()->SetColor(Rgba8(20, 90, 160, alpha));
        Canvas canvas(*board.layout, 600, 300);  // bars left and right
        canvas.Draw(board.Live());
        const SDL_Point badge = PixelOf(board.Live(), board.Get("Badge"), {0.5f, 0.5f}, 600, 300);
        if (alpha == 255) {
            EXPECT_EQ(canvas.Renderer().Text().Rasterised(), 0u);
            EXPECT_TRUE(Near(canvas.At(badge.x, badge.y), Hex(0x145aa0)));
        } else {
            EXPECT_GT(canvas.Renderer().Text().Rasterised(), 0u);
            EXPECT_FALSE(Near(canvas.At(badge.x, badge.y), Hex(0x145aa0)));
        }
        EXPECT_TRUE(Near(canvas.At(20, 150), kBackdrop)) << "the bars stay dark";
        cover->SetActive(false);
        canvas.Draw(board.Live());
        EXPECT_TRUE(Near(canvas.At(badge.x, badge.y), Hex(0xe04040))) << alpha;
    }
}

TEST(Render, ShapesCoverTheirOwnParts) {
    const struct {
        const char* picture;
        bool middle, edge, corner;
    } cases[] = {
        {"plain", true, true, true},
        {"key", true, true, false},  // rounded corners
        {"dot", true, true, false},
        {"hoop", false, true, false},  // a ring: open in the middle
    };
    Board board;  // for its pictures and fonts
    for (const auto& c : cases) {
        Sheet sheet;
        sheet.Add(c.picture, {0, 0}, {80, 80});  // pixels 10 to 90
        Canvas canvas(*board.layout, 100, 100);
        canvas.Draw(sheet.scene);
        const SDL_Color white = Hex(0xffffff);
        EXPECT_EQ(Near(canvas.At(50, 50), white), c.middle) << c.picture;
        EXPECT_EQ(Near(canvas.At(50, 12), white), c.edge) << c.picture;
        EXPECT_EQ(Near(canvas.At(11, 11), white), c.corner) << c.picture;
    }
}

TEST(Render, TintsBlendAndLaterObjectsLieOnTop) {
    Board board;
    Sheet sheet;
    Object* under = sheet.Add("plain", {0, 0}, {100, 100}, Rgba8(0, 0, 0, 255));
    sheet.Add("plain", {-25, 0}, {50, 100}, Rgba8(255, 255, 255, 128), under);  // child: over its parent
    sheet.Add("dot", {25, 0}, {40, 40}, Rgba8(0, 0, 255, 255));
    sheet.Add("dot", {25, 0}, {20, 20}, Rgba8(255, 0, 0, 255));  // later sibling: over the blue dot
    Canvas canvas(*board.layout, 100, 100);
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(Near(canvas.At(25, 50), Hex(0x808080), 3));
    EXPECT_TRUE(Near(canvas.At(75, 50), Hex(0xff0000)));
    EXPECT_TRUE(Near(canvas.At(75, 35), Hex(0x0000ff)));
}

TEST(Render, DisabledButtonShowsAsTheCurrentChoice) {
    Board board;
    Sheet sheet;
    Object* pressable = sheet.Add("plain", {-25, 0}, {40, 40}, Rgba8(0, 0, 0, 255));
    pressable->AddButton();
    Object* chosen = sheet.Add("plain", {25, 0}, {40, 40}, Rgba8(0, 0, 0, 255));
    chosen->AddButton().SetEnabled(false);
    Canvas canvas(*board.layout, 100, 100);
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(Near(canvas.At(25, 50), Hex(0x000000)));
    // Halfway from black toward the accent.
    EXPECT_TRUE(Near(canvas.At(75, 50),
                     ToSdlColor(kChosenAccent.r * 0.5f, kChosenAccent.g * 0.5f, kChosenAccent.b * 0.5f, 1.0f), 2));
}

TEST(Render, AnUnavailableButtonIsDrawnFaded) {
    Board board;
    Sheet sheet;
    Object* under = sheet.Add("plain", {0, 0}, {100, 100}, Rgba8(0, 0, 0, 255));
    Object* undo = sheet.Add("plain", {0, 0}, {40, 40}, Rgba8(255, 255, 255, 255), under);
    Button& button = undo->AddButton();
    button.SetDims(true);
    button.SetEnabled(false);
    Canvas canvas(*board.layout, 100, 100);
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(Near(canvas.At(50, 50), Hex(0x595959), 3)) << "a third of white over black, not the accent";
    button.SetEnabled(true);
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(Near(canvas.At(50, 50), Hex(0xffffff)));
}

TEST(Render, TurnedObjectsTurnOnScreen) {
    Board board;
    for (float angle : {0.0f, 90.0f}) {
        Sheet sheet;
        Object* bar = sheet.Add("plain", {0, 0}, {80, 10});
        bar->SetLocalAngle(angle);
        Canvas canvas(*board.layout, 100, 100);
        canvas.Draw(sheet.scene);
        const bool upright = angle == 90.0f;
        EXPECT_EQ(Near(canvas.At(50, 15), Hex(0xffffff)), upright) << angle;
        EXPECT_EQ(Near(canvas.At(85, 50), Hex(0xffffff)), !upright) << angle;
    }
}

class PictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Two pixels: red on the left, blue on the right.
        ASSERT_FALSE(dir_.path().empty());
        path_ = dir_.File("two_pixels.png");
        SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        auto* px = static_cast<Uint32*>(s->pixels);
        px[0] = 0xFFFF0000u;
        px[1] = 0xFF0000FFu;
        ASSERT_EQ(IMG_SavePNG(s.get(), path_.c_str()), 0);
    }
    duelboard::testing::TempDir dir_;
    std::string path_;
};

TEST_F(PictureFile, GalleryPathsShowWithTheirOffsetAndTiling) {
    const SDL_Color R = Hex(0xff0000), B = Hex(0x0000ff);
    const struct {
        Vec2 tiling, offset;
        SDL_Color quarters[4];
    } cases[] = {
        {{1, 1}, {0, 0}, {R, R, B, B}},
        {{2, 1}, {0, 0}, {R, B, R, B}},
        {{1, 1}, {0.5f, 0}, {B, B, R, R}},
        {{1, 1}, {-0.5f, 0}, {B, B, R, R}},
    };
    Board board;
    GalleryPictures gallery;
    ASSERT_TRUE(gallery.Load(path_, 1920));
    gallery.Finish();
    for (const auto& c : cases) {
        Sheet sheet;
        // Not a picture of the layout: the name is the file's path.
        Image& im = *sheet.Add(path_, {0, 0}, {100, 20})->GetImage();
        im.SetTiling(c.tiling);
        im.SetOffset(c.offset);
        Canvas canvas(*board.layout, 100, 100, &gallery);
        canvas.Draw(sheet.scene);
        for (int q = 0; q < 4; ++q) {
            EXPECT_TRUE(Near(canvas.At(12 + 25 * q, 50), c.quarters[q]))
                << "tiling " << c.tiling.x << " offset " << c.offset.x << " quarter " << q;
        }
    }
}

TEST_F(PictureFile, AWholeFitKeepsThePicturesProportions) {
    // The 2 x 1 picture in a square: a band across the middle, nothing above
    // or below it.
    Board board;
    GalleryPictures gallery;
    ASSERT_TRUE(gallery.Load(path_, 1920));
    gallery.Finish();
    Sheet sheet;
    Image& im = *sheet.Add(path_, {0, 0}, {100, 100})->GetImage();
    im.SetKeepsAspect(true);
    Canvas canvas(*board.layout, 100, 100, &gallery);
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(Near(canvas.At(10, 50), Hex(0xff0000)));
    EXPECT_TRUE(Near(canvas.At(90, 50), Hex(0x0000ff)));
    EXPECT_TRUE(Near(canvas.At(50, 10), kBackdrop));
    EXPECT_TRUE(Near(canvas.At(50, 90), kBackdrop));
}

TEST_F(PictureFile, AGalleryPathNotLoadedDrawsNothing) {
    // Only the loader reads outside files: the renderer never opens a path
    // by itself, however readable, nor one that is missing.
    Board board;
    GalleryPictures gallery;
    for (const std::string& path : {path_, path_ + ".missing"}) {
        Sheet sheet;
        sheet.Add(path, {0, 0}, {100, 100});
        Canvas canvas(*board.layout, 100, 100, &gallery);
        canvas.Draw(sheet.scene);
        EXPECT_TRUE(Near(canvas.At(50, 50), kBackdrop)) << path;
    }
}

TEST(Render, AControlLooksHeldWhileAFingerWouldPressIt) {
    Board board;
    Canvas canvas(*board.layout, 400, 300);
    const SDL_Point go = PixelOf(board.Live(), board.Get("Go"), {0.1f, 0.5f}, 400, 300);
    canvas.Draw(board.Live());
    EXPECT_TRUE(Near(canvas.At(go.x, go.y), Hex(0x3060c0)));
    board.Get("Go").GetButton()->SetHeld(true);
    canvas.Draw(board.Live());
    const SDL_Color held = canvas.At(go.x, go.y);
    EXPECT_GT(held.r, 0x30 + 30);
    EXPECT_GT(held.b, 0xc0 + 10);
    board.Get("Go").GetButton()->SetHeld(false);
    canvas.Draw(board.Live());
    EXPECT_TRUE(Near(canvas.At(go.x, go.y), Hex(0x3060c0)));
}

TEST(Render, AScrollBarsThumbShowsWhereTheViewIs) {
    Board board;  // for its pictures and fonts
    Sheet sheet;
    Object* view = sheet.scene.CreateObject("view", nullptr);
    view->SetRect(Centred({0, 0}, {50, 100}));
    view->SetScrolls(true);
    Object* content = sheet.scene.CreateObject("content", view);
    content->SetRect(Centred({0, 0}, {50, 400}));
    Object* track = sheet.Add("plain", {40, 0}, {10, 100}, Rgba8(0, 0, 0, 255));
    track->SetScrollbarOf(view, Rgba8(255, 255, 255, 255));
    Canvas canvas(*board.layout, 100, 100);
    auto thumbAt = [&](int y) { return Near(canvas.At(90, y), Hex(0xffffff)); };

    // The newest rows show first: the thumb sits at the foot, a quarter long.
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(thumbAt(88));
    EXPECT_FALSE(thumbAt(70));
    EXPECT_FALSE(thumbAt(10));
    view->ScrollBy(1000);  // back to the first rows
    canvas.Draw(sheet.scene);
    EXPECT_TRUE(thumbAt(12));
    EXPECT_FALSE(thumbAt(88));
    // When all of it is in sight there is nothing to show.
    content->SetRect(Centred({0, 0}, {50, 60}));
    canvas.Draw(sheet.scene);
    EXPECT_FALSE(thumbAt(12));
    EXPECT_FALSE(thumbAt(50));
}

TEST(Render, TheBoardFillsTheWindowInEveryShape) {
    const struct { int w, h; } cases[] = {{600, 300}, {400, 400}, {300, 600}, {800, 600}};
    for (const auto& c : cases) {
        Board board(c.w, c.h);
        // A back anchored to the root's edges reaches the window's edges:
        // the root takes the window's own shape, so there are no bars.
        RectSpec whole;
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        board.Get("Back").SetRect(whole);
        Canvas canvas(*board.layout, c.w, c.h);
        canvas.Draw(board.Live());
        for (const SDL_Point corner : {SDL_Point{1, 1}, SDL_Point{c.w - 2, c.h - 2}}) {
            EXPECT_TRUE(Near(canvas.At(corner.x, corner.y), kBoardBack)) << c.w << "x" << c.h;
        }
        const SDL_Point badge = PixelOf(board.Live(), board.Get("Badge"), {0.5f, 0.5f}, c.w, c.h);
        EXPECT_TRUE(Near(canvas.At(badge.x, badge.y), Hex(0xe04040))) << c.w << "x" << c.h;
    }
}

TEST(Render, SurvivesAbsurdValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Board board;
    Sheet sheet;
    sheet.Add("plain", {0, 0}, {10, 10})->SetScale({nan, 1, 1});
    sheet.Add("dot", {1e30f, -1e30f}, {10, 10});
    sheet.Add("hoop", {0, 0}, {1e9f, 1e9f});
    sheet.Add("key", {0, 0}, {0, 0});
    sheet.Add("plain", {0, 0}, {10, 10})->SetLocalAngle(inf);
    sheet.Add("dot", {0, 0}, {10, 10})->SetScale({0, 0, 1});
    Image& tiled = *sheet.Add("plain", {0, 0}, {10, 10})->GetImage();
    tiled.SetTiling({1e9f, nan});
    Object* text = sheet.Add("plain", {0, 0}, {1e6f, 1e6f}, Rgba8(0, 0, 0, 0));
    Label& l = text->AddLabel();
    l.SetMaxSize(2000);
    l.SetText(std::string(20000, 'W') + "\xff\xfe\xc3" + std::string(3000, '\n'));
    Label& shrunk = sheet.Add("plain", {0, 0}, {1, 1}, Rgba8(0, 0, 0, 0))->AddLabel();
    shrunk.SetText("does not fit anywhere");
    shrunk.SetFont("a font nobody has");

    Canvas canvas(*board.layout, 100, 100);
    canvas.Draw(sheet.scene);
    canvas.Draw(sheet.scene);
    SUCCEED();
}

}  // namespace
}  // namespace duelboard::sdl::testing

namespace duelboard::sdl::testing {
namespace {

// The keyboard's focus is ringed just outside its control, in every way
// the window keeps its frame, and the ring goes with the focus.
TEST(Render, TheFocusIsRingedAndTheRingGoesWithIt) {
    for (const bool retained : {false, true}) {
        SCOPED_TRACE(retained ? "kept" : "drawn in full");
        Board board;
        Canvas canvas(*board.layout, 400, 300), full(*board.layout, 400, 300);
        canvas.Renderer().SetRetained(retained);
        canvas.Draw(board.Live());
        Object& badge = board.Get("Badge");
        const SDL_Point left = PixelOf(board.Live(), badge, {0, 0.5f}, 400, 300);
        const SDL_Color plain = canvas.At(left.x - 2, left.y);
        board.Live().SetFocus(&badge);
        canvas.Draw(board.Live());
        EXPECT_TRUE(Near(canvas.At(left.x - 2, left.y), Hex(0xffd479)));
        full.Draw(board.Live());
        EXPECT_EQ(canvas.Region(0, 0, 400, 300), full.Region(0, 0, 400, 300));
        board.Live().SetFocus(nullptr);
        canvas.Draw(board.Live());
        EXPECT_TRUE(Near(canvas.At(left.x - 2, left.y), plain));
    }
}

}  // namespace
}  // namespace duelboard::sdl::testing
