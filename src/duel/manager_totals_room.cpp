// A tool panel opens over the middle of the board, where the totals stand.
// While one is open each total it would cover moves, shrunk as little as it
// must, into the largest part of its player's area the panel leaves free, so
// a player never reads a half-hidden number; it goes back once the panel
// closes. Computed each frame from the screen rectangles, so a change of
// shape with a panel open finds the new free part at once.
#include <algorithm>
#include <utility>
#include <vector>

#include "duel/manager.h"
#include "platform/screen_box.h"

namespace duelboard {
namespace {

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// How far a total of `size` must shrink to stand in `room` (1: not at all).
float Fit(const Box& room, Vec2 size) {
    if (room.Width() <= 0 || room.Height() <= 0) return 0;
    return std::min({1.0f, room.Width() / size.x, room.Height() / size.y});
}

// What else is drawn on the board where a moved total could stand: every
// shown control, text and mark outside the open panels, but not the
// surfaces the total stands on (they hold all of `area`).
void CollectObstacles(const Object& o, const Object& total, const Box& area, const std::vector<const Object*>& panels,
                      std::vector<Box>* out, std::vector<Box>* controls) {
    if (!o.ActiveInHierarchy() || &o == &total) return;
    if (std::find(panels.begin(), panels.end(), &o) != panels.end()) return;
    if (o.GetButton() != nullptr || o.GetLabel() != nullptr || o.GetImage() != nullptr) {
        const Box b = ScreenBox(o);
        const bool surface =
            b.left <= area.left && b.bottom <= area.bottom && b.right >= area.right && b.top >= area.top;
        const bool text = o.GetLabel() == nullptr || !o.GetLabel()->Text().empty();
        if (!surface && text && b.Width() > 0 && b.Height() > 0 && Overlap(b, area)) {
            out->push_back(b);
            if (o.GetButton() != nullptr) controls->push_back(b);
        }
    }
    for (const Object* child : o.Children()) CollectObstacles(*child, total, area, panels, out, controls);
}

// The free rectangle of `room` that holds an object of `size` largest,
// the nearest to `home` of equals: each pair of obstacle edges across,
// and between them each gap the obstacles leave upward.
Box FreePlace(const Box& room, const std::vector<Box>& obstacles, Vec2 size, Vec2 home) {
    std::vector<float> xs = {room.left, room.right};
    for (const Box& o : obstacles) {
        if (o.left > room.left && o.left < room.right) xs.push_back(o.left);
        if (o.right > room.left && o.right < room.right) xs.push_back(o.right);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Box best{0, 0, 0, 0};
    float bestFit = 0, bestFar = 0;
    std::vector<std::pair<float, float>> spans;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        for (std::size_t j = i + 1; j < xs.size(); ++j) {
            const float l = xs[i], r = xs[j];
            spans.clear();
            for (const Box& o : obstacles) {
                if (o.left < r && o.right > l) spans.emplace_back(o.bottom, o.top);
            }
            std::sort(spans.begin(), spans.end());
            float from = room.bottom;
            auto consider = [&](float to) {
                const Box place{l, from, r, std::min(to, room.top)};
                const float fit = Fit(place, size);
                const float dx = (l + r) / 2 - home.x, dy = (place.bottom + place.top) / 2 - home.y;
                const float far = dx * dx + dy * dy;
                if (fit > bestFit + 1e-4f || (fit > bestFit - 1e-4f && far < bestFar)) {
                    best = place;
                    bestFit = fit;
                    bestFar = far;
                }
            };
            for (const auto& [bottom, top] : spans) {
                if (bottom > from) consider(bottom);
                from = std::max(from, top);
                if (from >= room.top) break;
            }
            if (from < room.top) consider(room.top);
        }
    }
    return best;
}

}  // namespace

void Manager::KeepTotalsInSight() {
    const std::vector<const Object*> panels = {Cal1Can, Cal2Can,  Counter1Can, Counter2Can, TimerCan,
                                               TurnCan, MatchCan, LogCan,      ResetCan};
    Object* const p1 = P1LP != nullptr ? P1LP->Owner() : nullptr;
    Object* const p2 = P2LP != nullptr ? P2LP->Owner() : nullptr;
    // The badge first, free to go anywhere on the board but not smaller
    // than a finger; it does not mind the totals, which then mind it.
    std::vector<const Object*> badgeIgnores = panels;
    badgeIgnores.push_back(p1);
    badgeIgnores.push_back(p2);
    KeepInSight(TurnIconB, MainCan, 0.75f, panels, badgeIgnores, &badgePlace_);
    KeepInSight(p1, P1LPArea != nullptr ? P1LPArea->Owner() : nullptr, 0.2f, panels, panels, &p1place_);
    KeepInSight(p2, P2LPArea != nullptr ? P2LPArea->Owner() : nullptr, 0.2f, panels, panels, &p2place_);
}

void Manager::KeepInSight(Object* shown, const Object* area, float least, const std::vector<const Object*>& panels,
                          const std::vector<const Object*>& ignored, TotalPlace* place) {
    if (shown == nullptr || area == nullptr || MainCan == nullptr) return;
    Object* parent = shown->Parent();
    if (parent == nullptr) return;
    // Where it stands on its own, measured from where it stands now.
    const Affine parentWorld = parent->WorldTransform();
    const Box now = ScreenBox(*shown);
    const Vec2 moved = parentWorld.ApplyLinear(place->shift);
    const float w = now.Width() / place->scale, h = now.Height() / place->scale;
    const Vec2 mid{(now.left + now.right) / 2 - moved.x, (now.bottom + now.top) / 2 - moved.y};
    const Box natural{mid.x - w / 2, mid.y - h / 2, mid.x + w / 2, mid.y + h / 2};
    const Vec2 size{natural.Width(), natural.Height()};
    std::vector<const Object*> covering;
    if (shown->ActiveInHierarchy()) {
        for (const Object* p : panels) {
            if (p != nullptr && p->ActiveInHierarchy() && Overlap(ScreenBox(*p), natural)) covering.push_back(p);
        }
    }
    TotalPlace next;
    if (!covering.empty() && size.x > 0 && size.y > 0) {
        const Box whole = ScreenBox(*area);
        std::vector<Box> obstacles, controls;
        CollectObstacles(*MainCan, *shown, whole, ignored, &obstacles, &controls);
        std::vector<Box> open;
        for (const Object* p : panels) {
            if (p != nullptr && p->ActiveInHierarchy()) open.push_back(ScreenBox(*p));
        }
        obstacles.insert(obstacles.end(), open.begin(), open.end());
        controls.insert(controls.end(), open.begin(), open.end());
        const Vec2 home{(natural.left + natural.right) / 2, (natural.bottom + natural.top) / 2};
        Box room = FreePlace(whole, obstacles, size, home);
        // Too crowded to stand apart at a size still read or touched: it
        // stands over texts and marks, then over controls, never under a panel.
        if (Fit(room, size) < least) room = FreePlace(whole, controls, size, home);
        if (Fit(room, size) < least) room = FreePlace(whole, open, size, home);
        next.scale = std::max(Fit(room, size), least);
        const Affine toParent = parentWorld.Inverse();
        const Vec2 from{(natural.left + natural.right) / 2, (natural.bottom + natural.top) / 2};
        const Vec2 to{(room.left + room.right) / 2, (room.bottom + room.top) / 2};
        next.shift = toParent.Apply(to) - toParent.Apply(from);
    }
    shown->SetLocalPosition(shown->LocalPosition() - place->shift + next.shift);
    shown->SetScale({next.scale, next.scale, 1});
    *place = next;
}

}  // namespace duelboard
