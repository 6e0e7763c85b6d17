#include "platform/gallery.h"

#include <utility>  // move, swap

#include "platform/picture_file.h"

namespace duelboard {

void HeadlessPicker::Pick(const std::string& title, const std::string& mimeFilter, int maxSize, Completion done) {
    title_ = title;
    mime_ = mimeFilter;
    maxSize_ = maxSize;
    done_ = std::move(done);
}

bool HeadlessPicker::Complete(std::optional<std::string> path) {
    if (!done_) return false;
    // Taken out first: the completion may well ask for the next picture.
    Completion done = std::move(done_);
    // A moved-from std::function has an unspecified state; the reset makes Pending() false for
    // certain.
    done_ = nullptr;
    done(std::move(path));
    return true;
}

bool HeadlessPictureLoader::Load(const std::string& path, int maxSize) {
    std::string bytes;
    PictureHeader header;
    // Decoded as the window decodes, JPEGs at a reduced size where large.
    if (!ReadPictureFile(path, PictureDecoding::JpegReduced, &bytes, &header)) return false;
    Size size;
    FitPictureSize(header.width, header.height, maxSize, &size.width, &size.height);
    if (header.QuarterTurned()) std::swap(size.width, size.height);
    loaded_[path] = size;
    return true;
}

}  // namespace duelboard
