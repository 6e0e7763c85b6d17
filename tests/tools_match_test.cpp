// Win marks: five per player at most, each press heard.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Drives the two rows of match win marks on a launched board, partly by key presses and partly
// through the manager's handlers, and reads back the marks, the quantities and the sound counts.
// Row turns a player's five mark objects into one string, so a single comparison checks how many
// marks show and in which places. Adds and Removes read play counts that stand at 0 on a freshly
// launched board.
class Marks : public AppTest {
protected:
    void SetUp() override { Launch(); }

    // The marks shown, as a row of 0 and 1 from the first to the fifth.
    std::string Row(int player) {
        std::string row;
        for (int k = 1; k <= 5; ++k) {
            // The names run from MatchP1S1 to MatchP2S5, so player must be 1 or 2.
            row += Shown("MatchP" + std::to_string(player) + "S" + std::to_string(k)) ? '1' : '0';
        }
        return row;
    }
    int Adds() { return manager().AudioMatch2->Plays(); }
    int Removes() { return manager().AudioMatch1->Plays(); }
};

TEST_F(Marks, AddsShowMarksUpToFiveAndEveryPressSounds) {
    Press("MatchBTool");
    ASSERT_TRUE(Shown("MatchCan"));
    const char* rows[] = {"10000", "11000", "11100", "11110", "11111", "11111"};
    // The sixth press meets a full row: the marks and the quantity stay at 5 while the play count
    // still goes to 6.
    for (int i = 0; i < 6; ++i) {
        Press("P1Add");
        EXPECT_EQ(Row(1), rows[i]) << "add " << i + 1;
        EXPECT_EQ(Adds(), i + 1) << "played from the start even while it sounds";
    }
    EXPECT_EQ(manager().MatchP1Qty, 5);
    EXPECT_EQ(Row(2), "00000");
    EXPECT_EQ(Removes(), 0);
}

TEST_F(Marks, RemovesHideTheTopMarkAndStopAtZero) {
    Press("MatchBTool");
    for (int i = 0; i < 3; ++i) Press("P2Add");
    Press("P2Minus");
    EXPECT_EQ(Row(2), "11000");
    // Two marks are left here, so these three presses give 1, 0 and 0, the last one on an empty
    // row.
    Press("P2Minus");
    Press("P2Minus");
    Press("P2Minus");
    EXPECT_EQ(manager().MatchP2Qty, 0);
    EXPECT_EQ(Row(2), "00000");
    EXPECT_EQ(Removes(), 4) << "a remove at 0 still sounds";
}

TEST_F(Marks, TheAddAndRemoveCuesCarryTheirOwnSoundsInTheMatchGroup) {
    EXPECT_EQ(manager().AudioMatch2->Clip(), "match_add");
    EXPECT_EQ(manager().AudioMatch1->Clip(), "match_remove");
    // The switch is stored before the second Launch, so the board comes up with it set.
    Write(*store, key::Sound5, 1);
    Launch();
    manager().MatchP1Add();
    manager().MatchP1Minus();
    EXPECT_EQ(Adds() + Removes(), 0) << "the match sound switch silences both";
    // The add and the remove cancel out: 0, 1, 0.
    EXPECT_EQ(manager().MatchP1Qty, 0);
}

TEST_F(Marks, MatchOffEmptiesBothRowsAndClosesThePanel) {
    Press("MatchBTool");
    Press("P1Add");
    Press("P2Add");
    Press("P2Add");
    EXPECT_TRUE(Shown("ToolTurnOffB"));
    app->Press(scene().FindPath("MainCan/MatchCan/Clear"));
    EXPECT_EQ(Row(1), "00000");
    EXPECT_EQ(Row(2), "00000");
    EXPECT_FALSE(Shown("MatchCan"));
    EXPECT_FALSE(Shown("ToolTurnOffB"));
}

}  // namespace
}  // namespace duelboard::testing
