#include "hosts/sdl/screenshot.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "hosts/sdl/ad_network.h"
#include "hosts/sdl/ad_overlay.h"
#include "hosts/sdl/app_start.h"
#include "hosts/sdl/gallery_pictures.h"
#include "hosts/sdl/gallery_screen.h"
#include "hosts/sdl/png_file.h"
#include "hosts/sdl/scene_renderer.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_screen.h"
#include "hosts/sdl/window_notice.h"
#include "settings/pref_keys.h"

namespace duelboard::sdl {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A gallery left open by the script is pictured once its page of thumbnails
// is made (or after a while, whatever has been made by then).
void AwaitThumbnails(GalleryScreen& gallery, SDL_Renderer* renderer) {
    const Uint64 until = SDL_GetTicks64() + 30000;
    while (gallery.Open() && !gallery.Settled() && SDL_GetTicks64() < until) {
        gallery.Poll(renderer);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    gallery.Poll(renderer);
}
}  // namespace

int RunScreenshot(const Options& options, std::shared_ptr<const Layout> layout, FontBook& fonts) {
    // A script's resize gives the picture its size, as it would the window.
    SdlScreen screen(options.width > 0 ? options.width : 1920, options.height > 0 ? options.height : 1080);
    Random random;
    // A picture of the app should not change the user's settings, so it
    // runs on a store in memory unless one is named.
    LocalAds ads;
    SimulatedAdNetwork network(ads, options.adsFail);
    GalleryPictures pictures;
    // The notices the window would show, on the frames' own clock.
    WindowNotice notice;
    pictures.OnRefused([&notice](const std::string&) { notice.Say(NoticeKind::PictureRefused); });
    GalleryScreen gallery(GalleryFolder(options));
    StartParts parts{std::move(layout), StoreAt(options.store, &notice), &screen, &random, nullptr, &ads, &gallery,
                     &pictures};
    int rc = 0;
    auto runtime = StartApp(parts, options.script, &rc);
    if (!runtime) return rc;
    const long frames = std::lround(static_cast<double>(options.after) / kFrame);
    notice.Changed(0);
    for (long i = 0; i < frames; ++i) {
        network.Advance(kFrame);
        runtime->Settle();
        runtime->Tick(kFrame);
        notice.Changed(static_cast<double>(i + 1) * kFrame);
    }

    const int width = screen.Width(), height = screen.Height();
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        std::fprintf(stderr, "error: no %dx%d picture to draw on: %s\n", width, height, SDL_GetError());
        return 2;
    }
    RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        std::fprintf(stderr, "error: no software renderer: %s\n", SDL_GetError());
        return 2;
    }
    // The pictures the app loaded are pictured decoded.
    pictures.Finish();
    SceneRenderer drawer(renderer.get(), runtime->GetLayout(), fonts, &pictures);
    if (gallery.Open()) {
        AwaitThumbnails(gallery, renderer.get());
        gallery.Draw(renderer.get(), drawer.Text(), width, height);
    } else {
        drawer.Draw(runtime->CurrentScene(), width, height);
        AdOverlay(renderer.get(), drawer.Text()).Draw(network, width, height, runtime->CurrentScene().PixelsPerUnit());
        notice.Draw(renderer.get(), drawer.Text(), width, height,
                    Read(*runtime->CurrentScene().GetServices().store, key::Language));
    }
    SDL_RenderPresent(renderer.get());
    // The screen has no transparency; blending leaves the alpha a shade
    // under opaque, which a PNG viewer would show.
    SurfaceHandle opaque(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    std::string why = "out of memory";
    if (!opaque || !WritePng(*opaque, options.screenshot, &why)) {
        std::fprintf(stderr, "error: cannot write %s: %s\n", options.screenshot.c_str(), why.c_str());
        return 2;
    }
    return 0;
}

}  // namespace duelboard::sdl
