#pragma once
// Lists the gallery's folder and makes thumbnails on a thread of its own, so
// that a folder of thousands of photos never holds up a frame. The screen
// says which thumbnails it wants now (the page it shows first); stale wishes
// are dropped, and a finished job wakes the window with an SDL event.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hosts/sdl/sdl_handles.h"

namespace duelboard::sdl {

class ThumbnailWorker {
public:
    // Thumbnails are at most `side` pixels on their longer side.
    explicit ThumbnailWorker(int side);
    ~ThumbnailWorker();
    ThumbnailWorker(const ThumbnailWorker&) = delete;
    ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

    // Lists `folder` (replacing any listing not yet taken).
    void List(const std::string& folder);
    // The listing, once it is done.
    std::optional<std::vector<std::string>> TakeListing();

    // These thumbnails are wanted, in this order, instead of any still
    // waiting.
    void Want(std::vector<std::string> paths);
    // Finished thumbnails since the last call; a null surface for a file
    // that cannot be shown.
    std::vector<std::pair<std::string, SurfaceHandle>> TakeThumbnails();
    // Nothing is waiting or being made.
    bool Idle() const;

private:
    void Run();

    const int side_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::optional<std::string> listFolder_;
    std::optional<std::vector<std::string>> listing_;
    std::deque<std::string> wanted_;
    std::vector<std::pair<std::string, SurfaceHandle>> done_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace duelboard::sdl
