// What a screen reader finds on the real main screen: the reading order,
// names that follow the language, nothing hidden or covered, nothing a
// finger could press left out, and a mirror that is taken again only when
// the screen changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accessibility/access_mirror.h"
#include "accessibility/reading_order.h"
#include "app_fixture.h"
#include "hosts/common/hit_test.h"
#include "hosts/common/scene_view.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

class ReadingOrderTest : public AppTest {
protected:
    void Open(std::int32_t language = 0, int width = 1920, int height = 1080) {
        Write(*store, key::Language, language);
        screen.Resize(width, height);
        Launch();
        Path("FirstPan/Card/OK");  // the welcome
        Tick(2);                   // the start-up cover goes
    }
    void Path(const std::string& path) {
        Object* o = scene().FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_TRUE(app->Press(o)) << "cannot press " << path;
    }
    std::vector<AccessNode> Nodes() { return ReadingOrder(scene()); }
    // The node of an object, or null.
    static const AccessNode* NodeOf(const std::vector<AccessNode>& nodes, const Object* o) {
        for (const AccessNode& n : nodes) {
            if (n.object == o) return &n;
        }
        return nullptr;
    }
    static std::ptrdiff_t Place(const std::vector<AccessNode>& nodes, const Object* o) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].object == o && nodes[i].role != AccessRole::Group) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    static std::string Dump(const std::vector<AccessNode>& nodes) {
        std::string out;
        for (const AccessNode& n : nodes) {
            out += std::string(static_cast<std::size_t>(n.depth) * 2, ' ') + AccessRoleName(n.role) + " \"" + n.name +
                   "\" " + n.object->Path() + "\n";
        }
        return out;
    }
};

// The players' halves frame the toolbar in every shape: player 2's half
// first, then every tool key, then player 1's half, each half named with
// its player and total.
TEST_F(ReadingOrderTest, BoardReadsPlayerTwoThenToolbarThenPlayerOne) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{2160, 1080}, Shape{1920, 1080}, Shape{1080, 2200}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        store = MakeMemoryStore();
        Open(0, shape.width, shape.height);
        const std::vector<AccessNode> nodes = Nodes();
        const std::ptrdiff_t p2 = Place(nodes, Named("P2LPArea")), p1 = Place(nodes, Named("P1LPArea"));
        ASSERT_GE(p2, 0) << Dump(nodes);
        ASSERT_GE(p1, 0) << Dump(nodes);
        EXPECT_EQ(nodes[static_cast<std::size_t>(p2)].name, "Player 2, 8000, tap to change");
        EXPECT_EQ(nodes[static_cast<std::size_t>(p1)].name, "Player 1, 8000, tap to change");
        // A host reading Japanese pauses with its own comma.
        if (shape.width == 1920) {
            EXPECT_EQ(NodeOf(ReadingOrder(scene(), "、"), Named("P1LPArea"))->name, "Player 1、8000、tap to change");
        }
        const std::vector<Object*> tools = scene().FindTagged("ToolBTag", false);
        ASSERT_GE(tools.size(), 10u);
        for (const Object* tool : tools) {
            const std::ptrdiff_t at = Place(nodes, tool);
            EXPECT_GT(at, p2) << tool->Path() << "\n" << Dump(nodes);
            EXPECT_LT(at, p1) << tool->Path() << "\n" << Dump(nodes);
        }
        // The toolbar's row reads from the left in landscape.
        if (shape.width > shape.height) {
            EXPECT_LT(Place(nodes, Named("TurnBTool")), Place(nodes, Named("MenuBTool")));
        }
    }
}

// Names are the shown captions, so they follow the language; an open pad
// is a group titled by its player, holding its keys and its total.
TEST_F(ReadingOrderTest, NamesFollowTheLanguage) {
    struct Case {
        std::int32_t language;
        std::string player1, damage, back;
    };
    for (const Case& c : {Case{0, "Player 1", "Damage", "Back"}, Case{4, "プレーヤー1", "ダメージ", "戻る"}}) {
        SCOPED_TRACE(c.language);
        store = MakeMemoryStore();
        Open(c.language);
        Press("P1LPArea");
        const std::vector<AccessNode> nodes = Nodes();
        ASSERT_FALSE(nodes.empty());
        EXPECT_EQ(nodes.front().role, AccessRole::Group);
        EXPECT_EQ(nodes.front().name, c.player1) << Dump(nodes);
        const AccessNode* damage = NodeOf(nodes, scene().FindPath("P1Cal/P1BMGroup/P1BM"));
        ASSERT_NE(damage, nullptr) << Dump(nodes);
        EXPECT_EQ(damage->role, AccessRole::Button);
        EXPECT_EQ(damage->name, c.damage);
        EXPECT_EQ(damage->depth, 1);
        const AccessNode* back = NodeOf(nodes, scene().FindPath("P1Cal/Back"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->name, c.back);
        const AccessNode* total = NodeOf(nodes, scene().FindPath("P1Cal/P1CLP"));
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->role, AccessRole::Text);
        EXPECT_EQ(total->name, "8000");
        // The keys read as the pad is laid out: 7 8 9 above 4 5 6.
        EXPECT_LT(Place(nodes, scene().FindPath("P1Cal/P1BNumber/Key9")),
                  Place(nodes, scene().FindPath("P1Cal/P1BNumber/Key4")));
    }
}

// On every screen, each control a finger can press is read (at the place a
// finger finds it), and nothing hidden or covered is: an open pad covers
// the board, the menu covers both.
TEST_F(ReadingOrderTest, ReadsWhatAFingerReachesAndNothingElse) {
    Open();
    struct Screen {
        std::string name;
        std::vector<std::string> presses;
        std::vector<std::string> absent;  // paths that are drawn but covered, or hidden
    };
    const std::vector<Screen> screens = {
        {"board", {}, {"P1Cal", "MenuCan", "P1Cal/P1BMGroup/P1BM"}},
        {"pad", {"MainCan/P1LPArea"}, {"MainCan/P2LPArea", "MainCan/MenuBTool", "MenuCan"}},
        {"log", {"P1Cal/Back", "MainCan/LogBTool"}, {"MenuCan"}},
        {"menu", {"MainCan/LogBTool", "MainCan/MenuBTool"}, {"MainCan/P1LPArea", "MainCan/TurnBTool"}},
        {"coin", {"MenuCan/Back", "MainCan/CoinBTool"}, {"MainCan/P1LPArea"}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        for (const std::string& p : s.presses) Path(p);
        Tick(0.5f, 4);
        const std::vector<AccessNode> nodes = Nodes();
        std::size_t controls = 0;
        for (Object* o : ShownInDrawingOrder(scene())) {
            const Button* b = o->GetButton();
            if (b == nullptr || !b->Enabled()) continue;
            const Box box = ScreenBox(*o);
            const Vec2 middle{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
            if (ControlAt(scene(), middle) != o) continue;
            ++controls;
            const AccessNode* n = NodeOf(nodes, o);
            ASSERT_NE(n, nullptr) << o->Path() << " is pressable but not read\n" << Dump(nodes);
            EXPECT_EQ(n->role, AccessRole::Button);
            EXPECT_FALSE(n->name.empty()) << o->Path();
        }
        EXPECT_GT(controls, 3u);
        for (const std::string& p : s.absent) EXPECT_EQ(NodeOf(nodes, scene().FindPath(p)), nullptr) << p;
        for (const AccessNode& n : nodes) EXPECT_TRUE(n.object->ActiveInHierarchy()) << n.object->Path();
    }
}

// A slider is named by the text beside it and carries its value; the log
// is a list whose rows read their texts.
TEST_F(ReadingOrderTest, SlidersAndTheLog) {
    Open();
    Press("MenuBTool");
    Path("MenuCan/Entries/EntryLPColor");
    Object* hue = scene().FindPath("MenuCan/MLPPan/Player1/LP1Slider");
    ASSERT_TRUE(app->Slide(hue, 0.25f));
    std::vector<AccessNode> nodes = Nodes();
    const AccessNode* slider = NodeOf(nodes, hue);
    ASSERT_NE(slider, nullptr) << Dump(nodes);
    EXPECT_EQ(slider->role, AccessRole::Slider);
    EXPECT_EQ(slider->name, "Hue");
    EXPECT_EQ(slider->value, 25);
    // Player 1's column is read before player 2's, not row by row across both.
    EXPECT_LT(Place(nodes, scene().FindPath("MenuCan/MLPPan/Player1/P1AB3")),
              Place(nodes, scene().FindPath("MenuCan/MLPPan/Player2/P2NameB")));

    Path("MenuCan/Back");
    Press("P1LPArea");
    Path("P1Cal/P1BNumber/Key5");
    Path("P1Cal/P1BNumber/Key00");
    Path("P1Cal/P1BMGroup/P1BM");
    Tick(0.5f, 6);
    Press("LogBTool");
    nodes = Nodes();
    const auto list =
        std::find_if(nodes.begin(), nodes.end(), [](const AccessNode& n) { return n.role == AccessRole::List; });
    ASSERT_NE(list, nodes.end()) << Dump(nodes);
    const AccessNode* log = NodeOf(nodes, Named("LogCan"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->role, AccessRole::Group);
    EXPECT_EQ(log->name, "Log");
    EXPECT_EQ(list->depth, log->depth + 1);
    EXPECT_EQ(list->name, "Log") << "a list is named by its group";
    ASSERT_NE(list + 1, nodes.end());
    EXPECT_EQ((list + 1)->role, AccessRole::Row);
    EXPECT_EQ((list + 1)->depth, list->depth + 1);
    EXPECT_NE((list + 1)->name.find("7500"), std::string::npos) << (list + 1)->name;
    EXPECT_NE((list + 1)->name.find("-500"), std::string::npos) << (list + 1)->name;
}

// The mirror takes the order again only after a change, and tells of a new
// list only when it reads differently; a node of an old list is gone.
TEST_F(ReadingOrderTest, MirrorMovesOnlyWithWhatItReads) {
    Open();
    AccessMirror mirror;
    ASSERT_TRUE(mirror.Update(scene()));
    const std::uint64_t first = mirror.Version();
    EXPECT_FALSE(mirror.Update(scene()));
    Tick(0.1f, 3);
    EXPECT_FALSE(mirror.Update(scene()));
    EXPECT_EQ(mirror.Version(), first);
    ASSERT_NE(mirror.ObjectOf(first, 0), nullptr);

    Press("P1LPArea");
    EXPECT_TRUE(mirror.Update(scene()));
    EXPECT_GT(mirror.Version(), first);
    EXPECT_EQ(mirror.ObjectOf(first, 0), nullptr);
    EXPECT_EQ(mirror.ObjectOf(mirror.Version(), mirror.Nodes().size()), nullptr);
    EXPECT_EQ(mirror.Nodes().front().name, "Player 1");
}

// A small screen of its own: ranks put the far half first and the near
// half last whatever their places; a group is named by the label its
// `title` names and reads from its own top even turned over; the layout
// refuses a rank or a title of the wrong type.
TEST(ReadingOrderLayout, RanksTitlesAndATurnedGroup) {
    const std::string text = R"({"screen": "Probe", "size": [400, 200], "objects": [
    {"path": "Board", "rect": {"anchors": [0, 0, 1, 1]}},
    {"path": "Board/Near", "reading": 1, "rect": {"pos": [-150, 60], "size": [80, 40]}, "image": {}, "button": {}},
    {"path": "Board/Near/Caption", "rect": {"anchors": [0, 0, 1, 1]}, "label": {"text": "Near"}},
    {"path": "Board/Middle", "rect": {"pos": [-150, 0], "size": [80, 40]}, "image": {}, "button": {}},
    {"path": "Board/Middle/Caption", "rect": {"anchors": [0, 0, 1, 1]}, "label": {"text": "Middle"}},
    {"path": "Board/Far", "reading": -1, "rect": {"pos": [-150, -60], "size": [80, 40]}, "image": {}, "button": {}},
    {"path": "Board/Far/Caption", "rect": {"anchors": [0, 0, 1, 1]}, "label": {"text": "Far"}},
    {"path": "Card", "title": "Top/Name", "angle": 180, "rect": {"pos": [100, 0], "size": [160, 180]}, "image": {}},
    {"path": "Card/Top", "rect": {"pos": [0, 70], "size": [160, 30]}},
    {"path": "Card/Top/Name", "rect": {"anchors": [0, 0, 1, 1]}, "label": {"text": "Card"}},
    {"path": "Card/A", "rect": {"pos": [0, 20], "size": [100, 30]}, "image": {}, "button": {}},
    {"path": "Card/A/Caption", "rect": {"anchors": [0, 0, 1, 1]}, "label": {"text": "A"}},
    {"path": "Card/B", "rect": {"pos": [0, -40], "size": [100, 30]}, "image": {}, "button": {}},
    {"path": "Card/B/Caption", "rect": {"anchors": [0, 0, 1, 1]}, "label": {"text": "B"}}
    ]})";
    std::string error;
    auto layout = Layout::Parse(text, "probe.json", &error);
    ASSERT_TRUE(layout) << error;
    HeadlessScreen screen(400, 200);
    Random random(1);
    auto store = MakeMemoryStore();
    auto scene = layout->Build(Services{store.get(), &screen, &random, nullptr}, ClassRegistry{}, &error);
    ASSERT_TRUE(scene) << error;
    std::vector<std::string> read;
    for (const AccessNode& n : ReadingOrder(*scene)) read.push_back(std::string(AccessRoleName(n.role)) + " " + n.name);
    EXPECT_EQ(read, (std::vector<std::string>{"button Far", "button Middle", "button Near", "group Card", "button A",
                                              "button B"}));

    for (const std::string bad : {R"("reading": "first")", R"("title": 3)"}) {
        std::string broken = text;
        const std::string at = R"("title": "Top/Name")";
        broken.replace(broken.find(at), at.size(), bad);
        EXPECT_FALSE(Layout::Parse(broken, "probe.json", &error)) << bad;
        EXPECT_NE(error.find("Card"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace duelboard::testing
