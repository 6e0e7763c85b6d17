/*
 * Finds a picture's width and height in the first bytes of its file, without decoding it, and
 * turns a file that is too big, unknown or oversized into a message. PictureHeaderSize tells the
 * kind by its signature and reads the size where that kind keeps it. Every size found passes
 * through Put, which refuses zero, negative and overflowing values. The byte readers check no
 * bounds, so the count must be compared before they are called.
 */
#include "hosts/common/picture_check.h"

#include <cstring>

namespace duelboard {

namespace {

// Each shifted byte is made unsigned first; as an int, 0x80 moved up 24 places would reach the
// sign bit.
std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t Big16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Little16(const unsigned char* p) { return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8); }
std::uint32_t Little24(const unsigned char* p) { return Little16(p) | (std::uint32_t{p[2]} << 16); }
std::uint32_t Little32(const unsigned char* p) { return Little16(p) | (Little16(p + 2) << 16); }

// Takes 64 bits so that a PNG side of 0x80000000 arrives as 2147483648 and is refused, not turned
// negative. On failure the outputs stay untouched.
bool Put(std::int64_t w, std::int64_t h, int* width, int* height) {
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// JPEG keeps its size in the start-of-frame segment, after any number of
// other segments; walk them by their lengths.
bool JpegSize(const unsigned char* b, std::size_t n, int* width, int* height) {
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return false;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers have no length after them, so only their own two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const std::size_t length = Big16(b + i + 2);
        if (length < 2) return false;
        // C4, C8 and CC lie within the range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > n) return false;
            return Put(Big16(b + i + 7), Big16(b + i + 5), width, height);
        }
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        i += 2 + length;
    }
    // The bytes ran out before a frame segment, so the head passed in must reach that far.
    return false;
}

bool WebpSize(const unsigned char* b, std::size_t n, int* width, int* height) {
    // Covers the furthest byte read in the three layouts below, offset 29.
    if (n < 30) return false;
    if (std::memcmp(b + 12, "VP8 ", 4) == 0) {
        // The upper two bits of each field are a scaling hint, not part of the size.
        return Put(Little16(b + 26) & 0x3FFF, Little16(b + 28) & 0x3FFF, width, height);
    }
    if (std::memcmp(b + 12, "VP8L", 4) == 0) {
        // Two 14-bit fields, each holding the side less one: 799 means 800.
        const std::uint32_t bits = Little32(b + 21);
        return Put((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, width, height);
    }
    if (std::memcmp(b + 12, "VP8X", 4) == 0) {
        return Put(std::int64_t{Little24(b + 24)} + 1, std::int64_t{Little24(b + 27)} + 1, width, height);
    }
    return false;
}

}  // namespace

bool PictureHeaderSize(const unsigned char* b, std::size_t n, int* width, int* height) {
    if (b == nullptr) return false;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::memcmp(b, kPng, 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        return Put(Big32(b + 16), Big32(b + 20), width, height);
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) return JpegSize(b, n, width, height);
    if (n >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) {
        return Put(Little16(b + 6), Little16(b + 8), width, height);
    }
    if (n >= 16 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0) {
        return WebpSize(b, n, width, height);
    }
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        // Height is negative for a top-down bitmap.
        const auto h = static_cast<std::int32_t>(Little32(b + 22));
        // Negated in 64 bits, since the lowest 32-bit value has no positive twin; Put then refuses
        // it.
        return Put(static_cast<std::int32_t>(Little32(b + 18)), h < 0 ? -std::int64_t{h} : h, width, height);
    }
    return false;
}

std::string CheckPicture(const unsigned char* head, std::size_t headCount, std::size_t fileBytes) {
    if (fileBytes > PictureLimits::kMaxBytes) return "The picture is too large a file (more than 40 MB).";
    int w = 0, h = 0;
    if (!PictureHeaderSize(head, headCount, &w, &h)) return "The file is not a picture this app can show.";
    // Both limits are inclusive: 8000 x 6000 is exactly 48 million and passes, while 16384 x 16384
    // fails on the area alone.
    if (w > PictureLimits::kMaxSide || h > PictureLimits::kMaxSide ||
        std::int64_t{w} * h > PictureLimits::kMaxPixels) {
        return "The picture has too many pixels (more than 16384 on a side or 48 million in all).";
    }
    return {};
}

}  // namespace duelboard
