// Gallery pictures in the window program: decoding with SDL_image after the
// file checks, scaling to the screen, and the gallery screen with its
// thumbnails, paging, choice and Cancel.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../blocked_writer.h"
#include "../picture_fixtures.h"
#include "hosts/sdl/gallery_folder.h"
#include "hosts/sdl/gallery_pictures.h"
#include "hosts/sdl/gallery_screen.h"
#include "sdl_fixture.h"

namespace duelboard::sdl::testing {
namespace {

using duelboard::testing::PngBytes;
using duelboard::testing::ScratchDir;

// A picture whose left half is red and right half blue, saved as PNG or JPEG.
std::string SavePicture(const ScratchDir& dir, const std::string& name, int w, int h) {
    // The right half takes the odd column: a width of 5 gives 2 red and 3 blue.
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s.get(), &left, SDL_MapRGB(s->format, 255, 0, 0));
    SDL_FillRect(s.get(), &right, SDL_MapRGB(s->format, 0, 0, 255));
    const std::string path = dir.Path() + "/" + name;
    // Only a lower-case ".jpg" is saved as JPEG. Any other name gets PNG data, so "older.JPG"
    // below holds a PNG.
    const bool jpeg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
    EXPECT_EQ(jpeg ? IMG_SaveJPG(s.get(), path.c_str(), 90) : IMG_SavePNG(s.get(), path.c_str()), 0);
    return path;
}

// Keeps the first half of the file's bytes, so the start of the picture is genuine and the data
// breaks off midway.
std::string Cut(const ScratchDir& dir, const std::string& from, const std::string& name) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return dir.Write(name, bytes.substr(0, bytes.size() / 2));
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and a pixel here takes four, so pitch / 4 is the row length in
    // pixels. It holds for 32-bit surfaces only, and x and y are not checked.
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(GalleryPictures, DecodesPngAndJpegScaledToTheLongerSide) {
    ScratchDir dir;
    struct Case {
        const char* name;
        int w, h, wantW, wantH;
    };
    for (const Case& c : {Case{"wide.png", 3000, 1500, 1920, 960}, Case{"wide.jpg", 3000, 1500, 1920, 960},
                          Case{"tall.jpg", 1000, 3000, 640, 1920}, Case{"small.png", 200, 100, 200, 100}}) {
        const std::string path = SavePicture(dir, c.name, c.w, c.h);
        GalleryPictures pictures;
        ASSERT_TRUE(pictures.Load(path, 1920)) << c.name;
        pictures.Finish();
        std::uint64_t version = 0;
        SDL_Surface* s = pictures.Find(path, &version);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->w, c.wantW) << c.name;
        EXPECT_EQ(s->h, c.wantH) << c.name;
        EXPECT_TRUE(Near(PixelAt(s, 2, s->h / 2), Hex(0xff0000), 24)) << c.name;
        EXPECT_TRUE(Near(PixelAt(s, s->w - 3, s->h / 2), Hex(0x0000ff), 24)) << c.name;
    }
}

TEST(GalleryPictures, PhotosStandUprightAsTheirCameraRecorded) {
    // The left half red, the right half blue, stored sideways: turned a
    // quarter clockwise (6) the red half is on top, counter-clockwise (8) at
    // the bottom; turned half round (3) it is on the right.
    ScratchDir dir;
    const std::string plain = SavePicture(dir, "plain.jpg", 400, 200);
    std::ifstream in(plain, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        std::uint16_t orientation;
        int w, h;
        SDL_Point red, blue;
    };
    for (const Case& c : {Case{6, 200, 400, {100, 20}, {100, 380}}, Case{8, 200, 400, {100, 380}, {100, 20}},
                          Case{3, 400, 200, {380, 100}, {20, 100}}}) {
        const std::string path =
            dir.Write("turned" + std::to_string(c.orientation) + ".jpg",
                      duelboard::testing::WithSegment(bytes, duelboard::testing::ExifSegment(c.orientation, true)));
        GalleryPictures pictures;
        ASSERT_TRUE(pictures.Load(path, 1920)) << c.orientation;
        pictures.Finish();
        std::uint64_t version = 0;
        SDL_Surface* s = pictures.Find(path, &version);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, c.w) << c.orientation;
        EXPECT_EQ(s->h, c.h) << c.orientation;
        EXPECT_TRUE(Near(PixelAt(s, c.red.x, c.red.y), Hex(0xff0000), 24)) << c.orientation;
        EXPECT_TRUE(Near(PixelAt(s, c.blue.x, c.blue.y), Hex(0x0000ff), 24)) << c.orientation;
    }
}

TEST(GalleryPictures, RefusesWhatCannotBeDecodedAndKeepsWhatItHad) {
    ScratchDir dir;
    const std::string good = SavePicture(dir, "good.png", 64, 32);
    const std::string jpeg = SavePicture(dir, "good.jpg", 640, 320);
    const std::string refused[] = {
        Cut(dir, good, "cut.png"),
        Cut(dir, jpeg, "cut.jpg"),
        dir.Write("huge.png", PngBytes(30000, 30000)),
        dir.Write("notes.jpg", "not a picture"),
        dir.Write("empty.png", ""),
        dir.Path() + "/missing.png",
        dir.Path(),
        "/dev/zero",
    };
    GalleryPictures pictures;
    ASSERT_TRUE(pictures.Load(good, 1920));
    pictures.Finish();
    std::uint64_t before = 0;
    SDL_Surface* kept = pictures.Find(good, &before);
    for (const std::string& path : refused) {
        EXPECT_FALSE(pictures.Load(path, 1920)) << path;
        std::uint64_t v = 0;
        EXPECT_EQ(pictures.Find(path, &v), nullptr) << path;
    }
    // The structure of a PNG but no real image data passes the checks and
    // fails in the decoding beside; a good picture under that name stays.
    const std::string fake = dir.Write("fake.png", PngBytes(640, 480));
    EXPECT_TRUE(pictures.Load(fake, 1920));
    pictures.Finish();
    std::uint64_t v = 0;
    EXPECT_EQ(pictures.Find(fake, &v), nullptr);
    std::uint64_t after = 0;
    EXPECT_EQ(pictures.Find(good, &after), kept);
    EXPECT_EQ(after, before);
    // Loading a path again gives a new version, so its texture is made anew.
    ASSERT_TRUE(pictures.Load(good, 1920));
    pictures.Finish();
    pictures.Find(good, &after);
    EXPECT_GT(after, before);
}

// A real JPEG's frame header made to declare another size: a few hundred
// bytes that a decoder would otherwise fill out to the declared size.
std::string Declaring(const std::string& jpeg, std::uint16_t w, std::uint16_t h) {
    std::string bytes = jpeg;
    const std::size_t sof = bytes.find("\xFF\xC0");
    if (sof == std::string::npos || sof + 9 > bytes.size()) return {};
    bytes[sof + 5] = static_cast<char>(h >> 8);
    bytes[sof + 6] = static_cast<char>(h);
    bytes[sof + 7] = static_cast<char>(w >> 8);
    bytes[sof + 8] = static_cast<char>(w);
    return bytes;
}

TEST(GalleryPictures, LargePicturesDecodeReducedAndThumbnailsSmall) {
    ScratchDir dir;
    std::ifstream in(SavePicture(dir, "small.jpg", 64, 32), std::ios::binary);
    const std::string small((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string hostile = dir.Write("declares.jpg", Declaring(small, 16384, 7320));
    ASSERT_LT(hostile.size(), 2000u);
    struct Case {
        std::string path;
        int maxSide, wantW, wantH;
    };
    // A 4000 x 2000 photo decodes at half its size for a 1920 screen, and
    // keeps its colours; the hostile file at an eighth (2048 x 915, some
    // 7 MB, not the 480 MB it declares), then scaled to what was asked.
    const Case cases[] = {
        {SavePicture(dir, "wide.jpg", 4000, 2000), 1920, 1920, 960},
        {hostile, 1920, 1920, 858},
        {hostile, 384, 384, 172},  // a thumbnail
    };
    for (const Case& c : cases) {
        GalleryPictures pictures;
        ASSERT_TRUE(pictures.Load(c.path, c.maxSide)) << c.path;
        pictures.Finish();
        std::uint64_t version = 0;
        SDL_Surface* s = pictures.Find(c.path, &version);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->w, c.wantW) << c.path;
        EXPECT_EQ(s->h, c.wantH) << c.path;
        SurfaceHandle thumb = DecodePictureFile(c.path, 384);
        ASSERT_TRUE(thumb) << c.path;
        EXPECT_EQ(std::max(thumb->w, thumb->h), 384) << c.path;
    }
    GalleryPictures pictures;
    ASSERT_TRUE(pictures.Load(cases[0].path, 1920));
    pictures.Finish();
    std::uint64_t version = 0;
    SDL_Surface* s = pictures.Find(cases[0].path, &version);
    EXPECT_TRUE(Near(PixelAt(s, 2, s->h / 2), Hex(0xff0000), 24));
    EXPECT_TRUE(Near(PixelAt(s, s->w - 3, s->h / 2), Hex(0x0000ff), 24));
}

TEST(GalleryPictures, PicksThumbnailsAndFifosAreRefusedBeforeDecoding) {
    // A PNG past the decoded bound (PNG has no reduced decoding) is refused
    // from its header, as a pick and as a thumbnail; a FIFO with a writer
    // waiting is refused without being opened, so the writer waits on.
    ScratchDir dir;
    const std::string bigPng = dir.Write("big.png", PngBytes(5000, 4000));
    GalleryPictures pictures;
    int refusals = 0;
    pictures.OnRefused([&](const std::string&) { ++refusals; });
    EXPECT_FALSE(pictures.Load(bigPng, 1920));
    EXPECT_FALSE(DecodePictureFile(bigPng, 384));
    duelboard::testing::BlockedWriter writer(dir.File("pipe.jpg"));
    ASSERT_TRUE(writer.Ready());
    EXPECT_FALSE(pictures.Load(dir.File("pipe.jpg"), 1920));
    EXPECT_FALSE(DecodePictureFile(dir.File("pipe.jpg"), 384));
    EXPECT_TRUE(writer.Still());
    EXPECT_EQ(refusals, 2);
}

TEST(GalleryFolder, ListsPicturesNewestFirstWithoutSubfolders) {
    ScratchDir dir;
    // The upper-case ending must count as a picture too. The text file is left out for its ending,
    // and the folder "album.png" although its name ends like a picture's.
    const std::string older = SavePicture(dir, "older.JPG", 8, 8);
    const std::string newer = SavePicture(dir, "newer.png", 8, 8);
    dir.Write("readme.txt", "x");
    ::mkdir((dir.Path() + "/album.png").c_str(), 0700);
    SavePicture(dir, "album.png/inside.png", 8, 8);
    // Sets the first file's time far back. Both were written moments apart, so without it their
    // order could hang on the file system's clock resolution.
    const utimbuf past{1000000000, 1000000000};
    ::utime(older.c_str(), &past);
    EXPECT_EQ(ListPictures(dir.Path()), (std::vector<std::string>{newer, older}));
    // A folder that does not exist gives an empty list, the same as one without pictures.
    EXPECT_TRUE(ListPictures(dir.Path() + "/nothing-here").empty());
}

TEST(GalleryFolder, PicturesFolderFromTheEnvironmentTheUserDirsOrHome) {
    ScratchDir dir;
    // Copied into strings because a later setenv or unsetenv may invalidate what getenv returned.
    // An unset variable is stored as empty, and the loop at the end unsets it again.
    const std::string saved[] = {std::getenv("XDG_PICTURES_DIR") ? std::getenv("XDG_PICTURES_DIR") : "",
                                 std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "",
                                 std::getenv("HOME") ? std::getenv("HOME") : ""};
    ::setenv("HOME", "/home/ann", 1);
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    ::unsetenv("XDG_PICTURES_DIR");
    // XDG_CONFIG_HOME points at the still empty scratch folder, so the user's own settings are not
    // read and the fallback under HOME is what remains.
    EXPECT_EQ(DefaultPicturesFolder(), "/home/ann/Pictures");
    dir.Write("user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The new file is noticed on the next call, so no earlier result is kept. Its comment line is
    // skipped and $HOME is replaced by the variable's value.
    EXPECT_EQ(DefaultPicturesFolder(), "/home/ann/Bilder");
    ::setenv("XDG_PICTURES_DIR", "/data/photos", 1);
    // The environment wins although the file still names another folder.
    EXPECT_EQ(DefaultPicturesFolder(), "/data/photos");
    const char* names[] = {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i].empty()) {
            ::unsetenv(names[i]);
        } else {
            ::setenv(names[i], saved[i].c_str(), 1);
        }
    }
}

// The gallery screen drawn on a software renderer, tapped with mouse events.
class GalleryScreenTest : public ::testing::Test {
protected:
    static constexpr int kW = 960, kH = 540;
    void SetUp() override {
        // Thirteen good pictures and one broken file make 14, enough to need a second page.
        for (int i = 0; i < 13; ++i) paths.push_back(SavePicture(dir, "p" + std::to_string(i) + ".png", 120, 80));
        broken = dir.Write("broken.jpg", "no picture here");
        // The broken file is the newest, so it is the first on the first page.
        const utimbuf past{1000000000, 1000000000};
        // The thirteen share one old time, so the tests take expected paths from Files() and do
        // not assume an order among them.
        for (const std::string& p : paths) ::utime(p.c_str(), &past);
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    }
    // Thumbnails become ready over time, so the gallery is polled every 5 ms until it has settled.
    // After 20 seconds the wait gives up, so a stuck load cannot hang the run. The last Poll()
    // runs even if the gallery had settled before the loop.
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!gallery.Settled() && std::chrono::steady_clock::now() < until) {
            gallery.Poll(renderer.get());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        gallery.Poll(renderer.get());
    }
    // Press and release fall on the same point, and the result is the release's, since that is
    // what completes a tap.
    bool Tap(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        gallery.Handle(e, kW, kH, 1, 1);
        e.type = SDL_MOUSEBUTTONUP;
        return gallery.Handle(e, kW, kH, 1, 1);
    }
    bool TapCentre(const SDL_FRect& r) { return Tap(r.x + r.w / 2, r.y + r.h / 2); }
    // Slots count along the rows from the top left: the remainder gives the column and the
    // quotient the row, and the added half moves the point to the cell's centre.
    bool TapCell(int slot) {
        const auto g = GalleryScreen::Measure(kW, kH);
        return Tap(g.grid.x + (static_cast<float>(slot % GalleryScreen::kColumns) + 0.5f) * g.cellW,
                   g.grid.y + (static_cast<float>(slot / GalleryScreen::kColumns) + 0.5f) * g.cellH);
    }

    // The order of these members matters. The gallery's constructor needs `dir`, and on
    // destruction the gallery goes before the renderer, and the renderer before the surface it
    // draws on.
    ScratchDir dir;
    std::vector<std::string> paths;
    std::string broken;
    SurfaceHandle surface;
    RendererHandle renderer;
    // Built while the folder is still empty, before SetUp() writes the pictures, so the tests rely
    // on the list being read later, when Pick() is called.
    GalleryScreen gallery{dir.Path()};
};

TEST_F(GalleryScreenTest, PagesThroughThumbnailsAndAnswersWithTheChosenPath) {
    std::optional<std::string> got = "none yet";
    gallery.Pick("Select an image", "image/*", 1920, [&](std::optional<std::string> p) { got = std::move(p); });
    EXPECT_TRUE(gallery.Open());
    EXPECT_TRUE(gallery.Pending());
    Settle();
    ASSERT_EQ(gallery.Files().size(), 14u);
    EXPECT_EQ(gallery.Files()[0], broken);
    EXPECT_EQ(gallery.Pages(), 2);
    // A thumbnail that cannot be shown cannot be chosen.
    EXPECT_FALSE(TapCell(0));
    EXPECT_FALSE(gallery.TakeAnswer());
    // Previous does nothing on the first page; Next goes on.
    const auto g = GalleryScreen::Measure(kW, kH);
    EXPECT_FALSE(TapCentre(g.previous));
    EXPECT_TRUE(TapCentre(g.next));
    EXPECT_EQ(gallery.Page(), 1);
    // The second page has thumbnails of its own, which must settle before its cells are tapped.
    Settle();
    EXPECT_FALSE(TapCell(5));  // past the last picture
    // A page holds 12 pictures, so slot 1 of the second page is file 12 + 1 = 13, the last of the
    // 14. Slot 5 above would be file 17, which does not exist.
    ASSERT_TRUE(TapCell(1));
    EXPECT_FALSE(gallery.Open());
    // The choice closes the screen but does not call back yet. The answer waits here until it is
    // taken, and the callback runs inside Complete().
    auto answer = gallery.TakeAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, gallery.Files()[13]);
    // The window hands it to the app between frames.
    EXPECT_TRUE(gallery.Complete(*answer));
    EXPECT_EQ(got, gallery.Files()[13]);
    EXPECT_FALSE(gallery.Pending());
}

TEST_F(GalleryScreenTest, CancelEscapeAndAScreenGoingAwayAnswerNothing) {
    int calls = 0;
    std::optional<std::string> got;
    auto done = [&](std::optional<std::string> p) {
        ++calls;
        got = std::move(p);
    };
    gallery.Pick("Select an image", "image/*", 1920, done);
    Settle();
    EXPECT_TRUE(TapCentre(GalleryScreen::Measure(kW, kH).cancel));
    // An optional within an optional: the outer one says that the user has answered, the inner one
    // holds the path, or nothing after Cancel.
    auto answer = gallery.TakeAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    gallery.Complete(std::move(*answer));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got.has_value());

    // Escape closes the screen even while thumbnails are loading. Its answer is not passed to
    // Complete(), so `calls` stays at 1.
    gallery.Pick("Select an image", "image/*", 1920, done);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(gallery.Handle(key, kW, kH, 1, 1));
    EXPECT_FALSE(gallery.Open());

    gallery.Pick("Select an image", "image/*", 1920, done);
    // Drop() ends the request as well as closing the screen. A path that arrives afterwards is
    // turned away by Complete() without running `done`, which may belong to a screen that is gone.
    gallery.Drop();
    EXPECT_FALSE(gallery.Open());
    EXPECT_FALSE(gallery.Pending());
    EXPECT_FALSE(gallery.Complete(std::string("late.png")));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace duelboard::sdl::testing
