#include "hosts/sdl/scroll_move.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace duelboard::sdl {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Rect Lowered(SDL_Rect r, int dy) {
    r.y += dy;
    return r;
}

// `p` less `cut`, as up to four rectangles: the bands above and below the
// overlap, then those beside it.
void Subtract(const SDL_Rect& p, const SDL_Rect& cut, std::vector<SDL_Rect>* out) {
    SDL_Rect both{0, 0, 0, 0};
    if (SDL_IntersectRect(&p, &cut, &both) == SDL_FALSE) {
        out->push_back(p);
        return;
    }
    if (both.y > p.y) out->push_back({p.x, p.y, p.w, both.y - p.y});
    if (p.y + p.h > both.y + both.h) out->push_back({p.x, both.y + both.h, p.w, p.y + p.h - both.y - both.h});
    if (both.x > p.x) out->push_back({p.x, both.y, both.x - p.x, both.h});
    if (p.x + p.w > both.x + both.w) out->push_back({both.x + both.w, both.y, p.x + p.w - both.x - both.w, both.h});
}

// Adds what of `r` the rectangles do not hold yet, so no pixel is drawn
// twice; thin slivers of rows stay thin rather than joining into the box
// round them.
void AddDisjoint(std::vector<SDL_Rect>* rects, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    std::vector<SDL_Rect> pieces{r}, next;
    for (const SDL_Rect& have : *rects) {
        next.clear();
        for (const SDL_Rect& p : pieces) Subtract(p, have, &next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects->insert(rects->end(), pieces.begin(), pieces.end());
}

// Joins rectangles that lie side by side along a whole edge, so a row cut
// into its labels' boxes is drawn as one strip.
void Coalesce(std::vector<SDL_Rect>* rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects->size() && !joined; ++i) {
            for (std::size_t k = i + 1; k < rects->size() && !joined; ++k) {
                SDL_Rect& a = (*rects)[i];
                const SDL_Rect& b = (*rects)[k];
                const bool row = a.y == b.y && a.h == b.h && (a.x + a.w == b.x || b.x + b.w == a.x);
                const bool column = a.x == b.x && a.w == b.w && (a.y + a.h == b.y || b.y + b.h == a.y);
                if (!row && !column) continue;
                SDL_UnionRect(&a, &b, &a);
                rects->erase(rects->begin() + static_cast<std::ptrdiff_t>(k));
                joined = true;
            }
        }
    }
}

// A move that would be drawn in more pieces than a few rows make (a view
// full of overlapping pictures) is not made: each piece is a pass over the
// board. Past this many, pieces are no longer added.
constexpr std::size_t kMostPieces = 64;

void AddWithin(std::vector<SDL_Rect>* rects, const SDL_Rect& r, const SDL_Rect& view) {
    SDL_Rect in{0, 0, 0, 0};
    if (rects->size() <= kMostPieces && SDL_IntersectRect(&r, &view, &in) == SDL_TRUE) AddDisjoint(rects, in);
}

bool TryView(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
             const std::unordered_map<const Object*, std::size_t>& beforeAt, const SDL_Rect& view,
             const ScrollMoveRules& rules, ScrollMove* move) {
    auto inView = [&view](const DrawnItem& d) { return SameRect(d.clip, view); };
    auto earlier = [&](const DrawnItem& d, std::size_t* at) {
        auto it = beforeAt.find(d.object);
        if (it == beforeAt.end() || !inView(before[it->second])) return false;
        *at = it->second;
        return true;
    };
    std::vector<std::size_t> rows;
    for (std::size_t j = 0; j < after.size(); ++j) {
        if (inView(after[j])) rows.push_back(j);
    }
    std::size_t firstBefore = before.size();
    for (std::size_t i = 0; i < before.size() && firstBefore == before.size(); ++i) {
        if (inView(before[i])) firstBefore = i;
    }
    if (rows.empty() || firstBefore == before.size()) return false;

    // How far the rows moved: as most of those whose pixels land exactly a
    // whole number of pixels further did. Where a row is no whole number of
    // pixels high, rows snapped to pixels move by one of the two numbers
    // next to the fraction; the rest are drawn again.
    std::map<int, int> votes;
    for (const std::size_t j : rows) {
        std::size_t i = 0;
        // What draws no type has no say.
        if (after[j].text.empty() || !earlier(after[j], &i)) continue;
        const float d = after[j].toPixels.ty - before[i].toPixels.ty;
        if (!(std::fabs(d) < 1e6f) || d == 0) continue;
        for (const int k : {static_cast<int>(std::floor(d)), static_cast<int>(std::ceil(d))}) {
            if (k != 0 && after[j].SameLookMoved(before[i], k) && rules.movesExactly(before[i], after[j], k)) {
                ++votes[k];
                break;
            }
        }
    }
    if (votes.empty()) return false;
    int dy = votes.begin()->first;
    for (const auto& [k, n] : votes) {
        if (n > votes[dy]) dy = k;
    }
    SDL_Rect from{0, 0, 0, 0}, to{0, 0, 0, 0};
    if (!MoveSpans(view, dy, &from, &to)) return false;

    // The flat ground the rows lie on: the last picture before them that
    // paints the whole view in one colour, the same in both frames. What
    // lies under it is not seen in the view.
    const std::size_t firstAfter = rows.front();
    std::size_t cover = firstAfter;
    while (cover > 0 && !rules.paintsFlat(after[cover - 1], view)) --cover;
    if (cover == 0) return false;
    --cover;
    auto was = beforeAt.find(after[cover].object);
    if (was == beforeAt.end() || was->second >= firstBefore || !before[was->second].SameLook(after[cover])) {
        return false;
    }
    const std::size_t coverBefore = was->second;

    std::vector<SDL_Rect> redraw;
    Subtract(view, to, &redraw);  // what comes into sight
    // The rows that moved as they were keep their pixels, as long as they
    // keep their order; every other row is drawn again where it was taken
    // from and where it is now.
    std::unordered_set<const Object*> moved;
    bool any = false;
    std::size_t last = 0;
    for (const std::size_t j : rows) {
        std::size_t i = 0;
        if (earlier(after[j], &i) && (!any || i > last) && after[j].SameLookMoved(before[i], dy) &&
            rules.movesExactly(before[i], after[j], dy)) {
            moved.insert(after[j].object);
            last = i;
            any = true;
            continue;
        }
        AddWithin(&redraw, after[j].box, view);
    }
    for (std::size_t i = firstBefore; i < before.size(); ++i) {
        if (inView(before[i]) && moved.count(before[i].object) == 0) {
            AddWithin(&redraw, Lowered(before[i].box, dy), view);
        }
    }
    // Anything else over the ground within the view (a header's descenders,
    // a scroll bar's edge) was carried along with the rows: drawn again.
    for (std::size_t i = coverBefore + 1; i < before.size(); ++i) {
        if (!inView(before[i])) AddWithin(&redraw, Lowered(before[i].box, dy), view);
    }
    for (std::size_t j = cover + 1; j < after.size(); ++j) {
        if (!inView(after[j])) AddWithin(&redraw, after[j].box, view);
    }

    // A move that leaves most of the view to draw again costs more than it
    // spares (the read-back and copy, and each area's own pass over the
    // board): then the frame is drawn as any other.
    long again = 0;
    for (const SDL_Rect& r : redraw) again += static_cast<long>(r.w) * r.h;
    if (again * 2 > static_cast<long>(view.w) * view.h || redraw.size() > kMostPieces) return false;

    // Outside the view, what changed as in any frame.
    std::vector<SDL_Rect> outside;
    if (!ChangedAreas(before, after, &outside, inView)) return false;
    for (const SDL_Rect& r : outside) AddDisjoint(&redraw, r);
    move->view = view;
    move->dy = dy;
    Coalesce(&redraw);
    move->redraw = std::move(redraw);
    move->changed.clear();
    AddArea(&move->changed, view);
    for (const SDL_Rect& r : outside) AddArea(&move->changed, r);
    return true;
}

}  // namespace

bool MoveSpans(const SDL_Rect& view, int dy, SDL_Rect* from, SDL_Rect* to) {
    if (dy == 0 || std::abs(dy) >= view.h) return false;
    *from = {view.x, view.y + (dy < 0 ? -dy : 0), view.w, view.h - std::abs(dy)};
    *to = Lowered(*from, dy);
    return view.w > 0;
}

bool FindScrollMove(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                    const ScrollMoveRules& rules, ScrollMove* move) {
    std::unordered_map<const Object*, std::size_t> beforeAt;
    beforeAt.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) beforeAt.emplace(before[i].object, i);
    // Every area the frame clips to, a scroll view's part of the screen
    // among them, in the order they come.
    std::vector<SDL_Rect> tried;
    for (const DrawnItem& d : after) {
        bool seen = false;
        for (const SDL_Rect& t : tried) seen = seen || SameRect(t, d.clip);
        if (seen) continue;
        tried.push_back(d.clip);
        if (TryView(before, after, beforeAt, d.clip, rules, move)) return true;
    }
    return false;
}

}  // namespace duelboard::sdl
