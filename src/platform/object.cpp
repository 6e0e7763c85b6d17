/*
 * Works out where screen objects stand, whether they show and how their lists scroll. Placement is
 * computed on demand by walking up the parents: the parent's rectangle and the anchors give the
 * local position, stacking and scrolling shift it, and the local transforms multiply up to the
 * screen. Setters change the stored fields and then mark the scene as changed. The scroll offset
 * is the one placement result kept between calls, tied to the scene's placement stamp.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace duelboard {

Object::Object(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}
// Defined here, where behaviour.h is included: the header only declares Behaviour, and destroying
// the owned behaviours needs the full type.
Object::~Object() = default;

std::string Object::Path() const {
    // The root's name is left out, so an object directly below it is just "A" and the next level
    // "A/B".
    if (parent_ == nullptr || parent_->parent_ == nullptr) return name_;
    return parent_->Path() + "/" + name_;
}

// Conditions of enclosing objects count as well as their flags, because ShownHere tests both.
bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->ShownHere()) return false;
    }
    return exists_;
}

// Only Filled looks at every source; the other kinds go by the first one. Shown and Hidden ask for
// the source's state in the whole tree, so conditions must not lead back to this object, or the
// calls would not end.
bool Object::WhenHolds() const {
    if (when_.kind == ShownWhen::Kind::Always || when_.sources.empty()) return true;
    const Object* s = when_.sources.front();
    switch (when_.kind) {
        case ShownWhen::Kind::Always: return true;
        case ShownWhen::Kind::Shown: return s->ActiveInHierarchy();
        case ShownWhen::Kind::Hidden: return !s->ActiveInHierarchy();
        case ShownWhen::Kind::Filled:
            for (const Object* o : when_.sources) {
                if (o->GetLabel() != nullptr && !o->GetLabel()->Text().empty()) return true;
            }
            return false;
        case ShownWhen::Kind::Reads: return s->GetLabel() != nullptr && s->GetLabel()->Text() == when_.text;
        case ShownWhen::Kind::Empty:
            for (const Object* c : s->children_) {
                // Removed children do not count, but hidden ones do.
                if (c->exists_) return false;
            }
            return true;
    }
    return true;
}

void Object::SetActive(bool on) {
    // Setting the same value again leaves the scene unmarked; the other setters with such a test
    // do likewise.
    if (active_ == on) return;
    active_ = on;
    MarkChanged();
}

// Templates and removed objects are not on the screen, so their changes stay unreported.
void Object::MarkChanged() const {
    if (scene_ != nullptr && exists_ && !template_) scene_->MarkChanged();
}

void Object::SetRect(const RectSpec& r) {
    rect_ = r;
    MarkChanged();
}

void Object::SetCornerOffset(Vec2 upperRight) {
    if (rect_.offsetMax == upperRight) return;
    rect_.offsetMax = upperRight;
    // A new corner sends the enclosing view back to the lower end of its content.
    if (Object* view = ScrollView()) view->scrollBack_ = 0;
    MarkChanged();
}

// The parent's rectangle in the parent's own frame (origin at its pivot).
static void ParentRect(const Object* parent, const Scene* scene, Vec2* lo, Vec2* size) {
    // The screen's root (and the templates' root) spans the whole layout.
    if (parent == nullptr || parent->Parent() == nullptr) {
        *size = scene != nullptr ? scene->LayoutSize() : Vec2{0, 0};
        *lo = *size * -0.5f;
        return;
    }
    *size = parent->RectSize();
    *lo = (*size * parent->Rect().pivot) * -1.0f;
}

// Follows the parents up to the root. In a parent 800 wide, anchors 0 and 1 with offsets 10 and
// -10 give a width of 780.
Vec2 Object::RectSize() const {
    Vec2 plo, psize;
    ParentRect(parent_, scene_, &plo, &psize);
    const Vec2 lo = psize * rect_.anchorMin + rect_.offsetMin;
    const Vec2 hi = psize * rect_.anchorMax + rect_.offsetMax;
    return hi - lo;
}

Vec2 Object::LocalPosition() const {
    Vec2 p = UnscrolledLocalPosition();
    if (parent_ != nullptr && parent_->scrolls_) p.y += parent_->ScrollOffset();
    return p;
}

// Uses the unscrolled positions on purpose: LocalPosition asks for the scroll offset, which is
// computed from these bounds, so using it here would recurse without end.
void Object::ContentBounds(float* low, float* high) const {
    bool any = false;
    for (const Object* c : children_) {
        const Vec2 at = c->UnscrolledLocalPosition();
        const Vec2 size = c->RectSize();
        // The pivot says how much of the height lies below the child's position: at -20 with
        // height 40, pivot 0.5 and scale 1, it spans -40 to 0.
        const float lo = at.y - size.y * c->rect_.pivot.y * c->scale_.y;
        const float hi = lo + size.y * c->scale_.y;
        *low = any ? std::min(*low, lo) : lo;
        *high = any ? std::max(*high, hi) : hi;
        any = true;
    }
    if (!any) *low = *high = 0;
}

void Object::SetStack(float rowHeight) {
    if (stack_ == rowHeight) return;
    stack_ = rowHeight;
    MarkChanged();
}

void Object::SetStackStart(std::size_t place) {
    if (stackStart_ == place) return;
    stackStart_ = place;
    MarkChanged();
}

void Object::SetScrolls(bool on) {
    if (scrolls_ == on) return;
    scrolls_ = on;
    MarkChanged();
}

float Object::ScrollOffset() const {
    if (!scrolls_) return 0;
    // Only objects on the screen report their changes, so only they keep it.
    const bool keep = scene_ != nullptr && exists_ && !template_;
    // The added 1 keeps a real stamp apart from 0, which stands for no kept value, even when the
    // scene's stamp is still 0.
    const std::uint64_t stamp = keep ? scene_->PlacementStamp() + 1 : 0;
    if (keep && scrollStamp_ == stamp) return scrollOffset_;
    scrollOffset_ = ComputeScrollOffset();
    scrollStamp_ = stamp;
    return scrollOffset_;
}

// y points up, so a larger offset brings lower content into view. In a view from -50 to 50 with
// content from -250 to 50, topAligned is 0 and bottomAligned 200. Unscrolled, the offset is 200;
// scrolled back by 50 it is 150.
float Object::ComputeScrollOffset() const {
    const Vec2 size = RectSize();
    const float viewLow = -size.y * rect_.pivot.y;
    const float viewHigh = viewLow + size.y;
    float low = 0, high = 0;
    ContentBounds(&low, &high);
    const float topAligned = viewHigh - high;
    const float bottomAligned = viewLow - low;
    if (high - low <= size.y) return topAligned;
    // The max stops at the content's top, even when scrollBack_ is left over from taller content.
    return std::max(topAligned, bottomAligned - scrollBack_);
}

// With a view 100 high and content 300 high, scrolled back by 50 from the lower end, above is 150
// and the span runs from 0.5 to about 0.83.
bool Object::ShownSpan(float* from, float* to) const {
    if (!scrolls_) return false;
    const float size = RectSize().y;
    float low = 0, high = 0;
    ContentBounds(&low, &high);
    const float content = high - low;
    // The negated comparisons also turn away NaN, and they keep the divisions below from dividing
    // by 0.
    if (!(content > size) || !(size > 0)) return false;
    const float viewHigh = size - size * rect_.pivot.y;
    // The content's upper end sits this far above the view's upper edge.
    const float above = high + ScrollOffset() - viewHigh;
    *from = std::clamp(above / content, 0.0f, 1.0f);
    *to = std::clamp((above + size) / content, *from, 1.0f);
    return true;
}

void Object::ScrollBy(float units) {
    if (!scrolls_ || !std::isfinite(units)) return;
    const Vec2 size = RectSize();
    float low = 0, high = 0;
    ContentBounds(&low, &high);
    const float range = std::max(0.0f, (high - low) - size.y);
    // A range of 0, when everything fits, pulls scrollBack_ to 0.
    const float next = std::clamp(scrollBack_ + units, 0.0f, range);
    if (next == scrollBack_) return;
    scrollBack_ = next;
    MarkChanged();
    // The rows of a recycled list follow at once, before anything reads them.
    if (scene_ != nullptr) scene_->SyncLists();
}

Object* Object::ScrollView() const {
    for (Object* o = parent_; o != nullptr; o = o->parent_) {
        if (o->scrolls_) return o;
    }
    return nullptr;
}

Vec2 Object::UnscrolledLocalPosition() const {
    Vec2 plo, psize;
    ParentRect(parent_, scene_, &plo, &psize);
    const Vec2 lo = plo + psize * rect_.anchorMin + rect_.offsetMin;
    const Vec2 hi = plo + psize * rect_.anchorMax + rect_.offsetMax;
    Vec2 p = lo + (hi - lo) * rect_.pivot;
    // With stackStart_ 100, index_ 2 and rows 30 high, the child sits 102 * 30 = 3060 units down.
    if (parent_ != nullptr && parent_->stack_ > 0) {
        // In double: a place far down a long list keeps its whole units.
        const double place = static_cast<double>(parent_->stackStart_) + static_cast<double>(index_);
        p.y -= static_cast<float>(place * static_cast<double>(parent_->stack_));
    }
    return p;
}

void Object::SetLocalPosition(Vec2 p) {
    const Vec2 delta = p - LocalPosition();
    if (delta == Vec2{0, 0}) return;
    // Both corners move by the same amount, so the size stays as it is.
    rect_.offsetMin = rect_.offsetMin + delta;
    rect_.offsetMax = rect_.offsetMax + delta;
    MarkChanged();
}

void Object::SetLocalAngle(float degrees) {
    if (angle_ == degrees) return;
    angle_ = degrees;
    MarkChanged();
}

void Object::SetScale(Vec3 s) {
    if (scale_ == s) return;
    scale_ = s;
    MarkChanged();
}

// Read from right to left: a point is scaled, then turned, then moved to the pivot's place.
Affine Object::LocalTransform() const {
    return Affine::Translate(LocalPosition()) * Affine::Rotate(angle_) * Affine::Scale(scale_.x, scale_.y);
}

Affine Object::WorldTransform() const {
    Affine parentWorld;
    if (parent_ != nullptr) {
        parentWorld = parent_->WorldTransform();
    } else if (scene_ != nullptr) {
        parentWorld = scene_->RootTransform();
    }
    return parentWorld * LocalTransform();
}

Vec2 Object::Position() const { return WorldTransform().Apply({0, 0}); }

void Object::SetPosition(Vec2 screen) {
    Affine parentWorld;
    if (parent_ != nullptr) {
        parentWorld = parent_->WorldTransform();
    } else if (scene_ != nullptr) {
        parentWorld = scene_->RootTransform();
    }
    // The inverse takes the screen point back into the parent's frame, where local positions are
    // measured.
    SetLocalPosition(parentWorld.Inverse().Apply(screen));
}

static float NormaliseDegrees(float a) {
    if (!std::isfinite(a)) return 0;
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360 in float, which the range
    // excludes.
    if (r >= 360.0f) r = 0;
    return r;
}

float Object::Angle() const {
    float sum = 0;
    for (const Object* o = this; o != nullptr; o = o->parent_) sum += o->angle_;
    return NormaliseDegrees(sum);
}

// With the parents at 350 and 10 wanted, the difference of -340 becomes a local angle of 20.
void Object::SetAngle(float degrees) {
    const float parentAngle = parent_ != nullptr ? parent_->Angle() : 0.0f;
    SetLocalAngle(NormaliseDegrees(degrees - parentAngle));
}

// The step is turned but not scaled, as it is already in screen pixels.
void Object::Translate(Vec2 step) {
    const Affine turn = Affine::Rotate(Angle());
    SetPosition(Position() + turn.ApplyLinear(step));
}

// The arguments are a type and a member name, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DUELBOARD_ADD_PART(Type, member)                    \
    Type& Object::Add##Type() {                             \
        if (!member) member = std::make_unique<Type>(this); \
        return *member;                                     \
    }
// NOLINTEND(bugprone-macro-parentheses)
DUELBOARD_ADD_PART(Label, label_)
DUELBOARD_ADD_PART(Image, image_)
DUELBOARD_ADD_PART(Button, button_)
DUELBOARD_ADD_PART(Slider, slider_)
DUELBOARD_ADD_PART(Sound, sound_)
#undef DUELBOARD_ADD_PART

Animator& Object::AddAnimator() {
    if (!animator_) {
        animator_ = std::make_unique<Animator>(this);
        // Only a newly made animator is announced, and not on templates; this extra step is why
        // the macro above does not serve here.
        if (scene_ != nullptr && !template_) scene_->NoteAnimated();
    }
    return *animator_;
}

Behaviour* Object::FindBehaviour(std::string_view className) const {
    for (const auto& b : behaviours_) {
        if (b->Class().name == className) return b.get();
    }
    return nullptr;
}

// Searches depth first, so a label deep inside the first child comes before one on the second
// child itself.
Label* Object::OwnOrChildLabel() const {
    if (label_) return label_.get();
    for (const Object* child : children_) {
        if (Label* l = child->OwnOrChildLabel()) return l;
    }
    return nullptr;
}

}  // namespace duelboard
