// The end of a duel, the history it joins, the starting life points and the
// players' names, on the app's own screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "adapters/sqlite_store.h"
#include "app_fixture.h"
#include "duel_setup/duel_setup.h"
#include "history/history.h"
#include "model/duel_history.h"
#include "model/history_export.h"
#include "settings/board_values.h"
#include "settings/pref_keys.h"
#include "temp_dir.h"

namespace duelboard::testing {
namespace {

class DuelEnd : public AppTest {
protected:
    void SetUp() override {
        Launch();
        Tick(1.5f);
    }
    // Typed on player `player`'s pad and applied as damage (or gain).
    void Hit(int player, int amount, bool gain = false) {
        Label typed = Caption(IntText(amount));
        if (player == 1) {
            manager().SwitchmaintoP1cal();
            manager().InputP1Number(&typed);
            gain ? manager().InputP1Plus() : manager().InputP1Minus();
        } else {
            manager().SwitchmaintoP2cal();
            manager().InputP2Number(&typed);
            gain ? manager().InputP2Plus() : manager().InputP2Minus();
        }
    }
    DuelSetupCS& setup() { return *scene().Find<DuelSetupCS>(); }
    std::vector<DuelSummary> Kept() { return DuelHistory(*store).NewestFirst(); }
    void Name(int player, const std::string& name) {
        player == 1 ? setup().P1NameB() : setup().P2NameB();
        Label typed = Caption(name);
        setup().NameTypeB(&typed);
        setup().NameOkB();
    }
};

TEST_F(DuelEnd, EveryKindOfResetStartsAtTheStoredStartAndTheClampStillHolds) {
    Write(*store, key::StartLP, 4000);
    app->Restart();
    EXPECT_EQ(Manager::p1lp, 4000);
    EXPECT_EQ(Manager::p2lp, 4000);
    EXPECT_EQ(Text("P1CLP"), "4000");
    const std::pair<const char*, std::function<void()>> resets[] = {
        {"duel reset", [&] { manager().Reset8000B(); }},
        {"full restart", [&] { manager().ResetRestartAllB(); }},
        {"next duel", [&] { manager().DuelOverNextB(); }},
        {"reboot", [&] { manager().RebootB(); }},
    };
    for (const auto& [what, reset] : resets) {
        Hit(1, 1500);
        Hit(2, 999999, true);
        EXPECT_EQ(Manager::p2lp, 999999) << what;  // clamped at the top
        reset();
        Tick(0.02f);
        EXPECT_EQ(Manager::p1lp, 4000) << what;
        EXPECT_EQ(Manager::p2lp, 4000) << what;
        Hit(1, 5000);
        EXPECT_EQ(Manager::p1lp, 0) << what;  // clamped at the foot
        manager().UndoB();
    }
    // Values the menu never writes fall back to the usual start.
    for (const std::int32_t stored : {0, 99, 1000000, -4000}) {
        Write(*store, key::StartLP, stored);
        manager().Reset8000B();
        EXPECT_EQ(Manager::p1lp, 8000) << stored;
    }
}

TEST_F(DuelEnd, TheStartPanelSetsPresetsAndTypedAmountsWithinRange) {
    setup().StartLPSetB(4000);
    EXPECT_EQ(Read(*store, key::StartLP), 4000);
    EXPECT_EQ(Text("StartLPText"), "4000");
    // The reset panel names the value it goes back to.
    EXPECT_EQ(scene().FindPath("MainCan/ResetCan/Reset1Group/Question")->GetLabel()->Text(),
              "Both players back to 4000.");
    for (const auto& [typed, kept] : std::vector<std::pair<std::string, int>>{
             {"99", 4000}, {"100", 100}, {"25000", 25000}, {"9999999", 999999}, {"0", 999999}}) {
        setup().StartClearB();
        for (char c : typed) {
            Label digit = Caption(std::string(1, c));
            setup().StartDigitB(&digit);
        }
        setup().StartTypedB();
        EXPECT_EQ(Read(*store, key::StartLP), kept) << typed;
    }
}

TEST_F(DuelEnd, ATotalAtZeroShowsTheCardAndTheNextDuelKeepsItOnce) {
    Name(1, "Alice");
    Name(2, "Bob");
    Tick(0.5f);
    Hit(2, 3000);
    Tick(1.0f);
    Hit(2, 5000);
    ASSERT_TRUE(Shown("DuelOverCan"));
    EXPECT_EQ(Text("DuelOverText"), "Alice wins");
    EXPECT_EQ(Text("DuelOverDetailText"), "8000 \xE2\x80\x93 0   after 0:03 \xC2\xB7 0 turns");
    EXPECT_TRUE(Kept().empty());  // not yet: the players may still undo

    Press("DuelOverNextB");
    EXPECT_FALSE(Shown("DuelOverCan"));
    EXPECT_EQ(manager().MatchP1Qty, 1);
    EXPECT_EQ(Manager::p2lp, 8000);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(BoardValues::historyq, 1);
    const DuelSummary d = Kept()[0];
    EXPECT_EQ(d.name1, "Alice");
    EXPECT_EQ(d.name2, "Bob");
    EXPECT_EQ(d.winner, 1);
    EXPECT_EQ(d.final1, 8000);
    EXPECT_EQ(d.final2, 0);
    EXPECT_EQ(d.marks1, 1);
    EXPECT_EQ(d.startLP, 8000);
    // Times count from the duel's start, the app's start here.
    const std::vector<DuelSummary::Row> log = {{2000, "1", "8000", "", "5000", "-3000"},
                                               {3000, "2", "8000", "", "0", "-5000"}};
    EXPECT_EQ(d.log, log);
    EXPECT_EQ(d.lengthMs, 3000);

    // The fresh duel has no change: resetting it keeps nothing more.
    manager().Reset8000B();
    manager().ResetRestartAllB();
    EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(DuelEnd, UndoClosesTheCardAndPlayingOnLeavesTheDuelOpen) {
    Hit(1, 8000);
    ASSERT_TRUE(Shown("DuelOverCan"));
    Press("DuelOverUndoB");
    EXPECT_FALSE(Shown("DuelOverCan"));
    EXPECT_EQ(Manager::p1lp, 8000);
    Hit(1, 9000);
    ASSERT_TRUE(Shown("DuelOverCan"));
    Press("DuelOverCloseB");
    EXPECT_FALSE(Shown("DuelOverCan"));
    EXPECT_EQ(Manager::p1lp, 0);
    EXPECT_TRUE(Kept().empty());
    // A reset by a player ends it all the same, with player 2 the winner.
    manager().Reset8000B();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].winner, 2);
    EXPECT_EQ(Kept()[0].log.size(), 3u);  // the change, its undo and the last hit
}

TEST_F(DuelEnd, NamesInAnyScriptReachTheBoardTheStoreAndTheExport) {
    const std::string name = "\xE7\x8E\xA9\xE5\xAE\xB6 \"Ace\", \xF0\x9F\x90\x89";  // 玩家 "Ace", 🐉
    Name(1, name);
    EXPECT_EQ(Read(*store, key::P1Name), name);
    EXPECT_EQ(Text("P1Name"), name);
    EXPECT_EQ(scene().FindPath("P1Cal/Title")->GetLabel()->Text(), name);
    EXPECT_EQ(scene().FindPath("MainCan/LogCan/Header/H1")->GetLabel()->Text(), name);
    app->Restart();
    EXPECT_EQ(Text("P1Name"), name);

    // Control characters and a 25th character are refused; the entry keeps
    // what it had and says so.
    setup().P2NameB();
    for (const std::string& bad : {std::string("a\tb"), std::string("line\nbreak"), std::string(25, 'x'),
                                   std::string("\xC3"), std::string("\xC2\x85")}) {
        Label typed = Caption(bad);
        setup().NameTypeB(&typed);
        EXPECT_EQ(Text("NameEditText"), "") << bad;
        EXPECT_EQ(Text("NameHintText"), "That character cannot be used.");
    }
    Label ok = Caption(std::string(24, 'y'));
    setup().NameTypeB(&ok);
    setup().NameOkB();
    EXPECT_EQ(Text("P2Name"), std::string(24, 'y'));
    // An empty name is the language's own default.
    Name(2, "");
    EXPECT_EQ(Text("P2Name"), "Player 2");
    Write(*store, key::Language, 4);
    Tick(0.02f);
    EXPECT_EQ(Text("P2Name"),
              "\xE3\x83\x97\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA4\xE3\x83\xBC"
              "2");

    Hit(2, 100);
    manager().ResetRestartAllB();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].name1, name);
    manager().MenuB();
    Press("EntryHistory");
    Press("HistoryCsvB");
    ASSERT_EQ(saver.Files().size(), 1u);
    EXPECT_NE(saver.Files()[0].content.find("\"\xE7\x8E\xA9\xE5\xAE\xB6 \"\"Ace\"\", \xF0\x9F\x90\x89\""),
              std::string::npos);
}

TEST_F(DuelEnd, TheHistoryScreenListsDuelsNewestFirstAndOpensOneWithItsChart) {
    for (int i = 1; i <= 7; ++i) {
        Hit(1, i * 100);
        Tick(0.25f);
        if (i % 2 == 0) Hit(2, 8000);
        manager().Reset8000B();
    }
    manager().MenuB();
    Press("EntryHistory");
    ASSERT_TRUE(Shown("HistoryCan"));
    HistoryCS& h = *scene().Find<HistoryCS>();
    ASSERT_EQ(Named("HistoryRows")->Children().size(), 6u);
    EXPECT_EQ(Text("HistoryPageText"), "1 / 2");
    EXPECT_EQ(Text("HistoryTallyText"), "Player 1   3 \xE2\x80\x93 0\nPlayer 2   0 \xE2\x80\x93 3");
    Press("HistoryNextB");
    ASSERT_EQ(Named("HistoryRows")->Children().size(), 1u);
    // The last row of the second page is the oldest duel: 100 off player 1.
    EXPECT_TRUE(app->Press(Named("HistoryRows")->Children()[0]));
    ASSERT_TRUE(Shown("HistoryDuelPan"));
    EXPECT_EQ(h.duelq, 6);
    EXPECT_NE(Text("DuelStatsText").find("Largest hit 100"), std::string::npos);
    EXPECT_NE(Text("DuelLogText").find("7900 (-100)"), std::string::npos);
    // Player 1 runs to the change, falls and runs on; player 2 runs twice.
    EXPECT_EQ(Named("HistoryChartBars")->Children().size(), 5u);
    Press("DuelCsvB");
    ASSERT_EQ(saver.Files().size(), 1u);
    EXPECT_EQ(saver.Files()[0].content.find("duel,start,end"), 0u);
    EXPECT_EQ(std::count(saver.Files()[0].content.begin(), saver.Files()[0].content.end(), '\n'), 2);
    EXPECT_NE(Text("HistoryExportText").find("Saved: duelboard-duel-"), std::string::npos);
    Press("DuelBackB");

    // Clearing asks first.
    Press("HistoryClearB");
    ASSERT_TRUE(Shown("HistoryClearPan"));
    Press("HistoryClearNoB");
    EXPECT_EQ(DuelHistory(*store).Count(), 7u);
    Press("HistoryClearB");
    Press("HistoryClearYesB");
    EXPECT_EQ(DuelHistory(*store).Count(), 0u);
    EXPECT_TRUE(Named("HistoryRows")->Children().empty());
    EXPECT_TRUE(Shown("HistoryEmptyText"));
    Press("HistoryBackB");
    EXPECT_TRUE(Shown("MenuCan"));
}

// The driver on a store file, killed the moment the duel has ended: the
// finished duel is in the file all the same.
TEST(DuelEndDurability, AProcessKilledRightAfterTheEndKeepsTheDuel) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execl(DUELBOARD_DRIVE_EXE, DUELBOARD_DRIVE_EXE, "--store", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    const std::string commands =
        "call Manager.SwitchmaintoP2cal\ncall Manager.InputP2Number \"8000\"\ncall Manager.InputP2Minus\n"
        "call Manager.DuelOverNextB\nvalue HistoryCS.historyQty\n";
    ASSERT_EQ(write(in[1], commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    // The answer comes once every command before it has run; the pipe stays
    // open, so the driver waits for more until it is killed.
    std::string answer;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') answer += c;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(in[1]);
    close(out[0]);
    EXPECT_EQ(answer, "1");
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string notice;
    auto store = OpenSqliteStore(file, &notice);
    ASSERT_TRUE(store) << notice;
    const std::vector<DuelSummary> kept = DuelHistory(*store).NewestFirst();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].winner, 1);
    EXPECT_EQ(kept[0].final2, 0);
    ASSERT_EQ(kept[0].log.size(), 1u);
    EXPECT_EQ(kept[0].log[0].p2in, "-8000");
}

}  // namespace
}  // namespace duelboard::testing
