#pragma once
// The layout as read from its file, before it becomes a screen. Private to
// the layout loader and builder.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/layout.h"
#include "platform/object.h"
#include "platform/screen_shape.h"

namespace duelboard {

struct LabelSpec {
    std::string text, font;
    std::string copy;  // path of a label whose text this one shows
    std::vector<Tone> tones;
    Rgba color;
    int size = 40;
    Align align = Align::MiddleCenter;
    friend bool operator==(const LabelSpec&, const LabelSpec&) = default;
};

struct ImageSpec {
    std::string picture;
    Rgba color;
    Vec2 offset{0, 0}, tiling{1, 1};
    bool keepAspect = false;  // "fit": "whole"
    friend bool operator==(const ImageSpec&, const ImageSpec&) = default;
};

struct ButtonSpec {
    std::vector<std::string> on;
    bool enabled = true;
    bool dims = false;  // drawn faded while disabled, instead of as the current choice
    std::string sound;  // path of a sound cue played on every press
    friend bool operator==(const ButtonSpec&, const ButtonSpec&) = default;
};

struct SliderSpec {
    std::vector<std::string> on;
    float value = 0;
    friend bool operator==(const SliderSpec&, const SliderSpec&) = default;
};

struct SoundSpec {
    std::string clip;
    friend bool operator==(const SoundSpec&, const SoundSpec&) = default;
};

struct AnimatorSpec {
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    std::string machine;  // the state machine it runs, from "animations"
    friend bool operator==(const AnimatorSpec&, const AnimatorSpec&) = default;
};

// "when": the object shows only while another one's state holds.
struct WhenSpec {
    Object::ShownWhen::Kind kind = Object::ShownWhen::Kind::Always;
    std::vector<std::string> paths;  // several only for "filled"
    std::string text;
    friend bool operator==(const WhenSpec&, const WhenSpec&) = default;
};

struct ScrollbarSpec {
    std::string view;
    Rgba thumb;
    friend bool operator==(const ScrollbarSpec&, const ScrollbarSpec&) = default;
};

struct BehaviourSpec {
    std::string cls;
    nlohmann::json fields = nlohmann::json::object();
    friend bool operator==(const BehaviourSpec&, const BehaviourSpec&) = default;
};

struct NodeSpec {
    std::string path, name, parent;
    bool templ = false;
    bool shown = true;
    std::string tag;
    float reading = 0;
    std::string title;
    RectSpec rect;
    float angle = 0;
    Vec3 scale;
    float stack = 0;
    bool scroll = false;
    std::optional<WhenSpec> when;
    std::optional<ScrollbarSpec> scrollbar;
    std::optional<LabelSpec> label;
    std::optional<ImageSpec> image;
    std::optional<ButtonSpec> button;
    std::optional<SliderSpec> slider;
    std::optional<SoundSpec> sound;
    std::optional<AnimatorSpec> animator;
    std::vector<BehaviourSpec> behaviours;
    // Its own placement in some of the layout's shapes, by shape name.
    std::vector<std::pair<std::string, ShapePlacement>> shapes;
    friend bool operator==(const NodeSpec&, const NodeSpec&) = default;
};

// The layout's animations, shared with the screens built from it; two are
// the same when what they hold is.
struct AnimationsOf {
    std::shared_ptr<const AnimationSet> set = std::make_shared<AnimationSet>();
    friend bool operator==(const AnimationsOf& a, const AnimationsOf& b) { return *a.set == *b.set; }
};

struct Layout::Impl {
    std::string path, name;
    Vec2 size{0, 0};
    std::vector<ScreenShape> shapes;  // by the aspect they begin at
    std::map<std::string, FontSpec> fonts;
    std::map<std::string, PictureSpec> pictures;
    std::map<std::string, ClipSpec> clips;
    AnimationsOf animations;
    std::vector<NodeSpec> nodes;  // screen objects first, then templates, each in file order
    friend bool operator==(const Impl&, const Impl&) = default;
};

std::unique_ptr<Scene> BuildScene(const Layout::Impl& layout, const Services& services, const ClassRegistry& classes,
                                  std::string* error);

}  // namespace duelboard
