#include "hosts/sdl/window_app.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "hosts/sdl/app_start.h"
#include "hosts/sdl/beside.h"
#include "hosts/sdl/frame_clock.h"
#include "hosts/sdl/icon.h"
#include "hosts/sdl/mixer_sink.h"
#include "hosts/sdl/pointer_input.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/scene_renderer.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_screen.h"
#include "hosts/sdl/window_size.h"

namespace duelboard::sdl {

namespace {

WindowSize OpeningSize(const Options& options, Vec2 layoutSize) {
    if (options.width > 0) return {options.width, options.height};
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    return FitToDesktop(layoutSize, usable.w, usable.h);
}

RendererHandle MakeRenderer(SDL_Window* window) {
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // No graphics driver is no reason not to show the board.
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30) {
        return std::min(mode.refresh_rate, 240);
    }
    return 60;
}

void ToggleFullScreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

class WindowApp {
public:
    WindowApp(SDL_Window* window, SDL_Renderer* renderer, Runtime& runtime, FontBook& fonts, SdlScreen& screen,
              MixerSink& sink, bool quitAfterFirstFrame)
        : quitAfterFirstFrame_(quitAfterFirstFrame), window_(window), renderer_(renderer), runtime_(runtime), screen_(screen), sink_(sink),
          drawer_(renderer, runtime.GetLayout(), fonts), input_(runtime), clock_(RefreshRate(window)) {
        // A window keeps its last frame and draws again only what changed.
        drawer_.SetRetained(true);
        UpdateGeometry();
    }

    void Run() {
        while (running_) {
            clock_.BeginFrame(Seconds());
            // A frame waiting to be drawn (the first, say) is drawn at once.
            if (dirty_ || clock_.Busy(sink_.Playing())) {
                SDL_Event e;
                while (SDL_PollEvent(&e) != 0) HandleEvent(e);
            } else {
                // Nothing moves: sleep until an event, but wake now and then
                // so clocks and countdowns keep running on real time.
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, FrameClock::kIdleWaitMs) != 0) {
                    HandleEvent(e);
                    while (SDL_PollEvent(&e) != 0) HandleEvent(e);
                }
            }
            if (!running_) break;
            runtime_.Tick(clock_.Elapsed(Seconds()));
            const bool drew = DrawIfChanged();
            if (drew && quitAfterFirstFrame_) break;
            if (drew) clock_.Changed(Seconds());
            // Vsync paces the frames that present; the others wait out the
            // rest of their frame here rather than spin.
            const int waitMs = clock_.BusyWaitMs(Seconds());
            if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
        }
    }

private:
    double Seconds() const {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void UpdateGeometry() {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            SDL_GetWindowSize(window_, &dw, &dh);
        }
        SDL_GetWindowSize(window_, &ww, &wh);
        screen_.Resize(std::max(dw, 1), std::max(dh, 1));
        input_.SetGeometry(screen_.Width(), screen_.Height(), ww, wh);
        dirty_ = true;
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                running_ = false;
                return;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    UpdateGeometry();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    dirty_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input_.CancelAll();
                }
                return;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                drawer_.Invalidate();
                dirty_ = true;
                return;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) ToggleFullScreen(window_);
                return;
            default:
                if (input_.Handle(e)) {
                    clock_.Changed(Seconds());
                    // A press may have rebuilt the screen; draw it anew.
                    if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP) dirty_ = true;
                }
                return;
        }
    }

    bool DrawIfChanged() {
        const Scene& scene = runtime_.CurrentScene();
        if (!dirty_ && &scene == drawnScene_ && scene.ChangeCount() == drawnChanges_) return false;
        drawer_.Draw(scene, screen_.Width(), screen_.Height());
        SDL_RenderPresent(renderer_);
        drawnScene_ = &scene;
        drawnChanges_ = scene.ChangeCount();
        dirty_ = false;
        return true;
    }

    bool quitAfterFirstFrame_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Runtime& runtime_;
    SdlScreen& screen_;
    MixerSink& sink_;
    SceneRenderer drawer_;
    PointerInput input_;
    FrameClock clock_;
    bool running_ = true;
    bool dirty_ = true;
    const Scene* drawnScene_ = nullptr;
    std::uint64_t drawnChanges_ = 0;
};

}  // namespace

std::unique_ptr<SdlSubsystem> StartVideo() {
    // Read as the video starts: sleep stays the desktop's business until
    // the app asks to keep awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Display libraries that find no display say so in lines of their own
    // (Wayland's about XDG_RUNTIME_DIR); the program says it in one, and
    // only once it knows the layout loads.
    const QuietStderr quiet;
    return std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int RunWindow(const Options& options, std::shared_ptr<const Layout> layout, FontBook& fonts) {
    const std::unique_ptr<SdlSubsystem> videoHandle = StartVideo();
    const SdlSubsystem& video = *videoHandle;
    if (!video.Ok()) {
        std::fprintf(stderr, "error: no display to open a window on (%s); --screenshot needs none\n", SDL_GetError());
        return 2;
    }
    // With no display SDL falls back to drivers that show nothing; unless
    // someone asked for one of those, a window no one can see is an error.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fprintf(stderr, "error: no display to open a window on; --screenshot needs none\n");
        return 2;
    }
    // The sound device opens and the clips decode beside the window
    // opening. While the device is probed standard error is closed off, so
    // the window's errors wait for the sound to be ready.
    std::optional<MixerSink> sink;
    std::string problem;
    Beside sound([&] { sink.emplace(layout->Clips(), &problem); });
    auto fail = [&](const char* what) {
        sound.Wait();
        std::fprintf(stderr, "error: %s: %s\n", what, SDL_GetError());
        return 2;
    };
    const WindowSize size = OpeningSize(options, layout->Size());
    WindowHandle window(SDL_CreateWindow("duelboard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return fail("cannot open the window");
    SDL_SetWindowMinimumSize(window.get(), 320, 180);
    if (SurfaceHandle icon(MakeIcon(64)); icon) SDL_SetWindowIcon(window.get(), icon.get());
    RendererHandle renderer = MakeRenderer(window.get());
    if (!renderer) return fail("cannot draw in the window");
    sound.Wait();
    if (!problem.empty()) std::fprintf(stderr, "duelboard: %s\n", problem.c_str());

    std::string storePath = options.store;
    if (storePath.empty()) {
        std::string error;
        storePath = DefaultStorePath(&error);
        if (storePath.empty()) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 2;
        }
    }
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer.get(), &dw, &dh);
    SdlScreen screen(std::max(dw, 1), std::max(dh, 1));
    Random random;
    StartParts parts{layout, StoreAt(storePath), &screen, &random, sink->Silent() ? nullptr : &*sink};
    int rc = 0;
    auto runtime = StartApp(parts, options.script, &rc);
    if (!runtime) return rc;
    WindowApp(window.get(), renderer.get(), *runtime, fonts, screen, *sink, options.quitAfterFirstFrame).Run();
    return 0;
}

}  // namespace duelboard::sdl
