// The command line and the opening window size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sdl/app_start.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/window_size.h"

namespace duelboard::sdl {
namespace {

TEST(Options, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--store", "s.sqlite", "--layout", "l.json", "--script", "x.drive", "--screenshot",
                              "out.png", "--after", "1.5", "--size", "1280x720", "--ads-fail"},
                             &o, &error))
        << error;
    EXPECT_EQ(o.store, "s.sqlite");
    EXPECT_EQ(o.layout, "l.json");
    EXPECT_EQ(o.script, "x.drive");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_FLOAT_EQ(o.after, 1.5f);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.adsFail);

    ASSERT_TRUE(ParseOptions({}, &o, &error));
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_FALSE(o.adsFail);
    EXPECT_EQ(o.width, 0);
    ASSERT_TRUE(ParseOptions({"--version", "--help"}, &o, &error));
    EXPECT_TRUE(o.help && o.version);
}

TEST(Options, RejectsWhatItCannotUse) {
    const struct {
        std::vector<std::string> args;
        const char* named;  // the error names this
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--store"}, "--store"},
        {{"--layout", ""}, "--layout"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "0x720"}, "--size"},
        {{"--size", "99999x720"}, "--size"},
        {{"--size", "-5x7"}, "--size"},
        {{"--size", "12x7x"}, "--size"},
        {{"--screenshot", "a.png", "--after", "soon"}, "--after"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after"},
        {{"--screenshot", "a.png", "--after", "nan"}, "--after"},
        {{"--screenshot", "a.png", "--after", "1e9"}, "--after"},
        {{"--after", "2"}, "--screenshot"},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, &o, &error)) << c.args[0];
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Without --store the app runs on memory; a restart inside a script closes
// and reopens the store, which must still hold what was written.
TEST(StoreAt, AMemoryStoreOutlivesItsReopening) {
    const Runtime::StoreFactory open = StoreAt("");
    open()->SetInt("Sound3", 1);
    EXPECT_EQ(open()->GetInt("Sound3", 0), 1);
}

TEST(WindowSize, FitsLandscapeWithinNinetyPercentOfTheDesktop) {
    const struct {
        Vec2 layout;
        int usableW, usableH;
        WindowSize expected;
    } cases[] = {
        {{1920, 1080}, 1920, 1050, {1680, 945}},  // a taskbar: the height limits
        {{1920, 1080}, 1280, 1024, {1152, 648}},  // 5:4: the width limits
        {{1920, 1080}, 3840, 2160, {3456, 1944}},
        {{1080, 1920}, 1920, 1080, {1728, 972}},  // a portrait layout still opens landscape, 16:9
        {{2400, 1080}, 1920, 1080, {1728, 778}},  // a wider layout keeps its own shape
        {{1920, 1080}, 0, 0, {1152, 648}},        // no desktop size: a modest default
        {{1920, 1080}, 300, 200, {320, 180}},     // never below a usable minimum
    };
    for (const auto& c : cases) {
        const WindowSize s = FitToDesktop(c.layout, c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.expected.width) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.height, c.expected.height) << c.usableW << "x" << c.usableH;
    }
}

}  // namespace
}  // namespace duelboard::sdl
