#pragma once
// Behaviours and the one table per behaviour class that names its fields and
// handlers. That table serves the layout binding, the dispatch of controls
// and the automation driver alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/components.h"
#include "platform/object.h"

namespace duelboard {

class Scene;
class PrefStore;
class Screen;
class Random;
class AdsSdk;
class GalleryPicker;
class PictureLoader;
class Haptics;
class FileSaver;
struct ClassInfo;

class Behaviour {
public:
    virtual ~Behaviour() = default;
    virtual const ClassInfo& Class() const = 0;
    // The start-up call, once when the screen is created.
    virtual void Start() {}
    // The frame tick, with the seconds since the previous frame.
    virtual void Update(float /*elapsed*/) {}
    // The app is closing cleanly (or the page is hidden and may not come
    // back): what a behaviour holds back to spare the disk (a running
    // clock's write) is written now.
    virtual void Flush() {}

    Object& GameObject() const { return *object_; }
    Scene& GetScene() const { return *scene_; }

protected:
    PrefStore& Store() const;
    Screen& ScreenInfo() const;
    Random& Rng() const;
    // Null where the host offers no ads.
    AdsSdk* Ads() const;
    // Null on a screen built without them (some tests).
    GalleryPicker* Gallery() const;
    PictureLoader* Pictures() const;
    // Null on a screen built without one.
    Haptics* Buzzer() const;
    // Says a sentence through the screen reader, where there is one.
    void Announce(const std::string& sentence) const;
    // Whether a key of a real keyboard has been pressed in this run.
    bool KeyboardUsed() const;
    // Where exported files go; never null on a screen the runtime built.
    FileSaver* Saver() const;

private:
    friend class Scene;
    Object* object_ = nullptr;
    Scene* scene_ = nullptr;
};

enum class FieldKind : std::uint8_t {
    Object,
    Label,
    Image,
    Button,
    Slider,
    Sound,
    Animator,
    BehaviourRef,
    ObjectList,
    LabelList,
    ImageList,
    ButtonList,
    Int,
    Float,
    Bool,
    String,
};
bool IsReferenceKind(FieldKind k);
bool IsListKind(FieldKind k);
const char* FieldKindName(FieldKind k);

// Reference fields by the objects they name, whatever part of the object
// they hold, for binding, copying and the driver. `at` is the field's
// address (FieldInfo::address); behaviour references go through
// FieldInfo::getBehaviour and setBehaviour instead.
//
// The object a field of a single kind (Object, Label ... Animator) names:
// the one that carries its part; null when it is unset.
Object* ReferencedObject(FieldKind kind, void* at);
// The objects a list field names, one per entry (null for a null entry).
std::vector<Object*> ReferencedObjects(FieldKind kind, void* at);
// Points a field of a single kind at `target`, or at its part of the
// field's kind. False when a target is given that does not carry that part;
// the field is then null.
bool SetReference(FieldKind kind, void* at, Object* target);
// Fills a list field with the targets' parts of the list's kind, null for a
// target that does not carry that part. False when one of them does not;
// *lacking is then the first such.
bool SetReferences(FieldKind kind, void* at, const std::vector<Object*>& targets, Object** lacking);
// What a target must carry for a reference of this kind, as errors name it:
// "label" for a Label field and for a list of them.
const char* ReferencePartName(FieldKind kind);

// A value a field holds, for binding and for the driver's queries.
struct FieldRef {
    FieldKind kind;
    void* address;  // the member, or the process-wide variable
};

struct FieldInfo {
    std::string_view name;
    FieldKind kind;
    std::string_view refClass;  // for BehaviourRef
    // Address of the member within a behaviour (instance fields) or of the
    // variable itself (process-wide fields, `behaviour` ignored).
    std::function<void*(Behaviour*)> address;
    // Sets a BehaviourRef field, converting to its exact class.
    std::function<void(Behaviour*, Behaviour*)> setBehaviour;
    std::function<Behaviour*(Behaviour*)> getBehaviour;
    bool processWide = false;
};

enum class ArgKind : std::uint8_t { None, Int, Label };

struct HandlerInfo {
    std::string_view name;
    ArgKind arg;
    std::function<void(Behaviour&, std::int32_t, Label*)> call;
};

struct ClassInfo {
    std::string_view name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;  // instance and process-wide, in declaration order
    std::vector<HandlerInfo> handlers;
    // Puts the class's process-wide values back to their initial values.
    std::function<void()> resetProcessWide;
    // Whether its behaviours have a frame tick of their own; those without
    // one are left out of the frame, however many there are.
    bool ticks = true;

    const FieldInfo* FindField(std::string_view n) const;
    const HandlerInfo* FindHandler(std::string_view n) const;
};

// Calls a handler that takes no argument by its name, as a control bound to
// it would; false when the behaviour's class has no such handler.
bool CallHandler(Behaviour& behaviour, std::string_view handler);

using ClassRegistry = std::vector<const ClassInfo*>;
const ClassInfo* FindClass(const ClassRegistry& registry, std::string_view name);

namespace detail {
template <class T> struct KindOf;
template <> struct KindOf<Object*> { static constexpr FieldKind value = FieldKind::Object; };
template <> struct KindOf<Label*> { static constexpr FieldKind value = FieldKind::Label; };
template <> struct KindOf<Image*> { static constexpr FieldKind value = FieldKind::Image; };
template <> struct KindOf<Button*> { static constexpr FieldKind value = FieldKind::Button; };
template <> struct KindOf<Slider*> { static constexpr FieldKind value = FieldKind::Slider; };
template <> struct KindOf<Sound*> { static constexpr FieldKind value = FieldKind::Sound; };
template <> struct KindOf<Animator*> { static constexpr FieldKind value = FieldKind::Animator; };
template <> struct KindOf<std::vector<Object*>> { static constexpr FieldKind value = FieldKind::ObjectList; };
template <> struct KindOf<std::vector<Label*>> { static constexpr FieldKind value = FieldKind::LabelList; };
template <> struct KindOf<std::vector<Image*>> { static constexpr FieldKind value = FieldKind::ImageList; };
template <> struct KindOf<std::vector<Button*>> { static constexpr FieldKind value = FieldKind::ButtonList; };
template <> struct KindOf<std::int32_t> { static constexpr FieldKind value = FieldKind::Int; };
template <> struct KindOf<float> { static constexpr FieldKind value = FieldKind::Float; };
template <> struct KindOf<bool> { static constexpr FieldKind value = FieldKind::Bool; };
template <> struct KindOf<std::string> { static constexpr FieldKind value = FieldKind::String; };
}  // namespace detail

// Builds one class's table: `ClassBuilder<Manager>("Manager").Field(...)...Build()`.
template <class C> class ClassBuilder {
public:
    explicit ClassBuilder(std::string_view name) {
        info_.name = name;
        info_.create = [] { return std::make_unique<C>(); };
        // A class that does not declare Update inherits the empty one.
        info_.ticks = !std::is_same_v<decltype(&C::Update), void (Behaviour::*)(float)>;
    }

    template <class T> ClassBuilder& Field(std::string_view name, T C::*member) {
        FieldInfo f;
        f.name = name;
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Behaviour, std::remove_pointer_t<T>>) {
            using Target = std::remove_pointer_t<T>;
            f.kind = FieldKind::BehaviourRef;
            f.refClass = Target::kClassName;
            f.address = [member](Behaviour* b) -> void* { return &(static_cast<C*>(b)->*member); };
            f.setBehaviour = [member](Behaviour* b, Behaviour* v) {
                static_cast<C*>(b)->*member = dynamic_cast<Target*>(v);
            };
            f.getBehaviour = [member](Behaviour* b) -> Behaviour* { return static_cast<C*>(b)->*member; };
        } else {
            f.kind = detail::KindOf<T>::value;
            f.address = [member](Behaviour* b) -> void* { return &(static_cast<C*>(b)->*member); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A reference to a behaviour of the class named `refClass`, held as the
    // base so that the holder's folder need not know that class.
    ClassBuilder& Field(std::string_view name, Behaviour* C::*member, std::string_view refClass) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::BehaviourRef;
        f.refClass = refClass;
        f.address = [member](Behaviour* b) -> void* { return &(static_cast<C*>(b)->*member); };
        f.setBehaviour = [member, refClass](Behaviour* b, Behaviour* v) {
            static_cast<C*>(b)->*member = v != nullptr && v->Class().name == refClass ? v : nullptr;
        };
        f.getBehaviour = [member](Behaviour* b) -> Behaviour* { return static_cast<C*>(b)->*member; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A process-wide value (a static member).
    template <class T> ClassBuilder& Static(std::string_view name, T* variable) {
        FieldInfo f;
        f.name = name;
        f.kind = detail::KindOf<T>::value;
        f.address = [variable](Behaviour*) -> void* { return variable; };
        f.processWide = true;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ClassBuilder& Handler(std::string_view name, void (C::*fn)()) {
        info_.handlers.push_back(
            {name, ArgKind::None, [fn](Behaviour& b, std::int32_t, Label*) { (static_cast<C&>(b).*fn)(); }});
        return *this;
    }
    ClassBuilder& Handler(std::string_view name, void (C::*fn)(std::int32_t)) {
        info_.handlers.push_back(
            {name, ArgKind::Int, [fn](Behaviour& b, std::int32_t v, Label*) { (static_cast<C&>(b).*fn)(v); }});
        return *this;
    }
    ClassBuilder& Handler(std::string_view name, void (C::*fn)(Label*)) {
        info_.handlers.push_back(
            {name, ArgKind::Label, [fn](Behaviour& b, std::int32_t, Label* l) { (static_cast<C&>(b).*fn)(l); }});
        return *this;
    }

    ClassBuilder& ResetProcessWide(std::function<void()> reset) {
        info_.resetProcessWide = std::move(reset);
        return *this;
    }

    ClassInfo Build() { return std::move(info_); }

private:
    ClassInfo info_;
};

}  // namespace duelboard
