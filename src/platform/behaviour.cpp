#include "platform/behaviour.h"

#include "platform/scene.h"

namespace duelboard {

PrefStore& Behaviour::Store() const { return *scene_->GetServices().store; }
Screen& Behaviour::ScreenInfo() const { return *scene_->GetServices().screen; }
Random& Behaviour::Rng() const { return *scene_->GetServices().random; }
AdsSdk* Behaviour::Ads() const { return scene_->GetServices().ads; }
GalleryPicker* Behaviour::Gallery() const { return scene_->GetServices().gallery; }
PictureLoader* Behaviour::Pictures() const { return scene_->GetServices().pictures; }
FileSaver* Behaviour::Saver() const { return scene_->GetServices().saver; }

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
    if (h == nullptr || h->arg != ArgKind::None) return false;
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
