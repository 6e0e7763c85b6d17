/*
 * Reads a screen layout from JSON text, checks it and keeps the result in an Impl from which
 * scenes are built. Load fetches the file and hands over to Parse, which takes the sections in a
 * fixed order: shapes, fonts, pictures and clips come before the objects, which name entries of
 * those tables. Failures are recorded in one Problems, and once it holds one the later sections
 * are skipped. AddNode checks every object and template against the tables before the layout is
 * handed out.
 */
#include "platform/layout.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/bounded_file.h"
#include "platform/json_document.h"
#include "platform/layout_parts.h"
#include "platform/layout_read.h"

namespace duelboard {

using layout_read::CheckKeys;
using layout_read::DirectoryOf;
using layout_read::ExpandEntries;
using layout_read::Problems;
using layout_read::ReadNode;
using layout_read::ReadNumber;
using layout_read::ReadString;
using layout_read::ReadVec2;
using layout_read::ValidName;
using nlohmann::json;

namespace {

// Joins a relative name to a directory: "sounds/a.wav" in "ui" becomes "ui/sounds/a.wav". An empty
// name would become the directory itself, so clip and picture entries without a file do not come
// through here.
std::string Resolve(const std::string& dir, const std::string& file) {
    if (!file.empty() && file.front() == '/') return file;
    return dir + "/" + file;
}

}  // namespace

namespace layout_read {

// "ui/main.json" gives "ui" and "main.json" gives "."; "/main.json" gives an empty text, to which
// Resolve adds the slash again, so files at the root still resolve.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// `seen` holds the paths met so far, so an object written before its parent is refused. The tables
// of impl must be filled before the first call, since names are looked up in them at once.
bool AddNode(NodeSpec n, Layout::Impl* impl, std::set<std::string>* seen, const char* section, Problems& p) {
    constexpr std::size_t kMaxObjects = 20000;
    constexpr std::ptrdiff_t kMaxDepth = 64;
    if (!seen->insert(n.path).second) return p.Fail(n.path, "declared twice");
    if (!n.parent.empty() && seen->count(n.parent) == 0) {
        return p.Fail(n.path, "its parent \"" + n.parent + "\" is not declared before it");
    }
    // Depth is counted in slashes: a path with 63 of them, which is 64 names, still passes.
    if (std::count(n.path.begin(), n.path.end(), '/') >= kMaxDepth) return p.Fail(n.path, "nested too deep");
    // An empty font name passes unchecked, as an empty picture name does below; a sound's clip has
    // to be in the table whatever its name.
    if (n.label && !n.label->font.empty() && impl->fonts.count(n.label->font) == 0) {
        return p.Fail(n.path + ": label", "unknown font \"" + n.label->font + "\"");
    }
    if (n.image && !n.image->picture.empty() && impl->pictures.count(n.image->picture) == 0) {
        return p.Fail(n.path + ": image", "unknown picture \"" + n.image->picture + "\"");
    }
    if (!CheckObjectShapes(n, impl->shapes, p)) return false;
    if (n.sound && impl->clips.count(n.sound->clip) == 0) {
        return p.Fail(n.path + ": sound", "unknown clip \"" + n.sound->clip + "\"");
    }
    impl->nodes.push_back(std::move(n));
    // Both sections add to the same nodes, so the limit covers objects and templates together:
    // 20000 pass and the next one is refused.
    if (impl->nodes.size() > kMaxObjects) return p.Fail(section, "too many objects");
    return true;
}

}  // namespace layout_read

Layout::Layout(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type: layout.h only declares it, and unique_ptr cannot
// delete an incomplete type.
Layout::~Layout() = default;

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
    return Parse(text, path, error);
}

namespace {

bool ReadClips(const JsonValue& j, const std::string& dir, std::map<std::string, ClipSpec>* clips, Problems& p,
               int depth);

bool ReadClipFile(const std::string& file, std::map<std::string, ClipSpec>* clips, Problems& p, int depth) {
    std::string text, why;
    if (!ReadRegularFile(file, kMaxClipTableBytes, &text, &why)) {
        return p.Fail("clips", "cannot read " + file + " (" + why + ")");
    }
    JsonDocument doc;
    if (!doc.Parse(text)) return p.Fail("clips", file + " is not valid JSON");
    // Relative names inside a clip file count from that file's own directory, not from the
    // layout's.
    return ReadClips(doc.Root(), DirectoryOf(file), clips, p, depth + 1);
}

bool ReadClips(const JsonValue& j, const std::string& dir, std::map<std::string, ClipSpec>* clips, Problems& p,
               int depth) {
    // Parse starts at 0 and each file adds 1, so a table may be reached through two files; a third
    // is read and then refused here. This also stops a file that names itself.
    if (depth > 2) return p.Fail("clips", "clip files nest too deep");
    if (j.is_string()) return ReadClipFile(Resolve(dir, j.get<std::string>()), clips, p, depth);
    if (!j.is_object()) return p.Fail("clips", "expected {name: {file, length}} or a file name");
    for (const auto& [key, c] : j.items()) {
        const std::string name(key);
        if (!CheckKeys(c, {"file", "length"}, "clips: " + name, p)) return false;
        ClipSpec clip;
        std::string file;
        if (c.contains("file") && !ReadString(c["file"], &file, "clips: " + name, p)) return false;
        // A clip may leave out its file and still stand in the table, but its length is required;
        // 0 is allowed.
        clip.file = file.empty() ? std::string() : Resolve(dir, file);
        if (!c.contains("length") || !ReadNumber(c["length"], &clip.length, "clips: " + name + ": length", p) ||
            clip.length < 0) {
            return p.Fail("clips: " + name, "a clip needs its length in seconds");
        }
        (*clips)[name] = clip;
    }
    return true;
}

}  // namespace

std::unique_ptr<Layout> Layout::Parse(const std::string& text, const std::string& path, std::string* error) {
    Problems p{path, {}};
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    // Pictures and clips with relative names are found from here, so `path` matters even when the
    // text comes from memory.
    const std::string dir = DirectoryOf(path);

    // Read straight into the layout's structures, without a tree of JSON
    // values first; only what stays JSON (a behaviour's fields) or is read
    // as JSON (an "each" entry, the animations) is copied out as such.
    JsonDocument document;
    if (!document.Parse(text)) {
        *error = path + ": not valid JSON";
        return nullptr;
    }
    const JsonValue doc = document.Root();
    if (!CheckKeys(doc,
                   {"screen", "size", "shapes", "fonts", "pictures", "clips", "animations", "objects", "templates"}, "",
                   p)) {
        *error = p.first;
        return nullptr;
    }
    if (!doc.contains("screen") || !ReadString(doc["screen"], &impl->name, "screen", p) || !ValidName(impl->name)) {
        p.Fail("screen", "the layout needs the screen's name");
    }
    if (p.ok() && (!doc.contains("size") || !ReadVec2(doc["size"], &impl->size, "size", p) || impl->size.x < 1 ||
                   impl->size.y < 1)) {
        p.Fail("size", "the layout needs its size [width, height] in layout units");
    }
    if (p.ok() && doc.contains("shapes")) layout_read::ReadShapes(doc["shapes"], &impl->shapes, p);
    if (p.ok() && doc.contains("fonts")) {
        if (!doc["fonts"].is_object()) p.Fail("fonts", "expected {name: {family, style}}");
        // When the section is not an object, items() is an empty range, so the loop is passed over
        // after the failure above.
        for (const auto& [key, f] : doc["fonts"].items()) {
            const std::string name(key);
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
        for (const auto& [key, pic] : doc["pictures"].items()) {
            const std::string name(key);
            if (!p.ok() || !CheckKeys(pic, {"file", "shape", "radius"}, "pictures: " + name, p)) break;
            PictureSpec ps;
            std::string file;
            if (pic.contains("file") && !ReadString(pic["file"], &file, "pictures: " + name, p)) break;
            if (pic.contains("shape") && !ReadString(pic["shape"], &ps.shape, "pictures: " + name, p)) break;
            if (pic.contains("radius") && !ReadNumber(pic["radius"], &ps.radius, "pictures: " + name + ": radius", p)) {
                break;
            }
            static const std::set<std::string> kShapes = {"rect", "rounded", "circle", "ring"};
            // The two sides are equal when both names are empty or both are given, so a file
            // together with a shape fails just as neither does, and exactly one passes.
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
    if (p.ok() && doc.contains("clips")) ReadClips(doc["clips"], dir, &impl->clips, p, 0);
    if (p.ok() && doc.contains("animations")) {
        auto set = std::make_shared<AnimationSet>();
        std::string problem;
        // The pictures are handed in for the animations to be read against, so that table must be
        // complete by now. Problems come back in a text of their own rather than in p, hence the
        // separate return.
        if (!ReadAnimations(doc["animations"].ToJson(), path, impl->pictures, set.get(), &problem)) {
            *error = problem;
            return nullptr;
        }
        impl->animations.set = std::move(set);
    }

    for (const char* section : {"objects", "templates"}) {
        if (!p.ok() || !doc.contains(section)) continue;
        const bool templ = std::string(section) == "templates";
        std::vector<layout_read::Entry> entries;
        std::vector<json> expanded;
        if (!ExpandEntries(doc[section], section, &entries, &expanded, p)) break;
        // A fresh set for each section: a template may have the same path as an object, but its
        // parent must be a template too.
        std::set<std::string> seen;
        for (const layout_read::Entry& e : entries) {
            NodeSpec n;
            // An entry whose `written` is null is read from `expanded` by its index; the others
            // are read in place from the document. ReadNode therefore has to accept both kinds of
            // value.
            const bool read =
                e.written.is_null() ? ReadNode(expanded[e.expanded], templ, &n, p) : ReadNode(e.written, templ, &n, p);
            // This leaves only the inner loop; the test of p at the top of the outer one then
            // keeps the templates from being read after a bad object.
            if (!read || !layout_read::AddNode(std::move(n), impl.get(), &seen, section, p)) break;
        }
    }
    if (!p.ok()) {
        *error = p.first;
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Layout>(new Layout(std::move(impl)));
}

std::unique_ptr<Scene> Layout::Build(const Services& services, const ClassRegistry& classes, std::string* error) const {
    return BuildScene(*impl_, services, classes, error);
}

}  // namespace duelboard
