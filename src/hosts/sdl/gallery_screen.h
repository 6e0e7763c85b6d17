#pragma once
// The window program's gallery picker: a screen of its own over the board
// with a grid of thumbnails of the pictures folder, paging, and Cancel. A tap
// on a thumbnail or on Cancel is the user's answer, which the window hands to
// the app between frames. Thumbnails are made on the worker's thread.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/sdl/text_cache.h"
#include "hosts/sdl/thumbnail_worker.h"
#include "platform/gallery.h"

namespace duelboard::sdl {

class GalleryScreen : public GalleryPicker {
public:
    explicit GalleryScreen(std::string folder);
    ~GalleryScreen() override;
    GalleryScreen(const GalleryScreen&) = delete;
    GalleryScreen& operator=(const GalleryScreen&) = delete;

    void Pick(const std::string& title, const std::string& mimeFilter, int maxSize, Completion done) override;
    bool Pending() const override { return static_cast<bool>(done_); }
    bool Complete(std::optional<std::string> path) override;
    void Drop() override;

    bool Open() const { return open_; }
    // The language of the words the screen writes itself (a stored code).
    void SetLanguage(std::int32_t code) { language_ = code; }
    // The user's answer, once: a path, or none for Cancel.
    std::optional<std::optional<std::string>> TakeAnswer();

    // Mouse, touch and keys while open; `pointScale` turns the mouse's
    // screen points into drawable pixels. True when something changed.
    bool Handle(const SDL_Event& e, int width, int height, float pointScaleX, float pointScaleY);
    // Takes what the worker finished; true when something changed.
    bool Poll(SDL_Renderer* renderer);
    // Nothing is being listed or made for the page shown.
    bool Settled() const;
    void Draw(SDL_Renderer* renderer, TextCache& text, int width, int height);

    // The page shown and how many there are (at least 1).
    int Page() const { return page_; }
    int Pages() const;
    const std::vector<std::string>& Files() const { return files_; }

    // Where the controls lie on a `width` x `height` screen, in pixels with
    // y downward; the grid holds kColumns x kRows cells of cellW x cellH.
    struct Geometry {
        SDL_FRect cancel, previous, next, grid;
        float bar = 0, cellW = 0, cellH = 0;
    };
    static constexpr int kColumns = 4, kRows = 3, kPerPage = kColumns * kRows;
    static Geometry Measure(int width, int height);

private:
    enum class Target { None, Cancel, Previous, Next, Thumb };
    struct Hit {
        Target target = Target::None;
        int index = -1;
    };
    Hit HitAt(float x, float y, int width, int height) const;
    bool Act(const Hit& hit);
    void ShowPage(int page);
    void Answer(std::optional<std::string> path);
    void Close();
    void ForgetTextures();

    std::string folder_;
    ThumbnailWorker worker_;
    Completion done_;
    std::string title_;
    std::int32_t language_ = 0;  // of the words the screen writes itself
    bool open_ = false;
    bool listed_ = false;
    std::vector<std::string> files_;
    int page_ = 0;
    std::optional<std::optional<std::string>> answer_;
    struct Thumb {
        SDL_Texture* texture = nullptr;  // null: cannot be shown
        int w = 0, h = 0;
    };
    std::map<std::string, Thumb> thumbs_;
    Hit down_;
};

}  // namespace duelboard::sdl
