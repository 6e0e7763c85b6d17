// The driver's `labels` query on the app's own screen: what is shown, in
// drawing order, as one line of JSON whatever the texts hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app_fixture.h"
#include "automation/commands.h"

namespace duelboard::testing {
namespace {

// GoogleTest builds a fresh fixture for each test and SetUp launches the app on it, so a body can
// use the screen at once.
class LabelsQuery : public AppTest {
protected:
    void SetUp() override { Launch(); }
    std::string Labels() {
        CommandRunner runner(*app);
        std::ostringstream out;
        std::string error;
        // EXPECT, because the ASSERT macros return void and cannot stand in a function that
        // returns a string.
        EXPECT_TRUE(runner.RunLine("labels", out, &error)) << error;
        return out.str();
    }
};

TEST_F(LabelsQuery, EscapesWhatJsonMustAndKeepsUtf8AsItIs) {
    // The space after \x01 ends the hex escape, which would otherwise take in any hex digits that
    // follow it.
    Named("P1Hint")->GetLabel()->SetText("say \"8000\"\\ twice\nthen\ttab\x01 é 日本");
    const std::string line = Labels();
    EXPECT_NE(line.find(R"(["MainCan/P1LPArea/P1Hint","say \"8000\"\\ twice\nthen\ttab\u0001 é 日本"])"),
              std::string::npos)
        << line;
    // The first newline is also the last character, so the one inside the label must have been
    // written as an escape.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    EXPECT_EQ(line.front(), '[');
}

TEST_F(LabelsQuery, ListsShownLabelsOnlyInDrawingOrder) {
    std::string line = Labels();
    // The closing quote is part of each search, so a longer path that starts the same way does not
    // match.
    const auto name = line.find("\"MainCan/P1LPArea/P1Name\"");
    const auto total = line.find("\"MainCan/P1LPArea/P1LP\"");
    const auto hint = line.find("\"MainCan/P1LPArea/P1Hint\"");
    ASSERT_NE(name, std::string::npos);
    EXPECT_TRUE(name < total && total < hint) << line;
    EXPECT_EQ(line.find("\"MenuCan/Title\""), std::string::npos) << "the menu is closed";
    manager().MenuB();
    line = Labels();
    EXPECT_NE(line.find(R"(["MenuCan/Title","Menu"])"), std::string::npos) << line;
    EXPECT_EQ(line.find("\"MenuCan/MLPan/Title\""), std::string::npos) << "its language panel is not open";
}

TEST_F(LabelsQuery, TakesNoArguments) {
    CommandRunner runner(*app);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(runner.RunLine("labels MainCan", out, &error));
    EXPECT_EQ(error, "usage: labels");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace duelboard::testing
