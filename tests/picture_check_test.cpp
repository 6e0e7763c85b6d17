// Gallery pictures are judged by their header before anything decodes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/picture_check.h"

namespace duelboard {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes the most significant byte first, as PNG stores its numbers: 640 is 0x280 and becomes 0,
// 0, 2, 0x80.
void Big32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

// Ends with the IHDR data, 29 bytes in all, so the size has to be found without a checksum or any
// later chunk.
Bytes Png(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    Big32(b, w);
    Big32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// A JPEG whose size comes after an APP0 segment, as cameras write them.
Bytes Jpeg(int w, int h, unsigned char frame = 0xC0) {
    // The segment length 16 counts its own two bytes, so SOI and APP0 take exactly 20 bytes and
    // the frame header begins at offset 20.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // A JPEG frame header gives the height before the width, each high byte first.
    b.insert(b.end(), {0xFF, frame, 0, 17, 8, static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h),
                       static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w), 3});
    return b;
}

Bytes Gif(int w, int h) {
    return {'G', 'I', 'F', '8', '9', 'a', static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
            static_cast<unsigned char>(h), static_cast<unsigned char>(h >> 8)};
}

Bytes WebpLossless(int w, int h) {
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L', 0, 0, 0, 0, 0x2F};
    // The size is packed as two 14-bit fields, each holding one less than the real value: 1000 x
    // 700 is 999 in the low bits and 699 from bit 14 up.
    const std::uint32_t bits = static_cast<std::uint32_t>(w - 1) | (static_cast<std::uint32_t>(h - 1) << 14);
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<unsigned char>(bits >> s));
    b.resize(30, 0);
    return b;
}

TEST(PictureCheck, ReadsTheSizeOfEachKindFromItsHeader) {
    const struct {
        const char* what;
        Bytes bytes;
        int w, h;
    } cases[] = {
        {"png", Png(640, 480), 640, 480},
        {"jpeg baseline", Jpeg(4032, 3024), 4032, 3024},
        {"jpeg progressive", Jpeg(300, 200, 0xC2), 300, 200},
        {"gif", Gif(320, 240), 320, 240},
        {"webp lossless", WebpLossless(1000, 700), 1000, 700},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        ASSERT_TRUE(PictureHeaderSize(c.bytes.data(), c.bytes.size(), &w, &h)) << c.what;
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
        EXPECT_EQ(CheckPicture(c.bytes.data(), c.bytes.size(), 100000), "") << c.what;
    }
}

TEST(PictureCheck, RefusesWhatADecoderShouldNotBeGiven) {
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    Bytes cut = Png(640, 480);
    // Twenty bytes keep the width but end just before the height.
    cut.resize(20);
    Bytes jpegNoFrame = Jpeg(10, 10);
    jpegNoFrame.resize(20);
    // 16385 x 10 is only 163,850 pixels, so the width alone must refuse it, while 8000 x 8000 is
    // refused for its 64,000,000 pixels although both sides are shorter than 16385.
    const struct {
        const char* what;
        Bytes bytes;
        // Given apart from the bytes, so a file over the limit can be claimed without building
        // one.
        std::size_t fileBytes;
        const char* reason;
    } cases[] = {
        {"not a picture", text, text.size(), "not a picture"},
        {"a header cut short", cut, 20, "not a picture"},
        {"a jpeg with no frame in its head", jpegNoFrame, 20, "not a picture"},
        {"a zero-sized png", Png(0, 10), 1000, "not a picture"},
        {"too wide", Png(16385, 10), 1000, "too many pixels"},
        {"too many pixels in all", Png(8000, 8000), 1000, "too many pixels"},
        {"a png claiming 4 billion rows", Png(10, 0xFFFFFFFFu), 1000, "not a picture"},
        {"too large a file", Png(100, 100), PictureLimits::kMaxBytes + 1, "too large"},
    };
    for (const auto& c : cases) {
        const std::string why = CheckPicture(c.bytes.data(), c.bytes.size(), c.fileBytes);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    EXPECT_NE(CheckPicture(nullptr, 0, 0), "");
}

}  // namespace
}  // namespace duelboard
