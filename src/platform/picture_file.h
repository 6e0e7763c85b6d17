#pragma once
// Picture files that come from outside the app (the gallery): read whole but
// within a bound, and their size taken from the header, so that no host
// decodes a file that would need unreasonable memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace duelboard {

// Larger files are refused unread: a phone photo is a few megabytes.
inline constexpr std::size_t kMaxPictureFileBytes = 128u << 20;
// Bounds on what a header may declare.
inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 120'000'000;
// No picture takes more than this decoded (4 bytes a pixel, 64 MiB): a
// larger JPEG is decoded at a half, a quarter or an eighth of its size
// where the decoder can (libjpeg's scaled decoding), and a picture that
// would still be larger is refused from its header.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{1} << 24;
// JPEG's scaled decoding goes down to an eighth of each side.
inline constexpr int kMaxJpegReduction = 8;

enum class PictureFormat : std::uint8_t { Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    std::int64_t width = 0, height = 0;  // as stored, before the orientation
    // How the stored pixels are to be turned to stand upright, as a camera
    // records it (EXIF orientation, 1 to 8; 1 upright). Phones store most
    // portrait photos sideways with 6 or 8.
    int orientation = 1;
    // Whether the upright picture is the stored one turned a quarter.
    bool QuarterTurned() const { return orientation >= 5 && orientation <= 8; }
};

// The format, size and orientation from the file's first bytes (PNG's IHDR,
// JPEG's frame header and EXIF segment). False when the bytes are neither or
// the header is damaged; an unreadable EXIF segment only means upright.
bool ReadPictureHeader(std::string_view bytes, PictureHeader* out);

// How a host decodes: whole, or JPEGs at a reduced size as well.
enum class PictureDecoding : std::uint8_t { Whole, JpegReduced };

// How many times smaller each side of the picture is decoded: 1, 2, 4 or 8
// (JPEG with JpegReduced only; else 1). The least reduction that keeps the
// decoded picture within kMaxDecodedPixels, and further while the longer
// side stays at least `maxSide` (the size it is shown at; below 1: none),
// so that a thumbnail decodes small. 0 when even the largest reduction
// would be too many pixels.
int DecodeReduction(const PictureHeader& header, int maxSide, PictureDecoding decoding);

// Both sides at least 1 and within the bounds above, and a decoded size
// within kMaxDecodedPixels for the host's way of decoding.
bool WithinPictureLimits(const PictureHeader& header, PictureDecoding decoding);

// Whether the file holds its whole structure: every PNG chunk up to IEND
// lies inside the bytes with image data among them; a JPEG has a scan and
// its end marker after it. A file cut short in copying fails this.
bool PictureLooksComplete(std::string_view bytes, PictureFormat format);

// The size a `width` x `height` picture takes when scaled down, if needed,
// so that neither side exceeds `maxSide` (proportions kept, sides at least 1).
// A `maxSide` below 1 leaves the size as it is.
void FitPictureSize(std::int64_t width, std::int64_t height, int maxSide, int* outWidth, int* outHeight);

// Everything a loader checks before it decodes: the file read within bounds,
// a PNG or JPEG header within the limits, and a whole structure. On success
// *bytes holds the file and *header its size.
bool ReadPictureFile(const std::string& path, PictureDecoding decoding, std::string* bytes, PictureHeader* header);

}  // namespace duelboard
