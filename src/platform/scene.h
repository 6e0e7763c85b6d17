#pragma once
// The live screen: the object tree, the templates kept apart from it, the
// behaviours in layout order, and the host calls that drive them (start-up
// call, frame tick, delayed removals, copies of templates).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/recycled_list.h"
#include "platform/screen_shape.h"

namespace duelboard {

class PrefStore;
class Screen;
class Random;
class AdsSdk;
class GalleryPicker;
class PictureLoader;
class FileSaver;
class Announcer;

// What a screen needs of its host.
struct Services {
    PrefStore* store = nullptr;
    Screen* screen = nullptr;
    Random* random = nullptr;
    AudioSink* audio = nullptr;  // may be null: cues then only keep time
    AdsSdk* ads = nullptr;       // may be null: no ad is then asked for
    GalleryPicker* gallery = nullptr;
    PictureLoader* pictures = nullptr;
    FileSaver* saver = nullptr;
    Haptics* haptics = nullptr;          // may be null: nothing buzzes
    const bool* keyboardUsed = nullptr;  // may be null: no key was pressed
    Announcer* announcer = nullptr;      // may be null: nothing is said
};

// Advances the animation controllers of a screen each frame (clips, states
// and their events come from the layout).
class AnimationRunner {
public:
    virtual ~AnimationRunner() = default;
    virtual void Advance(Scene& scene, float seconds) = 0;
    // A change of screen shape moved the object's rectangle by this much;
    // where a clip moves it from moves too.
    virtual void Shifted(const Object& object, Vec2 offsetShift) {
        (void)object;
        (void)offsetShift;
    }
};

class Scene {
public:
    Scene(std::string name, Services services, Vec2 layoutSize);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const Services& GetServices() const { return services_; }
    Vec2 LayoutSize() const { return layoutSize_; }
    // Layout units to screen pixels: the shape's least area fits the screen.
    float PixelsPerUnit() const;
    // The root's rectangle in layout units: the whole screen, so its aspect
    // is the screen's.
    Vec2 RootSize() const;
    // The screen's frame in pixels: the root's centre at the screen's
    // centre, scaled to fit.
    Affine RootTransform() const;

    // Screen shapes (screen_shape.h). The objects that carry a placement of
    // their own for some shape are listed with their placement in each
    // (none: the one they were built with).
    void SetShapes(std::vector<ScreenShape> shapes) { shapes_ = std::move(shapes); }
    const std::vector<ScreenShape>& Shapes() const { return shapes_; }
    void AddShaped(Object* object, std::vector<std::optional<ShapePlacement>> perShape);
    // Picks the shape for the screen's size and, when it changed, places
    // the shaped objects anew: each takes the new shape's rectangle, angle
    // and scale, keeping whatever the behaviours or the clips changed on top
    // of the old one, so no state is lost. Cheap when the size is the same;
    // true when the size changed.
    bool FitScreen();
    // The name of the shape in use; empty without shapes.
    std::string ShapeName() const;

    Object* Root() const { return root_; }
    Object* TemplateRoot() const { return templates_; }

    // Building.
    Object* CreateObject(std::string name, Object* parent);
    Behaviour* AddBehaviour(Object* on, const ClassInfo& cls);
    void SetAnimationRunner(std::unique_ptr<AnimationRunner> runner) { animation_ = std::move(runner); }

    // Copies a template (or any object) as the last child of `parent`,
    // keeping the copy's own local placement. References between objects
    // inside the copy point into the copy. The copy's behaviours get their
    // start-up call before the next frame.
    Object* Instantiate(const Object& original, Object* parent);
    // Makes `list` (a stack inside a scroll view) a list of `row` copies
    // bound to items by `fill`, holding the rows in sight only; the same
    // list again for an object that already is one, with the new fill.
    RecycledList& Recycle(Object* list, const Object& row, RecycledList::Fill fill);
    // The recycled list of that object, or null.
    RecycledList* ListOf(const Object* list) const;
    // Removes the object and everything under it, now or after `seconds`.
    void Destroy(Object* object);
    void DestroyAfter(Object* object, float seconds);

    // Lookups on the screen (never inside templates).
    std::vector<Object*> FindTagged(std::string_view tag, bool includeHidden) const;
    Behaviour* FindBehaviour(std::string_view className) const;
    template <class T> T* Find() const { return dynamic_cast<T*>(FindBehaviour(T::kClassName)); }
    // The first object with this name: screen first, then templates.
    Object* FindNamed(std::string_view name) const;
    // "A/B/C" below the root, or below the template root when `templates`.
    Object* FindPath(std::string_view path, bool templates = false) const;
    const std::vector<Behaviour*>& AllBehaviours() const;

    // Calls a bound handler the way a control does.
    void Invoke(const Binding& binding, Object* control);
    // A press: every handler bound to the object's button, in order. False
    // when there is no button.
    bool Press(Object* control);
    // A person's activity: every press (the hosts' taps and keys and the
    // driver's press pass Press) and every handler the driver calls comes
    // here before its handlers run, and the watchers hear of it. The
    // watchers belong to behaviours of this screen and go with it.
    void NoteActivity();
    void WatchActivity(std::function<void()> watcher) { activityWatchers_.push_back(std::move(watcher)); }
    // Sets a slider and delivers its value-changed handlers.
    bool Slide(Object* control, float value);

    // Host calls.
    void StartAll();
    void Tick(float seconds);
    // Every behaviour's Flush, in layout order.
    void FlushAll();

    // Reload of a screen by name, carried out by the host after the current
    // call returns (the caller may be a behaviour of this very screen).
    void RequestReload(std::string name) { reloadRequest_ = std::move(name); }
    const std::string& ReloadRequest() const { return reloadRequest_; }

    // The control the keyboard's focus is on (null: none), which the hosts
    // draw a ring around. Host state, as a held button is, not a
    // behaviour's; it goes when its object is removed.
    Object* Focus() const { return focus_; }
    void SetFocus(Object* control) {
        if (control == focus_) return;
        focus_ = control;
        MarkChanged();
    }

    // Grows on every visible change; a window host redraws when it moved.
    std::uint64_t ChangeCount() const { return changes_; }
    void MarkChanged() { ++changes_; }
    // Grows whenever an object is added or removed, so that lists of
    // objects taken from the tree can be kept until it moves.
    std::uint64_t TreeVersion() const { return treeVersion_; }
    // Grows whenever an object carrying an animation controller joins or
    // leaves the screen, so that the list of animated objects is taken
    // again only then, not for every new row of a list.
    std::uint64_t AnimatedVersion() const { return animatedVersion_; }
    // Layout units are only ever moved by a visible change or a change of
    // the tree, so a placement worked out under one stamp holds as long as
    // the stamp stays the same.
    std::uint64_t PlacementStamp() const { return changes_ + treeVersion_; }

    void ForEachObject(const std::function<void(Object*)>& visit, bool includeTemplates = false) const;
    // Calls `visit` on every object below `from` in tree order.
    static void ForEachBelow(Object* from, const std::function<void(Object*)>& visit);

    // A cue that began to sound; the frame keeps its time until it ends.
    void NoteSounding(Sound* cue);

private:
    struct Shaped {
        Object* object;
        ShapePlacement built;  // as the layout places it without a shape
        std::vector<std::optional<ShapePlacement>> perShape;
    };
    const ShapePlacement& PlacementIn(const Shaped& s, int shape) const;
    Vec2 LeastArea() const;

    std::vector<std::function<void()>> activityWatchers_;
    struct DelayedRemoval {
        Object* object;
        float remaining;
    };
    void Detach(Object* object);
    // Instantiate without bringing a scroll view to its newest end.
    Object* Copy(const Object& original, Object* parent);
    // Puts the parent's children in this order, which holds the same objects.
    void Reorder(Object* parent, std::vector<Object*> order);
    // Every recycled list binds its rows to what is in sight.
    void SyncLists();
    friend class RecycledList;
    void MarkRemoved(Object* object);
    void StartPending();
    // Drops removed behaviours from the lists, unless the lists are being
    // walked right now; until then the walks skip them.
    void Compact() const;
    friend class Object;
    void NoteAnimated() { ++animatedVersion_; }

    std::string name_;
    Services services_;
    Vec2 layoutSize_;
    std::vector<ScreenShape> shapes_;
    std::vector<Shaped> shaped_;
    int shape_ = -1;  // the shape in use; -1 before the first fit, or without shapes
    int fittedWidth_ = -1, fittedHeight_ = -1;
    std::vector<std::unique_ptr<Object>> storage_;
    Object* root_ = nullptr;
    Object* templates_ = nullptr;
    // Removal only marks behaviours; the lists lose them at the next
    // Compact, so that taking many rows away costs no quadratic erasing.
    mutable std::vector<Behaviour*> behaviours_;
    mutable std::vector<Behaviour*> ticking_;  // only those whose class has a frame tick
    // Removed behaviours still in each list.
    mutable std::size_t removedListed_ = 0, removedTicking_ = 0;
    int walking_ = 0;  // > 0 while the frame walks the lists
    std::vector<Behaviour*> pendingStart_;
    std::vector<DelayedRemoval> delayed_;
    std::vector<Sound*> sounding_;
    std::unique_ptr<AnimationRunner> animation_;
    std::vector<std::unique_ptr<RecycledList>> lists_;
    std::uint64_t listsStamp_ = 0;  // the placement stamp they were last bound at
    std::string reloadRequest_;
    Object* focus_ = nullptr;
    std::uint64_t changes_ = 0;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t animatedVersion_ = 0;
};

}  // namespace duelboard
