#pragma once
// Animation controllers as the layout describes them: clips that change an
// object and its children over time and call handlers at set points, and
// state machines that pick the clip from the controller's named switches.
//
// The layout's "animations" section is read once with the layout; every
// screen built from it gets a runner that plays the machines in its frame
// ticks, so the window program and the driver animate alike.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene.h"

namespace duelboard {

struct PictureSpec;

enum class AnimProperty : std::uint8_t {
    Picture,    // the image's picture, switched at each key
    Position,   // offset from where the object stood, linear
    Scale,      // x and y, linear
    Angle,      // degrees, linear
    Color,      // the image's tint, linear per channel
    TextColor,  // the label's colour, linear per channel
    Shown,      // shown or hidden, switched at each key
};

struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};  // numbers of the key (x y, angle, r g b a)
    std::string picture;
    bool shown = true;
    friend bool operator==(const AnimKey&, const AnimKey&) = default;
};

struct AnimTrack {
    std::string target;  // empty: the animated object; else a path of children below it
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // strictly increasing times
    friend bool operator==(const AnimTrack&, const AnimTrack&) = default;
};

struct AnimEvent {
    float time = 0;
    std::string call;  // a handler of a behaviour on the animated object
    bool hasInt = false;
    std::int32_t intArg = 0;
    std::string play;  // or: the screen path of a sound cue to start
    friend bool operator==(const AnimEvent&, const AnimEvent&) = default;
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // by time; equal times keep the layout's order
    friend bool operator==(const AnimClip&, const AnimClip&) = default;
};

struct AnimCondition {
    std::string name;
    bool isInt = false;
    bool wantBool = false;
    std::int32_t wantInt = 0;
    friend bool operator==(const AnimCondition&, const AnimCondition&) = default;
};

struct AnimTransition {
    int to = 0;  // index into the machine's states
    std::vector<AnimCondition> when;
    bool atEnd = false;  // only once the clip has played to its end (or one full cycle)
    friend bool operator==(const AnimTransition&, const AnimTransition&) = default;
};

struct AnimState {
    std::string name;
    int clip = 0;                             // index into AnimationSet::clips
    std::vector<AnimTransition> transitions;  // the first whose conditions hold is taken
    friend bool operator==(const AnimState&, const AnimState&) = default;
};

struct AnimMachine {
    std::string name;
    int start = 0;
    std::vector<AnimState> states;
    friend bool operator==(const AnimMachine&, const AnimMachine&) = default;
};

struct AnimationSet {
    std::vector<AnimClip> clips;
    std::map<std::string, AnimMachine> machines;

    const AnimMachine* FindMachine(const std::string& name) const;
    friend bool operator==(const AnimationSet&, const AnimationSet&) = default;
};

// Reads and checks the "animations" section. `file` only names it in the
// error, which reads "FILE: animations: WHERE: PROBLEM".
bool ReadAnimations(const nlohmann::json& section, const std::string& file,
                    const std::map<std::string, PictureSpec>& pictures, AnimationSet* out, std::string* error);

// Checks that `object` can run `machine`: every switch a transition reads
// is declared on its controller with the right kind, every track's target
// lies below it and carries what the track changes, every handler an event
// calls is on one of its behaviours, every cue an event starts is on the
// screen. Empty when all is well, else the problem.
std::string CheckController(const AnimationSet& set, const std::string& machine, const Object& object,
                            const Scene& scene);

// The runner every built screen gets; it plays the machine of each
// controller that names one, hidden objects included, in screen order.
std::unique_ptr<AnimationRunner> MakeAnimationRunner(std::shared_ptr<const AnimationSet> set);

}  // namespace duelboard
