// The keyboard's focus on the real main screen: Tab walks the controls in
// reading order and round, Shift+Tab back; Enter or Space presses the
// control in focus; Enter stays the damage key while a pad is open; Escape
// closes what is open.
#include <gtest/gtest.h>

#include <vector>

#include "accessibility/key_focus.h"
#include "accessibility/reading_order.h"
#include "app_fixture.h"
#include "hosts/common/key_commands.h"

namespace duelboard::testing {
namespace {

class KeyFocusTest : public AppTest {
protected:
    void SetUp() override {
        Launch();
        ASSERT_TRUE(app->Press(scene().FindPath("FirstPan/Card/OK")));
        Tick(2);
    }
    // Tab until the focus is on `o`; false when it never gets there.
    bool TabTo(const Object* o) {
        for (int i = 0; i < 100; ++i) {
            if (!MoveFocus(*app, true)) return false;
            if (scene().Focus() == o) return true;
        }
        return false;
    }
};

TEST_F(KeyFocusTest, TabFollowsTheReadingOrderRoundAndBack) {
    const std::vector<Object*> order = FocusOrder(ReadingOrder(scene()));
    ASSERT_GT(order.size(), 10u);
    EXPECT_EQ(scene().Focus(), nullptr);
    std::vector<Object*> walked;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(MoveFocus(*app, true));
        walked.push_back(scene().Focus());
    }
    EXPECT_EQ(walked, order);
    ASSERT_TRUE(MoveFocus(*app, true));
    EXPECT_EQ(scene().Focus(), order.front()) << "round from the last to the first";
    ASSERT_TRUE(MoveFocus(*app, false));
    EXPECT_EQ(scene().Focus(), order.back());
    ASSERT_TRUE(MoveFocus(*app, false));
    EXPECT_EQ(scene().Focus(), order[order.size() - 2]);
}

TEST_F(KeyFocusTest, EnterAndSpacePressTheFocusAndEscapeCloses) {
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Space");
        ASSERT_TRUE(TabTo(Named("MenuBTool")));
        ASSERT_TRUE(PressFocus(*app, enter));
        EXPECT_TRUE(Shown("MenuCan"));
        // The menu covers the key in focus: it is let go of.
        EXPECT_EQ(FocusedControl(*app), nullptr);
        ASSERT_TRUE(RunKeyCommand(*app, KeyCommand::Back));
        EXPECT_FALSE(Shown("MenuCan"));
    }
}

TEST_F(KeyFocusTest, EnterStaysTheDamageKeyWhileAPadIsOpen) {
    Press("P1LPArea");
    Object* seven = scene().FindPath("P1Cal/P1BNumber/Key7");
    ASSERT_TRUE(TabTo(seven));
    ASSERT_TRUE(RunKeyCommand(*app, KeyCommand::Digit, 5));
    EXPECT_FALSE(PressFocus(*app, true)) << "Enter is not the focused key's";
    ASSERT_TRUE(RunKeyCommand(*app, KeyCommand::Damage));
    EXPECT_EQ(Text("P1CLP"), "7995");
    // Space presses the key in focus.
    Press("P1LPArea");
    ASSERT_TRUE(TabTo(seven));
    ASSERT_TRUE(PressFocus(*app, false));
    EXPECT_EQ(Text("P1FormulaText"), "7");
}

}  // namespace
}  // namespace duelboard::testing
