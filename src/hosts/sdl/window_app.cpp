#include "hosts/sdl/window_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "hosts/sdl/ad_network.h"
#include "hosts/sdl/app_start.h"
#include "hosts/sdl/beside.h"
#include "hosts/sdl/gallery_folder.h"
#include "hosts/sdl/icon.h"
#include "hosts/sdl/key_input.h"
#include "hosts/sdl/leak_check.h"
#include "hosts/sdl/mixer_sink.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/window_size.h"
#include "settings/pref_keys.h"

namespace duelboard::sdl {

namespace {

WindowSize OpeningSize(const Options& options, Vec2 layoutSize) {
    if (options.width > 0) return {options.width, options.height};
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    return FitToDesktop(layoutSize, usable.w, usable.h);
}

// Whether the renderer's OpenGL draws on the CPU (Mesa's llvmpipe or
// softpipe, what a machine without a GPU driver has). Asked right after the
// renderer is made, while its context is current.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (glGetString == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
    if (name == nullptr) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (SDL_strstr(name, cpu) != nullptr) return true;
    }
    return false;
}

RendererHandle MakeRenderer(SDL_Window* window) {
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // On a CPU rasteriser every present copies the whole frame through
    // OpenGL on the CPU; SDL's own software renderer on the window's surface
    // updates only the rectangles that changed. The surface must be the
    // window system's own (X11's shared memory), not one SDL backs with a
    // texture of yet another renderer.
    if (r && DrawsOnTheCpu(r.get())) {
        r.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // No graphics driver is no reason not to show the board.
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

// Whether the renderer draws onto the window's surface, which keeps its
// pixels from frame to frame.
bool DrawsOnWindowSurface(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr && SDL_strcmp(info.name, "software") == 0;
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

// A script's `resize W H` (pixels) resizes the window as a person dragging
// its edge would: in the window's points, waiting a moment for the window
// system to take the new size. Its resize event then brings the board along.
void ResizeWindow(SDL_Window* window, SDL_Renderer* renderer, int width, int height) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
    }
    const double sx = ww > 0 && dw > 0 ? static_cast<double>(dw) / ww : 1.0;
    const double sy = wh > 0 && dh > 0 ? static_cast<double>(dh) / wh : 1.0;
    const int pw = std::max(1, static_cast<int>(std::lround(width / sx)));
    const int ph = std::max(1, static_cast<int>(std::lround(height / sy)));
    SDL_SetWindowSize(window, pw, ph);
    const Uint64 until = SDL_GetTicks64() + 500;
    while (SDL_GetTicks64() < until) {
        SDL_PumpEvents();
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww == pw && wh == ph) break;
        SDL_Delay(10);
    }
}

}  // namespace

WindowLoop::WindowLoop(SDL_Window* window, SDL_Renderer* renderer, Runtime& runtime, FontBook& fonts, SdlScreen& screen,
                       const MixerSink* sink, SimulatedAdNetwork& network, GalleryScreen& gallery,
                       GalleryPictures& pictures, WindowNotice* notice)
    : window_(window),
      renderer_(renderer),
      runtime_(runtime),
      screen_(screen),
      sink_(sink),
      network_(network),
      gallery_(gallery),
      pictures_(pictures),
      notice_(notice),
      drawer_(renderer, runtime.GetLayout(), fonts, &pictures),
      overlay_(renderer, drawer_.Text()),
      input_(runtime),
      clock_(RefreshRate(window)),
      onSurface_(DrawsOnWindowSurface(renderer)) {
    // A window keeps its last frame and draws again only what changed: on
    // its own surface when it draws there, else in a texture (whose whole
    // copy to the window a GPU makes in no time).
    if (onSurface_) {
        drawer_.SetTargetKeepsFrame(true);
    } else {
        drawer_.SetRetained(true);
    }
    UpdateGeometry();
}

bool WindowLoop::Pass() {
    clock_.BeginFrame(Seconds());
    SDL_Event e;
    // A frame waiting to be drawn (the first, say) is drawn at once.
    if (redraw_.Invalidated() || clock_.Busy(sink_ != nullptr && sink_->Playing())) {
        HandleWaiting();
    } else if (SDL_WaitEventTimeout(&e, FrameClock::kIdleWaitMs) != 0) {
        // Nothing moves: sleep until an event, but wake now and then so
        // clocks and countdowns keep running on real time.
        HandleEvent(e);
        HandleWaiting();
    }
    if (!running_) return false;
    ServeGallery();
    const float elapsed = clock_.Elapsed(Seconds());
    // The ad network's events reach the app here, between frames.
    if (network_.Advance(elapsed)) redraw_.Invalidate();
    runtime_.Settle();
    runtime_.Tick(elapsed);
    // A list let go of while moving coasts on, frame by frame.
    if (input_.Coast(elapsed)) clock_.Changed(Seconds());
    if (notice_ != nullptr && notice_->Changed(Seconds())) {
        redraw_.Invalidate();
        // On the window's surface the notice's pixels stay until the board
        // is drawn over them again.
        if (onSurface_) drawer_.Invalidate();
    }
    const bool drew = DrawIfChanged();
    if (drew && quitAfterFirstFrame_) return false;
    if (drew) clock_.Changed(Seconds());
    // Vsync paces the frames that present; the others wait out the rest of
    // their frame here rather than spin.
    const int waitMs = clock_.BusyWaitMs(Seconds());
    if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
    return true;
}

// The gallery's answer reaches the app between frames, and the thumbnails
// and pictures decoded beside become textures here.
void WindowLoop::ServeGallery() {
    if (auto answer = gallery_.TakeAnswer()) {
        runtime_.CompletePick(std::move(*answer));
        input_.CancelAll();
        redraw_.Invalidate();
    }
    if (gallery_.Poll(renderer_)) redraw_.Invalidate();
    // A picture decoded beside: drawn in full, as its texture is new.
    if (pictures_.Poll()) {
        drawer_.Invalidate();
        redraw_.Invalidate();
    }
    if (gallery_.Open() != galleryShown_) {
        galleryShown_ = gallery_.Open();
        if (galleryShown_) gallery_.SetLanguage(Read(runtime_.Store(), key::Language));
        input_.CancelAll();
        redraw_.Invalidate();
        // The gallery drew over the surface that held the board.
        if (onSurface_) drawer_.Invalidate();
    }
}

double WindowLoop::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowLoop::UpdateGeometry() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
        SDL_GetWindowSize(window_, &dw, &dh);
    }
    SDL_GetWindowSize(window_, &ww, &wh);
    pointScaleX_ = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    pointScaleY_ = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    screen_.Resize(std::max(dw, 1), std::max(dh, 1));
    // The layout's shape for the new size: a window made tall shows the
    // upright board, with every state kept.
    runtime_.CurrentScene().FitScreen();
    input_.SetGeometry(screen_.Width(), screen_.Height(), ww, wh);
    redraw_.Invalidate();
    // A resized window gets a new, empty surface.
    if (onSurface_) drawer_.Invalidate();
}

void WindowLoop::HandleWaiting() {
    // A poll stops at the marker SDL queues whenever it gathers events, the
    // wait at the end of the last frame included, so events that came in
    // behind that marker would wait a frame (a quick frame, which leaves
    // time to wait, showed a wheel's notches a frame late). A second round
    // takes them, and stops at its own marker, however fast events come.
    SDL_Event e;
    for (int round = 0; round < 2; ++round) {
        while (SDL_PollEvent(&e) != 0) HandleEvent(e);
    }
}

void WindowLoop::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: running_ = false; return;
        // A phone may end an app in the background without a word.
        case SDL_APP_WILLENTERBACKGROUND: runtime_.Flush(); return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                UpdateGeometry();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                redraw_.Invalidate();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_.CancelAll();
            }
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_.Invalidate();
            drawer_.Invalidate();
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                ToggleFullScreen(window_);
                return;
            }
            break;
        case SDL_USEREVENT:  // a worker finished a thumbnail or a picture
            return;
        default: break;
    }
    // While the gallery is open it takes every press; the board waits.
    if (gallery_.Open()) {
        if (gallery_.Handle(e, screen_.Width(), screen_.Height(), pointScaleX_, pointScaleY_)) {
            clock_.Changed(Seconds());
            redraw_.Invalidate();
        }
        return;
    }
    if (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT) {
        // A house card lies over the whole board: no key reaches beneath it.
        if (network_.ShownCard().has_value()) return;
        if (e.type == SDL_TEXTINPUT ? HandleText(runtime_, e.text) : HandleKey(runtime_, e.key)) {
            clock_.Changed(Seconds());
            redraw_.Invalidate();
        }
        return;
    }
    if (OverlayTakes(e)) return;
    if (HandlePointerEvent(input_, e)) {
        clock_.Changed(Seconds());
        // A press may have rebuilt the screen; draw it anew.
        if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP) redraw_.Invalidate();
    }
}

// A press that lands on the banner or on a shown house card goes to the
// ad network, not to the app beneath.
bool WindowLoop::OverlayTakes(const SDL_Event& e) {
    const bool card = network_.ShownCard().has_value();
    float x = 0, y = 0;
    bool down = false;
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which != SDL_TOUCH_MOUSEID &&
        e.button.button == SDL_BUTTON_LEFT) {
        x = static_cast<float>(e.button.x) * pointScaleX_;
        y = static_cast<float>(e.button.y) * pointScaleY_;
        down = e.type == SDL_MOUSEBUTTONDOWN;
    } else if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) {
        x = e.tfinger.x * static_cast<float>(screen_.Width());
        y = e.tfinger.y * static_cast<float>(screen_.Height());
        down = e.type == SDL_FINGERDOWN;
    } else {
        const bool pointer = e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION || e.type == SDL_MOUSEWHEEL ||
                             e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
        return card && pointer;
    }
    const float unit = runtime_.CurrentScene().PixelsPerUnit();
    if (down) {
        overlayHeld_ = AdOverlay::Covers(network_, x, y, unit);
        if (overlayHeld_) input_.CancelAll();
        return overlayHeld_;
    }
    if (!overlayHeld_) return card;
    overlayHeld_ = false;
    AdOverlay::Release(network_, x, y, screen_.Width(), screen_.Height(), unit);
    runtime_.Settle();
    redraw_.Invalidate();
    clock_.Changed(Seconds());
    return true;
}

bool WindowLoop::DrawNotice(const Scene& scene) {
    if (notice_ == nullptr || !notice_->Shown()) return false;
    notice_->Draw(renderer_, drawer_.Text(), screen_.Width(), screen_.Height(),
                  Read(*scene.GetServices().store, key::Language));
    return true;
}

bool WindowLoop::DrawIfChanged() {
    if (gallery_.Open()) {
        if (!redraw_.Invalidated()) return false;
        gallery_.Draw(renderer_, drawer_.Text(), screen_.Width(), screen_.Height());
        drawer_.Text().EndFrame();
        SDL_RenderPresent(renderer_);
        redraw_.DrewOther();
        return true;
    }
    const Scene& scene = runtime_.CurrentScene();
    if (!redraw_.Due(scene)) return false;
    const float unit = scene.PixelsPerUnit();
    if (!onSurface_) {
        drawer_.Draw(scene, screen_.Width(), screen_.Height());
        overlay_.Draw(network_, screen_.Width(), screen_.Height(), unit);
        DrawNotice(scene);
        SDL_RenderPresent(renderer_);
        redraw_.Drawn(scene);
        return true;
    }
    // The window may have taken a new size whose event still waits behind
    // SDL's poll marker, while its surface (which SDL makes anew at once)
    // already has it: a frame laid out for the old size would then send
    // rectangles the new surface does not hold, which the X server refuses
    // by ending the program. Take the new size first.
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    if (surface->w != screen_.Width() || surface->h != screen_.Height()) UpdateGeometry();
    // On the window's surface the overlay's pixels stay with the board's:
    // when the overlay changes the frame is drawn anew, else it is drawn
    // again over the part of the board that was.
    const std::string look = AdOverlay::Look(network_, unit);
    if (look != overlayLook_) drawer_.Invalidate();
    overlayLook_ = look;
    const bool whole = redraw_.Invalidated();
    drawer_.Draw(scene, screen_.Width(), screen_.Height());
    const std::vector<SDL_Rect>& areas = drawer_.LastAreas();
    if (!look.empty()) {
        for (const SDL_Rect& area : areas) overlay_.Draw(network_, screen_.Width(), screen_.Height(), unit, &area);
    }
    const bool notice = DrawNotice(scene);
    SDL_RenderFlush(renderer_);
    if (whole || notice || drawer_.LastArea().w >= screen_.Width()) {
        SDL_UpdateWindowSurface(window_);
    } else if (!areas.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    }
    redraw_.Drawn(scene);
    return true;
}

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
    Beside sound([&] {
        sink.emplace(layout->Clips(), &problem);
        // SDL keeps its error text per thread, freed only for threads of its own.
        SDL_TLSCleanup();
    });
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
    KeepLoadedLibrariesForLeakCheck();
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
    screen.OnSizeRequest(
        [w = window.get(), r = renderer.get()](int width, int height) { ResizeWindow(w, r, width, height); });
    Random random;
    LocalAds ads;
    SimulatedAdNetwork network(ads, options.adsFail);
    GalleryPictures pictures;
    WindowNotice notice;
    pictures.OnRefused([&notice](const std::string&) { notice.Say(NoticeKind::PictureRefused); });
    GalleryScreen gallery(GalleryFolder(options));
    // Exports of the history land in the user's documents folder, never in
    // a folder any input names.
    FolderSaver saver(DocumentsFolder());
    StartParts parts{layout,
                     StoreAt(storePath, &notice),
                     &screen,
                     &random,
                     sink->Silent() ? nullptr : &*sink,
                     &ads,
                     &gallery,
                     &pictures,
                     &saver};
    int rc = 0;
    auto runtime = StartApp(parts, options.script, &rc);
    if (!runtime) return rc;
    WindowLoop loop(window.get(), renderer.get(), *runtime, fonts, screen, &*sink, network, gallery, pictures, &notice);
    if (options.quitAfterFirstFrame) loop.QuitAfterFirstFrame();
    loop.Run();
    // The window closed: a clean close writes what the app held back; then
    // the store closes as it always does, so every setting is on disk, and
    // the sound stops; the window, the textures, the fonts and the heap are
    // left to the system, which takes them back at once, where freeing them
    // piece by piece would keep a closed window waiting.
    runtime->Flush();
    runtime.reset();
    sink->StopAll();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace duelboard::sdl
