#pragma once
// The device gallery: pick one picture, and decode pictures from paths.
// The window program and the driver implement these; the behaviours only
// see this interface.
#include <functional>
#include <optional>
#include <string>

namespace duelboard {

class GalleryPicker {
public:
    virtual ~GalleryPicker() = default;
    // Asks the user for one picture. The completion is called once, later,
    // on the main thread between frames: with the path of a readable file,
    // or with none when the user cancels or access is refused.
    using Completion = std::function<void(std::optional<std::string> path)>;
    virtual void Pick(const std::string& title, const std::string& mimeFilter, int maxSize,
                      Completion done) = 0;
    virtual bool Pending() const = 0;
};

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Makes the picture at `path` available to images by that name, scaled
    // down so that neither side exceeds `maxSize`. False when the file
    // cannot be decoded; the images then keep what they show.
    virtual bool Load(const std::string& path, int maxSize) = 0;
};

}  // namespace duelboard
