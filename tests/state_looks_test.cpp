// Looks that follow state: objects shown by another object's state, labels
// that copy another's text or take a colour by their own text, and the part
// of a list a scroll bar shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/layout.h"
#include "platform/pref_store.h"
#include "platform/scene.h"

namespace duelboard {
namespace {

// Builds small scenes from layout text, changes one object and checks what the objects following
// it show. kObjects is the shared object list, LayoutWith wraps a list in the outer JSON, and
// Looks parses and builds it against a headless screen and an in-memory store. When parsing or
// building refuses, scene stays null and error holds the reason, so the first three tests assert
// the scene before using it while the last one expects the refusal. The checks follow each change
// directly, with no frame step between, so followers have to be up to date as soon as they are
// asked.
const char* const kObjects = R"(
    {"path": "Panel", "shown": false},
    {"path": "Switch", "label": {"text": "Play"}},
    {"path": "Count", "label": {"text": ""}},
    {"path": "Other", "label": {"text": ""}},
    {"path": "List", "scroll": true, "stack": 0, "rect": {"size": [100, 100]}},
    {"path": "Rows", "stack": 40, "rect": {"anchors": [0, 1, 1, 1], "pivot": [0.5, 1], "size": [0, 40]}},
    {"path": "Open", "when": {"shown": "Panel"}},
    {"path": "Closed", "when": {"hidden": "Panel"}},
    {"path": "Closed/Inner"},
    {"path": "Running", "when": {"reads": "Switch", "text": "Pause"}},
    {"path": "Any", "when": {"filled": ["Count", "Other"]}},
    {"path": "Nothing", "when": {"empty": "Rows"}},
    {"path": "Mirror", "label": {"copy": "Count", "text": "own"}},
    {"path": "Change", "label": {"text": "", "color": "#ffffff", "tones": [["-", "#ff0000"], ["(×", "#00ff00"], ["+", "#00ff00"]]}},
    {"path": "Track", "image": {"picture": "box"}, "scrollbar": {"view": "List", "thumb": "#808080"}},
    {"path": "List/Content", "rect": {"size": [100, 400]}})";

// Both arguments are pasted inside JSON arrays, so they are comma-separated objects without
// brackets of their own. The picture "box" is declared here because Track in kObjects draws it.
std::string LayoutWith(const std::string& objects, const std::string& templates = "") {
    return R"({"screen": "Looks", "size": [400, 400], "pictures": {"box": {"shape": "rect"}}, "objects": [)" + objects +
           R"(], "templates": [)" + templates + "]}";
}

struct Looks {
    // A failed parse leaves layout null and skips the build, so error still holds the parser's
    // message.
    explicit Looks(const std::string& text = LayoutWith(kObjects)) {
        layout = Layout::Parse(text, "looks.json", &error);
        if (layout) scene = layout->Build(Services{store.get(), &screen, &random, nullptr}, {}, &error);
    }
    // Needs a built scene and a path that exists in it, since the result is dereferenced at once.
    Object& Get(const char* path) { return *scene->FindPath(path); }
    // Asks about the whole chain of parents, so a child such as Closed/Inner counts as hidden when
    // only its parent is.
    bool Shows(const char* path) { return Get(path).ActiveInHierarchy(); }

    // Members are destroyed in reverse order: the scene goes first, while the store, screen and
    // random source it was built with still exist.
    std::unique_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{400, 400};
    Random random{1};
    std::string error;
    std::shared_ptr<const Layout> layout;
    std::unique_ptr<Scene> scene;
};

TEST(StateLooks, ObjectsShowWhileWhatTheyFollowHolds) {
    Looks l;
    ASSERT_TRUE(l.scene) << l.error;
    EXPECT_FALSE(l.Shows("Open"));
    EXPECT_TRUE(l.Shows("Closed/Inner"));
    EXPECT_FALSE(l.Shows("Running"));
    EXPECT_FALSE(l.Shows("Any"));
    EXPECT_TRUE(l.Shows("Nothing"));

    const auto before = l.scene->ChangeCount();
    l.Get("Panel").SetActive(true);
    l.Get("Switch").GetLabel()->SetText("Pause");
    l.Get("Other").GetLabel()->SetText("3");
    // Puts a first child under Rows, which ends the "empty" condition that Nothing follows.
    l.scene->Instantiate(l.Get("Closed"), &l.Get("Rows"));
    EXPECT_TRUE(l.Shows("Open"));
    EXPECT_FALSE(l.Shows("Closed/Inner"));
    EXPECT_TRUE(l.Get("Closed").ActiveSelf()) << "its own flag is left alone";
    EXPECT_TRUE(l.Shows("Running"));
    EXPECT_TRUE(l.Shows("Any"));
    EXPECT_FALSE(l.Shows("Nothing"));
    EXPECT_GT(l.scene->ChangeCount(), before) << "a window redraws when a followed state changes";
}

TEST(StateLooks, LabelsCopyTextAndToneByIt) {
    Looks l;
    ASSERT_TRUE(l.scene) << l.error;
    Label& mirror = *l.Get("Mirror").GetLabel();
    // Mirror's own text is "own", yet the empty text of Count replaces it from the start: an empty
    // source is copied like any other.
    EXPECT_EQ(mirror.Text(), "");
    l.Get("Count").GetLabel()->SetText("12");
    EXPECT_EQ(mirror.Text(), "12");

    Label& change = *l.Get("Change").GetLabel();
    // A tone applies when the text begins with its whole prefix. "(÷2)4000" shares only the
    // bracket with "(×", so it keeps the base white, and coming after a green case it also shows
    // that an earlier tone does not stick.
    const struct {
        const char* text;
        Rgba color;
    } cases[] = {{"-500", Rgba8(255, 0, 0, 255)},
                 {"+500", Rgba8(0, 255, 0, 255)},
                 {"(×2)8000", Rgba8(0, 255, 0, 255)},
                 {"(÷2)4000", Rgba8(255, 255, 255, 255)},
                 {"", Rgba8(255, 255, 255, 255)}};
    for (const auto& c : cases) {
        change.SetText(c.text);
        EXPECT_EQ(change.ShownColor(), c.color) << c.text;
    }
}

TEST(StateLooks, AScrollBarKnowsWhichPartOfTheListShows) {
    Looks l;
    ASSERT_TRUE(l.scene) << l.error;
    Object& list = l.Get("List");
    ASSERT_EQ(l.Get("Track").ScrollbarOf(), &list);
    float from = 0, to = 0;
    // A 100-unit view over 400 units shows the lower end first.
    ASSERT_TRUE(list.ShownSpan(&from, &to));
    EXPECT_NEAR(from, 0.75f, 1e-4f);
    EXPECT_NEAR(to, 1.0f, 1e-4f);
    // 150 of 400 units is 0.375, so the span moves from 0.75–1.0 to 0.375–0.625 and keeps its
    // length of 0.25.
    list.ScrollBy(150);
    ASSERT_TRUE(list.ShownSpan(&from, &to));
    EXPECT_NEAR(from, 0.375f, 1e-4f);
    EXPECT_NEAR(to, 0.625f, 1e-4f);
    // Only 0.375 × 400 = 150 units are left in this direction, so the scroll stops at the end of
    // the content.
    list.ScrollBy(1000);
    ASSERT_TRUE(list.ShownSpan(&from, &to));
    EXPECT_NEAR(from, 0.0f, 1e-4f);
    // All of it in sight: nothing for a thumb to show.
    l.Get("List/Content").SetRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -20}, {50, 20}});
    // The content now reaches from -20 to 20, 40 units tall in a 100-unit view.
    EXPECT_FALSE(list.ShownSpan(&from, &to));
}

TEST(StateLooks, LayoutsThatCouldLoopOrNameNothingAreRefused) {
    // Each pair is an object list and a part of the error it must give. A condition may not follow
    // an object that is itself conditional, directly or through a parent as with B/C under B, so
    // conditions cannot form a chain or a loop.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"path": "A", "when": {"shown": "Nowhere"}})", "A: when: no object \"Nowhere\""},
        {R"({"path": "A", "when": {"shown": "B", "hidden": "B"}}, {"path": "B"})", "names exactly one of"},
        {R"({"path": "A", "when": {"shown": "B", "text": "x"}}, {"path": "B"})", "\"text\" goes with \"reads\""},
        {R"({"path": "A", "when": {"shown": "A/B"}}, {"path": "A/B"})", "A: when: follows an object inside itself"},
        {R"({"path": "A", "when": {"shown": "B"}}, {"path": "B", "when": {"shown": "C"}}, {"path": "C"})",
         "A: when: \"B\" itself shows by a condition"},
        {R"({"path": "A", "when": {"shown": "B/C"}}, {"path": "B", "when": {"shown": "D"}}, {"path": "B/C"}, {"path": "D"})",
         "A: when: \"B/C\" itself shows by a condition"},
        {R"({"path": "A", "label": {"copy": "B"}}, {"path": "B"})", "A: label: copy: \"B\" carries no other label"},
        {R"({"path": "A", "scrollbar": {"view": "B"}}, {"path": "B"})", "A: scrollbar: \"B\" is no scroll view"},
        {R"({"path": "A", "label": {"tones": [["", "#fff"]]}})", "prefix of one character or more"},
    };
    for (const auto& [objects, mentions] : cases) {
        Looks l(LayoutWith(objects));
        EXPECT_EQ(l.scene, nullptr) << objects;
        EXPECT_NE(l.error.find(mentions), std::string::npos) << l.error;
    }
    // B exists among the screen objects, so the refusal comes from the condition standing in a
    // template and not from an unknown name.
    Looks inTemplate(LayoutWith(R"({"path": "B"})", R"({"path": "Row", "when": {"shown": "B"}})"));
    EXPECT_EQ(inTemplate.scene, nullptr);
    EXPECT_NE(inTemplate.error.find("Row: when belongs on screen objects"), std::string::npos) << inTemplate.error;
}

}  // namespace
}  // namespace duelboard
