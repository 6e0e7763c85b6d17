#include "hosts/common/shapes.h"

namespace duelboard {

bool ParseShape(const std::string& name, Shape* out) {
    if (name == "rect") *out = Shape::Rect;
    else if (name == "rounded") *out = Shape::Rounded;
    else if (name == "circle") *out = Shape::Circle;
    else if (name == "ring") *out = Shape::Ring;
    else return false;
    return true;
}

}  // namespace duelboard
