#pragma once
// What a gallery picture may be before anything decodes it: a file of a
// known kind (PNG, JPEG, GIF, WebP, BMP) whose header gives a size within the
// limits. A decoder asked for a picture of 60000 x 60000 pixels would try to
// allocate 14 GB; the header says so in its first bytes. Both graphical
// hosts check with these same limits.
#include <cstddef>
#include <cstdint>
#include <string>

namespace duelboard {

struct PictureLimits {
    static constexpr std::size_t kMaxBytes = 40u * 1024u * 1024u;
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 48LL * 1000 * 1000;
};

// The width and height a picture file's header declares; false when the
// bytes are not a picture of a known kind or the header is cut short.
bool PictureHeaderSize(const unsigned char* bytes, std::size_t count, int* width, int* height);

// Empty when a file of `fileBytes` bytes starting with `head` may be
// decoded; otherwise the reason, to say to the user.
std::string CheckPicture(const unsigned char* head, std::size_t headCount, std::size_t fileBytes);

}  // namespace duelboard
