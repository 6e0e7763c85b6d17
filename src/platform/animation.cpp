/*
 * Plays the layout's state machines on the objects of a screen, and checks beforehand that an
 * object can run the machine it names. Each frame, Advance gives every listed object one Step,
 * which follows transitions, moves the clip on, writes the pose, fires the events passed and
 * follows transitions again. What a running machine remembers lives in one Controller per
 * animator, while the clips and machines are shared and not changed here. CheckController finds
 * children and handlers with the same helpers as the runner, so both agree on what a name means;
 * at run time a name that leads nowhere is skipped.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "platform/behaviour.h"

namespace duelboard {

namespace {

// Bounds that keep a pathological frame from freezing the app: a ring of
// transitions whose conditions all hold, and a frame spanning millions of
// cycles of a short looping clip.
constexpr int kMaxTransitionsPerStep = 8;
constexpr int kMaxCyclesPerFrame = 1000;

}  // namespace

// The pointer leads into the map, so it holds as long as the set lives unchanged. An unknown name
// gives null.
const AnimMachine* AnimationSet::FindMachine(const std::string& name) const {
    auto it = machines.find(name);
    return it == machines.end() ? nullptr : &it->second;
}

namespace {

// The object at a path of children names below `from` ("" is `from` itself).
template <class O> O* ChildPath(O& from, const std::string& path) {
    // Takes one name per round: "Face/Shine" looks for "Face", moves pos to 5, then looks for
    // "Shine" below it. Among siblings of the same name the first wins, and a name not found ends
    // the walk with null.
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
    // With the same handler on two behaviours, the earlier one in the object's list gets the
    // event. `on` is written only when a handler is found.
    for (const auto& b : o.Behaviours()) {
        if (const HandlerInfo* h = b->Class().FindHandler(name)) {
            *on = b.get();
            return h;
        }
    }
    return nullptr;
}

// The words for CheckController's messages; they match the property names the layout uses, so a
// message can be searched for there.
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

// Stops at the first problem and returns its text. The object needs an animator as soon as the
// machine has a condition to look up.
std::string CheckController(const AnimationSet& set, const std::string& machineName, const Object& object,
                            const Scene& scene) {
    const AnimMachine* machine = set.FindMachine(machineName);
    if (machine == nullptr) return "unknown machine \"" + machineName + "\"";
    const Animator* animator = object.GetAnimator();
    std::set<int> clipsSeen;
    for (const AnimState& st : machine->states) {
        for (const AnimTransition& t : st.transitions) {
            for (const AnimCondition& c : t.when) {
                // The kind counts as well as the name: a condition that wants a whole number is
                // not met by a bool switch of that name.
                const bool declared = c.isInt ? animator->HasInteger(c.name) : animator->HasBool(c.name);
                if (!declared) {
                    return "state \"" + st.name + "\" reads the " + (c.isInt ? "int" : "bool") + " switch \"" + c.name +
                           "\", which the animator does not declare in its \"" + (c.isInt ? "ints" : "bools") + "\"";
                }
            }
        }
        // States may share a clip, which needs checking once. This stands after the transitions
        // loop because transitions belong to the state and must be checked for each one.
        if (!clipsSeen.insert(st.clip).second) continue;
        const AnimClip& clip = set.clips[static_cast<std::size_t>(st.clip)];
        const std::string cw = "clip \"" + clip.name + "\": ";
        for (const AnimTrack& t : clip.tracks) {
            const Object* target = ChildPath(object, t.target);
            if (target == nullptr) return cw + "no object \"" + t.target + "\" below it";
            // The remaining properties act on the object itself, so they need neither an image nor
            // a label.
            const bool needsImage = t.property == AnimProperty::Picture || t.property == AnimProperty::Color;
            if (needsImage && target->GetImage() == nullptr) {
                return cw + "its " + PropertyName(t.property) + " track needs an image on \"" + target->Name() + "\"";
            }
            if (t.property == AnimProperty::TextColor && target->GetLabel() == nullptr) {
                return cw + "its textcolor track needs a label on \"" + target->Name() + "\"";
            }
        }
        for (const AnimEvent& e : clip.events) {
            // An event has either a cue or a handler. A cue is looked up from the screen's root,
            // not below the animated object.
            if (!e.play.empty()) {
                const Object* cue = scene.FindPath(e.play);
                if (cue == nullptr || cue->GetSound() == nullptr) {
                    return cw + "plays \"" + e.play + "\", which is no sound cue on the screen";
                }
                continue;
            }
            Behaviour* on = nullptr;
            const HandlerInfo* h = FindEventHandler(object, e.call, &on);
            if (h == nullptr) return cw + "calls \"" + e.call + "\", which no behaviour on this object has";
            if (h->arg == ArgKind::Label) return cw + "\"" + e.call + "\" takes a label, which an event cannot pass";
            // Fire passes intArg whatever the event says, so without this check a forgotten number
            // would reach the handler as 0.
            if (h->arg == ArgKind::Int && !e.hasInt)
                return cw + "\"" + e.call + "\" takes a whole number: give \"int\"";
            if (h->arg == ArgKind::None && e.hasInt) return cw + "\"" + e.call + "\" takes no argument";
        }
    }
    return {};
}

namespace {

// Keeps its own share of the animation set, because controllers hold bare pointers to machines
// inside it.
class LayoutAnimationRunner : public AnimationRunner {
public:
    explicit LayoutAnimationRunner(std::shared_ptr<const AnimationSet> set) : set_(std::move(set)) {}

    void Advance(Scene& scene, float seconds) override {
        // Written as a negation so that a NaN, which fails each comparison, becomes 0 just like a
        // negative time.
        if (!(seconds >= 0)) seconds = 0;
        // The list is taken anew only when an animated object came or went;
        // rows added to a list leave it be, and an idle frame walks no tree.
        if (!listed_ || animatedVersion_ != scene.AnimatedVersion()) List(scene);
        // Handlers called by events may add or remove objects: the list
        // stays as it is during the frame, and removed objects are skipped.
        for (const Entry& e : animated_) {
            Object& o = *e.object;
            if (!o.Exists()) continue;
            const AnimMachine* machine = set_->FindMachine(o.GetAnimator()->Machine());
            if (machine == nullptr) continue;
            e.controller->machine = machine;
            Step(*e.controller, o, seconds);
        }
    }

    // Position keys are offsets from the stored base, so the base has to move with the object: a
    // base of 10 shifted by 5 becomes 15. Otherwise the next pose would pull the object back to
    // its old place. Each controller is searched, since an object may be moved by its own machine
    // and by one above it.
    void Shifted(const Object& object, Vec2 offsetShift) override {
        for (auto& [animator, controller] : controllers_) {
            (void)animator;
            auto at = controller.base.find(&object);
            if (at != controller.base.end()) at->second = at->second + offsetShift;
        }
    }

private:
    struct Controller;
    // Points at a value inside controllers_. An unordered_map keeps its elements in place when it
    // grows, so the pointer holds until List erases that controller, and List empties these
    // entries first.
    struct Entry {
        Object* object;
        Controller* controller;
    };

    void List(Scene& scene) {
        animated_.clear();
        // Forgets the controllers of removed objects. The key is asked for its owner, so this
        // needs animators that can still be read after their object was removed.
        for (auto it = controllers_.begin(); it != controllers_.end();) {
            it = it->first->Owner()->Exists() ? std::next(it) : controllers_.erase(it);
        }
        // The lookup creates a controller for a new animator and finds the running one for a known
        // animator, so listing anew does not restart a clip.
        scene.ForEachObject([&](Object* o) {
            const Animator* a = o->GetAnimator();
            if (a != nullptr && !a->Machine().empty()) animated_.push_back({o, &controllers_[a]});
        });
        animatedVersion_ = scene.AnimatedVersion();
        listed_ = true;
    }

    std::vector<Entry> animated_;
    std::uint64_t animatedVersion_ = 0;
    bool listed_ = false;

    struct Controller {
        const AnimMachine* machine = nullptr;
        // Index into the machine's states; -1 until the first Step enters the start state.
        int state = -1;
        double pos = 0;        // within the clip: [0, length] once, or [0, length) when looping
        bool ended = false;    // played to its end, or through one full cycle
        bool settled = false;  // a finished clip has written its last pose and writes no more
        // Where moved objects stood: their rectangle's lower corner offset,
        // which a change of screen shape moves along with them.
        std::unordered_map<const Object*, Vec2> base;
    };

    // Needs a machine and an entered state. The indices are used unchecked because the reader made
    // them from names it had found.
    const AnimClip& ClipOf(const Controller& c) const {
        const AnimState& s = c.machine->states[static_cast<std::size_t>(c.state)];
        return set_->clips[static_cast<std::size_t>(s.clip)];
    }

    void Step(Controller& c, Object& o, float seconds) {
        if (c.state < 0) Enter(c, o, c.machine->start);
        // Switches changed since the last frame are followed before time moves on, so this frame's
        // seconds go to the newly chosen clip and not to the one being left.
        Follow(c, o);
        Play(c, o, seconds);
        // Events of this frame may have flipped switches; the next clip
        // starts in the same frame, so a result never shows one frame late.
        Follow(c, o);
    }

    // All conditions must hold together. A transition with no conditions and no atEnd holds at
    // once, so its state is left in the step that enters it, up to the limit on transitions.
    bool Holds(const AnimTransition& t, const Controller& c, const Animator& a) const {
        if (t.atEnd && !c.ended) return false;
        for (const AnimCondition& cond : t.when) {
            if (cond.isInt ? a.GetInteger(cond.name) != cond.wantInt : a.GetBool(cond.name) != cond.wantBool) {
                return false;
            }
        }
        return true;
    }

    // Takes the first transition that holds, then looks again from the new state, so a chain of
    // states can pass in one call. Enter clears `ended`, so an atEnd transition of the new state
    // has to wait for its clip to play. Existence is tested each round because an event fired by
    // Enter may remove the object.
    void Follow(Controller& c, Object& o) {
        for (int n = 0; n < kMaxTransitionsPerStep && o.Exists(); ++n) {
            const AnimState& s = c.machine->states[static_cast<std::size_t>(c.state)];
            const AnimTransition* taken = nullptr;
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

    // Entering the state already running restarts its clip. The fields are reset before any
    // handler runs, and the first pose is written before the events, so handlers see the object as
    // the new clip starts.
    void Enter(Controller& c, Object& o, int state) {
        c.state = state;
        c.pos = 0;
        c.ended = false;
        c.settled = false;
        const AnimClip& clip = ClipOf(c);
        Pose(c, o, clip, 0);
        std::vector<const AnimEvent*> due;
        for (const AnimEvent& e : clip.events) {
            // Events at time 0 belong to the entry. Play leaves out events at its starting
            // position, so they do not fire a second time.
            if (e.time <= 0) due.push_back(&e);
        }
        Fire(o, due);
    }

    // Moves the clip on by `seconds`; every event whose time the clip passes
    // fires once per pass, in order, also when one frame spans several.
    void Play(Controller& c, Object& o, float seconds) {
        if (c.settled || !o.Exists()) return;
        const AnimClip& clip = ClipOf(c);
        const double length = clip.length;
        std::vector<const AnimEvent*> due;
        // Gathers events after `from` and up to and including `to`. Going from 0.5 to 0.75, an
        // event at 0.75 fires now, and the next frame, which starts at 0.75, leaves it out.
        // withStart also takes in events at `from` itself.
        auto collect = [&](double from, double to, bool withStart) {
            for (const AnimEvent& e : clip.events) {
                if ((e.time > from || (withStart && e.time <= from)) && e.time <= to) due.push_back(&e);
            }
        };
        double remaining = seconds;
        if (!clip.loop) {
            // Time beyond the end of a clip that plays once is dropped; the next state's clip
            // starts at 0.
            const double to = std::min(c.pos + remaining, length);
            collect(c.pos, to, false);
            c.pos = to;
            if (c.pos >= length) c.ended = true;
        } else {
            // With length 1, position 0.75 and a frame of 1.5 seconds, the first round plays to
            // the end and leaves 1.25, the second plays a full cycle and leaves 0.25, and the
            // third stops at 0.25. An event at time 1 fires twice, and so does one at time 0. The
            // length must be above 0, which the reader sees to.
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
                if (cycles + 1 >= kMaxCyclesPerFrame) {
                    // The time still left is folded into one cycle without firing its events: 7.25
                    // seconds left of a 0.5 second clip gives position 0.25.
                    c.pos = std::fmod(remaining, length);
                    break;
                }
                // The next round leaves out events at its start, so those at time 0 are gathered
                // here for the new cycle.
                collect(0, 0, true);
            }
        }
        Pose(c, o, clip, static_cast<float>(c.pos));
        // Set after the last pose is written. From the next frame on the clip leaves the object
        // alone, so a change made by other code stays.
        if (!clip.loop && c.ended) c.settled = true;
        // Comes last because a handler may change switches or remove the object; nothing of the
        // controller is used after it.
        Fire(o, due);
    }

    static Vec2 Lerp2(const AnimKey& a, const AnimKey& b, float f) {
        return {a.v[0] + (b.v[0] - a.v[0]) * f, a.v[1] + (b.v[1] - a.v[1]) * f};
    }

    void Pose(Controller& c, Object& o, const AnimClip& clip, float t) {
        for (const AnimTrack& track : clip.tracks) {
            // Before its first key a track leaves the property as it is.
            if (t < track.keys.front().time) continue;
            Object* target = ChildPath(o, track.target);
            if (target == nullptr) continue;
            // Finds the last key at or before t. With keys at 0, 1 and 2 and t at 1.5 it stops at
            // the key at 1; the next key is at 2, so f is 0.5. Past the last key b is a itself and
            // f is 0, which holds the last value and avoids dividing by zero.
            std::size_t i = 0;
            while (i + 1 < track.keys.size() && track.keys[i + 1].time <= t) ++i;
            const AnimKey& a = track.keys[i];
            const AnimKey& b = i + 1 < track.keys.size() ? track.keys[i + 1] : a;
            const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.0f;
            switch (track.property) {
                case AnimProperty::Picture:
                    if (Image* im = target->GetImage()) im->SetPicture(a.picture);
                    break;
                case AnimProperty::Shown: target->SetActive(a.shown); break;
                case AnimProperty::Position: {
                    // The base is taken the first time this controller moves the target and kept
                    // across states. Taking it anew for each clip would start from wherever the
                    // last clip left the object, and it would drift.
                    auto [at, fresh] = c.base.try_emplace(target, Vec2{});
                    if (fresh) at->second = target->Rect().offsetMin;
                    // Works out the move still missing: with a base of 100, a key offset of 20 and
                    // the corner now at 110, the object moves by 10. A pose repeated at the same
                    // time therefore adds nothing.
                    const Vec2 step = at->second + Lerp2(a, b, f) - target->Rect().offsetMin;
                    target->SetLocalPosition(target->LocalPosition() + step);
                    break;
                }
                case AnimProperty::Scale: {
                    const Vec2 s = Lerp2(a, b, f);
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

    static void Fire(Object& o, const std::vector<const AnimEvent*>& due) {
        for (const AnimEvent* e : due) {
            // An earlier handler in this list may have removed the object; the remaining events
            // are then dropped.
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
            // An event has no label to hand over, so a handler that wants one is passed by and not
            // called with null.
            if (h == nullptr || h->arg == ArgKind::Label) continue;
            h->call(*on, e->intArg, nullptr);
        }
    }

    std::shared_ptr<const AnimationSet> set_;
    // Kept apart from the list, so that progress within a clip outlives a new listing.
    std::unordered_map<const Animator*, Controller> controllers_;
};

}  // namespace

// Without a set the runner gets an empty one, finds no machine for any object and leaves them all
// as they are.
std::unique_ptr<AnimationRunner> MakeAnimationRunner(std::shared_ptr<const AnimationSet> set) {
    if (!set) set = std::make_shared<AnimationSet>();
    return std::make_unique<LayoutAnimationRunner>(std::move(set));
}

}  // namespace duelboard
