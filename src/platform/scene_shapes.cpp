// The screen's shape: how many layout units the screen shows, and the
// placements objects take in each shape.
#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard {

// Before the first fit, or without shapes, shape_ is -1 and the layout's own size applies.
Vec2 Scene::LeastArea() const {
    if (shape_ >= 0 && static_cast<std::size_t>(shape_) < shapes_.size()) {
        return shapes_[static_cast<std::size_t>(shape_)].size;
    }
    return layoutSize_;
}

float Scene::PixelsPerUnit() const {
    if (services_.screen == nullptr) return 1.0f;
    return UnitsToPixels(LeastArea(), services_.screen->Width(), services_.screen->Height());
}

Vec2 Scene::RootSize() const {
    // A screen without area would give no usable scale to divide by, so the least area stands in.
    // Otherwise pixels are turned back into units: 1000 by 500 pixels at 0.5 pixels per unit make
    // 2000 by 1000 units.
    if (services_.screen == nullptr || services_.screen->Width() <= 0 || services_.screen->Height() <= 0) {
        return LeastArea();
    }
    const float k = PixelsPerUnit();
    return Vec2{static_cast<float>(services_.screen->Width()), static_cast<float>(services_.screen->Height())} *
           (1.0f / k);
}

std::string Scene::ShapeName() const {
    if (shape_ < 0 || static_cast<std::size_t>(shape_) >= shapes_.size()) return {};
    return shapes_[static_cast<std::size_t>(shape_)].name;
}

// The object's present placement is recorded as the built one, so call this before anything has
// moved it; FitScreen takes any difference from the recorded placement for a change to carry over.
void Scene::AddShaped(Object* object, std::vector<std::optional<ShapePlacement>> perShape) {
    ShapePlacement built{object->Rect(), object->LocalAngle(), object->Scale()};
    shaped_.push_back({object, built, std::move(perShape)});
}

const ShapePlacement& Scene::PlacementIn(const Shaped& s, int shape) const {
    if (shape < 0 || static_cast<std::size_t>(shape) >= s.perShape.size()) return s.built;
    const auto& own = s.perShape[static_cast<std::size_t>(shape)];
    return own ? *own : s.built;
}

namespace {

// What was changed on top of one placement, put on top of another.
float Carried(float now, float from, float to) {
    // Scales carry over as a ratio: 1.5 where the old shape says 1 becomes 3 where the new one
    // says 2. An old scale of 0 has no ratio, so the new one is taken as it is.
    if (from == 0) return to;
    return now / from * to;
}

}  // namespace

bool Scene::FitScreen() {
    const int width = services_.screen != nullptr ? services_.screen->Width() : static_cast<int>(layoutSize_.x);
    const int height = services_.screen != nullptr ? services_.screen->Height() : static_cast<int>(layoutSize_.y);
    if (width == fittedWidth_ && height == fittedHeight_) return false;
    fittedWidth_ = width;
    fittedHeight_ = height;
    // Every anchored rectangle follows the root's new size.
    MarkChanged();
    const int next = PickShape(shapes_, width, height);
    if (next == shape_) return true;
    for (const Shaped& s : shaped_) {
        Object* o = s.object;
        if (!o->Exists()) continue;
        const ShapePlacement& from = PlacementIn(s, shape_);
        const ShapePlacement& to = PlacementIn(s, next);
        // Everything but the offsets comes from the new shape. Offsets keep their difference: old
        // 10, now 25, new 40 gives 55.
        RectSpec r = to.rect;
        const RectSpec& now = o->Rect();
        r.offsetMin = to.rect.offsetMin + (now.offsetMin - from.rect.offsetMin);
        r.offsetMax = to.rect.offsetMax + (now.offsetMax - from.rect.offsetMax);
        // Worked out before SetRect, since `now` may refer to the rectangle about to be replaced.
        // In the example above it is 30.
        const Vec2 shift = r.offsetMin - now.offsetMin;
        o->SetRect(r);
        o->SetLocalAngle(to.angle + (o->LocalAngle() - from.angle));
        const Vec3 scale = o->Scale();
        o->SetScale({Carried(scale.x, from.scale.x, to.scale.x), Carried(scale.y, from.scale.y, to.scale.y),
                     Carried(scale.z, from.scale.z, to.scale.z)});
        if (animation_ && shift != Vec2{0, 0}) animation_->Shifted(*o, shift);
    }
    // Set only after the loop, which needs the old shape to find each object's `from`.
    shape_ = next;
    return true;
}

}  // namespace duelboard
