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
#include "platform/scene.h"
#include "platform/screen_box.h"

namespace duelboard {
namespace {

// The least a moved total's digits may shrink to, in layout units: the text
// read during play, 16 px on a phone's 0.36 px a unit.
constexpr float kLeastPlayText = 45;
// The badge stays a touch target: three quarters of its size.
constexpr float kLeastBadge = 0.75f;

// How far a total of `size` must shrink to stand in `room` (1: not at all).
float Fit(const Box& room, Vec2 size) {
    if (room.Width() <= 0 || room.Height() <= 0) return 0;
    return std::min({1.0f, room.Width() / size.x, room.Height() / size.y});
}

Vec2 Middle(const Box& b) { return {(b.left + b.right) / 2, (b.bottom + b.top) / 2}; }

bool Among(const std::vector<const Object*>& list, const Object* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

// What a moved total must keep clear of: every shown control, and less
// firmly every text and mark, outside what is `skipped` (the total itself,
// the open panels, which count whole, and the totals that move away). The
// ground they all stand on, a player's half, is none of it.
struct Obstacles {
    std::vector<Box> all, controls;
};

void CollectObstacles(const Object& o, const Box& area, const Box& screen, const std::vector<const Object*>& skipped,
                      Obstacles* out) {
    if (!o.ActiveInHierarchy() || Among(skipped, &o)) return;
    if (o.GetButton() != nullptr || o.GetLabel() != nullptr || o.GetImage() != nullptr) {
        const Box b = ScreenBox(o);
        const bool text = o.GetLabel() == nullptr || !o.GetLabel()->Text().empty();
        if (!IsGround(b, screen) && text && b.Width() > 0 && b.Height() > 0 && Overlap(b, area)) {
            out->all.push_back(b);
            if (o.GetButton() != nullptr) out->controls.push_back(b);
        }
    }
    for (const Object* child : o.Children()) CollectObstacles(*child, area, screen, skipped, out);
}

// `v` held within [lo, hi]; the middle when rounding leaves hi below lo.
float Within(float v, float lo, float hi) { return hi < lo ? (lo + hi) / 2 : std::min(std::max(v, lo), hi); }

// Where in `room`, clear of the obstacles, an object of `size` stands: each
// pair of obstacle edges across, and between them each gap the obstacles
// leave upward, offers the place nearest to `home` at the largest size that
// gap holds. Of the places within a twentieth of the largest size the
// nearest wins, so a hair's breadth of size never sends a total to a corner.
Box FreePlace(const Box& room, const std::vector<Box>& obstacles, Vec2 size, Vec2 home) {
    std::vector<float> xs = {room.left, room.right};
    for (const Box& o : obstacles) {
        if (o.left > room.left && o.left < room.right) xs.push_back(o.left);
        if (o.right > room.left && o.right < room.right) xs.push_back(o.right);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    struct Place {
        Box box;
        float fit, far;
    };
    std::vector<Place> places;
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
                const Box gap{l, from, r, std::min(to, room.top)};
                const float fit = Fit(gap, size);
                if (fit <= 0) return;
                const float w = size.x * fit / 2, h = size.y * fit / 2;
                const Vec2 at{Within(home.x, gap.left + w, gap.right - w), Within(home.y, gap.bottom + h, gap.top - h)};
                const Vec2 d = at - home;
                places.push_back({{at.x - w, at.y - h, at.x + w, at.y + h}, fit, d.x * d.x + d.y * d.y});
            };
            for (const auto& [bottom, top] : spans) {
                if (bottom > from) consider(bottom);
                from = std::max(from, top);
                if (from >= room.top) break;
            }
            if (from < room.top) consider(room.top);
        }
    }
    float largest = 0;
    for (const Place& p : places) largest = std::max(largest, p.fit);
    Box best{0, 0, 0, 0};
    float bestFar = 0;
    bool found = false;
    for (const Place& p : places) {
        if (p.fit < largest * 0.95f || (found && p.far >= bestFar)) continue;
        best = p.box;
        bestFar = p.far;
        found = true;
    }
    return best;
}

// Where `shown` stands on its own: its box now, less the move and the
// shrink it was given.
Box NaturalBox(const Object& shown, const Vec2& shift, float scale) {
    const Box now = ScreenBox(shown);
    const Vec2 moved = shown.Parent()->WorldTransform().ApplyLinear(shift);
    const float w = now.Width() / scale, h = now.Height() / scale;
    const Vec2 mid = Middle(now) - moved;
    return {mid.x - w / 2, mid.y - h / 2, mid.x + w / 2, mid.y + h / 2};
}

}  // namespace

bool Manager::CoveredByPanel(const Object* shown, const TotalPlace& place,
                             const std::vector<const Object*>& panels) const {
    if (shown == nullptr || shown->Parent() == nullptr || !shown->ActiveInHierarchy()) return false;
    const Box natural = NaturalBox(*shown, place.shift, place.scale);
    for (const Object* p : panels) {
        if (p != nullptr && p->ActiveInHierarchy() && Overlap(ScreenBox(*p), natural)) return true;
    }
    return false;
}

void Manager::KeepTotalsInSight() {
    if (GetScene().PlacementStamp() == totalsPlacedAt_) return;
    const std::vector<const Object*> panels = {Cal1Can, Cal2Can,  Counter1Can, Counter2Can, TimerCan,
                                               TurnCan, MatchCan, LogCan,      ResetCan};
    Object* const p1 = P1LP != nullptr ? P1LP->Owner() : nullptr;
    Object* const p2 = P2LP != nullptr ? P2LP->Owner() : nullptr;
    // The badge first, free to go anywhere on the board; it keeps off a
    // total that stays, and the totals that move then keep off it.
    std::vector<const Object*> badgeSkips = panels;
    if (CoveredByPanel(p1, p1place_, panels)) badgeSkips.push_back(p1);
    if (CoveredByPanel(p2, p2place_, panels)) badgeSkips.push_back(p2);
    KeepInSight(TurnIconB, MainCan, kLeastBadge, panels, badgeSkips, &badgePlace_);
    const float p1least = P1LP != nullptr ? kLeastPlayText / static_cast<float>(std::max(P1LP->MaxSize(), 1)) : 1;
    const float p2least = P2LP != nullptr ? kLeastPlayText / static_cast<float>(std::max(P2LP->MaxSize(), 1)) : 1;
    KeepInSight(p1, P1LPArea != nullptr ? P1LPArea->Owner() : nullptr, p1least, panels, panels, &p1place_);
    KeepInSight(p2, P2LPArea != nullptr ? P2LPArea->Owner() : nullptr, p2least, panels, panels, &p2place_);
    totalsPlacedAt_ = GetScene().PlacementStamp();
}

void Manager::KeepInSight(Object* shown, const Object* area, float least, const std::vector<const Object*>& panels,
                          const std::vector<const Object*>& skipped, TotalPlace* place) {
    if (shown == nullptr || area == nullptr || MainCan == nullptr) return;
    Object* parent = shown->Parent();
    if (parent == nullptr) return;
    const Box natural = NaturalBox(*shown, place->shift, place->scale);
    const Vec2 size{natural.Width(), natural.Height()};
    TotalPlace next;
    if (CoveredByPanel(shown, *place, panels) && size.x > 0 && size.y > 0) {
        const Box whole = ScreenBox(*area);
        std::vector<const Object*> skips = skipped;
        skips.push_back(shown);
        Obstacles obstacles;
        CollectObstacles(*MainCan, whole, ScreenBox(*MainCan), skips, &obstacles);
        for (const Object* p : panels) {
            if (p == nullptr || !p->ActiveInHierarchy()) continue;
            obstacles.all.push_back(ScreenBox(*p));
            obstacles.controls.push_back(ScreenBox(*p));
        }
        const Vec2 home = Middle(natural);
        Box room = FreePlace(whole, obstacles.all, size, home);
        // Too crowded to stand apart at a size still read or touched: it
        // stands over texts and marks, never over a control or a panel.
        if (Fit(room, size) < least) room = FreePlace(whole, obstacles.controls, size, home);
        const float fit = Fit(room, size);
        if (fit > 0) {
            next.scale = fit;
            const Affine toParent = parent->WorldTransform().Inverse();
            next.shift = toParent.Apply(Middle(room)) - toParent.Apply(home);
        }
    }
    shown->SetLocalPosition(shown->LocalPosition() - place->shift + next.shift);
    shown->SetScale({next.scale, next.scale, 1});
    *place = next;
}

}  // namespace duelboard
