#pragma once
// A screen object: a named node of the screen tree with its placement, its
// shown flag, a tag, the parts it carries and the behaviours that sit on it.
//
// Placement follows anchored rectangles: the object's rectangle is spanned
// between two anchors (fractions of the parent's rectangle) moved by two
// corner offsets; its reference point (the pivot) is the origin of its own
// frame, which is rotated and scaled relative to the parent's frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/components.h"
#include "platform/geometry.h"

namespace duelboard {

class Behaviour;
class Scene;

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{0, 0}, offsetMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    friend bool operator==(const RectSpec&, const RectSpec&) = default;
};

class Object {
public:
    Object(Scene* scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    Scene* GetScene() const { return scene_; }
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // "A/B/C" from the outermost object below the root.
    std::string Path() const;

    // Shown flag of the object itself, and whether it and every enclosing
    // object are shown.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    // A look that follows another object's state, for marks of a selected
    // switch and hints of an empty panel: the object shows only while the
    // condition holds, on top of its own shown flag. No behaviour sets it.
    struct ShownWhen {
        enum class Kind : std::uint8_t { Always, Shown, Hidden, Filled, Reads, Empty };
        Kind kind = Kind::Always;
        // What it follows; Filled holds while any of them has text. They
        // carry no condition of their own.
        std::vector<const Object*> sources;
        std::string text;  // for Reads
    };
    void SetShownWhen(ShownWhen when) { when_ = std::move(when); }
    const ShownWhen& When() const { return when_; }
    // Its own flag and its condition, enclosing objects aside.
    bool ShownHere() const { return active_ && WhenHolds(); }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Where a screen reader takes the object among the others it is read
    // with: lower first, equal ranks by their place on the screen. It holds
    // for everything inside it too. No behaviour sets it.
    float ReadingRank() const { return reading_; }
    void SetReadingRank(float rank) { reading_ = rank; }
    // The path below this object of the label that titles it as a group for
    // a screen reader, where it is not a child called "Title"; empty for none.
    const std::string& TitlePath() const { return titlePath_; }
    void SetTitlePath(std::string path) { titlePath_ = std::move(path); }

    // False once the object has been removed. Removed objects stay allocated
    // until the screen is torn down, so references to them stay safe.
    bool Exists() const { return exists_; }
    bool IsTemplate() const { return template_; }

    // Placement, in layout units of the parent's frame.
    const RectSpec& Rect() const { return rect_; }
    void SetRect(const RectSpec& r);
    Vec2 CornerOffset() const { return rect_.offsetMax; }
    void SetCornerOffset(Vec2 upperRight);
    Vec2 RectSize() const;       // width and height in its own frame
    Vec2 LocalPosition() const;  // the pivot in the parent's frame
    void SetLocalPosition(Vec2 p);
    float LocalAngle() const { return angle_; }
    void SetLocalAngle(float degrees);
    Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 s);
    // A list: the children are placed one below the other, each `rowHeight`
    // further down than the one before it (0: children placed freely).
    void SetStack(float rowHeight);
    float Stack() const { return stack_; }
    // The place in the list of the first child: a list that holds only the
    // rows in sight (RecycledList) starts its children further down.
    void SetStackStart(std::size_t place);
    std::size_t StackStart() const { return stackStart_; }

    // A scroll view: its children move up and down inside its rectangle,
    // which clips them. Content shorter than the view sits at its top;
    // taller content shows its lower end (the newest rows of a list) until
    // scrolled back, and comes back to it whenever the content changes.
    bool Scrolls() const { return scrolls_; }
    void SetScrolls(bool on);
    // Scrolls back toward the upper end by `units` (negative: toward the
    // lower end); the view keeps within its content.
    void ScrollBy(float units);
    // How far the children are moved up, in layout units.
    float ScrollOffset() const;
    // The part of the content a scroll view shows, as fractions of the
    // content's height from its upper end; false while it all fits.
    bool ShownSpan(float* from, float* to) const;
    // A scroll bar: the view whose place this object's thumb shows.
    const Object* ScrollbarOf() const { return scrollbarOf_; }
    const Rgba& ThumbColor() const { return thumbColor_; }
    void SetScrollbarOf(const Object* view, const Rgba& thumb) {
        scrollbarOf_ = view;
        thumbColor_ = thumb;
    }
    // The nearest enclosing scroll view, if any.
    Object* ScrollView() const;

    // Its own frame in the parent's: placed at its pivot, turned, scaled.
    Affine LocalTransform() const;
    // Screen pixels, y upward.
    Affine WorldTransform() const;
    Vec2 Position() const;
    void SetPosition(Vec2 screen);
    float Angle() const;  // 0 up to but not including 360
    void SetAngle(float degrees);
    // Moves by a screen-pixel step along the object's own (turned) axes.
    void Translate(Vec2 step);
    void Rotate(float degrees) { SetLocalAngle(angle_ + degrees); }

    // Parts; null when the object does not carry one.
    Label* GetLabel() const { return label_.get(); }
    Image* GetImage() const { return image_.get(); }
    Button* GetButton() const { return button_.get(); }
    Slider* GetSlider() const { return slider_.get(); }
    Sound* GetSound() const { return sound_.get(); }
    Animator* GetAnimator() const { return animator_.get(); }
    Label& AddLabel();
    Image& AddImage();
    Button& AddButton();
    Slider& AddSlider();
    Sound& AddSound();
    Animator& AddAnimator();

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
    Behaviour* FindBehaviour(std::string_view className) const;

    // The label on this object, or else on the first descendant carrying one
    // (a button's caption usually sits on a child).
    Label* OwnOrChildLabel() const;

private:
    friend class Scene;
    void MarkChanged() const;
    bool WhenHolds() const;
    Vec2 UnscrolledLocalPosition() const;
    float ComputeScrollOffset() const;
    // The children's extent in this object's frame, before scrolling.
    void ContentBounds(float* low, float* high) const;

    Scene* scene_;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::size_t index_ = 0;  // its place among the parent's children
    bool active_ = true;
    bool exists_ = true;
    bool template_ = false;
    std::string tag_;
    float reading_ = 0;
    std::string titlePath_;
    RectSpec rect_;
    float angle_ = 0;
    Vec3 scale_;
    float stack_ = 0;
    std::size_t stackStart_ = 0;
    bool scrolls_ = false;
    float scrollBack_ = 0;
    ShownWhen when_;
    const Object* scrollbarOf_ = nullptr;
    Rgba thumbColor_;
    // ScrollOffset as last worked out, and the scene's placement stamp then
    // (0: none kept); every row of a list asks for it.
    mutable float scrollOffset_ = 0;
    mutable std::uint64_t scrollStamp_ = 0;
    std::unique_ptr<Label> label_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Slider> slider_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<Animator> animator_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;

    friend class Part;
    friend class RecycledList;
};

}  // namespace duelboard
