#pragma once
// What the window program's tests share: a small board of their own
// (tests/layouts/sdl_board.json) with a probe behaviour that records what
// its controls call, and an off-screen software renderer to draw it on.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/sdl/font_book.h"
#include "hosts/sdl/scene_renderer.h"
#include "hosts/sdl/sdl_handles.h"
#include "platform/behaviour.h"
#include "platform/runtime.h"

namespace duelboard::sdl::testing {

class Probe : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Probe";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Hit(std::int32_t code) { hits.push_back(code); }
    void Moved() { ++moves; }
    void Reboot() { GetScene().RequestReload(GetScene().Name()); }

    std::vector<std::int32_t> hits;
    int moves = 0;
};

std::string TestPath(const std::string& relative);  // below tests/

// The board started, at `width` x `height` pixels.
struct Board {
    explicit Board(int width = 400, int height = 300);
    Scene& Live() { return runtime->CurrentScene(); }
    Object& Get(const std::string& path);
    Probe& probe() { return *Live().Find<Probe>(); }

    HeadlessScreen screen;
    Random random{1};
    std::shared_ptr<const Layout> layout;
    std::unique_ptr<Runtime> runtime;
};

// A software renderer on a surface, and the board's fonts.
class Canvas {
public:
    // `gallery`, when given, holds the gallery pictures the canvas shows.
    Canvas(const Layout& layout, int width, int height, const GalleryPictures* gallery = nullptr);
    void Draw(const Scene& scene);
    SDL_Color At(int x, int y) const;
    // Pixels of the rectangle, row by row.
    std::vector<Uint32> Region(int x, int y, int w, int h) const;
    SceneRenderer& Renderer() { return *drawer_; }
    SDL_Renderer* Sdl() const { return renderer_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    SurfaceHandle surface_;
    RendererHandle renderer_;
    FontBook fonts_;
    std::unique_ptr<SceneRenderer> drawer_;
};

// Whether two colours are the same within `tolerance` on every channel.
bool Near(SDL_Color a, SDL_Color b, int tolerance = 6);
SDL_Color Hex(std::uint32_t rgb);

}  // namespace duelboard::sdl::testing
