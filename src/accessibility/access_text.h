#pragma once
// The reading order as the page's script takes it: one line per node,
// fields split by tabs: role, depth, 1 when enabled, value, the rectangle
// in drawable pixels (left, top, width, height, y downward), the id of its
// object (AccessMirror::IdOf) and the name.
#include <string>
#include <vector>

#include "accessibility/access_mirror.h"
#include "hosts/common/scene_view.h"

namespace duelboard {

std::string AccessText(const AccessMirror& mirror, const ScreenView& view);

}  // namespace duelboard
