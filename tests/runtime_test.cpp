// The screen runtime on a small layout of its own: binding by name, copies of
// templates, lookups, placement, the call model and the loader's errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/layout.h"
#include "platform/runtime.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

// Drives the layout loader, the scene and the runtime with two small behaviour classes, Probe and
// RowProbe, whose handlers leave traces in counters, labels and this journal. The fixture parses
// layouts/runtime.json, starts a Runtime on it with an in-memory store and looks objects up
// through the current scene. The journal is one list for the whole process, so SetUp has to empty
// it before the runtime starts the behaviours that write to it. The loader tests do without the
// fixture: they damage the text of the good layout and pass it through Parse and then Build. The
// last test puts a Scene together by hand to control the order of updates.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class RowProbe : public Behaviour {
public:
    static constexpr std::string_view kClassName = "RowProbe";
    static const ClassInfo& Info() {
        // Built on the first call and kept for the life of the process, so Class() and kClasses
        // refer to one and the same description.
        static const ClassInfo info = ClassBuilder<RowProbe>("RowProbe")
                                          .Field("Caption", &RowProbe::Caption)
                                          .Handler("Hit", &RowProbe::Hit)
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }
    void Start() override { Journal().push_back("row start"); }
    // Writes through the instance's own Caption. In a copied row this is the copy's label, which
    // is how the template test tells which row a press reached.
    void Hit() { Caption->SetText("hit"); }
    Label* Caption = nullptr;
};

// Covers each kind of member the layout can address: a label, an object, a number, a process-wide
// value, and handlers with no argument, a whole number or a label.
class Probe : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Probe";
    static const ClassInfo& Info() {
        // A value registered with Static is not open to the layout: naming "shared" among the
        // fields is an error that mentions "process-wide". The reset callback puts it back to 0 on
        // Restart, while a reload leaves it alone.
        static const ClassInfo info = ClassBuilder<Probe>("Probe")
                                          .Field("title", &Probe::title)
                                          .Field("Row", &Probe::Row)
                                          .Field("count", &Probe::count)
                                          .Static("shared", &Probe::shared)
                                          .Handler("Bump", &Probe::Bump)
                                          .Handler("Add", &Probe::Add)
                                          .Handler("Say", &Probe::Say)
                                          .ResetProcessWide([] { shared = 0; })
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }
    void Start() override { Journal().push_back("start " + GameObject().Name()); }
    void Update(float) override { ++ticks; }
    void Bump() { ++shared; }
    // Adds to the value the layout has set: Host starts with a count of 3, so "Probe.Add(5)" on
    // the Go button gives 8.
    void Add(std::int32_t n) { count += n; }
    void Say(Label* l) { Journal().push_back("say " + l->Text()); }

    Label* title = nullptr;
    Object* Row = nullptr;
    std::int32_t count = 0;
    // Counts the calls of Update whatever time has passed, so a test can see whether a behaviour
    // had its turn in a frame.
    int ticks = 0;
    static std::int32_t shared;
};
std::int32_t Probe::shared = 0;

// Filling this list calls Info() during static initialisation. That works because each description
// is a local static, made at the moment it is first asked for.
const ClassRegistry kClasses = {&Probe::Info(), &RowProbe::Info()};

// Reads the file anew at each call, so a test may edit the text it gets without touching what the
// next one sees. A file that cannot be opened gives an empty text.
std::string LayoutText() {
    std::ifstream in(std::string(DUELBOARD_TEST_DIR) + "/layouts/runtime.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Runtime::Start, which already runs the behaviours' Start methods.
        // Cleared later, the journal would lose "start Host" and "start Second"; not cleared, it
        // would carry entries over from an earlier test.
        Journal().clear();
        std::string error;
        layout = Layout::Parse(LayoutText(), "runtime.json", &error);
        ASSERT_TRUE(layout) << error;
        Runtime::Config config;
        config.layout = layout;
        config.classes = kClasses;
        // Makes a new, empty store at each call and counts the calls. The reload test uses the
        // count to tell a reload, which keeps the store, from a restart, which asks for another.
        config.openStore = [this] {
            ++storeOpens;
            return MakeMemoryStore();
        };
        config.screen = &screen;
        config.random = &random;
        app = Runtime::Start(std::move(config), &error);
        ASSERT_TRUE(app) << error;
    }
    Scene& scene() { return app->CurrentScene(); }
    // Looks the behaviour up afresh at each use, because a reload or restart replaces the scene
    // and its objects. Of the two Probes in the layout this gives Host's, the one with a count of
    // 3.
    Probe& probe() { return *scene().Find<Probe>(); }

    std::shared_ptr<const Layout> layout;
    HeadlessScreen screen{2000, 1000};  // twice the layout's size
    Random random{7};
    int storeOpens = 0;
    // Declared last so that it is destroyed first: the runtime has been given pointers to screen
    // and random and a callback that uses this fixture.
    std::unique_ptr<Runtime> app;
};

TEST_F(RuntimeTest, FieldsBindByNameOrAsTheLayoutSays) {
    EXPECT_EQ(probe().title->Text(), "hello");
    EXPECT_EQ(probe().count, 3);
    // An ASSERT, since the next line reads through the pointer.
    ASSERT_NE(probe().Row, nullptr);
    EXPECT_TRUE(probe().Row->IsTemplate()) << "a field may name a template";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start Host", "start Second"})) << "layout order";
}

TEST_F(RuntimeTest, APressCallsEveryBoundHandlerInOrder) {
    // Go has three handlers: Bump takes shared from 0 to 1, Add(5) takes count from 3 to 8, and
    // Say writes the label's text to the journal.
    ASSERT_TRUE(app->Press(scene().FindNamed("Go")));
    EXPECT_EQ(Probe::shared, 1);
    EXPECT_EQ(probe().count, 8);
    EXPECT_EQ(Journal().back(), "say hello");

    // The two refusals are tried one at a time, first a disabled button on a shown object, then an
    // enabled button on a hidden one. Shared still being 1 at the end shows that neither press
    // called a handler.
    scene().FindNamed("Go")->GetButton()->SetEnabled(false);
    EXPECT_FALSE(app->Press(scene().FindNamed("Go")));
    scene().FindNamed("Go")->GetButton()->SetEnabled(true);
    scene().FindNamed("Go")->SetActive(false);
    EXPECT_FALSE(app->Press(scene().FindNamed("Go")));
    EXPECT_EQ(Probe::shared, 1);
}

TEST_F(RuntimeTest, TaggedLookupsSeeShownObjectsOrAll) {
    EXPECT_EQ(scene().FindTagged("Marked", false).size(), 1u);
    EXPECT_EQ(scene().FindTagged("Marked", true).size(), 3u);
    // An object has a switch of its own, and it is on the screen only if its parents are shown
    // too. Inner's own switch is on, yet it does not count as shown.
    EXPECT_FALSE(scene().FindNamed("Inner")->ActiveInHierarchy()) << "its parent is hidden";
    EXPECT_TRUE(scene().FindNamed("Inner")->ActiveSelf());
}

TEST_F(RuntimeTest, CopiesOfATemplateAreLiveAndPointIntoThemselves) {
    Object* list = scene().FindNamed("List");
    // Even a lookup that includes hidden objects leaves templates out, so the tagged rows found
    // further down can only be the copies.
    EXPECT_TRUE(scene().FindTagged("RowTag", true).empty()) << "templates are not on the screen";
    EXPECT_EQ(scene().FindBehaviour("RowProbe"), nullptr);
    Object* a = scene().Instantiate(*probe().Row, list);
    Object* b = scene().Instantiate(*probe().Row, list);
    EXPECT_EQ(scene().FindTagged("RowTag", false).size(), 2u);
    EXPECT_EQ(a->Rect().offsetMin, probe().Row->Rect().offsetMin) << "local placement kept";
    // The first copy stands higher, so y grows upwards and each further row lies 20 units below
    // the one before.
    EXPECT_FLOAT_EQ(a->LocalPosition().y - b->LocalPosition().y, 20.0f) << "the list stacks its rows";

    // Pressing the second copy must reach the handler of its own RowProbe. A binding still
    // pointing at the template or at the first copy would change one of the other two labels.
    ASSERT_TRUE(app->Press(b->Children()[0]));
    EXPECT_EQ(b->Children()[0]->GetLabel()->Text(), "hit");
    EXPECT_EQ(a->Children()[0]->GetLabel()->Text(), "row");
    EXPECT_EQ(probe().Row->Children()[0]->GetLabel()->Text(), "row") << "the template is untouched";

    app->Tick(0.01f);
    // Two entries for two copies: each has started once, and the template, which would make it
    // three, has not.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "row start"), 2) << "copies start before the next frame";
}

TEST_F(RuntimeTest, RemovedObjectsLeaveSafeReferences) {
    Object* list = scene().FindNamed("List");
    Object* row = scene().Instantiate(*probe().Row, list);
    Object* caption = row->Children()[0];
    scene().Destroy(row);
    // The test keeps calling through pointers to the removed row and its child, so a removal has
    // to leave the objects in memory, marked as gone, instead of freeing them at once.
    EXPECT_FALSE(row->Exists());
    EXPECT_FALSE(caption->Exists());
    EXPECT_TRUE(list->Children().empty());
    EXPECT_FALSE(app->Press(caption));
    scene().Destroy(row);  // twice is harmless

    Object* later = scene().Instantiate(*probe().Row, list);
    // The delay runs on the time given to Tick: after 0.6 s the row is still there, after 1.2 s
    // the one second has passed and it is gone.
    scene().DestroyAfter(later, 1.0f);
    app->Tick(0.6f);
    EXPECT_TRUE(later->Exists());
    app->Tick(0.6f);
    EXPECT_FALSE(later->Exists());
}

TEST_F(RuntimeTest, RemovingARowClosesTheGapInTheList) {
    Object* list = scene().FindNamed("List");
    Object* rows[4];
    for (Object*& r : rows) r = scene().Instantiate(*probe().Row, list);
    // Noted before the removal, because the rows below move up as soon as Destroy returns, without
    // a tick: the third row takes the second's place and the fourth the third's.
    const float second = rows[1]->LocalPosition().y, third = rows[2]->LocalPosition().y;
    scene().Destroy(rows[1]);
    EXPECT_FLOAT_EQ(rows[2]->LocalPosition().y, second);
    EXPECT_FLOAT_EQ(rows[3]->LocalPosition().y, third);
    Object* added = scene().Instantiate(*probe().Row, list);
    EXPECT_FLOAT_EQ(rows[3]->LocalPosition().y - added->LocalPosition().y, 20.0f) << "a new row goes last";
}

TEST_F(RuntimeTest, PlacementInScreenPixels) {
    // The layout is 1000 x 500 on a 2000 x 1000 screen: two pixels per unit,
    // the layout's centre at the screen's.
    Object* turned = scene().FindNamed("Turned");
    // At two pixels per unit, 200 pixels from the centre are 100 layout units to the right and 100
    // up.
    EXPECT_EQ(turned->Position(), (Vec2{1000 + 200, 500 + 200}));
    Object* child = scene().FindNamed("Child");
    const Vec2 p = child->Position();
    EXPECT_NEAR(p.x, 1200, 1e-3);
    // The parent stands at (1200, 700). Turned by 90 degrees its x axis points up the screen, so
    // the child's offset shows in y alone, as 20 pixels or 10 units.
    EXPECT_NEAR(p.y, 720, 1e-3) << "the child sits along its turned parent's x axis";
    EXPECT_FLOAT_EQ(child->Angle(), 90);

    // Translate counts in screen pixels, not in layout units: y goes from 700 to 740, where 40
    // units would have made 780.
    turned->Translate({40, 0});
    EXPECT_NEAR(turned->Position().x, 1200, 1e-3);
    EXPECT_NEAR(turned->Position().y, 740, 1e-3) << "a move along its own x axis goes up the screen";
    turned->SetPosition({10, 20});
    EXPECT_NEAR(turned->Position().x, 10, 1e-3);
    EXPECT_NEAR(turned->Position().y, 20, 1e-3);
    // Angles read back from 0 up to but not including 360: -90 comes back as 270 and two full
    // turns as 0, while 359.5 is in range and stays.
    for (auto [set, read] : {std::pair{-90.0f, 270.0f}, {720.0f, 0.0f}, {359.5f, 359.5f}}) {
        turned->SetAngle(set);
        EXPECT_FLOAT_EQ(turned->Angle(), read) << set;
    }
}

TEST_F(RuntimeTest, SoundCuesKeepTimeAndStaySilentWhenHidden) {
    Sound* cue = scene().FindNamed("Sounds")->GetSound();
    cue->Play();
    EXPECT_TRUE(cue->IsPlaying());
    // The cue lasts longer than 0.3 s and is over by 0.6 s, so the first tick leaves it playing
    // and the second ends it.
    app->Tick(0.3f);
    EXPECT_TRUE(cue->IsPlaying());
    app->Tick(0.3f);
    EXPECT_FALSE(cue->IsPlaying());
    scene().FindNamed("Sounds")->SetActive(false);
    cue->Play();
    EXPECT_FALSE(cue->IsPlaying());
    // The call to Play on the hidden object is not counted either.
    EXPECT_EQ(cue->Plays(), 1);
}

TEST_F(RuntimeTest, ReloadKeepsProcessWideValuesAndRestartResetsThem) {
    Probe::shared = 5;
    Probe* before = &probe();
    // This only asks for the reload; it has been carried out by the time Settle returns. The old
    // Probe's address serves for comparison alone and must not be read through afterwards.
    scene().RequestReload("Test01");
    app->Settle();
    EXPECT_NE(&probe(), before);
    EXPECT_EQ(Probe::shared, 5);
    EXPECT_EQ(storeOpens, 1);
    app->Restart();
    EXPECT_EQ(Probe::shared, 0);
    EXPECT_EQ(storeOpens, 2) << "a restart closes and reopens the store";
}

TEST_F(RuntimeTest, ChangeCountMovesOnlyOnRealChanges) {
    Label* title = probe().title;
    const auto before = scene().ChangeCount();
    // The label already says "hello", so setting the same text is no change.
    title->SetText("hello");
    EXPECT_EQ(scene().ChangeCount(), before);
    title->SetText("bye");
    EXPECT_GT(scene().ChangeCount(), before);
}

// Each case replaces one piece of the good layout and names what the error
// must mention.
TEST(LayoutErrors, NameTheFileThePathAndTheProblem) {
    // The large numbers are chosen so that cutting them to 32 bits would give a valid value and
    // hide the mistake: 4294967301 is 2^32 + 5 and would pass as size 5, 4294967303 would pass as
    // colour 7, and 18446744073709551615, which is 2^64 - 1, would become -1.
    struct Case {
        std::string from, to, mentions;
    } cases[] = {
        {"\"Probe.Bump\"", "\"Probe.Jump\"", "Go: \"Probe.Jump\": Probe has no handler \"Jump\""},
        {"\"Probe.Add(5)\"", "\"Probe.Add\"", "takes a whole number"},
        {"\"Probe.Bump\"", "\"Probe.Bump(2)\"", "takes no argument"},
        {"\"Probe.Bump\"", "\"Nobody.Bump\"", "unknown behaviour class \"Nobody\""},
        {"\"count\": 3", "\"cuont\": 3", "Host: Probe: no field \"cuont\""},
        {"\"count\": 3", "\"count\": \"three\"", "Probe.count: expected a whole number"},
        {"\"count\": 3", "\"count\": 99999999999", "does not fit a 32-bit integer"},
        // Whole numbers past their type are out of range, not wrapped into it.
        {"\"count\": 3", "\"count\": 18446744073709551615", "Host: Probe.count: does not fit a 32-bit integer"},
        {"\"size\": 30", "\"size\": 4294967301", "Panel/Title: label: size: size is a whole number 1 to 2000"},
        {"\"color\": \"#ff000080\"", "\"color\": [255, 0, 4294967303, 255]",
         "Panel: image: color[2]: colour channels are integers 0 to 255"},
        {"\"count\": 3", "\"shared\": 3", "process-wide"},
        {"\"title\": \"Panel/Title\"}}]},\n    {\"path\": \"Panel\"",
         "\"title\": \"Panel/Nope\"}}]},\n    {\"path\": \"Panel\"", "no object \"Panel/Nope\""},
        {"\"Probe.Say(label:Panel/Title)\"", "\"Probe.Say(label:Turned)\"", "needs a label"},
        {"{\"path\": \"Panel/Title\"", "{\"path\": \"Pan/Title\"", "Pan/Title: its parent \"Pan\" is not declared"},
        {"\"font\": \"Plain\"", "\"font\": \"Fancy\"", "unknown font \"Fancy\""},
        {"\"clip\": \"beep\"", "\"clip\": \"boop\"", "unknown clip \"boop\""},
        {"\"align\": \"upper-right\"", "\"align\": \"up\"", "unknown alignment"},
        {"\"shown\": false", "\"shown\": \"no\"", "Panel/Hidden: \"shown\" is true or false"},
        {"\"size\": [100, 40]", "\"size\": [100]", "expected [x, y]"},
        {"\"color\": \"#ff000080\"", "\"color\": \"red\"", "colour must be"},
        {"\"color\": \"#ff000080\"", "\"color\": \"#ff000080\", \"fit\": \"cover\"",
         "Panel: image: fit is \"stretch\" or \"whole\""},
        {"\"screen\": \"Test01\",", "", "the screen's name"},
        {"\"path\": \"Turned\"", "\"path\": \"Go\"", "Go: declared twice"},
        {"\"path\": \"Sounds\"", "\"path\": \"Sounds\", \"wobble\": 1", "unknown key \"wobble\""},
        {"\"class\": \"RowProbe\"", "\"class\": \"RowProbe\", \"fields\": {\"Caption\": \"Nowhere\"}",
         "no object \"Nowhere\""},
    };
    const std::string good = LayoutText();
    for (const Case& c : cases) {
        std::string text = good;
        // Only the first match is replaced. Where a piece occurs more than once, "from" has to run
        // on into the next entry to name the right place. The ASSERT stops the test when the
        // layout has changed and a case no longer matches.
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        auto layout = Layout::Parse(text, "runtime.json", &error);
        // Some mistakes already make Parse fail, others show only in Build, where the classes are
        // known. Either way the message ends up in the same string, which the two checks below
        // read.
        if (layout) {
            HeadlessScreen screen(100, 100);
            Random random(1);
            auto store = MakeMemoryStore();
            Services services{store.get(), &screen, &random, nullptr};
            EXPECT_EQ(layout->Build(services, kClasses, &error), nullptr) << c.to;
        }
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's name.
        EXPECT_EQ(error.rfind("runtime.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "error: " << error << "\nwanted: " << c.mentions;
    }
}

TEST(LayoutErrors, UnboundAndAmbiguousFields) {
    // Has to match runtime.json character for character: if it is not found, replace throws
    // out_of_range.
    const std::string second =
        R"({"path": "Second", "behaviours": [{"class": "Probe", "fields": {"title": "Panel/Title"}}]})";
    // With its "fields" gone, Second's title has to bind by name. The layout's Panel/Title does
    // not serve, as case counts. The second case adds two objects whose last path part is "title",
    // at the top and below Go, and neither is preferred.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"path": "Second", "behaviours": [{"class": "Probe"}]})",
         "Second: Probe.title: unbound: no object called \"title\""},
        {R"({"path": "title"}, {"path": "Go/title"}, {"path": "Second", "behaviours": [{"class": "Probe"}]})",
         "Second: Probe.title: there are several objects called \"title\""},
    };
    for (const auto& [replacement, mentions] : cases) {
        std::string text = LayoutText();
        text.replace(text.find(second), second.size(), replacement);
        std::string error;
        auto layout = Layout::Parse(text, "runtime.json", &error);
        // The text itself is still a valid layout; the binding fails only in Build.
        ASSERT_TRUE(layout) << error;
        HeadlessScreen screen(100, 100);
        Random random(1);
        auto store = MakeMemoryStore();
        Services services{store.get(), &screen, &random, nullptr};
        EXPECT_EQ(layout->Build(services, kClasses, &error), nullptr);
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
    }
}

// Damaged files of every kind are refused with an error, never a crash.
TEST(LayoutErrors, MangledFilesNeverCrash) {
    const std::string good = LayoutText();
    // A fixed seed gives the same 400 damaged files on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    HeadlessScreen screen(100, 100);
    Random random(1);
    auto store = MakeMemoryStore();
    Services services{store.get(), &screen, &random, nullptr};
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            // An edit cuts out 1 to 8 characters, puts in one of twelve characters that matter to
            // JSON, or overwrites one with a value from 0 to 127. Four edits remove at most 32
            // characters, so the text does not run empty.
            switch (rng() % 3) {
                case 0: text.erase(at, 1 + rng() % 8); break;
                case 1: text.insert(at, 1, "{}[]\":,0-9ae"[rng() % 12]); break;
                default: text[at] = static_cast<char>(rng() % 128); break;
            }
        }
        std::string error;
        auto layout = Layout::Parse(text, "mangled.json", &error);
        if (layout) {
            auto scene = layout->Build(services, kClasses, &error);
            if (scene) {
                // Some damaged files are still valid layouts. They have to survive a start and a
                // frame as well, and do not count as refused.
                scene->StartAll();
                scene->Tick(0.1f);
                continue;
            }
        }
        ++refused;
        EXPECT_FALSE(error.empty());
    }
    // Keeps the test meaningful: were most of the files accepted, the error path would hardly be
    // tried.
    EXPECT_GT(refused, 200);
}

// Only regular files are read, and only up to a size that fits a layout or a
// clip table: a FIFO would block the start for ever, /dev/zero fill memory.
TEST(LayoutErrors, FilesThatAreNoFileOrTooLargeAreRefusedAtOnce) {
    const testing::TempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    const std::string& dir = tmp.path();
    const std::string fifo = tmp.File("fifo.json");
    // Nothing writes to this FIFO, so a loader that simply opened it for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = tmp.File("huge.json");
    std::ofstream{huge}.close();
    ASSERT_EQ(truncate(huge.c_str(), off_t{17} << 20), 0);  // sparse, 17 MiB
    const std::string clips_fifo = tmp.File("clips-fifo.json");
    // The relative clip path is looked up beside the layout file: the expected message names the
    // FIFO by its full path in the temporary folder.
    std::ofstream(clips_fifo) << R"({"screen": "S", "size": [10, 10], "clips": "fifo.json"})";
    const std::string clips_zero = tmp.File("clips-zero.json");
    std::ofstream(clips_zero) << R"({"screen": "S", "size": [10, 10], "clips": "/dev/zero"})";

    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/dir/Main01.json", "/nonexistent/dir/Main01.json: cannot read the file (No such file"},
        {fifo, "fifo.json: cannot read the file (not a regular file but a FIFO)"},
        {"/dev/urandom", "/dev/urandom: cannot read the file (not a regular file but a character device)"},
        {dir, "cannot read the file (not a regular file but a folder)"},
        {huge, "huge.json: cannot read the file (larger than 16 MiB)"},
        {clips_fifo, "clips-fifo.json: clips: cannot read " + fifo + " (not a regular file but a FIFO)"},
        {clips_zero, "clips-zero.json: clips: cannot read /dev/zero (not a regular file but a character device)"},
    };
    for (const auto& [path, mentions] : cases) {
        std::string error;
        EXPECT_EQ(Layout::Load(path, &error), nullptr) << path;
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
    }
}

// Takes an object away in its frame tick, then looks up what is left.
class Remover : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Remover";
    static const ClassInfo& Info() {
        static const ClassInfo info = ClassBuilder<Remover>("Remover").Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }
    void Update(float) override {
        if (victim == nullptr) return;
        GetScene().Destroy(victim);
        // Cleared so that the removal happens once. Later ticks return at the top and leave
        // "found" as it was in the frame of the removal.
        victim = nullptr;
        found = GetScene().FindBehaviour("Probe");
    }
    Object* victim = nullptr;
    Behaviour* found = nullptr;
};

TEST(SceneFrame, ARemovalDuringATickTakesEffectAtOnce) {
    // No layout is involved, so the Probes' title and Row stay null; their Update uses neither. A
    // is created first and is updated before B and C, which lets it remove B before B's turn.
    Scene scene("S", Services{}, {100, 100});
    auto* remover = static_cast<Remover*>(scene.AddBehaviour(scene.CreateObject("A", nullptr), Remover::Info()));
    Object* doomed = scene.CreateObject("B", nullptr);
    auto* gone = static_cast<Probe*>(scene.AddBehaviour(doomed, Probe::Info()));
    auto* kept = static_cast<Probe*>(scene.AddBehaviour(scene.CreateObject("C", nullptr), Probe::Info()));
    remover->victim = doomed;
    scene.Tick(0.1f);
    EXPECT_EQ(gone->ticks, 0) << "removed before its turn came";
    EXPECT_EQ(remover->found, kept) << "lookups in the same frame skip it";
    EXPECT_EQ(kept->ticks, 1);
    scene.Tick(0.1f);
    EXPECT_EQ(gone->ticks, 0);
    EXPECT_EQ(kept->ticks, 2);
    // The Remover and the Probe on C; the one on B is no longer listed.
    EXPECT_EQ(scene.AllBehaviours().size(), 2u);
}

}  // namespace
}  // namespace duelboard
