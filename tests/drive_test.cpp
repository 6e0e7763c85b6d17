// The automation driver, run in-process on a small screen of its own
// (tests/layouts/drive.json) with two behaviour classes defined here.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_classes.h"
#include "automation/commands.h"
#include "automation/words.h"
#include "hosts/drive/drive_app.h"
#include "platform/behaviour.h"
#include "platform/pref_store.h"
#include "platform/runtime.h"
#include "read_only_folder.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

// ---- the test screen's behaviours -----------------------------------------

class Row : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Row";
    static const ClassInfo& Info() {
        static const ClassInfo info = ClassBuilder<Row>(kClassName)
                                          .Field("Cell", &Row::Cell)
                                          .Field("number", &Row::number)
                                          .Handler("Drop", &Row::Drop)
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }
    void Drop() { GetScene().Destroy(&GameObject()); }

    Label* Cell = nullptr;
    std::int32_t number = 0;
};

class Board : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Board";
    static const ClassInfo& Info() {
        static const ClassInfo info = ClassBuilder<Board>(kClassName)
                                          .Field("Title", &Board::Title)
                                          .Field("Face", &Board::Face)
                                          .Field("Go", &Board::Go)
                                          .Field("Volume", &Board::Volume)
                                          .Field("Beep", &Board::Beep)
                                          .Field("Anim", &Board::Anim)
                                          .Field("Panel", &Board::Panel)
                                          .Field("Slots", &Board::Slots)
                                          .Field("RowTemplate", &Board::RowTemplate)
                                          .Field("List", &Board::List)
                                          .Field("LastRow", &Board::LastRow)
                                          .Field("self", &Board::self)
                                          .Field("count", &Board::count)
                                          .Field("level", &Board::level)
                                          .Field("elapsed", &Board::elapsed)
                                          .Field("flag", &Board::flag)
                                          .Field("note", &Board::note)
                                          .Field("rolled", &Board::rolled)
                                          .Static("total", &Board::total)
                                          .Static("starts", &Board::starts)
                                          .Handler("Bump", &Board::Bump)
                                          .Handler("Add", &Board::Add)
                                          .Handler("Say", &Board::Say)
                                          .Handler("OnVolume", &Board::OnVolume)
                                          .Handler("AddRow", &Board::AddRow)
                                          .Handler("Save", &Board::Save)
                                          .Handler("Awake", &Board::Awake)
                                          .Handler("Reboot", &Board::Reboot)
                                          .Handler("Roll", &Board::Roll)
                                          .Handler("Show", &Board::Show)
                                          .ResetProcessWide([] {
                                              total = 0;
                                              starts = 0;
                                          })
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }

    void Start() override {
        ++starts;
        count = Store().GetInt("Count", 0);
        flag = true;
        LastRow = nullptr;
    }
    void Update(float seconds) override { elapsed += seconds; }

    void Bump() {
        ++count;
        ++total;
        Beep->Play();
    }
    // Appends a digit, so that the order of two handlers shows in the result.
    void Add(std::int32_t digit) { count = count * 10 + digit; }
    void Say(Label* text) { Title->SetText(text->Text()); }
    void OnVolume() { level = Volume->Value(); }
    void AddRow() {
        LastRow = GetScene().Instantiate(*RowTemplate, List);
        Row* row = dynamic_cast<Row*>(LastRow->FindBehaviour(Row::kClassName));
        row->number = static_cast<std::int32_t>(List->Children().size());
        row->Cell->SetText("row " + std::to_string(row->number));
    }
    void Save() { Store().SetInt("Count", count); }
    void Awake(std::int32_t on) { ScreenInfo().SetKeepAwake(on != 0); }
    void Reboot() { GetScene().RequestReload(GetScene().Name()); }
    void Roll() { rolled = Rng().Range(1, 1000); }
    void Show() { Panel->SetActive(true); }

    Label* Title = nullptr;
    Image* Face = nullptr;
    Button* Go = nullptr;
    Slider* Volume = nullptr;
    Sound* Beep = nullptr;
    Animator* Anim = nullptr;
    Object* Panel = nullptr;
    std::vector<Label*> Slots;
    Object* RowTemplate = nullptr;
    Object* List = nullptr;
    Object* LastRow = nullptr;
    Board* self = nullptr;
    std::int32_t count = 0;
    float level = 0;
    float elapsed = 0;
    bool flag = false;
    std::string note;
    std::int32_t rolled = 0;
    static std::int32_t total;
    static std::int32_t starts;
};

std::int32_t Board::total = 0;
std::int32_t Board::starts = 0;

const ClassRegistry kClasses = {&Board::Info(), &Row::Info()};
const std::string kLayout = std::string(DUELBOARD_TEST_DIR) + "/layouts/drive.json";

struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome Drive(const std::string& script, std::vector<std::string> args = {}, const ClassRegistry& classes = kClasses) {
    if (std::find(args.begin(), args.end(), "--layout") == args.end()) {
        args.insert(args.begin(), {"--layout", kLayout});
    }
    args.insert(args.begin(), "duelboard-drive");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::istringstream in(script);
    std::ostringstream out, err;
    Outcome r;
    r.code = RunDriver(static_cast<int>(args.size()), argv.data(), in, out, err, classes);
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct Query {
    const char* line;
    const char* answer;  // null for an action, which answers nothing
};

// Runs the queries as one script and checks each answer.
void ExpectAnswers(const std::string& prologue, const std::vector<Query>& queries, std::vector<std::string> args = {}) {
    std::string script = prologue;
    for (const Query& q : queries) script += std::string(q.line) + "\n";
    const Outcome r = Drive(script, std::move(args));
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream answers(r.out);
    std::string answer;
    for (const Query& q : queries) {
        if (q.answer == nullptr) continue;  // an action among the queries
        ASSERT_TRUE(std::getline(answers, answer)) << "no answer to " << q.line;
        EXPECT_EQ(answer, q.answer) << q.line;
    }
    EXPECT_FALSE(std::getline(answers, answer)) << "an extra line: " << answer;
}

// ---- words and numbers -----------------------------------------------------

TEST(DriveWords, SplitsAtBlanksAndKeepsQuotedWordsWhole) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"text  #Title\t", {"text", "#Title"}},
        {R"(call Board.Say "two words")", {"call", "Board.Say", "two words"}},
        {R"(call Board.Say "a \"q\" \\ b")", {"call", "Board.Say", R"(a "q" \ b)"}},
        {R"(x "" y)", {"x", "", "y"}},
        {R"(x "C:\path\n")", {"x", R"(C:\path\n)"}},  // other backslashes stay as they are
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(SplitWords(c.line, &words, &error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
    for (const char* bad : {R"(x "open)", R"(x "a"b)", R"(x a"b")", R"(x "ends in \")"}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(SplitWords(bad, &words, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(DriveWords, FloatTextIsTheShortestFormThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {8000.0f, "8000"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {128.0f / 255.0f, "0.5019608"},
        {-0.0f, "0"},
        {16777216.0f, "16777216"},
        {1e20f, "100000000000000000000"},
        {1e21f, "1e+21"},
        {1e-7f, "0.0000001"},
        {1.5e-8f, "1.5e-8"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_TRUE_MIN, "1e-45"},
        {HUGE_VALF, "inf"},
        {-HUGE_VALF, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
    EXPECT_EQ(FloatText(std::nanf("")), "nan");

    // Every finite float reads back exactly, and no shorter digit string would.
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const auto pattern = static_cast<std::uint32_t>(bits());
        float v;
        std::memcpy(&v, &pattern, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string text = FloatText(v);
        float back = 0;
        ASSERT_TRUE(ParseFloat(text, &back)) << text;
        ASSERT_EQ(back, v) << text;
        std::string digits;
        for (char ch : text.substr(0, text.find('e'))) {
            if (ch >= '0' && ch <= '9') digits += ch;
        }
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2, static_cast<double>(v));
        if (digits.size() > 1) {
            ASSERT_NE(std::strtof(shorter, nullptr), v) << text << " could be " << shorter;
        }
    }
}

TEST(DriveWords, ParsesNumbersWithAPointOnly) {
    float f = 0;
    for (const char* good : {"0.25", "-1", ".5", "5.", "1e-3", "+2E2"}) EXPECT_TRUE(ParseFloat(good, &f)) << good;
    for (const char* bad : {"", "0,5", "1e", "inf", "nan", "0x10", "1e39", "1.2.3", " 1", "-"}) {
        EXPECT_FALSE(ParseFloat(bad, &f)) << bad;
    }
    std::int32_t n = 0;
    EXPECT_TRUE(ParseInt32("-2147483648", &n));
    EXPECT_EQ(n, INT32_MIN);
    for (const char* bad : {"2147483648", "1.0", "", "+", "1e3"}) EXPECT_FALSE(ParseInt32(bad, &n)) << bad;
}

// ---- references and queries ------------------------------------------------

TEST(Drive, EveryReferenceFormNamesItsObject) {
    ExpectAnswers("", {
                          {"text Board.Title", "Hello"},
                          {"text #Title", "Hello"},
                          {"text Board.Slots[1]", "s1"},  // entry of a list of labels
                          {"text #Slots/2", "s2"},        // child, hidden ones included
                          {"text #Go/0", "Go"},
                          {"text Board.Go/0", "Go"},  // a button field names its object
                          {"text #Board:Board.Title", "Hello"},
                          {"\"text\" \"#Board:Board.Title\"", "Hello"},
                          {"value #Board:Board.note", "hi"},
                          {"value Board.Slots[0]", "Slot0"},
                          {"value Board.Panel", "Panel"},
                          {"value Board.self", "Board"},       // a behaviour by the object it sits on
                          {"value Board.RowTemplate", "Row"},  // a field may name a template
                          {"shown Board.RowTemplate", "0"},
                          {"children Board.RowTemplate", "1"},
                          {"text #Cell", "row"},        // by name, templates after the screen
                          {"value Board.LastRow", ""},  // unset
                      });
}

TEST(Drive, QueriesFormatTheirAnswers) {
    ExpectAnswers("", {
                          {"color Board.Title", "1 0 0 0.5019608"},
                          {"color #Face", "0 1 0 1"},
                          {"tint #Face", "0 1 0 1"},
                          {"color #Key", "1 1 1 1"},  // the label's colour where both are carried
                          {"tint #Key", "0 0 1 1"},
                          {"font #Title", "Bold"},
                          {"font #Note", ""},
                          {"fontsize #Title", "60"},
                          {"align #Title", "upper-right"},
                          {"align #Note", "middle-center"},
                          {"text #Note", "two\\nlines"},
                          {"picture Board.Face", "dot"},
                          {"offset #Face", "0.25 -0.5"},
                          {"pos #Turned", "1060 590"},
                          {"angle #Turned", "270"},  // -90
                          {"angle #Tip", "0"},       // 450 under -90
                          {"scale #Turned", "2 3 1"},
                          {"corner #Turned", "120 60"},
                          {"children #Slots", "3"},
                          {"enabled #Go", "1"},
                          {"enabled #Off", "0"},
                          {"shown #Inner", "0"},
                          {"active #Inner", "1"},
                          {"exists #Inner", "1"},
                          {"exists #Nothing", "0"},  // a removed object can no longer be found by name
                          {"anim #Anim Spin", "1"},
                          {"anim Board.Anim Face", "3"},
                          {"plays #Beep", "0"},
                          {"playing #Beep", "0"},
                          {"value Board.count", "0"},
                          {"value Board.level", "0.1"},
                          {"value Board.flag", "1"},
                          {"value Board.note", "hi"},
                          {"value Board.total", "0"},
                          {"pref int Missing", "0"},
                          {"pref float Missing", "0"},
                          {"pref string Missing", ""},
                          {"awake", "0"},
                          {"tagged Mark", "2"},  // one slot and the panel's child are hidden
                          {"tagged Nobody", "0"},
                          {"adlog", "-"},
                          {"picker", "0"},
                      });
}

TEST(Drive, ActionsWorkTheScreenAsAPersonWould) {
    ExpectAnswers(R"(
# a comment, then blank lines

   # an indented comment
press #Go
press Board.Go
press #Off
call Board.Say "a \"quoted\" \\ word"
slide #Volume 0.25
call Board.Awake 1
call Board.Show
setpref int Stored -7
setpref float Stored 0.3
setpref string Stored "two words"
)",
                  {
                      {"value Board.count", "132"},  // Bump then Add(2), twice; the disabled key did nothing
                      {"value Board.total", "2"},
                      {"plays #Beep", "2"},
                      {"playing #Beep", "1"},
                      {"text Board.Title", R"(a "quoted" \ word)"},
                      {"value Board.level", "0.25"},
                      {"awake", "1"},
                      {"tagged Mark", "3"},
                      {"pref int Stored", "-7"},
                      {"pref float Stored", "0.3"},
                      {"pref string Stored", "two words"},
                  });
}

TEST(Drive, TicksDeliverFramesAndLetSoundsPlayOut) {
    ExpectAnswers("call Board.Bump\ntick 0.125 3\n", {
                                                         {"value Board.elapsed", "0.375"},
                                                         {"playing #Beep", "1"},
                                                         {"tick 0.125", nullptr},
                                                         {"playing #Beep", "0"},
                                                         {"plays #Beep", "1"},
                                                     });
}

TEST(Drive, CopiesOfTemplatesAreFoundAndRemovedOnesOnlyExist) {
    const Outcome r = Drive(R"(value Board.List
call Board.AddRow
call Board.AddRow
children Board.List
text Board.List/1:Row.Cell
value Row.number
value Board.LastRow:Row.number
call Board.LastRow:Row.Drop
exists Board.LastRow
exists Board.List/0
children Board.List
tick 0.1
value Board.LastRow
text Board.LastRow
children Board.List
)");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "List\n2\nrow 2\n1\n2\n0\n1\n1\nRow\n");
    EXPECT_EQ(r.err, "error: line 14: \"Row\" (Board.LastRow) has been removed\n");
}

// The row template carries a Row, but a template is not on the screen.
TEST(Drive, BehavioursOnTemplatesAreNotOnTheScreen) {
    const Outcome r = Drive("value Row.number\n");
    EXPECT_EQ(r.err, "error: line 1: no Row behaviour on the screen\n");
}

TEST(Drive, RestartKeepsTheStoreAndResetsProcessWideValues) {
    ExpectAnswers("call Board.Bump\ncall Board.Save\ncall Board.Awake 1\n",
                  {
                      {"restart", nullptr},
                      {"value Board.count", "1"},  // read back from the store
                      {"value Board.total", "0"},
                      {"value Board.starts", "1"},
                      {"awake", "0"},  // the ended app no longer holds the screen awake
                  });
}

TEST(Drive, ReloadKeepsProcessWideValues) {
    ExpectAnswers("call Board.Bump\ncall Board.Bump\nsetpref int Count 5\n",
                  {
                      {"reload", nullptr},
                      {"value Board.count", "5"},
                      {"value Board.total", "2"},
                      {"value Board.starts", "2"},
                      {"call Board.Reboot", nullptr},  // a handler asking for the reload
                      {"value Board.starts", "3"},
                      {"text Board.Title", "Hello"},
                  });
}

// The duel board's undo, preview, warnings, across-the-table and resume
// objects, by their fields, on the app's own screen.
TEST(Drive, ReachesTheBoardsNewObjectsByName) {
    const std::string board = std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json";
    const Outcome r = Drive(
        "enabled Manager.UndoBTool\n"
        "call Manager.SwitchmaintoP2cal\ncall Manager.InputP2Number \"300\"\n"
        "text Manager.P2PreviewMText\ncall Manager.InputP2Minus\n"
        "enabled Manager.UndoBTool\n"
        "call Manager.TimerMatchB\nsetpref int TimerWarn 0\ncall Manager.TimerStartB\ntick 60 36\n"
        "plays Manager.AudioTimerWarn\nvalue Manager.TimerWarnQty\n"
        "call MenuCS.MAcrossB\nangle MenuCS.P2HalfGroup[0]\npref int Across\n"
        "tick 0.1\nrestart\nshown Manager.ResumeBTool\ncall Manager.ResumeB\ntext Manager.P2CLP\n"
        "text Manager.TimerStartBText\nangle #P2Cal\nactive #MAcrossSImage\n",
        {"--layout", board}, AppClasses());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0\n8000 \xE2\x88\x92 300 \xE2\x86\x92 7700\n1\n1\n1\n180\n1\n1\n7700\nPlay\n180\n0\n");
}

// ---- errors ----------------------------------------------------------------

TEST(Drive, ABadLineStopsTheRunWithItsNumberAndReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"text", "usage: text REF"},
        {"tick 1 2 3", "usage: tick SECONDS [COUNT]"},
        {"text Nope.field", "no behaviour class \"Nope\""},
        {"text Board.nope", "Board has no field \"nope\""},
        {"text Board", "expected Class.field"},
        {"text Board.count", "Board.count holds integer, not a screen object"},
        {"text Board.Slots", "Board.Slots is a list; name an entry as Board.Slots[i]"},
        {"text Board.Slots[3]", "Board.Slots has no entry 3 (it has 3)"},
        {"text Board.Slots[x]", "a list entry is written"},
        {"text Board.Title[0]", "Board.Title is not a list"},
        {"text #Slots/3", "\"Slots\" has no child 3 (it has 3)"},
        {"text #Slots/-1", "a child is written REF/i"},
        {"text #", "# needs an object name"},
        {"text #Nothing", "no object called \"Nothing\""},
        {"text Board.LastRow", "Board.LastRow is unset"},
        {"text #Face", "\"Face\" (#Face) carries no label"},
        {"color #Go", "carries neither a label nor an image"},
        {"tint Board.Title", "carries no image"},
        {"text #Board:Row.Cell", "\"Board\" carries no Row behaviour"},
        {"text #Title%", "no object called \"Title%\""},
        {"text Board.Title]", "unexpected \"]\""},
        {"value #Board", "value reads a field"},
        {"call Board.Nope", "Board has no handler \"Nope\""},
        {"call Bump", "a handler is written Class.Handler"},
        {"call Board.Bump 3", "Board.Bump takes no argument"},
        {"call Board.Add", "Board.Add takes a whole number"},
        {"call Board.Add 1.5", "Board.Add takes a whole number, not \"1.5\""},
        {"call Board.Add 2147483648", "Board.Add takes a whole number"},
        {"call Board.Say", "Board.Say takes a text"},
        {"call #Title:Board.Bump", "\"Title\" carries no Board behaviour"},
        {"call Row.Drop", "no Row behaviour on the screen"},
        {"text \"#Title", "a quoted word has no closing quote"},
        {"press #Title", "carries no button"},
        {"slide #Volume 1.5", "a slider's value is a number from 0 to 1"},
        {"slide #Go 0.5", "carries no slider"},
        {"tick -0.1", "SECONDS is a number of seconds, 0 or more"},
        {"tick 0,5", "SECONDS is a number of seconds"},
        {"tick 0.1 0", "COUNT is a whole number from 1"},
        {"anim #Anim Missing", "has no switch \"Missing\""},
        {"plays #Title", "carries no sound cue"},
        {"pick /tmp/a.png", "no gallery pick is pending"},
        {"pick cancel", "no gallery pick is pending"},
        {"ad banner failed \"no fill\" more", "usage: ad KIND EVENT [TEXT]"},
        {"ad poster loaded", "KIND is banner, interstitial or reward"},
        {"ad reward exploded", "EVENT is loaded, failed, opened, closed or rewarded"},
        {"setpref long Key 1", "a preference is int, float or string"},
        {"setpref int Key x", "an int preference takes a whole number"},
        {"pref bool Key", "a preference is int, float or string"},
        {"restart now", "usage: restart"},
    };
    for (const auto& c : cases) {
        const Outcome r = Drive(std::string("exists #Board\n") + c.line + "\nexists #Board\n");
        EXPECT_EQ(r.code, 2) << c.line;
        EXPECT_EQ(r.out, "1\n") << c.line;  // answers before the line, none after
        const std::string prefix = "error: line 2: ";
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << c.line << " gave " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << " gave " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// No line brings the driver down: every one either runs or gives one reason.
TEST(Drive, GarbageLinesOnlyEverFail) {
    const char* const pieces[] = {
        "call",
        "press",
        "slide",
        "tick",
        "text",
        "value",
        "exists",
        "children",
        "anim",
        "pref",
        "setpref",
        "restart",
        "reload",
        "pick",
        "ad",
        "color",
        "angle",
        "tagged",
        "Board.Title",
        "Board.Slots[",
        "Board.Slots[2]",
        "#Board",
        "#",
        "/",
        ":",
        "/0",
        "/99",
        ":Row.Cell",
        "Board.AddRow",
        "Board.LastRow:Row.Drop",
        "Board.List/0:Row.Drop",
        "Board.Say",
        "\"",
        "\"x y\"",
        "\\",
        "-1",
        "1e38",
        "0.5",
        "99999999999",
        "int",
        "string",
        "\t",
        "Row.number",
        ".",
        "[]",
        "#Board:Board.List/0",
    };
    std::mt19937 pick(11);
    std::string error;
    auto layout = std::shared_ptr<const Layout>(Layout::Load(kLayout, &error));
    ASSERT_TRUE(layout) << error;
    HeadlessScreen screen(1920, 1080);
    Random random(3);
    Runtime::Config config;
    config.layout = layout;
    config.classes = kClasses;
    config.openStore = [] { return MakeMemoryStore(); };
    config.screen = &screen;
    config.random = &random;
    auto runtime = Runtime::Start(std::move(config), &error);
    ASSERT_TRUE(runtime) << error;
    CommandRunner runner(*runtime);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        const std::size_t words = 1 + pick() % 4;
        for (std::size_t w = 0; w < words; ++w) {
            line += pieces[pick() % std::size(pieces)];
            if (pick() % 4 != 0) line += ' ';
        }
        std::ostringstream out;
        std::string why;
        if (runner.RunLine(line, out, &why)) {
            const std::string answer = out.str();
            EXPECT_LE(std::count(answer.begin(), answer.end(), '\n'), 1) << line;
        } else {
            EXPECT_FALSE(why.empty()) << line;
            EXPECT_TRUE(out.str().empty()) << line;
        }
    }
}

// ---- options ---------------------------------------------------------------

TEST(DriveOptions, BadOptionsAndLayoutsGiveOneErrorLineAndStatusTwo) {
    const std::string missing = std::string(DUELBOARD_TEST_DIR) + "/layouts/no-such-layout.json";
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"extra"}, "unknown option \"extra\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--screen", "0x10"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "1920"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen=20x"}, "--screen takes WIDTHxHEIGHT"},
        {{"--layout", missing}, "no-such-layout.json: cannot read the file"},
    };
    for (const auto& c : cases) {
        const Outcome r = Drive("exists #Board\n", c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A layout naming a class the app does not have.
    const Outcome unfit = Drive("exists #Board\n", {}, ClassRegistry{&Board::Info()});
    EXPECT_EQ(unfit.code, 2);
    EXPECT_NE(unfit.err.find("unknown behaviour class \"Row\""), std::string::npos) << unfit.err;
}

TEST(DriveOptions, HelpPrintsTheUsage) {
    const Outcome r = Drive("", {"--help", "--bogus"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: duelboard-drive [--layout FILE]", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(DriveOptions, ScreenSizeScalesTheLayout) {
    ExpectAnswers("", {{"pos #Turned", "530 295"}}, {"--screen", "960x540"});
    ExpectAnswers("", {{"pos #Turned", "2020 590"}}, {"--screen=3840x1080"});  // letterboxed: height decides, centred
}

TEST(DriveOptions, ASeedRepeatsTheRandomSource) {
    const std::string rolls = "call Board.Roll\nvalue Board.rolled\ncall Board.Roll\nvalue Board.rolled\n";
    const Outcome first = Drive(rolls, {"--seed", "42"});
    const Outcome again = Drive(rolls, {"--seed=42"});
    const Outcome other = Drive(rolls, {"--seed", "43"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST(DriveOptions, AStoreFileKeepsValuesBetweenRuns) {
    const testing::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir.File("prefs.db");
    const Outcome first = Drive("setpref int Count 4\nrestart\nvalue Board.count\n", {"--store", file});
    const Outcome second = Drive("value Board.count\npref int Count\n", {"--store", file});
    EXPECT_EQ(first.out, "4\n") << first.err;
    EXPECT_EQ(second.out, "4\n4\n") << second.err;
    EXPECT_EQ(first.err + second.err, "");
}

// Every line a store has to say carries the driver's name, also a failed
// write long after the opening.
TEST(DriveOptions, StoreNoticesCarryTheDriversName) {
    const testing::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir.File("prefs.db");
    const Outcome first = Drive("setpref int Count 4\n", {"--store", file});
    ASSERT_EQ(first.err, "");
    const std::string err = testing::InReadOnlyFolder(dir.path(), [&file] {
        const Outcome r = Drive("value Board.count\nsetpref int Count 5\npref int Count\n", {"--store", file});
        return r.out + "--\n" + r.err;
    });
    if (err.empty()) GTEST_SKIP() << "no read-only folder can be made here";
    std::istringstream lines(err);
    std::string line;
    std::vector<std::string> out, notices;
    while (std::getline(lines, line) && line != "--") out.push_back(line);
    while (std::getline(lines, line)) notices.push_back(line);
    EXPECT_EQ(out, (std::vector<std::string>{"4", "5"}));
    ASSERT_EQ(notices.size(), 2u) << err;
    for (const std::string& notice : notices)
        EXPECT_EQ(notice.rfind("duelboard-drive: preference store ", 0), 0u) << notice;
    EXPECT_NE(notices[1].find("could not save \"Count\""), std::string::npos) << notices[1];
}

// The executable itself: options reach the driver and its status is the exit status.
TEST(DriveOptions, TheExecutableExitsWithTheDriversStatus) {
    auto status = [](const std::string& command) {
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string exe = DUELBOARD_DRIVE_EXE;
    EXPECT_EQ(status(exe + " --help >/dev/null 2>&1"), 0);
    EXPECT_EQ(status(exe + " --bogus >/dev/null 2>&1"), 2);
    EXPECT_EQ(status("printf 'exists #Board\\nnonsense\\n' | " + exe + " --layout " + kLayout + " >/dev/null 2>&1"),
              2);  // the app's own classes do not fit the test layout
}

}  // namespace
}  // namespace duelboard
