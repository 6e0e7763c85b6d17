/*
 * Runs a driver script against a test screen and hands back the exit status, the answers and the
 * errors as text. Drive builds a command line, feeds the script to RunDriver through a string
 * stream and collects an Outcome; ExpectAnswers builds on it and pairs output lines with queries
 * in order. The behaviours give scripts something to read and change: their Info tables tie the
 * names used in scripts to members, and their handlers leave traces in fields, labels, sound plays
 * and the store. Board's static counters are shared by all runs in one process until its reset
 * function clears them.
 */
#pragma once
// The automation driver, run in-process on a small screen of its own
// (tests/layouts/drive.json) with two behaviour classes defined here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/drive/drive_app.h"
#include "platform/behaviour.h"
#include "platform/runtime.h"

namespace duelboard::testing {

// ---- the test screen's behaviours -----------------------------------------

class Row : public Behaviour {
public:
    // Used both to register the class and to find it again in Board::AddRow, so the two cannot
    // drift apart.
    static constexpr std::string_view kClassName = "Row";
    static const ClassInfo& Info() {
        // Built on the first call and kept until the process ends, so kClasses can take its
        // address while globals are still being initialised.
        static const ClassInfo info = ClassBuilder<Row>(kClassName)
                                          .Field("Cell", &Row::Cell)
                                          .Field("number", &Row::number)
                                          .Handler("Drop", &Row::Drop)
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }
    // Removes the whole object this behaviour sits on. Board::LastRow is not cleared, so it can go
    // on naming a row that has been dropped.
    void Drop() { GetScene().Destroy(&GameObject()); }

    Label* Cell = nullptr;
    std::int32_t number = 0;
};

// Has fields of many kinds (screen objects, a list, a behaviour, plain values, statics) and
// handlers taking nothing, a whole number or a text, so one class can exercise the driver's
// different reference and argument forms.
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
                                              // A restart runs this and a reload does not: after a
                                              // restart starts is 1, from the new Start alone,
                                              // while after a first reload it is 2.
                                              total = 0;
                                              starts = 0;
                                          })
                                          .Build();
        return info;
    }
    const ClassInfo& Class() const override { return Info(); }

    void Start() override {
        ++starts;
        // Only what the store holds comes back: with two Bumps unsaved and Count set to 5 by
        // setpref, a reload gives 5.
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
    // A text argument arrives wrapped in a label, so the handler reads it with Text().
    void Say(Label* text) { Title->SetText(text->Text()); }
    void OnVolume() { level = Volume->Value(); }
    // Counts the children after the copy is added, so the first row gets 1 and the second 2. The
    // number is the list's length at that moment, not a unique id: drop row 1 of two, add another,
    // and it is numbered 2 as well.
    void AddRow() {
        LastRow = GetScene().Instantiate(*RowTemplate, List);
        // The lookup is made on the copy, not the template, which keeps its own number and text.
        // The template must carry a Row with its Cell set, as both are used unchecked.
        Row* row = dynamic_cast<Row*>(LastRow->FindBehaviour(Row::kClassName));
        row->number = static_cast<std::int32_t>(List->Children().size());
        row->Cell->SetText("row " + std::to_string(row->number));
    }
    // Bump and Add change only the field; this puts it under the key that Start reads.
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
    // Static, so the value outlives the Board object when a reload replaces it.
    inline static std::int32_t total = 0;
    inline static std::int32_t starts = 0;
};

inline const ClassRegistry kClasses = {&Board::Info(), &Row::Info()};
inline const std::string kLayout = std::string(DUELBOARD_TEST_DIR) + "/layouts/drive.json";

struct Outcome {
    // Stays -1 until RunDriver returns, so an unfilled Outcome cannot pass for success.
    int code = -1;
    std::string out, err;
};

inline Outcome Drive(const std::string& script, std::vector<std::string> args = {},
                     const ClassRegistry& classes = kClasses) {
    // The test layout is added only when the caller names none, and the name is looked for as an
    // argument of its own.
    if (std::find(args.begin(), args.end(), "--layout") == args.end()) {
        args.insert(args.begin(), {"--layout", kLayout});
    }
    args.insert(args.begin(), "duelboard-drive");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not be added to or changed from
    // here on.
    for (std::string& a : args) argv.push_back(a.data());
    // Ends the array with a null as main's argv does; the count passed below leaves it out.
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
inline void ExpectAnswers(const std::string& prologue, const std::vector<Query>& queries,
                          std::vector<std::string> args = {}) {
    // Queries are appended directly, so a non-empty prologue must end with a newline. It should
    // hold actions only, since an answer from it would shift every pairing below.
    std::string script = prologue;
    for (const Query& q : queries) script += std::string(q.line) + "\n";
    const Outcome r = Drive(script, std::move(args));
    // An ASSERT leaves this function only; the calling test carries on.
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

}  // namespace duelboard::testing
