// Resume: the duel kept in the store through a restart of the app, offered
// at the next start and put back in one tap.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app_fixture.h"
#include "model/duel_record.h"
#include "tools/counter.h"

namespace duelboard::testing {
namespace {

// Drives the app through its Manager and Counter as button presses would, then restarts it over
// the same store. Tests compare what the board and the values were before the restart with what
// they are after it.
class Resume : public AppTest {
protected:
    void SetUp() override {
        Launch();
        Tick(1.5f);
    }
    // Looked up again at each call, so a test need not hold a reference across a restart. Find's
    // result is used unchecked: the scene must contain a Counter.
    Counter& counter() { return *scene().Find<Counter>(); }
    bool Offered() { return Named("ResumeBTool")->ActiveInHierarchy(); }
    // Adds the amount to player 1 and runs one short frame, because tests look at the stored
    // record and the offer right after it.
    void Change(int amount) {
        Label caption = Caption(IntText(amount));
        manager().InputP1PlusNumber(&caption);
        Tick(0.02f);
    }

    // A duel a new user would play: a long log, marks 2-1, turn 3 in its
    // battle phase, running timers, counters in two banks and calculators.
    void PlayADuel() {
        // Nine rounds take player 1 from 8000 to 1700 and player 2 to 14300. Doubling and halving
        // give 28600 and 850, the undo brings 1700 back, and the 50 typed below leaves 1650 in row
        // 22. The checks after the restart rely on this order of changes.
        for (int i = 0; i < 9; ++i) {
            Label damage = Caption("-700");
            manager().InputP1MinusNumber(&damage);
            Label gain = Caption("+700");
            manager().InputP2PlusNumber(&gain);
        }
        manager().InputP2Times2();
        manager().InputP1Divide2();
        manager().UndoB();  // 21 rows, the last an undo
        Label typed = Caption("50");
        manager().SwitchmaintoP1cal();
        manager().InputP1Number(&typed);
        manager().InputP1Minus();
        for (int i = 0; i < 2; ++i) manager().MatchP1Add();
        manager().MatchP2Add();
        manager().TurnAdd();
        manager().TurnAdd();
        manager().TurnAdd();
        manager().TurnAdd();
        manager().PhaseB();
        manager().PhaseAdd();
        manager().PhaseAdd();
        manager().PhaseAdd();
        manager().TimerMatchB();
        manager().TimerAccumB();
        manager().TimerTurnB();
        manager().TimerStartB();
        // Runs 9.25 seconds so that the started clocks have moved off their first values before
        // they are compared.
        Tick(0.25f, 37);
        counter().Counter1PB();
        counter().Counter1SwitchB();
        counter().Counter1PB();
        counter().Counter1PB();
        counter().Counter2SwitchB();
        counter().Counter2PB();
        Manager::cal1int = 1234;
        manager().Cal1update();
        Manager::cal2int = -56;
        manager().Cal2update();
        Tick(0.02f);
    }

    // What the board shows: every object's shown flag and every label's
    // text, by path, with the log rows among them.
    std::map<std::string, std::string> Board() {
        std::map<std::string, std::string> out;
        scene().ForEachObject([&](Object* o) {
            const std::string path = o->Path();
            // rfind with position 0 is a prefix test; objects outside these three roots are left
            // out.
            if (path.rfind("MainCan", 0) != 0 && path.rfind("P1Cal", 0) != 0 && path.rfind("P2Cal", 0) != 0) return;
            // Takes the object's own flag, not whether its parents are shown, so a difference
            // inside a closed panel still counts. If two objects share a path, the one visited
            // last replaces the other.
            out[path] = o->ActiveSelf() ? "shown" : "hidden";
            if (o->GetLabel() != nullptr) out[path] += " " + o->GetLabel()->Text();
            if (o->GetImage() != nullptr) {
                const Rgba c = o->GetImage()->Color();
                out[path] += " " + std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b);
            }
        });
        return out;
    }
    struct Values {
        std::int32_t p1, p2, cal1, cal2, logno, turn, phase, marks1, marks2;
        float timers[7];
        std::array<std::int32_t, Counter::kCounts> counts;
        // Timers are compared without tolerance, since a resumed clock must hold the very same
        // float. std::equal is needed because == on two plain arrays would compare their
        // addresses.
        bool operator==(const Values& o) const {
            return p1 == o.p1 && p2 == o.p2 && cal1 == o.cal1 && cal2 == o.cal2 && logno == o.logno && turn == o.turn &&
                   phase == o.phase && marks1 == o.marks1 && marks2 == o.marks2 &&
                   std::equal(std::begin(timers), std::end(timers), std::begin(o.timers)) && counts == o.counts;
        }
    };
    Values Now() {
        // The values are matched to the fields by position. Keep this order in step with Values:
        // timers[0] must stay the match clock, which a test reads by index.
        Manager& m = manager();
        return {Manager::p1lp,
                Manager::p2lp,
                Manager::cal1int,
                Manager::cal2int,
                Manager::logno,
                m.TurnQty,
                m.PhaseQty,
                m.MatchP1Qty,
                m.MatchP2Qty,
                {m.timermatchtimer, m.timer1accumtimer, m.timer2accumtimer, m.timer1turntimer, m.timer2turntimer,
                 m.timer1turnMaxtimer, m.timer2turnMaxtimer},
                counter().counterqty};
    }
};

TEST_F(Resume, PutsBackEveryPartOfTheDuelExactlyWithTheTimersPaused) {
    PlayADuel();
    ASSERT_EQ(LogRows(), 22u);
    // The clocks must be running here, or the later check that they are paused would prove
    // nothing.
    ASSERT_TRUE(manager().Timerbool);
    const Values before = Now();
    std::map<std::string, std::string> board = Board();

    app->Restart();
    Tick(1.5f);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(Manager::p1lp, 8000) << "the board starts as it always does";
    EXPECT_EQ(Named("LogParent")->Children().size(), 0u);

    Press("ResumeBTool");
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(Now() == before);
    EXPECT_FALSE(manager().Timerbool || manager().TimerMatchbool || manager().Timer1Accumbool ||
                 manager().Timer2Accumbool || manager().Timer1Turnbool || manager().Timer2Turnbool)
        << "nobody loses time to the restart";
    // The board reads as it did, but with its timers as a pause leaves them.
    board["MainCan/TimerCan/TimerStartGroup/TimerStartBText"] = "shown Play";
    // Swaps only the leading "hidden" for "shown" and keeps any text or colour that follows. It
    // relies on the group being hidden while the timers ran.
    board["MainCan/TimerCan/TimerResetGroup"].replace(0, 6, "shown");
    // Copying the present state into the expected board takes this entry out of the comparison, as
    // it does for the two life displays below.
    board["MainCan/ResumeBTool"] = Board()["MainCan/ResumeBTool"];
    board["MainCan/P1LPArea/P1LP"] = Board()["MainCan/P1LPArea/P1LP"];  // still counting
    board["MainCan/P2LPArea/P2LP"] = Board()["MainCan/P2LPArea/P2LP"];
    std::map<std::string, std::string> now = Board();
    for (const auto& [path, state] : board) EXPECT_EQ(now[path], state) << path;
    // The loop above covers only paths known before the restart; equal sizes rule out extra
    // objects. A path that went missing is added empty by now[path], but has then already failed.
    EXPECT_EQ(now.size(), board.size());

    Tick(2.0f);
    EXPECT_EQ(Text("P1LP"), IntText(before.p1)) << "the displays count to the kept totals";
    // The first undo takes back the 50 and the second the doubling, from 28600 to 14300, so the
    // undo steps must have been kept along with the totals.
    manager().UndoB();
    manager().UndoB();
    EXPECT_EQ(Manager::p1lp, before.p1 + 50) << "undo reaches back before the restart";
    EXPECT_EQ(Manager::p2lp, 8000 + 9 * 700);
    manager().TimerStartB();
    Tick(1.0f);
    EXPECT_LT(manager().timermatchtimer, before.timers[0]) << "the timers go on from where they were";
}

TEST_F(Resume, TheOfferLastsUntilTheNewDuelChanges) {
    Change(500);
    app->Restart();
    Tick(0.5f);
    app->Restart();  // the full restart every start runs is no reset
    Tick(0.5f);
    EXPECT_TRUE(Offered());
    manager().MatchB();  // opening a panel changes nothing of the duel
    Tick(0.02f);
    EXPECT_TRUE(Offered());
    Change(100);
    EXPECT_FALSE(Offered());
    // Called directly because the button is hidden by now. Had the old duel survived, player 1
    // would go to 8500.
    manager().ResumeB();
    EXPECT_EQ(Manager::p1lp, 8100) << "the kept duel is gone with the offer";
    app->Restart();
    manager().ResumeB();
    EXPECT_EQ(Manager::p1lp, 8100) << "the new duel is the one kept now";
}

TEST_F(Resume, NothingIsOfferedAfterAResetByAPlayer) {
    const std::function<void()> resets[] = {
        [&] { manager().Reset8000B(); },
        [&] { manager().ResetRestartAllB(); },
        [&] {
            manager().RebootB();
            app->Settle();
        },
    };
    // All three resets run on the same app and store, one after another, so each starts from what
    // the last one left.
    for (const auto& reset : resets) {
        Change(300);
        // The mark stays on the board after such a reset, and must not by itself bring a record
        // back.
        manager().MatchP2Add();  // survives a duel reset
        Tick(0.02f);
        reset();
        Tick(0.5f);
        app->Restart();
        Tick(0.5f);
        EXPECT_FALSE(Offered());
        EXPECT_EQ(store->GetRecord(kDuelRecordName), "");
    }
}

// Every write waits for the disk: a running clock alone is written every few
// seconds, anything else at once, with the clock as it stands.
TEST_F(Resume, ARunningClockAloneIsWrittenEveryFewSecondsAndAnyOtherChangeAtOnce) {
    manager().TimerMatchB();
    manager().TimerStartB();
    Tick(0.02f);
    // Reads the clock from the stored record, not from the running app. The check inside is an
    // EXPECT because an ASSERT returns without a value, which a lambda returning a float cannot
    // do.
    auto keptClock = [&] {
        DuelRecord d;
        EXPECT_TRUE(ReadDuelRecord(store->GetRecord(kDuelRecordName), &d));
        return d.timers[0];
    };
    const float started = keptClock();
    Tick(1.0f, 4);
    EXPECT_EQ(keptClock(), started) << "four seconds of a clock alone: not yet";
    Tick(1.0f, 2);
    // Six seconds have now run in one-second frames. The bound accepts a write at the fifth or the
    // sixth, and the next check allows the kept countdown to lag behind the live one but not to be
    // ahead of it.
    EXPECT_LT(keptClock(), started - 4.5f);
    EXPECT_GE(keptClock(), manager().timermatchtimer);
    Change(100);
    EXPECT_EQ(keptClock(), manager().timermatchtimer) << "another change takes the clock along";
    DuelRecord d;
    ASSERT_TRUE(ReadDuelRecord(store->GetRecord(kDuelRecordName), &d));
    EXPECT_EQ(d.p1lp, 8100);
}

TEST_F(Resume, ADamagedOrForeignRecordIsSetAsideAndNeverOffered) {
    Change(250);
    const std::string good = store->GetRecord(kDuelRecordName);
    ASSERT_FALSE(good.empty());
    std::string wrongLife = good;
    // Nine is the length of "life", the tab and "8250", the total after adding 250. The new value
    // is one above the highest total, 999999.
    wrongLife.replace(wrongLife.find("life\t8250"), 9, "life\t1000000");
    // Each text spoils the good record in one way, except the last, which is no record at all.
    // That one needs its length of 10 given, since it begins with a zero byte and would otherwise
    // be read as empty.
    const std::string cases[] = {
        good.substr(0, good.size() / 2),                    // cut short
        "duelboard duel 3" + good.substr(good.find('\n')),  // another version
        wrongLife,                                          // a value out of range
        good.substr(0, good.rfind("end")),                  // no end line
        good + "row\t1\n",                                  // lines after the end
        std::string("\x00\xff garbage", 10),
    };
    for (const std::string& record : cases) {
        store->SetRecord(kDuelRecordName, record);
        app->Restart();
        EXPECT_FALSE(Offered());
        EXPECT_EQ(Manager::p1lp, 8000);
        EXPECT_EQ(store->GetRecord(kDuelSetAsideName), record) << "kept aside, not deleted";
        // With the name emptied, the next start does not meet the same bad record again.
        EXPECT_EQ(store->GetRecord(kDuelRecordName), "");
    }
}

TEST(DuelRecord, ReadsBackWhatItWroteToTheLastBit) {
    DuelRecord d;
    d.p1lp = 950;
    d.p2lp = 13900;
    d.logno = 1;
    // Tabs part the fields and newlines part the lines of a record, so both, and the backslash,
    // must be escaped to survive inside a text.
    d.rows.push_back({"1", "950", "tab\there", "13900", "line\nbreak \\ slash"});
    // The literal is split because a hex escape takes in every hex digit after it: the 2 would
    // become part of \x97.
    d.undo.push_back({2, 8000, 12000,
                      "(\xC3\x97"
                      "2)6950"});
    // These values catch a writer with too few digits: 1e-38f is below the smallest normal float
    // and would turn to 0 at six decimals.
    d.timers = {2400.1f, 0.1f, -3.25e-5f, 181, 1e-38f, 181, 211};
    d.timerTexts = {"Time's Over", "00:00", "12:34", "03:00", ""};
    d.counts[83] = -7;
    d.bank2 = 5;
    DuelRecord back;
    ASSERT_TRUE(ReadDuelRecord(WriteDuelRecord(d), &back));
    // Equal texts alone would not notice a field that the writer leaves out both times, so the
    // lines below also check fields against what was put in.
    EXPECT_EQ(WriteDuelRecord(back), WriteDuelRecord(d));
    EXPECT_EQ(back.rows[0].p1in, "tab\there");
    EXPECT_EQ(back.rows[0].p2in, "line\nbreak \\ slash");
    EXPECT_EQ(back.timers, d.timers);
    EXPECT_EQ(back.counts[83], -7);
}

}  // namespace
}  // namespace duelboard::testing
