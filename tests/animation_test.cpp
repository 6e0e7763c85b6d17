// The animation runner on a small screen of its own (tests/layouts/animation.json):
// tracks, events, transitions, cues, copies of templates, and the load errors
// of a bad "animations" section.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/layout.h"
#include "platform/pref_store.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard {
namespace {

// Records the events its object's animation calls.
class Spinner : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Spinner";
    // Built on the first call and kept for the whole run, so the registry can hold its address. An
    // event's "call" refers to these handler names, and the argument types decide what the event
    // has to supply.
    static const ClassInfo& Info() {
        static const ClassInfo info = ClassBuilder<Spinner>(kClassName)
                                          .Handler("Mark", &Spinner::Mark)
                                          .Handler("Done", &Spinner::Done)
                                          .Handler("Pick", &Spinner::Pick)
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }

    void Mark(std::int32_t n) { marks.push_back(n); }
    // Clears Go from inside the event, while the frame is still being played. This lets the
    // machine fall back to idle after one pass, so a test that wants a clip again has to call Go
    // again.
    void Done() {
        marks.push_back(0);
        GameObject().GetAnimator()->SetBool("Go", false);
    }
    // Empty because only its signature matters: one of the load errors needs a handler that takes
    // a label.
    void Pick(Label*) {}

    std::vector<std::int32_t> marks;  // 0 stands for Done
};

const ClassRegistry& Classes() {
    static const ClassRegistry registry = {&Spinner::Info()};
    return registry;
}

// A file that cannot be opened gives an empty text, and the failure then shows in Layout::Parse
// and not here.
std::string LayoutText() {
    std::ifstream in(std::string(DUELBOARD_TEST_DIR) + "/layouts/animation.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AnimationTest : public ::testing::Test {
protected:
    // Some tests call this again for each case, to get a newly built scene with no clip running
    // and no marks. The store, the screen and the random source carry over.
    void SetUp() override {
        std::string error;
        layout = Layout::Parse(LayoutText(), "animation.json", &error);
        ASSERT_TRUE(layout) << error;
        scene = layout->Build(Services{store.get(), &screen, &random, nullptr}, Classes(), &error);
        ASSERT_TRUE(scene) << error;
        scene->StartAll();
    }

    Object* Named(const std::string& path) { return scene->FindPath(path); }
    // The path has to name an object that carries a Spinner.
    Spinner& SpinnerOf(const std::string& path) {
        return *dynamic_cast<Spinner*>(Named(path)->FindBehaviour(Spinner::kClassName));
    }
    // Mode chooses the clip and Go starts it. Mode is set first so that it already has its value
    // when Go turns true.
    void Go(const std::string& path, int mode) {
        Named(path)->GetAnimator()->SetInteger("Mode", mode);
        Named(path)->GetAnimator()->SetBool("Go", true);
    }
    // Plays separate frames of the given length. One frame of 2 seconds and twenty of 0.1 cover
    // the same time but are different cases for the events.
    void Tick(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) scene->Tick(seconds);
    }

    // The scene is built with pointers to the store, the screen and the random source, so it is
    // declared last: members are destroyed in reverse order, and the scene goes before what it
    // points to.
    std::unique_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{1000, 500};
    Random random{1};
    std::unique_ptr<Layout> layout;
    std::unique_ptr<Scene> scene;
};

TEST_F(AnimationTest, TracksFollowTheirKeysOverTheClip) {
    const Vec2 start = Named("One")->LocalPosition();
    struct Case {
        float at;
        std::string picture;  // "a" is the layout's: no key before 0.25
        Vec2 offset;
        float scaleX, scaleY, angle, red, alpha;
        bool glint;
        float faceRed;  // the label's own white until its one key at 0.5
    };
    // Position, angle and red run straight through the clip: at 0.1 they stand at a tenth of (100,
    // -50), of 90 degrees and of 1. Scale goes from 1 to (0, 2) by 0.5, which gives 0.8 and 1.2 at
    // 0.1, and holds from there. The row at 3.0 lies past the end and expects the final values to
    // stay.
    const Case cases[] = {
        {0.1f, "a", {10, -5}, 0.8f, 1.2f, 9, 0.1f, 1, true, 1},
        {0.5f, "b", {50, -25}, 0, 2, 45, 0.5f, 1, false, 0},
        {0.9f, "c", {90, -45}, 0, 2, 81, 0.9f, 1, false, 0},
        {3.0f, "c", {100, -50}, 0, 2, 90, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        // A new scene per row, so that the time counts from the start of the clip and does not add
        // to the row before.
        SetUp();
        Go("One", 0);
        Tick(c.at);
        SCOPED_TRACE(c.at);
        Object* one = Named("One");
        EXPECT_EQ(one->GetImage()->Picture(), c.picture);
        EXPECT_NEAR(one->LocalPosition().x - start.x, c.offset.x, 1e-3);
        EXPECT_NEAR(one->LocalPosition().y - start.y, c.offset.y, 1e-3);
        EXPECT_NEAR(one->Scale().x, c.scaleX, 1e-5);
        EXPECT_NEAR(one->Scale().y, c.scaleY, 1e-5);
        EXPECT_NEAR(one->LocalAngle(), c.angle, 1e-3);
        EXPECT_NEAR(one->GetImage()->Color().r, c.red, 1e-5);
        EXPECT_NEAR(one->GetImage()->Color().a, c.alpha, 1e-5);
        EXPECT_EQ(Named("One/Face/Glint")->ActiveSelf(), c.glint);
        EXPECT_NEAR(Named("One/Face")->GetLabel()->Color().r, c.faceRed, 1e-5);
        // The other controller was never started: it stays as laid out.
        EXPECT_EQ(Named("Two")->GetImage()->Picture(), "a");
    }
}

TEST_F(AnimationTest, EventsFireOncePerPassInOrderHoweverTheFramesFall) {
    struct Case {
        const char* name;
        float frame;
        int count;
    };
    // One clip cut up in different ways. Small frames must not lose an event between them, frames
    // of 0.25 must not fire one twice when a frame ends right on it, and a single frame of 30
    // seconds must still deliver the whole list in order, once.
    const Case cases[] = {
        {"small frames", 0.01f, 300},
        {"frames on the event times", 0.25f, 12},
        {"one long frame", 30.0f, 1},
        {"a long frame, then more", 0.9f, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        Go("One", 0);
        Tick(c.frame, c.count);
        // Done clears "Go": the machine went back to idle and stays there.
        EXPECT_EQ(SpinnerOf("One").marks, (std::vector<std::int32_t>{1, 2, 3, 0}));
        EXPECT_EQ(Named("Sfx/Cue")->GetSound()->Plays(), 1);
    }
}

TEST_F(AnimationTest, ClipsStartAgainFromIdleAndBaseClipsKeepTheirEvents) {
    Go("One", 0);
    // Two seconds finish the first run, and Done has cleared Go by then, so the next Go starts
    // from idle.
    Tick(2.0f);
    Go("One", 2);  // the clip built on "Run": its own picture track, the base's events
    // Run itself has left picture "a" by this time, so seeing it here shows that the derived
    // clip's own track is in use.
    Tick(0.6f);
    EXPECT_EQ(Named("One")->GetImage()->Picture(), "a");
    Tick(1.0f);
    EXPECT_EQ(SpinnerOf("One").marks, (std::vector<std::int32_t>{1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(AnimationTest, LoopingClipFiresEveryPassAlsoWithinOneFrame) {
    Go("One", 1);  // no int condition matches: the bool-only transition is taken
    Tick(2.0f);    // four passes over 0.25 in one frame
    EXPECT_EQ(SpinnerOf("One").marks.size(), 4u);
    // A pass takes half a second with its event at 0.25. The long frame covered 0.25, 0.75, 1.25
    // and 1.75; these ten frames reach 2.25 and 2.75.
    Tick(0.1f, 10);  // two more
    EXPECT_EQ(SpinnerOf("One").marks.size(), 6u);
    Named("One")->GetAnimator()->SetBool("Go", false);
    Tick(5.0f);
    EXPECT_EQ(SpinnerOf("One").marks.size(), 6u);
    EXPECT_EQ(SpinnerOf("One").marks.front(), 7);
}

TEST_F(AnimationTest, HiddenObjectsAnimateButTheirCuesStaySilent) {
    // Hidden before the start, so that the cue early in the clip falls into the hidden time too.
    // The handlers are still called in full.
    Named("One")->SetActive(false);
    Go("One", 0);
    Tick(2.0f);
    EXPECT_EQ(SpinnerOf("One").marks, (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(Named("Sfx/Cue")->GetSound()->Plays(), 0);
}

TEST_F(AnimationTest, SeveralObjectsStartingOneClipSoundItsCueOnce) {
    Go("One", 0);
    Go("Two", 0);
    Tick(0.1f);
    EXPECT_EQ(Named("Sfx/Cue")->GetSound()->Plays(), 1);
    Named("Sfx")->SetActive(false);  // a switched-off sound group
    // Lets One finish its first run, so that the Go below really starts the clip again and the
    // unchanged count is due to the switched-off group.
    Tick(2.0f);
    Go("One", 0);
    Tick(0.1f);
    EXPECT_EQ(Named("Sfx/Cue")->GetSound()->Plays(), 1);
}

TEST_F(AnimationTest, CopiesOfTemplatesRunTheirMachine) {
    // The copy has a Spinner of its own: the 7 lands in the copy's marks while those of the
    // template stay empty.
    Object* row = scene->Instantiate(*scene->FindPath("Row", true), Named("Rows"));
    Tick(0.2f);  // the brief clip ends and hands over at its end, in the same frame
    EXPECT_EQ(row->GetImage()->Picture(), "b");
    Tick(0.25f);  // the loop's first pass
    auto* spinner = dynamic_cast<Spinner*>(row->FindBehaviour(Spinner::kClassName));
    EXPECT_EQ(spinner->marks, (std::vector<std::int32_t>{7}));
    // The template itself never runs.
    auto* original = dynamic_cast<Spinner*>(scene->FindPath("Row", true)->FindBehaviour(Spinner::kClassName));
    EXPECT_TRUE(original->marks.empty());
}

TEST_F(AnimationTest, RemovedObjectsStopAnimating) {
    Go("One", 0);
    // 0.3 seconds pass the first mark and no other. The two seconds after the removal would bring
    // 2, 3 and 0 if the object were still animated.
    Tick(0.3f);
    Spinner& one = SpinnerOf("One");
    scene->Destroy(Named("One"));
    Tick(2.0f);
    EXPECT_EQ(one.marks, (std::vector<std::int32_t>{1}));
}

// A bad "animations" section, or an animator that cannot run its machine,
// is a load error naming the file, where, and what is wrong.
TEST(AnimationLoad, BadSectionsAreErrorsNamingFilePathAndProblem) {
    using nlohmann::json;
    struct Case {
        const char* pointer;  // where in the file the bad value goes
        json value;
        const char* expected;
    };
    // The first rows break the section in itself: its shape, tracks, events, clips and machines.
    // The later ones hold well-formed values that do not fit the objects of this screen, such as a
    // handler no behaviour has or a text color track on an object without a label.
    const Case cases[] = {
        {"/animations", 5, "animations: expected {clips, machines}"},
        {"/animations/extra", json::object(), "animations: unknown key \"extra\""},
        {"/animations/clips/Run/tracks/0/property", "size", "clips: Run: tracks[0]: unknown property \"size\""},
        {"/animations/clips/Run/tracks/0/keys/1/0", 0, "clips: Run: tracks[0]: keys[1]: key times must increase"},
        {"/animations/clips/Run/tracks/4/keys/0/1", "zz", "clips: Run: tracks[4]: keys[0]: unknown picture \"zz\""},
        {"/animations/clips/Run/tracks/1/keys/0", json::array({0, 1}), "tracks[1]: keys[0]: expected [time, x, y]"},
        {"/animations/clips/Run/events/1/time", 1.5, "clips: Run: events[1]: event time lies outside the clip"},
        {"/animations/clips/Run/events/1/play", "Sfx/Cue", "events[1]: an event either calls a handler or plays a cue"},
        {"/animations/clips/Brief/length", 0, "clips: Brief: length is more than 0"},
        {"/animations/clips/Flip/base", "Nope", "clips: Flip: base names another clip"},
        {"/animations/machines/M/states/Run/clip", "Nope", "machines: M: Run: unknown clip \"Nope\""},
        {"/animations/machines/M/states/Run/transitions/0/to", "Nope",
         "machines: M: Run: transitions[0]: to names one"},
        {"/animations/machines/M/states/Run/transitions/0/when/Go", "yes", "transitions[0]: Go: a condition is true"},
        {"/animations/machines/M/start", "Nope", "machines: M: start names one of its states"},
        {"/objects/2/animator/machine", "Nope", "animation.json: One: animator: unknown machine \"Nope\""},
        {"/animations/clips/Run/events/4/call", "Nope", "calls \"Nope\", which no behaviour on this object has"},
        {"/animations/clips/Run/events/4/call", "Mark", "\"Mark\" takes a whole number: give \"int\""},
        {"/animations/clips/Run/events/1/call", "Pick", "\"Pick\" takes a label"},
        {"/animations/clips/Run/events/0/play", "Sfx", "plays \"Sfx\", which is no sound cue on the screen"},
        {"/animations/clips/Run/tracks/5/target", "Nose", "no object \"Nose\" below it"},
        {"/animations/clips/Run/tracks/5/target", "Face/Glint", "its textcolor track needs a label on \"Glint\""},
        {"/objects/2/animator/ints", json::object(), "One: animator: state \"Idle\" reads the int switch \"Mode\""},
        {"/templates/0/animator/machine", "M", "Row: animator: state \"Flip\" reads the bool switch \"Go\""},
    };
    const json base = json::parse(LayoutText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Each row damages its own copy, so one bad value cannot hide another. Assigning through
        // the pointer replaces the value there or adds a key that is new, as with "extra".
        json doc = base;
        doc[json::json_pointer(c.pointer)] = c.value;
        std::string error;
        // The path serves as a name for the messages; the layout itself comes from the dumped
        // text.
        auto layout = Layout::Parse(doc.dump(), "/x/animation.json", &error);
        // Some mistakes show in Parse, others only once Build has objects and behaviours to
        // compare with. Both report through the same error text, but a layout that parses must
        // then fail to build.
        if (layout) {
            HeadlessScreen screen{1000, 500};
            Random random{1};
            auto store = MakeMemoryStore();
            auto scene = layout->Build(Services{store.get(), &screen, &random, nullptr}, Classes(), &error);
            EXPECT_EQ(scene, nullptr);
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A search with rfind from position 0 can match only at the very start, so this checks
        // that the message opens with the file's path.
        EXPECT_EQ(error.rfind("/x/animation.json: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace duelboard
