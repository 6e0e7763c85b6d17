// A tool panel opens over the middle of the board, where the totals stand.
// While one is open each total it would cover moves, shrunk as little as it
// must, into the largest part of its player's area the panel leaves free, so
// a player never reads a half-hidden number; it goes back once the panel
// closes. Computed each frame from the screen rectangles, so a change of
// shape with a panel open finds the new free part at once.
#include <algorithm>
#include <vector>

#include "duel/manager.h"

namespace duelboard {
namespace {

struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

Box ScreenBox(const Object& o) {
    const Affine m = o.WorldTransform();
    const Vec2 size = o.RectSize();
    const Vec2 lo = (size * o.Rect().pivot) * -1.0f;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {lo, lo + Vec2{size.x, 0}, lo + Vec2{0, size.y}, lo + size}) {
        const Vec2 at = m.Apply(corner);
        b = {std::min(b.left, at.x), std::min(b.bottom, at.y), std::max(b.right, at.x), std::max(b.top, at.y)};
    }
    return b;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// How far a total of `size` must shrink to stand in `room` (1: not at all).
float Fit(const Box& room, Vec2 size) {
    if (room.Width() <= 0 || room.Height() <= 0) return 0;
    return std::min({1.0f, room.Width() / size.x, room.Height() / size.y});
}

// The four parts of `room` beside `obstacle`.
std::vector<Box> Sides(const Box& room, const Box& obstacle) {
    return {{room.left, room.bottom, std::min(room.right, obstacle.left), room.top},
            {std::max(room.left, obstacle.right), room.bottom, room.right, room.top},
            {room.left, room.bottom, room.right, std::min(room.top, obstacle.bottom)},
            {room.left, std::max(room.bottom, obstacle.top), room.right, room.top}};
}

// The side of `room` beside `obstacle` where a total of `size` stands largest.
Box Beside(const Box& room, const Box& obstacle, Vec2 size) {
    const std::vector<Box> sides = Sides(room, obstacle);
    const Box* best = &sides[0];
    for (const Box& side : sides) {
        if (Fit(side, size) > Fit(*best, size)) best = &side;
    }
    return *best;
}

// What else is drawn on the board where a moved total could stand: every
// shown control, text and mark outside the open panels, but not the
// surfaces the total stands on (they hold all of `area`).
void CollectObstacles(const Object& o, const Object& total, const Box& area, const std::vector<const Object*>& panels,
                      std::vector<Box>* out) {
    if (!o.ActiveInHierarchy() || &o == &total) return;
    if (std::find(panels.begin(), panels.end(), &o) != panels.end()) return;
    if (o.GetButton() != nullptr || o.GetLabel() != nullptr || o.GetImage() != nullptr) {
        const Box b = ScreenBox(o);
        const bool surface = b.left <= area.left && b.bottom <= area.bottom && b.right >= area.right && b.top >= area.top;
        const bool text = o.GetLabel() == nullptr || !o.GetLabel()->Text().empty();
        if (!surface && text && b.Width() > 0 && b.Height() > 0 && Overlap(b, area)) out->push_back(b);
    }
    for (const Object* child : o.Children()) CollectObstacles(*child, total, area, panels, out);
}

// The largest place for a total of `size` in `room` once the panel is cut
// away on one side and every other obstacle on the side that leaves most.
Box FreePlace(const Box& room, const Box& panel, const std::vector<Box>& obstacles, Vec2 size) {
    Box best{0, 0, 0, 0};
    for (Box place : Sides(room, panel)) {
        for (const Box& o : obstacles) {
            if (Overlap(o, place)) place = Beside(place, o, size);
        }
        if (Fit(place, size) > Fit(best, size)) best = place;
    }
    return best;
}

}  // namespace

void Manager::KeepTotalsInSight() {
    const Object* const panels[] = {Cal1Can, Cal2Can, Counter1Can, Counter2Can, TimerCan,
                                    TurnCan, MatchCan, LogCan,      ResetCan};
    struct Total {
        Label* label;
        Object* area;
        TotalPlace* place;
    } totals[] = {{P1LP, P1LPArea != nullptr ? P1LPArea->Owner() : nullptr, &p1place_},
                  {P2LP, P2LPArea != nullptr ? P2LPArea->Owner() : nullptr, &p2place_}};
    for (const Total& t : totals) {
        if (t.label == nullptr || t.area == nullptr) continue;
        Object& total = *t.label->Owner();
        Object* parent = total.Parent();
        if (parent == nullptr) continue;
        // Where it stands on its own, measured from where it stands now.
        const Affine parentWorld = parent->WorldTransform();
        const Box now = ScreenBox(total);
        const Vec2 moved = parentWorld.ApplyLinear(t.place->shift);
        const float w = now.Width() / t.place->scale, h = now.Height() / t.place->scale;
        const Vec2 mid{(now.left + now.right) / 2 - moved.x, (now.bottom + now.top) / 2 - moved.y};
        const Box natural{mid.x - w / 2, mid.y - h / 2, mid.x + w / 2, mid.y + h / 2};
        const Vec2 size{natural.Width(), natural.Height()};
        const Box area = ScreenBox(*t.area);
        std::vector<const Object*> covering;
        for (const Object* p : panels) {
            if (p != nullptr && p->ActiveInHierarchy() && Overlap(ScreenBox(*p), natural)) covering.push_back(p);
        }
        Box room = area;
        if (!covering.empty()) {
            std::vector<Box> obstacles;
            CollectObstacles(*MainCan, total, area, {std::begin(panels), std::end(panels)}, &obstacles);
            room = FreePlace(area, ScreenBox(*covering.front()), obstacles, size);
            for (std::size_t i = 1; i < covering.size(); ++i) room = Beside(room, ScreenBox(*covering[i]), size);
        }
        const bool covered = !covering.empty();
        TotalPlace next;
        if (covered && size.x > 0 && size.y > 0) {
            next.scale = std::max(Fit(room, size), 0.2f);
            const Affine toParent = parentWorld.Inverse();
            const Vec2 from{(natural.left + natural.right) / 2, (natural.bottom + natural.top) / 2};
            const Vec2 to{(room.left + room.right) / 2, (room.bottom + room.top) / 2};
            next.shift = toParent.Apply(to) - toParent.Apply(from);
        }
        total.SetLocalPosition(total.LocalPosition() - t.place->shift + next.shift);
        total.SetScale({next.scale, next.scale, 1});
        *t.place = next;
    }
}

}  // namespace duelboard
