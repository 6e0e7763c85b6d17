#include "hosts/sdl/gallery_pictures.h"

#include <algorithm>
#include <cstdio>

#include "hosts/sdl/jpeg_decode.h"
#include "hosts/sdl/png_file.h"
#include "hosts/sdl/wake_window.h"

#include "platform/picture_file.h"

namespace duelboard::sdl {

namespace {

SurfaceHandle Resized(SDL_Surface* from, int w, int h) {
    SurfaceHandle to(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!to || SDL_SoftStretchLinear(from, nullptr, to.get(), nullptr) != 0) return nullptr;
    return to;
}

// Halving first keeps every source pixel in the average, so a photo scaled
// far down does not sparkle the way one linear step would.
SurfaceHandle ScaleDown(SurfaceHandle s, int w, int h) {
    while (s && s->w / 2 >= w && s->h / 2 >= h) s = Resized(s.get(), s->w / 2, s->h / 2);
    // The last step covers what halving cannot reach: 4000x3000 bound for 384x288 is halved to
    // 500x375, then stretched once to the exact size.
    if (s && (s->w != w || s->h != h)) s = Resized(s.get(), w, h);
    return s;
}

// The picture turned or mirrored to stand upright, as the camera's
// orientation says (EXIF 2 to 8); each pixel of the result reads one of the
// source.
SurfaceHandle Upright(SurfaceHandle s, int orientation) {
    if (!s || orientation <= 1 || orientation > 8) return s;
    const int w = s->w, h = s->h;
    // Orientations 5 to 8 swap the sides, so the result is as wide as the source is high.
    const bool quarter = orientation >= 5;
    SurfaceHandle to(SDL_CreateRGBSurfaceWithFormat(0, quarter ? h : w, quarter ? w : h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the turned copy, the picture is still returned, only not upright.
    if (!to) return s;
    const auto* src = static_cast<const Uint32*>(s->pixels);
    auto* dst = static_cast<Uint32*>(to->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels and
    // not by the width.
    const int sp = s->pitch / 4, dp = to->pitch / 4;
    for (int y = 0; y < to->h; ++y) {
        for (int x = 0; x < to->w; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4: sy = h - 1 - y; break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                // A quarter turn clockwise: for a 4x3 source, result pixel (0,0) reads source
                // (0,2), its bottom left corner.
                case 6:
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                default:
                    sx = w - 1 - y;
                    sy = x;
                    break;  // 8
            }
            dst[y * dp + x] = src[sy * sp + sx];
        }
    }
    return to;
}

}  // namespace

SurfaceHandle DecodePicture(const std::string& bytes, const PictureHeader& header, int maxSide) {
    // The reduction keeps a large JPEG from ever being held at full size;
    // a PNG has no reduced decoding, and its header kept it within bounds.
    const int reduction = DecodeReduction(header, maxSide, PictureDecoding::JpegReduced);
    if (reduction == 0) return nullptr;
    SurfaceHandle argb;
    if (header.format == PictureFormat::Jpeg) {
        argb = DecodeJpeg(bytes, reduction);
    } else {
        std::string why;
        SurfaceHandle decoded = DecodePng(bytes, &why);
        if (!decoded) return nullptr;
        argb.reset(decoded->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? decoded.release()
                       : SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!argb) return nullptr;
    int w = 0, h = 0;
    FitPictureSize(argb->w, argb->h, maxSide, &w, &h);
    // Scaled first, so that only the small picture is turned.
    return Upright(ScaleDown(std::move(argb), w, h), header.orientation);
}

SurfaceHandle DecodePictureFile(const std::string& path, int maxSide) {
    std::string bytes;
    PictureHeader header;
    if (!ReadPictureFile(path, PictureDecoding::JpegReduced, &bytes, &header)) return nullptr;
    return DecodePicture(bytes, header, maxSide);
}

GalleryPictures::GalleryPictures() : thread_([this] { Run(); }) {}

GalleryPictures::~GalleryPictures() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    cv_.notify_all();
    thread_.join();
}

bool GalleryPictures::Load(const std::string& path, int maxSize) {
    Job job;
    if (!ReadPictureFile(path, PictureDecoding::JpegReduced, &job.bytes, &job.header)) {
        std::fprintf(stderr, "duelboard: cannot use the picture %s: not a whole PNG or JPEG file within the limits\n",
                     path.c_str());
        if (refused_) refused_(path);
        return false;
    }
    job.path = path;
    job.maxSide = maxSize;
    job.ticket = ++loads_;
    latest_[path] = job.ticket;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A newer load of the same path makes one still waiting pointless.
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            it = it->path == path ? jobs_.erase(it) : it + 1;
        }
        jobs_.push_back(std::move(job));
    }
    cv_.notify_all();
    return true;
}

bool GalleryPictures::Poll() {
    std::vector<Done> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(done_);
    }
    bool arrived = false;
    for (Done& d : done) {
        // An older load finished after a newer one was asked for, or a
        // picture that did not decode after all: the images keep what they had.
        if (!d.surface || latest_[d.path] != d.ticket) continue;
        Entry& e = pictures_[d.path];
        e.surface = std::move(d.surface);
        e.version = d.ticket;
        arrived = true;
    }
    return arrived;
}

void GalleryPictures::Finish() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    Poll();
}

void GalleryPictures::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) {
            // SDL keeps an error text per thread, freed only for its own threads.
            SDL_TLSCleanup();
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        SurfaceHandle picture = DecodePicture(job.bytes, job.header, job.maxSide);
        job.bytes.clear();
        lock.lock();
        done_.push_back({std::move(job.path), std::move(picture), job.ticket});
        busy_ = false;
        cv_.notify_all();
        WakeWindow();
    }
}

// *version is left alone when nothing is found. The surface is freed by the next successful Load
// of the same path, so the pointer must not be kept across one.
SDL_Surface* GalleryPictures::Find(const std::string& path, std::uint64_t* version) const {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) return nullptr;
    *version = it->second.version;
    return it->second.surface.get();
}

}  // namespace duelboard::sdl
