/*
 * Gives the window tests a running board and something to draw it on. Board loads a layout and
 * starts a Runtime over it; Canvas has a SceneRenderer draw a Scene into memory, and its pixel
 * readers then look straight into that surface. Constructors cannot use gtest's ASSERT macros, so
 * load errors are recorded with ADD_FAILURE.
 */
#include "sdl_fixture.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

namespace duelboard::sdl::testing {

namespace {

// SDL_ttf for the whole run; fontconfig's caches let go at the end so the
// leak checker sees only our own memory. The tests never reach a real
// display or sound card, however they are started.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        TTF_Quit();
        CloseFontLookup();
    }
};
// The variable exists to make this call run during static initialisation, before the tests start.
// gtest owns the environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

}  // namespace

const ClassInfo& Probe::Info() {
    static const ClassInfo info = ClassBuilder<Probe>(kClassName)
                                      .Handler("Hit", &Probe::Hit)
                                      .Handler("Moved", &Probe::Moved)
                                      .Handler("Reboot", &Probe::Reboot)
                                      .Build();
    return info;
}

std::string TestPath(const std::string& relative) { return std::string(DUELBOARD_TEST_DIR) + "/" + relative; }

Board::Board(int width, int height) : screen(width, height) {
    std::string error;
    layout = Layout::Load(TestPath("layouts/sdl_board.json"), &error);
    if (!layout) ADD_FAILURE() << error;
    // ADD_FAILURE does not leave the constructor, hence the return. The runtime then stays null,
    // so Live() must not be called.
    if (!layout) return;
    Runtime::Config config;
    config.layout = layout;
    config.classes = {&Probe::Info()};
    config.openStore = [] { return MakeMemoryStore(); };
    // The runtime gets pointers to members declared before it, which are therefore destroyed after
    // it.
    config.screen = &screen;
    config.random = &random;
    runtime = Runtime::Start(std::move(config), &error);
    if (!runtime) ADD_FAILURE() << error;
}

Object& Board::Get(const std::string& path) {
    Object* o = Live().FindPath(path);
    if (o == nullptr) ADD_FAILURE() << "no object " << path;
    return *o;
}

Canvas::Canvas(const Layout& layout, int width, int height, const GalleryPictures* gallery)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
    std::string error;
    if (!fonts_.Load(layout.Fonts(), &error)) ADD_FAILURE() << error;
    drawer_ = std::make_unique<SceneRenderer>(renderer_.get(), layout, fonts_, gallery);
}

void Canvas::Draw(const Scene& scene) {
    drawer_->Draw(scene, width_, height_);
    // SDL may queue draw commands; presenting flushes them into the surface, where At and Region
    // read.
    SDL_RenderPresent(renderer_.get());
}

SDL_Color Canvas::At(int x, int y) const {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    const Uint32 p = row[x];
    // For 0xFF336699 the casts keep 0x33, 0x66 and 0x99; alpha is reported as 255 whatever is
    // stored.
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
}

std::vector<Uint32> Canvas::Region(int x, int y, int w, int h) const {
    std::vector<Uint32> out;
    for (int j = y; j < y + h; ++j) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                          static_cast<std::ptrdiff_t>(j) * surface_->pitch);
        for (int i = x; i < x + w; ++i) out.push_back(row[i] & 0xFFFFFFu);
    }
    return out;
}

bool Near(SDL_Color a, SDL_Color b, int tolerance) {
    // Uint8 operands are promoted to int, so 10 - 13 is -3 and does not wrap round.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

SDL_Color Hex(std::uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

}  // namespace duelboard::sdl::testing
