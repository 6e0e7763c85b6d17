/*
 * Compares two frames, each a list of DrawnItem, and yields the pixel areas to redraw.
 * DrawnItem::Of records an object's state and the caller adds boxes, shown colours and texture;
 * only then can SameLook judge two items. ChangedAreas pairs items by object address and collects
 * the boxes of those that differ, while AddArea keeps the rectangles few and apart. A false result
 * means the order changed and the areas cannot be relied on.
 */
#include "hosts/sdl/frame_diff.h"

#include <cmath>
#include <unordered_set>

namespace duelboard::sdl {

namespace {

// Compared exactly, without a tolerance: a tiny difference costs a redraw, while one that was let
// pass could leave old pixels standing.
bool SameMap(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Empty rectangles are ignored and an empty area is replaced, so starting from {0, 0, 0, 0} does
// not stretch the result to the origin.
void Grow(SDL_Rect* area, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (area->w <= 0 || area->h <= 0) {
        *area = r;
        return;
    }
    SDL_Rect both;
    SDL_UnionRect(area, &r, &both);
    *area = both;
}

}  // namespace

DrawnItem DrawnItem::Of(const Object& o, const Affine& toPixels, const SDL_Rect& clip) {
    DrawnItem d;
    d.object = &o;
    d.toPixels = toPixels;
    const Vec2 size = o.RectSize();
    // The object's own origin is its pivot: a size of 100 x 40 with the pivot at 0.5, 0.5 gives lo
    // -50, -20 and hi 50, 20.
    d.lo = (size * o.Rect().pivot) * -1.0f;
    d.hi = d.lo + size;
    d.clip = clip;
    if (const Image* im = o.GetImage()) {
        d.hasImage = true;
        d.picture = im->Picture();
        d.offset = im->Offset();
        d.tiling = im->Tiling();
        d.keepsAspect = im->KeepsAspect();
    }
    if (const Label* l = o.GetLabel()) {
        d.hasLabel = true;
        d.text = l->Text();
        d.font = l->Font();
        d.align = l->Alignment();
        d.maxSize = l->MaxSize();
    }
    if (const Slider* s = o.GetSlider()) {
        d.hasSlider = true;
        d.value = s->Value();
    }
    // The thumb follows another object, the scrolled view, so its span is recorded with the bar;
    // otherwise a scroll would leave the bar looking unchanged.
    if (const Object* view = o.ScrollbarOf()) {
        d.hasThumb = view->ShownSpan(&d.thumbFrom, &d.thumbTo);
        d.thumbColor = o.ThumbColor();
    }
    return d;
}

// Whatever affects the drawing has to be compared here, or its change goes unnoticed. Parts an
// object lacks keep their defaults on both sides and so compare equal.
bool DrawnItem::SameLook(const DrawnItem& o) const {
    return object == o.object && SameMap(toPixels, o.toPixels) && lo == o.lo && hi == o.hi && SameRect(clip, o.clip) &&
           SameRect(box, o.box) && SameRect(reach, o.reach) && hasImage == o.hasImage && hasLabel == o.hasLabel &&
           hasSlider == o.hasSlider && hasThumb == o.hasThumb && picture == o.picture &&
           SameColor(imageShown, o.imageShown) && texture == o.texture && offset == o.offset && tiling == o.tiling &&
           keepsAspect == o.keepsAspect && text == o.text && font == o.font && SameColor(textShown, o.textShown) &&
           align == o.align && maxSize == o.maxSize && value == o.value && thumbFrom == o.thumbFrom &&
           thumbTo == o.thumbTo && thumbColor == o.thumbColor && focused == o.focused;
}

// For dy 12, a move from 100 to 112.4 is 0.4 off and passes, while one to 113 is a full pixel off
// and fails.
bool DrawnItem::SameLookMoved(const DrawnItem& before, int dy) const {
    // Whether its pixels land just that much lower is the drawer's to
    // check: it knows where its vertices fall (type snapped to whole pixels
    // moves by a whole number of them when the map moves by a fraction).
    if (!(std::fabs(toPixels.ty - before.toPixels.ty - static_cast<float>(dy)) < 1.0f)) return false;
    // Only the vertical shift and the boxes are taken over from this item, so SameLook still
    // rejects a sideways move, a different clip or any new content.
    DrawnItem moved = before;
    moved.toPixels.ty = toPixels.ty;
    moved.reach = reach;
    moved.box = box;
    return SameLook(moved);
}

void AddArea(std::vector<SDL_Rect>* areas, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t k = 0; k < areas->size();) {
        if (SDL_HasIntersection(&(*areas)[k], &r) == SDL_TRUE) {
            Grow(&r, (*areas)[k]);
            areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(k));
            // The joined rectangle is larger and may now reach areas already passed, so the search
            // starts again. Rectangles that merely share an edge do not intersect and stay
            // separate.
            k = 0;
        } else {
            ++k;
        }
    }
    areas->push_back(r);
    if (areas->size() > kMaxAreas) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& a : *areas) Grow(&all, a);
        *areas = {all};
    }
}

bool ChangedAreas(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                  std::vector<SDL_Rect>* areas, const std::function<bool(const DrawnItem&)>& skip) {
    areas->clear();
    if (skip) {
        // The filtered copies go through the same function without a skip, so the order check too
        // sees only the items that are left.
        std::vector<DrawnItem> b, a;
        for (const DrawnItem& d : before) {
            if (!skip(d)) b.push_back(d);
        }
        for (const DrawnItem& d : after) {
            if (!skip(d)) a.push_back(d);
        }
        return ChangedAreas(b, a, areas);
    }
    // Objects that came or went are found by walking both frames side by
    // side; the others must keep their order, since what lies on top of
    // what would change.
    std::unordered_set<const Object*> was, is;
    for (const DrawnItem& d : before) was.insert(d.object);
    for (const DrawnItem& d : after) is.insert(d.object);
    std::size_t i = 0, j = 0;
    // Before A B C and after A C D: A pairs up, B is gone and adds its old box, C pairs up, D is
    // new and adds its box. Before A B and after B A, neither A nor B is gone or new, which ends
    // in false.
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && before[i].object == after[j].object) {
            if (!before[i].SameLook(after[j])) {
                // Both boxes are needed: the old one to clear what was there, the new one to show
                // the item where it is now.
                AddArea(areas, before[i].box);
                AddArea(areas, after[j].box);
            }
            ++i;
            ++j;
        } else if (i < before.size() && is.count(before[i].object) == 0) {
            AddArea(areas, before[i++].box);
        } else if (j < after.size() && was.count(after[j].object) == 0) {
            AddArea(areas, after[j++].box);
        } else {
            return false;
        }
    }
    return true;
}

bool ChangedArea(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, SDL_Rect* area) {
    *area = {0, 0, 0, 0};
    std::vector<SDL_Rect> areas;
    // *area is still empty on this way out, so the caller must look at the result before taking an
    // empty area as no change.
    if (!ChangedAreas(before, after, &areas)) return false;
    for (const SDL_Rect& a : areas) Grow(area, a);
    return true;
}

}  // namespace duelboard::sdl
