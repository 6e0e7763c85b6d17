/*
 * Runs one background thread that lists a folder or decodes thumbnails, one job at a time. List
 * and Want leave requests under the mutex and signal the condition variable. Run takes one, a
 * listing first, works with the mutex released, then stores the result for the Take methods and
 * wakes the window.
 */
#include "hosts/sdl/thumbnail_worker.h"

#include "hosts/sdl/gallery_folder.h"
#include "hosts/sdl/gallery_pictures.h"
#include "hosts/sdl/wake_window.h"

namespace duelboard::sdl {

// thread_ is declared last, so the mutex and queues exist before Run touches them.
ThumbnailWorker::ThumbnailWorker(int side) : side_(side), thread_([this] { Run(); }) {}

ThumbnailWorker::~ThumbnailWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        wanted_.clear();
    }
    cv_.notify_all();
    // Waits out a listing or decode already under way.
    thread_.join();
}

void ThumbnailWorker::List(const std::string& folder) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listFolder_ = folder;
        listing_.reset();
    }
    cv_.notify_all();
}

std::optional<std::vector<std::string>> ThumbnailWorker::TakeListing() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<std::vector<std::string>> listing = std::move(listing_);
    // A moved-from optional still holds a value; without this the next call would return a listing
    // again.
    listing_.reset();
    return listing;
}

void ThumbnailWorker::Want(std::vector<std::string> paths) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_.assign(std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()));
    }
    cv_.notify_all();
}

std::vector<std::pair<std::string, SurfaceHandle>> ThumbnailWorker::TakeThumbnails() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::pair<std::string, SurfaceHandle>> done = std::move(done_);
    done_.clear();
    return done;
}

bool ThumbnailWorker::Idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !busy_ && wanted_.empty() && !listFolder_;
}

void ThumbnailWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || listFolder_ || !wanted_.empty(); });
        if (stop_) {
            // SDL keeps an error text per thread, freed only for its own threads.
            SDL_TLSCleanup();
            return;
        }
        // Set under the same lock that removes the request, so Idle cannot report true between the
        // two.
        busy_ = true;
        if (listFolder_) {
            const std::string folder = std::move(*listFolder_);
            // Cleared before unlocking, so a List call made meanwhile is kept for the next turn.
            listFolder_.reset();
            lock.unlock();
            std::vector<std::string> paths = ListPictures(folder);
            lock.lock();
            listing_ = std::move(paths);
        } else {
            const std::string path = std::move(wanted_.front());
            wanted_.pop_front();
            lock.unlock();
            SurfaceHandle thumb = DecodePictureFile(path, side_);
            lock.lock();
            done_.emplace_back(path, std::move(thumb));
        }
        busy_ = false;
        WakeWindow();
    }
}

}  // namespace duelboard::sdl
