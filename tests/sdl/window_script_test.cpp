// The window program runs a script's resize as a turn of the window: the
// board takes the new size's shape for the script's next line, with every
// state kept, where the window once refused it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../temp_dir.h"

namespace duelboard::sdl::testing {
namespace {

std::string Shell(const std::string& word) { return "'" + word + "'"; }

TEST(WindowScript, AResizeTurnsTheBoardAndKeepsTheDuel) {
    const duelboard::testing::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string script = dir.File("turn.drive"), out = dir.File("out.txt");
    std::ofstream(script) << "call AdCS.FirstB\n"
                             "call Manager.SwitchmaintoP1cal\ncall Manager.InputP1Number \"500\"\n"
                             "call Manager.InputP1Minus\ncall Manager.TimerB\n"
                             "resize 390 844\nshape\nshown #TimerCan\ntext Manager.P1CLP\n"
                             "resize 844 390\nshape\n";
    // The window's own store is left alone: the run gets one of its own.
    const std::string command = Shell(DUELBOARD_EXE) + " --store " + Shell(dir.File("prefs.sqlite")) +
                                " --size 844x390 --quit-after-first-frame --script " + Shell(script) + " >" +
                                Shell(out) + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::stringstream printed;
    printed << std::ifstream(out).rdbuf();
    EXPECT_EQ(printed.str(), "upright\n1\n7500\nwide\n");
}

}  // namespace
}  // namespace duelboard::sdl::testing
