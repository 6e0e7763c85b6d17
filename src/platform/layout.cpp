/*
 * Turns the JSON text of a screen layout into checked specs, from which BuildScene then makes a
 * scene. Load reads the file and passes its text to Parse, which takes the size, fonts, pictures,
 * clips and animations first and then the objects and templates that refer to them by name. The
 * readers share one Problems record: they return false on bad input, and the message kept there
 * becomes the caller's error text. Entries with "each" are expanded into plain ones before they
 * are read. Parse returns a Layout only when the whole text has passed, otherwise null.
 */
#include "platform/layout.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/bounded_file.h"
#include "platform/json_number.h"
#include "platform/layout_parts.h"

namespace duelboard {

using nlohmann::json;

namespace {

// Counts objects and templates together, after "each" entries have been expanded.
constexpr int kMaxObjects = 20000;
// Compared with the number of slashes in a path, so 63 slashes, which is 64 names, is the deepest
// path accepted.
constexpr int kMaxDepth = 64;

// "ui/main.json" gives "ui" and "main.json" gives ".". A file right under the root gives an empty
// text, which Resolve still joins correctly: "" and "a.png" make "/a.png".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Relative names start from the directory of the file that mentions them, not from the working
// directory. An empty name would come out as the directory itself, so picture and clip entries are
// tested for that before they call this.
std::string Resolve(const std::string& dir, const std::string& file) {
    if (!file.empty() && file.front() == '/') return file;
    return dir + "/" + file;
}

// Collects the first problem found while reading; later ones are ignored.
struct Problems {
    std::string file;
    std::string first;
    // Returns false so that a reader can report and leave in one statement. Since the first
    // message stays, a precise one from an inner reader ("expected a number") wins over the
    // general one its caller adds afterwards.
    bool Fail(const std::string& where, const std::string& what) {
        if (first.empty()) first = file + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }
    bool ok() const { return first.empty(); }
};

// The key lists are short: a scan beats building a set for every entry.
bool CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, const std::string& where, Problems& p) {
    // The type is settled first because items() also walks arrays, with indexes as keys. Callers
    // lean on this check as well: once it has passed, they may use contains() and operator[] with
    // a key on the same value.
    if (!j.is_object()) return p.Fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        (void)value;
        // An unlisted key is an error, so a misspelt one is reported instead of quietly leaving a
        // default in place.
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            return p.Fail(where, "unknown key \"" + key + "\"");
        }
    }
    return true;
}

bool ReadNumber(const json& j, float* out, const std::string& where, Problems& p) {
    if (!j.is_number()) return p.Fail(where, "expected a number");
    const double v = j.get<double>();
    // Both bounds are exclusive, and the test is put positively so that a NaN would fail it too.
    // What passes lies far inside the range of a float, which keeps the conversion defined.
    if (!(v > -1e9 && v < 1e9)) return p.Fail(where, "number out of range");
    *out = static_cast<float>(v);
    return true;
}

bool ReadVec2(const json& j, Vec2* out, const std::string& where, Problems& p) {
    if (!j.is_array() || j.size() != 2) return p.Fail(where, "expected [x, y]");
    // x is already stored when y turns out to be bad. That does no harm, because a failure makes
    // Parse drop everything it has read.
    return ReadNumber(j[0], &out->x, where, p) && ReadNumber(j[1], &out->y, where, p);
}

bool ReadString(const json& j, std::string* out, const std::string& where, Problems& p) {
    if (!j.is_string()) return p.Fail(where, "expected a text");
    *out = j.get<std::string>();
    return true;
}

// Gives 0 to 15, with 'f' and 'F' both 15, or -1 for any other character, which ReadColor tests
// for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 8-bit channels.
bool ReadColor(const json& j, Rgba* out, const std::string& where, Problems& p) {
    // Alpha starts at 255, so the forms without a fourth channel come out opaque.
    int ch[4] = {255, 255, 255, 255};
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return p.Fail(where, "colour must be #rrggbb or #rrggbbaa");
        }
        // i steps over pairs of digits, and the + 1 and + 2 below skip the '#'. "#ff8000" runs
        // with i = 0, 2 and 4 and gives 255, 128 and 0; nine characters add i = 6, the alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return p.Fail(where, "colour must be #rrggbb or #rrggbbaa");
            ch[i / 2] = hi * 16 + lo;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!WholeNumberIn(j[i], 0, 255, &ch[i])) {
                return p.Fail(where + "[" + std::to_string(i) + "]", "colour channels are integers 0 to 255");
            }
        }
    } else {
        return p.Fail(where, "colour must be #rrggbb, #rrggbbaa or [r, g, b, a]");
    }
    *out = Rgba8(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// Applies to a single name, not a path: '/' separates the levels of a path, so no name may contain
// it.
bool ValidName(const std::string& n) {
    if (n.empty() || n.size() > 200) return false;
    for (char c : n) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be refused as control characters.
        if (c == '/' || c == ':' || c == '#' || c == '"' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// A rect comes either as offsets or as pos and size, and both forms end up in offsetMin and
// offsetMax. Anchors and pivot that are not given keep the values already in *r.
bool ReadRect(const json& j, RectSpec* r, const std::string& where, Problems& p) {
    if (!CheckKeys(j, {"anchors", "pos", "size", "pivot", "offsets"}, where + ": rect", p)) return false;
    const std::string w = where + ": rect";
    if (j.contains("anchors")) {
        const json& a = j["anchors"];
        if (!a.is_array() || (a.size() != 2 && a.size() != 4)) {
            return p.Fail(w, "anchors are [x, y] or [minx, miny, maxx, maxy]");
        }
        float v[4];
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!ReadNumber(a[i], &v[i], w + ": anchors", p)) return false;
        }
        // Two numbers mean one point, so the minimum and maximum corners coincide. The upper half
        // of v has no value until this fills it.
        if (a.size() == 2) {
            v[2] = v[0];
            v[3] = v[1];
        }
        r->anchorMin = {v[0], v[1]};
        r->anchorMax = {v[2], v[3]};
    }
    // Read ahead of pos and size, whose conversion into offsets at the end depends on the pivot.
    if (j.contains("pivot") && !ReadVec2(j["pivot"], &r->pivot, w + ": pivot", p)) return false;
    if (j.contains("offsets")) {
        // Both forms set the same two corners, so accepting them together would let one silently
        // override the other.
        if (j.contains("pos") || j.contains("size")) return p.Fail(w, "give offsets or pos and size, not both");
        const json& o = j["offsets"];
        if (!o.is_array() || o.size() != 4) return p.Fail(w, "offsets are [minx, miny, maxx, maxy]");
        float v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            if (!ReadNumber(o[i], &v[i], w + ": offsets", p)) return false;
        }
        r->offsetMin = {v[0], v[1]};
        r->offsetMax = {v[2], v[3]};
        return true;
    }
    // Zero stands for whichever of the two is left out: without a size, both offsets equal pos.
    Vec2 pos{0, 0}, size{0, 0};
    if (j.contains("pos") && !ReadVec2(j["pos"], &pos, w + ": pos", p)) return false;
    if (j.contains("size") && !ReadVec2(j["size"], &size, w + ": size", p)) return false;
    // Position of the pivot from the anchors, and the size added to the
    // anchors' span.
    r->offsetMin = pos - size * r->pivot;
    // With pos [10, 20], size [100, 40] and pivot [0.5, 0.5], offsetMin is (-40, 0) and offsetMax
    // is (60, 40).
    r->offsetMax = pos + size * (Vec2{1, 1} - r->pivot);
    return true;
}

// Expands "each" entries into one entry per item: the item is merged into
// the entry, "{i}" in the path becomes the index and "grid" steps the
// position by row and column.
bool ExpandEntries(json& list, const std::string& where, std::vector<json>* out, Problems& p) {
    // Uses the list up: entries are moved out of it. The results keep the order of the file, on
    // which the parent-before-child check in Parse depends.
    if (!list.is_array()) return p.Fail(where, "expected a list of objects");
    out->reserve(list.size());
    for (json& entry : list) {
        if (!entry.is_object()) return p.Fail(where, "expected an object entry");
        if (!entry.contains("each")) {
            out->push_back(std::move(entry));
            continue;
        }
        // The items come out of the entry first: each copy of the entry is
        // then only the shared part, not every item again.
        const json items = std::move(entry["each"]);
        entry.erase("each");
        const std::string path = entry.value("path", std::string("?"));
        if (!items.is_array() || items.empty()) return p.Fail(path, "\"each\" must be a non-empty list");
        // Limits the copying before it starts; the limit on the total number of objects is only
        // applied after expansion.
        if (items.size() > 1000) return p.Fail(path, "\"each\" holds too many items");
        // Stays 0 when the entry has no grid; a grid has at least one column, so the test further
        // down can tell the two apart.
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
            // Each copy drops "grid", which ReadNode does not know. An item that brings its own
            // "grid" or "each" puts the key back through the merge, and is then refused as having
            // an unknown key.
            e.erase("grid");
            // Objects merge key by key, while arrays and plain values are replaced and null
            // removes a key. An item {"rect": {"pos": [5, 0]}} thus changes the position and keeps
            // the size of the shared rect.
            e.merge_patch(items[i]);
            std::string pth = e.value("path", std::string());
            // Replaces every occurrence: at index 3, "Row{i}/Cell{i}" becomes "Row3/Cell3". The
            // digits put in cannot form a new "{i}", so the loop ends. Without a marker, and
            // without paths in the items, the copies share one path and Parse refuses the second.
            for (std::size_t at; (at = pth.find("{i}")) != std::string::npos;) {
                pth.replace(at, 3, std::to_string(i));
            }
            // A copy without a path gets an empty one here, and ReadNode then refuses its empty
            // name.
            e["path"] = pth;
            if (columns > 0) {
                json& rect = e["rect"];
                // operator[] adds a null when there is no "rect", and that has to become an object
                // before "pos" can be set in it.
                if (!rect.is_object()) rect = json::object();
                json pos = rect.contains("pos") ? rect["pos"] : json::array({0, 0});
                // Checked here although ReadRect checks again later, because the get calls below
                // throw on a value that is not a number.
                if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number()) {
                    return p.Fail(pth, "grid items need a numeric rect pos");
                }
                // Cells fill row by row, counted from 0: with 3 columns, item 5 is in column 2 of
                // row 1.
                const auto col = static_cast<float>(static_cast<int>(i) % columns);
                const auto row = static_cast<float>(static_cast<int>(i) / columns);
                // The step is added to the position after the merge, so an item's own pos shifts
                // it within its cell. For item 5 above, pos [10, 0] and step [50, -40] give [110,
                // -40].
                rect["pos"] = json::array({pos[0].get<double>() + col * step.x, pos[1].get<double>() + row * step.y});
            }
            out->push_back(std::move(e));
        }
    }
    return true;
}

// Both shapes append to *out, so a single handler reads the same as a list of one. Only the type
// is checked here; the handler's text is kept as written.
bool ReadBindingList(const json& j, std::vector<std::string>* out, const std::string& where, Problems& p) {
    if (j.is_string()) {
        out->push_back(j.get<std::string>());
        return true;
    }
    if (!j.is_array()) return p.Fail(where, "\"on\" is a handler or a list of handlers");
    for (const json& s : j) {
        if (!s.is_string()) return p.Fail(where, "handlers are texts like \"Manager.ResetB\"");
        out->push_back(s.get<std::string>());
    }
    return true;
}

// {"shown": PATH}, {"hidden": PATH}, {"filled": PATH or [PATH, ...]} (any
// of them has text), {"reads": PATH, "text": T} or {"empty": PATH} (it has
// no children: a list without rows).
bool ReadWhen(const json& j, WhenSpec* out, const std::string& where, Problems& p) {
    using Kind = Object::ShownWhen::Kind;
    static const std::pair<const char*, Kind> kKinds[] = {{"shown", Kind::Shown},
                                                          {"hidden", Kind::Hidden},
                                                          {"filled", Kind::Filled},
                                                          {"reads", Kind::Reads},
                                                          {"empty", Kind::Empty}};
    if (!j.is_object() || !CheckKeys(j, {"shown", "hidden", "filled", "reads", "empty", "text"}, where, p)) {
        // CheckKeys has already reported an object with a wrong key. Anything else never reached
        // it, so it gets its message here.
        return j.is_object() ? false : p.Fail(where, "is an object such as {\"shown\": PATH}");
    }
    // Counts the conditions instead of stopping at the first, so that an entry with two of them is
    // refused rather than one winning by its place in the table.
    int found = 0;
    for (const auto& [key, kind] : kKinds) {
        if (!j.contains(key)) continue;
        ++found;
        out->kind = kind;
        const json& v = j[key];
        // Only "filled" may take a list; for the other kinds an array falls through to ReadString
        // and is refused.
        if (kind == Kind::Filled && v.is_array()) {
            if (v.empty()) return p.Fail(where + ": filled", "names one path or more");
            for (const json& one : v) {
                // emplace_back adds an empty text and returns a reference to it, which ReadString
                // fills in place.
                if (!ReadString(one, &out->paths.emplace_back(), where + ": filled", p)) return false;
            }
        } else if (!ReadString(v, &out->paths.emplace_back(), where + ": " + key, p)) {
            return false;
        }
    }
    if (found != 1) {
        return p.Fail(where, "names exactly one of \"shown\", \"hidden\", \"filled\", \"reads\" or \"empty\"");
    }
    // Comparing the two truths catches both mistakes at once: "reads" without "text", and "text"
    // beside another kind.
    if ((out->kind == Kind::Reads) != j.contains("text")) {
        return p.Fail(where, "\"text\" goes with \"reads\", and only there");
    }
    if (j.contains("text") && !ReadString(j["text"], &out->text, where + ": text", p)) return false;
    return true;
}

// [[PREFIX, COLOUR], ...]
bool ReadTones(const json& j, std::vector<Tone>* out, const std::string& where, Problems& p) {
    if (!j.is_array()) return p.Fail(where, "is a list of [PREFIX, COLOUR]");
    for (const json& t : j) {
        Tone tone;
        // The order of the tests matters: t[0] is looked at only once the size is known, and read
        // as text only once it is known to be one. An empty prefix is refused because every text
        // begins with it.
        if (!t.is_array() || t.size() != 2 || !t[0].is_string() || t[0].get<std::string>().empty()) {
            return p.Fail(where, "each tone is [PREFIX, COLOUR] with a prefix of one character or more");
        }
        tone.prefix = t[0].get<std::string>();
        if (!ReadColor(t[1], &tone.color, where, p)) return false;
        out->push_back(std::move(tone));
    }
    return true;
}

// Takes the entry's field tables over rather than copying them.
bool ReadNode(json& e, bool templ, NodeSpec* n, Problems& p) {
    // There is no path yet to name the entry by, so the message carries only the file's name.
    if (!e.contains("path") || !e["path"].is_string()) return p.Fail("", "an object entry has no \"path\"");
    n->path = e["path"].get<std::string>();
    // A reference, used in the messages below, so n->path must not change from here on.
    const std::string& w = n->path;
    if (!CheckKeys(e,
                   {"path", "shown", "when", "tag", "rect", "angle", "scale", "stack", "scroll", "scrollbar", "label",
                    "image", "button", "slider", "sound", "animator", "behaviours"},
                   w, p)) {
        return false;
    }
    n->templ = templ;
    // "Menu/List/Row" splits into the name "Row" and the parent "Menu/List"; "Menu" alone has an
    // empty parent, which marks an object at the top.
    const auto slash = n->path.find_last_of('/');
    n->name = slash == std::string::npos ? n->path : n->path.substr(slash + 1);
    n->parent = slash == std::string::npos ? std::string() : n->path.substr(0, slash);
    // Only the last part is checked. A parent that is named must have been declared earlier, and
    // its own name passed this test then.
    if (!ValidName(n->name)) return p.Fail(w, "object names are 1 to 200 characters without / : # or quotes");
    if (e.contains("shown")) {
        if (!e["shown"].is_boolean()) return p.Fail(w, "\"shown\" is true or false");
        n->shown = e["shown"].get<bool>();
    }
    if (e.contains("tag") && !ReadString(e["tag"], &n->tag, w + ": tag", p)) return false;
    if (e.contains("rect") && !ReadRect(e["rect"], &n->rect, w, p)) return false;
    if (e.contains("angle") && !ReadNumber(e["angle"], &n->angle, w + ": angle", p)) return false;
    // The message below shows up for a negative height; for a value that is not a number,
    // ReadNumber has already left its own.
    if (e.contains("stack") && (!ReadNumber(e["stack"], &n->stack, w + ": stack", p) || n->stack < 0)) {
        return p.Fail(w, "stack is the row height, a number of 0 or more");
    }
    if (e.contains("scroll")) {
        if (!e["scroll"].is_boolean()) return p.Fail(w, "\"scroll\" is true or false");
        n->scroll = e["scroll"].get<bool>();
    }
    // emplace() sets the optional before ReadWhen fills it, so n->when can be half read after a
    // failure. Parse never stores such a node.
    if (e.contains("when") && !ReadWhen(e["when"], &n->when.emplace(), w + ": when", p)) return false;
    if (e.contains("scrollbar")) {
        const json& b = e["scrollbar"];
        const std::string bw = w + ": scrollbar";
        if (!CheckKeys(b, {"view", "thumb"}, bw, p)) return false;
        ScrollbarSpec& sb = n->scrollbar.emplace();
        // The name is kept as text; unlike fonts, pictures and clips, it is not looked up during
        // parsing.
        if (!b.contains("view") || !ReadString(b["view"], &sb.view, bw + ": view", p)) {
            return p.Fail(bw, "\"view\" names the scroll view whose place the thumb shows");
        }
        if (b.contains("thumb") && !ReadColor(b["thumb"], &sb.thumb, bw + ": thumb", p)) return false;
    }
    if (e.contains("scale")) {
        const json& s = e["scale"];
        if (s.is_number()) {
            if (!ReadNumber(s, &n->scale.x, w + ": scale", p)) return false;
            // One number scales x and y alike and leaves z untouched, as the two-number form does:
            // 2 sets x and y to 2.
            n->scale.y = n->scale.x;
        } else if (s.is_array() && (s.size() == 2 || s.size() == 3)) {
            if (!ReadNumber(s[0], &n->scale.x, w + ": scale", p) || !ReadNumber(s[1], &n->scale.y, w + ": scale", p)) {
                return false;
            }
            if (s.size() == 3 && !ReadNumber(s[2], &n->scale.z, w + ": scale", p)) return false;
        } else {
            return p.Fail(w, "scale is a number, [x, y] or [x, y, z]");
        }
    }
    if (e.contains("label")) {
        const json& l = e["label"];
        const std::string lw = w + ": label";
        if (!CheckKeys(l, {"text", "copy", "color", "tones", "font", "size", "align"}, lw, p)) return false;
        // Filled aside and stored once it is complete. Keys that are not given keep the defaults
        // of the spec, here and in the blocks that follow.
        LabelSpec ls;
        if (l.contains("text") && !ReadString(l["text"], &ls.text, lw + ": text", p)) return false;
        if (l.contains("copy") && !ReadString(l["copy"], &ls.copy, lw + ": copy", p)) return false;
        if (l.contains("tones") && !ReadTones(l["tones"], &ls.tones, lw + ": tones", p)) return false;
        if (l.contains("color") && !ReadColor(l["color"], &ls.color, lw + ": color", p)) return false;
        if (l.contains("font") && !ReadString(l["font"], &ls.font, lw + ": font", p)) return false;
        if (l.contains("size")) {
            // A size written as 24.0 is refused too, since WholeNumberIn goes by how the number is
            // written.
            if (!WholeNumberIn(l["size"], 1, 2000, &ls.size)) {
                return p.Fail(lw + ": size", "size is a whole number 1 to 2000");
            }
        }
        if (l.contains("align")) {
            std::string a;
            if (!ReadString(l["align"], &a, lw, p)) return false;
            if (!ParseAlign(a, &ls.align)) return p.Fail(lw, "unknown alignment \"" + a + "\"");
        }
        n->label = ls;
    }
    if (e.contains("image")) {
        const json& im = e["image"];
        const std::string iw = w + ": image";
        if (!CheckKeys(im, {"picture", "color", "offset", "tiling", "fit"}, iw, p)) return false;
        ImageSpec is;
        if (im.contains("picture") && !ReadString(im["picture"], &is.picture, iw, p)) return false;
        if (im.contains("color") && !ReadColor(im["color"], &is.color, iw + ": color", p)) return false;
        if (im.contains("offset") && !ReadVec2(im["offset"], &is.offset, iw + ": offset", p)) return false;
        if (im.contains("tiling") && !ReadVec2(im["tiling"], &is.tiling, iw + ": tiling", p)) return false;
        if (im.contains("fit")) {
            std::string fit;
            if (!ReadString(im["fit"], &fit, iw + ": fit", p)) return false;
            if (fit != "stretch" && fit != "whole") return p.Fail(iw, "fit is \"stretch\" or \"whole\"");
            // Only the two known words get this far, so false can only mean "stretch".
            is.keepAspect = fit == "whole";
        }
        n->image = is;
    }
    if (e.contains("button")) {
        const json& b = e["button"];
        if (!CheckKeys(b, {"on", "enabled", "dims", "sound"}, w + ": button", p)) return false;
        ButtonSpec bs;
        if (b.contains("sound") && !ReadString(b["sound"], &bs.sound, w + ": button: sound", p)) return false;
        if (b.contains("on") && !ReadBindingList(b["on"], &bs.on, w + ": button", p)) return false;
        if (b.contains("enabled")) {
            if (!b["enabled"].is_boolean()) return p.Fail(w + ": button", "\"enabled\" is true or false");
            bs.enabled = b["enabled"].get<bool>();
        }
        if (b.contains("dims")) {
            if (!b["dims"].is_boolean()) return p.Fail(w + ": button", "\"dims\" is true or false");
            bs.dims = b["dims"].get<bool>();
        }
        n->button = bs;
    }
    if (e.contains("slider")) {
        const json& s = e["slider"];
        if (!CheckKeys(s, {"on", "value"}, w + ": slider", p)) return false;
        SliderSpec ss;
        if (s.contains("on") && !ReadBindingList(s["on"], &ss.on, w + ": slider", p)) return false;
        if (s.contains("value") && !ReadNumber(s["value"], &ss.value, w + ": slider: value", p)) return false;
        n->slider = ss;
    }
    if (e.contains("sound")) {
        const json& s = e["sound"];
        if (!CheckKeys(s, {"clip"}, w + ": sound", p)) return false;
        SoundSpec ss;
        // A missing clip gets the message below, while one of the wrong type keeps that of
        // ReadString. Parse checks later that the clip exists.
        if (!s.contains("clip") || !ReadString(s["clip"], &ss.clip, w + ": sound: clip", p)) {
            return p.Fail(w + ": sound", "a sound needs a clip");
        }
        n->sound = ss;
    }
    if (e.contains("animator")) {
        const json& a = e["animator"];
        if (!CheckKeys(a, {"bools", "ints", "machine"}, w + ": animator", p)) return false;
        AnimatorSpec as;
        if (a.contains("bools")) {
            // The keys are names chosen by the layout, so there is no list for CheckKeys to
            // compare them with and the type is tested by hand.
            if (!a["bools"].is_object()) return p.Fail(w + ": animator", "bools are {name: true|false}");
            for (const auto& [k, v] : a["bools"].items()) {
                if (!v.is_boolean()) return p.Fail(w + ": animator: " + k, "expected true or false");
                as.bools[k] = v.get<bool>();
            }
        }
        if (a.contains("ints")) {
            if (!a["ints"].is_object()) return p.Fail(w + ": animator", "ints are {name: number}");
            for (const auto& [k, v] : a["ints"].items()) {
                int value = 0;
                // 2147483647 is accepted and 2147483648 is refused, instead of wrapping to a
                // negative number.
                if (!WholeNumberIn(v, INT32_MIN, INT32_MAX, &value)) {
                    return p.Fail(w + ": animator: ints: " + k, "expected a whole number that fits 32 bits");
                }
                as.ints[k] = value;
            }
        }
        if (a.contains("machine") && !ReadString(a["machine"], &as.machine, w + ": animator: machine", p)) {
            return false;
        }
        n->animator = as;
    }
    if (e.contains("behaviours")) {
        // Not const, unlike the other parts, so that the field tables can be moved out below.
        json& bl = e["behaviours"];
        if (!bl.is_array()) return p.Fail(w, "\"behaviours\" is a list");
        for (json& b : bl) {
            if (!CheckKeys(b, {"class", "fields"}, w + ": behaviour", p)) return false;
            BehaviourSpec bs;
            if (!b.contains("class") || !ReadString(b["class"], &bs.cls, w + ": behaviour", p)) {
                return p.Fail(w, "a behaviour needs a class");
            }
            if (b.contains("fields")) {
                if (!b["fields"].is_object()) return p.Fail(w + ": " + bs.cls, "fields are {name: value}");
                // The values stay JSON: there is no class registry here to check field names and
                // types against. Build is the step that receives one.
                bs.fields = std::move(b["fields"]);
            }
            n->behaviours.push_back(std::move(bs));
        }
    }
    return true;
}

}  // namespace

Layout::Layout(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Layout::~Layout() = default;

// The references these accessors return point into impl_ and are good only as long as the Layout
// lives.
const std::string& Layout::Path() const { return impl_->path; }
const std::string& Layout::ScreenName() const { return impl_->name; }
Vec2 Layout::Size() const { return impl_->size; }
const std::map<std::string, FontSpec>& Layout::Fonts() const { return impl_->fonts; }
const std::map<std::string, PictureSpec>& Layout::Pictures() const { return impl_->pictures; }
const std::map<std::string, ClipSpec>& Layout::Clips() const { return impl_->clips; }

std::unique_ptr<Layout> Layout::Load(const std::string& path, std::string* error) {
    std::string text, why;
    if (!ReadRegularFile(path, kMaxLayoutBytes, &text, &why)) {
        *error = path + ": cannot read the file (" + why + ")";
        return nullptr;
    }
    // The path goes along with the text because Parse begins its messages with it and resolves the
    // files named in the layout against its directory.
    return Parse(text, path, error);
}

namespace {

// Declared ahead because the two functions call each other: a clips section may be the name of a
// file that holds the table.
bool ReadClips(const json& j, const std::string& dir, std::map<std::string, ClipSpec>* clips, Problems& p, int depth);

bool ReadClipFile(const std::string& file, std::map<std::string, ClipSpec>* clips, Problems& p, int depth) {
    std::string text, why;
    if (!ReadRegularFile(file, kMaxClipTableBytes, &text, &why)) {
        return p.Fail("clips", "cannot read " + file + " (" + why + ")");
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // for before use.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return p.Fail("clips", file + " is not valid JSON");
    // The clip file's own directory becomes the base. If "ui/main.json" names "snd/clips.json", an
    // entry "a.ogg" in it resolves to "ui/snd/a.ogg".
    return ReadClips(j, DirectoryOf(file), clips, p, depth + 1);
}

bool ReadClips(const json& j, const std::string& dir, std::map<std::string, ClipSpec>* clips, Problems& p, int depth) {
    // The layout's own section is depth 0, so a chain of two files can be followed and the content
    // of a third is refused. This also stops a file that names itself.
    if (depth > 2) return p.Fail("clips", "clip files nest too deep");
    if (j.is_string()) return ReadClipFile(Resolve(dir, j.get<std::string>()), clips, p, depth);
    if (!j.is_object()) return p.Fail("clips", "expected {name: {file, length}} or a file name");
    for (const auto& [name, c] : j.items()) {
        if (!CheckKeys(c, {"file", "length"}, "clips: " + name, p)) return false;
        ClipSpec clip;
        std::string file;
        if (c.contains("file") && !ReadString(c["file"], &file, "clips: " + name, p)) return false;
        // A clip may go without a file and then keeps an empty name; its length is required all
        // the same.
        clip.file = file.empty() ? std::string() : Resolve(dir, file);
        // The length is compared only after it has been read. Zero is allowed.
        if (!c.contains("length") || !ReadNumber(c["length"], &clip.length, "clips: " + name + ": length", p) ||
            clip.length < 0) {
            return p.Fail("clips: " + name, "a clip needs its length in seconds");
        }
        (*clips)[name] = clip;
    }
    return true;
}

}  // namespace

// The order of the sections follows their use: animations are given the pictures, and nodes are
// checked against fonts, pictures and clips. Once something has failed, the p.ok() tests skip what
// remains, down to the common exit near the end.
std::unique_ptr<Layout> Layout::Parse(const std::string& text, const std::string& path, std::string* error) {
    Problems p{path, {}};
    // Everything is gathered in this local object, so any return before the last one discards it
    // whole.
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    const std::string dir = DirectoryOf(path);

    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        *error = path + ": not valid JSON";
        return nullptr;
    }
    // Leaves at once, because the sections below are looked up by key and need doc to be an
    // object.
    if (!CheckKeys(doc, {"screen", "size", "fonts", "pictures", "clips", "animations", "objects", "templates"}, "",
                   p)) {
        *error = p.first;
        return nullptr;
    }
    // The screen's name obeys the same rules as an object's name.
    if (!doc.contains("screen") || !ReadString(doc["screen"], &impl->name, "screen", p) || !ValidName(impl->name)) {
        p.Fail("screen", "the layout needs the screen's name");
    }
    // The sides are compared only after both have been read; anything below 1, and so zero or a
    // negative size, is refused.
    if (p.ok() && (!doc.contains("size") || !ReadVec2(doc["size"], &impl->size, "size", p) || impl->size.x < 1 ||
                   impl->size.y < 1)) {
        p.Fail("size", "the layout needs its size [width, height] in layout units");
    }
    if (p.ok() && doc.contains("fonts")) {
        if (!doc["fonts"].is_object()) p.Fail("fonts", "expected {name: {family, style}}");
        for (const auto& [name, f] : doc["fonts"].items()) {
            // The p.ok() test also covers a section that is not an object: the Fail above only
            // records the problem, and the loop is then left in its first round.
            if (!p.ok() || !CheckKeys(f, {"family", "style"}, "fonts: " + name, p)) break;
            FontSpec fs;
            if (!f.contains("family") || !ReadString(f["family"], &fs.family, "fonts: " + name, p)) {
                p.Fail("fonts: " + name, "a font needs its family");
                break;
            }
            if (f.contains("style") && !ReadString(f["style"], &fs.style, "fonts: " + name, p)) break;
            impl->fonts[name] = fs;
        }
    }
    if (p.ok() && doc.contains("pictures")) {
        if (!doc["pictures"].is_object()) p.Fail("pictures", "expected {name: {file | shape}}");
        for (const auto& [name, pic] : doc["pictures"].items()) {
            if (!p.ok() || !CheckKeys(pic, {"file", "shape", "radius"}, "pictures: " + name, p)) break;
            PictureSpec ps;
            std::string file;
            if (pic.contains("file") && !ReadString(pic["file"], &file, "pictures: " + name, p)) break;
            if (pic.contains("shape") && !ReadString(pic["shape"], &ps.shape, "pictures: " + name, p)) break;
            if (pic.contains("radius") && !ReadNumber(pic["radius"], &ps.radius, "pictures: " + name + ": radius", p)) {
                break;
            }
            static const std::set<std::string> kShapes = {"rect", "rounded", "circle", "ring"};
            // The two sides are equal when both texts are empty and when both are given, so this
            // refuses either case. An empty text counts as not given.
            if (file.empty() == ps.shape.empty()) {
                p.Fail("pictures: " + name, "a picture is either a file or a shape");
                break;
            }
            if (!ps.shape.empty() && kShapes.count(ps.shape) == 0) {
                p.Fail("pictures: " + name, "unknown shape \"" + ps.shape + "\"");
                break;
            }
            ps.file = file.empty() ? std::string() : Resolve(dir, file);
            impl->pictures[name] = ps;
        }
    }
    // The result can be ignored, since a failure is recorded in p and tested before the next
    // section.
    if (p.ok() && doc.contains("clips")) ReadClips(doc["clips"], dir, &impl->clips, p, 0);
    if (p.ok() && doc.contains("animations")) {
        auto set = std::make_shared<AnimationSet>();
        std::string problem;
        // ReadAnimations words its own message, so this branch passes it on directly instead of
        // going through p. It needs the pictures to be read by now.
        if (!ReadAnimations(doc["animations"], path, impl->pictures, set.get(), &problem)) {
            *error = problem;
            return nullptr;
        }
        impl->animations = std::move(set);
    }

    for (const char* section : {"objects", "templates"}) {
        // A break in the inner loop leaves only that loop; this test is what keeps the templates
        // from being read after a failure in the objects.
        if (!p.ok() || !doc.contains(section)) continue;
        const bool templ = std::string(section) == "templates";
        std::vector<json> entries;
        if (!ExpandEntries(doc[section], section, &entries, p)) break;
        // Started afresh for each section, so an object and a template may share a path, and a
        // parent has to be in the same section as its child.
        std::set<std::string> seen;
        for (json& e : entries) {
            NodeSpec n;
            if (!ReadNode(e, templ, &n, p)) break;
            if (!seen.insert(n.path).second) {
                p.Fail(n.path, "declared twice");
                break;
            }
            // "Menu/Row" is accepted only after "Menu". The node list therefore holds a parent
            // ahead of its children.
            if (!n.parent.empty() && seen.count(n.parent) == 0) {
                p.Fail(n.path, "its parent \"" + n.parent + "\" is not declared before it");
                break;
            }
            if (std::count(n.path.begin(), n.path.end(), '/') >= kMaxDepth) {
                p.Fail(n.path, "nested too deep");
                break;
            }
            // An empty font name is let through as none chosen, and the same goes for the picture
            // below.
            if (n.label && !n.label->font.empty() && impl->fonts.count(n.label->font) == 0) {
                p.Fail(n.path + ": label", "unknown font \"" + n.label->font + "\"");
                break;
            }
            if (n.image && !n.image->picture.empty() && impl->pictures.count(n.image->picture) == 0) {
                p.Fail(n.path + ": image", "unknown picture \"" + n.image->picture + "\"");
                break;
            }
            // There is no exception for an empty name here: a sound has to name a clip from the
            // table.
            if (n.sound && impl->clips.count(n.sound->clip) == 0) {
                p.Fail(n.path + ": sound", "unknown clip \"" + n.sound->clip + "\"");
                break;
            }
            // n is moved from here, so the checks that use its path and specs have to come before.
            impl->nodes.push_back(std::move(n));
            // Tested after adding, so exactly 20000 nodes pass and the next one fails.
            if (impl->nodes.size() > static_cast<std::size_t>(kMaxObjects)) {
                p.Fail(section, "too many objects");
                break;
            }
        }
    }
    // The common exit for the problems recorded in p, whichever section they came from.
    if (!p.ok()) {
        *error = p.first;
        return nullptr;
    }
    return std::unique_ptr<Layout>(new Layout(std::move(impl)));
}

// The behaviours' class names meet a registry only at this step, so a layout that parsed well can
// still be refused here, with the reason in *error.
std::unique_ptr<Scene> Layout::Build(const Services& services, const ClassRegistry& classes, std::string* error) const {
    return BuildScene(*impl_, services, classes, error);
}

}  // namespace duelboard
