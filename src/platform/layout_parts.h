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
};

struct ImageSpec {
    std::string picture;
    Rgba color;
    Vec2 offset{0, 0}, tiling{1, 1};
    bool keepAspect = false;  // "fit": "whole"
};

struct ButtonSpec {
    std::vector<std::string> on;
    bool enabled = true;
    bool dims = false;  // drawn faded while disabled, instead of as the current choice
    std::string sound;  // path of a sound cue played on every press
};

struct SliderSpec {
    std::vector<std::string> on;
    float value = 0;
};

struct SoundSpec {
    std::string clip;
};

struct AnimatorSpec {
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    std::string machine;  // the state machine it runs, from "animations"
};

// "when": the object shows only while another one's state holds.
struct WhenSpec {
    Object::ShownWhen::Kind kind = Object::ShownWhen::Kind::Always;
    std::vector<std::string> paths;  // several only for "filled"
    std::string text;
};

struct ScrollbarSpec {
    std::string view;
    Rgba thumb;
};

struct BehaviourSpec {
    std::string cls;
    nlohmann::json fields = nlohmann::json::object();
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
};

struct Layout::Impl {
    std::string path, name;
    Vec2 size{0, 0};
    std::vector<ScreenShape> shapes;  // by the aspect they begin at
    std::map<std::string, FontSpec> fonts;
    std::map<std::string, PictureSpec> pictures;
    std::map<std::string, ClipSpec> clips;
    std::shared_ptr<const AnimationSet> animations = std::make_shared<AnimationSet>();
    std::vector<NodeSpec> nodes;  // screen objects first, then templates, each in file order
};

std::unique_ptr<Scene> BuildScene(const Layout::Impl& layout, const Services& services, const ClassRegistry& classes,
                                  std::string* error);

}  // namespace duelboard
