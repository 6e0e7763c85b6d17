#include "hosts/sdl/frame_diff.h"

#include <unordered_set>

namespace duelboard::sdl {

namespace {

bool SameMap(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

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
    if (const Object* view = o.ScrollbarOf()) {
        d.hasThumb = view->ShownSpan(&d.thumbFrom, &d.thumbTo);
        d.thumbColor = o.ThumbColor();
    }
    return d;
}

bool DrawnItem::SameLook(const DrawnItem& o) const {
    return object == o.object && SameMap(toPixels, o.toPixels) && SameRect(clip, o.clip) && SameRect(box, o.box) &&
           hasImage == o.hasImage && hasLabel == o.hasLabel && hasSlider == o.hasSlider && hasThumb == o.hasThumb &&
           picture == o.picture && SameColor(imageShown, o.imageShown) && texture == o.texture && offset == o.offset &&
           tiling == o.tiling && keepsAspect == o.keepsAspect && text == o.text && font == o.font &&
           SameColor(textShown, o.textShown) && align == o.align && maxSize == o.maxSize && value == o.value &&
           thumbFrom == o.thumbFrom && thumbTo == o.thumbTo && thumbColor == o.thumbColor && focused == o.focused;
}

namespace {

// Adds `r` to the areas, joined with every area it touches, so the areas
// never overlap; past kMaxAreas they become one.
void Add(std::vector<SDL_Rect>* areas, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t k = 0; k < areas->size();) {
        if (SDL_HasIntersection(&(*areas)[k], &r) == SDL_TRUE) {
            Grow(&r, (*areas)[k]);
            areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(k));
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

}  // namespace

bool ChangedAreas(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                  std::vector<SDL_Rect>* areas) {
    areas->clear();
    // Objects that came or went are found by walking both frames side by
    // side; the others must keep their order, since what lies on top of
    // what would change.
    std::unordered_set<const Object*> was, is;
    for (const DrawnItem& d : before) was.insert(d.object);
    for (const DrawnItem& d : after) is.insert(d.object);
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && before[i].object == after[j].object) {
            if (!before[i].SameLook(after[j])) {
                Add(areas, before[i].box);
                Add(areas, after[j].box);
            }
            ++i;
            ++j;
        } else if (i < before.size() && is.count(before[i].object) == 0) {
            Add(areas, before[i++].box);
        } else if (j < after.size() && was.count(after[j].object) == 0) {
            Add(areas, after[j++].box);
        } else {
            return false;
        }
    }
    return true;
}

bool ChangedArea(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, SDL_Rect* area) {
    *area = {0, 0, 0, 0};
    std::vector<SDL_Rect> areas;
    if (!ChangedAreas(before, after, &areas)) return false;
    for (const SDL_Rect& a : areas) Grow(area, a);
    return true;
}

}  // namespace duelboard::sdl
