// The layout's screen shapes: the "shapes" section (the range of aspects
// each shape holds and the least area it shows) and the placements an
// object takes in some of them.
#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json_document.h"
#include "platform/layout_read.h"

namespace duelboard::layout_read {

using nlohmann::json;

namespace {

// The message in ReadShapes spells this limit out as 16, so the two change together.
constexpr std::size_t kMaxShapes = 16;
// ReadShape's message for "below" names this limit as 1000 too.
constexpr float kMaxAspect = 1000;

// %g drops trailing zeros, so 1.5 prints as "1.5" and 2 as "2"; it keeps six significant digits,
// well within the buffer.
std::string AspectText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Fills one shape from its entry. Keys that are absent leave the fields of s as they came, except
// "size", which is required. Whether the ranges fit together is left to CheckCover, once all
// shapes are read.
bool ReadShape(const std::string& name, const json& j, ScreenShape* s, Problems& p) {
    const std::string w = "shapes: " + name;
    if (!ValidName(name)) return p.Fail("shapes", "shape names are 1 to 200 characters without / : # or quotes");
    if (!CheckKeys(j, {"from", "below", "size"}, w, p)) return false;
    s->name = name;
    if (j.contains("from") && (!ReadNumber(j["from"], &s->from, w + ": from", p) || s->from < 0)) {
        return p.Fail(w + ": from", "the aspect (width / height) a shape begins at is 0 or more");
    }
    // "from" has to be read before this, as the upper end is compared with it. Since "from" is at
    // least 0, a "below" that passes is above 0, which leaves 0 free to mean a shape without an
    // upper end.
    if (j.contains("below") &&
        (!ReadNumber(j["below"], &s->below, w + ": below", p) || !(s->below > s->from) || s->below > kMaxAspect)) {
        return p.Fail(w + ": below", "the aspect a shape ends below is more than its \"from\", at most 1000");
    }
    if (!j.contains("size") || !ReadVec2(j["size"], &s->size, w + ": size", p) || s->size.x < 1 || s->size.y < 1) {
        return p.Fail(w + ": size", "a shape needs the least area [width, height] it shows, in layout units");
    }
    return true;
}

// The shapes, by the aspect they begin at, must hold every aspect once.
bool CheckCover(const std::vector<ScreenShape>& shapes, Problems& p) {
    // The list must be sorted by "from" and hold at least one shape, or front() and back() have
    // nothing to refer to; ReadShapes sees to both.
    if (shapes.front().from != 0) {
        return p.Fail("shapes", "no shape holds the aspects below " + AspectText(shapes.front().from));
    }
    for (std::size_t i = 0; i + 1 < shapes.size(); ++i) {
        const ScreenShape& a = shapes[i];
        const ScreenShape& b = shapes[i + 1];
        // A shape holds "from" but not "below", so equal ends meet without overlapping. With a = 0
        // to 1.2 and b from 1, both hold the aspect 1. An open end (0) before another shape
        // overlaps it as well.
        if (a.below == 0 || a.below > b.from) {
            return p.Fail("shapes", a.name + " and " + b.name + " both hold the aspect " + AspectText(b.from));
        }
        // With a = 0 to 1 and b from 1.5, an aspect of 1.2 would find no shape.
        if (a.below < b.from) {
            return p.Fail("shapes",
                          "no shape holds the aspects from " + AspectText(a.below) + " up to " + AspectText(b.from));
        }
    }
    // Only the last shape may be open-ended, and it has to be, so that very wide screens still
    // find a shape.
    if (shapes.back().below != 0) {
        return p.Fail("shapes", "no shape holds the aspects from " + AspectText(shapes.back().below) + " on");
    }
    return true;
}

// The entry's rect with the shape's keys put over it; offsets and pos/size
// stand for each other, so one displaces the other.
json MergedRect(const json& entry, const json& own) {
    json r = entry.contains("rect") && entry["rect"].is_object() ? entry["rect"] : json::object();
    // The inherited keys go first and the shape's own are copied in afterwards. An entry with
    // "offsets" and a shape with "pos" thus gives a rect with "pos" and no "offsets"; anchors and
    // other keys the shape leaves out stay the entry's.
    if (own.contains("offsets")) {
        r.erase("pos");
        r.erase("size");
    }
    if (own.contains("pos") || own.contains("size")) r.erase("offsets");
    for (const auto& [key, value] : own.items()) r[key] = value;
    return r;
}

}  // namespace

// Reads every shape into a local list and hands it over only when all checks pass, so a failure
// leaves *out as it was.
bool ReadShapes(const JsonValue& section, std::vector<ScreenShape>* out, Problems& p) {
    // A handful of values: read as JSON of their own.
    const json j = section.ToJson();
    if (!j.is_object() || j.empty()) return p.Fail("shapes", "expected {name: {from, below, size}, ...}");
    if (j.size() > kMaxShapes) return p.Fail("shapes", "at most 16 shapes");
    std::vector<ScreenShape> shapes;
    for (const auto& [name, s] : j.items()) {
        if (!ReadShape(name, s, &shapes.emplace_back(), p)) return false;
    }
    // Two shapes with the same "from" end up side by side here, and CheckCover then reports them
    // as an overlap. The stable order keeps the names in that message the same from run to run.
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const ScreenShape& a, const ScreenShape& b) { return a.from < b.from; });
    if (!CheckCover(shapes, p)) return false;
    *out = std::move(shapes);
    return true;
}

// The caller has made sure that e has "shapes".
bool ReadObjectShapes(const JsonValue& e, NodeSpec* n, Problems& p) {
    // Only the parts the placements read, as JSON of their own.
    json parts = json::object();
    parts["shapes"] = e["shapes"].ToJson();
    if (e.contains("rect")) parts["rect"] = e["rect"].ToJson();
    return ReadObjectShapes(parts, n, p);
}

// Each placement starts from the node's own rect, angle and scale, so those have to be read into n
// before this runs. The shape names are taken as they stand; CheckObjectShapes holds them against
// the declared shapes.
bool ReadObjectShapes(const json& e, NodeSpec* n, Problems& p) {
    const std::string w = n->path + ": shapes";
    if (n->templ) return p.Fail(w, "placements per shape belong on screen objects, not templates");
    const json& all = e["shapes"];
    if (!all.is_object()) return p.Fail(w, "expected {shape: {rect, angle, scale}}");
    for (const auto& [name, own] : all.items()) {
        const std::string sw = w + ": " + name;
        if (!CheckKeys(own, {"rect", "angle", "scale"}, sw, p)) return false;
        ShapePlacement placed{n->rect, n->angle, n->scale};
        if (own.contains("rect")) {
            if (!own["rect"].is_object()) return p.Fail(sw + ": rect", "expected an object");
            // The merge uses the entry's JSON rather than n->rect, because which of "pos", "size"
            // and "offsets" were written can only be seen there.
            if (!ReadShapeRect(MergedRect(e, own["rect"]), &placed.rect, sw, p)) return false;
        }
        if (own.contains("angle") && !ReadNumber(own["angle"], &placed.angle, sw + ": angle", p)) return false;
        if (own.contains("scale") && !ReadShapeScale(own["scale"], sw, &placed.scale, p)) return false;
        n->shapes.emplace_back(name, placed);
    }
    return true;
}

// The message lists the declared names so that a misspelt one is easy to find.
bool CheckObjectShapes(const NodeSpec& n, const std::vector<ScreenShape>& shapes, Problems& p) {
    for (const auto& entry : n.shapes) {
        const std::string& name = entry.first;
        const bool known =
            std::any_of(shapes.begin(), shapes.end(), [&](const ScreenShape& s) { return s.name == name; });
        if (known) continue;
        std::string names;
        for (const ScreenShape& s : shapes) names += (names.empty() ? "" : ", ") + s.name;
        return p.Fail(n.path + ": shapes",
                      "\"" + name + "\" is no shape of this layout" +
                          (names.empty() ? std::string(" (it declares none)") : " (" + names + ")"));
    }
    return true;
}

// Moves the "pos" of each shape's placement by the given step: [10, 20] with a step of 5 and -30
// becomes [15, -10]. A shape without a "pos" of its own is skipped, since MergedRect gives it the
// entry's. Entries of the wrong form are left untouched.
void StepShapePositions(json& e, double dx, double dy) {
    if (!e.contains("shapes") || !e["shapes"].is_object()) return;
    for (auto& [name, own] : e["shapes"].items()) {
        (void)name;
        if (!own.is_object() || !own.contains("rect") || !own["rect"].is_object()) continue;
        if (!own["rect"].contains("pos")) continue;
        json& pos = own["rect"]["pos"];
        if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number()) continue;
        pos = json::array({pos[0].get<double>() + dx, pos[1].get<double>() + dy});
    }
}

}  // namespace duelboard::layout_read
