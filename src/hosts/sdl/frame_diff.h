#pragma once
// What a drawn frame showed, object by object, so the next frame can tell
// which pixels changed: a clock that shows a new number once a second then
// redraws the clock, not the screen.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace duelboard::sdl {

// One object as drawn: where (its pixel box, grown by what its drawing may
// spill: edge fades, a slider's knob) and everything that decides its look.
struct DrawnItem {
    const Object* object = nullptr;
    Affine toPixels;
    Vec2 lo{0, 0}, hi{0, 0};    // its rectangle in its own frame
    SDL_Rect clip{0, 0, 0, 0};  // the area it was drawn within
    SDL_Rect box{0, 0, 0, 0};
    SDL_Rect reach{0, 0, 0, 0};  // the box before the clip
    bool hasImage = false, hasLabel = false, hasSlider = false, hasThumb = false;
    std::string picture;
    SDL_Color imageShown{0, 0, 0, 0};  // the tint in the control's state
    SDL_Texture* texture = nullptr;    // what a file picture shows, once loaded
    Vec2 offset{0, 0}, tiling{1, 1};
    bool keepsAspect = false;
    std::string text, font;
    SDL_Color textShown{0, 0, 0, 0};
    Align align = Align::MiddleCenter;
    int maxSize = 0;
    float value = 0;
    float thumbFrom = 0, thumbTo = 0;  // a scroll bar's shown span
    Rgba thumbColor;
    bool focused = false;  // the keyboard's focus ring around it

    // Records the object's look; `box`, `reach`, the shown colours and the texture
    // are left to the caller.
    static DrawnItem Of(const Object& o, const Affine& toPixels, const SDL_Rect& clip);
    bool SameLook(const DrawnItem& other) const;
    // The same look as `before` but moved down by about `dy` pixels (up
    // when negative; less than a pixel off), as a scrolled row shows: only
    // the vertical translation and the boxes differ.
    bool SameLookMoved(const DrawnItem& before, int dy) const;
};

// The pixels that differ between two frames: the boxes of the items that
// changed, came or went. False when objects on both frames changed their
// order: then all of it. An empty *area means nothing visible changed.
bool ChangedArea(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, SDL_Rect* area);
// The same as rectangles that do not overlap, at most kMaxAreas of them: two
// clocks far apart are two small areas, not the wide one between them.
// Items for which `skip` holds are left out of both frames (the rows of a
// view drawn some other way).
inline constexpr std::size_t kMaxAreas = 4;
bool ChangedAreas(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                  std::vector<SDL_Rect>* areas, const std::function<bool(const DrawnItem&)>& skip = nullptr);
// Adds `r` to areas that do not overlap, joining it with those it touches
// (all of them into one past kMaxAreas).
void AddArea(std::vector<SDL_Rect>* areas, SDL_Rect r);

}  // namespace duelboard::sdl
