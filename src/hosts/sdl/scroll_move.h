#pragma once
// A frame in which a scroll view's rows moved by whole pixels (the open log
// taking a new row: every row in sight goes up by one) redrawn by moving
// the pixels already drawn inside the view and drawing only what they
// cannot give: the strip that comes into sight, the rows that changed, and
// whatever else lies over the view. On a CPU rasteriser this turns a frame
// of the whole list into a copy and a row.
//
// The moved pixels equal a full redraw only where everything under the
// rows is one flat colour (the view lies inside an opaque plain panel) and
// every row kept lands on exactly the same pixels one step further; the
// drawer, which knows how it rasterises, answers both questions.
#include <SDL.h>

#include <functional>
#include <vector>

#include "hosts/sdl/frame_diff.h"

namespace duelboard::sdl {

struct ScrollMove {
    SDL_Rect view{0, 0, 0, 0};      // the pixels within which the rows moved
    int dy = 0;                     // how far down they moved (up when negative)
    std::vector<SDL_Rect> redraw;   // drawn in full after the move
    std::vector<SDL_Rect> changed;  // every pixel that differs from the last frame; no overlaps
};

struct ScrollMoveRules {
    // Whether `item` paints all of `view` in one flat colour.
    std::function<bool(const DrawnItem& item, const SDL_Rect& view)> paintsFlat;
    // Whether `after` draws exactly the pixels `before` drew, `dy` lower
    // (both have the same look but for that).
    std::function<bool(const DrawnItem& before, const DrawnItem& after, int dy)> movesExactly;
};

// Finds a scroll view of `after` whose rows moved since `before`, with all
// it takes to redraw by moving them. False when there is none, or when the
// frames differ in a way a move cannot serve; the caller then redraws what
// changed as ever.
bool FindScrollMove(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                    const ScrollMoveRules& rules, ScrollMove* move);

// The pixels row `dy` pixels in `view` are read from (`from`) and land on
// (`to`); false when nothing of the view stays in sight.
bool MoveSpans(const SDL_Rect& view, int dy, SDL_Rect* from, SDL_Rect* to);

}  // namespace duelboard::sdl
