// The match clock's warnings: cues and colour at 05:00, 01:00 and time over.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Runs the match clock past its thresholds and compares how often the two cues have played, what
// the clock shows and what colour it has. A test starts a match through StartMatch, brings the
// clock to a chosen second with RunTo, then reads Warns, Overs and Colour. The play counts run on
// across resets within a test, so later checks use a running total or a count taken beforehand.
// StartMatch expects a reset clock, because the start call also pauses a running one.
class TimerWarn : public AppTest {
protected:
    void SetUp() override { Launch(); }
    void StartMatch() {
        manager().TimerMatchB();
        manager().TimerStartB();
    }
    // Runs the clock in frames of `step` until it holds `until` seconds.
    void RunTo(float until, float step = 0.25f) {
        while (manager().timermatchtimer - step > until) Tick(step);
        // The last frame covers the remainder, at most one step, so the clock lands on the target.
        // The target must not lie above the clock's present value, or this frame would have a
        // negative length.
        Tick(manager().timermatchtimer - until);
    }
    int Warns() { return manager().AudioTimerWarn->Plays(); }
    int Overs() { return manager().AudioTimerOver->Plays(); }
    Rgba Colour() { return manager().TimerMatch1BText->Color(); }
};

TEST_F(TimerWarn, EachWarningSoundsOnceWhenTheClockFirstShowsIt) {
    const Rgba plain = Colour();
    StartMatch();
    // The display drops fractions: 301.05 seconds read 05:01 and, a tenth later, 300.95 read
    // 05:00, so the frame that changes the text is also the one that must sound the cue.
    RunTo(301.05f);
    EXPECT_EQ(Text("TimerMatch1BText"), "05:01");
    EXPECT_EQ(Warns(), 0);
    EXPECT_EQ(Colour(), plain);
    Tick(0.1f);
    EXPECT_EQ(Text("TimerMatch1BText"), "05:00");
    EXPECT_EQ(Warns(), 1);
    const Rgba fiveMinutes = Colour();
    EXPECT_NE(fiveMinutes, plain);
    EXPECT_EQ(manager().TimerMatch2BText->Color(), fiveMinutes) << "both sides change";
    RunTo(61.05f);
    EXPECT_EQ(Warns(), 1) << "no repeat while the clock runs on";
    Tick(0.1f);
    EXPECT_EQ(Text("TimerMatch1BText"), "01:00");
    EXPECT_EQ(Warns(), 2);
    EXPECT_NE(Colour(), fiveMinutes);
    RunTo(0.05f);
    EXPECT_EQ(Overs(), 0);
    Tick(0.1f);
    EXPECT_EQ(Text("TimerMatch1BText"), "Time's Over");
    EXPECT_EQ(Overs(), 1);
    Tick(1.0f, 30);
    EXPECT_EQ(Warns(), 2);
    EXPECT_EQ(Overs(), 1) << "the clock runs on below zero without a further cue";
}

TEST_F(TimerWarn, ALongFrameSoundsTheMostUrgentWarningPassedOnce) {
    struct Case {
        float from, to;
        int warns, overs;
    } cases[] = {
        {320, 30, 1, 0},   // past 05:00 and 01:00
        {320, 200, 1, 0},  // past 05:00 only
        {400, -20, 0, 1},  // past everything
        {100, 70, 0, 0},   // between two warnings
    };
    for (const Case& c : cases) {
        manager().TimerResetB();
        StartMatch();
        RunTo(c.from, 50.0f);
        // The run down to 100 already passes 05:00 and sounds its cue, so the counts are taken
        // here and the long frame is measured alone.
        const int warns = Warns(), overs = Overs();
        Tick(c.from - c.to);
        EXPECT_EQ(Warns() - warns, c.warns) << c.from << " to " << c.to;
        EXPECT_EQ(Overs() - overs, c.overs) << c.from << " to " << c.to;
        Tick(0.5f, 4);
        EXPECT_EQ(Warns() - warns, c.warns) << "nothing passed again after " << c.to;
        EXPECT_EQ(Overs() - overs, c.overs);
    }
}

TEST_F(TimerWarn, ASetBackClockWarnsAgainAndShowsItsOwnColour) {
    const Rgba plain = Colour();
    StartMatch();
    RunTo(200);
    ASSERT_EQ(Warns(), 1);
    manager().TimerStartB();  // pause
    manager().TimerResetB();
    EXPECT_EQ(Colour(), plain);
    StartMatch();
    RunTo(300);
    EXPECT_EQ(Warns(), 2);
}

TEST_F(TimerWarn, TheSwitchAndTheMatchSoundGroupSilenceThem) {
    const Rgba plain = Colour();
    scene().Find<MenuCS>()->MWarnB();
    // A stored 1 means the warnings are off, and MWarnSImage shows in that state; the second press
    // below stores 0 again.
    EXPECT_EQ(Read(*store, key::TimerWarn), 1);
    EXPECT_TRUE(Named("MWarnSImage")->ActiveSelf());
    StartMatch();
    RunTo(-1, 10.0f);
    EXPECT_EQ(Warns() + Overs(), 0);
    EXPECT_EQ(Colour(), plain) << "warnings off: the clock keeps its colour";

    scene().Find<MenuCS>()->MWarnB();
    EXPECT_EQ(Read(*store, key::TimerWarn), 0);
    scene().Find<MenuCS>()->MSEB(5);  // the match sounds off
    manager().TimerStartB();
    manager().TimerResetB();
    StartMatch();
    RunTo(-1, 10.0f);
    EXPECT_EQ(Warns() + Overs(), 0) << "the cues sit in the match sound group";
    EXPECT_NE(Colour(), plain) << "the colour still warns";
}

TEST_F(TimerWarn, TheStoredSwitchIsShownAfterARestart) {
    scene().Find<MenuCS>()->MWarnB();
    app->Restart();
    EXPECT_TRUE(Named("MWarnSImage")->ActiveSelf());
    StartMatch();
    // Running to 200 passes 05:00, where a cue would count if the stored 1 had not been read back.
    RunTo(200, 10.0f);
    EXPECT_EQ(Warns(), 0);
}

}  // namespace
}  // namespace duelboard::testing
