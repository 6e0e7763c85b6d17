// One size rule for every picture, whatever it comes from: what its header
// declares decides, before any decoding, whether it is refused and at what
// reduction a JPEG is decoded; and a FIFO named as a layout, a clip table or
// a picture is refused without being opened.
#include <gtest/gtest.h>

#include "blocked_writer.h"
#include "picture_fixtures.h"
#include "platform/gallery.h"
#include "platform/layout.h"
#include "platform/picture_file.h"

namespace duelboard {
namespace {

using testing::BlockedWriter;
using testing::ScratchDir;

PictureHeader Header(PictureFormat format, std::int64_t w, std::int64_t h) {
    PictureHeader header;
    header.format = format;
    header.width = w;
    header.height = h;
    return header;
}

TEST(PictureRule, TheHeaderDecidesTheDecodedSizeBeforeAnythingDecodes) {
    constexpr auto Png = PictureFormat::Png;
    constexpr auto Jpeg = PictureFormat::Jpeg;
    constexpr auto Reduced = PictureDecoding::JpegReduced;
    constexpr auto Whole = PictureDecoding::Whole;
    struct Case {
        const char* what;
        PictureHeader header;
        int maxSide;
        PictureDecoding decoding;
        int reduction;  // 0: refused
    };
    const Case cases[] = {
        {"a phone photo shown on a 1920 screen", Header(Jpeg, 4032, 3024), 1920, Reduced, 2},
        {"the same as a thumbnail", Header(Jpeg, 4032, 3024), 384, Reduced, 8},
        {"a small JPEG is never made smaller than shown", Header(Jpeg, 1000, 800), 1920, Reduced, 1},
        {"a tiny JPEG declaring 16384 x 7320", Header(Jpeg, 16384, 7320), 0, Reduced, 4},
        {"the same, shown at 1920", Header(Jpeg, 16384, 7320), 1920, Reduced, 8},
        {"a JPEG at the pixel bound", Header(Jpeg, 10954, 10954), 0, Reduced, 4},
        {"a PNG of exactly 64 MiB decoded", Header(Png, 4096, 4096), 1920, Reduced, 1},
        {"a PNG one row over it", Header(Png, 4096, 4097), 1920, Reduced, 0},
        {"a 10954 x 10954 PNG", Header(Png, 10954, 10954), 1920, Reduced, 0},
        {"a 16384 x 16384 PNG", Header(Png, 16384, 16384), 1920, Reduced, 0},
        {"a browser decodes a 48 MP JPEG whole: refused", Header(Jpeg, 8064, 6048), 1920, Whole, 0},
        {"and a 12 MP one whole", Header(Jpeg, 4032, 3024), 1920, Whole, 1},
        {"past the side bound", Header(Jpeg, 16385, 100), 0, Reduced, 0},
        {"past the pixel bound", Header(Jpeg, 12000, 12000), 0, Reduced, 0},
        {"no pixels", Header(Jpeg, 0, 480), 0, Reduced, 0},
    };
    for (const Case& c : cases) {
        const int reduction = DecodeReduction(c.header, c.maxSide, c.decoding);
        EXPECT_EQ(reduction, c.reduction) << c.what;
        EXPECT_EQ(WithinPictureLimits(c.header, c.decoding), c.reduction != 0) << c.what;
        if (reduction == 0) continue;
        // Whatever is accepted decodes within the bound.
        const std::int64_t w = (c.header.width + reduction - 1) / reduction;
        const std::int64_t h = (c.header.height + reduction - 1) / reduction;
        EXPECT_LE(w * h * 4, std::int64_t{64} << 20) << c.what;
    }
}

TEST(PictureRule, APickAndARestoreRefuseFromTheHeaderAlike) {
    // The loader the driver and the behaviours' tests use applies the
    // window's rule: a large JPEG is taken (it decodes reduced), a PNG past
    // the decoded bound is not, whether it is picked or restored.
    ScratchDir dir;
    const std::string bigJpeg = dir.Write("big.jpg", testing::JpegBytes(16384, 7320));
    const std::string bigPng = dir.Write("big.png", testing::PngBytes(5000, 4000));
    HeadlessPictureLoader loader;
    EXPECT_TRUE(loader.Load(bigJpeg, 1920));
    EXPECT_EQ(loader.Loaded().at(bigJpeg).width, 1920);
    EXPECT_FALSE(loader.Load(bigPng, 1920));
    EXPECT_EQ(loader.Loaded().count(bigPng), 0u);
}

TEST(SpecialFiles, AFifoWithAWriterWaitingIsNeverOpened) {
    // Opening the FIFO, even to refuse it, would let the writer go on and
    // die of SIGPIPE; the kind is checked first, as the store checks it.
    ScratchDir dir;
    const std::string withClips = dir.Write("clips.json", R"({"screen": "S", "size": [10, 10], "clips": "pipe"})");
    struct Case {
        const char* what;
        std::string fifo;
        std::function<bool()> refused;
    };
    HeadlessPictureLoader loader;
    const Case cases[] = {
        {"a layout", dir.File("layout.json"),
         [&] {
             std::string error;
             return Layout::Load(dir.File("layout.json"), &error) == nullptr && !error.empty();
         }},
        {"a clip table", dir.File("pipe"),
         [&] {
             std::string error;
             return Layout::Load(withClips, &error) == nullptr && !error.empty();
         }},
        {"a picture", dir.File("photo.png"), [&] { return !loader.Load(dir.File("photo.png"), 1920); }},
    };
    for (const Case& c : cases) {
        BlockedWriter writer(c.fifo);
        ASSERT_TRUE(writer.Ready()) << c.what;
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_TRUE(writer.Still()) << c.what << ": the writer was let go";
    }
}

}  // namespace
}  // namespace duelboard
