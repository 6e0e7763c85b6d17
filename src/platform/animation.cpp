/*
 * Reads the animations section of a JSON layout into clips and state machines, checks a machine
 * against the object it is to drive, and plays it frame by frame. ReadAnimations goes through
 * Reader, which keeps the first error, and reads clips before machines because a state stores the
 * index of its clip. CheckController then compares a machine with the switches, images, labels,
 * handlers and sound cues it relies on. The runner from MakeAnimationRunner shares the parsed set
 * read-only and keeps one Controller per Animator. On each Advance it follows transitions, moves
 * the clip on, poses the object, fires the passed events and follows transitions again.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/behaviour.h"
#include "platform/json_number.h"
#include "platform/layout.h"

namespace duelboard {

using nlohmann::json;

namespace {

// Bounds that keep a pathological layout or frame from freezing the app: a
// ring of transitions whose conditions all hold, and a frame spanning
// millions of cycles of a short looping clip.
constexpr int kMaxTransitionsPerStep = 8;
constexpr int kMaxCyclesPerFrame = 1000;
// In seconds. Clip accepts a length of exactly this value.
constexpr float kMaxLength = 3600;

// Parsing state for one section. Each reading method returns false once something is wrong and
// leaves the message in `error`, so callers just pass the false on; the output argument may be
// half filled by then. `where` grows on the way down, as in "clips: X: tracks[0]: keys[2]", and so
// locates the fault.
struct Reader {
    std::string file;
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        // The first message stays, because it comes from the innermost check. Event, for example,
        // calls Fail again after Number has already failed on a bad time, and the more exact text
        // from Number is the one reported.
        if (error.empty()) error = file + ": animations: " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // Doubles as the type test: after it succeeds, callers may use contains and [] on the value as
    // an object. Refusing unknown keys turns a misspelt optional key such as "lop" into an error
    // instead of a setting that is silently ignored.
    bool Keys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
        if (!j.is_object()) return Fail(where, "expected an object");
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (allowed.count(key) == 0) return Fail(where, "unknown key \"" + key + "\"");
        }
        return true;
    }

    bool Number(const json& j, float* out, const std::string& where) {
        if (!j.is_number()) return Fail(where, "expected a number");
        const double v = j.get<double>();
        // Written as a negated range test so that a NaN would fail it too. Both bounds are
        // exclusive, and the test runs on the double before it is narrowed to float.
        if (!(v > -1e9 && v < 1e9)) return Fail(where, "number out of range");
        *out = static_cast<float>(v);
        return true;
    }

    // Value of one hex digit in either case, or -1 for any other character, which Color turns into
    // an error.
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A colour key: [t, "#rrggbb[aa]"] or [t, r, g, b(, a)] in 8-bit channels.
    bool Color(const json& key, float v[4], const std::string& where) {
        // Alpha starts at 255, so a colour given without it is opaque.
        int ch[4] = {255, 255, 255, 255};
        if (key.size() == 2 && key[1].is_string()) {
            const std::string s = key[1].get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
                return Fail(where, "colour must be #rrggbb or #rrggbbaa");
            // Takes two digits at a time after the '#', and i / 2 maps i = 1, 3, 5, 7 to channels
            // 0 to 3. "#ff8000" gives 255, 8 * 16 + 0 = 128 and 0, with alpha left at 255. The
            // size test above guarantees that digits come in whole pairs.
            for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
                const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
                if (hi < 0 || lo < 0) return Fail(where, "colour must be #rrggbb or #rrggbbaa");
                ch[i / 2] = hi * 16 + lo;
            }
        } else if (key.size() == 4 || key.size() == 5) {
            // Element 0 is the key's time, so channel i - 1 comes from element i.
            for (std::size_t i = 1; i < key.size(); ++i) {
                if (!WholeNumberIn(key[i], 0, 255, &ch[i - 1])) {
                    return Fail(where, "colour channels are integers 0 to 255");
                }
            }
        } else {
            return Fail(where, "a colour key is [time, \"#rrggbb\"] or [time, r, g, b, a]");
        }
        // Stored as 0 to 1, the form in which Pose blends the channels and hands them to SetColor.
        for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(ch[i]) / 255.0f;
        return true;
    }

    bool Property(const std::string& name, AnimProperty* out, const std::string& where) {
        static const std::map<std::string, AnimProperty> kNames = {
            {"picture", AnimProperty::Picture}, {"position", AnimProperty::Position},
            {"scale", AnimProperty::Scale},     {"angle", AnimProperty::Angle},
            {"color", AnimProperty::Color},     {"textcolor", AnimProperty::TextColor},
            {"shown", AnimProperty::Shown},
        };
        auto it = kNames.find(name);
        if (it == kNames.end()) {
            return Fail(where,
                        "unknown property \"" + name + "\" (picture, position, scale, angle, color, textcolor, shown)");
        }
        *out = it->second;
        return true;
    }

    // Reads one key in the shape its property demands. The time is checked against the clip's
    // length with both ends allowed, so a key may sit exactly at 0 or at the end. Exact element
    // counts are required, so a surplus value is an error rather than being dropped.
    bool Key(const json& k, AnimProperty p, float length, const std::map<std::string, PictureSpec>& pictures,
             AnimKey* out, const std::string& where) {
        if (!k.is_array() || k.empty()) return Fail(where, "a key is [time, value...]");
        if (!Number(k[0], &out->time, where)) return false;
        if (out->time < 0 || out->time > length) return Fail(where, "key time lies outside the clip");
        switch (p) {
            case AnimProperty::Picture: {
                if (k.size() != 2 || !k[1].is_string()) return Fail(where, "a picture key is [time, \"picture\"]");
                out->picture = k[1].get<std::string>();
                // Names are resolved here, at load time, so a picture track cannot carry a name
                // that is absent from `pictures`.
                if (pictures.count(out->picture) == 0) return Fail(where, "unknown picture \"" + out->picture + "\"");
                return true;
            }
            case AnimProperty::Shown:
                if (k.size() != 2 || !k[1].is_boolean()) return Fail(where, "a shown key is [time, true|false]");
                out->shown = k[1].get<bool>();
                return true;
            case AnimProperty::Position:
            case AnimProperty::Scale:
                if (k.size() != 3) return Fail(where, "expected [time, x, y]");
                return Number(k[1], &out->v[0], where) && Number(k[2], &out->v[1], where);
            case AnimProperty::Angle:
                if (k.size() != 2) return Fail(where, "expected [time, degrees]");
                return Number(k[1], &out->v[0], where);
            case AnimProperty::Color:
            case AnimProperty::TextColor: return Color(k, out->v, where);
        }
        return true;
    }

    // Reads one track. The property has to be known before the keys, since Key picks the expected
    // shape by it. A finished track has at least one key and strictly increasing times; Pose
    // depends on both when it takes front() and divides by the gap between two keys.
    bool Track(const json& t, float length, const std::map<std::string, PictureSpec>& pictures, AnimTrack* out,
               const std::string& where) {
        if (!Keys(t, {"target", "property", "keys"}, where)) return false;
        if (t.contains("target")) {
            if (!t["target"].is_string()) return Fail(where, "target is a path below the animated object");
            out->target = t["target"].get<std::string>();
            // Brings the spellings of a path to one form: "." becomes "", the animated object
            // itself, and "./Face" becomes "Face". Clip compares targets as plain strings, so
            // without this a track for "./Face" would not replace the base's track for "Face".
            if (out->target == ".") out->target.clear();
            if (out->target.rfind("./", 0) == 0) out->target = out->target.substr(2);
            if (!out->target.empty() && (out->target.front() == '/' || out->target.back() == '/')) {
                return Fail(where, "target is a path below the animated object, like \"Face\" or \"Face/Shine\"");
            }
        }
        if (!t.contains("property") || !t["property"].is_string()) return Fail(where, "a track needs its property");
        if (!Property(t["property"].get<std::string>(), &out->property, where)) return false;
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
            return Fail(where, "a track needs a non-empty list of keys");
        }
        for (std::size_t i = 0; i < t["keys"].size(); ++i) {
            AnimKey k;
            const std::string kw = where + ": keys[" + std::to_string(i) + "]";
            if (!Key(t["keys"][i], out->property, length, pictures, &k, kw)) return false;
            // Compares the times after narrowing to float, so two times that differ in the JSON
            // but round to the same float are refused as well.
            if (!out->keys.empty() && !(k.time > out->keys.back().time)) {
                return Fail(kw, "key times must increase");
            }
            out->keys.push_back(std::move(k));
        }
        return true;
    }

    bool Event(const json& e, float length, AnimEvent* out, const std::string& where) {
        if (!Keys(e, {"time", "call", "int", "play"}, where)) return false;
        if (!e.contains("time") || !Number(e["time"], &out->time, where)) return Fail(where, "an event needs its time");
        if (out->time < 0 || out->time > length) return Fail(where, "event time lies outside the clip");
        // Both sides are booleans, so equality catches the two bad cases at once: neither key
        // given, and both given.
        if (e.contains("call") == e.contains("play"))
            return Fail(where, "an event either calls a handler or plays a cue");
        if (e.contains("call")) {
            if (!e["call"].is_string() || e["call"].get<std::string>().empty()) {
                return Fail(where, "call names a handler of a behaviour on the animated object");
            }
            out->call = e["call"].get<std::string>();
            // hasInt records that the number was written in the layout, which lets CheckController
            // tell a missing argument from an explicit 0.
            if (e.contains("int")) {
                const json& v = e["int"];
                std::int64_t arg = 0;
                if (!WholeNumberIn(v, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}, &arg)) {
                    return Fail(where + ": int", "int is a whole number that fits 32 bits");
                }
                out->hasInt = true;
                out->intArg = static_cast<std::int32_t>(arg);
            }
        } else {
            if (e.contains("int")) return Fail(where, "a cue takes no int");
            if (!e["play"].is_string() || e["play"].get<std::string>().empty()) {
                return Fail(where, "play names a sound cue by its screen path");
            }
            out->play = e["play"].get<std::string>();
        }
        return true;
    }

    // Reads one clip into `out`. With a base, it first calls itself on the base's JSON without a
    // further base, then lays this clip's own entries over the result. Length and loop are
    // inherited unless given, tracks are replaced or added, and events are added to those of the
    // base. The caller has already checked that c["base"] is a string naming an existing clip.
    bool Clip(const std::string& name, const json& c, const json* base,
              const std::map<std::string, PictureSpec>& pictures, AnimClip* out) {
        const std::string where = "clips: " + name;
        if (!Keys(c, {"length", "loop", "base", "tracks", "events"}, where)) return false;
        out->name = name;
        // A clip built on another starts as a copy of it; its own tracks
        // replace the base's tracks of the same target and property.
        if (base != nullptr && !Clip(c["base"].get<std::string>(), *base, nullptr, pictures, out)) return false;
        // Set again because the call for the base has put the base's name here.
        out->name = name;
        if (c.contains("length")) {
            if (!Number(c["length"], &out->length, where + ": length")) return false;
        } else if (base == nullptr) {
            return Fail(where, "a clip needs its length in seconds");
        }
        // Must come before tracks and events, whose times are checked against the length. Play
        // relies on a length above 0: a looping clip of length 0 would make no progress through
        // its cycles.
        if (!(out->length > 0) || out->length > kMaxLength)
            return Fail(where, "length is more than 0 and at most 3600 seconds");
        if (c.contains("loop")) {
            if (!c["loop"].is_boolean()) return Fail(where, "loop is true or false");
            out->loop = c["loop"].get<bool>();
        }
        if (c.contains("tracks")) {
            if (!c["tracks"].is_array()) return Fail(where, "tracks is a list");
            for (std::size_t i = 0; i < c["tracks"].size(); ++i) {
                AnimTrack t;
                if (!Track(c["tracks"][i], out->length, pictures, &t, where + ": tracks[" + std::to_string(i) + "]")) {
                    return false;
                }
                // Also applies within one clip: of two own tracks with the same target and
                // property, the later one wins. A finished clip therefore has at most one track
                // for each such pair, and tracks do not overwrite each other's property in Pose.
                auto same = std::find_if(out->tracks.begin(), out->tracks.end(), [&](const AnimTrack& o) {
                    return o.target == t.target && o.property == t.property;
                });
                if (same != out->tracks.end()) {
                    *same = std::move(t);
                } else {
                    out->tracks.push_back(std::move(t));
                }
            }
        }
        if (c.contains("events")) {
            if (!c["events"].is_array()) return Fail(where, "events is a list");
            for (std::size_t i = 0; i < c["events"].size(); ++i) {
                AnimEvent e;
                if (!Event(c["events"][i], out->length, &e, where + ": events[" + std::to_string(i) + "]"))
                    return false;
                out->events.push_back(std::move(e));
            }
        }
        // Inherited tracks were checked against the base's length, which this clip may have
        // shortened. A base of 2 seconds with a key at 1.5 cannot be cut to 1 second unless that
        // track is replaced. Times increase, so looking at the last key is enough.
        for (const AnimTrack& t : out->tracks) {
            if (t.keys.back().time > out->length) return Fail(where, "a track of its base runs past its length");
        }
        for (const AnimEvent& e : out->events) {
            if (e.time > out->length) return Fail(where, "an event of its base lies past its length");
        }
        // Play and Enter collect events in list order, so this sort makes them fire in time order.
        // Being stable, it keeps events of equal time as listed, with those of the base before the
        // clip's own.
        std::stable_sort(out->events.begin(), out->events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        return true;
    }

    // The JSON type of the value decides which kind of switch is read: true or false compares with
    // a bool switch, a whole number with an int switch. Whether the animator has such a switch is
    // left to CheckController.
    bool Condition(const std::string& name, const json& v, AnimCondition* out, const std::string& where) {
        out->name = name;
        if (v.is_boolean()) {
            out->wantBool = v.get<bool>();
            return true;
        }
        std::int64_t want = 0;
        if (WholeNumberIn(v, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}, &want)) {
            out->isInt = true;
            out->wantInt = static_cast<std::int32_t>(want);
            return true;
        }
        return Fail(where, "a condition is true or false for a bool switch, a whole number for an int switch");
    }

    // Reads one machine in two passes over its states. The first gives every state its index, the
    // second fills in clips and transitions, so a transition may lead to a state that comes later
    // in the list.
    bool Machine(const std::string& name, const json& m, const std::map<std::string, int>& clips, AnimMachine* out) {
        const std::string where = "machines: " + name;
        if (!Keys(m, {"start", "states"}, where)) return false;
        out->name = name;
        if (!m.contains("states") || !m["states"].is_object() || m["states"].empty()) {
            return Fail(where, "a machine needs its states {name: {clip, transitions}}");
        }
        std::map<std::string, int> index;
        for (const auto& [state, s] : m["states"].items()) {
            (void)s;
            index[state] = static_cast<int>(out->states.size());
            // Clip 0 is a placeholder until the second pass sets the real index.
            out->states.push_back({state, 0, {}});
        }
        if (!m.contains("start") || !m["start"].is_string() || index.count(m["start"].get<std::string>()) == 0) {
            return Fail(where, "start names one of its states");
        }
        out->start = index.at(m["start"].get<std::string>());
        for (const auto& [state, s] : m["states"].items()) {
            const std::string sw = where + ": " + state;
            AnimState& st = out->states[static_cast<std::size_t>(index.at(state))];
            if (!Keys(s, {"clip", "transitions"}, sw)) return false;
            if (!s.contains("clip") || !s["clip"].is_string()) return Fail(sw, "a state needs its clip");
            auto clip = clips.find(s["clip"].get<std::string>());
            if (clip == clips.end()) return Fail(sw, "unknown clip \"" + s["clip"].get<std::string>() + "\"");
            st.clip = clip->second;
            if (!s.contains("transitions")) continue;
            if (!s["transitions"].is_array()) return Fail(sw, "transitions is a list");
            for (std::size_t i = 0; i < s["transitions"].size(); ++i) {
                const json& t = s["transitions"][i];
                const std::string tw = sw + ": transitions[" + std::to_string(i) + "]";
                if (!Keys(t, {"to", "when", "atEnd"}, tw)) return false;
                AnimTransition tr;
                if (!t.contains("to") || !t["to"].is_string() || index.count(t["to"].get<std::string>()) == 0) {
                    return Fail(tw, "to names one of the machine's states");
                }
                tr.to = index.at(t["to"].get<std::string>());
                // A transition with neither "when" nor "atEnd" is valid and holds unconditionally,
                // so its state is left again as soon as transitions are followed.
                if (t.contains("when")) {
                    if (!t["when"].is_object()) return Fail(tw, "when is {switch: value}");
                    for (const auto& [sw2, v] : t["when"].items()) {
                        AnimCondition c;
                        if (!Condition(sw2, v, &c, tw + ": " + sw2)) return false;
                        tr.when.push_back(std::move(c));
                    }
                }
                if (t.contains("atEnd")) {
                    if (!t["atEnd"].is_boolean()) return Fail(tw, "atEnd is true or false");
                    tr.atEnd = t["atEnd"].get<bool>();
                }
                st.transitions.push_back(std::move(tr));
            }
        }
        return true;
    }
};

}  // namespace

// Null when there is no such machine. The pointer leads into the set, so it is good only while the
// set lives; the runner holds the set for that reason.
const AnimMachine* AnimationSet::FindMachine(const std::string& name) const {
    auto it = machines.find(name);
    return it == machines.end() ? nullptr : &it->second;
}

// On failure returns false with the message in *error, and `out` may already hold the clips and
// machines read before the fault, so the caller should not use it then. On success *error is left
// untouched.
bool ReadAnimations(const json& section, const std::string& file, const std::map<std::string, PictureSpec>& pictures,
                    AnimationSet* out, std::string* error) {
    Reader r{file, {}};
    auto done = [&](bool ok) {
        if (!ok) *error = r.error;
        return ok;
    };
    if (!section.is_object()) {
        r.error = file + ": animations: expected {clips, machines}";
        return done(false);
    }
    if (!r.Keys(section, {"clips", "machines"}, "")) return done(false);
    std::map<std::string, int> clipIndex;
    if (section.contains("clips")) {
        const json& clips = section["clips"];
        if (!clips.is_object()) return done(r.Fail("clips", "expected {name: {length, tracks, events}}"));
        for (const auto& [name, c] : clips.items()) {
            const json* base = nullptr;
            // A clip that is not an object gets past this test on purpose: Clip reports it through
            // Keys, with the clip's name.
            if (c.is_object() && c.contains("base")) {
                const std::string where = "clips: " + name;
                if (!c["base"].is_string() || !clips.contains(c["base"].get<std::string>())) {
                    return done(r.Fail(where, "base names another clip"));
                }
                base = &clips[c["base"].get<std::string>()];
                // One level of inheritance keeps the recursion in Clip to a single step. It also
                // refuses rings, including a clip that names itself, since that base has a "base"
                // key of its own.
                if (base->is_object() && base->contains("base")) {
                    return done(r.Fail(where, "its base is built on a base of its own; use one level"));
                }
            }
            AnimClip clip;
            if (!r.Clip(name, c, base, pictures, &clip)) return done(false);
            // The index is the clip's position in out->clips, and states store it as a plain
            // number. Reordering or removing clips later would make states play the wrong clip.
            clipIndex[name] = static_cast<int>(out->clips.size());
            out->clips.push_back(std::move(clip));
        }
    }
    if (section.contains("machines")) {
        const json& machines = section["machines"];
        if (!machines.is_object()) return done(r.Fail("machines", "expected {name: {start, states}}"));
        for (const auto& [name, m] : machines.items()) {
            AnimMachine machine;
            if (!r.Machine(name, m, clipIndex, &machine)) return done(false);
            out->machines[name] = std::move(machine);
        }
    }
    return done(true);
}

namespace {

// The object at a path of children names below `from` ("" is `from` itself).
template <class O> O* ChildPath(O& from, const std::string& path) {
    O* at = &from;
    std::size_t pos = 0;
    while (at != nullptr && pos < path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        O* next = nullptr;
        for (Object* c : at->Children()) {
            if (c->Name() == part) {
                next = c;
                break;
            }
        }
        at = next;
        pos = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

// The first behaviour on the object with this handler, as an event finds it.
const HandlerInfo* FindEventHandler(const Object& o, const std::string& name, Behaviour** on) {
    for (const auto& b : o.Behaviours()) {
        if (const HandlerInfo* h = b->Class().FindHandler(name)) {
            *on = b.get();
            return h;
        }
    }
    return nullptr;
}

const char* PropertyName(AnimProperty p) {
    switch (p) {
        case AnimProperty::Picture: return "picture";
        case AnimProperty::Position: return "position";
        case AnimProperty::Scale: return "scale";
        case AnimProperty::Angle: return "angle";
        case AnimProperty::Color: return "color";
        case AnimProperty::TextColor: return "textcolor";
        case AnimProperty::Shown: return "shown";
    }
    return "?";
}

}  // namespace

// Returns the first mismatch as text, or an empty string when the machine fits the object. The
// object must have an animator, because its switches are read without a null test.
std::string CheckController(const AnimationSet& set, const std::string& machineName, const Object& object,
                            const Scene& scene) {
    const AnimMachine* machine = set.FindMachine(machineName);
    if (machine == nullptr) return "unknown machine \"" + machineName + "\"";
    const Animator* animator = object.GetAnimator();
    std::set<int> clipsSeen;
    for (const AnimState& st : machine->states) {
        for (const AnimTransition& t : st.transitions) {
            for (const AnimCondition& c : t.when) {
                const bool declared = c.isInt ? animator->HasInteger(c.name) : animator->HasBool(c.name);
                if (!declared) {
                    return "state \"" + st.name + "\" reads the " + (c.isInt ? "int" : "bool") + " switch \"" + c.name +
                           "\", which the animator does not declare in its \"" + (c.isInt ? "ints" : "bools") + "\"";
                }
            }
        }
        // Several states may play the same clip; it is checked once, at the first of them. The
        // transitions above differ from state to state and are checked for each.
        if (!clipsSeen.insert(st.clip).second) continue;
        const AnimClip& clip = set.clips[static_cast<std::size_t>(st.clip)];
        const std::string cw = "clip \"" + clip.name + "\": ";
        for (const AnimTrack& t : clip.tracks) {
            const Object* target = ChildPath(object, t.target);
            if (target == nullptr) return cw + "no object \"" + t.target + "\" below it";
            const bool needsImage = t.property == AnimProperty::Picture || t.property == AnimProperty::Color;
            if (needsImage && target->GetImage() == nullptr) {
                return cw + "its " + PropertyName(t.property) + " track needs an image on \"" + target->Name() + "\"";
            }
            if (t.property == AnimProperty::TextColor && target->GetLabel() == nullptr) {
                return cw + "its textcolor track needs a label on \"" + target->Name() + "\"";
            }
        }
        for (const AnimEvent& e : clip.events) {
            if (!e.play.empty()) {
                // A cue is looked up from the scene's root path, unlike a track's target, which is
                // a path below the object.
                const Object* cue = scene.FindPath(e.play);
                if (cue == nullptr || cue->GetSound() == nullptr) {
                    return cw + "plays \"" + e.play + "\", which is no sound cue on the screen";
                }
                continue;
            }
            Behaviour* on = nullptr;
            const HandlerInfo* h = FindEventHandler(object, e.call, &on);
            if (h == nullptr) return cw + "calls \"" + e.call + "\", which no behaviour on this object has";
            // Events carry at most an integer, so the argument in the layout has to match the
            // handler exactly: Int needs "int", None must not have it.
            if (h->arg == ArgKind::Label) return cw + "\"" + e.call + "\" takes a label, which an event cannot pass";
            if (h->arg == ArgKind::Int && !e.hasInt)
                return cw + "\"" + e.call + "\" takes a whole number: give \"int\"";
            if (h->arg == ArgKind::None && e.hasInt) return cw + "\"" + e.call + "\" takes no argument";
        }
    }
    return {};
}

namespace {

// Plays the machines of all animated objects in a scene. animated_ is the list walked on each
// frame; controllers_ holds the progress of each and outlives a rebuild of that list, so one
// object coming or going does not restart the others.
class LayoutAnimationRunner : public AnimationRunner {
public:
    explicit LayoutAnimationRunner(std::shared_ptr<const AnimationSet> set) : set_(std::move(set)) {}

    void Advance(Scene& scene, float seconds) override {
        // Negative and NaN times both become 0. Such a frame still follows transitions, so changed
        // switches take effect.
        if (!(seconds >= 0)) seconds = 0;
        // The list is taken anew only when an animated object came or went;
        // rows added to a list leave it be, and an idle frame walks no tree.
        if (!listed_ || animatedVersion_ != scene.AnimatedVersion()) List(scene);
        // Handlers called by events may add or remove objects: the list
        // stays as it is during the frame, and removed objects are skipped.
        for (const Entry& e : animated_) {
            Object& o = *e.object;
            if (!o.Exists()) continue;
            // Looked up by name on each frame, so the machine pointer in the controller is current
            // before Step uses it. An animator naming a machine that the set lacks is passed over.
            const AnimMachine* machine = set_->FindMachine(o.GetAnimator()->Machine());
            if (machine == nullptr) continue;
            e.controller->machine = machine;
            Step(*e.controller, o, seconds);
        }
    }

private:
    struct Controller;
    struct Entry {
        Object* object;
        Controller* controller;
    };

    // Rebuilds animated_. It is emptied first because its entries point into controllers_, from
    // which the next loop erases those whose object is gone.
    void List(Scene& scene) {
        animated_.clear();
        for (auto it = controllers_.begin(); it != controllers_.end();) {
            it = it->first->Owner()->Exists() ? std::next(it) : controllers_.erase(it);
        }
        scene.ForEachObject([&](Object* o) {
            const Animator* a = o->GetAnimator();
            // Indexing creates a fresh controller for a new animator and finds the existing one
            // otherwise. The stored address stays good while further controllers are added, since
            // an unordered_map does not move its elements when it rehashes.
            if (a != nullptr && !a->Machine().empty()) animated_.push_back({o, &controllers_[a]});
        });
        animatedVersion_ = scene.AnimatedVersion();
        listed_ = true;
    }

    std::vector<Entry> animated_;
    std::uint64_t animatedVersion_ = 0;
    bool listed_ = false;

    // Progress of one animator through its machine. Advance sets `machine` before each Step; Enter
    // and Play maintain the rest.
    struct Controller {
        const AnimMachine* machine = nullptr;
        // -1 means no state has been entered yet, which makes Step enter the start state. ClipOf
        // must not be called before that.
        int state = -1;
        double pos = 0;                                // within the clip: [0, length] once, or [0, length) when looping
        bool ended = false;                            // played to its end, or through one full cycle
        bool settled = false;                          // a finished clip has written its last pose and writes no more
        std::unordered_map<const Object*, Vec2> base;  // where moved objects stood
    };

    const AnimClip& ClipOf(const Controller& c) const {
        const AnimState& s = c.machine->states[static_cast<std::size_t>(c.state)];
        return set_->clips[static_cast<std::size_t>(s.clip)];
    }

    // The first Follow reacts to switches changed since the last frame, so a newly entered clip
    // gets this frame's full time. A clip entered by the last Follow shows its pose at 0 and
    // starts moving in the next frame.
    void Step(Controller& c, Object& o, float seconds) {
        if (c.state < 0) Enter(c, o, c.machine->start);
        Follow(c, o);
        Play(c, o, seconds);
        // Events of this frame may have flipped switches; the next clip
        // starts in the same frame, so a result never shows one frame late.
        Follow(c, o);
    }

    // All conditions have to hold, so an empty list holds. For a looping clip `ended` stays true
    // after the first full cycle, so an atEnd transition can then fire at any point of a later
    // cycle, not just at the seam.
    bool Holds(const AnimTransition& t, const Controller& c, const Animator& a) const {
        if (t.atEnd && !c.ended) return false;
        for (const AnimCondition& cond : t.when) {
            if (cond.isInt ? a.GetInteger(cond.name) != cond.wantInt : a.GetBool(cond.name) != cond.wantBool) {
                return false;
            }
        }
        return true;
    }

    void Follow(Controller& c, Object& o) {
        // Exists is tested on each round because entering a state fires events, and their handlers
        // may remove the object. At the limit the machine stays where it is until the next call:
        // two states leading to each other under conditions that hold are entered eight times in
        // turn and end where they began.
        for (int n = 0; n < kMaxTransitionsPerStep && o.Exists(); ++n) {
            const AnimState& s = c.machine->states[static_cast<std::size_t>(c.state)];
            const AnimTransition* taken = nullptr;
            // List order is priority: of several transitions that hold, the first is taken.
            for (const AnimTransition& t : s.transitions) {
                if (Holds(t, c, *o.GetAnimator())) {
                    taken = &t;
                    break;
                }
            }
            if (taken == nullptr) return;
            Enter(c, o, taken->to);
        }
    }

    // Starts a state's clip from 0, also when it is the state already playing. `ended` is cleared
    // before transitions are looked at again, so an atEnd transition of the new state waits for
    // its own clip.
    void Enter(Controller& c, Object& o, int state) {
        c.state = state;
        c.pos = 0;
        c.ended = false;
        c.settled = false;
        const AnimClip& clip = ClipOf(c);
        // The pose comes before the events, so handlers see the object as the new clip shows it.
        Pose(c, o, clip, 0);
        std::vector<const AnimEvent*> due;
        // Events at time 0 belong to entering: Play collects times strictly after its starting
        // point and would miss them.
        for (const AnimEvent& e : clip.events) {
            if (e.time <= 0) due.push_back(&e);
        }
        Fire(o, due);
    }

    // Moves the clip on by `seconds`; every event whose time the clip passes
    // fires once per pass, in order, also when one frame spans several.
    void Play(Controller& c, Object& o, float seconds) {
        // Once settled, a finished clip stops writing, so whatever other code does to the object
        // afterwards is not overwritten on each frame.
        if (c.settled || !o.Exists()) return;
        const AnimClip& clip = ClipOf(c);
        const double length = clip.length;
        std::vector<const AnimEvent*> due;
        // Covers the times after `from` up to and including `to`. Consecutive spans thus share no
        // event: one at exactly the old position fired last time, one at exactly the new position
        // fires now. withStart adds those at `from`.
        auto collect = [&](double from, double to, bool withStart) {
            for (const AnimEvent& e : clip.events) {
                if ((e.time > from || (withStart && e.time <= from)) && e.time <= to) due.push_back(&e);
            }
        };
        double remaining = seconds;
        if (!clip.loop) {
            // With length 2, position 1.9 and a frame of 0.5, the clip stops at 2 and the
            // remaining 0.4 is dropped. A following clip starts at 0, not 0.4.
            const double to = std::min(c.pos + remaining, length);
            collect(c.pos, to, false);
            c.pos = to;
            if (c.pos >= length) c.ended = true;
        } else {
            // Each round plays either to the clip's end or to the end of the frame's time. With
            // length 1, position 0.75 and a frame of 0.5, the first round collects events after
            // 0.75 up to 1 and leaves 0.25; the second collects up to 0.25 and stops there.
            // Landing exactly on the end wraps to 0, which keeps the position below the length.
            for (int cycles = 0;; ++cycles) {
                if (c.pos + remaining < length) {
                    collect(c.pos, c.pos + remaining, false);
                    c.pos += remaining;
                    break;
                }
                collect(c.pos, length, false);
                remaining -= length - c.pos;
                c.pos = 0;
                c.ended = true;
                // Past the limit the position still comes out right, but events in the skipped
                // time do not fire. A 0.5 second loop entered at 0 with a frame of 600.25 seconds
                // walks 1000 cycles, has 100.25 seconds left and ends at 0.25.
                if (cycles + 1 >= kMaxCyclesPerFrame) {
                    c.pos = std::fmod(remaining, length);
                    break;
                }
                // A new cycle begins, so events at time 0 are due again; the strict lower bound in
                // the next round would leave them out.
                collect(0, 0, true);
            }
        }
        // Position, flags and pose are all settled before any handler runs, because a handler may
        // remove the object. Only one pose is written however many cycles the frame spans. The
        // pointers in `due` lead into the shared set, which the runner does not change.
        Pose(c, o, clip, static_cast<float>(c.pos));
        if (!clip.loop && c.ended) c.settled = true;
        Fire(o, due);
    }

    static Vec2 Lerp2(const AnimKey& a, const AnimKey& b, float f) {
        return {a.v[0] + (b.v[0] - a.v[0]) * f, a.v[1] + (b.v[1] - a.v[1]) * f};
    }

    // Writes the state of every track at time t to its target. It finds the last key at or before
    // t as `a` and the next as `b`; after the last key `b` is `a` itself, so the final value is
    // held. A target that is not there at the moment is skipped, since objects can come and go
    // while the clip runs.
    void Pose(Controller& c, Object& o, const AnimClip& clip, float t) {
        for (const AnimTrack& track : clip.tracks) {
            // Before its first key a track leaves the property as it is.
            if (t < track.keys.front().time) continue;
            Object* target = ChildPath(o, track.target);
            if (target == nullptr) continue;
            std::size_t i = 0;
            while (i + 1 < track.keys.size() && track.keys[i + 1].time <= t) ++i;
            const AnimKey& a = track.keys[i];
            const AnimKey& b = i + 1 < track.keys.size() ? track.keys[i + 1] : a;
            // Share of the way from a to b, from 0 up to but not including 1. Keys at 1 and 3 with
            // t = 1.5 give 0.25, so values 10 and 20 blend to 12.5.
            const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.0f;
            switch (track.property) {
                // Pictures and the shown flag cannot be blended: the value of `a` holds until the
                // time of the next key.
                case AnimProperty::Picture:
                    if (Image* im = target->GetImage()) im->SetPicture(a.picture);
                    break;
                case AnimProperty::Shown: target->SetActive(a.shown); break;
                case AnimProperty::Position: {
                    // Position keys are offsets from where the target stood when this controller
                    // first moved it. An object at (100, 50) halfway between offsets (0, 0) and
                    // (10, 20) lands on (105, 60). The starting place is recorded once and kept
                    // across states; adding to the current position instead would make the object
                    // drift further on each frame.
                    auto [at, fresh] = c.base.try_emplace(target, Vec2{});
                    if (fresh) at->second = target->LocalPosition();
                    target->SetLocalPosition(at->second + Lerp2(a, b, f));
                    break;
                }
                case AnimProperty::Scale: {
                    const Vec2 s = Lerp2(a, b, f);
                    // Scale replaces the current value rather than multiplying it, and z is kept
                    // because keys carry just x and y.
                    target->SetScale({s.x, s.y, target->Scale().z});
                    break;
                }
                case AnimProperty::Angle: target->SetLocalAngle(a.v[0] + (b.v[0] - a.v[0]) * f); break;
                case AnimProperty::Color:
                case AnimProperty::TextColor: {
                    const Rgba col{a.v[0] + (b.v[0] - a.v[0]) * f, a.v[1] + (b.v[1] - a.v[1]) * f,
                                   a.v[2] + (b.v[2] - a.v[2]) * f, a.v[3] + (b.v[3] - a.v[3]) * f};
                    if (track.property == AnimProperty::Color) {
                        if (Image* im = target->GetImage()) im->SetColor(col);
                    } else if (Label* l = target->GetLabel()) {
                        l->SetColor(col);
                    }
                    break;
                }
            }
        }
    }

    // Runs the collected events in order. The object is tested before each one, as the handler of
    // an earlier event may have removed it, and the rest are then dropped.
    static void Fire(Object& o, const std::vector<const AnimEvent*>& due) {
        for (const AnimEvent* e : due) {
            if (!o.Exists()) return;
            if (!e->play.empty()) {
                // Several objects running one clip start its cue once; a cue
                // under a hidden object stays silent, and so does the cue of
                // an object nobody sees.
                Object* cue = o.GetScene()->FindPath(e->play);
                Sound* s = cue != nullptr ? cue->GetSound() : nullptr;
                if (s != nullptr && o.ActiveInHierarchy() && !s->IsPlaying()) s->Play();
                continue;
            }
            Behaviour* on = nullptr;
            const HandlerInfo* h = FindEventHandler(o, e->call, &on);
            // The same rule as in CheckController: events have no label to pass. Behaviours are
            // looked up at the moment of firing, so a handler that is no longer found is simply
            // skipped.
            if (h == nullptr || h->arg == ArgKind::Label) continue;
            h->call(*on, e->intArg, nullptr);
        }
    }

    // Shared ownership keeps alive the machines that controllers point to and the clips and events
    // used while playing.
    std::shared_ptr<const AnimationSet> set_;
    std::unordered_map<const Animator*, Controller> controllers_;
};

}  // namespace

// A null set is replaced by an empty one, because Advance uses the set without testing it. With an
// empty set no machine is found and every object is left alone.
std::unique_ptr<AnimationRunner> MakeAnimationRunner(std::shared_ptr<const AnimationSet> set) {
    if (!set) set = std::make_shared<AnimationSet>();
    return std::make_unique<LayoutAnimationRunner>(std::move(set));
}

}  // namespace duelboard
