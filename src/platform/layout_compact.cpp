// The layout's compact form: what Layout::Parse made of the file, member by
// member, behind a header and a checksum. The web build makes it from the
// layout file as it is built and reads it at start; a start then spends no
// time on the file's text, its "each" entries or the checks of every value.
#include <set>

#include <nlohmann/json.hpp>

#include "platform/bounded_file.h"
#include "platform/compact_codec.h"
#include "platform/layout_parts.h"
#include "platform/layout_read.h"

namespace duelboard {

using compact::Reader;
using compact::Writer;
using nlohmann::json;

namespace compact {

template <> struct CompactEnum<Align> { static constexpr Align kLast = Align::LowerRight; };
template <> struct CompactEnum<Object::ShownWhen::Kind> {
    static constexpr Object::ShownWhen::Kind kLast = Object::ShownWhen::Kind::Empty;
};
template <> struct CompactEnum<AnimProperty> { static constexpr AnimProperty kLast = AnimProperty::Shown; };

// Every member of each structure, in one place for writing and reading: a
// member left out here is left out of the web build's layout, which the
// test that reads a layout back and compares it part for part finds.
#define DUELBOARD_COMPACT_FIELDS(Type, ...)                                                \
    template <> struct CompactFields<Type> {                                               \
        template <class Io, class T> static void Fields(Io& io, T& v) { io(__VA_ARGS__); } \
    }

DUELBOARD_COMPACT_FIELDS(FontSpec, v.family, v.style);
DUELBOARD_COMPACT_FIELDS(PictureSpec, v.file, v.shape, v.radius);
DUELBOARD_COMPACT_FIELDS(ClipSpec, v.file, v.length);
DUELBOARD_COMPACT_FIELDS(ScreenShape, v.name, v.from, v.below, v.size);
DUELBOARD_COMPACT_FIELDS(RectSpec, v.anchorMin, v.anchorMax, v.offsetMin, v.offsetMax, v.pivot);
DUELBOARD_COMPACT_FIELDS(ShapePlacement, v.rect, v.angle, v.scale);
DUELBOARD_COMPACT_FIELDS(Tone, v.prefix, v.color);
DUELBOARD_COMPACT_FIELDS(LabelSpec, v.text, v.font, v.copy, v.tones, v.color, v.size, v.align);
DUELBOARD_COMPACT_FIELDS(ImageSpec, v.picture, v.color, v.offset, v.tiling, v.keepAspect);
DUELBOARD_COMPACT_FIELDS(ButtonSpec, v.on, v.enabled, v.dims, v.sound);
DUELBOARD_COMPACT_FIELDS(SliderSpec, v.on, v.value);
DUELBOARD_COMPACT_FIELDS(SoundSpec, v.clip);
DUELBOARD_COMPACT_FIELDS(AnimatorSpec, v.bools, v.ints, v.machine);
DUELBOARD_COMPACT_FIELDS(WhenSpec, v.kind, v.paths, v.text);
DUELBOARD_COMPACT_FIELDS(ScrollbarSpec, v.view, v.thumb);
DUELBOARD_COMPACT_FIELDS(BehaviourSpec, v.cls, v.fields);
// A node's name and parent are parts of its path, and are not written.
DUELBOARD_COMPACT_FIELDS(NodeSpec, v.path, v.templ, v.shown, v.tag, v.reading, v.title, v.rect, v.angle, v.scale,
                         v.stack, v.scroll, v.when, v.scrollbar, v.label, v.image, v.button, v.slider, v.sound,
                         v.animator, v.behaviours, v.shapes);
DUELBOARD_COMPACT_FIELDS(AnimKey, v.time, v.v, v.picture, v.shown);
DUELBOARD_COMPACT_FIELDS(AnimTrack, v.target, v.property, v.keys);
DUELBOARD_COMPACT_FIELDS(AnimEvent, v.time, v.call, v.hasInt, v.intArg, v.play);
DUELBOARD_COMPACT_FIELDS(AnimClip, v.name, v.length, v.loop, v.tracks, v.events);
DUELBOARD_COMPACT_FIELDS(AnimCondition, v.name, v.isInt, v.wantBool, v.wantInt);
DUELBOARD_COMPACT_FIELDS(AnimTransition, v.to, v.when, v.atEnd);
DUELBOARD_COMPACT_FIELDS(AnimState, v.name, v.clip, v.transitions);
DUELBOARD_COMPACT_FIELDS(AnimMachine, v.name, v.start, v.states);
DUELBOARD_COMPACT_FIELDS(AnimationSet, v.clips, v.machines);

#undef DUELBOARD_COMPACT_FIELDS

// A behaviour's fields, which stay JSON: a kind byte, then the value. The
// reader goes no deeper than the writer would write, so a damaged input
// cannot run it out of stack.
constexpr int kMaxJsonDepth = 64;
enum class JsonKind : std::uint8_t { Null, False, True, Integer, Unsigned, Float, Text, Array, Object };
template <> struct CompactEnum<JsonKind> { static constexpr JsonKind kLast = JsonKind::Object; };

bool PutJson(Writer& w, const json& v, int depth) {
    if (depth > kMaxJsonDepth) return false;
    switch (v.type()) {
        case json::value_t::boolean: w.Put(v.get<bool>() ? JsonKind::True : JsonKind::False); return true;
        case json::value_t::number_integer:
            w.Put(JsonKind::Integer);
            w.Varint(static_cast<std::uint64_t>(v.get<std::int64_t>()));
            return true;
        case json::value_t::number_unsigned:
            w.Put(JsonKind::Unsigned);
            w.Varint(v.get<std::uint64_t>());
            return true;
        case json::value_t::number_float:
            w.Put(JsonKind::Float);
            w.Put(v.get<double>());
            return true;
        case json::value_t::string:
            w.Put(JsonKind::Text);
            w.Put(v.get_ref<const std::string&>());
            return true;
        case json::value_t::array:
            w.Put(JsonKind::Array);
            w.Varint(v.size());
            for (const json& e : v) {
                if (!PutJson(w, e, depth + 1)) return false;
            }
            return true;
        case json::value_t::object:
            w.Put(JsonKind::Object);
            w.Varint(v.size());
            for (const auto& [key, e] : v.items()) {
                w.Put(key);
                if (!PutJson(w, e, depth + 1)) return false;
            }
            return true;
        default: w.Put(JsonKind::Null); return true;
    }
}

void GetJson(Reader& r, json& v, int depth) {
    if (depth > kMaxJsonDepth) {
        r.Fail();
        return;
    }
    JsonKind kind = JsonKind::Null;
    r.Get(kind);
    switch (kind) {
        case JsonKind::Null: v = nullptr; break;
        case JsonKind::False: v = false; break;
        case JsonKind::True: v = true; break;
        case JsonKind::Integer: v = static_cast<std::int64_t>(r.Varint()); break;
        case JsonKind::Unsigned: v = r.Varint(); break;
        case JsonKind::Float: {
            double d = 0;
            r.Get(d);
            v = d;
            break;
        }
        case JsonKind::Text: {
            std::string s;
            r.Get(s);
            v = std::move(s);
            break;
        }
        case JsonKind::Array: {
            v = json::array();
            const std::size_t n = r.Count();
            for (std::size_t i = 0; i < n && r.ok(); ++i) GetJson(r, v.emplace_back(), depth + 1);
            break;
        }
        case JsonKind::Object: {
            v = json::object();
            const std::size_t n = r.Count();
            for (std::size_t i = 0; i < n && r.ok(); ++i) {
                std::string key;
                r.Get(key);
                GetJson(r, v[key], depth + 1);
            }
            break;
        }
    }
}

template <> struct CompactFields<json> {
    static void Fields(Writer& w, const json& v) {
        if (!PutJson(w, v, 0)) w.Fail();
    }
    static void Fields(Reader& r, json& v) { GetJson(r, v, 0); }
};

}  // namespace compact

namespace {

// "duelboard layout", then the form's version: a change to any member list
// above needs a new one.
constexpr std::string_view kMagic = "DBLAYOUT";
constexpr std::uint64_t kVersion = 2;

// FNV-1a over the body: a damaged byte is found before anything is read.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A file path under `from` as the same path under `to`.
void Rebase(std::string* file, const std::string& from, const std::string& to) {
    if (file->size() > from.size() && file->compare(0, from.size(), from) == 0 && (*file)[from.size()] == '/') {
        file->replace(0, from.size(), to);
    }
}

// The states and clips an animation names by index, within their lists.
bool AnimationsLinked(const AnimationSet& set) {
    for (const auto& [name, machine] : set.machines) {
        const auto states = static_cast<int>(machine.states.size());
        if (states > 0 && (machine.start < 0 || machine.start >= states)) return false;
        for (const AnimState& state : machine.states) {
            if (state.clip < 0 || static_cast<std::size_t>(state.clip) >= set.clips.size()) return false;
            for (const AnimTransition& t : state.transitions) {
                if (t.to < 0 || t.to >= states) return false;
            }
        }
    }
    return true;
}

}  // namespace

bool Layout::ToCompact(const std::string& servedAs, std::string* out, std::string* error) const {
    Impl copy = *impl_;
    const std::string from = layout_read::DirectoryOf(impl_->path), to = layout_read::DirectoryOf(servedAs);
    copy.path = servedAs;
    for (auto& [name, picture] : copy.pictures) Rebase(&picture.file, from, to);
    for (auto& [name, clip] : copy.clips) Rebase(&clip.file, from, to);

    Writer body;
    body(copy.path, copy.name, copy.size, copy.shapes, copy.fonts, copy.pictures, copy.clips, *copy.animations.set,
         copy.nodes);
    if (!body.ok()) {
        *error = impl_->path + ": a behaviour's fields nest too deep for the compact form";
        return false;
    }
    Writer head;
    head.Raw(kMagic);
    head.Varint(kVersion);
    const std::uint64_t sum = Checksum(body.Bytes());
    std::string sumBytes;
    for (int i = 0; i < 8; ++i) sumBytes.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    head.Raw(sumBytes);
    *out = head.Bytes() + body.Bytes();
    return true;
}

std::unique_ptr<Layout> Layout::FromCompact(std::string_view bytes, const std::string& path, std::string* error) {
    const auto refuse = [&](const char* why) {
        *error = path + ": " + why;
        return nullptr;
    };
    Reader head(bytes);
    if (head.Raw(kMagic.size()) != kMagic) return refuse("not a compact layout");
    if (head.Varint() != kVersion || !head.ok()) return refuse("a compact layout of another version; build it again");
    std::uint64_t sum = 0;
    const std::string_view sumBytes = head.Raw(8);
    for (std::size_t i = 0; i < sumBytes.size(); ++i) {
        sum |= static_cast<std::uint64_t>(static_cast<unsigned char>(sumBytes[i])) << (8 * i);
    }
    const std::string_view rest = bytes.substr(bytes.size() - head.Left());
    if (!head.ok() || Checksum(rest) != sum) return refuse("the compact layout is damaged or cut short");

    auto impl = std::make_unique<Impl>();
    auto animations = std::make_shared<AnimationSet>();
    std::vector<NodeSpec> nodes;
    Reader body(rest);
    body(impl->path, impl->name, impl->size, impl->shapes, impl->fonts, impl->pictures, impl->clips, *animations,
         nodes);
    if (!body.ok() || !body.AtEnd()) return refuse("the compact layout is damaged or cut short");
    if (!AnimationsLinked(*animations)) return refuse("the compact layout's animations name states it lacks");
    impl->animations.set = std::move(animations);

    // What each node names, checked as the file's reader checks it; the
    // screen objects come before the templates.
    layout_read::Problems p{path, {}};
    std::set<std::string> seen;
    bool templates = false;
    impl->nodes.reserve(nodes.size());
    for (NodeSpec& n : nodes) {
        layout_read::SplitPath(&n);
        if (n.templ != templates) {
            if (templates) return refuse("the compact layout has a screen object among its templates");
            templates = true;
            seen.clear();
        }
        if (!layout_read::AddNode(std::move(n), impl.get(), &seen, templates ? "templates" : "objects", p)) {
            *error = p.first;
            return nullptr;
        }
    }
    return std::unique_ptr<Layout>(new Layout(std::move(impl)));
}

std::unique_ptr<Layout> Layout::LoadCompact(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!ReadRegularFile(path, kMaxLayoutBytes, &bytes, &why)) {
        *error = path + ": cannot read the file (" + why + ")";
        return nullptr;
    }
    return FromCompact(bytes, path, error);
}

bool Layout::SameAs(const Layout& other) const { return *impl_ == *other.impl_; }

}  // namespace duelboard
