#pragma once
// One command line of the automation protocol being carried out. Private to
// the commands: the table of commands (commands.cpp), the references that
// name screen objects (references.cpp), the actions (actions.cpp) and the
// queries (queries.cpp) are members of one class, so that each reads the
// words, the app and the reason for a failure alike.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "automation/words.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace duelboard::automation {

using Words = std::vector<std::string>;

// One step of a reference: `#Name`, `Class.field[i]` (on the screen's
// behaviour, or on the object the steps before it named) or `/i`.
struct Step {
    enum class Kind : std::uint8_t { Named, Field, Child } kind = Kind::Named;
    std::string name;  // object name, or class of a field step
    std::string field;
    bool indexed = false;
    std::size_t index = 0;
};

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// One line being carried out: its words, the app, and the reason it failed.
class Line {
public:
    Line(Runtime& runtime, Label& argument, std::ostream& out) : runtime_(runtime), argument_(argument), out_(out) {}

    bool Run(const Words& w);
    const std::string& Why() const { return why_; }

private:
    struct Command {
        const char* name;
        std::size_t minArgs, maxArgs;
        const char* usage;
        bool (Line::*run)(const Words&);
    };
    static const Command kCommands[];

    bool Fail(std::string reason) {
        why_ = std::move(reason);
        return false;
    }
    bool Answer(const std::string& text) {
        out_ << EscapeLineBreaks(text) << '\n';
        out_.flush();
        return true;
    }
    Scene& Screen() { return runtime_.CurrentScene(); }

    bool ParseClassField(const std::string& text, std::size_t& i, Step* step);
    bool ParseReference(const std::string& text, std::vector<Step>* steps);
    bool FindOwner(const std::string& className, Object* on, bool required, const ClassInfo** cls,
                   Behaviour** behaviour);
    bool FieldOf(const Step& step, Object* on, const FieldInfo** field, Behaviour** behaviour);
    bool FieldTarget(const Step& step, const FieldInfo& field, Behaviour* behaviour, Object** out);
    bool ResolveSteps(const std::vector<Step>& steps, std::size_t count, Object** out);
    bool Resolve(const std::string& ref, Object** out);
    template <class P> bool ResolvePart(const std::string& ref, P* (Object::*get)() const, const char* what, P** out);

    bool Call(const Words& w);
    bool Press(const Words& w);
    bool Slide(const Words& w);
    bool Tick(const Words& w);
    bool Pick(const Words& w);
    bool Ad(const Words& w);
    bool Reload(const Words& w);
    bool Restart(const Words& w);
    bool SetPref(const Words& w);
    bool Resize(const Words& w);

    bool Text(const Words& w);
    bool Shown(const Words& w);
    bool Active(const Words& w);
    bool Exists(const Words& w);
    bool Enabled(const Words& w);
    bool Color(const Words& w);
    bool Tint(const Words& w);
    bool Font(const Words& w);
    bool FontSize(const Words& w);
    bool Align(const Words& w);
    bool Picture(const Words& w);
    bool Offset(const Words& w);
    bool Pos(const Words& w);
    bool Angle(const Words& w);
    bool Scale(const Words& w);
    bool Corner(const Words& w);
    bool Children(const Words& w);
    bool Value(const Words& w);
    bool Anim(const Words& w);
    bool Plays(const Words& w);
    bool Playing(const Words& w);
    bool Pref(const Words& w);
    bool Awake(const Words& w);
    bool Tagged(const Words& w);
    bool AdLog(const Words& w);
    bool Picker(const Words& w);
    bool Shape(const Words& w);

    Runtime& runtime_;
    Label& argument_;
    std::ostream& out_;
    std::string why_;
};

template <class P>
bool Line::ResolvePart(const std::string& ref, P* (Object::*get)() const, const char* what, P** out) {
    Object* o = nullptr;
    if (!Resolve(ref, &o)) return false;
    *out = (o->*get)();
    if (*out == nullptr) return Fail(Quoted(o->Name()) + " (" + ref + ") carries no " + what);
    return true;
}

}  // namespace duelboard::automation
