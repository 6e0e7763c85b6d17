#include "hosts/common/hit_test.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/scene_view.h"

namespace duelboard {

namespace {

// The point in the object's own frame; false when the object is squashed
// flat (zero scale) and so holds no point at all.
bool ToLocal(const Object& o, Vec2 point, Vec2* local) {
    const Affine m = o.WorldTransform();
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) return false;
    *local = m.Inverse().Apply(point);
    return std::isfinite(local->x) && std::isfinite(local->y);
}

void Bounds(const Object& o, Vec2* lo, Vec2* hi) {
    const Vec2 size = o.RectSize();
    *lo = (size * o.Rect().pivot) * -1.0f;
    *hi = *lo + size;
}

}  // namespace

bool Contains(const Object& object, Vec2 point) {
    Vec2 p;
    if (!ToLocal(object, point, &p)) return false;
    Vec2 lo, hi;
    Bounds(object, &lo, &hi);
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Object* TopmostAmong(const std::vector<Object*>& shown, Vec2 point) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Object* o = *it;
        // A scroll view holds its rows' area even when neither it nor they
        // carry a picture (a list of bare labels), or drags and the wheel
        // would fall through to whatever lies beneath.
        if (o->GetImage() == nullptr && o->GetButton() == nullptr && o->GetSlider() == nullptr && !o->Scrolls()) {
            continue;
        }
        if (!Contains(*o, point)) continue;
        bool seen = true;
        for (const Object* v = o->ScrollView(); v != nullptr && seen; v = v->ScrollView()) seen = Contains(*v, point);
        if (seen) return o;
    }
    return nullptr;
}

Object* TopmostAt(const Scene& scene, Vec2 point) { return TopmostAmong(ShownInDrawingOrder(scene), point); }

namespace {

Object* ControlAbove(const Scene& scene, Object* topmost) {
    for (Object* o = topmost; o != nullptr && o != scene.Root(); o = o->Parent()) {
        if (const Button* b = o->GetButton()) return b->Enabled() ? o : nullptr;
        if (o->GetSlider() != nullptr) return o;
    }
    return nullptr;
}

bool IsControl(const Object& o) {
    return (o.GetButton() != nullptr && o.GetButton()->Enabled()) || o.GetSlider() != nullptr;
}

Vec2 Middle(const Object& o) {
    Vec2 lo, hi;
    Bounds(o, &lo, &hi);
    return o.WorldTransform().Apply((lo + hi) * 0.5f);
}

bool InTouchBounds(const Object& o, float reach, Vec2 point) {
    Vec2 p;
    if (!ToLocal(o, point, &p)) return false;
    Vec2 lo, hi;
    TouchBounds(o, reach, &lo, &hi);
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

void TouchBounds(const Object& control, float reach, Vec2* lo, Vec2* hi) {
    Bounds(control, lo, hi);
    // The frame's own units a scene unit spans along each axis.
    const Affine m = control.WorldTransform();
    const float ux = std::hypot(m.a, m.b), uy = std::hypot(m.c, m.d);
    if (!(reach > 0) || !(ux > 0) || !(uy > 0) || !std::isfinite(ux) || !std::isfinite(uy)) return;
    const Vec2 mid = (*lo + *hi) * 0.5f;
    const float halfX = std::max((hi->x - lo->x) * 0.5f, reach * 0.5f / ux);
    const float halfY = std::max((hi->y - lo->y) * 0.5f, reach * 0.5f / uy);
    *lo = {mid.x - halfX, mid.y - halfY};
    *hi = {mid.x + halfX, mid.y + halfY};
}

Object* ControlAt(const Scene& scene, Vec2 point, float reach) {
    const std::vector<Object*> shown = ShownInDrawingOrder(scene);
    Object* topmost = TopmostAmong(shown, point);
    Object* direct = ControlAbove(scene, topmost);
    if (!(reach > 0)) return direct;
    // Only what is drawn after the topmost object lies above it; without a
    // topmost object everything does.
    auto from = topmost == nullptr ? shown.begin() : std::find(shown.begin(), shown.end(), topmost);
    if (from != shown.end() && topmost != nullptr) ++from;
    Object* best = nullptr;
    float bestDistance = 0;
    for (auto it = from; it != shown.end(); ++it) {
        Object* c = *it;
        if (c == direct || !IsControl(*c) || Contains(*c, point) || !InTouchBounds(*c, reach, point)) continue;
        // A control beside this one keeps its own rectangle; the one the
        // control lies on (a player's half under its keys) does not.
        const Vec2 mid = Middle(*c);
        if (direct != nullptr && !Contains(*direct, mid)) continue;
        if (ControlAbove(scene, TopmostAmong(shown, mid)) != c) continue;
        const Vec2 d = mid - point;
        const float distance = d.x * d.x + d.y * d.y;
        if (best == nullptr || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best != nullptr ? best : direct;
}

float SliderValueAt(const Object& slider, Vec2 point) {
    Vec2 p;
    if (!ToLocal(slider, point, &p)) return slider.GetSlider() != nullptr ? slider.GetSlider()->Value() : 0;
    Vec2 lo, hi;
    Bounds(slider, &lo, &hi);
    const Vec2 size = hi - lo;
    const bool across = size.x >= size.y;
    const float span = across ? size.x : size.y;
    if (!(span > 0)) return 0;
    const float v = across ? (p.x - lo.x) / span : (p.y - lo.y) / span;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

Object* ScrollViewAt(const Scene& scene, Vec2 point) {
    Object* o = TopmostAt(scene, point);
    if (o == nullptr) return nullptr;
    return o->Scrolls() ? o : o->ScrollView();
}

float ScrollUnits(const Object& view, float pixels) {
    // The view's y axis on the screen: how many pixels one unit of it spans.
    const Affine m = view.WorldTransform();
    const float perUnit = std::hypot(m.c, m.d);
    return perUnit > 0 && std::isfinite(perUnit) ? pixels / perUnit : 0.0f;
}

bool InScene(const Scene& scene, const Object* object) {
    if (object == nullptr) return false;
    bool found = false;
    scene.ForEachObject([&](Object* o) { found = found || o == object; });
    return found;
}

}  // namespace duelboard
