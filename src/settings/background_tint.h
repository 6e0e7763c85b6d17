#pragma once
// The faint colouring of the two life-point areas (player 1 blue, player 2
// red), on for the Default look and off behind every other background.
#include "platform/object.h"

namespace duelboard {

void SetPlayerAreaTint(Object* p1Area, Object* p2Area, bool on);
void SetPlayerAreaTint(Image* p1Area, Image* p2Area, bool on);

}  // namespace duelboard
