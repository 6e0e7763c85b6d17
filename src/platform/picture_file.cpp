/*
 * Recognises PNG and JPEG data by its first bytes, takes size and orientation from the header, and
 * settles from those how much smaller a picture is to be decoded, or that it is refused.
 * ReadPictureFile runs the whole chain: bounded read, header, limits, structure, with the first
 * failure ending it. Both JPEG questions, the size and the presence of a scan, go through one
 * segment walker. Nothing here decodes pixels or keeps state between calls.
 */
#include "platform/picture_file.h"

#include <algorithm>

#include "platform/bounded_file.h"

namespace duelboard {

namespace {

// Does no bounds check: the caller must know that at + 4 lies within the bytes. The step through
// unsigned char keeps a byte of 0x80 or more from being sign-extended into the higher bits.
std::uint32_t Big32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t Big16(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1]));
}

unsigned char Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

bool IsPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == kPngSignature; }
bool IsJpeg(std::string_view b) {
    return b.size() >= 3 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF;
}

// Markers that stand alone, without a length after them.
bool Standalone(unsigned char m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD8); }

// Frame headers: SOF0 to SOF15 except DHT (C4), JPG (C8) and DAC (CC).
bool FrameHeader(unsigned char m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// The orientation tag of an EXIF segment's first directory, 1 when there is
// none or it cannot be read.
int ExifOrientation(std::string_view seg) {
    // The 8 bytes after the name are the TIFF header, so the byte order mark and the offset at 4
    // can be read unchecked below. The explicit length 6 keeps the two zero bytes in the
    // comparison.
    if (seg.size() < 6 + 8 || seg.substr(0, 6) != std::string_view("Exif\0\0", 6)) return 1;
    const std::string_view tiff = seg.substr(6);
    const bool little = tiff.substr(0, 2) == "II";
    if (!little && tiff.substr(0, 2) != "MM") return 1;
    auto u16 = [&](std::size_t at) -> std::uint32_t {
        return little ? (static_cast<std::uint32_t>(Byte(tiff, at + 1)) << 8) | Byte(tiff, at) : Big16(tiff, at);
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t {
        return little ? (u16(at + 2) << 16) | u16(at) : Big32(tiff, at);
    };
    // Held in 64 bits because the offset comes from the file and may be close to 2^32, where
    // adding to it in 32 bits would wrap and pass the size checks.
    const std::uint64_t ifd = u32(4);
    if (ifd + 2 > tiff.size()) return 1;
    const std::uint32_t entries = u16(static_cast<std::size_t>(ifd));
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t at = ifd + 2 + 12ull * i;
        if (at + 12 > tiff.size()) return 1;
        const auto e = static_cast<std::size_t>(at);
        if (u16(e) == 0x0112 && u16(e + 2) == 3) {  // Orientation, a SHORT
            // A SHORT fills the first two bytes of the four-byte value field in either byte order,
            // so it is read as 16 bits: big-endian 00 06 00 00 gives 6.
            const std::uint32_t v = u16(e + 8);
            return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
        }
    }
    return 1;
}

// Walks the JPEG's segments from after SOI. Stops at the frame header when
// `toFrame`, else at the first scan; *at is left on the marker. Notes the
// EXIF orientation it passes, when asked.
bool WalkJpeg(std::string_view b, bool toFrame, std::size_t* at, int* orientation = nullptr) {
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        const unsigned char m = Byte(b, i + 1);
        if (m == 0xFF) {  // fill byte
            // Moves one byte only, since the second FF may itself begin the marker.
            ++i;
            continue;
        }
        if (Standalone(m)) {
            i += 2;
            continue;
        }
        if (m == 0xD9) return false;  // the end before the thing looked for
        if ((toFrame && FrameHeader(m)) || (!toFrame && m == 0xDA)) {
            *at = i;
            return true;
        }
        if (i + 4 > b.size()) return false;
        const std::uint32_t length = Big16(b, i + 2);
        // The length counts its own two bytes, so a smaller one is damage, and length - 2 would
        // wrap.
        if (length < 2) return false;
        if (m == 0xE1 && orientation != nullptr && i + 2 + length <= b.size()) {
            *orientation = ExifOrientation(b.substr(i + 4, length - 2));
        }
        i += 2 + length;
    }
    return false;
}

}  // namespace

bool ReadPictureHeader(std::string_view b, PictureHeader* out) {
    if (IsPng(b)) {
        // The IHDR chunk comes first: length 13, then width and height.
        if (b.size() < 8 + 8 + 13 || Big32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return false;
        out->format = PictureFormat::Png;
        out->orientation = 1;
        out->width = Big32(b, 16);
        out->height = Big32(b, 20);
        return true;
    }
    if (IsJpeg(b)) {
        std::size_t at = 0;
        int orientation = 1;
        // The walker leaves `at` on the FF of the marker. Two marker bytes, two of length and one
        // of precision come before the height at 5 and the width at 7, so 9 bytes are needed.
        if (!WalkJpeg(b, true, &at, &orientation) || at + 9 > b.size()) return false;
        out->format = PictureFormat::Jpeg;
        out->orientation = orientation;
        out->height = Big16(b, at + 5);
        out->width = Big16(b, at + 7);
        return true;
    }
    return false;
}

namespace {

// A side decoded at 1/`reduction`, as libjpeg rounds it: up.
std::int64_t Reduced(std::int64_t side, int reduction) { return (side + reduction - 1) / reduction; }

// The sides are checked before they are multiplied: a PNG may declare sides near 2^32, whose
// product would overflow 64 signed bits.
bool InBounds(const PictureHeader& h) {
    return h.width >= 1 && h.height >= 1 && h.width <= kMaxPictureSide && h.height <= kMaxPictureSide &&
           h.width * h.height <= kMaxPicturePixels;
}

}  // namespace

int DecodeReduction(const PictureHeader& h, int maxSide, PictureDecoding decoding) {
    if (!InBounds(h)) return 0;
    const int most =
        decoding == PictureDecoding::JpegReduced && h.format == PictureFormat::Jpeg ? kMaxJpegReduction : 1;
    int reduction = 1;
    // First the memory bound: a JPEG of 8000 x 6000 has 48,000,000 pixels, too many, and at 2 has
    // 4000 x 3000, which fits. With a maxSide of 1000 the later loop goes on to 8, where the
    // longer side is exactly 1000.
    while (reduction < most && Reduced(h.width, reduction) * Reduced(h.height, reduction) > kMaxDecodedPixels) {
        reduction *= 2;
    }
    if (Reduced(h.width, reduction) * Reduced(h.height, reduction) > kMaxDecodedPixels) return 0;
    const std::int64_t longer = std::max(h.width, h.height);
    while (maxSide >= 1 && reduction < most && Reduced(longer, reduction * 2) >= maxSide) reduction *= 2;
    return reduction;
}

bool WithinPictureLimits(const PictureHeader& h, PictureDecoding decoding) {
    // A maxSide of 0 turns off the reduction for display, leaving only the question of memory.
    return DecodeReduction(h, 0, decoding) != 0;
}

bool PictureLooksComplete(std::string_view b, PictureFormat format) {
    if (format == PictureFormat::Png) {
        if (!IsPng(b)) return false;
        std::size_t i = 8;
        bool data = false;
        while (i + 12 <= b.size()) {
            const std::uint64_t length = Big32(b, i);
            const std::string_view type = b.substr(i + 4, 4);
            // The loop condition keeps the subtraction from going below zero. The 12 bytes are the
            // chunk's length, type and checksum, which the declared length leaves out.
            if (length > b.size() - i - 12) return false;
            if (type == "IDAT") data = true;
            if (type == "IEND") return data;
            i += 12 + static_cast<std::size_t>(length);
        }
        return false;
    }
    if (!IsJpeg(b)) return false;
    std::size_t scan = 0;
    if (!WalkJpeg(b, false, &scan)) return false;
    // The entropy-coded data has no lengths; its end is the EOI marker.
    for (std::size_t i = b.size(); i >= scan + 4; --i) {
        // Searching from the back lets bytes follow the end marker. The search stops short of the
        // scan's own marker, so an end marker inside an earlier segment, as in an embedded
        // thumbnail, does not count.
        if (Byte(b, i - 2) == 0xFF && Byte(b, i - 1) == 0xD9) return true;
    }
    return false;
}

void FitPictureSize(std::int64_t width, std::int64_t height, int maxSide, int* outWidth, int* outHeight) {
    width = std::max<std::int64_t>(width, 1);
    height = std::max<std::int64_t>(height, 1);
    const std::int64_t longer = std::max(width, height);
    if (maxSide >= 1 && longer > maxSide) {
        // Rounded to the nearest pixel, in integers so that no side overshoots.
        width = std::max<std::int64_t>(1, (width * maxSide + longer / 2) / longer);
        // Uses `longer` from before the width changed, so both sides scale alike: 3000 x 2000 into
        // 1000 gives 1000 x 667. The floor of 1 keeps a very thin picture from losing a side.
        height = std::max<std::int64_t>(1, (height * maxSide + longer / 2) / longer);
    }
    *outWidth = static_cast<int>(std::min<std::int64_t>(width, kMaxPictureSide));
    *outHeight = static_cast<int>(std::min<std::int64_t>(height, kMaxPictureSide));
}

bool ReadPictureFile(const std::string& path, PictureDecoding decoding, std::string* bytes, PictureHeader* header) {
    std::string data;
    PictureHeader h;
    // The order matters: each check needs what the one before it filled in. Work goes on in
    // locals, so a failure leaves the caller's *bytes and *header untouched.
    if (std::string why; !ReadRegularFile(path, kMaxPictureFileBytes, &data, &why) || !ReadPictureHeader(data, &h) ||
                         !WithinPictureLimits(h, decoding) || !PictureLooksComplete(data, h.format)) {
        return false;
    }
    *bytes = std::move(data);
    *header = h;
    return true;
}

}  // namespace duelboard
