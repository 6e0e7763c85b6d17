#pragma once
// The pieces of the layout reader that its sections share: the first
// problem found, and the readers of keys, numbers, texts and colours that
// report into it. Private to the layout loader.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/geometry.h"
#include "platform/layout_parts.h"

namespace duelboard::layout_read {

// Collects the first problem found while reading; later ones are ignored.
struct Problems {
    std::string file;
    std::string first;
    bool Fail(const std::string& where, const std::string& what) {
        if (first.empty()) first = file + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }
    bool ok() const { return first.empty(); }
};

// Each reader checks the value's shape and range and reports a problem
// "WHERE: WHAT" when it fails; `out` is then left as it was or partly set.
bool CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed, const std::string& where,
               Problems& p);
bool ReadNumber(const nlohmann::json& j, float* out, const std::string& where, Problems& p);
bool ReadVec2(const nlohmann::json& j, Vec2* out, const std::string& where, Problems& p);
bool ReadString(const nlohmann::json& j, std::string* out, const std::string& where, Problems& p);
bool ReadColor(const nlohmann::json& j, Rgba* out, const std::string& where, Problems& p);
// A name of an object or the screen: 1 to 200 characters, none of them a
// path or reference separator.
bool ValidName(const std::string& n);

// The entries of "objects" or "templates" with each "each" entry expanded
// into one entry per item.
bool ExpandEntries(nlohmann::json& list, const std::string& where, std::vector<nlohmann::json>* out, Problems& p);
// One entry as a node; takes the entry's field tables over rather than
// copying them.
bool ReadNode(nlohmann::json& e, bool templ, NodeSpec* n, Problems& p);
bool ReadRect(const nlohmann::json& j, RectSpec* r, const std::string& where, Problems& p);
bool ReadScale(const nlohmann::json& s, const std::string& w, Vec3* scale, Problems& p);

// Screen shapes (layout_shapes.cpp): the top-level "shapes" section, an
// entry's own placements per shape, and the check that those name shapes of
// the layout.
bool ReadShapes(const nlohmann::json& j, std::vector<ScreenShape>* out, Problems& p);
bool ReadObjectShapes(const nlohmann::json& e, NodeSpec* n, Problems& p);
bool CheckObjectShapes(const NodeSpec& n, const std::vector<ScreenShape>& shapes, Problems& p);
// A grid item's own positions per shape step with the item, as its "pos" does.
void StepShapePositions(nlohmann::json& e, double dx, double dy);

}  // namespace duelboard::layout_read
