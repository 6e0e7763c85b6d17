/*
 * Turns the "animations" section of a layout into an AnimationSet, checking keys, types and ranges
 * on the way and stopping at the first problem. ReadAnimations reads the clips first and notes the
 * index of each name, because the machines read after them replace clip names with those indices.
 * Within a machine, state names become indices the same way, so playing needs no lookup by name
 * for either. Reader carries the file name and the error through all steps: each returns false
 * once something has failed, and its caller passes that up. After a failure the output may already
 * hold clips or machines read before it.
 */
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/json_number.h"
#include "platform/layout.h"

namespace duelboard {

using nlohmann::json;

namespace {

// A clip of more than an hour is a typo in the layout, not an animation.
constexpr float kMaxLength = 3600;

// One Reader serves one section. It holds no animation data, just the name for messages and the
// first error met.
struct Reader {
    std::string file;
    std::string error;

    // Returns false so that a check can fail and leave in one statement. The first message is kept
    // because it comes from the innermost step: for an event time of 2e9, Number's "number out of
    // range" stays, and the later "an event needs its time" is ignored.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = file + ": animations: " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // Refuses keys it does not know, so that a misspelt optional key is reported and not silently
    // passed over. It does not ask for missing keys; callers test for those. Passing it also
    // proves that j is an object, which the lookups by key that follow rely on.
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
        // The range is tested on the double, before narrowing to float. Both limits are themselves
        // refused, and the negated form refuses a NaN too.
        if (!(v > -1e9 && v < 1e9)) return Fail(where, "number out of range");
        *out = static_cast<float>(v);
        return true;
    }

    // The value of one hex digit in either case, or -1 for any other character.
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A colour key: [t, "#rrggbb[aa]"] or [t, r, g, b(, a)] in 8-bit channels.
    bool Color(const json& key, float v[4], const std::string& where) {
        // Starts opaque white, so a colour given without its alpha gets 255 there.
        int ch[4] = {255, 255, 255, 255};
        if (key.size() == 2 && key[1].is_string()) {
            const std::string s = key[1].get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
                return Fail(where, "colour must be #rrggbb or #rrggbbaa");
            // Reads two digits per channel: "#ff8000" gives 255 at i = 1, 128 at i = 3 and 0 at i
            // = 5, and i / 2 turns these into channels 0, 1 and 2. The length test above ensures
            // that the digits come in full pairs.
            for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
                const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
                if (hi < 0 || lo < 0) return Fail(where, "colour must be #rrggbb or #rrggbbaa");
                ch[i / 2] = hi * 16 + lo;
            }
        } else if (key.size() == 4 || key.size() == 5) {
            // Element 0 is the key's time, so the channels start at 1 and are stored one place
            // lower.
            for (std::size_t i = 1; i < key.size(); ++i) {
                if (!WholeNumberIn(key[i], 0, 255, &ch[i - 1])) {
                    return Fail(where, "colour channels are integers 0 to 255");
                }
            }
        } else {
            return Fail(where, "a colour key is [time, \"#rrggbb\"] or [time, r, g, b, a]");
        }
        // Maps 0 to 255 onto 0 to 1, so 128 becomes about 0.502. Poses blend between keys in this
        // range.
        for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(ch[i]) / 255.0f;
        return true;
    }

    // A new property needs an entry here and in the list inside the message, besides its cases in
    // Key and in the runner.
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

    // Fills the time and the one value that the property uses; the other fields keep their
    // defaults. Each property has its own exact element count, so a surplus value is an error and
    // is not ignored.
    bool Key(const json& k, AnimProperty p, float length, const std::map<std::string, PictureSpec>& pictures,
             AnimKey* out, const std::string& where) {
        if (!k.is_array() || k.empty()) return Fail(where, "a key is [time, value...]");
        if (!Number(k[0], &out->time, where)) return false;
        // Both ends are allowed: in a clip of 2 seconds, keys at 0 and at 2 are fine.
        if (out->time < 0 || out->time > length) return Fail(where, "key time lies outside the clip");
        switch (p) {
            case AnimProperty::Picture: {
                if (k.size() != 2 || !k[1].is_string()) return Fail(where, "a picture key is [time, \"picture\"]");
                out->picture = k[1].get<std::string>();
                // Looked up while reading, so a misspelt picture is reported with its place in the
                // layout.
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
            // Gets the whole key with its time, because the number of elements tells the two ways
            // of writing a colour apart.
            case AnimProperty::TextColor: return Color(k, out->v, where);
        }
        return true;
    }

    // `length` must be the clip's final length, since the key times are checked against it.
    bool Track(const json& t, float length, const std::map<std::string, PictureSpec>& pictures, AnimTrack* out,
               const std::string& where) {
        if (!Keys(t, {"target", "property", "keys"}, where)) return false;
        // Without a target the path stays empty, which means the animated object itself.
        if (t.contains("target")) {
            if (!t["target"].is_string()) return Fail(where, "target is a path below the animated object");
            out->target = t["target"].get<std::string>();
            // "." becomes the empty path and "./Face" becomes "Face". One spelling per target
            // matters twice: Clip compares targets as text to find the track to replace, and the
            // runner looks for children by exactly these names.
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
            // Equal times are refused as well. The runner blends over the time between two
            // neighbouring keys, and that has to be more than 0.
            if (!out->keys.empty() && !(k.time > out->keys.back().time)) {
                return Fail(kw, "key times must increase");
            }
            out->keys.push_back(std::move(k));
        }
        return true;
    }

    // Fills either the handler with its optional number or the cue. Whether these exist on the
    // screen is left to CheckController, which has the objects at hand.
    bool Event(const json& e, float length, AnimEvent* out, const std::string& where) {
        if (!Keys(e, {"time", "call", "int", "play"}, where)) return false;
        if (!e.contains("time") || !Number(e["time"], &out->time, where)) return Fail(where, "an event needs its time");
        if (out->time < 0 || out->time > length) return Fail(where, "event time lies outside the clip");
        // The two tests are equal when both keys are present and also when neither is, so exactly
        // one of them passes.
        if (e.contains("call") == e.contains("play"))
            return Fail(where, "an event either calls a handler or plays a cue");
        if (e.contains("call")) {
            if (!e["call"].is_string() || e["call"].get<std::string>().empty()) {
                return Fail(where, "call names a handler of a behaviour on the animated object");
            }
            out->call = e["call"].get<std::string>();
            if (e.contains("int")) {
                const json& v = e["int"];
                // Read into 64 bits and held to the 32-bit range, so the cast below cannot change
                // the value.
                std::int64_t arg = 0;
                if (!WholeNumberIn(v, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}, &arg)) {
                    return Fail(where + ": int", "int is a whole number that fits 32 bits");
                }
                // Noted apart from the number because 0 is a valid argument: CheckController must
                // tell "int": 0 from no int at all.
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

    // Calls itself once to read the base into the same output, with no base of its own.
    // ReadAnimations has by then refused a base that has a base, so it goes no deeper.
    bool Clip(const std::string& name, const json& c, const json* base,
              const std::map<std::string, PictureSpec>& pictures, AnimClip* out) {
        const std::string where = "clips: " + name;
        if (!Keys(c, {"length", "loop", "base", "tracks", "events"}, where)) return false;
        out->name = name;
        // A clip built on another starts as a copy of it; its own tracks
        // replace the base's tracks of the same target and property.
        if (base != nullptr && !Clip(c["base"].get<std::string>(), *base, nullptr, pictures, out)) return false;
        // Reading the base left the base's name here, so the clip's own name is put back.
        out->name = name;
        // Settled before tracks and events, whose times are checked against it. A clip with a base
        // may leave it out and keep the base's length.
        if (c.contains("length")) {
            if (!Number(c["length"], &out->length, where + ": length")) return false;
        } else if (base == nullptr) {
            return Fail(where, "a clip needs its length in seconds");
        }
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
                // If the base moves "Face" and also turns it, a position track for "Face" here
                // replaces the move and keeps the turn. The replacement takes the old track's
                // place in the list. Two tracks in one clip with the same target and property meet
                // here too, and the later one stays.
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
                // Events add to those of the base; unlike tracks, they replace nothing.
                out->events.push_back(std::move(e));
            }
        }
        // The base's tracks were checked against the base's length, and this clip may be shorter:
        // a key at 1.5 from a base of 2 seconds does not fit a length of 1. Looking at the last
        // key is enough because key times increase.
        for (const AnimTrack& t : out->tracks) {
            if (t.keys.back().time > out->length) return Fail(where, "a track of its base runs past its length");
        }
        for (const AnimEvent& e : out->events) {
            if (e.time > out->length) return Fail(where, "an event of its base lies past its length");
        }
        // The runner fires events in list order, so the list must be in order of time. Being
        // stable, the sort keeps events of equal time as they were added, the base's before the
        // clip's own.
        std::stable_sort(out->events.begin(), out->events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        return true;
    }

    // The type of the JSON value decides the kind of switch: true asks for a bool switch, 1 for an
    // int switch. CheckController later holds this against what the animator declares.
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

    bool Machine(const std::string& name, const json& m, const std::map<std::string, int>& clips, AnimMachine* out) {
        const std::string where = "machines: " + name;
        if (!Keys(m, {"start", "states"}, where)) return false;
        out->name = name;
        if (!m.contains("states") || !m["states"].is_object() || m["states"].empty()) {
            return Fail(where, "a machine needs its states {name: {clip, transitions}}");
        }
        // All state names get their index before any state is read, because a transition may lead
        // to a state that comes later in the list.
        std::map<std::string, int> index;
        for (const auto& [state, s] : m["states"].items()) {
            (void)s;
            index[state] = static_cast<int>(out->states.size());
            // The clip index is a placeholder until the second pass fills it in.
            out->states.push_back({state, 0, {}});
        }
        if (!m.contains("start") || !m["start"].is_string() || index.count(m["start"].get<std::string>()) == 0) {
            return Fail(where, "start names one of its states");
        }
        out->start = index.at(m["start"].get<std::string>());
        for (const auto& [state, s] : m["states"].items()) {
            const std::string sw = where + ": " + state;
            // The reference stays good because the list of states no longer grows in this pass.
            AnimState& st = out->states[static_cast<std::size_t>(index.at(state))];
            if (!Keys(s, {"clip", "transitions"}, sw)) return false;
            if (!s.contains("clip") || !s["clip"].is_string()) return Fail(sw, "a state needs its clip");
            auto clip = clips.find(s["clip"].get<std::string>());
            if (clip == clips.end()) return Fail(sw, "unknown clip \"" + s["clip"].get<std::string>() + "\"");
            st.clip = clip->second;
            // A state without transitions is never left; its clip loops on or rests in its last
            // pose.
            if (!s.contains("transitions")) continue;
            if (!s["transitions"].is_array()) return Fail(sw, "transitions is a list");
            // Order is kept, since the runner takes the first transition that holds.
            for (std::size_t i = 0; i < s["transitions"].size(); ++i) {
                const json& t = s["transitions"][i];
                const std::string tw = sw + ": transitions[" + std::to_string(i) + "]";
                if (!Keys(t, {"to", "when", "atEnd"}, tw)) return false;
                AnimTransition tr;
                if (!t.contains("to") || !t["to"].is_string() || index.count(t["to"].get<std::string>()) == 0) {
                    return Fail(tw, "to names one of the machine's states");
                }
                tr.to = index.at(t["to"].get<std::string>());
                // Without "when" the list of conditions stays empty, and the transition holds at
                // once or, with atEnd, as soon as the clip has ended.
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

// Both parts are optional: an empty object succeeds and adds nothing. `error` is written only on
// failure.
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
            // The base is taken from the JSON and not from the clips already read, so a clip may
            // build on one that comes after it.
            const json* base = nullptr;
            if (c.is_object() && c.contains("base")) {
                const std::string where = "clips: " + name;
                if (!c["base"].is_string() || !clips.contains(c["base"].get<std::string>())) {
                    return done(r.Fail(where, "base names another clip"));
                }
                base = &clips[c["base"].get<std::string>()];
                // This also catches a clip that names itself as its base, since it then has a
                // "base" key of its own.
                if (base->is_object() && base->contains("base")) {
                    return done(r.Fail(where, "its base is built on a base of its own; use one level"));
                }
            }
            AnimClip clip;
            if (!r.Clip(name, c, base, pictures, &clip)) return done(false);
            // Taken before the clip is added, so it is the place the clip is about to get.
            clipIndex[name] = static_cast<int>(out->clips.size());
            out->clips.push_back(std::move(clip));
        }
    }
    if (section.contains("machines")) {
        const json& machines = section["machines"];
        if (!machines.is_object()) return done(r.Fail("machines", "expected {name: {start, states}}"));
        for (const auto& [name, m] : machines.items()) {
            AnimMachine machine;
            // Gets the finished clip index, so a state can use any clip of the section.
            if (!r.Machine(name, m, clipIndex, &machine)) return done(false);
            out->machines[name] = std::move(machine);
        }
    }
    return done(true);
}

}  // namespace duelboard
