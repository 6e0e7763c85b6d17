// PNG files as the window reads and writes them with libpng: every colour
// kind a picture may come in shows its own colours, a damaged file is
// refused with a reason, and a written screenshot reads back as drawn.
#include <gtest/gtest.h>
#include <png.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../temp_dir.h"
#include "hosts/sdl/png_file.h"

namespace duelboard::sdl {
namespace {

// A 2 x 1 picture written by libpng in `format` from its samples (for a
// palette, the pixels' indices into `colormap`, RGBA entries).
std::string Encode(png_uint_32 format, const std::vector<png_uint_16>& samples,
                   const std::vector<png_byte>& colormap = {}) {
    // The struct must start zeroed and carry the version before libpng's simplified API will take
    // it; the remaining fields then describe the samples handed over.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = format;
    // Counted in RGBA entries, four bytes each: the palette case passes 8 bytes, which makes 2
    // entries. An empty colormap gives 0 entries and a null map.
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
    const void* map = colormap.empty() ? nullptr : colormap.data();
    // Linear formats take the 16-bit samples as they are. The other formats, palette indices
    // included, want one byte a sample, so their values must stay within 0 to 255 or the cast cuts
    // them.
    std::vector<png_byte> bytes8;
    for (const png_uint_16 s : samples) bytes8.push_back(static_cast<png_byte>(s));
    const void* pixels = (format & PNG_FORMAT_FLAG_LINEAR) != 0 ? static_cast<const void*>(samples.data())
                                                                : static_cast<const void*>(bytes8.data());
    // Written twice: with no buffer the first call only reports the size needed, and the second
    // fills a string of that size. A failure in either returns an empty string, which callers must
    // check for.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, map) == 0) return {};
    std::string out(size, '\0');
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, map) == 0) return {};
    out.resize(size);
    return out;
}

struct Rgba {
    int r, g, b, a;
};

// Reads row 0 only. An RGB24 pixel has just three bytes, so its alpha is given as 255 rather than
// read from the byte after it.
Rgba PixelAt(const SDL_Surface& s, int x) {
    const auto* p = static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(x) * s.format->BytesPerPixel;
    return {p[0], p[1], p[2], s.format->format == SDL_PIXELFORMAT_RGBA32 ? p[3] : 255};
}

TEST(PngFile, EveryColourKindDecodesToItsColours) {
    struct Case {
        const char* kind;
        png_uint_32 format;
        // Samples for both pixels in turn: RGB takes 3 + 3, grey with alpha 2 + 2, a palette 1 +
        // 1.
        std::vector<png_uint_16> samples;  // as the format takes them
        Rgba first, second;
        // Whether the decoded surface must be RGBA32; otherwise it must be RGB24.
        bool alpha;
        std::vector<png_byte> colormap = {};
    };
    // The 16-bit samples are linear light, so that case uses only 0 and 65535: these become 0 and
    // 255 whatever gamma is applied, while a value between them would not simply scale.
    const Case cases[] = {
        {"RGB", PNG_FORMAT_RGB, {200, 40, 10, 0, 128, 255}, {200, 40, 10, 255}, {0, 128, 255, 255}, false},
        {"RGBA", PNG_FORMAT_RGBA, {200, 40, 10, 255, 0, 128, 255, 64}, {200, 40, 10, 255}, {0, 128, 255, 64}, true},
        {"grey", PNG_FORMAT_GRAY, {30, 220}, {30, 30, 30, 255}, {220, 220, 220, 255}, false},
        {"grey and alpha", PNG_FORMAT_GA, {30, 0, 220, 255}, {30, 30, 30, 0}, {220, 220, 220, 255}, true},
        {"16 bits a channel",
         PNG_FORMAT_LINEAR_RGB,
         {65535, 0, 0, 0, 0, 65535},
         {255, 0, 0, 255},
         {0, 0, 255, 255},
         false},
        {"a palette with a transparent entry",
         PNG_FORMAT_RGBA_COLORMAP,
         {0, 1},
         {10, 20, 30, 255},
         {0, 0, 0, 0},
         true,
         {10, 20, 30, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string file = Encode(c.format, c.samples, c.colormap);
        ASSERT_FALSE(file.empty());
        std::string why;
        const SurfaceHandle s = DecodePng(file, &why);
        ASSERT_TRUE(s) << why;
        // The size is asserted before any pixel is read, as PixelAt does not check x against the
        // width.
        ASSERT_EQ(s->w, 2);
        ASSERT_EQ(s->h, 1);
        EXPECT_EQ(s->format->format, c.alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        for (const auto& [x, want] : {std::pair{0, c.first}, std::pair{1, c.second}}) {
            const Rgba got = PixelAt(*s, x);
            // A fully transparent pixel's colour does not show.
            if (want.a == 0) {
                EXPECT_EQ(got.a, 0) << x;
                continue;
            }
            // Colours may be off by one from rounding in a conversion; alpha must be exact.
            EXPECT_NEAR(got.r, want.r, 1) << x;
            EXPECT_NEAR(got.g, want.g, 1) << x;
            EXPECT_NEAR(got.b, want.b, 1) << x;
            EXPECT_EQ(got.a, want.a) << x;
        }
    }
}

TEST(PngFile, DamagedBytesAreRefusedWithAReason) {
    const std::string whole = Encode(PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6});
    // The cut at 40 bytes must really shorten the file. The signature and header chunk take 8 + 25
    // = 33 bytes, so the cut falls 7 bytes into what follows.
    ASSERT_GT(whole.size(), 40u);
    // A byte of the pixel data changed (the last 12 bytes are the end chunk).
    std::string flipped = whole;
    // Before the 12 bytes of the end chunk come 4 of the data chunk's CRC, so 20 from the end is
    // still inside its data. The exclusive or with a nonzero value must change the byte, and the
    // CRC no longer matches.
    flipped[whole.size() - 20] = static_cast<char>(flipped[whole.size() - 20] ^ 0x5a);
    for (const std::string& bytes : {std::string(), std::string("no picture at all"), whole.substr(0, 40), flipped}) {
        // Fresh for each input, so a reason left by an earlier one cannot pass for this one's.
        std::string why;
        EXPECT_FALSE(DecodePng(bytes, &why)) << bytes.size();
        EXPECT_FALSE(why.empty()) << bytes.size();
    }
}

TEST(PngFile, AWrittenPictureReadsBackAsItWas) {
    const duelboard::testing::TempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // An odd width, so each row's padding must be skipped.
        const SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format));
        ASSERT_TRUE(s);
        auto* bytes = static_cast<Uint8*>(s->pixels);
        // Fills the padding as well, with values that differ from byte to byte. An RGB24 row is 9
        // bytes in a pitch of 12, so bytes 9 to 11 hold 88, 125 and 162; a writer that took them
        // for pixels would spoil the second row.
        for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = static_cast<Uint8>(i * 37 + 11);
        const std::string path = tmp.File("shot.png");
        std::string why;
        ASSERT_TRUE(WritePng(*s, path, &why)) << why;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::string file;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) file.append(buffer, n);
        std::fclose(f);
        const SurfaceHandle back = DecodePng(file, &why);
        ASSERT_TRUE(back) << why;
        // Only the pixels' own bytes are compared, 9 a row for RGB24 and 12 for RGBA32. Each
        // surface steps by its own pitch, since the two need not agree.
        const int row = 3 * s->format->BytesPerPixel;
        for (int y = 0; y < 2; ++y) {
            const auto at = [y](const SDL_Surface& from) {
                return static_cast<const Uint8*>(from.pixels) + static_cast<std::ptrdiff_t>(y) * from.pitch;
            };
            EXPECT_EQ(std::memcmp(at(*back), at(*s), static_cast<std::size_t>(row)), 0) << y;
        }
    }
    const SurfaceHandle argb(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    std::string why;
    EXPECT_FALSE(WritePng(*argb, tmp.File("argb.png"), &why));
    // This format was written without trouble above, so here it is the missing folder that makes
    // the write fail. The temporary surface lives until the whole expression ends, long enough for
    // the call.
    EXPECT_FALSE(WritePng(*SurfaceHandle(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32)),
                          tmp.path() + "/no/such/folder/shot.png", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace duelboard::sdl
