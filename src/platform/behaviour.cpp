/*
 * Gives behaviours access to the scene's services and lets callers read and set a behaviour's
 * fields and call its handlers through its class table. A field is handled as a kind plus a raw
 * address: WithReferenceType turns the kind into a C++ type, and the reference functions cast the
 * address to that type. Nothing checks that the two belong together, so both must come from the
 * same field entry. Lookups by name return null when nothing matches.
 */
#include "platform/behaviour.h"

#include <type_traits>
#include <vector>

#include "platform/announcer.h"
#include "platform/scene.h"

namespace duelboard {

// Store, ScreenInfo and Rng dereference without a test, so the services must hold these three.
// scene_ starts out null, so no accessor here may be called from a behaviour's constructor.
PrefStore& Behaviour::Store() const { return *scene_->GetServices().store; }
Screen& Behaviour::ScreenInfo() const { return *scene_->GetServices().screen; }
Random& Behaviour::Rng() const { return *scene_->GetServices().random; }
AdsSdk* Behaviour::Ads() const { return scene_->GetServices().ads; }
GalleryPicker* Behaviour::Gallery() const { return scene_->GetServices().gallery; }
PictureLoader* Behaviour::Pictures() const { return scene_->GetServices().pictures; }
Haptics* Behaviour::Buzzer() const { return scene_->GetServices().haptics; }
void Behaviour::Announce(const std::string& sentence) const {
    if (Announcer* a = scene_->GetServices().announcer; a != nullptr && !sentence.empty()) a->Say(sentence);
}
bool Behaviour::KeyboardUsed() const {
    // Reads the flag through its pointer on each call, so a key pressed later is noticed; without
    // a flag the answer is no.
    const bool* used = scene_->GetServices().keyboardUsed;
    return used != nullptr && *used;
}
FileSaver* Behaviour::Saver() const { return scene_->GetServices().saver; }

// The value kinds are listed and the rest count as references, lists and BehaviourRef included. A
// new value kind must be added here or it will be taken for a reference.
bool IsReferenceKind(FieldKind k) {
    switch (k) {
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::Bool:
        case FieldKind::String: return false;
        default: return true;
    }
}

bool IsListKind(FieldKind k) {
    return k == FieldKind::ObjectList || k == FieldKind::LabelList || k == FieldKind::ImageList ||
           k == FieldKind::ButtonList;
}

const char* FieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Object: return "screen object";
        case FieldKind::Label: return "label";
        case FieldKind::Image: return "image";
        case FieldKind::Button: return "button";
        case FieldKind::Slider: return "slider";
        case FieldKind::Sound: return "sound cue";
        case FieldKind::Animator: return "animation controller";
        case FieldKind::BehaviourRef: return "behaviour";
        case FieldKind::ObjectList: return "list of screen objects";
        case FieldKind::LabelList: return "list of labels";
        case FieldKind::ImageList: return "list of images";
        case FieldKind::ButtonList: return "list of buttons";
        case FieldKind::Int: return "integer";
        case FieldKind::Float: return "float";
        case FieldKind::Bool: return "flag";
        case FieldKind::String: return "text";
    }
    return "?";
}

namespace {

// The one place a reference kind turns into the type of what it holds: calls
// `use` with a null pointer of that type (Object for a plain reference, the
// part's class for the others) and whether the field is a list.
template <class Use> auto WithReferenceType(FieldKind kind, Use use) {
    switch (kind) {
        case FieldKind::Object: return use(static_cast<Object*>(nullptr), false);
        case FieldKind::Label: return use(static_cast<Label*>(nullptr), false);
        case FieldKind::Image: return use(static_cast<Image*>(nullptr), false);
        case FieldKind::Button: return use(static_cast<Button*>(nullptr), false);
        case FieldKind::Slider: return use(static_cast<Slider*>(nullptr), false);
        case FieldKind::Sound: return use(static_cast<Sound*>(nullptr), false);
        case FieldKind::Animator: return use(static_cast<Animator*>(nullptr), false);
        case FieldKind::ObjectList: return use(static_cast<Object*>(nullptr), true);
        case FieldKind::LabelList: return use(static_cast<Label*>(nullptr), true);
        case FieldKind::ImageList: return use(static_cast<Image*>(nullptr), true);
        case FieldKind::ButtonList: return use(static_cast<Button*>(nullptr), true);
        // BehaviourRef and the value kinds all land here. The callbacks filter them out with
        // kIsPart, so the address is never read as a Behaviour pointer.
        default: return use(static_cast<Behaviour*>(nullptr), false);
    }
}

// There is no branch for Behaviour, so calls must stay behind a kIsPart test.
template <class P> P* PartOn(Object* o) {
    if (o == nullptr) return nullptr;
    if constexpr (std::is_same_v<P, Object>) return o;
    if constexpr (std::is_same_v<P, Label>) return o->GetLabel();
    if constexpr (std::is_same_v<P, Image>) return o->GetImage();
    if constexpr (std::is_same_v<P, Button>) return o->GetButton();
    if constexpr (std::is_same_v<P, Slider>) return o->GetSlider();
    if constexpr (std::is_same_v<P, Sound>) return o->GetSound();
    if constexpr (std::is_same_v<P, Animator>) return o->GetAnimator();
}

template <class P> Object* ObjectOf(P* p) {
    if constexpr (std::is_same_v<P, Object>) {
        return p;
    } else {
        return p != nullptr ? p->Owner() : nullptr;
    }
}

template <class P> constexpr bool kIsPart = !std::is_same_v<P, Behaviour>;

}  // namespace

Object* ReferencedObject(FieldKind kind, void* at) {
    // The return type is spelled out because for Behaviour only the null return remains. Its
    // deduced type would differ from the other cases, and WithReferenceType needs one type from
    // all of them.
    return WithReferenceType(kind, [at](auto* type, bool list) -> Object* {
        using P = std::remove_pointer_t<decltype(type)>;
        if constexpr (kIsPart<P>) {
            // The cast holds only if the field really is a P pointer. A list kind skips it and
            // yields null.
            if (!list) return ObjectOf(*static_cast<P**>(at));
        }
        return nullptr;
    });
}

std::vector<Object*> ReferencedObjects(FieldKind kind, void* at) {
    return WithReferenceType(kind, [at](auto* type, bool list) {
        using P = std::remove_pointer_t<decltype(type)>;
        std::vector<Object*> objects;
        if constexpr (kIsPart<P>) {
            if (list) {
                // Null entries stay in as null, so an index here matches the same index in the
                // field.
                for (P* p : *static_cast<std::vector<P*>*>(at)) objects.push_back(ObjectOf(p));
            }
        }
        return objects;
    });
}

bool SetReference(FieldKind kind, void* at, Object* target) {
    return WithReferenceType(kind, [at, target](auto* type, bool list) {
        using P = std::remove_pointer_t<decltype(type)>;
        if constexpr (kIsPart<P>) {
            if (!list) {
                P* part = PartOn<P>(target);
                *static_cast<P**>(at) = part;
                // Clearing with a null target succeeds. A Label field given an object without a
                // label also ends up null, but reports false.
                return target == nullptr || part != nullptr;
            }
        }
        // List, value and behaviour kinds are refused with the field left untouched.
        return false;
    });
}

bool SetReferences(FieldKind kind, void* at, const std::vector<Object*>& targets, Object** lacking) {
    return WithReferenceType(kind, [&](auto* type, bool list) {
        using P = std::remove_pointer_t<decltype(type)>;
        if constexpr (kIsPart<P>) {
            if (list) {
                auto* parts = static_cast<std::vector<P*>*>(at);
                // The old entries go before the targets are read, so `targets` must not be the
                // field's own vector.
                parts->clear();
                bool all = true;
                for (Object* o : targets) {
                    P* part = PartOn<P>(o);
                    // For a LabelList and targets A (with a label), B (without), null, C
                    // (without), the field becomes A's label, null, null, null. The result is
                    // false and *lacking is B: the null target is no failure, and C comes after
                    // the first. On success *lacking is not written.
                    if (o != nullptr && part == nullptr && all) {
                        all = false;
                        if (lacking != nullptr) *lacking = o;
                    }
                    parts->push_back(part);
                }
                return all;
            }
        }
        return false;
    });
}

const char* ReferencePartName(FieldKind kind) {
    return WithReferenceType(kind, [kind](auto* type, bool) {
        using P = std::remove_pointer_t<decltype(type)>;
        if constexpr (kIsPart<P>) {
            // Going back from the element type to its single kind makes LabelList give "label"
            // rather than "list of labels".
            return FieldKindName(detail::KindOf<P*>::value);
        } else {
            return FieldKindName(kind);
        }
    });
}

// The result points into `fields`, so it is valid only while that vector is unchanged. With
// duplicate names the first one wins.
const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    for (const auto& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const HandlerInfo* ClassInfo::FindHandler(std::string_view n) const {
    for (const auto& h : handlers) {
        if (h.name == n) return &h;
    }
    return nullptr;
}

bool CallHandler(Behaviour& behaviour, std::string_view handler) {
    const HandlerInfo* h = behaviour.Class().FindHandler(handler);
    // A handler that takes an Int or Label is refused too, since there is no argument to give it.
    if (h == nullptr || h->arg != ArgKind::None) return false;
    // The 0 and null only fill the shared call signature; a handler without arguments ignores
    // them.
    h->call(behaviour, 0, nullptr);
    return true;
}

const ClassInfo* FindClass(const ClassRegistry& registry, std::string_view name) {
    for (const ClassInfo* c : registry) {
        if (c->name == name) return c;
    }
    return nullptr;
}

}  // namespace duelboard
