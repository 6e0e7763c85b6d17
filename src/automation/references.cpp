/*
 * Turns the text of a reference into a screen object in two stages. Parsing checks the spelling
 * and yields a list of steps without touching the app; resolving then walks the steps from left to
 * right, each starting from the object the one before it reached. Field steps go through the
 * runtime's class table to find the behaviour and the field's address. Both stages stop at the
 * first fault and leave its reason in the Line.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "automation/command_line.h"
#include "platform/components.h"
#include "platform/scene.h"

namespace duelboard::automation {

namespace {

// A list index or child number: plain digits, small enough for any screen.
bool ParseIndex(const std::string& text, std::size_t* out) {
    // Nine digits reach at most 999999999, which fits in 32 bits, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    std::size_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::size_t>(c - '0');
    }
    *out = v;
    return true;
}

}  // namespace

// `i` is the start of the class name on entry and just past the step on success. In
// `#Row:Cell.items[2]` it enters as 5, the class ends at 9, the field at 15, and `i` leaves as 18,
// the end of the text.
bool Line::ParseClassField(const std::string& text, std::size_t& i, Step* step) {
    // Returns `from` itself when no name character is there, which is how the callers notice an
    // empty name.
    auto nameEnd = [&](std::size_t from) {
        std::size_t j = from;
        while (j < text.size() && text[j] != '.' && text[j] != '/' && text[j] != ':' && text[j] != '[' &&
               text[j] != ']' && text[j] != '#') {
            ++j;
        }
        return j;
    };
    const std::size_t classEnd = nameEnd(i);
    // The end-of-text test must come before text[classEnd] is compared.
    if (classEnd == i || classEnd == text.size() || text[classEnd] != '.') {
        return Fail("expected Class.field in " + Quoted(text));
    }
    const std::size_t fieldEnd = nameEnd(classEnd + 1);
    if (fieldEnd == classEnd + 1) return Fail("expected Class.field in " + Quoted(text));
    step->kind = Step::Kind::Field;
    step->name = text.substr(i, classEnd - i);
    step->field = text.substr(classEnd + 1, fieldEnd - classEnd - 1);
    i = fieldEnd;
    if (i < text.size() && text[i] == '[') {
        const std::size_t close = text.find(']', i);
        if (close == std::string::npos || !ParseIndex(text.substr(i + 1, close - i - 1), &step->index)) {
            return Fail("a list entry is written Class.field[i] with i a number from 0, in " + Quoted(text));
        }
        step->indexed = true;
        i = close + 1;
    }
    return true;
}

// On success there is at least one step, and the first is a name or a field, never a child;
// ResolveSteps and Value depend on both. On failure `steps` may hold the part already read.
bool Line::ParseReference(const std::string& text, std::vector<Step>* steps) {
    if (text.empty()) return Fail("an empty reference");
    std::size_t i = 0;
    Step first;
    if (text[0] == '#') {
        // The name runs to the next / or :, so it may contain dots, brackets or spaces, but not
        // those two characters.
        i = 1;
        while (i < text.size() && text[i] != '/' && text[i] != ':') ++i;
        if (i == 1) return Fail("# needs an object name, in " + Quoted(text));
        first.name = text.substr(1, i - 1);
    } else if (!ParseClassField(text, i, &first)) {
        return false;
    }
    steps->push_back(first);
    while (i < text.size()) {
        Step step;
        if (text[i] == '/') {
            // The increment skips the slash, so `i` and `end` both start at the first digit. With
            // no digit the piece is empty and ParseIndex refuses it.
            std::size_t end = ++i;
            while (end < text.size() && text[end] != '/' && text[end] != ':') ++end;
            if (!ParseIndex(text.substr(i, end - i), &step.index)) {
                return Fail("a child is written REF/i with i a number from 0, in " + Quoted(text));
            }
            step.kind = Step::Kind::Child;
            i = end;
        } else if (text[i] == ':') {
            ++i;
            if (!ParseClassField(text, i, &step)) return false;
        } else {
            // Reached when a finished step is followed by neither / nor :, as with the x in
            // `Row.items[0]x`.
            return Fail("unexpected " + Quoted(std::string(1, text[i])) + " in the reference " + Quoted(text));
        }
        steps->push_back(step);
    }
    return true;
}

// The behaviour of a class: the screen's one when `on` is null, else the one
// that sits on `on`. A process-wide value needs none, so `required` is false
// for it.
bool Line::FindOwner(const std::string& className, Object* on, bool required, const ClassInfo** cls,
                     Behaviour** behaviour) {
    *cls = FindClass(runtime_.Classes(), className);
    if (*cls == nullptr) return Fail("no behaviour class " + Quoted(className));
    if (on == nullptr) {
        *behaviour = Screen().FindBehaviour(className);
        // For a process-wide field the null behaviour is let through as a success.
        if (*behaviour == nullptr && required) return Fail("no " + className + " behaviour on the screen");
    } else {
        *behaviour = on->FindBehaviour(className);
        // An object named in the reference must carry the class, even when the field is
        // process-wide.
        if (*behaviour == nullptr) return Fail(Quoted(on->Name()) + " carries no " + className + " behaviour");
    }
    return true;
}

// The field is looked up before the behaviour because its processWide flag decides whether a
// missing behaviour is an error. On success `behaviour` can be null for a process-wide field and
// no other.
bool Line::FieldOf(const Step& step, Object* on, const FieldInfo** field, Behaviour** behaviour) {
    const ClassInfo* cls = FindClass(runtime_.Classes(), step.name);
    if (cls == nullptr) return Fail("no behaviour class " + Quoted(step.name));
    *field = cls->FindField(step.field);
    if (*field == nullptr) return Fail(step.name + " has no field " + Quoted(step.field));
    return FindOwner(step.name, on, !(*field)->processWide, &cls, behaviour);
}

// The object a reference field names; null when the field is unset.
bool Line::FieldTarget(const Step& step, const FieldInfo& field, Behaviour* behaviour, Object** out) {
    const std::string name = step.name + "." + step.field;
    // Plain values are turned away here, so the calls below see reference kinds alone.
    if (!IsReferenceKind(field.kind)) {
        return Fail(name + " holds " + FieldKindName(field.kind) + ", not a screen object");
    }
    if (IsListKind(field.kind)) {
        if (!step.indexed) return Fail(name + " is a list; name an entry as " + name + "[i]");
        const std::vector<Object*> list = ReferencedObjects(field.kind, field.address(behaviour));
        if (step.index >= list.size()) {
            return Fail(name + " has no entry " + IntText(static_cast<std::int64_t>(step.index)) + " (it has " +
                        IntText(static_cast<std::int64_t>(list.size())) + ")");
        }
        *out = list[step.index];
        return true;
    }
    if (step.indexed) return Fail(name + " is not a list");
    // Such a field points to a behaviour, not an object, so the target is the object that
    // behaviour sits on.
    if (field.kind == FieldKind::BehaviourRef) {
        Behaviour* other = field.getBehaviour(behaviour);
        *out = other != nullptr ? &other->GameObject() : nullptr;
    } else {
        *out = ReferencedObject(field.kind, field.address(behaviour));
    }
    // An unset field is a success with a null object; the caller decides what that means.
    return true;
}

// Walks the first `count` steps, which lets Value stop short of its last one. `#List/2:Row.icon`
// finds List by name, moves to its third child, then follows the icon field of the Row behaviour
// on that child.
bool Line::ResolveSteps(const std::vector<Step>& steps, std::size_t count, Object** out) {
    Object* at = nullptr;
    for (std::size_t k = 0; k < count; ++k) {
        const Step& step = steps[k];
        switch (step.kind) {
            case Step::Kind::Named:
                at = Screen().FindNamed(step.name);
                if (at == nullptr) return Fail("no object called " + Quoted(step.name));
                break;
            case Step::Kind::Child:
                // `at` is not null here: a child step is never first, and the other cases return
                // when they find nothing.
                if (step.index >= at->Children().size()) {
                    return Fail(Quoted(at->Name()) + " has no child " + IntText(static_cast<std::int64_t>(step.index)) +
                                " (it has " + IntText(static_cast<std::int64_t>(at->Children().size())) + ")");
                }
                at = at->Children()[step.index];
                break;
            case Step::Kind::Field: {
                const FieldInfo* field = nullptr;
                Behaviour* behaviour = nullptr;
                // A field in first place is looked up on the screen; a later one must be on the
                // object reached so far.
                if (!FieldOf(step, k == 0 ? nullptr : at, &field, &behaviour)) return false;
                if (!FieldTarget(step, *field, behaviour, &at)) return false;
                // Without this stop, a following child step would use a null object.
                if (at == nullptr) return Fail(step.name + "." + step.field + " is unset");
                break;
            }
        }
    }
    *out = at;
    return true;
}

// The object a reference names, which must still exist.
bool Line::Resolve(const std::string& ref, Object** out) {
    std::vector<Step> steps;
    if (!ParseReference(ref, &steps) || !ResolveSteps(steps, steps.size(), out)) return false;
    // The check covers the final object; objects passed on the way are not tested.
    if (!(*out)->Exists()) return Fail(Quoted((*out)->Name()) + " (" + ref + ") has been removed");
    return true;
}

}  // namespace duelboard::automation
