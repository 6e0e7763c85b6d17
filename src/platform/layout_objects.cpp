/*
 * Turns the object entries of a layout into node specs in two steps. ExpandEntries lists the
 * entries in file order, replacing an "each" entry with one merged JSON copy per item, and
 * ReadNode then reads a single entry into a NodeSpec. The readers are templates because an entry
 * is either a JsonValue as written or an expanded nlohmann json. They return false on failure and
 * share one Problems, which keeps the first message, so a specific report made deep down wins over
 * a general one added by its caller. After a false return the spec may be half filled and is not
 * to be used.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_document.h"
#include "platform/json_number.h"
#include "platform/layout_read.h"

namespace duelboard::layout_read {

using nlohmann::json;

namespace {

// Fills the rect from its keys. Anchors and pivot keep what *r already holds when their keys are
// absent, but the offsets are written on every successful read: with neither "offsets" nor "pos"
// and "size" they become zero.
template <class J> bool ReadRect(const J& j, RectSpec* r, const std::string& where, Problems& p) {
    if (!CheckKeys(j, {"anchors", "pos", "size", "pivot", "offsets"}, where + ": rect", p)) return false;
    const std::string w = where + ": rect";
    if (j.contains("anchors")) {
        const auto& a = j["anchors"];
        // The array and its size are checked before indexing; the size also bounds the loop below
        // to the four floats of v.
        if (!a.is_array() || (a.size() != 2 && a.size() != 4)) {
            return p.Fail(w, "anchors are [x, y] or [minx, miny, maxx, maxy]");
        }
        float v[4];
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!ReadNumber(a[i], &v[i], w + ": anchors", p)) return false;
        }
        // Two numbers anchor to a point, so the minimum is repeated as the maximum: [0.5, 1]
        // becomes (0.5, 1) to (0.5, 1).
        if (a.size() == 2) {
            v[2] = v[0];
            v[3] = v[1];
        }
        r->anchorMin = {v[0], v[1]};
        r->anchorMax = {v[2], v[3]};
    }
    // The pivot has to be read before the offsets are worked out, since the sums at the end use it
    // to split the size around the position.
    if (j.contains("pivot") && !ReadVec2(j["pivot"], &r->pivot, w + ": pivot", p)) return false;
    if (j.contains("offsets")) {
        // Both forms set the same two corners, so an entry that gives both is refused rather than
        // letting one win.
        if (j.contains("pos") || j.contains("size")) return p.Fail(w, "give offsets or pos and size, not both");
        const auto& o = j["offsets"];
        if (!o.is_array() || o.size() != 4) return p.Fail(w, "offsets are [minx, miny, maxx, maxy]");
        float v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            if (!ReadNumber(o[i], &v[i], w + ": offsets", p)) return false;
        }
        r->offsetMin = {v[0], v[1]};
        r->offsetMax = {v[2], v[3]};
        // Offsets are already the final corners; going on would overwrite them with the sums from
        // pos and size.
        return true;
    }
    Vec2 pos{0, 0}, size{0, 0};
    if (j.contains("pos") && !ReadVec2(j["pos"], &pos, w + ": pos", p)) return false;
    if (j.contains("size") && !ReadVec2(j["size"], &size, w + ": size", p)) return false;
    // Position of the pivot from the anchors, and the size added to the
    // anchors' span.
    r->offsetMin = pos - size * r->pivot;
    // With pos (10, 20), size (100, 40) and pivot (0.5, 0.5), offsetMin is (10 - 50, 20 - 20) =
    // (-40, 0) and offsetMax is (10 + 50, 20 + 20) = (60, 40). The difference of the two is the
    // size again, whatever the pivot.
    r->offsetMax = pos + size * (Vec2{1, 1} - r->pivot);
    return true;
}

template <class J>
bool ReadBindingList(const J& j, std::vector<std::string>* out, const std::string& where, Problems& p) {
    // A single text is stored as a list of one, so the spec has one form for both. Handlers are
    // appended in the order written, and an empty list is accepted and adds nothing.
    if (j.is_string()) {
        out->push_back(j.template get<std::string>());
        return true;
    }
    if (!j.is_array()) return p.Fail(where, "\"on\" is a handler or a list of handlers");
    for (const auto& s : j) {
        if (!s.is_string()) return p.Fail(where, "handlers are texts like \"Manager.ResetB\"");
        out->push_back(s.template get<std::string>());
    }
    return true;
}

// {"shown": PATH}, {"hidden": PATH}, {"filled": PATH or [PATH, ...]} (any
// of them has text), {"reads": PATH, "text": T} or {"empty": PATH} (it has
// no children: a list without rows).
template <class J> bool ReadWhen(const J& j, WhenSpec* out, const std::string& where, Problems& p) {
    using Kind = Object::ShownWhen::Kind;
    // Pairs each key that chooses a condition with its kind. "text" is left out because it is an
    // argument of "reads" and must not count as a condition in the loop below.
    static const std::pair<const char*, Kind> kKinds[] = {{"shown", Kind::Shown},
                                                          {"hidden", Kind::Hidden},
                                                          {"filled", Kind::Filled},
                                                          {"reads", Kind::Reads},
                                                          {"empty", Kind::Empty}};
    if (!j.is_object() || !CheckKeys(j, {"shown", "hidden", "filled", "reads", "empty", "text"}, where, p)) {
        // Something that is no object gets its message here; for an object the false came from
        // CheckKeys, which has reported the problem itself.
        return j.is_object() ? false : p.Fail(where, "is an object such as {\"shown\": PATH}");
    }
    // Counts the conditions present. The loop goes on after a match so that a second one is
    // noticed: {"shown": A, "hidden": B} leaves two paths and the last kind in *out, but found is
    // 2 and the read fails below.
    int found = 0;
    for (const auto& [key, kind] : kKinds) {
        if (!j.contains(key)) continue;
        ++found;
        out->kind = kind;
        const auto& v = j[key];
        if (kind == Kind::Filled && v.is_array()) {
            // An empty list would pass the count below while leaving the condition with no path at
            // all.
            if (v.empty()) return p.Fail(where + ": filled", "names one path or more");
            for (const auto& one : v) {
                // emplace_back returns the new element, which is read in place. The pointer is
                // used up before the next emplace_back, which may move the vector's elements.
                if (!ReadString(one, &out->paths.emplace_back(), where + ": filled", p)) return false;
            }
        } else if (!ReadString(v, &out->paths.emplace_back(), where + ": " + key, p)) {
            return false;
        }
    }
    if (found != 1) {
        return p.Fail(where, "names exactly one of \"shown\", \"hidden\", \"filled\", \"reads\" or \"empty\"");
    }
    // The two sides differ in both wrong cases: "reads" without "text" (true, false) and "text"
    // beside another kind (false, true). An empty text still counts as given, because only the key
    // is tested.
    if ((out->kind == Kind::Reads) != j.contains("text")) {
        return p.Fail(where, "\"text\" goes with \"reads\", and only there");
    }
    if (j.contains("text") && !ReadString(j["text"], &out->text, where + ": text", p)) return false;
    return true;
}

// [[PREFIX, COLOUR], ...]
template <class J> bool ReadTones(const J& j, std::vector<Tone>* out, const std::string& where, Problems& p) {
    if (!j.is_array()) return p.Fail(where, "is a list of [PREFIX, COLOUR]");
    for (const auto& t : j) {
        Tone tone;
        // The order of these tests matters: t[0] is looked at only once t is known to be a pair,
        // and get is called only on a text, since nlohmann json throws on a type mismatch.
        if (!t.is_array() || t.size() != 2 || !t[0].is_string() || t[0].template get<std::string>().empty()) {
            return p.Fail(where, "each tone is [PREFIX, COLOUR] with a prefix of one character or more");
        }
        tone.prefix = t[0].template get<std::string>();
        if (!ReadColor(t[1], &tone.color, where, p)) return false;
        out->push_back(std::move(tone));
    }
    return true;
}

// The object's own state and placement: whether it shows, its tag, its
// rect, angle and row height, and whether it scrolls.
template <class J> bool ReadPlacement(const J& e, NodeSpec* n, Problems& p) {
    const std::string& w = n->path;
    if (e.contains("shown")) {
        // The type is tested before get, which for an expanded entry would throw on anything but a
        // boolean. A wrong type thus becomes a reported problem; the other flags in these readers
        // are handled the same way.
        if (!e["shown"].is_boolean()) return p.Fail(w, "\"shown\" is true or false");
        n->shown = e["shown"].template get<bool>();
    }
    if (e.contains("tag") && !ReadString(e["tag"], &n->tag, w + ": tag", p)) return false;
    if (e.contains("reading") && !ReadNumber(e["reading"], &n->reading, w + ": reading", p)) return false;
    if (e.contains("title") && !ReadString(e["title"], &n->title, w + ": title", p)) return false;
    if (e.contains("rect") && !ReadRect(e["rect"], &n->rect, w, p)) return false;
    if (e.contains("angle") && !ReadNumber(e["angle"], &n->angle, w + ": angle", p)) return false;
    // Two failures share this branch. If ReadNumber failed, its own message came first and stays;
    // the one below is seen when the number was read but is negative.
    if (e.contains("stack") && (!ReadNumber(e["stack"], &n->stack, w + ": stack", p) || n->stack < 0)) {
        return p.Fail(w, "stack is the row height, a number of 0 or more");
    }
    if (e.contains("scroll")) {
        if (!e["scroll"].is_boolean()) return p.Fail(w, "\"scroll\" is true or false");
        n->scroll = e["scroll"].template get<bool>();
    }
    return true;
}

template <class J> bool ReadScrollbar(const J& b, const std::string& w, ScrollbarSpec* sb, Problems& p) {
    const std::string bw = w + ": scrollbar";
    if (!CheckKeys(b, {"view", "thumb"}, bw, p)) return false;
    // A missing "view" gets the message below, while one of the wrong type keeps the report
    // ReadString made first.
    if (!b.contains("view") || !ReadString(b["view"], &sb->view, bw + ": view", p)) {
        return p.Fail(bw, "\"view\" names the scroll view whose place the thumb shows");
    }
    if (b.contains("thumb") && !ReadColor(b["thumb"], &sb->thumb, bw + ": thumb", p)) return false;
    return true;
}

// A number for all of x and y, [x, y] or [x, y, z].
template <class J> bool ReadScale(const J& s, const std::string& w, Vec3* scale, Problems& p) {
    // A single number sets x and y and leaves z as it was; [x, y] does the same, and only the
    // three-number form touches z.
    if (s.is_number()) {
        if (!ReadNumber(s, &scale->x, w + ": scale", p)) return false;
        scale->y = scale->x;
        return true;
    }
    if (s.is_array() && (s.size() == 2 || s.size() == 3)) {
        if (!ReadNumber(s[0], &scale->x, w + ": scale", p) || !ReadNumber(s[1], &scale->y, w + ": scale", p)) {
            return false;
        }
        return s.size() != 3 || ReadNumber(s[2], &scale->z, w + ": scale", p);
    }
    return p.Fail(w, "scale is a number, [x, y] or [x, y, z]");
}

template <class J> bool ReadLabel(const J& l, const std::string& w, LabelSpec* ls, Problems& p) {
    const std::string lw = w + ": label";
    if (!CheckKeys(l, {"text", "copy", "color", "tones", "font", "size", "align"}, lw, p)) return false;
    if (l.contains("text") && !ReadString(l["text"], &ls->text, lw + ": text", p)) return false;
    if (l.contains("copy") && !ReadString(l["copy"], &ls->copy, lw + ": copy", p)) return false;
    if (l.contains("tones") && !ReadTones(l["tones"], &ls->tones, lw + ": tones", p)) return false;
    if (l.contains("color") && !ReadColor(l["color"], &ls->color, lw + ": color", p)) return false;
    if (l.contains("font") && !ReadString(l["font"], &ls->font, lw + ": font", p)) return false;
    if (l.contains("size")) {
        // WholeNumberIn is not given the Problems, so unlike the other readers it needs its
        // failure reported here.
        if (!WholeNumberIn(l["size"], 1, 2000, &ls->size)) {
            return p.Fail(lw + ": size", "size is a whole number 1 to 2000");
        }
    }
    if (l.contains("align")) {
        std::string a;
        if (!ReadString(l["align"], &a, lw, p)) return false;
        // The text is read into a local first because the spec holds an Align, not the word; an
        // unknown word is quoted in the message.
        if (!ParseAlign(a, &ls->align)) return p.Fail(lw, "unknown alignment \"" + a + "\"");
    }
    return true;
}

template <class J> bool ReadImage(const J& im, const std::string& w, ImageSpec* is, Problems& p) {
    const std::string iw = w + ": image";
    if (!CheckKeys(im, {"picture", "color", "offset", "tiling", "fit"}, iw, p)) return false;
    if (im.contains("picture") && !ReadString(im["picture"], &is->picture, iw, p)) return false;
    if (im.contains("color") && !ReadColor(im["color"], &is->color, iw + ": color", p)) return false;
    if (im.contains("offset") && !ReadVec2(im["offset"], &is->offset, iw + ": offset", p)) return false;
    if (im.contains("tiling") && !ReadVec2(im["tiling"], &is->tiling, iw + ": tiling", p)) return false;
    if (im.contains("fit")) {
        std::string fit;
        if (!ReadString(im["fit"], &fit, iw + ": fit", p)) return false;
        // The two words are checked before the comparison below, which would otherwise take any
        // misspelling as "stretch".
        if (fit != "stretch" && fit != "whole") return p.Fail(iw, "fit is \"stretch\" or \"whole\"");
        is->keepAspect = fit == "whole";
    }
    return true;
}

template <class J> bool ReadButton(const J& b, const std::string& w, ButtonSpec* bs, Problems& p) {
    if (!CheckKeys(b, {"on", "enabled", "dims", "sound"}, w + ": button", p)) return false;
    if (b.contains("sound") && !ReadString(b["sound"], &bs->sound, w + ": button: sound", p)) return false;
    // An absent "on" leaves the handler list empty, which is a valid button.
    if (b.contains("on") && !ReadBindingList(b["on"], &bs->on, w + ": button", p)) return false;
    if (b.contains("enabled")) {
        if (!b["enabled"].is_boolean()) return p.Fail(w + ": button", "\"enabled\" is true or false");
        bs->enabled = b["enabled"].template get<bool>();
    }
    if (b.contains("dims")) {
        if (!b["dims"].is_boolean()) return p.Fail(w + ": button", "\"dims\" is true or false");
        bs->dims = b["dims"].template get<bool>();
    }
    return true;
}

template <class J> bool ReadSlider(const J& s, const std::string& w, SliderSpec* ss, Problems& p) {
    if (!CheckKeys(s, {"on", "value"}, w + ": slider", p)) return false;
    if (s.contains("on") && !ReadBindingList(s["on"], &ss->on, w + ": slider", p)) return false;
    return !s.contains("value") || ReadNumber(s["value"], &ss->value, w + ": slider: value", p);
}

template <class J> bool ReadSound(const J& s, const std::string& w, SoundSpec* ss, Problems& p) {
    if (!CheckKeys(s, {"clip"}, w + ": sound", p)) return false;
    // The key is tested before e["clip"]-style indexing here and throughout, because indexing a
    // const nlohmann json with a missing key is undefined.
    if (!s.contains("clip") || !ReadString(s["clip"], &ss->clip, w + ": sound: clip", p)) {
        return p.Fail(w + ": sound", "a sound needs a clip");
    }
    return true;
}

template <class J> bool ReadAnimator(const J& a, const std::string& w, AnimatorSpec* as, Problems& p) {
    if (!CheckKeys(a, {"bools", "ints", "machine"}, w + ": animator", p)) return false;
    if (a.contains("bools")) {
        if (!a["bools"].is_object()) return p.Fail(w + ": animator", "bools are {name: true|false}");
        // Entries are assigned by name, so a name met twice keeps the later value. The same holds
        // for the ints below.
        for (const auto& [k, v] : a["bools"].items()) {
            if (!v.is_boolean()) return p.Fail(w + ": animator: " + std::string(k), "expected true or false");
            as->bools[std::string(k)] = v.template get<bool>();
        }
    }
    if (a.contains("ints")) {
        if (!a["ints"].is_object()) return p.Fail(w + ": animator", "ints are {name: number}");
        for (const auto& [k, v] : a["ints"].items()) {
            int value = 0;
            // The limits are those of the 32-bit value stored: 2147483647 is accepted and
            // 2147483648 is refused instead of wrapping.
            if (!WholeNumberIn(v, INT32_MIN, INT32_MAX, &value)) {
                return p.Fail(w + ": animator: ints: " + std::string(k), "expected a whole number that fits 32 bits");
            }
            as->ints[std::string(k)] = value;
        }
    }
    return !a.contains("machine") || ReadString(a["machine"], &as->machine, w + ": animator: machine", p);
}

// A behaviour's fields stay JSON for the builder: taken over from an
// expanded entry, copied out of the layout as read.
json TakeJson(json& v) { return std::move(v); }
// Overload resolution picks between the two: a mutable json is moved from and left null, whereas a
// JsonValue is converted to a new json and stays as it was.
json TakeJson(const JsonValue& v) { return v.ToJson(); }

// The forwarding reference, like the auto&& in the loop, keeps an expanded entry mutable. With a
// const reference the json overload of TakeJson could not bind, and the fields could not be moved
// out.
template <class J> bool ReadBehaviours(J&& bl, const std::string& w, std::vector<BehaviourSpec>* out, Problems& p) {
    if (!bl.is_array()) return p.Fail(w, "\"behaviours\" is a list");
    for (auto&& b : bl) {
        if (!CheckKeys(b, {"class", "fields"}, w + ": behaviour", p)) return false;
        BehaviourSpec bs;
        if (!b.contains("class") || !ReadString(b["class"], &bs.cls, w + ": behaviour", p)) {
            return p.Fail(w, "a behaviour needs a class");
        }
        // Without "fields" the spec keeps its default, an empty object, so the value is an object
        // in either case.
        if (b.contains("fields")) {
            if (!b["fields"].is_object()) return p.Fail(w + ": " + bs.cls, "fields are {name: value}");
            bs.fields = TakeJson(b["fields"]);
        }
        out->push_back(std::move(bs));
    }
    return true;
}

// Reads the part under `key` when the entry has one, into a new `part`.
template <class J, class Part, class Reader>
bool ReadPart(const J& e, const char* key, const std::string& w, std::optional<Part>* part, Reader read, Problems& p) {
    // An absent part is a success and leaves the optional empty. A present one is read into a
    // local and stored only when the whole of it was good, so *part is not left half read.
    if (!e.contains(key)) return true;
    Part value;
    if (!read(e[key], w, &value, p)) return false;
    *part = std::move(value);
    return true;
}

}  // namespace

// Expands "each" entries into one entry per item: the item is merged into
// the entry, "{i}" in the path becomes the index and "grid" steps the
// position by row and column.
bool ExpandEntries(const JsonValue& list, const std::string& where, std::vector<Entry>* out,
                   std::vector<json>* expanded, Problems& p) {
    // Appends to *out and *expanded in file order. On failure, the entries added before the
    // problem stay in both lists.
    if (!list.is_array()) return p.Fail(where, "expected a list of objects");
    // A lower bound only, since one "each" entry may add up to 1000.
    out->reserve(list.size());
    for (const JsonValue written : list) {
        if (!written.is_object()) return p.Fail(where, "expected an object entry");
        if (!written.contains("each")) {
            out->push_back({written});
            continue;
        }
        // An entry with "each" is expanded as JSON: the items are merged
        // into copies of it. These are few; the others are read as they are.
        json entry = written.ToJson();
        // The items come out of the entry first: each copy of the entry is
        // then only the shared part, not every item again.
        const json items = std::move(entry["each"]);
        // Moving the value out leaves the key behind with a null. It has to go, because "each" is
        // not among the keys ReadNodeAs allows and every copy would carry it.
        entry.erase("each");
        // A path that is no text is refused below, with the other entries.
        const std::string path = entry.contains("path") && entry["path"].is_string()
                                     ? entry["path"].template get<std::string>()
                                     : std::string("?");
        if (!items.is_array() || items.empty()) return p.Fail(path, "\"each\" must be a non-empty list");
        if (items.size() > 1000) return p.Fail(path, "\"each\" holds too many items");
        // Zero stands for no grid. A grid that is read has at least one column, so the division
        // further down cannot be by zero.
        int columns = 0;
        Vec2 step{0, 0};
        if (entry.contains("grid")) {
            const json& g = entry["grid"];
            if (!CheckKeys(g, {"columns", "step"}, path + ": grid", p)) return false;
            if (!g.contains("columns") || !WholeNumberIn(g["columns"], 1, 1000, &columns)) {
                return p.Fail(path + ": grid: columns", "grid needs columns, a whole number from 1 to 1000");
            }
            if (!g.contains("step") || !ReadVec2(g["step"], &step, path + ": grid: step", p)) {
                return p.Fail(path, "grid needs a step [x, y]");
            }
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].is_object()) return p.Fail(path, "items of \"each\" are objects");
            json e = entry;
            // "grid" has done its work here and is not a key ReadNodeAs allows, so it is dropped
            // from the copy.
            e.erase("grid");
            // A JSON merge patch: objects merge key by key, other values replace, and null removes
            // a key. A shared rect {"pos": [0, 0], "size": [10, 10]} with the item {"rect":
            // {"pos": [5, 0]}} keeps its size, while an array such as "shapes of two numbers"
            // would be replaced whole.
            e.merge_patch(items[i]);
            // Checked after the merge, because an item may supply the path itself or remove the
            // shared one with null.
            if (!e.contains("path") || !e["path"].is_string()) {
                return p.Fail(path, "an object entry has no \"path\"");
            }
            std::string pth = e["path"].template get<std::string>();
            // Replaces every "{i}" with the index, counted from 0: for the third item
            // "Row{i}/Cell{i}" becomes "Row2/Cell2". The search restarts from the front, but it
            // ends because the digits put in cannot form a new "{i}".
            for (std::size_t at; (at = pth.find("{i}")) != std::string::npos;) {
                pth.replace(at, 3, std::to_string(i));
            }
            e["path"] = pth;
            if (columns > 0) {
                // Indexing adds a null "rect" when the entry has none, and the next line turns
                // that into an object that can take the position. If the rect uses "offsets", it
                // now gets a "pos" as well and ReadRect refuses it.
                json& rect = e["rect"];
                if (!rect.is_object()) rect = json::object();
                json pos = rect.contains("pos") ? rect["pos"] : json::array({0, 0});
                // The position is worked with as numbers here, before ReadRect has seen it, so its
                // form has to be checked first.
                if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number()) {
                    return p.Fail(pth, "grid items need a numeric rect pos");
                }
                // Items fill a row before starting the next. With 3 columns, step (100, -50) and
                // pos [10, 20], item 5 is in column 5 % 3 = 2 and row 5 / 3 = 1, and lands at
                // [210, -30].
                const auto col = static_cast<float>(static_cast<int>(i) % columns);
                const auto row = static_cast<float>(static_cast<int>(i) / columns);
                rect["pos"] = json::array({pos[0].get<double>() + col * step.x, pos[1].get<double>() + row * step.y});
                StepShapePositions(e, col * step.x, row * step.y);
            }
            expanded->push_back(std::move(e));
            // The entry refers to its JSON by index, not by pointer, because *expanded may move
            // its elements as it grows. The null JsonValue marks the entry as an expanded one.
            out->push_back({JsonValue(), expanded->size() - 1});
        }
    }
    return true;
}

// The common body of both ReadNode overloads. The entry is taken as non-const so that the
// behaviours' fields can be moved out of an expanded one.
template <class J> bool ReadNodeAs(J& e, bool templ, NodeSpec* n, Problems& p) {
    if (!e.contains("path") || !e["path"].is_string()) return p.Fail("", "an object entry has no \"path\"");
    n->path = e["path"].template get<std::string>();
    // A reference to the node's own path, used as the place in the messages below, so n->path must
    // stay unchanged from here on.
    const std::string& w = n->path;
    if (!CheckKeys(e, {"path",   "shown",  "when",  "tag",      "reading",    "title", "rect",
                       "angle",  "scale",  "stack", "scroll",   "scrollbar",  "label", "image",
                       "button", "slider", "sound", "animator", "behaviours", "shapes"},
                   w, p)) {
        return false;
    }
    n->templ = templ;
    // Has to come before the name check, which looks at the last part of the path that this splits
    // off.
    SplitPath(n);
    if (!ValidName(n->name)) return p.Fail(w, "object names are 1 to 200 characters without / : # or quotes");
    if (!ReadPlacement(e, n, p)) return false;
    // emplace creates the condition before it is read, so unlike the parts read through ReadPart
    // it stays set, perhaps half filled, when reading fails. The scrollbar below behaves alike.
    if (e.contains("when") && !ReadWhen(e["when"], &n->when.emplace(), w + ": when", p)) return false;
    if (e.contains("scrollbar") && !ReadScrollbar(e["scrollbar"], w, &n->scrollbar.emplace(), p)) return false;
    if (e.contains("scale") && !ReadScale(e["scale"], w, &n->scale, p)) return false;
    if (e.contains("shapes") && !ReadObjectShapes(e, n, p)) return false;
    // The chain stops at the first part that fails. The behaviours come last, and reading them
    // from an expanded entry takes their fields out of it.
    return ReadPart(e, "label", w, &n->label, ReadLabel<J>, p) && ReadPart(e, "image", w, &n->image, ReadImage<J>, p) &&
           ReadPart(e, "button", w, &n->button, ReadButton<J>, p) &&
           ReadPart(e, "slider", w, &n->slider, ReadSlider<J>, p) &&
           ReadPart(e, "sound", w, &n->sound, ReadSound<J>, p) &&
           ReadPart(e, "animator", w, &n->animator, ReadAnimator<J>, p) &&
           (!e.contains("behaviours") || ReadBehaviours(e["behaviours"], w, &n->behaviours, p));
}

// "Menu/List/Row" gives the name "Row" and the parent "Menu/List"; "Menu" has an empty parent.
// "Menu/" gives an empty name, which ReadNodeAs refuses through ValidName.
void SplitPath(NodeSpec* n) {
    const auto slash = n->path.find_last_of('/');
    n->name = slash == std::string::npos ? n->path : n->path.substr(slash + 1);
    n->parent = slash == std::string::npos ? std::string() : n->path.substr(0, slash);
}

// ReadNodeAs needs something it may modify, so the const value is copied into a local for it.
bool ReadNode(const JsonValue& e, bool templ, NodeSpec* n, Problems& p) {
    JsonValue entry = e;
    return ReadNodeAs(entry, templ, n, p);
}

// Read an entry once only: afterwards the "fields" of its behaviours are null, and a second read
// would refuse them as no object.
bool ReadNode(json& e, bool templ, NodeSpec* n, Problems& p) { return ReadNodeAs(e, templ, n, p); }

// For the placements per shape (layout_shapes.cpp), which are read as JSON.
bool ReadShapeRect(const json& j, RectSpec* r, const std::string& where, Problems& p) {
    // The caller's *r decides what absent anchors and an absent pivot mean, but its offsets are
    // replaced, so a shape's rect that gives only anchors ends with zero offsets.
    return ReadRect(j, r, where, p);
}
// Parts of *scale that the value does not name, such as z for a single number, keep what the
// caller put there.
bool ReadShapeScale(const json& s, const std::string& w, Vec3* scale, Problems& p) { return ReadScale(s, w, scale, p); }

}  // namespace duelboard::layout_read
