#include "automation/commands.h"

#include <cstdint>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "adapters/local_ads.h"
#include "automation/labels_query.h"
#include "automation/words.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard {

namespace {

using Words = std::vector<std::string>;

// Beyond this a tick command is far more likely a typo than a test; the
// bound also keeps a stray digit from hanging the driver for hours.
constexpr std::int32_t kMaxFrames = 10000000;

// One step of a reference: `#Name`, `Class.field[i]` (on the screen's
// behaviour, or on the object the steps before it named) or `/i`.
struct Step {
    enum class Kind : std::uint8_t { Named, Field, Child } kind = Kind::Named;
    std::string name;  // object name, or class of a field step
    std::string field;
    bool indexed = false;
    std::size_t index = 0;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Flag(bool on) { return on ? "1" : "0"; }

std::string Pair(Vec2 v) { return FloatText(v.x) + " " + FloatText(v.y); }

std::string Colour(const Rgba& c) {
    return FloatText(c.r) + " " + FloatText(c.g) + " " + FloatText(c.b) + " " + FloatText(c.a);
}

// A list index or child number: plain digits, small enough for any screen.
bool ParseIndex(const std::string& text, std::size_t* out) {
    if (text.empty() || text.size() > 9) return false;
    std::size_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::size_t>(c - '0');
    }
    *out = v;
    return true;
}

template <class P> Object* OwnerOf(void* at) {
    P* p = *static_cast<P**>(at);
    return p ? p->Owner() : nullptr;
}

// The object a reference field points at: the object itself, or the one that
// carries the part or the behaviour. Null when unset.
Object* ObjectOfPart(FieldKind kind, void* at) {
    switch (kind) {
        case FieldKind::Object: return *static_cast<Object**>(at);
        case FieldKind::Label: return OwnerOf<Label>(at);
        case FieldKind::Image: return OwnerOf<Image>(at);
        case FieldKind::Button: return OwnerOf<Button>(at);
        case FieldKind::Slider: return OwnerOf<Slider>(at);
        case FieldKind::Sound: return OwnerOf<Sound>(at);
        case FieldKind::Animator: return OwnerOf<Animator>(at);
        default: return nullptr;
    }
}

template <class P> std::vector<Object*> Owners(void* at) {
    std::vector<Object*> objects;
    for (P* p : *static_cast<std::vector<P*>*>(at)) objects.push_back(p != nullptr ? p->Owner() : nullptr);
    return objects;
}

std::vector<Object*> ListObjects(FieldKind kind, void* at) {
    switch (kind) {
        case FieldKind::ObjectList: return *static_cast<std::vector<Object*>*>(at);
        case FieldKind::LabelList: return Owners<Label>(at);
        case FieldKind::ImageList: return Owners<Image>(at);
        case FieldKind::ButtonList: return Owners<Button>(at);
        default: return {};
    }
}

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

    Runtime& runtime_;
    Label& argument_;
    std::ostream& out_;
    std::string why_;
};

const Line::Command Line::kCommands[] = {
    {"call", 1, 2, "call [REF:]Class.Handler [ARG]", &Line::Call},
    {"press", 1, 1, "press REF", &Line::Press},
    {"slide", 2, 2, "slide REF VALUE", &Line::Slide},
    {"tick", 1, 2, "tick SECONDS [COUNT]", &Line::Tick},
    {"pick", 1, 1, "pick PATH | pick cancel", &Line::Pick},
    {"ad", 2, 3, "ad KIND EVENT [TEXT]", &Line::Ad},
    {"reload", 0, 0, "reload", &Line::Reload},
    {"restart", 0, 0, "restart", &Line::Restart},
    {"setpref", 3, 3, "setpref int|float|string KEY VALUE", &Line::SetPref},
    {"text", 1, 1, "text REF", &Line::Text},
    {"shown", 1, 1, "shown REF", &Line::Shown},
    {"active", 1, 1, "active REF", &Line::Active},
    {"exists", 1, 1, "exists REF", &Line::Exists},
    {"enabled", 1, 1, "enabled REF", &Line::Enabled},
    {"color", 1, 1, "color REF", &Line::Color},
    {"tint", 1, 1, "tint REF", &Line::Tint},
    {"font", 1, 1, "font REF", &Line::Font},
    {"fontsize", 1, 1, "fontsize REF", &Line::FontSize},
    {"align", 1, 1, "align REF", &Line::Align},
    {"picture", 1, 1, "picture REF", &Line::Picture},
    {"offset", 1, 1, "offset REF", &Line::Offset},
    {"pos", 1, 1, "pos REF", &Line::Pos},
    {"angle", 1, 1, "angle REF", &Line::Angle},
    {"scale", 1, 1, "scale REF", &Line::Scale},
    {"corner", 1, 1, "corner REF", &Line::Corner},
    {"children", 1, 1, "children REF", &Line::Children},
    {"value", 1, 1, "value [REF:]Class.field", &Line::Value},
    {"anim", 2, 2, "anim REF NAME", &Line::Anim},
    {"plays", 1, 1, "plays REF", &Line::Plays},
    {"playing", 1, 1, "playing REF", &Line::Playing},
    {"pref", 2, 2, "pref int|float|string KEY", &Line::Pref},
    {"awake", 0, 0, "awake", &Line::Awake},
    {"tagged", 1, 1, "tagged TAG", &Line::Tagged},
    {"adlog", 0, 0, "adlog", &Line::AdLog},
    {"picker", 0, 0, "picker", &Line::Picker},
};

bool Line::Run(const Words& w) {
    for (const Command& c : kCommands) {
        if (w[0] != c.name) continue;
        const std::size_t args = w.size() - 1;
        if (args < c.minArgs || args > c.maxArgs) return Fail(std::string("usage: ") + c.usage);
        return (this->*c.run)(w);
    }
    return Fail("unknown command " + Quoted(w[0]));
}

// ---- references ------------------------------------------------------------

bool Line::ParseClassField(const std::string& text, std::size_t& i, Step* step) {
    auto nameEnd = [&](std::size_t from) {
        std::size_t j = from;
        while (j < text.size() && text[j] != '.' && text[j] != '/' && text[j] != ':' && text[j] != '[' &&
               text[j] != ']' && text[j] != '#') {
            ++j;
        }
        return j;
    };
    const std::size_t classEnd = nameEnd(i);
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

bool Line::ParseReference(const std::string& text, std::vector<Step>* steps) {
    if (text.empty()) return Fail("an empty reference");
    std::size_t i = 0;
    Step first;
    if (text[0] == '#') {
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
        if (*behaviour == nullptr && required) return Fail("no " + className + " behaviour on the screen");
    } else {
        *behaviour = on->FindBehaviour(className);
        if (*behaviour == nullptr) return Fail(Quoted(on->Name()) + " carries no " + className + " behaviour");
    }
    return true;
}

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
    if (!IsReferenceKind(field.kind)) {
        return Fail(name + " holds " + FieldKindName(field.kind) + ", not a screen object");
    }
    if (IsListKind(field.kind)) {
        if (!step.indexed) return Fail(name + " is a list; name an entry as " + name + "[i]");
        const std::vector<Object*> list = ListObjects(field.kind, field.address(behaviour));
        if (step.index >= list.size()) {
            return Fail(name + " has no entry " + IntText(static_cast<std::int64_t>(step.index)) + " (it has " +
                        IntText(static_cast<std::int64_t>(list.size())) + ")");
        }
        *out = list[step.index];
        return true;
    }
    if (step.indexed) return Fail(name + " is not a list");
    if (field.kind == FieldKind::BehaviourRef) {
        Behaviour* other = field.getBehaviour(behaviour);
        *out = other != nullptr ? &other->GameObject() : nullptr;
    } else {
        *out = ObjectOfPart(field.kind, field.address(behaviour));
    }
    return true;
}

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
                if (step.index >= at->Children().size()) {
                    return Fail(Quoted(at->Name()) + " has no child " + IntText(static_cast<std::int64_t>(step.index)) +
                                " (it has " + IntText(static_cast<std::int64_t>(at->Children().size())) + ")");
                }
                at = at->Children()[step.index];
                break;
            case Step::Kind::Field: {
                const FieldInfo* field = nullptr;
                Behaviour* behaviour = nullptr;
                if (!FieldOf(step, k == 0 ? nullptr : at, &field, &behaviour)) return false;
                if (!FieldTarget(step, *field, behaviour, &at)) return false;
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
    if (!(*out)->Exists()) return Fail(Quoted((*out)->Name()) + " (" + ref + ") has been removed");
    return true;
}

template <class P>
bool Line::ResolvePart(const std::string& ref, P* (Object::*get)() const, const char* what, P** out) {
    Object* o = nullptr;
    if (!Resolve(ref, &o)) return false;
    *out = (o->*get)();
    if (*out == nullptr) return Fail(Quoted(o->Name()) + " (" + ref + ") carries no " + what);
    return true;
}

// ---- actions ---------------------------------------------------------------

bool Line::Call(const Words& w) {
    const std::string& target = w[1];
    Object* on = nullptr;
    std::string designator = target;
    const auto colon = target.rfind(':');
    if (colon != std::string::npos) {
        if (!Resolve(target.substr(0, colon), &on)) return false;
        designator = target.substr(colon + 1);
    }
    const auto dot = designator.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == designator.size()) {
        return Fail("a handler is written Class.Handler or REF:Class.Handler, not " + Quoted(target));
    }
    const std::string className = designator.substr(0, dot);
    const std::string handlerName = designator.substr(dot + 1);
    const ClassInfo* cls = FindClass(runtime_.Classes(), className);
    if (cls == nullptr) return Fail("no behaviour class " + Quoted(className));
    const HandlerInfo* handler = cls->FindHandler(handlerName);
    if (handler == nullptr) return Fail(className + " has no handler " + Quoted(handlerName));
    Behaviour* behaviour = nullptr;
    if (!FindOwner(className, on, true, &cls, &behaviour)) return false;

    const bool given = w.size() > 2;
    std::int32_t number = 0;
    Label* label = nullptr;
    switch (handler->arg) {
        case ArgKind::None:
            if (given) return Fail(designator + " takes no argument");
            break;
        case ArgKind::Int:
            if (!given) return Fail(designator + " takes a whole number");
            if (!ParseInt32(w[2], &number)) return Fail(designator + " takes a whole number, not " + Quoted(w[2]));
            break;
        case ArgKind::Label:
            if (!given) return Fail(designator + " takes a text");
            argument_.SetText(w[2]);
            label = &argument_;
            break;
    }
    // As a press would: activity first, then the handler.
    runtime_.CurrentScene().NoteActivity();
    handler->call(*behaviour, number, label);
    runtime_.Settle();
    return true;
}

bool Line::Press(const Words& w) {
    Button* button = nullptr;
    if (!ResolvePart(w[1], &Object::GetButton, "button", &button)) return false;
    // A disabled or hidden button does nothing, as under a finger.
    runtime_.Press(button->Owner());
    return true;
}

bool Line::Slide(const Words& w) {
    Slider* slider = nullptr;
    if (!ResolvePart(w[1], &Object::GetSlider, "slider", &slider)) return false;
    float value = 0;
    if (!ParseFloat(w[2], &value) || value < 0 || value > 1) {
        return Fail("a slider's value is a number from 0 to 1, not " + Quoted(w[2]));
    }
    runtime_.Slide(slider->Owner(), value);
    return true;
}

bool Line::Tick(const Words& w) {
    float seconds = 0;
    if (!ParseFloat(w[1], &seconds) || seconds < 0) {
        return Fail("SECONDS is a number of seconds, 0 or more, not " + Quoted(w[1]));
    }
    std::int32_t count = 1;
    if (w.size() > 2 && (!ParseInt32(w[2], &count) || count < 1 || count > kMaxFrames)) {
        return Fail("COUNT is a whole number from 1 to " + IntText(kMaxFrames) + ", not " + Quoted(w[2]));
    }
    for (std::int32_t i = 0; i < count; ++i) runtime_.Tick(seconds);
    return true;
}

bool Line::Pick(const Words& w) {
    if (!runtime_.Gallery().Pending()) return Fail("no gallery pick is pending");
    std::optional<std::string> path;
    if (w[1] != "cancel") path = w[1];
    runtime_.CompletePick(std::move(path));
    return true;
}

bool Line::Ad(const Words& w) {
    struct Name {
        const char* word;
        std::uint8_t value;
    };
    static const Name kKinds[] = {{"banner", static_cast<std::uint8_t>(AdKind::Banner)},
                                  {"interstitial", static_cast<std::uint8_t>(AdKind::Interstitial)},
                                  {"reward", static_cast<std::uint8_t>(AdKind::Reward)}};
    static const Name kEvents[] = {{"loaded", static_cast<std::uint8_t>(AdEvent::Loaded)},
                                   {"failed", static_cast<std::uint8_t>(AdEvent::Failed)},
                                   {"opened", static_cast<std::uint8_t>(AdEvent::Opened)},
                                   {"closed", static_cast<std::uint8_t>(AdEvent::Closed)},
                                   {"rewarded", static_cast<std::uint8_t>(AdEvent::Rewarded)}};
    auto find = [](const std::string& word, const auto& names) -> const Name* {
        for (const Name& n : names) {
            if (word == n.word) return &n;
        }
        return nullptr;
    };
    const Name* kind = find(w[1], kKinds);
    if (kind == nullptr) return Fail("KIND is banner, interstitial or reward, not " + Quoted(w[1]));
    const Name* event = find(w[2], kEvents);
    if (event == nullptr) return Fail("EVENT is loaded, failed, opened, closed or rewarded, not " + Quoted(w[2]));
    auto* ads = dynamic_cast<LocalAds*>(runtime_.Ads());
    if (ads == nullptr) return Fail("this app has no ads SDK to deliver events from");
    // An ad the app does not hold takes no event: nothing happens.
    ads->Deliver(static_cast<AdKind>(kind->value), static_cast<AdEvent>(event->value), w.size() > 3 ? w[3] : "");
    runtime_.Settle();
    return true;
}

bool Line::Reload(const Words&) {
    runtime_.Reload();
    runtime_.Settle();
    return true;
}

bool Line::Restart(const Words&) {
    // The app that ended holds the screen awake no longer; the new one
    // applies its own setting in its start-up calls.
    runtime_.GetScreen().SetKeepAwake(false);
    runtime_.Restart();
    return true;
}

bool Line::SetPref(const Words& w) {
    const std::string& type = w[1];
    const std::string& key = w[2];
    const std::string& text = w[3];
    PrefStore& store = runtime_.Store();
    if (type == "int") {
        std::int32_t v = 0;
        if (!ParseInt32(text, &v)) return Fail("an int preference takes a whole number, not " + Quoted(text));
        store.SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        if (!ParseFloat(text, &v)) return Fail("a float preference takes a number, not " + Quoted(text));
        store.SetFloat(key, v);
    } else if (type == "string") {
        store.SetString(key, text);
    } else {
        return Fail("a preference is int, float or string, not " + Quoted(type));
    }
    return true;
}

// ---- queries ---------------------------------------------------------------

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
        return Answer("0");
    }
    Object* o = nullptr;
    return ResolveSteps(steps, steps.size(), &o) && Answer(Flag(o->Exists()));
}

bool Line::Enabled(const Words& w) {
    Button* button = nullptr;
    return ResolvePart(w[1], &Object::GetButton, "button", &button) && Answer(Flag(button->Enabled()));
}

bool Line::Color(const Words& w) {
    Object* o = nullptr;
    if (!Resolve(w[1], &o)) return false;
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
    const Step& last = steps.back();
    if (last.kind != Step::Kind::Field) return Fail("value reads a field: Class.field or REF:Class.field");
    Object* on = nullptr;
    if (steps.size() > 1) {
        if (!ResolveSteps(steps, steps.size() - 1, &on)) return false;
        if (!on->Exists()) return Fail(Quoted(on->Name()) + " has been removed");
    }
    const FieldInfo* field = nullptr;
    Behaviour* behaviour = nullptr;
    if (!FieldOf(last, on, &field, &behaviour)) return false;
    void* at = field->address(behaviour);
    switch (field->kind) {
        case FieldKind::Int: return Answer(IntText(*static_cast<std::int32_t*>(at)));
        case FieldKind::Float: return Answer(FloatText(*static_cast<float*>(at)));
        case FieldKind::Bool: return Answer(Flag(*static_cast<bool*>(at)));
        case FieldKind::String: return Answer(*static_cast<std::string*>(at));
        default: break;
    }
    Object* target = nullptr;
    if (!FieldTarget(last, *field, behaviour, &target)) return false;
    return Answer(target != nullptr ? target->Name() : std::string());
}

bool Line::Anim(const Words& w) {
    Animator* animator = nullptr;
    if (!ResolvePart(w[1], &Object::GetAnimator, "animation controller", &animator)) return false;
    const std::string& name = w[2];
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
    if (type == "int") return Answer(IntText(store.GetInt(key, 0)));
    if (type == "float") return Answer(FloatText(store.GetFloat(key, 0)));
    if (type == "string") return Answer(store.GetString(key));
    return Fail("a preference is int, float or string, not " + Quoted(type));
}

bool Line::Awake(const Words&) { return Answer(Flag(runtime_.GetScreen().KeepAwake())); }

bool Line::Tagged(const Words& w) {
    return Answer(IntText(static_cast<std::int64_t>(Screen().FindTagged(w[1], false).size())));
}

bool Line::AdLog(const Words&) {
    auto* ads = dynamic_cast<LocalAds*>(runtime_.Ads());
    std::string words;
    for (const std::string& word : ads != nullptr ? ads->TakeLog() : std::vector<std::string>{}) {
        words += (words.empty() ? "" : " ") + word;
    }
    return Answer(words.empty() ? "-" : words);
}

bool Line::Picker(const Words&) { return Answer(Flag(runtime_.Gallery().Pending())); }

}  // namespace

CommandRunner::CommandRunner(Runtime& runtime) : runtime_(runtime) {}

bool CommandRunner::RunLine(const std::string& line, std::ostream& out, std::string* error) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    try {
        Words words;
        if (!SplitWords(line, &words, error)) return false;
        if (words.empty()) return true;
        if (words[0] == "labels") return AnswerLabels(words, runtime_.CurrentScene(), out, error);
        Line run(runtime_, argument_, out);
        if (run.Run(words)) return true;
        *error = run.Why();
        return false;
    } catch (const std::exception& e) {
        *error = std::string("the app failed: ") + e.what();
    } catch (...) {
        *error = "the app failed";
    }
    return false;
}

int CommandRunner::RunAll(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        if (!RunLine(line, out, &why)) {
            out.flush();
            err << "error: line " << number << ": " << EscapeLineBreaks(why) << '\n';
            err.flush();
            return 2;
        }
    }
    return 0;
}

}  // namespace duelboard
