/*
 * Holds the read-only side of the protocol: a query turns its reference into an object or a
 * component, reads a property and writes it as one line of text. Resolving goes through the
 * reference code shared by the commands, which records the reason when it fails, so most queries
 * are one resolve-and-answer expression. Flags are written as 1 or 0, and vectors and colours as
 * numbers parted by spaces.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "adapters/local_ads.h"
#include "automation/command_line.h"
#include "platform/components.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard::automation {

namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }

std::string Pair(Vec2 v) { return FloatText(v.x) + " " + FloatText(v.y); }

std::string Colour(const Rgba& c) {
    return FloatText(c.r) + " " + FloatText(c.g) + " " + FloatText(c.b) + " " + FloatText(c.a);
}

}  // namespace

// ResolvePart sets the pointer to a component before it returns true, and && stops on false, so
// the null start value is never dereferenced. The other one-line queries rely on the same order.
bool Line::Text(const Words& w) {
    Label* label = nullptr;
    return ResolvePart(w[1], &Object::GetLabel, "label", &label) && Answer(label->Text());
}

bool Line::Shown(const Words& w) {
    Object* o = nullptr;
    return Resolve(w[1], &o) && Answer(Flag(o->ActiveInHierarchy()));
}

bool Line::Active(const Words& w) {
    Object* o = nullptr;
    return Resolve(w[1], &o) && Answer(Flag(o->ActiveSelf()));
}

bool Line::Exists(const Words& w) {
    std::vector<Step> steps;
    if (!ParseReference(w[1], &steps)) return false;
    // A removed object has left the tree, so it can no longer be found by
    // its name; a field keeps pointing at it.
    if (steps.size() == 1 && steps[0].kind == Step::Kind::Named && Screen().FindNamed(steps[0].name) == nullptr) {
        // This covers a lone #Name. A longer reference such as #Gone/0 whose first name is not
        // found goes on to ResolveSteps and fails with a reason instead of answering 0.
        return Answer("0");
    }
    Object* o = nullptr;
    // ResolveSteps is used in place of Resolve because Resolve treats a removed object as a
    // failure, while here that is the answer 0.
    return ResolveSteps(steps, steps.size(), &o) && Answer(Flag(o->Exists()));
}

bool Line::Enabled(const Words& w) {
    Button* button = nullptr;
    return ResolvePart(w[1], &Object::GetButton, "button", &button) && Answer(Flag(button->Enabled()));
}

bool Line::Color(const Words& w) {
    Object* o = nullptr;
    if (!Resolve(w[1], &o)) return false;
    // The label wins when an object carries both; `tint` reads the image's colour in that case.
    if (o->GetLabel() != nullptr) return Answer(Colour(o->GetLabel()->Color()));
    if (o->GetImage() != nullptr) return Answer(Colour(o->GetImage()->Color()));
    return Fail(Quoted(o->Name()) + " (" + w[1] + ") carries neither a label nor an image");
}

bool Line::Tint(const Words& w) {
    Image* image = nullptr;
    return ResolvePart(w[1], &Object::GetImage, "image", &image) && Answer(Colour(image->Color()));
}

bool Line::Font(const Words& w) {
    Label* label = nullptr;
    return ResolvePart(w[1], &Object::GetLabel, "label", &label) && Answer(label->Font());
}

bool Line::FontSize(const Words& w) {
    Label* label = nullptr;
    return ResolvePart(w[1], &Object::GetLabel, "label", &label) && Answer(IntText(label->MaxSize()));
}

bool Line::Align(const Words& w) {
    Label* label = nullptr;
    return ResolvePart(w[1], &Object::GetLabel, "label", &label) && Answer(AlignName(label->Alignment()));
}

bool Line::Picture(const Words& w) {
    Image* image = nullptr;
    return ResolvePart(w[1], &Object::GetImage, "image", &image) && Answer(image->Picture());
}

bool Line::Offset(const Words& w) {
    Image* image = nullptr;
    return ResolvePart(w[1], &Object::GetImage, "image", &image) && Answer(Pair(image->Offset()));
}

bool Line::Pos(const Words& w) {
    Object* o = nullptr;
    return Resolve(w[1], &o) && Answer(Pair(o->Position()));
}

bool Line::Angle(const Words& w) {
    Object* o = nullptr;
    return Resolve(w[1], &o) && Answer(FloatText(o->Angle()));
}

bool Line::Scale(const Words& w) {
    Object* o = nullptr;
    if (!Resolve(w[1], &o)) return false;
    const Vec3 s = o->Scale();
    return Answer(FloatText(s.x) + " " + FloatText(s.y) + " " + FloatText(s.z));
}

bool Line::Corner(const Words& w) {
    Object* o = nullptr;
    return Resolve(w[1], &o) && Answer(Pair(o->CornerOffset()));
}

bool Line::Children(const Words& w) {
    Object* o = nullptr;
    return Resolve(w[1], &o) && Answer(IntText(static_cast<std::int64_t>(o->Children().size())));
}

bool Line::Value(const Words& w) {
    std::vector<Step> steps;
    if (!ParseReference(w[1], &steps)) return false;
    // A successful parse leaves at least one step, so back() is valid.
    const Step& last = steps.back();
    if (last.kind != Step::Kind::Field) return Fail("value reads a field: Class.field or REF:Class.field");
    // Stays null for a plain Class.field, which FieldOf takes to mean the screen's behaviour of
    // that class.
    Object* on = nullptr;
    if (steps.size() > 1) {
        // The last step is held back because it is the field to read, not an object to pass
        // through. `#Panel:Row.count` resolves #Panel as `on`, then reads Row.count from the
        // behaviour on it.
        if (!ResolveSteps(steps, steps.size() - 1, &on)) return false;
        // ResolveSteps does not check whether the object it ends on still exists, so that is done
        // here before its behaviour is used.
        if (!on->Exists()) return Fail(Quoted(on->Name()) + " has been removed");
    }
    const FieldInfo* field = nullptr;
    Behaviour* behaviour = nullptr;
    if (!FieldOf(last, on, &field, &behaviour)) return false;
    // `behaviour` may be null here when the field is process-wide.
    void* at = field->address(behaviour);
    // The address carries no type, so each cast must agree with the storage its kind stands for. A
    // new plain kind needs its own case, or it falls through to FieldTarget.
    switch (field->kind) {
        case FieldKind::Int: return Answer(IntText(*static_cast<std::int32_t*>(at)));
        case FieldKind::Float: return Answer(FloatText(*static_cast<float*>(at)));
        case FieldKind::Bool: return Answer(Flag(*static_cast<bool*>(at)));
        case FieldKind::String: return Answer(*static_cast<std::string*>(at));
        // The remaining kinds go to FieldTarget, which refuses those that are not references and
        // lists without an index.
        default: break;
    }
    Object* target = nullptr;
    if (!FieldTarget(last, *field, behaviour, &target)) return false;
    // An unset reference gives an empty answer line here, whereas following one in the middle of a
    // reference is an error.
    return Answer(target != nullptr ? target->Name() : std::string());
}

bool Line::Anim(const Words& w) {
    Animator* animator = nullptr;
    if (!ResolvePart(w[1], &Object::GetAnimator, "animation controller", &animator)) return false;
    const std::string& name = w[2];
    // HasBool and HasInteger are asked before the value is read, so a misspelt name fails rather
    // than passing for a value. A name known as both kinds answers as the bool.
    if (animator->HasBool(name)) return Answer(Flag(animator->GetBool(name)));
    if (animator->HasInteger(name)) return Answer(IntText(animator->GetInteger(name)));
    return Fail("the animation controller of " + Quoted(animator->Owner()->Name()) + " has no switch " + Quoted(name));
}

bool Line::Plays(const Words& w) {
    Sound* sound = nullptr;
    return ResolvePart(w[1], &Object::GetSound, "sound cue", &sound) && Answer(IntText(sound->Plays()));
}

bool Line::Playing(const Words& w) {
    Sound* sound = nullptr;
    return ResolvePart(w[1], &Object::GetSound, "sound cue", &sound) && Answer(Flag(sound->IsPlaying()));
}

bool Line::Pref(const Words& w) {
    const std::string& type = w[1];
    const std::string& key = w[2];
    PrefStore& store = runtime_.Store();
    // Zero is passed as the fallback for a number, so an answer of 0 does not tell a missing key
    // from a stored zero.
    if (type == "int") return Answer(IntText(store.GetInt(key, 0)));
    if (type == "float") return Answer(FloatText(store.GetFloat(key, 0)));
    if (type == "string") return Answer(store.GetString(key));
    return Fail("a preference is int, float or string, not " + Quoted(type));
}

bool Line::Shape(const Words&) { return Answer(Screen().ShapeName()); }

bool Line::Awake(const Words&) { return Answer(Flag(runtime_.GetScreen().KeepAwake())); }

bool Line::Tagged(const Words& w) {
    return Answer(IntText(static_cast<std::int64_t>(Screen().FindTagged(w[1], false).size())));
}

bool Line::AdLog(const Words&) {
    // The cast gives null when there is no ad service or it is not a LocalAds; the log then counts
    // as empty.
    auto* ads = dynamic_cast<LocalAds*>(runtime_.Ads());
    std::string words;
    // The range expression is evaluated once, so TakeLog is called a single time however many
    // words it returns.
    for (const std::string& word : ads != nullptr ? ads->TakeLog() : std::vector<std::string>{}) {
        words += (words.empty() ? "" : " ") + word;
    }
    // The dash stands for an empty log, so the reader gets a visible word rather than a blank
    // line.
    return Answer(words.empty() ? "-" : words);
}

bool Line::Picker(const Words&) { return Answer(Flag(runtime_.Gallery().Pending())); }

}  // namespace duelboard::automation
