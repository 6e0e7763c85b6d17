// The automation driver's references, queries and actions on its test screen
// (drive_fixture.h), and on the app's own board.
#include <gtest/gtest.h>

#include <string>

#include "app/app_classes.h"
#include "drive_fixture.h"

namespace duelboard {
namespace {

using testing::Drive;
using testing::ExpectAnswers;
using testing::Outcome;

TEST(Drive, EveryReferenceFormNamesItsObject) {
    // The first part of a reference picks an object by field or by name, /i steps to a child
    // counted from 0, and :Class.field goes on from a behaviour on that object.
    ExpectAnswers("", {
                          {"text Board.Title", "Hello"},
                          {"text #Title", "Hello"},
                          {"text Board.Slots[1]", "s1"},  // entry of a list of labels
                          {"text #Slots/2", "s2"},        // child, hidden ones included
                          {"text #Go/0", "Go"},
                          {"text Board.Go/0", "Go"},  // a button field names its object
                          {"text #Board:Board.Title", "Hello"},
                          {"\"text\" \"#Board:Board.Title\"", "Hello"},
                          {"value #Board:Board.note", "hi"},
                          {"value Board.Slots[0]", "Slot0"},
                          {"value Board.Panel", "Panel"},
                          {"value Board.self", "Board"},       // a behaviour by the object it sits on
                          {"value Board.RowTemplate", "Row"},  // a field may name a template
                          {"shown Board.RowTemplate", "0"},
                          {"children Board.RowTemplate", "1"},
                          {"text #Cell", "row"},        // by name, templates after the screen
                          {"value Board.LastRow", ""},  // unset
                      });
}

TEST(Drive, QueriesFormatTheirAnswers) {
    // Each answer has to stay on one line, so the line break in Note's text comes back as a
    // backslash and an n. The colour 0.5019608 is 128 / 255 in its shortest form. Angles are
    // brought into one turn: -90 reads 270, and 450 under -90 makes 360, which reads 0. A
    // preference that was not stored reads as 0 or as empty text.
    ExpectAnswers("", {
                          {"color Board.Title", "1 0 0 0.5019608"},
                          {"color #Face", "0 1 0 1"},
                          {"tint #Face", "0 1 0 1"},
                          {"color #Key", "1 1 1 1"},  // the label's colour where both are carried
                          {"tint #Key", "0 0 1 1"},
                          {"font #Title", "Bold"},
                          {"font #Note", ""},
                          {"fontsize #Title", "60"},
                          {"align #Title", "upper-right"},
                          {"align #Note", "middle-center"},
                          {"text #Note", "two\\nlines"},
                          {"picture Board.Face", "dot"},
                          {"offset #Face", "0.25 -0.5"},
                          {"pos #Turned", "1060 590"},
                          {"angle #Turned", "270"},  // -90
                          {"angle #Tip", "0"},       // 450 under -90
                          {"scale #Turned", "2 3 1"},
                          {"corner #Turned", "120 60"},
                          {"children #Slots", "3"},
                          {"enabled #Go", "1"},
                          {"enabled #Off", "0"},
                          {"shown #Inner", "0"},
                          {"active #Inner", "1"},
                          {"exists #Inner", "1"},
                          {"exists #Nothing", "0"},  // a removed object can no longer be found by name
                          {"anim #Anim Spin", "1"},
                          {"anim Board.Anim Face", "3"},
                          {"plays #Beep", "0"},
                          {"playing #Beep", "0"},
                          {"value Board.count", "0"},
                          {"value Board.level", "0.1"},
                          {"value Board.flag", "1"},
                          {"value Board.note", "hi"},
                          {"value Board.total", "0"},
                          {"pref int Missing", "0"},
                          {"pref float Missing", "0"},
                          {"pref string Missing", ""},
                          {"awake", "0"},
                          {"tagged Mark", "2"},  // one slot and the panel's child are hidden
                          {"tagged Nobody", "0"},
                          {"adlog", "-"},
                          {"picker", "0"},
                      });
}

TEST(Drive, ActionsWorkTheScreenAsAPersonWould) {
    // Each press of Go runs Bump and then Add(2), so count goes 0, 1, 12, 13, 132; the other order
    // would end at 33. total counts the bumps alone. The slide reaches level by way of OnVolume,
    // and Show brings a third tagged object into view.
    ExpectAnswers(R"(
# a comment, then blank lines

   # an indented comment
press #Go
press Board.Go
press #Off
call Board.Say "a \"quoted\" \\ word"
slide #Volume 0.25
call Board.Awake 1
call Board.Show
setpref int Stored -7
setpref float Stored 0.3
setpref string Stored "two words"
)",
                  {
                      {"value Board.count", "132"},  // Bump then Add(2), twice; the disabled key did nothing
                      {"value Board.total", "2"},
                      {"plays #Beep", "2"},
                      {"playing #Beep", "1"},
                      {"text Board.Title", R"(a "quoted" \ word)"},
                      {"value Board.level", "0.25"},
                      {"awake", "1"},
                      {"tagged Mark", "3"},
                      {"pref int Stored", "-7"},
                      {"pref float Stored", "0.3"},
                      {"pref string Stored", "two words"},
                  });
}

TEST(Drive, TicksDeliverFramesAndLetSoundsPlayOut) {
    // Bump starts the cue. After three frames, 0.375 seconds, it still sounds, and the fourth, at
    // 0.5 seconds, ends it. The play count stays 1 because it counts starts, not frames.
    ExpectAnswers("call Board.Bump\ntick 0.125 3\n", {
                                                         {"value Board.elapsed", "0.375"},
                                                         {"playing #Beep", "1"},
                                                         {"tick 0.125", nullptr},
                                                         {"playing #Beep", "0"},
                                                         {"plays #Beep", "1"},
                                                     });
}

TEST(Drive, CopiesOfTemplatesAreFoundAndRemovedOnesOnlyExist) {
    const Outcome r = Drive(R"(value Board.List
call Board.AddRow
call Board.AddRow
children Board.List
text Board.List/1:Row.Cell
value Row.number
value Board.LastRow:Row.number
call Board.LastRow:Row.Drop
exists Board.LastRow
exists Board.List/0
children Board.List
tick 0.1
value Board.LastRow
text Board.LastRow
children Board.List
)");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "List\n2\nrow 2\n1\n2\n0\n1\n1\nRow\n");
    EXPECT_EQ(r.err, "error: line 14: \"Row\" (Board.LastRow) has been removed\n");
}

// The row template carries a Row, but a template is not on the screen.
TEST(Drive, BehavioursOnTemplatesAreNotOnTheScreen) {
    // #Cell finds a label on a template by name, but a reference by class looks for behaviours on
    // the screen alone, and no copy has been made yet.
    const Outcome r = Drive("value Row.number\n");
    EXPECT_EQ(r.err, "error: line 1: no Row behaviour on the screen\n");
}

TEST(Drive, RestartKeepsTheStoreAndResetsProcessWideValues) {
    // Save writes count 1 to the store, so it survives the restart. starts goes back to 0 and the
    // new screen's Start makes it 1; without the reset it would be 2.
    ExpectAnswers("call Board.Bump\ncall Board.Save\ncall Board.Awake 1\n",
                  {
                      {"restart", nullptr},
                      {"value Board.count", "1"},  // read back from the store
                      {"value Board.total", "0"},
                      {"value Board.starts", "1"},
                      {"awake", "0"},  // the ended app no longer holds the screen awake
                  });
}

TEST(Drive, ReloadKeepsProcessWideValues) {
    // count is 2 on the screen and 5 in the store when the reload comes; Start reads the store, so
    // 5 wins. starts goes from 1 to 2 with the reload and to 3 with Reboot.
    ExpectAnswers("call Board.Bump\ncall Board.Bump\nsetpref int Count 5\n",
                  {
                      {"reload", nullptr},
                      {"value Board.count", "5"},
                      {"value Board.total", "2"},
                      {"value Board.starts", "2"},
                      {"call Board.Reboot", nullptr},  // a handler asking for the reload
                      {"value Board.starts", "3"},
                      {"text Board.Title", "Hello"},
                  });
}

// The duel board's undo, preview, warnings, across-the-table and resume
// objects, by their fields, on the app's own screen.
TEST(Drive, ReachesTheBoardsNewObjectsByName) {
    const std::string board = std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json";
    const Outcome r = Drive(
        "enabled Manager.UndoBTool\n"
        "call Manager.SwitchmaintoP2cal\ncall Manager.InputP2Number \"300\"\n"
        "text Manager.P2PreviewMText\ncall Manager.InputP2Minus\n"
        "enabled Manager.UndoBTool\n"
        "call Manager.TimerMatchB\nsetpref int TimerWarn 0\ncall Manager.TimerStartB\ntick 60 36\n"
        "plays Manager.AudioTimerWarn\nvalue Manager.TimerWarnQty\n"
        "call MenuCS.MAcrossB\nangle MenuCS.P2HalfGroup[0]\npref int Across\n"
        "tick 0.1\nrestart\nshown Manager.ResumeBTool\ncall Manager.ResumeB\ntext Manager.P2CLP\n"
        "text Manager.TimerStartBText\nangle #P2Cal\nactive #MAcrossSImage\n",
        {"--layout", board}, AppClasses());
    ASSERT_EQ(r.code, 0) << r.err;
    // Twelve answers, one for each query in order. The value goes from 8000 to 7700, and 7700 has
    // to be there again after the restart and ResumeB. The 36 ticks of 60 seconds pass 36 minutes,
    // in which the warning sounds once. The angle 180 is found before and after the restart.
    EXPECT_EQ(r.out, "0\n8000 \xE2\x88\x92 300 \xE2\x86\x92 7700\n1\n1\n1\n180\n1\n1\n7700\nPlay\n180\n0\n");
}

// With the log open and fuller than its view, an undo's row takes the place
// of the last row in view, where the newest row stood when the log opened.
// The list keeps objects only for the rows near the view, so rows are found
// by their number, not by their place among the list's children.
TEST(Drive, TheOpenLogShowsTheUndoRowAtOnce) {
    const std::vector<std::string> board = {"--layout", std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json"};
    std::string duel = "tick 2\n";
    for (int i = 0; i < 30; ++i) {
        duel += "call Manager.SwitchmaintoP1cal\ncall Manager.InputP1Number \"100\"\ncall Manager.InputP1Minus\n";
    }
    duel += "call Manager.LogB\ntick 0.1\n";
    const std::string undo = "call Manager.UndoB\ntick 0.1\n";
    // Where the row numbered `number` stands, after `script`; empty when no
    // object shows it.
    const auto rowAt = [&](const std::string& script, const std::string& number) {
        const Outcome count = Drive(script + "children Manager.LogParent\n", board, AppClasses());
        EXPECT_EQ(count.code, 0) << count.err;
        const int rows = std::stoi(count.out);
        std::string queries = script;
        for (int i = 0; i < rows; ++i) {
            const std::string row = "Manager.LogParent/" + std::to_string(i);
            queries += "text " + row + ":LogPan.logno\nshown " + row + "\npos " + row + "\n";
        }
        const Outcome r = Drive(queries, board, AppClasses());
        EXPECT_EQ(r.code, 0) << r.err;
        std::istringstream answers(r.out);
        std::string no, shown, pos;
        while (std::getline(answers, no) && std::getline(answers, shown) && std::getline(answers, pos)) {
            if (no == number && shown == "1") return pos;
        }
        return std::string();
    };
    const std::string newestAtOpen = rowAt(duel, "30");
    ASSERT_FALSE(newestAtOpen.empty());
    EXPECT_EQ(rowAt(duel + undo, "31"), newestAtOpen);
    EXPECT_NE(rowAt(duel + undo, "30"), newestAtOpen) << "the rows moved up by one";
    const Outcome texts = Drive(duel + undo + "text Manager.P1CLP\nvalue Manager.logno\n", board, AppClasses());
    EXPECT_EQ(texts.out, "5100\n31\n");
}

}  // namespace
}  // namespace duelboard
