// The automation driver's answer to lines it cannot carry out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "automation/commands.h"
#include "drive_fixture.h"
#include "platform/runtime.h"

namespace duelboard {
namespace {

using testing::Drive;
using testing::kClasses;
using testing::kLayout;
using testing::Outcome;

// Each case runs as the middle line of a three-line script, between two identical queries, so a
// single run shows both that the line before it was carried out and that the line after it was not
// reached.
TEST(Drive, ABadLineStopsTheRunWithItsNumberAndReason) {
    const struct {
        // Reaches the driver's own parser as it stands, so the case with a lone quote arrives with
        // that quote still open.
        const char* line;
        // Needs only to occur somewhere in the error line, so an entry may give just the telling
        // part of a longer message.
        const char* reason;
    } cases[] = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"text", "usage: text REF"},
        {"tick 1 2 3", "usage: tick SECONDS [COUNT]"},
        {"text Nope.field", "no behaviour class \"Nope\""},
        {"text Board.nope", "Board has no field \"nope\""},
        {"text Board", "expected Class.field"},
        {"text Board.count", "Board.count holds integer, not a screen object"},
        {"text Board.Slots", "Board.Slots is a list; name an entry as Board.Slots[i]"},
        {"text Board.Slots[3]", "Board.Slots has no entry 3 (it has 3)"},
        {"text Board.Slots[x]", "a list entry is written"},
        {"text Board.Title[0]", "Board.Title is not a list"},
        {"text #Slots/3", "\"Slots\" has no child 3 (it has 3)"},
        {"text #Slots/-1", "a child is written REF/i"},
        {"text #", "# needs an object name"},
        {"text #Nothing", "no object called \"Nothing\""},
        {"text Board.LastRow", "Board.LastRow is unset"},
        {"text #Face", "\"Face\" (#Face) carries no label"},
        {"color #Go", "carries neither a label nor an image"},
        {"tint Board.Title", "carries no image"},
        {"text #Board:Row.Cell", "\"Board\" carries no Row behaviour"},
        {"text #Title%", "no object called \"Title%\""},
        {"text Board.Title]", "unexpected \"]\""},
        {"value #Board", "value reads a field"},
        {"call Board.Nope", "Board has no handler \"Nope\""},
        {"call Bump", "a handler is written Class.Handler"},
        {"call Board.Bump 3", "Board.Bump takes no argument"},
        {"call Board.Add", "Board.Add takes a whole number"},
        {"call Board.Add 1.5", "Board.Add takes a whole number, not \"1.5\""},
        {"call Board.Add 2147483648", "Board.Add takes a whole number"},
        {"call Board.Say", "Board.Say takes a text"},
        {"call #Title:Board.Bump", "\"Title\" carries no Board behaviour"},
        {"call Row.Drop", "no Row behaviour on the screen"},
        {"text \"#Title", "a quoted word has no closing quote"},
        {"press #Title", "carries no button"},
        {"slide #Volume 1.5", "a slider's value is a number from 0 to 1"},
        {"slide #Go 0.5", "carries no slider"},
        {"tick -0.1", "SECONDS is a number of seconds, 0 or more"},
        {"tick 0,5", "SECONDS is a number of seconds"},
        {"tick 0.1 0", "COUNT is a whole number from 1"},
        {"anim #Anim Missing", "has no switch \"Missing\""},
        {"plays #Title", "carries no sound cue"},
        {"pick /tmp/a.png", "no gallery pick is pending"},
        {"pick cancel", "no gallery pick is pending"},
        {"ad banner failed \"no fill\" more", "usage: ad KIND EVENT [TEXT]"},
        {"ad poster loaded", "KIND is banner, interstitial or reward"},
        {"ad reward exploded", "EVENT is loaded, failed, opened, closed or rewarded"},
        {"setpref long Key 1", "a preference is int, float or string"},
        {"setpref int Key x", "an int preference takes a whole number"},
        {"pref bool Key", "a preference is int, float or string"},
        {"restart now", "usage: restart"},
    };
    for (const auto& c : cases) {
        const Outcome r = Drive(std::string("exists #Board\n") + c.line + "\nexists #Board\n");
        // The checks in this loop are EXPECTs, so one wrong case does not hide the ones after it;
        // the streamed line tells which case failed.
        EXPECT_EQ(r.code, 2) << c.line;
        EXPECT_EQ(r.out, "1\n") << c.line;  // answers before the line, none after
        const std::string prefix = "error: line 2: ";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test.
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << c.line << " gave " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << " gave " << r.err;
        // Exactly one newline means one complete error line; a second report after the first would
        // raise the count.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// No line brings the driver down: every one either runs or gives one reason.
TEST(Drive, GarbageLinesOnlyEverFail) {
    // Command words stand beside whole references, broken-off references and awkward numbers, so
    // that random joins give lines that run as well as lines that fail at various depths.
    const char* const pieces[] = {
        "call",
        "press",
        "slide",
        "tick",
        "text",
        "value",
        "exists",
        "children",
        "anim",
        "pref",
        "setpref",
        "restart",
        "reload",
        "pick",
        "ad",
        "color",
        "angle",
        "tagged",
        "Board.Title",
        "Board.Slots[",
        "Board.Slots[2]",
        "#Board",
        "#",
        "/",
        ":",
        "/0",
        "/99",
        ":Row.Cell",
        "Board.AddRow",
        "Board.LastRow:Row.Drop",
        "Board.List/0:Row.Drop",
        "Board.Say",
        "\"",
        "\"x y\"",
        "\\",
        "-1",
        "1e38",
        "0.5",
        "99999999999",
        "int",
        "string",
        "\t",
        "Row.number",
        ".",
        "[]",
        "#Board:Board.List/0",
    };
    // The standard fixes this generator's sequence for a given seed, and the plain remainders
    // below add nothing library-specific, so the same lines are built on every run. Adding or
    // moving a piece changes them.
    std::mt19937 pick(11);
    std::string error;
    auto layout = std::shared_ptr<const Layout>(Layout::Load(kLayout, &error));
    ASSERT_TRUE(layout) << error;
    // The config takes the addresses of the screen and the random source, so both are declared
    // before the runtime and are destroyed after it.
    HeadlessScreen screen(1920, 1080);
    Random random(3);
    Runtime::Config config;
    config.layout = layout;
    config.classes = kClasses;
    // A function that makes a store, not a store, so opening one is left to the runtime.
    config.openStore = [] { return MakeMemoryStore(); };
    config.screen = &screen;
    config.random = &random;
    auto runtime = Runtime::Start(std::move(config), &error);
    ASSERT_TRUE(runtime) << error;
    // One runner and one runtime serve all 3000 lines, so rows added or preferences set by one
    // line are there for the next. A failure may need the lines before it to show again.
    CommandRunner runner(*runtime);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        const std::size_t words = 1 + pick() % 4;
        for (std::size_t w = 0; w < words; ++w) {
            line += pieces[pick() % std::size(pieces)];
            // One time in four the space is left out and neighbours fuse: "#Board" and "/0" become
            // the child reference "#Board/0", while "Board.Slots[" and "-1" become a malformed
            // entry.
            if (pick() % 4 != 0) line += ' ';
        }
        std::ostringstream out;
        std::string why;
        // Success allows no answer (an action) or one line (a query). Failure must give a reason
        // and leave the output empty, so a command may not print part of an answer and then fail.
        if (runner.RunLine(line, out, &why)) {
            const std::string answer = out.str();
            EXPECT_LE(std::count(answer.begin(), answer.end(), '\n'), 1) << line;
        } else {
            EXPECT_FALSE(why.empty()) << line;
            EXPECT_TRUE(out.str().empty()) << line;
        }
    }
}

}  // namespace
}  // namespace duelboard
