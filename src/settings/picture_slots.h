#pragma once
// The four picture slots of the gallery backgrounds (1, 2, the dual
// picture's halves 3 and 3B): their keys, their default place, and the
// loading and importing steps that both start-up and import share.
#include <array>

#include "platform/behaviour.h"
#include "settings/pref_keys.h"

namespace duelboard {

struct PictureSlot {
    IntKey flag;
    StringKey path;
    FloatKey x, y, z, angle;
    float defaultX;  // fraction of the screen's width; y is always the middle
};

// Slots 1, 2, 3 and 3B, in that order.
const std::array<PictureSlot, 4>& PictureSlots();

// A stored float as a placement may use it: a damaged store can hold NaN or
// an infinity, which the app never writes; such a value reads as `fallback`.
float FiniteOr(float value, float fallback);

// Loads the slot's stored picture into `target` when its flag is exactly 1
// and a file at its path decodes; otherwise nothing changes.
void LoadStoredPicture(Behaviour& b, const PictureSlot& slot, Object* target);

// Opens the gallery for `target`. A picture that arrives and decodes is shown
// at once and its path stored; `setFlag` also marks the slot for loading at
// the next start. A cancel or a file that does not decode changes nothing.
void ImportPicture(Behaviour& b, const PictureSlot& slot, Object* target, bool setFlag);

}  // namespace duelboard
