#pragma once
// The window program: an SDL window that shows the app, scaled to fit and
// letterboxed, with mouse and touch, sound, and a frame loop that draws only
// when something changed and sleeps while nothing does.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hosts/common/frame_clock.h"
#include "hosts/common/redraw_gate.h"
#include "hosts/sdl/ad_network.h"
#include "hosts/sdl/ad_overlay.h"
#include "hosts/sdl/font_book.h"
#include "hosts/sdl/gallery_pictures.h"
#include "hosts/sdl/gallery_screen.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/pointer_events.h"
#include "hosts/sdl/scene_renderer.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_screen.h"
#include "hosts/sdl/window_notice.h"
#include "platform/layout.h"
#include "platform/runtime.h"

namespace duelboard::sdl {

class MixerSink;

// The frame loop of one window over a started app: SDL's queued events in,
// a tick, and a drawing when something changed.
class WindowLoop {
public:
    // `sink` may be null (no sound to wait for).
    WindowLoop(SDL_Window* window, SDL_Renderer* renderer, Runtime& runtime, FontBook& fonts, SdlScreen& screen,
               const MixerSink* sink, SimulatedAdNetwork& network, GalleryScreen& gallery, GalleryPictures& pictures,
               WindowNotice* notice = nullptr);

    // Ends the loop once the first frame is shown, to time the start.
    void QuitAfterFirstFrame() { quitAfterFirstFrame_ = true; }

    // Until the window is closed.
    void Run() {
        while (Pass()) {}
    }
    // One turn of the loop: every queued event, one tick, a drawing if due.
    // False once the window was closed.
    bool Pass();

private:
    static double Seconds();
    void ServeGallery();
    void UpdateGeometry();
    // Every event waiting now.
    void HandleWaiting();
    void HandleEvent(const SDL_Event& e);
    bool OverlayTakes(const SDL_Event& e);
    bool DrawIfChanged();
    // Draws the notice when one shows; true when it did.
    bool DrawNotice(const Scene& scene);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Runtime& runtime_;
    SdlScreen& screen_;
    const MixerSink* sink_;
    SimulatedAdNetwork& network_;
    GalleryScreen& gallery_;
    GalleryPictures& pictures_;
    WindowNotice* notice_;  // may be null
    SceneRenderer drawer_;
    AdOverlay overlay_;
    PointerInput input_;
    FrameClock clock_;
    bool running_ = true;
    RedrawGate redraw_;
    bool quitAfterFirstFrame_ = false;
    bool overlayHeld_ = false;  // the pointer went down on the ad overlay
    bool galleryShown_ = false;
    float pointScaleX_ = 1, pointScaleY_ = 1;
    bool onSurface_;           // drawing onto the window's own surface
    std::string overlayLook_;  // what the ad overlay showed in the last frame
};

// Starts SDL's video for the window ahead of RunWindow: it takes longer
// than reading the layout and finding its fonts, which can go on meanwhile.
// RunWindow reports it if it failed.
std::unique_ptr<SdlSubsystem> StartVideo();

// Runs until the window is closed; returns the exit code.
int RunWindow(const Options& options, std::shared_ptr<const Layout> layout, FontBook& fonts);

}  // namespace duelboard::sdl
