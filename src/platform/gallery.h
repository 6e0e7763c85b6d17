#pragma once
// The device gallery: pick one picture, and decode pictures from paths.
// The window program and the driver implement these; the behaviours only
// see Pick, Pending and Load.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace duelboard {

class GalleryPicker {
public:
    virtual ~GalleryPicker() = default;
    // Asks the user for one picture. The completion is called once, later,
    // on the main thread between frames: with the path of a readable file,
    // or with none when the user cancels or access is refused. A new request
    // replaces one still pending, whose completion is then never called.
    using Completion = std::function<void(std::optional<std::string> path)>;
    virtual void Pick(const std::string& title, const std::string& mimeFilter, int maxSize, Completion done) = 0;
    virtual bool Pending() const = 0;

    // The host's side: delivers the user's answer to the pending request
    // (false when none is pending), or forgets the request without an answer
    // (the screen that asked is going away).
    virtual bool Complete(std::optional<std::string> path) = 0;
    virtual void Drop() = 0;
};

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Makes the picture at `path` available to images by that name, scaled
    // down so that neither side exceeds `maxSize`. False when the file
    // cannot be decoded (or is refused unread); the images then keep what
    // they show.
    virtual bool Load(const std::string& path, int maxSize) = 0;
};

// A picker with no screen of its own: the request waits until the host (the
// driver's `pick`, a test) answers it.
class HeadlessPicker : public GalleryPicker {
public:
    void Pick(const std::string& title, const std::string& mimeFilter, int maxSize, Completion done) override;
    bool Pending() const override { return static_cast<bool>(done_); }
    bool Complete(std::optional<std::string> path) override;
    void Drop() override { done_ = nullptr; }

    // What the pending (or last) request asked for.
    const std::string& Title() const { return title_; }
    const std::string& MimeFilter() const { return mime_; }
    int MaxSize() const { return maxSize_; }

private:
    Completion done_;
    std::string title_, mime_;
    int maxSize_ = 0;
};

// A loader that checks each file as the window's does (bounded read, PNG or
// JPEG header within the limits, whole structure) without decoding pixels,
// and remembers the size each picture would have, stood upright.
class HeadlessPictureLoader : public PictureLoader {
public:
    struct Size {
        int width = 0, height = 0;
    };
    bool Load(const std::string& path, int maxSize) override;
    const std::map<std::string, Size>& Loaded() const { return loaded_; }

private:
    std::map<std::string, Size> loaded_;
};

}  // namespace duelboard
