// Every handler of every behaviour on the main screen, called in a seeded
// random order with ordinary and extreme arguments, between frames of random
// length, with the board's invariants checked after every step. The handler
// list comes from the class tables, so a class added later is covered too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "soak_scale.h"
#include "tools/counter.h"

namespace duelboard::testing {
namespace {

// Pairs live behaviours with the handlers of their class, then calls them at random and checks the
// board after each step. Survey gathers the callable pairs and the labels, Step makes one call,
// frame or restart and describes it, and Holds tests the invariants. The pairs are raw pointers
// into the current scene, so Step has to survey before it picks one. Two sets that last the whole
// run record which handlers were offered and which were called, and they must match at the end.
struct Call {
    Behaviour* behaviour;
    const HandlerInfo* handler;
};

// Starts at the object itself and climbs to the root, so anything below a template counts as part
// of it.
bool InTemplates(const Object* o) {
    for (; o != nullptr; o = o->Parent()) {
        if (o->IsTemplate()) return true;
    }
    return false;
}

// Empty, or 1 to 999999 written without a leading zero.
bool IsTypedAmount(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() > 6 || text[0] == '0') return false;
    // The length test above counts bytes, not characters: the full-width "１２" is six bytes in
    // UTF-8 and passes it, and is turned down here.
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A calculator entry: empty, or up to six digits with an optional minus.
bool IsCalculatorEntry(const std::string& text) {
    const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    // The limit applies after the minus, so "-123456" passes with seven characters while a lone
    // "-" does not. Leading zeros are accepted, unlike in a typed amount.
    if (digits.size() > 6 || (text.size() == 1 && text[0] == '-')) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

class HandlerSoak : public AppTest {
protected:
    // Taken again whenever the screen or its tree changed, so that no call
    // goes to a behaviour that has left the screen.
    void Survey() {
        Scene& now = scene();
        // Both parts are needed: a restart can bring another scene whose version happens to equal
        // the old one, and a handler can change the tree within the same scene.
        if (&now == surveyed_ && now.TreeVersion() == version_) return;
        surveyed_ = &now;
        version_ = now.TreeVersion();
        calls_.clear();
        labels_.clear();
        for (Behaviour* b : now.AllBehaviours()) {
            if (!b->GameObject().Exists() || InTemplates(&b->GameObject())) continue;
            for (const HandlerInfo& h : b->Class().handlers) {
                calls_.push_back({b, &h});
                // Keyed by the class's handler entry, so two behaviours of one class add two calls
                // but one handler. This set is not cleared with the lists, so handlers met on an
                // earlier survey still have to be called.
                offered_.insert(&h);
            }
        }
        now.ForEachObject([this](Object* o) {
            if (o->GetLabel() != nullptr) labels_.push_back(o->GetLabel());
        });
    }

    std::int32_t IntArgument(std::mt19937& rng) {
        static const std::int32_t kEdges[] = {0,
                                              1,
                                              2,
                                              3,
                                              4,
                                              5,
                                              6,
                                              7,
                                              8,
                                              13,
                                              -1,
                                              999999,
                                              1000000,
                                              std::numeric_limits<std::int32_t>::max(),
                                              std::numeric_limits<std::int32_t>::min()};
        // One draw in four uses all 32 random bits, and values from 2147483648 up become negative.
        if (rng() % 4 == 0) return static_cast<std::int32_t>(rng());
        return kEdges[rng() % std::size(kEdges)];
    }

    Label* LabelArgument(std::mt19937& rng) {
        static const char* kTexts[] = {"",    "0",           "7",          "00",  "999999", "1000000", "-5",
                                       "abc", "99999999999", "2147483648", " 12", "１２",   "1e5",     "+3"};
        if (!labels_.empty() && rng() % 2 == 0) return labels_[rng() % labels_.size()];
        // The caption is a member so that the returned pointer stays valid during the call; the
        // next use overwrites its text.
        caption_.SetText(kTexts[rng() % std::size(kTexts)]);
        return &caption_;
    }

    void Step(std::mt19937& rng, std::string* last) {
        Survey();
        // Values 0 to 6 call a handler, 7 and 8 run a frame of a listed length, and 9 restarts one
        // time in fifty, which is about one step in 500 or 40 restarts in 20000 steps. With no
        // calls to pick from, 0 to 6 also fall through to a frame.
        const auto what = static_cast<unsigned>(rng() % 10);
        if (what < 7 && !calls_.empty()) {
            const Call& c = calls_[rng() % calls_.size()];
            const std::int32_t number = c.handler->arg == ArgKind::Int ? IntArgument(rng) : 0;
            Label* label = c.handler->arg == ArgKind::Label ? LabelArgument(rng) : nullptr;
            *last = std::string(c.behaviour->Class().name) + "." + std::string(c.handler->name);
            if (c.handler->arg == ArgKind::Int) *last += "(" + std::to_string(number) + ")";
            // The text is copied before the call, since the handler may change the label or remove
            // it.
            if (label != nullptr) *last += "(\"" + label->Text() + "\")";
            called_.insert(c.handler);
            c.handler->call(*c.behaviour, number, label);
            app->Settle();
        } else if (what < 9) {
            static const float kFrames[] = {0.0f, 0.0001f, 1.0f / 120, 1.0f / 60, 0.05f, 0.1f, 0.5f, 1.5f, 30.0f};
            const float seconds = kFrames[rng() % std::size(kFrames)];
            *last = "tick " + std::to_string(seconds);
            app->Tick(seconds);
        } else if (rng() % 50 == 0) {
            *last = "restart";
            app->Restart();
        } else {
            *last = "tick with nothing to call";
            app->Tick(1.0f / 60);
        }
    }

    // The invariants of the board; false after reporting the first broken one.
    bool Holds(const std::string& after) {
        Manager& m = manager();
        const std::string where = "after " + after;
        EXPECT_TRUE(Manager::p1lp >= 0 && Manager::p1lp <= 999999) << where << ": p1lp " << Manager::p1lp;
        EXPECT_TRUE(Manager::p2lp >= 0 && Manager::p2lp <= 999999) << where << ": p2lp " << Manager::p2lp;
        EXPECT_TRUE(IsTypedAmount(m.P1FormulaText->Text())) << where << ": \"" << m.P1FormulaText->Text() << "\"";
        EXPECT_TRUE(IsTypedAmount(m.P2FormulaText->Text())) << where << ": \"" << m.P2FormulaText->Text() << "\"";
        EXPECT_TRUE(IsCalculatorEntry(m.Cal1CurrentText->Text()))
            << where << ": \"" << m.Cal1CurrentText->Text() << "\"";
        EXPECT_TRUE(IsCalculatorEntry(m.Cal2CurrentText->Text()))
            << where << ": \"" << m.Cal2CurrentText->Text() << "\"";
        EXPECT_GE(m.TurnQty, 0) << where;
        EXPECT_GE(m.MatchP1Qty, 0) << where;
        EXPECT_GE(m.MatchP2Qty, 0) << where;
        EXPECT_GE(Manager::logno, 0) << where;
        EXPECT_EQ(static_cast<std::size_t>(Manager::logno), m.LogRows().Count()) << where;
        if (const auto* counter = scene().Find<Counter>()) {
            for (std::int32_t count : counter->counterqty) EXPECT_GE(count, 0) << where;
        }
        // The checks above do not stop at a failure, so one step can report several broken rules.
        // HasFailure covers the whole test so far, and the caller's ASSERT ends the run at the
        // first bad step.
        return !HasFailure();
    }

    Scene* surveyed_ = nullptr;
    std::uint64_t version_ = 0;
    std::vector<Call> calls_;
    std::vector<Label*> labels_;
    Label caption_{nullptr};
    std::set<const HandlerInfo*> offered_, called_;
};

TEST_F(HandlerSoak, EveryHandlerKeepsTheBoardWithinItsBounds) {
    Launch();
    // The fixed seed gives the same random numbers on each run, so the step number in a failure
    // message can be reached again.
    std::mt19937 rng(20261224);
    const long steps = SoakScale(20000, 1000000);
    std::string last = "start";
    ASSERT_TRUE(Holds(last));
    Survey();
    EXPECT_GT(calls_.size(), 100u);  // the survey reaches the app's handlers
    for (long i = 0; i < steps; ++i) {
        Step(rng, &last);
        ASSERT_TRUE(Holds(last + " (step " + std::to_string(i) + ")"));
    }
    RecordProperty("steps", std::to_string(steps));
    // Calls are picked only from surveyed handlers, so called_ is a subset of offered_ and equal
    // sizes mean equal sets.
    EXPECT_EQ(called_.size(), offered_.size()) << "some handler was never called";
    std::printf("%ld steps, all %zu handlers called\n", steps, called_.size());
}

}  // namespace
}  // namespace duelboard::testing
