// The automation driver's options, its store file and its exit status.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "read_only_folder.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

using testing::Board;
using testing::Drive;
using testing::ExpectAnswers;
using testing::kLayout;
using testing::Outcome;

// The script's one query would answer 1 on a good start, so empty output shows that the run ended
// before its first line.
TEST(DriveOptions, BadOptionsAndLayoutsGiveOneErrorLineAndStatusTwo) {
    const std::string missing = std::string(DUELBOARD_TEST_DIR) + "/layouts/no-such-layout.json";
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"extra"}, "unknown option \"extra\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--screen", "0x10"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "1920"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen=20x"}, "--screen takes WIDTHxHEIGHT"},
        {{"--layout", missing}, "no-such-layout.json: cannot read the file"},
    };
    for (const auto& c : cases) {
        const Outcome r = Drive("exists #Board\n", c.args);
        // Names the case by its first argument, so each entry needs at least one.
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A layout naming a class the app does not have.
    const Outcome unfit = Drive("exists #Board\n", {}, ClassRegistry{&Board::Info()});
    // The registry passed here lacks Row, which the test layout uses, so the same layout that fits
    // elsewhere is refused.
    EXPECT_EQ(unfit.code, 2);
    EXPECT_NE(unfit.err.find("unknown behaviour class \"Row\""), std::string::npos) << unfit.err;
}

TEST(DriveOptions, HelpPrintsTheUsage) {
    // The unknown option after --help would give status 2 by itself; status 0 shows that help is
    // answered first.
    const Outcome r = Drive("", {"--help", "--bogus"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: duelboard-drive [--layout FILE]", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(DriveOptions, ScreenSizeScalesTheLayout) {
    // Without --screen the object stands at 1060 590; half the width and height halve both
    // coordinates.
    ExpectAnswers("", {{"pos #Turned", "530 295"}}, {"--screen", "960x540"});
    // The height gives a scale of 1, and the 1920 units of extra width are split between the two
    // sides: 1060 + 960 = 2020, with y unchanged.
    ExpectAnswers("", {{"pos #Turned", "2020 590"}}, {"--screen=3840x1080"});  // letterboxed: height decides, centred
}

TEST(DriveOptions, ASeedRepeatsTheRandomSource) {
    const std::string rolls = "call Board.Roll\nvalue Board.rolled\ncall Board.Roll\nvalue Board.rolled\n";
    // Two rolls are compared per run, so the sequence is checked and not just its first number.
    // The runs also cover both ways of writing an option's value.
    const Outcome first = Drive(rolls, {"--seed", "42"});
    const Outcome again = Drive(rolls, {"--seed=42"});
    const Outcome other = Drive(rolls, {"--seed", "43"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST(DriveOptions, AStoreFileKeepsValuesBetweenRuns) {
    const testing::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir.File("prefs.db");
    // Start reads Count only when the board starts, so the restart is needed for the field to show
    // the new 4.
    const Outcome first = Drive("setpref int Count 4\nrestart\nvalue Board.count\n", {"--store", file});
    // A fresh run on the same file: the first 4 was read by Start, the second comes straight from
    // the store.
    const Outcome second = Drive("value Board.count\npref int Count\n", {"--store", file});
    EXPECT_EQ(first.out, "4\n") << first.err;
    EXPECT_EQ(second.out, "4\n4\n") << second.err;
    EXPECT_EQ(first.err + second.err, "");
}

// Every line a store has to say carries the driver's name, also a failed
// write long after the opening.
TEST(DriveOptions, StoreNoticesCarryTheDriversName) {
    const testing::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir.File("prefs.db");
    // Runs while the folder can still be written, so the file already holds a 4 when the read-only
    // run opens it.
    const Outcome first = Drive("setpref int Count 4\n", {"--store", file});
    ASSERT_EQ(first.err, "");
    // The helper hands back a single string, so answers and errors are joined with a "--" line and
    // split again below.
    const std::string err = testing::InReadOnlyFolder(dir.path(), [&file] {
        const Outcome r = Drive("value Board.count\nsetpref int Count 5\npref int Count\n", {"--store", file});
        return r.out + "--\n" + r.err;
    });
    // A run that took place yields at least the separator, so an empty string can only mean that
    // the body did not run.
    if (err.empty()) GTEST_SKIP() << "no read-only folder can be made here";
    std::istringstream lines(err);
    std::string line;
    std::vector<std::string> out, notices;
    while (std::getline(lines, line) && line != "--") out.push_back(line);
    while (std::getline(lines, line)) notices.push_back(line);
    // The 5 is answered although it could not be saved: a failed write still changes the value for
    // the rest of the run.
    EXPECT_EQ(out, (std::vector<std::string>{"4", "5"}));
    // Must stop the test on a mismatch, because notices[1] is read below.
    ASSERT_EQ(notices.size(), 2u) << err;
    for (const std::string& notice : notices)
        EXPECT_EQ(notice.rfind("duelboard-drive: preference store ", 0), 0u) << notice;
    EXPECT_NE(notices[1].find("could not save \"Count\""), std::string::npos) << notices[1];
}

// The executable itself: options reach the driver and its status is the exit status.
TEST(DriveOptions, TheExecutableExitsWithTheDriversStatus) {
    auto status = [](const std::string& command) {
        // The result is a wait status, not the exit status, and has to be unpacked. A command
        // ended by a signal gives -1, which matches none of the expected values.
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string exe = DUELBOARD_DRIVE_EXE;
    EXPECT_EQ(status(exe + " --help >/dev/null 2>&1"), 0);
    EXPECT_EQ(status(exe + " --bogus >/dev/null 2>&1"), 2);
    // A pipeline's status is that of its last command, so this sees the driver's and not printf's.
    // The doubled backslashes leave \n for printf to turn into line ends.
    EXPECT_EQ(status("printf 'exists #Board\\nnonsense\\n' | " + exe + " --layout " + kLayout + " >/dev/null 2>&1"),
              2);  // the app's own classes do not fit the test layout
}

}  // namespace
}  // namespace duelboard
