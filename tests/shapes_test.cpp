// Screen shapes: the layout's "shapes" section and the placements objects
// take per shape, checked as strictly as the rest of the layout; the shape
// the screen's size picks; and a change of shape in the middle of a duel,
// which re-places objects and keeps every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "automation/commands.h"
#include "duel/manager.h"
#include "model/duel.h"
#include "platform/screen_box.h"

namespace duelboard {

// How a failed check shows a box; beside Box, where the test's messages find it.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

namespace testing {
namespace {

// Two shapes split at square; "Side" stands apart when the screen is tall.
const std::string kShaped = R"({
  "screen": "Shaped", "size": [400, 300],
  "shapes": {"flat": {"from": 1, "size": [400, 300]}, "tall": {"below": 1, "size": [300, 400]}},
  "objects": [
    {"path": "Back", "rect": {"anchors": [0, 0, 1, 1]}},
    {"path": "Side", "rect": {"pos": [-120, 0], "size": [100, 60]},
     "shapes": {"tall": {"rect": {"anchors": [0.5, 0], "pos": [0, 50]}, "angle": 90}}},
    {"path": "Keys"},
    {"path": "Keys/Key{i}", "each": [{}, {}], "grid": {"columns": 2, "step": [60, 0]},
     "rect": {"pos": [0, 0], "size": [50, 50]}, "shapes": {"tall": {"rect": {"pos": [10, 100]}}}}
  ]
})";

std::unique_ptr<Layout> ParseShaped(const std::string& text, std::string* error) {
    return Layout::Parse(text, "shaped.json", error);
}

TEST(ShapeErrors, NameTheFileTheWhereAndTheProblem) {
    struct Case {
        std::string from, to, mentions;
    } cases[] = {
        {R"("below": 1, "size": [300, 400])", R"("below": 0.8, "size": [300, 400])",
         "shapes: no shape holds the aspects from 0.8 up to 1"},
        {R"("from": 1, "size")", R"("from": 0.5, "size")", "shapes: tall and flat both hold the aspect 0.5"},
        {R"("below": 1, "size": [300, 400])", R"("size": [300, 400])", "shapes: tall and flat both hold the aspect 1"},
        {R"("tall": {"below": 1,)", R"("tall": {"from": 0.2, "below": 1,)", "no shape holds the aspects below 0.2"},
        {R"("flat": {"from": 1,)", R"("flat": {"from": 1, "below": 3,)", "no shape holds the aspects from 3 on"},
        {R"("size": [300, 400])", R"("size": [0, 400])", "shapes: tall: size: a shape needs the least area"},
        {R"("from": 1, "size")", R"("from": -1, "size")", "shapes: flat: from:"},
        {R"("below": 1, "size")", R"("below": 1, "tilt": 3, "size")", "shapes: tall: unknown key \"tilt\""},
        {R"("shapes": {"flat")", R"("shapes": [], "x": {"flat")", "unknown key"},
        {R"("tall": {"rect": {"anchors")", R"("tal": {"rect": {"anchors")",
         "Side: shapes: \"tal\" is no shape of this layout (tall, flat)"},
        {R"("angle": 90})", R"("angle": 90, "label": {}})", "Side: shapes: tall: unknown key \"label\""},
        {R"("angle": 90})", R"("angle": "up"})", "Side: shapes: tall: angle: expected a number"},
        {R"({"anchors": [0.5, 0], "pos": [0, 50]})", R"({"anchors": [0.5, 0], "offsets": [1, 2]})",
         "Side: shapes: tall: rect: offsets are [minx, miny, maxx, maxy]"},
        {R"({"anchors": [0.5, 0], "pos": [0, 50]})", R"({"anchors": [0.5, 0], "pos": [0, 5e10]})",
         "Side: shapes: tall: rect: pos: number out of range"},
        {R"("shapes": {"tall": {"rect": {"anchors")", R"("shapes": {"tall": 3, "x": {"rect": {"anchors")",
         "Side: shapes: tall: expected an object"},
    };
    for (const Case& c : cases) {
        std::string text = kShaped;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_EQ(ParseShaped(text, &error), nullptr) << c.to;
        EXPECT_EQ(error.rfind("shaped.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "error: " << error << "\nwanted: " << c.mentions;
    }
    // A layout without shapes has none to name.
    std::string error;
    EXPECT_EQ(
        ParseShaped(R"({"screen": "S", "size": [4, 3], "objects": [{"path": "A", "shapes": {"tall": {}}}]})", &error),
        nullptr);
    EXPECT_NE(error.find("A: shapes: \"tall\" is no shape of this layout (it declares none)"), std::string::npos)
        << error;
    EXPECT_EQ(ParseShaped(R"({"screen": "S", "size": [4, 3], "templates": [{"path": "T", "shapes": {}}]})", &error),
              nullptr);
    EXPECT_NE(error.find("T: shapes: placements per shape belong on screen objects"), std::string::npos) << error;
}

TEST(Shapes, TheScreensAspectPicksTheShapeAndTheRootFillsTheScreen) {
    std::string error;
    const auto layout = ParseShaped(kShaped, &error);
    ASSERT_TRUE(layout) << error;
    HeadlessScreen screen(800, 300);
    Random random(1);
    auto store = MakeMemoryStore();
    Services services{store.get(), &screen, &random, nullptr};
    const ClassRegistry none;
    auto scene = layout->Build(services, none, &error);
    ASSERT_TRUE(scene) << error;
    Object* back = scene->FindPath("Back");
    Object* side = scene->FindPath("Side");
    Object* key1 = scene->FindPath("Keys/Key1");
    const struct {
        int w, h;
        const char* shape;
        Vec2 rootUnits;
        Vec2 side;  // its pivot in pixels, y upward
    } cases[] = {
        {800, 300, "flat", {800, 300}, {280, 150}},  // wider than the least area: it grows wide
        {400, 400, "flat", {400, 400}, {80, 200}},   // square is flat, grown tall
        {300, 600, "tall", {300, 600}, {150, 50}},   // tall: its own place, at the foot
        {150, 200, "tall", {300, 400}, {75, 25}},    // half the scale
    };
    for (const auto& c : cases) {
        screen.Resize(c.w, c.h);
        scene->FitScreen();
        EXPECT_EQ(scene->ShapeName(), c.shape) << c.w << "x" << c.h;
        EXPECT_EQ(scene->RootSize(), c.rootUnits) << c.w << "x" << c.h;
        // No bars: the back spans the screen edge to edge.
        EXPECT_EQ(back->RectSize(), c.rootUnits);
        EXPECT_NEAR(side->Position().x, c.side.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(side->Position().y, c.side.y, 0.01f) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(side->Angle(), 90);
    // A grid item's own place per shape steps with the item.
    EXPECT_FLOAT_EQ(key1->LocalPosition().x, 70);
    EXPECT_FLOAT_EQ(key1->LocalPosition().y, 100);

    // What a behaviour changed on top of a shape's placement stays on top of
    // the next one: a move, a turn, a zoom.
    side->SetLocalPosition(side->LocalPosition() + Vec2{5, 7});
    side->Rotate(180);
    side->SetScale({2, 2, 1});
    screen.Resize(800, 300);
    scene->FitScreen();
    EXPECT_EQ(side->LocalPosition(), (Vec2{-115, 7}));
    EXPECT_FLOAT_EQ(side->Angle(), 180);
    EXPECT_EQ(side->Scale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(key1->LocalPosition().x, 60);
    // The same size again is no change.
    const auto changes = scene->ChangeCount();
    EXPECT_FALSE(scene->FitScreen());
    EXPECT_EQ(scene->ChangeCount(), changes);
}

class TurningThePhone : public AppTest {
protected:
    void SetUp() override { Launch(); }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(runner->RunLine(line, out, &error)) << line << ": " << error;
        std::string answer = out.str();
        if (!answer.empty() && answer.back() == '\n') answer.pop_back();
        return answer;
    }
    std::unique_ptr<CommandRunner> runner;
};

TEST_F(TurningThePhone, EachSizeHasItsShapeAndAResizeKeepsTheDuelThePadAndTheClock) {
    runner = std::make_unique<CommandRunner>(*app);
    EXPECT_EQ(Run("shape"), "standard");
    // A duel under way: a change in the log, the match clock running, and
    // player 1's pad open with an amount typed.
    manager().SwitchmaintoP1cal();
    for (const char* digit : {"Key1", "Key0", "Key0"}) manager().InputP1Number(Named(digit)->GetLabel());
    manager().InputP1Minus();
    Press("TimerBTool");
    Press("MatchKind");
    Press("TimerStartGroup");
    Tick(1.0f);
    manager().SwitchmaintoP1cal();
    manager().InputP1Number(Named("Key5")->GetLabel());
    const std::string typed = Text("P1FormulaText");
    const std::int64_t clock = CurrentDuel().clocks.match;

    const struct {
        const char* size;
        const char* shape;
    } turns[] = {{"844 390", "wide"},
                 {"390 844", "upright"},
                 {"1180 820", "standard"},
                 {"915 412", "wide"},
                 {"1920 1080", "standard"}};
    for (const auto& t : turns) {
        Run(std::string("resize ") + t.size);
        EXPECT_EQ(Run("shape"), t.shape) << t.size;
        EXPECT_EQ(Text("P1LP"), "7900") << t.size;
        EXPECT_TRUE(Shown("P1Cal")) << t.size << ": the pad stays open";
        EXPECT_EQ(Text("P1FormulaText"), typed) << t.size;
        EXPECT_EQ(Text("TimerStartBText"), "Pause") << t.size << ": the clock runs on";
        Tick(0.5f);
    }
    EXPECT_EQ(CurrentDuel().clocks.match, clock - 2500);
    // Upright, player 2's half lies above player 1's, the toolbar between.
    Run("resize 390 844");
    const float p1 = Named("P1LPArea")->Position().y, p2 = Named("P2LPArea")->Position().y;
    const float bar = Named("LogBTool")->Position().y;
    EXPECT_LT(p1, bar);
    EXPECT_LT(bar, p2);
    // A bad size is refused with the reason.
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(runner->RunLine("resize 0 844", out, &error));
    EXPECT_NE(error.find("W is a whole number of pixels from 1 to 100000"), std::string::npos) << error;
}

// Touching edges is no cover; half a pixel is slack for rounding.
bool Covers(const Box& a, const Box& b) {
    return a.left < b.right - 0.5f && b.left < a.right - 0.5f && a.bottom < b.top - 0.5f && b.bottom < a.top - 0.5f;
}

bool Same(const Box& a, const Box& b) {
    return std::abs(a.left - b.left) < 0.5f && std::abs(a.bottom - b.bottom) < 0.5f &&
           std::abs(a.right - b.right) < 0.5f && std::abs(a.top - b.top) < 0.5f;
}

bool Within(const Object* o, const Object* root) {
    for (; o != nullptr; o = o->Parent()) {
        if (o == root) return true;
    }
    return false;
}

// What a player must see while a tool is open: the totals, whose turn it is
// and the way back from a mistake.
const char* const kNeverCovered[] = {"P1LP", "P2LP", "TurnIconB", "UndoBTool"};
// What moves out from under an open panel.
const char* const kMoving[] = {"P1LP", "P2LP", "TurnIconB"};

// Each tool, the handler that opens it, the one that closes it and the
// panel it shows.
const struct ToolPanel {
    const char* name;
    void (Manager::*open)();
    void (Manager::*close)();
    const char* panel;
} kToolPanels[] = {
    {"Cal1B", &Manager::Cal1B, &Manager::Cal1B, "Cal1Can"},
    {"Cal2B", &Manager::Cal2B, &Manager::Cal2B, "Cal2Can"},
    {"Counter1B", &Manager::Counter1B, &Manager::Counter1B, "Counter1Can"},
    {"Counter2B", &Manager::Counter2B, &Manager::Counter2B, "Counter2Can"},
    {"TimerB", &Manager::TimerB, &Manager::TimerB, "TimerCan"},
    {"TurnB", &Manager::TurnB, &Manager::TurnB, "TurnCan"},
    {"MatchB", &Manager::MatchB, &Manager::MatchB, "MatchCan"},
    {"LogB", &Manager::LogB, &Manager::LogB, "LogCan"},
    {"ResetB", &Manager::ResetB, &Manager::ResetB, "ResetCan"},
    {"CoinB", &Manager::CoinB, &Manager::SwitchCointomain, "CoinCan"},
    {"DiceB", &Manager::DiceB, &Manager::SwitchDicetomain, "DiceCan"},
};

const ToolPanel& Tool(const std::string& name) {
    for (const ToolPanel& t : kToolPanels) {
        if (name == t.name) return t;
    }
    ADD_FAILURE() << "no tool " << name;
    return kToolPanels[0];
}

// Every panel on its own, and the tools whose panels stay open together,
// opened in this order: the calculators side by side, the counters side by
// side, a player's calculator beside the other player's counters. Opening
// a player's calculator closes that player's counters, and the counters
// close both calculators.
const std::vector<std::vector<std::string>> kOpenAtOnce = {
    {"Cal1B"},
    {"Cal2B"},
    {"Counter1B"},
    {"Counter2B"},
    {"TimerB"},
    {"TurnB"},
    {"MatchB"},
    {"LogB"},
    {"ResetB"},
    {"CoinB"},
    {"DiceB"},
    {"Cal1B", "Cal2B"},
    {"Counter1B", "Counter2B"},
    {"Counter2B", "Cal1B"},
    {"Counter1B", "Cal2B"},
};

class OpenPanels : public TurningThePhone {
protected:
    void SetUp() override {
        TurningThePhone::SetUp();
        runner = std::make_unique<CommandRunner>(*app);
        // A duel under way, so Undo stands where it is used, with turns and
        // phases counted, so the badge and the phase keys are on the board.
        manager().SwitchmaintoP1cal();
        manager().InputP1Number(Named("Key5")->GetLabel());
        manager().InputP1Minus();
        manager().TurnP1B();
        manager().PhaseB();
        ASSERT_TRUE(Shown("TurnIconB"));
        ASSERT_TRUE(Shown("PhaseP1PB"));
    }
    void Open(const std::vector<std::string>& tools) {
        for (const std::string& t : tools) (manager().*Tool(t).open)();
        Tick(1.0f);
    }
    void CloseAll() {
        for (const ToolPanel& t : kToolPanels) {
            if (Named(t.panel)->ActiveInHierarchy()) (manager().*t.close)();
        }
        Tick(1.0f);
    }
    // Every shown control of the board but the ground and those of `except`.
    std::vector<const Object*> Controls(const Object* except) {
        std::vector<const Object*> out;
        const Box board = ScreenBox(*Named("MainCan"));
        scene().ForEachObject([&](Object* o) {
            if (o->GetButton() == nullptr || !o->ActiveInHierarchy() || !Within(o, Named("MainCan"))) return;
            if (Within(o, except) || IsGround(ScreenBox(*o), board)) return;
            out.push_back(o);
        });
        return out;
    }
};

TEST_F(OpenPanels, OnlyTheToolsOfTheTableStayOpenTogether) {
    for (const ToolPanel& a : kToolPanels) {
        for (const ToolPanel& b : kToolPanels) {
            // As a player could: the second tool's key is in sight.
            Open({a.name});
            if (&a == &b || !Shown(std::string(b.name) + "Tool")) {
                CloseAll();
                continue;
            }
            Open({b.name});
            const bool both = Shown(a.panel) && Shown(b.panel);
            const auto listed = [&](const char* first, const char* second) {
                const std::vector<std::string> pair = {first, second};
                return std::find(kOpenAtOnce.begin(), kOpenAtOnce.end(), pair) != kOpenAtOnce.end();
            };
            // The table's pairs stay open in its order; the other way round
            // they may or may not, and no other pair does.
            if (listed(a.name, b.name)) {
                EXPECT_TRUE(both) << a.name << " then " << b.name << " do not stay open together";
            } else if (!listed(b.name, a.name)) {
                EXPECT_FALSE(both) << a.name << " then " << b.name << " are both open";
            }
            CloseAll();
        }
    }
}

TEST_F(OpenPanels, NoPanelAndNoMovedTotalCoversATotalTheBadgeUndoOrAControlInAnyShape) {
    // Each player's turn in turn, so that each one's phase keys show.
    for (int player : {1, 2}) {
        player == 1 ? manager().TurnP1B() : manager().TurnP2B();
        for (const char* size : {"844 390", "2338 1080", "1920 1080", "390 844"}) {
            Run(std::string("resize ") + size);
            const bool phone = std::string(size) == "844 390" || std::string(size) == "390 844";
            for (const std::vector<std::string>& tools : kOpenAtOnce) {
                std::string what = "player " + std::to_string(player) + "'s turn at " + size + ":";
                for (const std::string& t : tools) what += " " + t;
                // The badge is shown only while turns are counted.
                std::vector<const char*> before;
                for (const char* name : kNeverCovered) {
                    if (Shown(name)) before.push_back(name);
                }
                std::vector<Box> home;
                for (const char* name : kMoving) home.push_back(ScreenBox(*Named(name)));
                Open(tools);
                for (const std::string& t : tools) EXPECT_TRUE(Shown(Tool(t).panel)) << what << ": " << t << " closed";
                // The coin and the dice take the screen in place of the board.
                if (!Shown("MainCan")) {
                    CloseAll();
                    continue;
                }
                for (const char* name : before) EXPECT_TRUE(Shown(name)) << what << " hides " << name;
                for (const std::string& t : tools) {
                    const Object* panel = Named(Tool(t).panel);
                    const Box box = ScreenBox(*panel);
                    for (const char* name : before) {
                        const Box kept = ScreenBox(*Named(name));
                        EXPECT_FALSE(Covers(box, kept))
                            << what << ": " << panel->Name() << " " << box << " covers " << name << " " << kept;
                    }
                    for (const Object* c : Controls(panel)) {
                        EXPECT_FALSE(Covers(box, ScreenBox(*c))) << what << ": " << panel->Name() << " " << box
                                                                 << " covers " << c->Path() << " " << ScreenBox(*c);
                    }
                }
                // Where the layout puts them side by side is the layout's own
                // affair; a total or the badge that moved keeps off the rest.
                for (std::size_t m = 0; m < std::size(kMoving); ++m) {
                    const char* name = kMoving[m];
                    const Object* moved = Named(name);
                    const Box box = ScreenBox(*moved);
                    if (!moved->ActiveInHierarchy() || Same(box, home[m])) continue;
                    for (const Object* c : Controls(moved)) {
                        // A total stands on its own half.
                        if (Within(moved, c)) continue;
                        EXPECT_FALSE(Covers(box, ScreenBox(*c)))
                            << what << ": " << name << " " << box << " covers " << c->Path() << " " << ScreenBox(*c);
                    }
                    for (const char* other : kNeverCovered) {
                        if (other == name || !Shown(other)) continue;
                        EXPECT_FALSE(Covers(box, ScreenBox(*Named(other))))
                            << what << ": " << name << " " << box << " covers " << other;
                    }
                }
                // A total, moved or not, reads across the table: its digits at
                // least the size of the text read during play on a phone.
                for (const char* total : {"P1LP", "P2LP"}) {
                    const Object& o = *Named(total);
                    const float perUnit = ScreenBox(o).Height() / o.RectSize().y;
                    const float px = std::min(static_cast<float>(o.GetLabel()->MaxSize()), o.RectSize().y) * perUnit;
                    if (phone) {
                        EXPECT_GE(px, 16.0f) << what << ": " << total;
                    }
                }
                CloseAll();
                for (const std::string& t : tools)
                    EXPECT_FALSE(Shown(Tool(t).panel)) << what << ": " << t << " stays open";
            }
        }
    }
}

}  // namespace
}  // namespace testing
}  // namespace duelboard
