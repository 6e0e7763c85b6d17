#pragma once
// The shapes a layout's pictures may name instead of a file; each host
// draws them its own way.
#include <string>

namespace duelboard {

enum class Shape { Rect, Rounded, Circle, Ring };
bool ParseShape(const std::string& name, Shape* out);

}  // namespace duelboard
