#pragma once
// A short notice drawn over the board for a few seconds, as the web page
// shows one in its notice line: a picture that was refused, a settings file
// set aside or not writable, a setting that was not saved. Standard error
// still gets the whole line; the window says what it means to a player, in
// the language the board is set to.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "hosts/sdl/text_cache.h"

namespace duelboard::sdl {

enum class NoticeKind : std::uint8_t { PictureRefused, StoreMovedAside, StoreNotKept, SettingNotSaved };

// What the store's opening notice means for a player: a fresh store in the
// place of a damaged one, or settings that last for this run only.
NoticeKind StoreNoticeKind(const std::string& notice);

// The notice's text in `language` (the stored language code).
const char* NoticeText(NoticeKind kind, std::int32_t language);

class WindowNotice {
public:
    // How long a notice stays, and how long the same notice is not said
    // again (a store that fails every write would otherwise never let go).
    static constexpr double kShownSeconds = 6.0;
    static constexpr double kQuietSeconds = 60.0;

    // Asks for the notice; it shows from the next drawing on.
    void Say(NoticeKind kind);

    // At `now` seconds: true when a notice came or went since the last call,
    // so the screen is to be drawn again.
    bool Changed(double now);
    bool Shown() const { return shown_; }
    NoticeKind Kind() const { return kind_; }

    // Draws the shown notice along the bottom of a `width` x `height`
    // screen, over what the renderer holds; the caller presents.
    void Draw(SDL_Renderer* renderer, TextCache& text, int width, int height, std::int32_t language) const;

private:
    NoticeKind kind_ = NoticeKind::PictureRefused;
    bool asked_ = false;  // said, not yet shown
    bool shown_ = false;
    double since_ = 0;
    std::array<double, 4> lastSaid_{-1e18, -1e18, -1e18, -1e18};
};

}  // namespace duelboard::sdl
