#pragma once
// Pictures from the gallery: each file is checked as it is asked for
// (bounded read, PNG or JPEG header within the limits, whole structure),
// then decoded on a thread of its own (a large JPEG by libjpeg at a reduced
// size, a PNG by libpng) and scaled down to the size asked for, so the
// board goes on while a photo decodes. The renderer makes textures of what
// is kept here; nothing else reads outside files.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/sdl/sdl_handles.h"
#include "platform/gallery.h"
#include "platform/picture_file.h"

namespace duelboard::sdl {

// Decodes checked picture bytes scaled down so that neither side exceeds
// `maxSide` (below 1: as it is, within the decoded bound), stood upright as
// the camera's orientation says. Null when they do not decode. Safe on any
// thread: it touches no renderer.
SurfaceHandle DecodePicture(const std::string& bytes, const PictureHeader& header, int maxSide);

// The file at `path` checked and decoded as above; null when refused.
SurfaceHandle DecodePictureFile(const std::string& path, int maxSide);

class GalleryPictures : public PictureLoader {
public:
    GalleryPictures();
    ~GalleryPictures() override;
    GalleryPictures(const GalleryPictures&) = delete;
    GalleryPictures& operator=(const GalleryPictures&) = delete;

    // Reads and checks the file now (false, and nothing changes, when it is
    // refused); the decoding goes on beside. The worker wakes the window's
    // loop with an SDL user event when a picture is ready.
    bool Load(const std::string& path, int maxSize) override;
    // Told of every file Load refuses (after its line on standard error).
    void OnRefused(std::function<void(const std::string& path)> report) { refused_ = std::move(report); }

    // Takes the pictures decoded since the last call; true when one arrived
    // (the screen shows something new). Called on the main thread.
    bool Poll();
    // Waits for every decoding asked for, then takes them (a screenshot, a
    // test). Called on the main thread.
    void Finish();

    // The picture loaded for `path`, null when none; *version grows with
    // every load, so a texture made of an earlier load can be told stale.
    SDL_Surface* Find(const std::string& path, std::uint64_t* version) const;

private:
    struct Job {
        std::string path, bytes;
        PictureHeader header;
        int maxSide = 0;
        std::uint64_t ticket = 0;
    };
    struct Done {
        std::string path;
        SurfaceHandle surface;
        std::uint64_t ticket = 0;
    };
    struct Entry {
        SurfaceHandle surface;
        std::uint64_t version = 0;
    };
    void Run();

    // The main thread's.
    std::function<void(const std::string& path)> refused_;
    std::map<std::string, Entry> pictures_;
    std::map<std::string, std::uint64_t> latest_;  // the newest load of each path
    std::uint64_t loads_ = 0;
    // Shared with the worker, under the lock.
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace duelboard::sdl
