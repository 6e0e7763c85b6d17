/*
 * Holds the state changes of the parts a screen object carries. Most setters store a value only if
 * it differs and then report through the part to its owner, which marks the change; a part without
 * an owner just keeps the value. Sounds instead run on a countdown that Play fills and Advance
 * drains.
 */
#include "platform/components.h"

#include <array>

#include "platform/object.h"
#include "platform/scene.h"

namespace duelboard {

namespace {
// Indexed by the numeric value of Align, so the order must match the enum: "lower-left" is entry
// 6, as is Align::LowerLeft.
constexpr std::array<const char*, 9> kAlignNames = {
    "upper-left",   "upper-center", "upper-right",  "middle-left", "middle-center",
    "middle-right", "lower-left",   "lower-center", "lower-right",
};
}  // namespace

const char* AlignName(Align a) { return kAlignNames[static_cast<std::size_t>(a)]; }

bool ParseAlign(const std::string& name, Align* out) {
    for (std::size_t i = 0; i < kAlignNames.size(); ++i) {
        if (name == kAlignNames[i]) {
            *out = static_cast<Align>(i);
            return true;
        }
    }
    return false;
}

void Part::Changed() const {
    if (owner_ != nullptr) owner_->MarkChanged();
}

// Compares before storing; the setters rely on the result to stay quiet when the same value is set
// again.
template <class T> static bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

void Label::SetText(const std::string& text) {
    if (Assign(text_, text)) Changed();
}

const Rgba& Label::ShownColor() const {
    const std::string& text = Text();
    // The first match wins, so a longer prefix must stand before a shorter one that it begins
    // with, and an empty prefix matches any text. A label copying another is matched on the copied
    // text but with its own tones.
    for (const Tone& t : tones_) {
        if (text.compare(0, t.prefix.size(), t.prefix) == 0) return t.color;
    }
    return color_;
}
void Label::SetColor(const Rgba& c) {
    if (Assign(color_, c)) Changed();
}
void Label::SetFont(const std::string& font) {
    if (Assign(font_, font)) Changed();
}
void Label::SetAlignment(Align a) {
    if (Assign(align_, a)) Changed();
}
void Label::SetMaxSize(int size) {
    if (Assign(maxSize_, size)) Changed();
}

void Image::SetPicture(const std::string& picture) {
    if (Assign(picture_, picture)) Changed();
}
void Image::SetColor(const Rgba& c) {
    if (Assign(color_, c)) Changed();
}
void Image::SetOffset(Vec2 o) {
    if (Assign(offset_, o)) Changed();
}
void Image::SetTiling(Vec2 t) {
    if (Assign(tiling_, t)) Changed();
}

void Button::SetEnabled(bool on) {
    if (Assign(enabled_, on)) Changed();
}
void Button::SetHeld(bool on) {
    if (Assign(held_, on)) Changed();
}

bool Slider::SetValue(float v) {
    if (!(v >= 0)) v = 0;  // NaN included
    if (v > 1) v = 1;
    // The comparison sees the clamped value, so 1.3 on a slider already at 1 changes nothing and
    // returns false.
    if (!Assign(value_, v)) return false;
    Changed();
    return true;
}

void Sound::Play() {
    Object* owner = Owner();
    if (owner != nullptr && !owner->ActiveInHierarchy()) return;
    remaining_ = length_;
    ++plays_;
    if (owner != nullptr && owner->GetScene() != nullptr) {
        // A cue of length 0 still counts as a play and reaches the sink, but it is not noted as
        // sounding.
        if (remaining_ > 0) owner->GetScene()->NoteSounding(this);
        if (AudioSink* sink = owner->GetScene()->GetServices().audio) sink->Play(clip_);
    }
}

void Sound::Advance(float seconds) {
    if (remaining_ <= 0) return;
    // A cue whose holder was hidden while it sounded falls silent with it.
    if (Owner() != nullptr && !Owner()->ActiveInHierarchy()) {
        remaining_ = 0;
        return;
    }
    // May end below zero, for instance 0.25 less 0.5, which IsPlaying reads as finished.
    remaining_ -= seconds;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetBool(const std::string& name, bool v) {
    // Setting a switch for the first time counts as a change even when the value is false, because
    // the name now exists.
    auto [it, inserted] = bools_.try_emplace(name, v);
    if (inserted || it->second != v) {
        it->second = v;
        Changed();
    }
}
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
void Animator::SetInteger(const std::string& name, int v) {
    auto [it, inserted] = ints_.try_emplace(name, v);
    if (inserted || it->second != v) {
        it->second = v;
        Changed();
    }
}

}  // namespace duelboard
