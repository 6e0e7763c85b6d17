// The duel log, navigation, hiding, resets, the reboot, auto-hide and the
// start-up cover on the real duel board.
#include <gtest/gtest.h>

#include "ads/ad_cs.h"
#include "app_fixture.h"
#include "auto_hide/auto_hide.h"
#include "menu/menu.h"

#include <functional>
#include <limits>
#include <set>
#include <utility>
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Runs the launched app's duel board and checks what the log, the panels, the resets, the hide and
// the start-up cover do to the screen and the stored settings. Tests act through the Manager or by
// pressing layout buttons, let time pass with Tick, and read results from scene objects, the
// Manager's static totals and the store. The DuelBoard fixture launches at once, while AutoHide
// writes its setting first and launches afterwards.
class DuelBoard : public AppTest {
protected:
    void SetUp() override { Launch(); }

    // Takes the pad's own route: open, type, apply. The whole amount goes in as one caption, so
    // "100" counts as one key press here.
    void Damage1(const std::string& amount) {
        manager().SwitchmaintoP1cal();
        Label caption = Caption(amount);
        manager().InputP1Number(&caption);
        manager().InputP1Minus();
    }
    // Needs at least one row, since back() on an empty list is undefined. New rows join at the end
    // of the children.
    Object* NewestRow() { return Named("LogParent")->Children().back(); }
    // Answers with a marker text when the label is missing, so a renamed label fails the
    // comparison readably and no null is followed.
    std::string RowText(Object* row, const std::string& field) {
        for (Object* c : row->Children()) {
            if (c->Name() == field) return c->GetLabel()->Text();
        }
        return "(no such label)";
    }
    int ShownToolButtons() { return static_cast<int>(scene().FindTagged("ToolBTag", false).size()); }
};

TEST_F(DuelBoard, RowsAreNumberedFromOneAfterEveryReset) {
    // Two rows move the numbering past 1, so the later "1" can only come from the reset. The 7000
    // further down is 8000 - 1000, with both hits of 100 forgotten.
    Damage1("100");
    Damage1("100");
    EXPECT_EQ(RowText(NewestRow(), "logno"), "2");
    manager().Reset8000B();
    EXPECT_EQ(Named("LogParent")->Children().size(), 0u);
    EXPECT_FALSE(Shown("LogCan"));
    Damage1("1000");
    Object* row = NewestRow();
    EXPECT_EQ(RowText(row, "logno"), "1");
    EXPECT_EQ(RowText(row, "logp1lp"), "7000");
    EXPECT_EQ(RowText(row, "logp1in"), "-1000");
    EXPECT_EQ(RowText(row, "logp2lp"), "8000");
}

// The rows sit on the board; a reset while the board is hidden behind the
// menu or a pad must still clear them, or the numbering would start again
// beside the old rows.
TEST_F(DuelBoard, AResetClearsEveryRowAlsoWhileTheBoardIsHidden) {
    const struct {
        const char* name;
        void (Manager::*open)();
        void (Manager::*close)();
    } cases[] = {
        {"menu", &Manager::MenuB, &Manager::SwitchMenutomain},
        {"pad", &Manager::SwitchmaintoP1cal, &Manager::SwitchP1caltomain},
    };
    // Two rows are laid down before the hidden reset, so one that removed only a single row would
    // still be noticed.
    for (const auto& c : cases) {
        Damage1("100");
        Damage1("100");
        (manager().*c.open)();
        manager().Reset8000B();
        EXPECT_EQ(Named("LogParent")->Children().size(), 0u) << c.name;
        EXPECT_EQ(Manager::logno, 0) << c.name;
        (manager().*c.close)();
        Damage1("1000");
        EXPECT_EQ(Named("LogParent")->Children().size(), 1u) << c.name;
        EXPECT_EQ(RowText(NewestRow(), "logno"), "1") << c.name;
        manager().Reset8000B();
    }
}

TEST_F(DuelBoard, RowsShowEachSideCodeAndTheClampedTotal) {
    manager().InputP2Divide2();
    // The literal is split after the division sign because a hex escape takes in the hex digits
    // that follow it: joined up, the 2 would become part of the escape. The amount is half of
    // 8000.
    EXPECT_EQ(RowText(NewestRow(), "logp2in"),
              "(\xC3\xB7"
              "2)4000");
    EXPECT_EQ(RowText(NewestRow(), "logp2lp"), "4000");
    // 4 separate facts meet in one row: the total stops at 0, yet the change label keeps the full
    // 999999 that was typed.
    Damage1("999999");
    EXPECT_EQ(RowText(NewestRow(), "logp1in"), "-999999");
    EXPECT_EQ(RowText(NewestRow(), "logp1lp"), "0");
    // A side code no pad sends leaves both change labels as the template has them.
    manager().LogAdd(1, 9, 5);
    EXPECT_EQ(RowText(NewestRow(), "logp1in"), "");
    EXPECT_EQ(RowText(NewestRow(), "logp2in"), "");
}

TEST_F(DuelBoard, RowsStackDownTheList) {
    Damage1("1");
    Damage1("2");
    const auto& rows = Named("LogParent")->Children();
    ASSERT_EQ(rows.size(), 2u);
    // Heights grow upward, so the older row has the larger y, and one row is 50 units high.
    EXPECT_FLOAT_EQ(rows[0]->Position().y - rows[1]->Position().y, 50.0f);
}

TEST_F(DuelBoard, OpeningTheLogPlacesTheListCornerByRowCount) {
    // The expected corner is 50 * rows - 400: 3 rows give -250, 8 rows exactly fill the 400-unit
    // view and give 0, and 10 rows give 100.
    struct Case {
        int rows;
        float cornerY;
    } cases[] = {{0, -400}, {3, -250}, {8, 0}, {10, 100}};
    for (const Case& c : cases) {
        manager().Reset8000B();
        // Doubling is a cheap way to add rows: the total reaches its cap of 999999 at the seventh,
        // but later doublings still add a row.
        for (int i = 0; i < c.rows; ++i) manager().InputP1Times2();
        manager().LogB();
        ASSERT_TRUE(Shown("LogCan"));
        EXPECT_EQ(Named("LogParent")->CornerOffset(), (Vec2{0, c.cornerY})) << c.rows << " rows";
        // The second call closes the log, so the next case places the corner afresh on opening.
        manager().LogB();
    }
}

// The list sits at the top of its view while it is short; a long one shows
// its newest rows until scrolled back, and never scrolls past either end.
TEST_F(DuelBoard, TheLogListScrollsWithinItsRows) {
    Object* view = Named("LogView");
    Object* list = Named("LogParent");
    // Zero means the list starts level with the view. A negative gap means its first rows lie
    // above the edge, out of sight. The view's position is its centre, hence the half height,
    // while the list's is its top.
    auto topGap = [&] {  // pixels between the view's upper edge and the list's
        const float viewTop = view->Position().y + view->RectSize().y * 0.5f;
        return viewTop - list->Position().y;
    };
    for (int i = 0; i < 3; ++i) manager().InputP1Times2();
    manager().LogB();
    EXPECT_NEAR(topGap(), 0, 1e-3);
    view->ScrollBy(100);
    EXPECT_NEAR(topGap(), 0, 1e-3) << "a short list does not scroll";
    manager().LogB();

    for (int i = 0; i < 9; ++i) manager().InputP1Times2();
    manager().LogB();  // 12 rows: 600 units in a 400-unit view
    EXPECT_NEAR(topGap(), -200, 1e-3) << "the newest rows show";
    // A positive step moves toward older rows: -200 + 150 = -50. The next step of 1000 stops at 0,
    // and -5000 stops at -200 again.
    view->ScrollBy(150);
    EXPECT_NEAR(topGap(), -50, 1e-3);
    view->ScrollBy(1000);
    EXPECT_NEAR(topGap(), 0, 1e-3) << "no further than the first row";
    view->ScrollBy(-5000);
    EXPECT_NEAR(topGap(), -200, 1e-3);
    // Leaves the list 120 units away from its newest end, so the reopening has something to undo.
    // With 13 rows the list is 650 units high, and 650 - 400 gives the expected -250.
    view->ScrollBy(120);
    manager().LogB();
    manager().InputP1Times2();
    manager().LogB();
    EXPECT_NEAR(topGap(), -250, 1e-3) << "a new row brings the newest end back";
}

// A log of 100,000 rows holds screen objects for the rows in sight only:
// opening it and scrolling it from end to end keeps the same few row
// objects, each reading the entry at its place.
TEST_F(DuelBoard, AHundredThousandRowsHoldObjectsOnlyForTheRowsInSight) {
    const auto objects = [this] {
        std::size_t n = 0;
        scene().ForEachObject([&n](Object*) { ++n; });
        return n;
    };
    // Taken before any row exists, so the later difference counts only what the log added.
    const std::size_t empty = objects();
    // The model's rows straight in, the last one as a change adds it.
    for (int i = 0; i < 99999; ++i) CurrentDuel().AddLogRow(1 + i % 2, kDamage, 1);
    manager().LogAdd(2, kDamage, 1);
    manager().LogB();
    Object* view = Named("LogView");
    Object* list = Named("LogParent");
    const std::set<Object*> rows(list->Children().begin(), list->Children().end());
    // Eight rows in sight, one cut at each edge, two kept on either side.
    ASSERT_LE(rows.size(), 8u + 1 + 2 * RecycledList::kBeside);
    const std::size_t held = objects();
    EXPECT_LE(held - empty, rows.size() * 6) << "a row and its five labels";
    const struct {
        // With rows 50 units high, -2.5e6 moves 50000 rows, and the steps of 1e9 run into the
        // ends. The last step of 475 is 9.5 rows, which stops with a row cut by the view's edge.
        float by;
        const char* what;
    } steps[] = {{0, "opened"},
                 {1e9f, "the first rows"},
                 {-2.5e6f, "the middle"},
                 {-1e9f, "the newest"},
                 {475, "a little back"}};
    for (const auto& s : steps) {
        view->ScrollBy(s.by);
        Tick(0.02f);
        // Comparing the pointers as sets shows that the row objects are reused and not rebuilt,
        // whatever order they now stand in.
        EXPECT_EQ(std::set<Object*>(list->Children().begin(), list->Children().end()), rows) << s.what;
        EXPECT_EQ(objects(), held) << s.what;
        const std::size_t first = manager().LogRows().First();
        for (std::size_t k = 0; k < list->Children().size(); ++k) {
            Object* row = list->Children()[k];
            // First() is the zero-based index of the entry the first child shows, so child k shows
            // entry first + k, numbered one higher.
            EXPECT_EQ(RowText(row, "logno"), IntText(static_cast<std::int32_t>(first + k + 1))) << s.what;
            EXPECT_EQ(RowText(row, (first + k) % 2 == 0 ? "logp1in" : "logp2in"), "-1") << s.what;
            EXPECT_EQ(RowText(row, (first + k) % 2 == 0 ? "logp2in" : "logp1in"), "") << s.what;
        }
    }
    // The view's upper edge 9.5 rows above the newest eight's, two kept above it.
    EXPECT_EQ(manager().LogRows().First(), 100000u - 8 - 10 - RecycledList::kBeside);
}

TEST_F(DuelBoard, OpeningTheLogClosesOtherPanelsAndClosingItClosesNothing) {
    manager().ResetB();
    for (const char* panel : {"TurnCan", "TimerCan", "MatchCan"}) Named(panel)->SetActive(true);
    manager().LogB();
    for (const char* panel : {"ResetCan", "TurnCan", "TimerCan", "MatchCan"}) {
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    // Opened while the log is showing, so the next LogB call, which closes the log, has a panel it
    // could wrongly take along.
    Named("TurnCan")->SetActive(true);
    manager().LogB();
    EXPECT_FALSE(Shown("LogCan"));
    EXPECT_TRUE(Shown("TurnCan"));
}

TEST_F(DuelBoard, ResetPanelTogglesAndReopensOnItsFirstPage) {
    manager().ResetB();
    EXPECT_TRUE(Shown("ResetCan"));
    EXPECT_TRUE(Shown("ToolTurnOffB"));
    // Leaves the panel on its second page before closing it, otherwise the first page on reopening
    // would prove nothing.
    manager().ResetRestarB();
    EXPECT_FALSE(Shown("Reset1Group"));
    EXPECT_TRUE(Shown("ResetRestartGroup"));
    manager().ResetB();
    EXPECT_FALSE(Shown("ResetCan"));
    EXPECT_FALSE(Shown("ToolTurnOffB"));
    manager().ResetB();
    EXPECT_TRUE(Shown("Reset1Group"));
    EXPECT_FALSE(Shown("ResetRestartGroup"));
}

TEST_F(DuelBoard, ConfirmButtonsOnTheLayoutReset) {
    // Moves the total to 16000 and adds a row, so both checks after the reset see a real change.
    manager().InputP1Times2();
    Press("ResetBTool");
    Press("Yes");  // the first page's confirm button
    EXPECT_EQ(Manager::p1lp, 8000);
    EXPECT_EQ(Manager::logno, 0);
    EXPECT_FALSE(Shown("ResetCan"));
    EXPECT_FALSE(Shown("ToolTurnOffB"));
}

TEST_F(DuelBoard, EveryResetUsesOneRoundAndTheRebootGivesItBack) {
    // Past the first run, whose grant would set the count back to 10 at every start.
    Write(*store, key::First, 1);
    Write(*store, key::AD, 0);
    app->Restart();
    EXPECT_EQ(Read(*store, key::AD), -1) << "the start-up restart used one round";
    manager().Reset8000B();
    EXPECT_EQ(Read(*store, key::AD), -2);
    manager().ResetRestartAllB();
    EXPECT_EQ(Read(*store, key::AD), -3);
    EXPECT_EQ(AdCS::adq, -3);
    // The reboot gives one round back and the new screen's start-up restart uses one, so the count
    // ends where it was, at -3.
    manager().RebootB();
    app->Settle();
    EXPECT_EQ(Read(*store, key::AD), -3);
    EXPECT_EQ(AdCS::adq, -3);
}

TEST_F(DuelBoard, RoundCountSaturatesInsteadOfOverflowing) {
    // One below the smallest value would overflow, so the count has to stay. The reboot gives a
    // round back, which tests the other end with the largest value.
    Write(*store, key::AD, std::numeric_limits<std::int32_t>::min());
    manager().Reset8000B();
    EXPECT_EQ(Read(*store, key::AD), std::numeric_limits<std::int32_t>::min());
    AdCS::adq = std::numeric_limits<std::int32_t>::max();
    manager().RebootB();
    // Read without Settle, before the new screen's start-up takes a round of its own.
    EXPECT_EQ(Read(*store, key::AD), std::numeric_limits<std::int32_t>::max());
}

TEST_F(DuelBoard, RebootBuildsTheScreenAnewAndKeepsProcessWideValues) {
    Damage1("500");
    // Kept only to compare addresses. It must not be followed after the reboot, which replaces the
    // Manager.
    Manager* before = &manager();
    manager().RebootB();
    app->Settle();
    EXPECT_NE(&manager(), before);
    EXPECT_EQ(Manager::p1lp, 8000) << "the new screen's start-up runs the full restart";
    EXPECT_EQ(Manager::logno, 0);
    EXPECT_EQ(manager().p1lpcurrent, 0.0f);
}

// The keep-screen-on choice holds through every reset, the reboot and a
// restart of the app, whichever way it is set.
TEST_F(DuelBoard, KeepAwakeSurvivesEveryResetAndTheReboot) {
    // The steps run one after another on the same app, so each starts from what the one before
    // left behind.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"duel reset", [this] { manager().Reset8000B(); }},
        {"full restart", [this] { manager().ResetRestartAllB(); }},
        {"reboot",
         [this] {
             manager().RebootB();
             app->Settle();
         }},
        {"restart of the app", [this] { app->Restart(); }},
        {"a minute of frames", [this] { Tick(0.5f, 120); }},
    };
    // Set by the store before a start, then by the menu's switch.
    for (const bool by_menu : {false, true}) {
        for (const bool awake : {true, false, true}) {
            if (!by_menu) {
                // The stored value is inverted: 0 keeps the screen on and 1 lets it sleep.
                Write(*store, key::ScreenKeep, awake ? 0 : 1);
                app->Restart();
            } else if (screen.KeepAwake() != awake) {
                // The menu entry flips the choice, so it is pressed only when the present state
                // differs from the wanted one.
                scene().Find<MenuCS>()->MScreenKeepOnB();
            }
            ASSERT_EQ(screen.KeepAwake(), awake) << (by_menu ? "set by the menu" : "set by the store");
            for (const auto& [name, run] : steps) {
                run();
                EXPECT_EQ(screen.KeepAwake(), awake) << "after the " << name;
            }
        }
    }
}

TEST_F(DuelBoard, HideAndUnhide) {
    const int toolButtons = ShownToolButtons();
    ASSERT_GT(toolButtons, 0);
    Named("LogBTool")->SetActive(false);  // hidden for another reason before the hide
    manager().HideB();
    EXPECT_EQ(ShownToolButtons(), 0);
    EXPECT_TRUE(Shown("UnhideToolB"));
    EXPECT_EQ(manager().P1LPArea->Color(), Rgba8(70, 70, 255, 0));
    EXPECT_EQ(manager().P2LPArea->Color(), Rgba8(255, 70, 70, 0));
    manager().UnhideB();
    // The count was taken before LogBTool was switched off, so reaching it again shows that
    // UnhideB turns on the tagged buttons without remembering which were hidden earlier.
    EXPECT_EQ(ShownToolButtons(), toolButtons);
    EXPECT_TRUE(Shown("LogBTool"));
    EXPECT_FALSE(Shown("UnhideToolB"));
    EXPECT_EQ(manager().P1LPArea->Color(), Rgba8(70, 70, 255, 30));
    EXPECT_EQ(manager().P2LPArea->Color(), Rgba8(255, 70, 70, 30));

    // With this background the areas must stay at alpha 0 after UnhideB, where the case above
    // returned to 30.
    MenuCS::bgno = 3;
    manager().HideB();
    manager().UnhideB();
    EXPECT_EQ(manager().P1LPArea->Color().a, 0.0f) << "another background keeps the areas clear";
}

TEST_F(DuelBoard, MenuReplacesTheBoard) {
    manager().ResetB();
    manager().MenuB();
    EXPECT_FALSE(Shown("MainCan"));
    EXPECT_TRUE(Shown("MenuCan"));
    // ResetCan lies inside MainCan, so Shown would be false whatever its own state. ActiveSelf
    // proves that the panel itself was closed.
    EXPECT_FALSE(Named("ResetCan")->ActiveSelf());
    app->Press(scene().FindPath("MenuCan/Back"));
    EXPECT_TRUE(Shown("MainCan"));
    EXPECT_FALSE(Shown("MenuCan"));
}

TEST_F(DuelBoard, CoverGoesAfterOneSecondOrAtATap) {
    Object* cover = scene().Find<Cover>()->CoverC;
    EXPECT_TRUE(cover->ActiveInHierarchy());
    // Three frames make 0.75 s and the cover stays; the fourth reaches 1 s exactly, as quarters
    // add up without rounding.
    Tick(0.25f, 3);
    EXPECT_TRUE(cover->Exists());
    Tick(0.25f);
    EXPECT_FALSE(cover->Exists());

    app->Restart();
    cover = scene().Find<Cover>()->CoverC;
    app->Press(cover);
    EXPECT_FALSE(cover->Exists());
    Tick(1.5f);  // the delayed removal finds nothing left to remove
}

// Writes the stored choice before launching, so the app's own start-up picks it up.
class AutoHide : public AppTest {
protected:
    void LaunchWith(std::int32_t stored) {
        Write(*store, key::AutoHide, stored);
        Launch();
    }
    bool Hidden() { return Shown("UnhideToolB"); }
    // Runs `seconds` of quarter-second frames.
    void Run(float seconds) { Tick(0.25f, static_cast<int>(seconds * 4)); }
};

TEST_F(AutoHide, HidesAfterExactlyTheDelayAndAgainAfterThat) {
    LaunchWith(1);
    Run(9.75f);
    EXPECT_FALSE(Hidden());
    Run(0.25f);
    EXPECT_TRUE(Hidden());
    // Unhiding starts a full new delay: stored value 1 means 10 s, so 9.75 s stay visible and the
    // next quarter hides again.
    Press("UnhideToolB");
    Run(9.75f);
    EXPECT_FALSE(Hidden());
    Run(0.25f);
    EXPECT_TRUE(Hidden());
}

TEST_F(AutoHide, APressPostponesTheHide) {
    LaunchWith(1);
    Run(9);
    // Comes 9 s into a 10 s delay. Without a restart of the count the board would hide 1 s later,
    // inside the next run.
    Press("TurnBTool");
    Run(9.75f);
    EXPECT_FALSE(Hidden());
    Run(0.25f);
    EXPECT_TRUE(Hidden());
}

TEST_F(AutoHide, TheLogHoldsItOffForAQuarterOfAnHour) {
    LaunchWith(5);
    Press("LogBTool");
    // Stored value 5 normally means 60 s, so staying visible this long shows that the open log
    // replaces the delay with 900 s.
    Run(899);
    EXPECT_FALSE(Hidden());
    Run(1);
    EXPECT_TRUE(Hidden());
}

TEST_F(AutoHide, ClosingTheLogRestartsTheNormalDelay) {
    LaunchWith(2);
    Press("LogBTool");
    // Far longer than the 15 s that stored value 2 gives, so the log must be holding the hide off.
    // Closing it then starts those 15 s from the beginning.
    Run(100);
    Press("LogBTool");
    Run(14.75f);
    EXPECT_FALSE(Hidden());
    Run(0.25f);
    EXPECT_TRUE(Hidden());
}

TEST_F(AutoHide, StandsStillWhileOff) {
    LaunchWith(0);
    // A count already below zero would be due for a hide; with the feature off it is neither acted
    // on nor counted further.
    AutoHideCS::hideq = -3;
    Run(120);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(AutoHideCS::hideq, -3.0f);
    EXPECT_FALSE(Shown("HideCount"));
}

TEST(AutoHideDelay, ByStoredValue) {
    // Only 1 to 5 choose a delay of their own. The off value 0 and values outside the range, such
    // as 6 and -1, give 20 s.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 20}, {1, 10}, {2, 15}, {3, 30},
                                                           {4, 45}, {5, 60}, {6, 20}, {-1, 20}};
    for (auto [stored, seconds] : cases) EXPECT_EQ(AutoHideCS::DelayFor(stored), seconds) << stored;
}

}  // namespace
}  // namespace duelboard::testing
