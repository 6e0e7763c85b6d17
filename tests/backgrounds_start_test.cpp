// The background coming back at start (placements, the stored choice, the
// imported pictures) and importing pictures from the gallery, on a small
// board of the background objects.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "backgrounds/background_effects.h"
#include "backgrounds/background_start.h"
#include "menu/menu.h"
#include "picture_fixtures.h"
#include "platform/gallery.h"
#include "platform/runtime.h"

namespace duelboard::testing {
namespace {

// Only these classes run on the small board. `MenuCS` is among them because the chosen id lives in
// its static `bgno`.
const ClassRegistry kClasses = {&BackGroundStartCS::Info(), &BackGroundCS::Info(), &BG1Change::Info(),
                                &ScrollBG::Info(), &MenuCS::Info()};

// Must stay a value that start-up would not write itself, or a missing key would look like a
// stored one.
constexpr float kAbsent = -12345.0f;  // read back for a key that was never written
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// There is no `SetUp`: a test fills the store first and then calls `Launch`, some of them once per
// case. The static counters and `MenuCS::bgno` outlive each app, so tests set them where they
// matter.
class BackgroundStart : public ::testing::Test {
protected:
    void Launch() {
        std::string error;
        std::shared_ptr<const Layout> layout =
            Layout::Load(std::string(DUELBOARD_TEST_DIR) + "/layouts/backgrounds.json", &error);
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(layout) << error;
        Runtime::Config config;
        config.layout = layout;
        config.classes = kClasses;
        // The lambda reads `store` when the app opens it, so a test may put a new store there
        // before `Launch`, and a restart gets the same one back.
        config.openStore = [this] { return ShareStore(store); };
        config.screen = &screen;
        config.random = &random;
        config.gallery = &picker;
        config.pictures = &loader;
        // On a second `Launch` the new app has already started when the assignment ends the old
        // one.
        app = Runtime::Start(std::move(config), &error);
        ASSERT_TRUE(app) << error;
    }
    Object* Named(const std::string& name) { return app->CurrentScene().FindNamed(name); }
    // Reading it must not wait for a writer that never comes.
    std::string Fifo() {
        const std::string path = dir.Path() + "/pipe.png";
        ::mkfifo(path.c_str(), 0600);
        return path;
    }
    // Two links that name each other: opening either never reaches a file.
    std::string SymlinkLoop() {
        const std::string a = dir.Path() + "/loop-a.png", b = dir.Path() + "/loop-b.png";
        ::symlink(b.c_str(), a.c_str());
        ::symlink(a.c_str(), b.c_str());
        return a;
    }
    std::string Picture(const std::string& name) { return Named(name)->GetImage()->Picture(); }
    // Takes raw key strings, so tests can build them from a slot's prefix, and tells an unwritten
    // key from a stored 0.
    float Float(const std::string& key) { return store->GetFloat(key, kAbsent); }
    // Takes "Class.Handler" and splits it at the dot: "BackGroundCS.SetBG1" finds the behaviour
    // `BackGroundCS` and calls its `SetBG1` without arguments. This only opens the pick;
    // `CompletePick` delivers the answer. Both names must exist, as neither lookup is checked.
    void Import(const std::string& handler) {
        auto& scene = app->CurrentScene();
        const std::string cls = handler.substr(0, handler.find('.'));
        Behaviour* b = scene.FindBehaviour(cls);
        b->Class().FindHandler(handler.substr(handler.find('.') + 1))->call(*b, 0, nullptr);
    }

    std::shared_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{1920, 1080};
    Random random{1};
    HeadlessPicker picker;
    HeadlessPictureLoader loader;
    // Declared after the store, screen, picker and loader it uses, so it is destroyed before them.
    std::unique_ptr<Runtime> app;
    ScratchDir dir;
};

TEST_F(BackgroundStart, FirstStartPlacesEverySlotAndWritesNoAngle) {
    Launch();
    struct Slot {
        const char* object;
        const char* keys;
        float x;
    };
    // The second field is a key prefix: "StartBG3B" becomes "StartBG3BX" and so on. The two halves
    // of the dual picture start at 480 and 1440, the whole slots at the middle, 960.
    for (const Slot& s : {Slot{"BG1Can", "StartBG1", 960}, Slot{"BG2Can", "StartBG2", 960},
                          Slot{"BG3CanA", "StartBG3", 480}, Slot{"BG3CanB", "StartBG3B", 1440}}) {
        const std::string k = s.keys;
        EXPECT_EQ(Named(s.object)->Position(), (Vec2{s.x, 540})) << s.object;
        EXPECT_EQ(Float(k + "X"), s.x) << k;
        EXPECT_EQ(Float(k + "Y"), 540) << k;
        EXPECT_EQ(Float(k + "Z"), 1) << k;
        // Position and zoom are written on the first start, but an angle appears in the store only
        // after a turn.
        EXPECT_EQ(Float(k + "R"), kAbsent) << k;
        EXPECT_EQ(Picture(s.object), "plain") << s.object;
    }
    // The Default look: no background object, the tint on.
    for (const char* o : {"BGD1Can", "BGD2Can", "BGD3Can", "BG0Can", "BG1Can", "BG2Can", "BG3Can"}) {
        EXPECT_FALSE(Named(o)->ActiveSelf()) << o;
    }
    EXPECT_EQ(Named("MP1LPArea")->GetImage()->Color(), Rgba8(70, 70, 255, 30));
    EXPECT_EQ(MenuCS::bgno, 0);
}

TEST_F(BackgroundStart, StoredPlacementsAndTheirSafeReadings) {
    struct Case {
        const char* what;
        float x, y, z, angle;
        Vec2 pos;  // where slot 1 stands after the start
        float scale;
        float turned;  // its angle
        bool rewritesXY, rewritesZ;
    };
    // Only x and y both at 0 mean never placed, so (100, 0) is kept. One unusable coordinate
    // discards both: x 100 with an infinite y goes back to (960, 540). The zoom limit lies between
    // 0.03 and 0.04, and -90 reads back as 270.
    const Case cases[] = {
        {"a stored placement", 100, 200, 1.5f, 90, {100, 200}, 1.5f, 90, false, false},
        {"only x set", 100, 0, 1, 0, {100, 0}, 1, 0, false, false},
        {"(0, 0) counts as never placed", 0, 0, 1, 0, {960, 540}, 1, 0, true, false},
        {"zoom 0.03 is replaced", 100, 200, 0.03f, 0, {100, 200}, 1, 0, false, true},
        {"zoom 0.04 is kept", 100, 200, 0.04f, 0, {100, 200}, 0.04f, 0, false, false},
        {"a negative zoom is replaced", 100, 200, -2, 0, {100, 200}, 1, 0, false, true},
        {"a stored angle turns from the layout's", 100, 200, 1, -90, {100, 200}, 1, 270, false, false},
        {"NaN x counts as never placed", kNaN, 200, 1, 0, {960, 540}, 1, 0, true, false},
        {"infinite y counts as never placed", 100, -kInf, 1, 0, {960, 540}, 1, 0, true, false},
        {"NaN zoom counts as unset", 100, 200, kNaN, 0, {100, 200}, 1, 0, false, true},
        {"infinite zoom counts as unset", 100, 200, kInf, 0, {100, 200}, 1, 0, false, true},
        {"NaN angle is no turn", 100, 200, 1, kNaN, {100, 200}, 1, 0, false, false},
        {"infinite angle is no turn", 100, 200, 1, kInf, {100, 200}, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        // A new store for each case, so no rewritten key carries over to the next.
        store = MakeMemoryStore();
        store->SetFloat("StartBG1X", c.x);
        store->SetFloat("StartBG1Y", c.y);
        store->SetFloat("StartBG1Z", c.z);
        store->SetFloat("StartBG1R", c.angle);
        Launch();
        Object* slot = Named("BG1Can");
        EXPECT_EQ(slot->Position(), c.pos) << c.what;
        // The one stored zoom drives x and y, while z stays at 1.
        EXPECT_EQ(slot->Scale(), (Vec3{c.scale, c.scale, 1})) << c.what;
        EXPECT_NEAR(slot->Angle(), c.turned, 1e-3) << c.what;
        if (c.rewritesXY) {
            EXPECT_EQ(Float("StartBG1X"), 960) << c.what;
            EXPECT_EQ(Float("StartBG1Y"), 540) << c.what;
        }
        if (c.rewritesZ) {
            EXPECT_EQ(Float("StartBG1Z"), 1) << c.what;
        }
        // A damaged angle is left as stored: the next turn rewrites it.
        if (std::isnan(c.angle)) {
            // NaN never equals itself, so an equality check would fail even with the value
            // untouched.
            EXPECT_TRUE(std::isnan(Float("StartBG1R"))) << c.what;
        }
        // Nothing spreads to the other slots.
        EXPECT_EQ(Named("BG2Can")->Position(), (Vec2{960, 540})) << c.what;
    }
}

TEST_F(BackgroundStart, StoredBackgroundShowsItsObject) {
    struct Case {
        std::int32_t id;
        const char* shows;  // null: no background object
        bool tintOff;
        std::int32_t bgno;
    };
    // Ids outside 0 to 9 fall back to the Default look. Black, id 1, has no object but still turns
    // the tint off, hence the separate column. Ids 8 and 9 show one object, and `bgno` keeps them
    // apart.
    const Case cases[] = {
        {-1, nullptr, false, 0}, {0, nullptr, false, 0},  {1, nullptr, true, 1},  {2, "BGD1Can", true, 2},
        {3, "BGD2Can", true, 3}, {4, "BGD3Can", true, 4}, {5, "BG0Can", true, 5}, {6, "BG1Can", true, 6},
        {7, "BG2Can", true, 7},  {8, "BG3Can", true, 8},  {9, "BG3Can", true, 9}, {10, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        store = MakeMemoryStore();
        store->SetInt("BGID", c.id);
        // Static, so it still holds the previous case's id; without this, id 10 would begin with
        // the 9 left before it.
        MenuCS::bgno = 0;
        Launch();
        for (const char* o : {"BGD1Can", "BGD2Can", "BGD3Can", "BG0Can", "BG1Can", "BG2Can", "BG3Can"}) {
            // The null test has to come first, because building a `std::string` from a null
            // pointer is undefined.
            EXPECT_EQ(Named(o)->ActiveSelf(), c.shows != nullptr && std::string(c.shows) == o) << c.id << " " << o;
        }
        EXPECT_EQ(Named("MP1LPArea")->GetImage()->Color(), Rgba8(70, 70, 255, c.tintOff ? 0 : 30)) << c.id;
        EXPECT_EQ(Named("MP2LPArea")->GetImage()->Color(), Rgba8(255, 70, 70, c.tintOff ? 0 : 30)) << c.id;
        EXPECT_EQ(MenuCS::bgno, c.bgno) << c.id;
    }
}

TEST_F(BackgroundStart, ImportShowsAtOnceAndComesBackAfterARestart) {
    Launch();
    const std::string photo = dir.Write("table.jpg", JpegBytes(4000, 3000));
    // Nothing is loaded or stored yet; the request waits in the picker until `CompletePick`
    // answers it.
    Import("BackGroundCS.SetBG2");
    ASSERT_TRUE(picker.Pending());
    EXPECT_EQ(picker.Title(), "Select an image");
    EXPECT_EQ(picker.MimeFilter(), "image/*");
    EXPECT_EQ(picker.MaxSize(), 1920);
    EXPECT_TRUE(app->CompletePick(photo));
    EXPECT_EQ(Picture("BG2Can"), photo);
    EXPECT_FALSE(Named("BG2Can")->ActiveSelf());  // shown once the slot is chosen
    // The longer side is brought down to the 1920 limit and the other follows: 4000 x 3000 times
    // 0.48 is 1920 x 1440.
    EXPECT_EQ(loader.Loaded().at(photo).width, 1920);
    EXPECT_EQ(loader.Loaded().at(photo).height, 1440);
    EXPECT_EQ(store->GetString("BG2PATH"), photo);
    // The flag matters as much as the path: the next start loads the picture only when this is 1.
    EXPECT_EQ(store->GetInt("BG2FIRST", 0), 1);

    app->Restart();
    EXPECT_EQ(Picture("BG2Can"), photo);
    EXPECT_EQ(Picture("BG1Can"), "plain");
}

TEST_F(BackgroundStart, APhotoStandsUprightAsItsCameraRecorded) {
    Launch();
    struct Case {
        std::uint16_t orientation;
        bool little;
        int width, height;
    };
    // Orientations 6 and 8 are quarter turns, so the sides swap to 1440 x 1920; 3 is a half turn
    // and keeps them. EXIF defines 1 to 8, so 9 is read as upright. Both byte orders take part.
    for (const Case& c : {Case{1, true, 1920, 1440}, Case{6, true, 1440, 1920}, Case{8, false, 1440, 1920},
                          Case{3, false, 1920, 1440}, Case{9, true, 1920, 1440}}) {
        // The orientation goes into the file name, giving each case its own path, and the loader's
        // results are looked up by path.
        const std::string photo = dir.Write("phone" + std::to_string(c.orientation) + ".jpg",
                                            WithSegment(JpegBytes(4000, 3000), ExifSegment(c.orientation, c.little)));
        Import("BackGroundCS.SetBG1");
        ASSERT_TRUE(app->CompletePick(photo));
        EXPECT_EQ(loader.Loaded().at(photo).width, c.width) << c.orientation;
        EXPECT_EQ(loader.Loaded().at(photo).height, c.height) << c.orientation;
    }
}

TEST_F(BackgroundStart, StartUpImportStoresThePathButNotTheFlag) {
    Launch();
    const std::string photo = dir.Write("half.png", PngBytes(800, 600));
    Import("BackGroundStartCS.SetBG3B");
    EXPECT_TRUE(app->CompletePick(photo));
    EXPECT_EQ(Picture("BG3CanB"), photo);
    EXPECT_EQ(store->GetString("BG3BPATH"), photo);
    // The flag is looked for under `BG4FIRST`, although the path of this half is kept under
    // `BG3BPATH`.
    EXPECT_EQ(store->GetInt("BG4FIRST", -1), -1);
    app->Restart();
    // The path alone is not enough: with no flag stored, the restart leaves the layout's picture.
    EXPECT_EQ(Picture("BG3CanB"), "plain");
}

TEST_F(BackgroundStart, RefusedPicksChangeNothingAndWriteNothing) {
    Launch();
    const std::string good = dir.Write("good.png", PngBytes(640, 480));
    std::string truncated = PngBytes(640, 480);
    // Takes the 12-byte closing chunk and a little of the one before. The header still gives a
    // valid size, so the file must be refused for its missing end.
    truncated.resize(truncated.size() - 14);
    std::string cutJpeg = JpegBytes(640, 480);
    cutJpeg.resize(cutJpeg.size() - 20);
    struct Case {
        const char* what;
        std::optional<std::string> path;
    };
    // These fail at different points: no path, a path that isn't a regular file, a bad size in the
    // header, or data that ends early. The device and the pipe would never finish if simply read
    // to the end.
    const Case cases[] = {
        {"cancel", std::nullopt},
        {"a truncated PNG", dir.Write("cut.png", truncated)},
        {"a truncated JPEG", dir.Write("cut.jpg", cutJpeg)},
        {"not an image", dir.Write("notes.png", "shopping list\n")},
        {"an empty file", dir.Write("empty.jpg", "")},
        {"a missing file", dir.Path() + "/gone.png"},
        {"a header claiming 30000 x 30000", dir.Write("huge.png", PngBytes(30000, 30000))},
        {"a zero-sized picture", dir.Write("zero.jpg", JpegBytes(0, 480))},
        {"a folder", dir.Path()},
        {"a device", std::string("/dev/zero")},
        {"a pipe with no writer", Fifo()},
        {"a file larger than any photo", dir.Sparse("big.png", 1ull << 31)},
        {"a symlink loop", SymlinkLoop()},
    };
    for (const Case& c : cases) {
        Import("BackGroundCS.SetBG1");
        // True means a waiting pick was answered, not that the picture was accepted; the checks
        // below show the refusal.
        EXPECT_TRUE(app->CompletePick(c.path)) << c.what;
        EXPECT_EQ(Picture("BG1Can"), "plain") << c.what;
        EXPECT_EQ(store->GetString("BG1PATH"), "") << c.what;
        EXPECT_EQ(store->GetInt("BG1FIRST", -1), -1) << c.what;
    }
    EXPECT_TRUE(loader.Loaded().empty());
    // A refusal leaves a picture imported before in place.
    Import("BackGroundCS.SetBG1");
    app->CompletePick(good);
    Import("BackGroundCS.SetBG1");
    // The second pick fails after a good one, so picture and path must change only once the new
    // file has passed.
    app->CompletePick(dir.Path() + "/gone.png");
    EXPECT_EQ(Picture("BG1Can"), good);
    EXPECT_EQ(store->GetString("BG1PATH"), good);
}

TEST_F(BackgroundStart, APathWithSpacesAndNonAsciiLettersIsStoredAsItIs) {
    Launch();
    std::filesystem::create_directory(dir.Path() + "/Fotos del torneo");
    const std::string photo = dir.Write("Fotos del torneo/mesa ñ 桌 2.png", PngBytes(640, 480));
    Import("BackGroundCS.SetBG1");
    ASSERT_TRUE(app->CompletePick(photo));
    EXPECT_EQ(Picture("BG1Can"), photo);
    EXPECT_EQ(store->GetString("BG1PATH"), photo);
    app->Restart();
    EXPECT_EQ(Picture("BG1Can"), photo);
}

TEST_F(BackgroundStart, StoredPictureLoadsOnlyWithItsFlagAndItsFile) {
    const std::string photo = dir.Write("kept.png", PngBytes(1000, 1000));
    struct Case {
        const char* what;
        std::int32_t flag;
        std::string path;
        bool loads;
    };
    // The flag must be exactly 1; 2 is refused like 0. A path that isn't a regular file is
    // skipped, even where something exists there.
    const Case cases[] = {
        {"flag 1 and the file there", 1, photo, true},
        {"flag 0", 0, photo, false},
        {"flag 2", 2, photo, false},
        {"the file deleted", 1, dir.Path() + "/deleted.png", false},
        {"a folder", 1, dir.Path(), false},
        {"a device", 1, "/dev/null", false},
        {"an empty path", 1, "", false},
    };
    for (const Case& c : cases) {
        store = MakeMemoryStore();
        store->SetInt("BG3FIRST", c.flag);
        store->SetString("BG3PATH", c.path);
        Launch();
        EXPECT_EQ(Picture("BG3CanA"), c.loads ? photo : "plain") << c.what;
        // Kept as stored either way, to be tried again at the next start.
        EXPECT_EQ(store->GetInt("BG3FIRST", 0), c.flag) << c.what;
        EXPECT_EQ(store->GetString("BG3PATH"), c.path) << c.what;
    }
}

TEST_F(BackgroundStart, AScreenThatGoesAwayForgetsItsPick) {
    Launch();
    const std::string photo = dir.Write("late.png", PngBytes(64, 64));
    Import("BackGroundCS.SetBG1");
    app->Reload();
    // The pick belongs to the screen that asked for it. If it outlived the reload, a late answer
    // would reach a behaviour that is gone.
    EXPECT_FALSE(picker.Pending());
    EXPECT_FALSE(app->CompletePick(photo));
    Import("BackGroundCS.SetBG1");
    app->Restart();
    EXPECT_FALSE(picker.Pending());
    EXPECT_EQ(store->GetString("BG1PATH"), "");
}

// ---- the animated extras -----------------------------------------------------

TEST_F(BackgroundStart, IconCyclingSweepsHuesThenStepsSaturationDown) {
    Launch();
    auto& cycle = *app->CurrentScene().Find<BG1Change>();
    Image* icon = Named("BG0Can")->GetImage();
    const Rgba layoutColour = icon->Color();
    // Cycling needs both statics: the icon as the chosen background, id 5, and at least five
    // presses. The checks below break one condition at a time.
    MenuCS::bgno = 5;
    BG1Change::clickbg1s = 4;  // not yet the extra
    app->Tick(1);
    EXPECT_EQ(icon->Color(), layoutColour);
    BG1Change::clickbg1s = 5;
    app->Tick(2.5f);  // a quarter of a sweep
    EXPECT_FLOAT_EQ(cycle.bg1c, 0.25f);
    EXPECT_EQ(icon->Color(), HsvToRgb(0.25f, 1, 1));
    MenuCS::bgno = 6;  // another background: cycling holds
    app->Tick(1);
    EXPECT_FLOAT_EQ(cycle.bg1c, 0.25f);
    MenuCS::bgno = 5;
    // Eight seconds add 0.8 to the 0.25, which passes 1 once, so the saturation drops by a single
    // step of 0.04.
    for (int i = 0; i < 80; ++i) app->Tick(0.1f);  // past the end of the sweep
    EXPECT_FLOAT_EQ(cycle.bg1s, 0.96f);
    // The palest step goes back to full colour.
    cycle.bg1s = 0.399f;
    // Puts the hue past its end so the next frame finishes a sweep. With saturation already under
    // 0.4, it returns to 1 and doesn't step down again.
    cycle.bg1c = 1.5f;
    app->Tick(0.1f);
    EXPECT_EQ(cycle.bg1s, 1.0f);
    EXPECT_EQ(cycle.bg1c, 0.0f);
}

TEST_F(BackgroundStart, SpaceScrollsBySpeedFromTheFifthPress) {
    Launch();
    Image* stars = Named("Stars")->GetImage();
    EXPECT_EQ(stars->Offset(), (Vec2{0, 0}));  // the start-up call clears the layout's offset
    ScrollBG::clickc = 4;
    app->Tick(1);
    EXPECT_EQ(stars->Offset(), (Vec2{0, 0}));
    ScrollBG::clickc = 7;
    app->Tick(1);
    EXPECT_FLOAT_EQ(stars->Offset().y, 0.07f);
    EXPECT_EQ(stars->Offset().x, 0);
    // A long session: whole picture heights are dropped, the pattern looks
    // the same, and the offset stays precise.
    ScrollBG::clickc = 100;
    // An hour at 100 presses is one whole offset per second, 3600 in all, yet the stored offset
    // must stay from 0 up to but not including 1.
    for (int i = 0; i < 36000; ++i) app->Tick(0.1f);
    EXPECT_GE(stars->Offset().y, 0);
    EXPECT_LT(stars->Offset().y, 1);
    // The count is static, so it is put back for tests that run later in the same process.
    ScrollBG::clickc = 0;
}

}  // namespace
}  // namespace duelboard::testing
