#pragma once
// The pieces of the layout reader that its sections share: the first
// problem found, and the readers of keys, numbers, texts and colours that
// report into it. Private to the layout loader.
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/geometry.h"
#include "platform/json_document.h"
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
// J is the layout as read (JsonValue) or an entry an "each" expanded into
// (nlohmann::json); the readers are built for those two.
template <class J>
bool CheckKeys(const J& j, std::initializer_list<std::string_view> allowed, const std::string& where, Problems& p);
template <class J> bool ReadNumber(const J& j, float* out, const std::string& where, Problems& p);
template <class J> bool ReadVec2(const J& j, Vec2* out, const std::string& where, Problems& p);
template <class J> bool ReadString(const J& j, std::string* out, const std::string& where, Problems& p);
template <class J> bool ReadColor(const J& j, Rgba* out, const std::string& where, Problems& p);
// A name of an object or the screen: 1 to 200 characters, none of them a
// path or reference separator.
bool ValidName(const std::string& n);

// An entry of "objects" or "templates": as written, or one of the entries
// an "each" expanded into.
struct Entry {
    JsonValue written;
    std::size_t expanded = 0;  // into the list of expanded entries, when `written` is null
};

// The entries of a section in order, each "each" entry expanded into one
// entry per item (kept in *expanded).
bool ExpandEntries(const JsonValue& list, const std::string& where, std::vector<Entry>* out,
                   std::vector<nlohmann::json>* expanded, Problems& p);
// A node's name and parent, from its path.
void SplitPath(NodeSpec* n);
// One entry as a node.
bool ReadNode(const JsonValue& e, bool templ, NodeSpec* n, Problems& p);
// An expanded entry, whose field tables are taken over rather than copied.
bool ReadNode(nlohmann::json& e, bool templ, NodeSpec* n, Problems& p);
// An object's rect and scale, as ReadNode reads them.
bool ReadShapeRect(const nlohmann::json& j, RectSpec* r, const std::string& where, Problems& p);
bool ReadShapeScale(const nlohmann::json& s, const std::string& w, Vec3* scale, Problems& p);

// The folder of a file's path, against which the files it names resolve.
std::string DirectoryOf(const std::string& path);

// Takes a node read from `section` into the layout once it is sure of what
// the node names: a path of its own (in *seen, the section's paths so far),
// a parent declared before it, not nested too deep, and the fonts,
// pictures, shapes and clips of the layout.
bool AddNode(NodeSpec n, Layout::Impl* impl, std::set<std::string>* seen, const char* section, Problems& p);

// Screen shapes (layout_shapes.cpp): the top-level "shapes" section, an
// entry's own placements per shape, and the check that those name shapes of
// the layout.
bool ReadShapes(const JsonValue& j, std::vector<ScreenShape>* out, Problems& p);
bool ReadObjectShapes(const JsonValue& e, NodeSpec* n, Problems& p);
bool ReadObjectShapes(const nlohmann::json& e, NodeSpec* n, Problems& p);
bool CheckObjectShapes(const NodeSpec& n, const std::vector<ScreenShape>& shapes, Problems& p);
// A grid item's own positions per shape step with the item, as its "pos" does.
void StepShapePositions(nlohmann::json& e, double dx, double dy);

}  // namespace duelboard::layout_read
