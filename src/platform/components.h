#pragma once
// The parts a screen object may carry: label, image, button, slider, sound
// cue and animation controller. Setters report a real change to the scene so
// that a window host draws only when something visible changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/services.h"

namespace duelboard {

class Object;
class Behaviour;
struct HandlerInfo;

enum class Align : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
const char* AlignName(Align a);
bool ParseAlign(const std::string& name, Align* out);

// Reports changes of a part to the object that carries it.
class Part {
public:
    explicit Part(Object* owner) : owner_(owner) {}
    Object* Owner() const { return owner_; }

protected:
    void Changed() const;

private:
    friend class Object;
    friend class Scene;
    Object* owner_;
};

// A colour a label takes while its text begins with a given prefix.
struct Tone {
    std::string prefix;
    Rgba color;
    friend bool operator==(const Tone&, const Tone&) = default;
};

class Label : public Part {
public:
    using Part::Part;
    // A label that copies another shows that one's text, whatever its own
    // (a count repeated on the board while its panel is closed).
    const std::string& Text() const { return copyOf_ != nullptr ? copyOf_->text_ : text_; }
    void SetText(const std::string& text);
    void SetCopyOf(const Label* source) { copyOf_ = source; }
    const Rgba& Color() const { return color_; }
    void SetColor(const Rgba& c);
    // The colour it is drawn in: the first tone whose prefix the text
    // begins with, else its own colour.
    const Rgba& ShownColor() const;
    void SetTones(std::vector<Tone> tones) { tones_ = std::move(tones); }
    const std::string& Font() const { return font_; }
    void SetFont(const std::string& font);
    Align Alignment() const { return align_; }
    void SetAlignment(Align a);
    // The largest size the text may take; a host shrinks it to fit its rectangle.
    int MaxSize() const { return maxSize_; }
    void SetMaxSize(int size);

private:
    std::string text_, font_;
    const Label* copyOf_ = nullptr;
    std::vector<Tone> tones_;
    Rgba color_;
    Align align_ = Align::MiddleCenter;
    int maxSize_ = 40;
};

class Image : public Part {
public:
    using Part::Part;
    const std::string& Picture() const { return picture_; }
    void SetPicture(const std::string& picture);
    const Rgba& Color() const { return color_; }
    void SetColor(const Rgba& c);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 o);
    Vec2 Tiling() const { return tiling_; }
    void SetTiling(Vec2 t);
    // A picture file shown whole in its proportions, centred in the
    // rectangle, instead of stretched to fill it.
    bool KeepsAspect() const { return keepAspect_; }
    void SetKeepsAspect(bool on) { keepAspect_ = on; }

private:
    std::string picture_;
    Rgba color_;
    Vec2 offset_{0, 0};
    Vec2 tiling_{1, 1};
    bool keepAspect_ = false;
};

// A handler bound to a control: on the screen's behaviour of a class, or on
// the one that sits on a given object; with no argument, an integer or a label.
struct Binding {
    std::string className;
    const HandlerInfo* handler = nullptr;
    Object* on = nullptr;  // null: the screen's behaviour of className
    std::int32_t intArg = 0;
    Object* labelArg = nullptr;
};

class Button : public Part {
public:
    using Part::Part;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // A control that is at times unavailable (undo with nothing to undo) is
    // drawn faded while disabled; any other disabled button is the current
    // choice of its row.
    bool Dims() const { return dims_; }
    void SetDims(bool on) { dims_ = on; }
    // A finger is down on the control and would press it if lifted now;
    // hosts set it so the control can look pressed. Not a behaviour state.
    bool Held() const { return held_; }
    void SetHeld(bool on);
    std::vector<Binding>& Bindings() { return bindings_; }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    // A cue the control itself sounds on every press (unless it is still
    // sounding), for keys whose handlers play none.
    Object* PressSound() const { return pressSound_; }
    void SetPressSound(Object* cue) { pressSound_ = cue; }

private:
    bool enabled_ = true;
    bool dims_ = false;
    bool held_ = false;
    std::vector<Binding> bindings_;
    Object* pressSound_ = nullptr;
};

class Slider : public Part {
public:
    using Part::Part;
    float Value() const { return value_; }
    // Clamps to 0 ... 1; returns whether the value changed.
    bool SetValue(float v);
    std::vector<Binding>& Bindings() { return bindings_; }
    const std::vector<Binding>& Bindings() const { return bindings_; }

private:
    float value_ = 0;
    std::vector<Binding> bindings_;
};

// Where a cue's sound actually goes; a headless host has none.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Play(const std::string& clip) = 0;
};

class Sound : public Part {
public:
    using Part::Part;
    const std::string& Clip() const { return clip_; }
    float Length() const { return length_; }
    void SetClip(const std::string& clip, float length) {
        clip_ = clip;
        length_ = length;
    }
    // Starts the clip from its beginning; silent on a hidden object.
    void Play();
    bool IsPlaying() const { return remaining_ > 0; }
    int Plays() const { return plays_; }
    void Advance(float seconds);

private:
    std::string clip_;
    float length_ = 0;
    float remaining_ = 0;
    int plays_ = 0;
};

// An animation state machine's named switches; the clips that play on them
// live in the platform's animation runner.
class Animator : public Part {
public:
    using Part::Part;
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool v);
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    bool HasBool(const std::string& name) const { return bools_.count(name) != 0; }
    bool HasInteger(const std::string& name) const { return ints_.count(name) != 0; }
    const std::map<std::string, bool>& Bools() const { return bools_; }
    const std::map<std::string, int>& Integers() const { return ints_; }
    // The state machine the runner plays here; empty for switches alone.
    // Kept on the part so that a copy of a template animates like it.
    const std::string& Machine() const { return machine_; }
    void SetMachine(const std::string& machine) { machine_ = machine; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::string machine_;
};

}  // namespace duelboard
